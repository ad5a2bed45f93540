// RendererCanvasCull: the canvas front end. Canvases, canvas items, 2D lights and occluders are
// still to come; until then the object exists, owns nothing, and its per-frame steps do nothing.
#pragma once

#include "core/templates/rid.h"

class RendererCanvasCull {
	bool debug_redraw = false;

public:
	bool interpolation_enabled = false;

	void canvas_item_set_debug_redraw(bool p_enabled) { debug_redraw = p_enabled; }
	bool canvas_item_get_debug_redraw() const { return debug_redraw; }

	// Waiting for the canvas item lifecycle: interpolation tick, update and notifiers.
	void tick() {}
	void update() {}
	void update_visibility_notifiers() {}
	void finalize() {}

	// No canvas records exist yet, so nothing is owned here.
	bool free(RID) { return false; }
};
