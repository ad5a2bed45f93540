// RendererDummy::MaterialStorage: shaders keep the list of their uniforms, materials their shader
// and next pass, global shader parameters their types; nothing is compiled for a GPU.
#pragma once

#include "core/templates/hash_map.h"
#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/material_storage.h"

namespace RendererDummy {

class MaterialStorage : public RendererMaterialStorage {
public:
	// What a shader declares of one uniform, as its parameter list needs it.
	struct ShaderUniform {
		enum Scope {
			SCOPE_LOCAL,
			SCOPE_INSTANCE,
			SCOPE_GLOBAL,
		};

		String type;
		Scope scope = SCOPE_LOCAL;
		String group;
		String subgroup;
		int property_order = 0;
		int instance_index = 0;
	};

private:
	static inline MaterialStorage *singleton = nullptr;

	struct DummyShader {
		HashMap<StringName, ShaderUniform> uniforms;
	};
	struct DummyMaterial {
		RID shader;
		RID next_pass;
	};

	mutable RID_Owner<DummyShader> shader_pool;
	mutable RID_Owner<DummyMaterial> material_pool;
	HashMap<StringName, RenderingServer::GlobalShaderParameterType> global_shader_variables;

public:
	static MaterialStorage *get_singleton() { return singleton; }

	// The type whose settings name is p_name, or GLOBAL_VAR_TYPE_MAX.
	static RenderingServer::GlobalShaderParameterType global_shader_parameter_type_from_name(const String &p_name);

	void global_shader_parameter_add(const StringName &p_name, RenderingServer::GlobalShaderParameterType p_type, const Variant &p_value) override;
	void global_shader_parameter_remove(const StringName &p_name) override;
	Vector<StringName> global_shader_parameter_get_list() const override;
	void global_shader_parameter_set(const StringName &, const Variant &) override {}
	RenderingServer::GlobalShaderParameterType global_shader_parameter_get_type(const StringName &p_name) const override;
	void global_shader_parameters_load_settings(bool p_load_textures = true) override;
	void global_shader_parameters_clear() override {}
	int32_t global_shader_parameters_instance_allocate(RID) override { return 0; }

	RID shader_allocate() override { return shader_pool.allocate_rid(); }
	void shader_initialize(RID p_rid, bool) override { shader_pool.initialize_rid(p_rid, DummyShader()); }
	void shader_free(RID p_rid) override;
	void shader_set_code(RID p_shader, const String &p_code) override;
	String shader_get_code(RID) const override { return String(); }
	void get_shader_parameter_list(RID p_shader, List<PropertyInfo> *p_param_list) const override;
	bool owns_shader(RID p_rid) override { return shader_pool.owns(p_rid); }

	RID material_allocate() override { return material_pool.allocate_rid(); }
	void material_initialize(RID p_rid) override { material_pool.initialize_rid(p_rid, DummyMaterial()); }
	void material_free(RID p_rid) override;
	void material_set_shader(RID p_shader_material, RID p_shader) override;
	void material_set_param(RID, const StringName &, const Variant &) override {}
	void material_set_next_pass(RID p_material, RID p_next_material) override;
	void material_get_instance_shader_parameters(RID p_material, List<InstanceShaderParam> *r_parameters) override;
	bool owns_material(RID p_rid) override { return material_pool.owns(p_rid); }

	MaterialStorage();
	~MaterialStorage() override;
};

} // namespace RendererDummy
