// RendererSceneCull: the 3D front end. Scenarios, cameras, instances and culling are still to
// come; until then the object exists, owns nothing, and its per-frame steps do nothing.
#pragma once

#include "servers/rendering/rendering_method.h"

class RendererSceneCull : public RenderingMethod {
	RendererSceneRender *scene_render = nullptr;

public:
	void set_scene_render(RendererSceneRender *p_scene_render) override { scene_render = p_scene_render; }
	RendererSceneRender *get_scene_render() const { return scene_render; }

	// Waiting for the dirty-instance update and the scene cull update.
	void update() override {}
	// Waiting for reflection probe rendering.
	void render_probes() override {}
	// Waiting for the visibility notifiers of instances.
	void update_visibility_notifiers() override {}
	// Waiting for instance interpolation.
	void tick() override {}
	void pre_draw(bool) override {}
	void set_physics_interpolation_enabled(bool) override {}
	void sdfgi_set_debug_probe_select(const Vector3 &, const Vector3 &) override {}
	uint32_t get_pipeline_compilations(RenderingServer::PipelineSource) override { return 0; }
	// No scenario or instance records exist yet; the scene renderer may own the RID.
	bool free(RID p_rid) override;
};
