// RendererCanvasRender: the part of a renderer that draws canvases; one per process.
#pragma once

#include "servers/rendering/rendering_server.h"

class RendererCanvasRender {
public:
	static inline RendererCanvasRender *singleton = nullptr;

	virtual ~RendererCanvasRender() {}

	// Once per frame, after the viewports were drawn.
	virtual void update() = 0;
	virtual uint32_t get_pipeline_compilations(RenderingServer::PipelineSource p_source) = 0;
};
