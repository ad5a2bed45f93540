// RasterizerSceneDummy: a scene renderer that renders nothing. Environments, compositors and their
// effects are not stored yet, so it owns no RID.
#pragma once

#include "servers/rendering/renderer_scene_render.h"

class RasterizerSceneDummy : public RendererSceneRender {
public:
	bool free(RID) override { return false; }
	uint32_t get_pipeline_compilations(RenderingServer::PipelineSource) override { return 0; }
};
