// Face3: splitting by a plane, hit tests, box overlap, support points and closest point.
#include "core/math/face3.h"

#include "core/math/aabb.h"
#include "core/math/geometry_3d.h"
#include "core/math/transform_3d.h"
#include "core/string/ustring.h"

int Face3::split_by_plane(const Plane &p_plane, Face3 *r_faces, bool *r_above) const {
	ERR_FAIL_COND_V(is_degenerate(), 0);

	// A triangle cut by a plane leaves at most a quadrilateral on either side.
	Vector3 above[4];
	int above_count = 0;
	Vector3 below[4];
	int below_count = 0;

	for (int i = 0; i < 3; i++) {
		const real_t s = p_plane.normal.dot(vertex[i]);
		if ((double)Math::abs(s - p_plane.d) <= CMP_EPSILON) {
			// On the plane: it belongs to both sides, and its edge cannot cross the plane.
			ERR_FAIL_COND_V(above_count >= 4, 0);
			above[above_count++] = vertex[i];
			ERR_FAIL_COND_V(below_count >= 4, 0);
			below[below_count++] = vertex[i];
			continue;
		}

		if (s > p_plane.d) {
			ERR_FAIL_COND_V(above_count >= 4, 0);
			above[above_count++] = vertex[i];
		} else {
			ERR_FAIL_COND_V(below_count >= 4, 0);
			below[below_count++] = vertex[i];
		}

		Vector3 crossing;
		if (p_plane.intersects_segment(vertex[i], vertex[(i + 1) % 3], &crossing)) {
			ERR_FAIL_COND_V(above_count >= 4, 0);
			above[above_count++] = crossing;
			ERR_FAIL_COND_V(below_count >= 4, 0);
			below[below_count++] = crossing;
		}
	}

	// A vertex on the plane is also found again as the far end of the edge leading to it.
	ERR_FAIL_COND_V(above_count >= 4 && below_count >= 4, 0);

	// Each side's polygon as faces, the side above first: a triangle, or a quadrilateral in two.
	int count = 0;
	const auto emit = [&](const Vector3 *p_points, int p_count, bool p_above) {
		if (p_count < 3) {
			return;
		}
		r_faces[count] = Face3(p_points[0], p_points[1], p_points[2]);
		r_above[count] = p_above;
		count++;
		if (p_count == 4) {
			r_faces[count] = Face3(p_points[2], p_points[3], p_points[0]);
			r_above[count] = p_above;
			count++;
		}
	};
	emit(above, above_count, true);
	emit(below, below_count, false);
	return count;
}

bool Face3::is_degenerate() const {
	const Vector3 normal = (vertex[0] - vertex[1]).cross(vertex[0] - vertex[2]);
	return (double)normal.length_squared() < 1e-10;
}

bool Face3::intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *r_point) const {
	return Geometry3D::ray_intersects_triangle(p_from, p_dir, vertex[0], vertex[1], vertex[2], r_point);
}

bool Face3::intersects_segment(const Vector3 &p_from, const Vector3 &p_to, Vector3 *r_point) const {
	return Geometry3D::segment_intersects_triangle(p_from, p_to, vertex[0], vertex[1], vertex[2], r_point);
}

Vector3 Face3::get_random_point_inside() const {
	real_t lo = (real_t)Math::random(0.0, 1.0);
	real_t hi = (real_t)Math::random(0.0, 1.0);
	if (lo > hi) {
		SWAP(lo, hi);
	}
	// The weights lo, hi - lo and 1 - hi are non-negative and sum to 1.
	return vertex[0] * lo + vertex[1] * (hi - lo) + vertex[2] * (1.0f - hi);
}

Plane Face3::get_plane(ClockDirection p_dir) const {
	Vector3 normal = p_dir == CLOCKWISE ? (vertex[0] - vertex[2]).cross(vertex[0] - vertex[1]) : (vertex[0] - vertex[1]).cross(vertex[0] - vertex[2]);
	normal.normalize(); // A degenerate triangle keeps the zero normal.
	return Plane(normal, normal.dot(vertex[0]));
}

real_t Face3::get_area() const {
	return 0.5f * (vertex[0] - vertex[1]).cross(vertex[0] - vertex[2]).length();
}

bool Face3::intersects_aabb(const AABB &p_aabb) const {
	if (!p_aabb.intersects_plane(get_plane())) {
		return false;
	}

	for (int axis = 0; axis < 3; axis++) {
		const real_t box_min = p_aabb.position[axis];
		const real_t box_max = box_min + p_aabb.size[axis];
		const real_t tri_min = MIN(MIN(vertex[0][axis], vertex[1][axis]), vertex[2][axis]);
		const real_t tri_max = MAX(MAX(vertex[0][axis], vertex[1][axis]), vertex[2][axis]);
		if (box_min > tri_max || tri_min > box_max) {
			return false;
		}
	}

	// Cross axes of box edges and triangle edges; each box direction appears on four edges,
	// so every axis is tried four times, which keeps the answer independent of edge order.
	const Vector3 edges[3] = {
		vertex[0] - vertex[1],
		vertex[1] - vertex[2],
		vertex[2] - vertex[0],
	};
	const Vector3 half_size = p_aabb.size * 0.5f;
	const Vector3 center = p_aabb.position + half_size;
	for (int i = 0; i < 12; i++) {
		Vector3 from;
		Vector3 to;
		p_aabb.get_edge(i, from, to);
		const Vector3 box_edge = from - to;
		for (const Vector3 &edge : edges) {
			Vector3 axis = box_edge.cross(edge);
			if (axis.length_squared() < 0.0001f) {
				continue; // Parallel edges give no usable axis.
			}
			axis.normalize();

			const real_t box_center = axis.dot(center);
			const real_t box_radius = Math::abs(axis.x) * half_size.x + Math::abs(axis.y) * half_size.y + Math::abs(axis.z) * half_size.z;
			real_t tri_min;
			real_t tri_max;
			project_range(axis, Transform3D(), tri_min, tri_max);
			if (tri_min > box_center + box_radius || box_center - box_radius > tri_max) {
				return false;
			}
		}
	}
	return true;
}

void Face3::project_range(const Vector3 &p_axis, const Transform3D &p_transform, real_t &r_min, real_t &r_max) const {
	for (int i = 0; i < 3; i++) {
		const real_t d = p_axis.dot(p_transform.xform(vertex[i]));
		if (i == 0 || d > r_max) {
			r_max = d;
		}
		if (i == 0 || d < r_min) {
			r_min = d;
		}
	}
}

void Face3::get_support(const Vector3 &p_direction, const Transform3D &p_transform, Vector3 *r_points, int *r_count, int p_max) const {
	if (p_max <= 0) {
		return;
	}

	// Into the triangle's own frame; the transpose inverts an orthonormal basis.
	const Vector3 n = p_transform.basis.xform_inv(p_direction);

	// The whole face, when it looks almost straight along the direction (never when facing away).
	if ((double)get_plane().normal.dot(n) > 0.98) {
		*r_count = MIN(3, p_max);
		for (int k = 0; k < *r_count; k++) {
			r_points[k] = p_transform.xform(vertex[k]);
		}
		return;
	}

	int support = 0;
	real_t support_max = n.dot(vertex[0]);
	for (int i = 1; i < 3; i++) {
		const real_t d = n.dot(vertex[i]);
		if (d > support_max) { // Ties keep the lower index.
			support = i;
			support_max = d;
		}
	}

	// An edge through the support vertex that lies almost across the direction.
	for (int i = 0; i < 3; i++) {
		if (i != support && i + 1 != support) {
			continue;
		}
		const Vector3 edge = (vertex[i] - vertex[(i + 1) % 3]).normalized();
		if ((double)Math::abs(edge.dot(n)) < 0.05) {
			*r_count = MIN(2, p_max);
			for (int k = 0; k < *r_count; k++) {
				r_points[k] = p_transform.xform(vertex[(i + k) % 3]);
			}
			return;
		}
	}

	*r_count = 1;
	r_points[0] = p_transform.xform(vertex[support]);
}

Vector3 Face3::get_closest_point_to(const Vector3 &p_point) const {
	const Vector3 edge0 = vertex[1] - vertex[0];
	const Vector3 edge1 = vertex[2] - vertex[0];
	const Vector3 v0 = vertex[0] - p_point;

	const real_t a = edge0.dot(edge0);
	const real_t b = edge0.dot(edge1);
	const real_t c = edge1.dot(edge1);
	const real_t d = edge0.dot(v0);
	const real_t e = edge1.dot(v0);

	const real_t det = a * c - b * b;
	real_t s = b * e - c * d;
	real_t t = b * d - a * e;

	auto clamp01 = [](real_t p_x) { return CLAMP(p_x, 0.0f, 1.0f); };

	// The signs of s, t and 1 - s - t pick the region of the triangle's plane the foot falls in.
	if (s + t < det) {
		if (s < 0.0f) {
			if (t < 0.0f) {
				if (d < 0.0f) {
					s = clamp01(-d / a);
					t = 0.0f;
				} else {
					s = 0.0f;
					t = clamp01(-e / c);
				}
			} else {
				s = 0.0f;
				t = clamp01(-e / c);
			}
		} else if (t < 0.0f) {
			s = clamp01(-d / a);
			t = 0.0f;
		} else {
			s /= det;
			t /= det;
		}
	} else {
		if (s < 0.0f) {
			const real_t tmp0 = b + d;
			const real_t tmp1 = c + e;
			if (tmp1 > tmp0) {
				s = clamp01((tmp1 - tmp0) / (a - 2.0f * b + c));
				t = 1.0f - s;
			} else {
				s = 0.0f;
				t = clamp01(-e / c);
			}
		} else if (t < 0.0f) {
			if (a + d > b + e) {
				s = clamp01((c + e - b - d) / (a - 2.0f * b + c));
				t = 1.0f - s;
			} else {
				s = clamp01(-d / a);
				t = 0.0f;
			}
		} else {
			s = clamp01((c + e - b - d) / (a - 2.0f * b + c));
			t = 1.0f - s;
		}
	}

	return vertex[0] + edge0 * s + edge1 * t;
}

Face3::operator String() const {
	return String(vertex[0]) + ", " + String(vertex[1]) + ", " + String(vertex[2]);
}
