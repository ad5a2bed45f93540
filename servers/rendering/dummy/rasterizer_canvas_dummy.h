// RasterizerCanvasDummy: a canvas renderer that draws nothing.
#pragma once

#include "servers/rendering/renderer_canvas_render.h"

class RasterizerCanvasDummy : public RendererCanvasRender {
public:
	void update() override {}
	uint32_t get_pipeline_compilations(RenderingServer::PipelineSource) override { return 0; }

	RasterizerCanvasDummy() {
		ERR_FAIL_COND_MSG(singleton != nullptr, "A RendererCanvasRender singleton already exists.");
		singleton = this;
	}
	~RasterizerCanvasDummy() override {
		if (singleton == this) {
			singleton = nullptr;
		}
	}
};
