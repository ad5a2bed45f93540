// RendererDummy::LightStorage: lightmap and lightmap instance records.
#include "servers/rendering/dummy/storage/light_storage.h"

using namespace RendererDummy;

LightStorage::LightStorage() {
	singleton = this;
	lightmap_pool.set_description("Lightmap");
	lightmap_instance_pool.set_description("LightmapInstance");
}

LightStorage::~LightStorage() {
	singleton = nullptr;
}

void LightStorage::lightmap_free(RID p_rid) {
	lightmap_set_textures(p_rid, RID(), false);
	lightmap_pool.free(p_rid);
}

RID LightStorage::lightmap_instance_create(RID p_lightmap) {
	LightmapInstance instance;
	instance.lightmap = p_lightmap;
	return lightmap_instance_pool.make_rid(instance);
}
