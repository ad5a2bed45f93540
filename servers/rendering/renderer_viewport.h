// RendererViewport: the renderer-side viewports. Viewport records and drawing are still to come;
// until then the object exists, owns nothing, and draws nothing.
#pragma once

#include "core/string/ustring.h"
#include "core/templates/rid.h"

class RendererViewport {
public:
	// Waiting for viewport drawing: draws every active viewport once per frame.
	void draw_viewports(bool) {}
	// Waiting for the viewport data model: matches "vp_" timestamps back to their viewport.
	void handle_timestamp(const String &, uint64_t, uint64_t) {}

	// Waiting for the viewport data model: no RID names a viewport yet, so every query answers
	// the value for an unknown viewport.
	RID viewport_get_texture(RID) const { return RID(); }
	bool viewport_is_using_hdr_2d(RID) const { return false; }
	void viewport_set_measure_render_time(RID, bool) {}
	double viewport_get_measured_render_time_cpu(RID) const { return 0.0; }
	double viewport_get_measured_render_time_gpu(RID) const { return 0.0; }
	RID viewport_find_from_screen_attachment(int) const { return RID(); }

	int get_total_objects_drawn() const { return 0; }
	int get_total_primitives_drawn() const { return 0; }
	int get_total_draw_calls_used() const { return 0; }

	// No viewport records exist yet, so nothing is owned here.
	bool free(RID) { return false; }
};
