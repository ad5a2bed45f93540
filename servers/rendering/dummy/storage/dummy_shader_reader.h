// Reading of shader code for the dummy renderer: the shader type word and the uniform
// declarations, which is all that renderer keeps of a shader.
#pragma once

#include "servers/rendering/dummy/storage/material_storage.h"

namespace RendererDummy {

// The word after "shader_type" at the start of the code (comments and spaces skipped), or an
// empty string when the code does not begin that way.
String shader_type_of(const String &p_code);

// Enters every uniform the code declares into r_uniforms (an entry of the same name is replaced),
// with its group and subgroup from the "group_uniforms" lines before it. Local uniforms are
// numbered in declaration order, instance uniforms counted separately.
void read_shader_uniforms(const String &p_code, HashMap<StringName, MaterialStorage::ShaderUniform> &r_uniforms);

// The property a uniform shows in the inspector, named after it.
PropertyInfo shader_uniform_property(const StringName &p_name, const MaterialStorage::ShaderUniform &p_uniform);

} // namespace RendererDummy
