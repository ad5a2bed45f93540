// Face3: a triangle in 3D space, with splitting, hit, overlap and support queries.
#pragma once

#include "core/math/math_defs.h"
#include "core/math/plane.h"
#include "core/math/vector3.h"

class String;
struct AABB;
struct Transform3D;

struct [[nodiscard]] Face3 {
	Vector3 vertex[3];

	// Writes up to 3 faces cut by the plane, those above it first; r_above flags each face.
	// Both arrays need room for 3. Returns 0, with a report, for a degenerate triangle.
	int split_by_plane(const Plane &p_plane, Face3 *r_faces, bool *r_above) const;

	// True when the vertices are (nearly) collinear.
	bool is_degenerate() const;

	bool intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *r_point = nullptr) const;
	bool intersects_segment(const Vector3 &p_from, const Vector3 &p_to, Vector3 *r_point = nullptr) const;

	// A point drawn uniformly over the triangle from the engine's global generator.
	Vector3 get_random_point_inside() const;

	// The plane of the triangle; the winding picks which side the normal faces.
	Plane get_plane(ClockDirection p_dir = CLOCKWISE) const;

	real_t get_area() const;

	// Separating-axis overlap test; touching counts as overlap.
	bool intersects_aabb(const AABB &p_aabb) const;

	// The range of the transformed vertices along p_axis.
	void project_range(const Vector3 &p_axis, const Transform3D &p_transform, real_t &r_min, real_t &r_max) const;

	// The feature farthest along p_direction (face, edge or vertex), as up to p_max transformed points.
	void get_support(const Vector3 &p_direction, const Transform3D &p_transform, Vector3 *r_points, int *r_count, int p_max) const;

	Vector3 get_closest_point_to(const Vector3 &p_point) const;

	// The three vertex texts joined by ", ".
	operator String() const;

	Face3() {}
	Face3(const Vector3 &p_v1, const Vector3 &p_v2, const Vector3 &p_v3) {
		vertex[0] = p_v1;
		vertex[1] = p_v2;
		vertex[2] = p_v3;
	}
};
