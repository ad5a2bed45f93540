// RendererDummy::MaterialStorage: global shader parameter types, shader uniform tables and
// material links.
#include "servers/rendering/dummy/storage/material_storage.h"

#include "core/config/project_settings.h"
#include "core/string/print_string.h"
#include "servers/rendering/dummy/storage/dummy_shader_reader.h"

using namespace RendererDummy;

namespace {

// The settings names of the global parameter types, in type order.
const char *const GLOBAL_VAR_TYPE_NAMES[RenderingServer::GLOBAL_VAR_TYPE_MAX] = {
	"bool", "bvec2", "bvec3", "bvec4", "int", "ivec2", "ivec3", "ivec4", "rect2i", "uint", "uvec2", "uvec3", "uvec4",
	"float", "vec2", "vec3", "vec4", "color", "rect2", "mat2", "mat3", "mat4", "transform_2d", "transform",
	"sampler2D", "sampler2DArray", "sampler3D", "samplerCube", "samplerExternalOES"
};

} // namespace

MaterialStorage::MaterialStorage() {
	singleton = this;
	shader_pool.set_description("DummyShader");
	material_pool.set_description("DummyMaterial");
}

MaterialStorage::~MaterialStorage() {
	singleton = nullptr;
}

RenderingServer::GlobalShaderParameterType MaterialStorage::global_shader_parameter_type_from_name(const String &p_name) {
	for (int i = 0; i < RenderingServer::GLOBAL_VAR_TYPE_MAX; i++) {
		if (p_name == GLOBAL_VAR_TYPE_NAMES[i]) {
			return RenderingServer::GlobalShaderParameterType(i);
		}
	}
	return RenderingServer::GLOBAL_VAR_TYPE_MAX;
}

void MaterialStorage::global_shader_parameter_add(const StringName &p_name, RenderingServer::GlobalShaderParameterType p_type, const Variant &) {
	ERR_FAIL_COND(global_shader_variables.has(p_name));
	global_shader_variables[p_name] = p_type;
}

void MaterialStorage::global_shader_parameter_remove(const StringName &p_name) {
	global_shader_variables.erase(p_name);
}

Vector<StringName> MaterialStorage::global_shader_parameter_get_list() const {
	Vector<StringName> names;
	for (const KeyValue<StringName, RenderingServer::GlobalShaderParameterType> &E : global_shader_variables) {
		names.push_back(E.key);
	}
	return names;
}

RenderingServer::GlobalShaderParameterType MaterialStorage::global_shader_parameter_get_type(const StringName &p_name) const {
	const RenderingServer::GlobalShaderParameterType *type = global_shader_variables.getptr(p_name);
	if (!type) {
		print_line("don't have name, sorry");
		return RenderingServer::GLOBAL_VAR_TYPE_MAX;
	}
	return *type;
}

void MaterialStorage::global_shader_parameters_load_settings(bool) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	List<PropertyInfo> settings;
	ps->get_property_list(&settings);
	for (const PropertyInfo &E : settings) {
		if (!E.name.begins_with("shader_globals/")) {
			continue;
		}
		const StringName name = E.name.get_slicec('/', 1);
		const Dictionary d = ps->get_setting_with_override(E.name);
		ERR_CONTINUE(!d.has("type"));
		ERR_CONTINUE(!d.has("value"));
		const RenderingServer::GlobalShaderParameterType gvtype = global_shader_parameter_type_from_name(d["type"]);
		ERR_CONTINUE(gvtype == RenderingServer::GLOBAL_VAR_TYPE_MAX);
		if (!global_shader_variables.has(name)) {
			global_shader_parameter_add(name, gvtype, Variant());
		}
	}
}

void MaterialStorage::shader_free(RID p_rid) {
	DummyShader *shader = shader_pool.get_or_null(p_rid);
	ERR_FAIL_NULL(shader);
	shader->uniforms.clear();
	shader_pool.free(p_rid);
}

void MaterialStorage::shader_set_code(RID p_shader, const String &p_code) {
	DummyShader *shader = shader_pool.get_or_null(p_shader);
	ERR_FAIL_NULL(shader);
	if (p_code.is_empty()) {
		return;
	}
	const String mode_string = shader_type_of(p_code);
	RenderingServer::ShaderMode mode;
	if (mode_string == "canvas_item") {
		mode = RenderingServer::SHADER_CANVAS_ITEM;
	} else if (mode_string == "particles") {
		mode = RenderingServer::SHADER_PARTICLES;
	} else if (mode_string == "spatial") {
		mode = RenderingServer::SHADER_SPATIAL;
	} else if (mode_string == "sky") {
		mode = RenderingServer::SHADER_SKY;
	} else if (mode_string == "fog") {
		mode = RenderingServer::SHADER_FOG;
	} else {
		ERR_FAIL_MSG("Shader type " + mode_string + " not supported in Dummy renderer.");
	}
	// provisional: compiled with the shader compiler against the built-ins of `mode` once the
	// shading language exists; until then only the uniform declarations are read.
	(void)mode;
	read_shader_uniforms(p_code, shader->uniforms);
}

void MaterialStorage::get_shader_parameter_list(RID p_shader, List<PropertyInfo> *p_param_list) const {
	DummyShader *shader = shader_pool.get_or_null(p_shader);
	ERR_FAIL_NULL(shader);

	struct Ordered {
		StringName name;
		const ShaderUniform *uniform = nullptr;
		bool operator<(const Ordered &p_other) const { return uniform->property_order < p_other.uniform->property_order; }
	};
	Vector<Ordered> ordered;
	for (const KeyValue<StringName, ShaderUniform> &E : shader->uniforms) {
		if (E.value.scope == ShaderUniform::SCOPE_LOCAL) {
			ordered.push_back({ E.key, &E.value });
		}
	}
	ordered.sort();

	String last_group;
	for (const Ordered &E : ordered) {
		String group = E.uniform->group;
		if (!E.uniform->subgroup.is_empty()) {
			group += "::" + E.uniform->subgroup;
		}
		if (group != last_group) {
			PropertyInfo group_info(Variant::NIL, group, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_GROUP);
			p_param_list->push_back(group_info);
			last_group = group;
		}
		p_param_list->push_back(shader_uniform_property(E.name, *E.uniform));
	}
}

void MaterialStorage::material_free(RID p_rid) {
	DummyMaterial *material = material_pool.get_or_null(p_rid);
	ERR_FAIL_NULL(material);
	material_pool.free(p_rid);
}

void MaterialStorage::material_set_shader(RID p_shader_material, RID p_shader) {
	DummyMaterial *material = material_pool.get_or_null(p_shader_material);
	ERR_FAIL_NULL(material);
	material->shader = p_shader;
}

void MaterialStorage::material_set_next_pass(RID p_material, RID p_next_material) {
	DummyMaterial *material = material_pool.get_or_null(p_material);
	ERR_FAIL_NULL(material);
	material->next_pass = p_next_material;
}

void MaterialStorage::material_get_instance_shader_parameters(RID p_material, List<InstanceShaderParam> *r_parameters) {
	DummyMaterial *material = material_pool.get_or_null(p_material);
	ERR_FAIL_NULL(material);
	if (DummyShader *shader = shader_pool.get_or_null(material->shader)) {
		for (const KeyValue<StringName, ShaderUniform> &E : shader->uniforms) {
			if (E.value.scope != ShaderUniform::SCOPE_INSTANCE) {
				continue;
			}
			InstanceShaderParam p;
			p.info = shader_uniform_property(E.key, E.value);
			p.index = E.value.instance_index;
			r_parameters->push_back(p);
		}
	}
	if (material->next_pass.is_valid()) {
		material_get_instance_shader_parameters(material->next_pass, r_parameters);
	}
}
