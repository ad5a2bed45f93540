// AABB: merging, intersection, ray, segment and plane tests, axis queries, growth, edges and text form.
#include "core/math/aabb.h"

#include "core/math/box_segment.h"
#include "core/math/plane.h"
#include "core/string/ustring.h"

bool AABB::is_equal_approx(const AABB &p_aabb) const {
	return position.is_equal_approx(p_aabb.position) && size.is_equal_approx(p_aabb.size);
}

bool AABB::is_same(const AABB &p_aabb) const {
	return position.is_same(p_aabb.position) && size.is_same(p_aabb.size);
}

bool AABB::is_finite() const {
	return position.is_finite() && size.is_finite();
}

void AABB::merge_with(const AABB &p_aabb) {
	if (unlikely(_has_negative_size() || p_aabb._has_negative_size())) {
		ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
	}
	const Vector3 beg_1 = position;
	const Vector3 beg_2 = p_aabb.position;
	const Vector3 end_1 = size + beg_1;
	const Vector3 end_2 = p_aabb.size + beg_2;

	Vector3 min;
	Vector3 max;
	for (int i = 0; i < 3; i++) {
		min[i] = (beg_1[i] < beg_2[i]) ? beg_1[i] : beg_2[i];
		max[i] = (end_1[i] > end_2[i]) ? end_1[i] : end_2[i];
	}
	position = min;
	size = max - min;
}

AABB AABB::merge(const AABB &p_with) const {
	AABB aabb = *this;
	aabb.merge_with(p_with);
	return aabb;
}

AABB AABB::intersection(const AABB &p_aabb) const {
	if (unlikely(_has_negative_size() || p_aabb._has_negative_size())) {
		ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
	}
	const Vector3 src_min = position;
	const Vector3 src_max = position + size;
	const Vector3 dst_min = p_aabb.position;
	const Vector3 dst_max = p_aabb.position + p_aabb.size;

	Vector3 min;
	Vector3 max;
	for (int i = 0; i < 3; i++) {
		if (src_min[i] > dst_max[i] || src_max[i] < dst_min[i]) {
			return AABB();
		}
		min[i] = (src_min[i] > dst_min[i]) ? src_min[i] : dst_min[i];
		max[i] = (src_max[i] < dst_max[i]) ? src_max[i] : dst_max[i];
	}
	return AABB(min, max - min);
}

bool AABB::find_intersects_ray(const Vector3 &p_from, const Vector3 &p_direction, bool &r_starts_inside, Vector3 *r_hit_point, Vector3 *r_hit_normal) const {
	// Defined on every return, misses included.
	r_starts_inside = false;
	if (unlikely(_has_negative_size())) {
		ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
	}
	const Vector3 end = position + size;
	real_t tmin = -1e20f;
	real_t tmax = 1e20f;
	int axis = 0;

	for (int i = 0; i < 3; i++) {
		if (p_direction[i] == 0) {
			// Parallel to this slab: the origin must lie within it (its faces included).
			if ((p_from[i] < position[i]) || (p_from[i] > end[i])) {
				return false;
			}
		} else {
			real_t t1 = (position[i] - p_from[i]) / p_direction[i];
			real_t t2 = (end[i] - p_from[i]) / p_direction[i];
			if (t1 > t2) {
				SWAP(t1, t2);
			}
			// Greater or equal: on equal entry parameters the later axis names the face.
			if (t1 >= tmin) {
				tmin = t1;
				axis = i;
			}
			if (t2 < tmax) {
				if (t2 < 0) {
					return false; // The box lies behind the ray.
				}
				tmax = t2;
			}
			if (tmin > tmax) {
				return false;
			}
		}
	}

	r_starts_inside = tmin < 0;
	if (r_hit_point) {
		*r_hit_point = p_from + p_direction * tmin;
		// Snap onto the entered face, which the multiplication may miss by a rounding error.
		(*r_hit_point)[axis] = (p_direction[axis] >= 0) ? position[axis] : end[axis];
	}
	if (r_hit_normal) {
		*r_hit_normal = Vector3();
		(*r_hit_normal)[axis] = (p_direction[axis] >= 0) ? -1 : 1;
	}
	return true;
}

bool AABB::intersects_segment(const Vector3 &p_from, const Vector3 &p_to, Vector3 *r_hit_point, Vector3 *r_hit_normal) const {
	if (unlikely(_has_negative_size())) {
		ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
	}
	return box_intersects_segment(position, size, p_from, p_to, r_hit_point, r_hit_normal);
}

bool AABB::intersects_plane(const Plane &p_plane) const {
	const Vector3 points[8] = {
		Vector3(position.x, position.y, position.z),
		Vector3(position.x, position.y, position.z + size.z),
		Vector3(position.x, position.y + size.y, position.z),
		Vector3(position.x, position.y + size.y, position.z + size.z),
		Vector3(position.x + size.x, position.y, position.z),
		Vector3(position.x + size.x, position.y, position.z + size.z),
		Vector3(position.x + size.x, position.y + size.y, position.z),
		Vector3(position.x + size.x, position.y + size.y, position.z + size.z),
	};

	bool over = false;
	bool under = false;
	for (const Vector3 &point : points) {
		// A corner on the plane counts as under it.
		if (p_plane.normal.dot(point) > p_plane.d) {
			over = true;
		} else {
			under = true;
		}
	}
	return under && over;
}

bool AABB::intersects_convex_shape(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count) const {
	const Vector3 half_extents = size * 0.5f;
	const Vector3 ofs = position + half_extents;

	for (int i = 0; i < p_plane_count; i++) {
		const Plane &p = p_planes[i];
		// The corner farthest against the normal: when even it lies over the plane, so does the box.
		const Vector3 point(
				(p.normal.x > 0) ? -half_extents.x : half_extents.x,
				(p.normal.y > 0) ? -half_extents.y : half_extents.y,
				(p.normal.z > 0) ? -half_extents.z : half_extents.z);
		if (p.normal.dot(point + ofs) > p.d) {
			return false;
		}
	}

	// The planes alone accept boxes near the shape's edges; the shape's own points rule out those
	// that lie wholly beside it on one axis.
	const Vector3 end = position + size;
	for (int k = 0; k < 3; k++) {
		int bad_point_counts_positive = 0;
		int bad_point_counts_negative = 0;
		for (int i = 0; i < p_point_count; i++) {
			if (p_points[i][k] > end[k]) {
				bad_point_counts_positive++;
			}
			if (p_points[i][k] < position[k]) {
				bad_point_counts_negative++;
			}
		}
		if (bad_point_counts_negative == p_point_count || bad_point_counts_positive == p_point_count) {
			return false;
		}
	}
	return true;
}

bool AABB::inside_convex_shape(const Plane *p_planes, int p_plane_count) const {
	const Vector3 half_extents = size * 0.5f;
	const Vector3 ofs = position + half_extents;

	for (int i = 0; i < p_plane_count; i++) {
		const Plane &p = p_planes[i];
		// The corner farthest along the normal.
		const Vector3 point(
				(p.normal.x < 0) ? -half_extents.x : half_extents.x,
				(p.normal.y < 0) ? -half_extents.y : half_extents.y,
				(p.normal.z < 0) ? -half_extents.z : half_extents.z);
		if (p.normal.dot(point + ofs) > p.d) {
			return false;
		}
	}
	return true;
}

int AABB::get_longest_axis_index() const {
	if (size.z > MAX(size.x, size.y)) {
		return 2;
	}
	return (size.x < size.y) ? 1 : 0;
}

Vector3 AABB::get_longest_axis() const {
	Vector3 axis;
	axis[get_longest_axis_index()] = 1;
	return axis;
}

int AABB::get_shortest_axis_index() const {
	if (size.z < MIN(size.x, size.y)) {
		return 2;
	}
	return (size.x > size.y) ? 1 : 0;
}

Vector3 AABB::get_shortest_axis() const {
	Vector3 axis;
	axis[get_shortest_axis_index()] = 1;
	return axis;
}

AABB AABB::expand(const Vector3 &p_vector) const {
	AABB aabb = *this;
	aabb.expand_to(p_vector);
	return aabb;
}

AABB AABB::grow(real_t p_by) const {
	AABB aabb = *this;
	aabb.grow_by(p_by);
	return aabb;
}

void AABB::get_edge(int p_edge, Vector3 &r_from, Vector3 &r_to) const {
	ERR_FAIL_INDEX(p_edge, 12);
	const Vector3 &p = position;
	const Vector3 e = position + size;
	switch (p_edge) {
		case 0:
			r_from = Vector3(e.x, p.y, p.z);
			r_to = Vector3(p.x, p.y, p.z);
			break;
		case 1:
			r_from = Vector3(e.x, p.y, e.z);
			r_to = Vector3(e.x, p.y, p.z);
			break;
		case 2:
			r_from = Vector3(p.x, p.y, e.z);
			r_to = Vector3(e.x, p.y, e.z);
			break;
		case 3:
			r_from = Vector3(p.x, p.y, p.z);
			r_to = Vector3(p.x, p.y, e.z);
			break;
		case 4:
			r_from = Vector3(p.x, e.y, p.z);
			r_to = Vector3(e.x, e.y, p.z);
			break;
		case 5:
			r_from = Vector3(e.x, e.y, p.z);
			r_to = Vector3(e.x, e.y, e.z);
			break;
		case 6:
			r_from = Vector3(e.x, e.y, e.z);
			r_to = Vector3(p.x, e.y, e.z);
			break;
		case 7:
			r_from = Vector3(p.x, e.y, e.z);
			r_to = Vector3(p.x, e.y, p.z);
			break;
		case 8:
			r_from = Vector3(p.x, p.y, e.z);
			r_to = Vector3(p.x, e.y, e.z);
			break;
		case 9:
			r_from = Vector3(p.x, p.y, p.z);
			r_to = Vector3(p.x, e.y, p.z);
			break;
		case 10:
			r_from = Vector3(e.x, p.y, p.z);
			r_to = Vector3(e.x, e.y, p.z);
			break;
		case 11:
			r_from = Vector3(e.x, p.y, e.z);
			r_to = Vector3(e.x, e.y, e.z);
			break;
	}
}

AABB::operator String() const {
	return "[P: " + String(position) + ", S: " + String(size) + "]";
}
