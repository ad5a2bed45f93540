// RendererDummy::Utilities: which dummy storage owns an RID.
#include "servers/rendering/dummy/storage/utilities.h"

#include "servers/rendering/dummy/storage/light_storage.h"
#include "servers/rendering/dummy/storage/material_storage.h"
#include "servers/rendering/dummy/storage/mesh_storage.h"
#include "servers/rendering/dummy/storage/texture_storage.h"

using namespace RendererDummy;

Utilities::Utilities() {
	singleton = this;
}

Utilities::~Utilities() {
	singleton = nullptr;
}

RenderingServer::InstanceType Utilities::get_base_type(RID p_rid) const {
	if (MeshStorage::get_singleton()->owns_mesh(p_rid)) {
		return RenderingServer::INSTANCE_MESH;
	}
	if (MeshStorage::get_singleton()->owns_multimesh(p_rid)) {
		return RenderingServer::INSTANCE_MULTIMESH;
	}
	if (LightStorage::get_singleton()->owns_lightmap(p_rid)) {
		return RenderingServer::INSTANCE_LIGHTMAP;
	}
	return RenderingServer::INSTANCE_NONE;
}

bool Utilities::free(RID p_rid) {
	LightStorage *light = LightStorage::get_singleton();
	MeshStorage *mesh = MeshStorage::get_singleton();
	MaterialStorage *material = MaterialStorage::get_singleton();
	TextureStorage *texture = TextureStorage::get_singleton();
	if (light->owns_lightmap(p_rid)) {
		light->lightmap_free(p_rid);
	} else if (light->owns_lightmap_instance(p_rid)) {
		light->lightmap_instance_free(p_rid);
	} else if (texture->owns_texture(p_rid)) {
		texture->texture_free(p_rid);
	} else if (mesh->owns_mesh(p_rid)) {
		mesh->mesh_free(p_rid);
	} else if (mesh->owns_multimesh(p_rid)) {
		mesh->multimesh_free(p_rid);
	} else if (material->owns_shader(p_rid)) {
		material->shader_free(p_rid);
	} else if (material->owns_material(p_rid)) {
		material->material_free(p_rid);
	} else {
		return false;
	}
	return true;
}

bool Utilities::has_os_feature(const String &p_feature) const {
	return p_feature == "rgtc" || p_feature == "bptc" || p_feature == "s3tc" || p_feature == "etc2";
}
