// RendererDummy::LightStorage: lightmaps exist as RIDs so instances can refer to them; every other
// light operation is accepted and ignored.
#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/light_storage.h"

namespace RendererDummy {

class LightStorage : public RendererLightStorage {
	static inline LightStorage *singleton = nullptr;

	struct Lightmap {};
	struct LightmapInstance {
		RID lightmap;
	};

	// Thread-safe: the utilities test ownership from any thread.
	mutable RID_Owner<Lightmap, true> lightmap_pool;
	mutable RID_Owner<LightmapInstance> lightmap_instance_pool;

public:
	static LightStorage *get_singleton() { return singleton; }

	RenderingServer::LightType light_get_type(RID) const override { return RenderingServer::LIGHT_OMNI; }
	Color light_get_color(RID) override { return Color(0, 0, 0, 1); }
	uint32_t light_get_shadow_caster_mask(RID) const override { return 0xFFFFFFFF; }

	RID lightmap_allocate() override { return lightmap_pool.allocate_rid(); }
	void lightmap_initialize(RID p_rid) override { lightmap_pool.initialize_rid(p_rid, Lightmap()); }
	void lightmap_free(RID p_rid) override;
	void lightmap_set_textures(RID, RID, bool) override {}
	bool owns_lightmap(RID p_rid) override { return lightmap_pool.owns(p_rid); }

	RID lightmap_instance_create(RID p_lightmap) override;
	void lightmap_instance_free(RID p_lightmap) override { lightmap_instance_pool.free(p_lightmap); }
	bool owns_lightmap_instance(RID p_rid) override { return lightmap_instance_pool.owns(p_rid); }

	LightStorage();
	~LightStorage() override;
};

} // namespace RendererDummy
