// RendererGI and RendererFog: a renderer's global illumination and volumetric fog services.
#pragma once

#include "core/math/aabb.h"
#include "core/math/transform_3d.h"
#include "core/templates/rid.h"

class RendererGI {
public:
	virtual ~RendererGI() {}

	virtual AABB voxel_gi_get_bounds(RID p_voxel_gi) const = 0;
	virtual Transform3D voxel_gi_get_to_cell_xform(RID p_voxel_gi) const = 0;
	virtual float voxel_gi_get_baked_exposure_normalization(RID p_voxel_gi) const = 0;
	virtual void sdfgi_reset() = 0;
};

class RendererFog {
public:
	virtual ~RendererFog() {}

	virtual bool owns_fog_volume(RID p_rid) = 0;
};
