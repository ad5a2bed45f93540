// BlitToScreen: one blit of a render target to a screen, as an XR interface asks for it after
// drawing a viewport.
#pragma once

#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/vector2.h"
#include "core/templates/rid.h"

struct BlitToScreen {
	RID render_target;
	Rect2 src_rect = Rect2(0.0, 0.0, 1.0, 1.0);
	Rect2i dst_rect;

	struct {
		bool use_layer = false;
		uint32_t layer = 0;
	} multi_view;

	struct {
		bool apply = false;
		Vector2 eye_center;
		float k1 = 0.0;
		float k2 = 0.0;
		float upscale = 1.0;
		float aspect_ratio = 1.0;
	} lens_distortion;
};
