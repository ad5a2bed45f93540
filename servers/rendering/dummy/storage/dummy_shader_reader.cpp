// Reading of shader code for the dummy renderer: a small tokenizer that finds the shader type and
// the uniform declarations, nothing else. Code the real compiler would refuse may be accepted here:
// the dummy renderer never runs a shader.
#include "servers/rendering/dummy/storage/dummy_shader_reader.h"

#include "core/string/char_utils.h"

namespace RendererDummy {

namespace {

// Identifiers, numbers and single punctuation characters, with spaces and comments dropped;
// stops after p_max_tokens when that is not negative.
Vector<String> tokenize(const String &p_code, int p_max_tokens = -1) {
	Vector<String> tokens;
	const int len = p_code.length();
	int i = 0;
	while (i < len && tokens.size() != p_max_tokens) {
		const char32_t c = p_code[i];
		if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
			i++;
		} else if (c == '/' && i + 1 < len && p_code[i + 1] == '/') {
			while (i < len && p_code[i] != '\n') {
				i++;
			}
		} else if (c == '/' && i + 1 < len && p_code[i + 1] == '*') {
			i += 2;
			while (i + 1 < len && !(p_code[i] == '*' && p_code[i + 1] == '/')) {
				i++;
			}
			i += 2;
		} else if (is_ascii_identifier_char(c)) {
			const int start = i;
			while (i < len && (is_ascii_identifier_char(p_code[i]) || p_code[i] == '.')) {
				// A dot joins only a group and its subgroup; numbers keep theirs too.
				i++;
			}
			tokens.push_back(p_code.substr(start, i - start));
		} else {
			tokens.push_back(String() + c);
			i++;
		}
	}
	return tokens;
}

bool is_precision(const String &p_token) {
	return p_token == "lowp" || p_token == "mediump" || p_token == "highp";
}

} // namespace

String shader_type_of(const String &p_code) {
	// The type word is the second token: the rest of the code need not be read.
	const Vector<String> tokens = tokenize(p_code, 2);
	if (tokens.size() >= 2 && tokens[0] == "shader_type") {
		return tokens[1];
	}
	return String();
}

void read_shader_uniforms(const String &p_code, HashMap<StringName, MaterialStorage::ShaderUniform> &r_uniforms) {
	const Vector<String> tokens = tokenize(p_code);
	String group;
	String subgroup;
	int local_order = 0;
	int instance_index = 0;
	for (int i = 0; i < tokens.size(); i++) {
		if (tokens[i] == "group_uniforms") {
			group = String();
			subgroup = String();
			if (i + 1 < tokens.size() && tokens[i + 1] != ";") {
				const String name = tokens[i + 1];
				const int dot = name.find(".");
				if (dot >= 0) {
					group = name.substr(0, dot);
					subgroup = name.substr(dot + 1);
				} else {
					group = name;
				}
			}
			continue;
		}
		if (tokens[i] != "uniform") {
			continue;
		}
		MaterialStorage::ShaderUniform uniform;
		if (i > 0 && tokens[i - 1] == "instance") {
			uniform.scope = MaterialStorage::ShaderUniform::SCOPE_INSTANCE;
		} else if (i > 0 && tokens[i - 1] == "global") {
			uniform.scope = MaterialStorage::ShaderUniform::SCOPE_GLOBAL;
		}
		int t = i + 1;
		while (t < tokens.size() && is_precision(tokens[t])) {
			t++;
		}
		if (t + 1 >= tokens.size()) {
			break;
		}
		uniform.type = tokens[t];
		const StringName name = tokens[t + 1];
		uniform.group = group;
		uniform.subgroup = subgroup;
		if (uniform.scope == MaterialStorage::ShaderUniform::SCOPE_LOCAL) {
			uniform.property_order = local_order++;
		} else if (uniform.scope == MaterialStorage::ShaderUniform::SCOPE_INSTANCE) {
			uniform.instance_index = instance_index++;
		}
		r_uniforms[name] = uniform;
		i = t + 1;
	}
}

PropertyInfo shader_uniform_property(const StringName &p_name, const MaterialStorage::ShaderUniform &p_uniform) {
	struct TypeMapping {
		const char *shader_type;
		Variant::Type type;
	};
	static const TypeMapping mappings[] = {
		{ "bool", Variant::BOOL },
		{ "int", Variant::INT },
		{ "uint", Variant::INT },
		{ "float", Variant::FLOAT },
		{ "vec2", Variant::VECTOR2 },
		{ "vec3", Variant::VECTOR3 },
		{ "vec4", Variant::VECTOR4 },
		{ "ivec2", Variant::VECTOR2I },
		{ "ivec3", Variant::VECTOR3I },
		{ "ivec4", Variant::VECTOR4I },
		{ "mat2", Variant::TRANSFORM2D },
		{ "mat3", Variant::BASIS },
		{ "mat4", Variant::PROJECTION },
		{ "sampler2D", Variant::OBJECT },
		{ "sampler2DArray", Variant::OBJECT },
		{ "sampler3D", Variant::OBJECT },
		{ "samplerCube", Variant::OBJECT },
	};
	PropertyInfo info;
	info.name = p_name;
	for (const TypeMapping &mapping : mappings) {
		if (p_uniform.type == mapping.shader_type) {
			info.type = mapping.type;
			break;
		}
	}
	return info;
}

} // namespace RendererDummy
