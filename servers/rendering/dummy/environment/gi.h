// RendererDummy::GI and RendererDummy::Fog: global illumination and fog that answer neutral values.
#pragma once

#include "servers/rendering/storage/environment_storage.h"

namespace RendererDummy {

class GI : public RendererGI {
public:
	AABB voxel_gi_get_bounds(RID) const override { return AABB(); }
	Transform3D voxel_gi_get_to_cell_xform(RID) const override { return Transform3D(); }
	float voxel_gi_get_baked_exposure_normalization(RID) const override { return 1.0f; }
	void sdfgi_reset() override {}
};

class Fog : public RendererFog {
public:
	bool owns_fog_volume(RID) override { return false; }
};

} // namespace RendererDummy
