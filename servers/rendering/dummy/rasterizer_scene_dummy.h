// RasterizerSceneDummy: a scene renderer that renders nothing. Environments, compositors and their
// effects are not stored yet, so it owns no RID; geometry instances come from a pool so scene code
// can hold them.
#pragma once

#include "core/templates/paged_allocator.h"
#include "servers/rendering/renderer_scene_render.h"

// A geometry instance of the dummy renderer: it only remembers its base.
class GeometryInstanceDummy {
public:
	RID base;
};

class RasterizerSceneDummy : public RendererSceneRender {
	PagedAllocator<GeometryInstanceDummy> geometry_instance_alloc{ 4096 };

public:
	// Only meshes, multimeshes and particles can be drawn as geometry.
	GeometryInstanceDummy *geometry_instance_create(RID p_base);
	void geometry_instance_free(GeometryInstanceDummy *p_geometry_instance);

	bool free(RID) override { return false; }
	uint32_t get_pipeline_compilations(RenderingServer::PipelineSource) override { return 0; }
};
