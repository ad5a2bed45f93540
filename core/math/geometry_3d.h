// Geometry3D: static 3D geometry helpers (triangle hits, closest points, convex meshes from planes).
#pragma once

#include "core/math/plane.h"
#include "core/math/vector3.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

class Geometry3D {
public:
	// A convex body as faces (outward plane and vertex ring), shared edges and corner points.
	struct MeshData {
		struct Face {
			Plane plane;
			LocalVector<int32_t> indices;
		};
		LocalVector<Face> faces;

		// Each edge once; face_a and face_b are slots filled by the producer, -1 when unset.
		struct Edge {
			int32_t vertex_a = 0;
			int32_t vertex_b = 0;
			int32_t face_a = -1;
			int32_t face_b = -1;
		};
		LocalVector<Edge> edges;

		LocalVector<Vector3> vertices;

		// Renumbers vertices in order of first use by faces, then edges, and drops unused ones.
		void optimize_vertices();
	};

	// One-sided ray against triangle (a, b, c); r_point, when given, receives the hit.
	static bool ray_intersects_triangle(const Vector3 &p_from, const Vector3 &p_dir, const Vector3 &p_v0, const Vector3 &p_v1, const Vector3 &p_v2, Vector3 *r_point = nullptr);
	// Segment from p_from to p_to against triangle (a, b, c); the start itself does not count as a hit.
	static bool segment_intersects_triangle(const Vector3 &p_from, const Vector3 &p_to, const Vector3 &p_v0, const Vector3 &p_v1, const Vector3 &p_v2, Vector3 *r_point = nullptr);

	// The closest point on each of two segments (p0-p1 and q0-q1) to the other.
	static void get_closest_points_between_segments(const Vector3 &p_p0, const Vector3 &p_p1, const Vector3 &p_q0, const Vector3 &p_q1, Vector3 &r_ps, Vector3 &r_qt);
	static real_t get_closest_distance_between_segments(const Vector3 &p_p0, const Vector3 &p_p1, const Vector3 &p_q0, const Vector3 &p_q1);

	// Cuts each plane by all the others; corners closer than 0.001 become one vertex.
	static MeshData build_convex_mesh(const Vector<Plane> &p_planes);

	// Plane sets whose inside (normal · p - d <= 0 for all) approximates a shape.
	static Vector<Plane> build_box_planes(const Vector3 &p_extents);
	static Vector<Plane> build_cylinder_planes(real_t p_radius, real_t p_height, int p_sides, Vector3::Axis p_axis);
	static Vector<Plane> build_sphere_planes(real_t p_radius, int p_lats, int p_lons, Vector3::Axis p_axis);
	static Vector<Plane> build_capsule_planes(real_t p_radius, real_t p_height, int p_sides, int p_lats, Vector3::Axis p_axis);

	// Every point where three planes meet and that no other plane excludes; not deduplicated.
	static Vector<Vector3> compute_convex_mesh_points(const Plane *p_planes, int p_plane_count);
};
