// Plane: an infinite plane in 3D, the points p with normal · p = d.
#pragma once

#include "core/math/vector3.h"

class String;

// The side the normal points to is "over" the plane. Nothing keeps the normal at unit length;
// distances are true distances only after normalize().
struct [[nodiscard]] Plane {
	Vector3 normal;
	real_t d = 0;

	void set_normal(const Vector3 &p_normal) { normal = p_normal; }
	_FORCE_INLINE_ Vector3 get_normal() const { return normal; }

	// Divides normal and d by the normal's length; a zero normal gives the all-zero plane.
	void normalize();
	Plane normalized() const;

	// The point of the plane closest to the origin (for a unit normal).
	_FORCE_INLINE_ Vector3 get_center() const { return normal * d; }
	// A unit vector perpendicular to a unit normal.
	Vector3 get_any_perpendicular_normal() const;

	// Signed distance: positive over the plane.
	_FORCE_INLINE_ real_t distance_to(const Vector3 &p_point) const { return normal.dot(p_point) - d; }
	_FORCE_INLINE_ bool is_point_over(const Vector3 &p_point) const { return normal.dot(p_point) > d; }
	_FORCE_INLINE_ bool has_point(const Vector3 &p_point, real_t p_tolerance = (real_t)CMP_EPSILON) const {
		return Math::abs(normal.dot(p_point) - d) <= p_tolerance;
	}
	_FORCE_INLINE_ Vector3 project(const Vector3 &p_point) const { return p_point - normal * distance_to(p_point); }

	// The common point of three planes; false, with r_result untouched, when there is no single one.
	bool intersect_3(const Plane &p_plane1, const Plane &p_plane2, Vector3 *r_result = nullptr) const;
	// One-sided: a crossing behind p_from (by more than 0.00001 along p_dir) does not count.
	bool intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *r_intersection) const;
	// Crossings up to 0.00001 beyond either end point still count.
	bool intersects_segment(const Vector3 &p_begin, const Vector3 &p_end, Vector3 *r_intersection) const;

	// Tolerances come from this plane's values, so the test is not symmetric.
	bool is_equal_approx(const Plane &p_plane) const;
	// Also true against the flipped plane (-normal, -d).
	bool is_equal_approx_any_side(const Plane &p_plane) const;
	bool is_same(const Plane &p_plane) const;
	bool is_finite() const;

	_FORCE_INLINE_ Plane operator-() const { return Plane(-normal, -d); }
	_FORCE_INLINE_ bool operator==(const Plane &p_plane) const { return normal == p_plane.normal && d == p_plane.d; }
	_FORCE_INLINE_ bool operator!=(const Plane &p_plane) const { return normal != p_plane.normal || d != p_plane.d; }

	// "[N: (x, y, z), D: d]"; the distance has no forced ".0".
	operator String() const;

	_FORCE_INLINE_ constexpr Plane() = default;
	_FORCE_INLINE_ constexpr Plane(real_t p_a, real_t p_b, real_t p_c, real_t p_d) :
			normal(p_a, p_b, p_c), d(p_d) {}
	_FORCE_INLINE_ constexpr Plane(const Vector3 &p_normal, real_t p_d = 0.0) :
			normal(p_normal), d(p_d) {}
	// Through p_point.
	_FORCE_INLINE_ Plane(const Vector3 &p_normal, const Vector3 &p_point) :
			normal(p_normal), d(p_normal.dot(p_point)) {}
	// Through three points: normal ((p1 − p3) × (p1 − p2)) normalised, zero for a degenerate triangle.
	_FORCE_INLINE_ Plane(const Vector3 &p_point1, const Vector3 &p_point2, const Vector3 &p_point3) {
		normal = (p_point1 - p_point3).cross(p_point1 - p_point2);
		normal.normalize();
		d = normal.dot(p_point1);
	}

	static const Plane PLANE_YZ;
	static const Plane PLANE_XZ;
	static const Plane PLANE_XY;
};

inline constexpr Plane Plane::PLANE_YZ = Plane(1, 0, 0, 0);
inline constexpr Plane Plane::PLANE_XZ = Plane(0, 1, 0, 0);
inline constexpr Plane Plane::PLANE_XY = Plane(0, 0, 1, 0);
