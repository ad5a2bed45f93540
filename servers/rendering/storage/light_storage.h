// RendererLightStorage: lights, probes and lightmaps as a renderer keeps them.
#pragma once

#include "core/math/color.h"
#include "core/templates/rid.h"
#include "servers/rendering/rendering_server.h"

class RendererLightStorage {
public:
	virtual ~RendererLightStorage() {}

	virtual RenderingServer::LightType light_get_type(RID p_light) const = 0;
	virtual Color light_get_color(RID p_light) = 0;
	virtual uint32_t light_get_shadow_caster_mask(RID p_light) const = 0;

	virtual RID lightmap_allocate() = 0;
	virtual void lightmap_initialize(RID p_rid) = 0;
	virtual void lightmap_free(RID p_rid) = 0;
	virtual void lightmap_set_textures(RID p_lightmap, RID p_light, bool p_uses_spherical_haromics) = 0;
	virtual bool owns_lightmap(RID p_rid) = 0;

	virtual RID lightmap_instance_create(RID p_lightmap) = 0;
	virtual void lightmap_instance_free(RID p_lightmap) = 0;
	virtual bool owns_lightmap_instance(RID p_rid) = 0;
};
