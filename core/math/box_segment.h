// Segment against an axis-aligned box: the slab clipping shared by the 2D rectangle and the 3D box.
#pragma once

#include "core/math/math_defs.h"

// Clips the segment p_from → p_to against the box's slabs, axis by axis in order. On a hit
// returns true with the entry point, and the outward normal of the face entered through (zero
// when the segment starts inside or on the surface). Either out pointer may be null; a miss
// leaves both untouched. V is Vector2 or Vector3.
template <typename V>
bool box_intersects_segment(const V &p_position, const V &p_size, const V &p_from, const V &p_to, V *r_point, V *r_normal) {
	real_t min = 0, max = 1;
	int axis = 0;
	real_t sign = 0;

	for (int i = 0; i < V::AXIS_COUNT; i++) {
		const real_t seg_from = p_from[i];
		const real_t seg_to = p_to[i];
		const real_t box_begin = p_position[i];
		const real_t box_end = box_begin + p_size[i];
		real_t cmin, cmax;
		real_t csign;

		if (seg_from < seg_to) {
			if (seg_to < box_begin || seg_from > box_end) {
				return false;
			}
			const real_t length = seg_to - seg_from;
			cmin = (seg_from < box_begin) ? ((box_begin - seg_from) / length) : 0;
			cmax = (seg_to > box_end) ? ((box_end - seg_from) / length) : 1;
			csign = -1.0;
		} else {
			// Also a segment that does not move on this axis: both ratios are then skipped by
			// their tests, so no division by zero happens.
			if (seg_from < box_begin || seg_to > box_end) {
				return false;
			}
			const real_t length = seg_to - seg_from;
			cmin = (seg_from > box_end) ? (box_end - seg_from) / length : 0;
			cmax = (seg_to < box_begin) ? (box_begin - seg_from) / length : 1;
			csign = 1.0;
		}

		// Strictly greater: on equal entry values the earlier axis keeps the normal.
		if (cmin > min) {
			min = cmin;
			axis = i;
			sign = csign;
		}
		if (cmax < max) {
			max = cmax;
		}
		if (max < min) {
			return false;
		}
	}

	if (r_normal) {
		V normal;
		normal[axis] = sign;
		*r_normal = normal;
	}
	if (r_point) {
		*r_point = p_from + (p_to - p_from) * min;
	}
	return true;
}
