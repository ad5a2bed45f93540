// RendererSceneRender: the interface of a 3D scene renderer.
#pragma once

#include "servers/rendering/rendering_server.h"

class RendererSceneRender {
public:
	virtual ~RendererSceneRender() {}

	// Frees environments, compositors, compositor effects and camera attributes; false for
	// anything else.
	virtual bool free(RID p_rid) = 0;
	virtual uint32_t get_pipeline_compilations(RenderingServer::PipelineSource p_source) = 0;
};
