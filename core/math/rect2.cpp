// Rect2 and Rect2i: comparison, the segment test and conversions.
#include "core/math/rect2.h"

#include "core/math/box_segment.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/string/ustring.h"

bool Rect2::is_equal_approx(const Rect2 &p_rect) const {
	return position.is_equal_approx(p_rect.position) && size.is_equal_approx(p_rect.size);
}

bool Rect2::is_same(const Rect2 &p_rect) const {
	return position.is_same(p_rect.position) && size.is_same(p_rect.size);
}

bool Rect2::is_finite() const {
	return position.is_finite() && size.is_finite();
}

bool Rect2::intersects_segment(const Point2 &p_from, const Point2 &p_to, Point2 *r_pos, Point2 *r_normal) const {
	if (unlikely(_has_negative_size())) {
		ERR_PRINT(RECT2_NEGATIVE_SIZE_MESSAGE);
	}
	return box_intersects_segment(position, size, p_from, p_to, r_pos, r_normal);
}

// Separating axes: this rectangle's own two axes first, then the two axes of the transform.
// Every comparison is strict, so shapes that only touch do not intersect.
bool Rect2::intersects_transformed(const Transform2D &p_xform, const Rect2 &p_rect) const {
	if (unlikely(_has_negative_size() || p_rect._has_negative_size())) {
		ERR_PRINT(RECT2_NEGATIVE_SIZE_MESSAGE);
	}

	const Vector2 xf_points[4] = {
		p_xform.xform(p_rect.position),
		p_xform.xform(Vector2(p_rect.position.x + p_rect.size.x, p_rect.position.y)),
		p_xform.xform(Vector2(p_rect.position.x, p_rect.position.y + p_rect.size.y)),
		p_xform.xform(Vector2(p_rect.position.x + p_rect.size.x, p_rect.position.y + p_rect.size.y)),
	};

	// On each of this rectangle's axes, some transformed corner must lie strictly above its low
	// edge and some strictly below its high edge.
	const Vector2 end = position + size;
	for (int axis = 0; axis < 2; axis++) {
		bool past_low = false;
		bool before_high = false;
		for (const Vector2 &p : xf_points) {
			past_low = past_low || p[axis] > position[axis];
			before_high = before_high || p[axis] < end[axis];
		}
		if (!past_low || !before_high) {
			return false;
		}
	}

	const Vector2 own_points[4] = {
		position,
		Vector2(position.x + size.x, position.y),
		Vector2(position.x, position.y + size.y),
		position + size,
	};
	for (int axis_index = 0; axis_index < 2; axis_index++) {
		const Vector2 &axis = p_xform.columns[axis_index];
		real_t min_a = own_points[0].dot(axis);
		real_t max_a = min_a;
		real_t min_b = xf_points[0].dot(axis);
		real_t max_b = min_b;
		for (int i = 1; i < 4; i++) {
			const real_t da = own_points[i].dot(axis);
			min_a = MIN(da, min_a);
			max_a = MAX(da, max_a);
			const real_t db = xf_points[i].dot(axis);
			min_b = MIN(db, min_b);
			max_b = MAX(db, max_b);
		}
		if (min_a > max_b || min_b > max_a) {
			return false;
		}
	}
	return true;
}

Rect2::operator Rect2i() const {
	return Rect2i(Vector2i(position), Vector2i(size));
}

Rect2i::operator Rect2() const {
	return Rect2(Vector2(position), Vector2(size));
}

Rect2::operator String() const {
	return "[P: " + String(position) + ", S: " + String(size) + "]";
}

Rect2i::operator String() const {
	return "[P: " + String(position) + ", S: " + String(size) + "]";
}
