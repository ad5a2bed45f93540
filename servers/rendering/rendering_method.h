// RenderingMethod: the interface through which the server reaches the 3D front end.
#pragma once

#include "core/math/vector3.h"
#include "core/templates/rid.h"
#include "servers/rendering/rendering_server.h"

class RendererSceneRender;

class RenderingMethod {
public:
	virtual ~RenderingMethod() {}

	virtual void set_scene_render(RendererSceneRender *p_scene_render) = 0;
	virtual void update() = 0;
	virtual void render_probes() = 0;
	virtual void update_visibility_notifiers() = 0;
	virtual void tick() = 0;
	virtual void pre_draw(bool p_will_draw) = 0;
	virtual void set_physics_interpolation_enabled(bool p_enabled) = 0;
	virtual void sdfgi_set_debug_probe_select(const Vector3 &p_position, const Vector3 &p_dir) = 0;
	virtual uint32_t get_pipeline_compilations(RenderingServer::PipelineSource p_source) = 0;
	virtual bool free(RID p_rid) = 0;
};
