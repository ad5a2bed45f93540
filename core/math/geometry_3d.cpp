// Geometry3D: triangle hits, closest points between segments, convex meshes and plane sets.
#include "core/math/geometry_3d.h"

#include "core/templates/hash_map.h"

// Möller–Trumbore with the determinant kept as a divisor: u, v and t are each divided by it.
static bool _triangle_hit_parameter(const Vector3 &p_from, const Vector3 &p_dir, const Vector3 &p_v0, const Vector3 &p_v1, const Vector3 &p_v2, real_t &r_t) {
	const Vector3 e1 = p_v1 - p_v0;
	const Vector3 e2 = p_v2 - p_v0;
	const Vector3 h = p_dir.cross(e2);
	const real_t det = e1.dot(h);
	if (Math::abs(det) < (real_t)CMP_EPSILON) {
		return false; // Parallel to the triangle's plane, or a degenerate triangle.
	}
	const Vector3 s = p_from - p_v0;
	const real_t u = s.dot(h) / det;
	if (u < 0.0f || u > 1.0f) {
		return false;
	}
	const Vector3 q = s.cross(e1);
	const real_t v = p_dir.dot(q) / det;
	if (v < 0.0f || u + v > 1.0f) {
		return false;
	}
	r_t = e2.dot(q) / det;
	return true;
}

bool Geometry3D::ray_intersects_triangle(const Vector3 &p_from, const Vector3 &p_dir, const Vector3 &p_v0, const Vector3 &p_v1, const Vector3 &p_v2, Vector3 *r_point) {
	real_t t;
	if (!_triangle_hit_parameter(p_from, p_dir, p_v0, p_v1, p_v2, t) || !(t > (real_t)CMP_EPSILON)) {
		return false;
	}
	if (r_point) {
		*r_point = p_from + p_dir * t;
	}
	return true;
}

bool Geometry3D::segment_intersects_triangle(const Vector3 &p_from, const Vector3 &p_to, const Vector3 &p_v0, const Vector3 &p_v1, const Vector3 &p_v2, Vector3 *r_point) {
	const Vector3 dir = p_to - p_from;
	real_t t;
	if (!_triangle_hit_parameter(p_from, dir, p_v0, p_v1, p_v2, t) || !(t > (real_t)CMP_EPSILON && t <= 1.0f)) {
		return false;
	}
	if (r_point) {
		*r_point = p_from + dir * t;
	}
	return true;
}

void Geometry3D::get_closest_points_between_segments(const Vector3 &p_p0, const Vector3 &p_p1, const Vector3 &p_q0, const Vector3 &p_q1, Vector3 &r_ps, Vector3 &r_qt) {
	const Vector3 u = p_p1 - p_p0;
	const Vector3 v = p_q1 - p_q0;
	const Vector3 r = p_p0 - p_q0;
	const real_t a = u.dot(u);
	const real_t b = u.dot(v);
	const real_t c = v.dot(v);
	const real_t d = u.dot(r);
	const real_t e = v.dot(r);
	const real_t det = a * c - b * b;

	// Clamps a numerator over a to [0, 1]; it divides only for 0 < x < a, so never by zero.
	auto clamp_s = [a](real_t p_x) -> real_t {
		if (p_x <= 0.0f) {
			return 0.0f;
		}
		if (p_x >= a) {
			return 1.0f;
		}
		return p_x / a;
	};

	real_t s = 0.0f;
	real_t t = 0.0f;
	if ((double)det > CMP_EPSILON) {
		const real_t be = b * e;
		const real_t cd = c * d;
		if (be <= cd) { // s would be <= 0.
			if (e <= 0.0f) {
				t = 0.0f;
				s = clamp_s(-d);
			} else if (e < c) {
				s = 0.0f;
				t = e / c;
			} else {
				t = 1.0f;
				s = clamp_s(b - d);
			}
		} else {
			const real_t sn = be - cd;
			if (sn >= det) { // s would be >= 1.
				if (b + e <= 0.0f) {
					t = 0.0f;
					s = clamp_s(-d);
				} else if (b + e < c) {
					s = 1.0f;
					t = (b + e) / c;
				} else {
					t = 1.0f;
					s = clamp_s(b - d);
				}
			} else {
				const real_t tn = a * e - b * d;
				if (tn <= 0.0f) {
					t = 0.0f;
					s = clamp_s(-d);
				} else if (tn >= det) {
					t = 1.0f;
					s = clamp_s(b - d);
				} else {
					s = sn / det;
					t = tn / det;
				}
			}
		}
	} else { // Parallel segments, or a zero-length one.
		if (e <= 0.0f) {
			t = 0.0f;
			s = clamp_s(-d);
		} else if (e >= c) {
			t = 1.0f;
			s = clamp_s(b - d);
		} else {
			s = 0.0f;
			t = e / c;
		}
	}
	r_ps = (1.0f - s) * p_p0 + s * p_p1;
	r_qt = (1.0f - t) * p_q0 + t * p_q1;
}

real_t Geometry3D::get_closest_distance_between_segments(const Vector3 &p_p0, const Vector3 &p_p1, const Vector3 &p_q0, const Vector3 &p_q1) {
	Vector3 ps;
	Vector3 qt;
	get_closest_points_between_segments(p_p0, p_p1, p_q0, p_q1, ps, qt);
	return (qt - ps).length();
}

void Geometry3D::MeshData::optimize_vertices() {
	HashMap<int32_t, int32_t> new_index_of;
	auto remap = [&new_index_of](int32_t &r_index) {
		const int32_t *found = new_index_of.getptr(r_index);
		if (found) {
			r_index = *found;
			return;
		}
		const int32_t new_index = (int32_t)new_index_of.size();
		new_index_of.insert(r_index, new_index);
		r_index = new_index;
	};

	for (Face &face : faces) {
		for (int32_t &index : face.indices) {
			remap(index);
		}
	}
	for (Edge &edge : edges) {
		remap(edge.vertex_a);
		remap(edge.vertex_b);
	}

	// Indices that point past the old array still own a slot; it stays at the origin.
	LocalVector<Vector3> new_vertices;
	new_vertices.resize(new_index_of.size());
	for (uint32_t i = 0; i < vertices.size(); i++) {
		const int32_t *found = new_index_of.getptr((int32_t)i);
		if (found) {
			new_vertices[*found] = vertices[i];
		}
	}
	vertices = new_vertices;
}

Geometry3D::MeshData Geometry3D::build_convex_mesh(const Vector<Plane> &p_planes) {
	MeshData mesh;
	const int plane_count = p_planes.size();

	for (int i = 0; i < plane_count; i++) {
		const Plane &plane = p_planes[i];

		// Start from a square far larger than any body the plane sets describe, then cut it down.
		const Vector3 ref = Math::abs(plane.normal.dot(Vector3(0, 1, 0))) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
		const Vector3 right = plane.normal.cross(ref).normalized() * 1024.0f;
		const Vector3 up = plane.normal.cross(right).normalized() * 1024.0f;
		const Vector3 center = plane.normal * plane.d;

		LocalVector<Vector3> polygon;
		polygon.push_back(center - up + right);
		polygon.push_back(center - up - right);
		polygon.push_back(center + up - right);
		polygon.push_back(center + up + right);

		for (int j = 0; j < plane_count; j++) {
			if (j == i) {
				continue;
			}
			const Plane &clip = p_planes[j];
			// Signed: an opposite plane still clips, and for a closed body removes nothing.
			if (plane.normal.dot(clip.normal) > 0.95f) {
				continue;
			}
			if (polygon.size() < 3) {
				break;
			}

			LocalVector<Vector3> clipped;
			const uint32_t count = polygon.size();
			for (uint32_t k = 0; k < count; k++) {
				const Vector3 &a = polygon[k];
				const Vector3 &b = polygon[(k + 1) % count];
				const real_t da = clip.normal.dot(a) - clip.d;
				const real_t db = clip.normal.dot(b) - clip.d;
				if (da <= 0.0f) {
					clipped.push_back(a);
				}
				if (da * db < 0.0f) {
					const Vector3 rel = b - a;
					const real_t den = clip.normal.dot(rel);
					if (Math::abs(den) < (real_t)CMP_EPSILON) {
						continue; // Too close to parallel to place the crossing.
					}
					clipped.push_back(a + rel * (-da / den));
				}
			}
			polygon = clipped;
		}

		if (polygon.size() < 3) {
			continue;
		}

		MeshData::Face face;
		face.plane = plane;
		for (const Vector3 &point : polygon) {
			int32_t index = -1;
			for (uint32_t k = 0; k < mesh.vertices.size(); k++) {
				if (mesh.vertices[k].distance_to(point) < 0.001f) {
					index = (int32_t)k;
					break;
				}
			}
			if (index == -1) {
				index = (int32_t)mesh.vertices.size();
				mesh.vertices.push_back(point);
			}
			face.indices.push_back(index);
		}
		mesh.faces.push_back(face);

		// The face slots record the edge's position within the face, not the face's index.
		const uint32_t index_count = face.indices.size();
		for (uint32_t j = 0; j < index_count; j++) {
			const int32_t a = face.indices[j];
			const int32_t b = face.indices[(j + 1) % index_count];
			bool found = false;
			for (MeshData::Edge &edge : mesh.edges) {
				if ((edge.vertex_a == a && edge.vertex_b == b) || (edge.vertex_a == b && edge.vertex_b == a)) {
					edge.face_b = (int32_t)j;
					found = true;
					break;
				}
			}
			if (!found) {
				MeshData::Edge edge;
				edge.vertex_a = a;
				edge.vertex_b = b;
				edge.face_a = (int32_t)j;
				edge.face_b = -1;
				mesh.edges.push_back(edge);
			}
		}
	}
	return mesh;
}

Vector<Plane> Geometry3D::build_box_planes(const Vector3 &p_extents) {
	Vector<Plane> planes;
	planes.push_back(Plane(Vector3(1, 0, 0), p_extents.x));
	planes.push_back(Plane(Vector3(-1, 0, 0), p_extents.x));
	planes.push_back(Plane(Vector3(0, 1, 0), p_extents.y));
	planes.push_back(Plane(Vector3(0, -1, 0), p_extents.y));
	planes.push_back(Plane(Vector3(0, 0, 1), p_extents.z));
	planes.push_back(Plane(Vector3(0, 0, -1), p_extents.z));
	return planes;
}

// The i-th of p_count unit normals around p_axis: cosine on the next axis, sine on the one after.
static Vector3 _ring_normal(int p_i, int p_count, int p_axis) {
	const double step = Math_TAU / p_count;
	Vector3 normal;
	normal[(p_axis + 1) % 3] = (real_t)Math::cos(p_i * step);
	normal[(p_axis + 2) % 3] = (real_t)Math::sin(p_i * step);
	return normal;
}

static Vector3 _axis_unit(int p_axis) {
	Vector3 axis;
	axis[p_axis] = 1.0f;
	return axis;
}

// Mirrors a vector through the plane across p_axis: the axis component flips sign.
static Vector3 _axis_mirror(int p_axis) {
	Vector3 mirror(1, 1, 1);
	mirror[p_axis] = -1.0f;
	return mirror;
}

// The p_j-th of p_lats normals leaning from the ring normal p_normal towards the pole p_axis.
static Vector3 _latitude_normal(const Vector3 &p_normal, const Vector3 &p_axis, int p_j, int p_lats) {
	return (p_normal + (p_axis - p_normal) * ((real_t)p_j / (real_t)p_lats)).normalized();
}

Vector<Plane> Geometry3D::build_cylinder_planes(real_t p_radius, real_t p_height, int p_sides, Vector3::Axis p_axis) {
	ERR_FAIL_INDEX_V(p_axis, 3, Vector<Plane>());

	Vector<Plane> planes;
	for (int i = 0; i < p_sides; i++) {
		planes.push_back(Plane(_ring_normal(i, p_sides, p_axis), p_radius));
	}
	const Vector3 axis = _axis_unit(p_axis);
	planes.push_back(Plane(axis, p_height * 0.5f));
	planes.push_back(Plane(-axis, p_height * 0.5f));
	return planes;
}

Vector<Plane> Geometry3D::build_sphere_planes(real_t p_radius, int p_lats, int p_lons, Vector3::Axis p_axis) {
	ERR_FAIL_INDEX_V(p_axis, 3, Vector<Plane>());

	Vector<Plane> planes;
	const Vector3 axis = _axis_unit(p_axis);
	const Vector3 mirror = _axis_mirror(p_axis);
	for (int i = 0; i < p_lons; i++) {
		const Vector3 normal = _ring_normal(i, p_lons, p_axis);
		planes.push_back(Plane(normal, p_radius));
		for (int j = 1; j <= p_lats; j++) {
			const Vector3 plane_normal = _latitude_normal(normal, axis, j, p_lats);
			planes.push_back(Plane(plane_normal, p_radius));
			planes.push_back(Plane(plane_normal * mirror, p_radius));
		}
	}
	return planes;
}

Vector<Plane> Geometry3D::build_capsule_planes(real_t p_radius, real_t p_height, int p_sides, int p_lats, Vector3::Axis p_axis) {
	ERR_FAIL_INDEX_V(p_axis, 3, Vector<Plane>());

	Vector<Plane> planes;
	const Vector3 axis = _axis_unit(p_axis);
	const Vector3 mirror = _axis_mirror(p_axis);
	for (int i = 0; i < p_sides; i++) {
		const Vector3 normal = _ring_normal(i, p_sides, p_axis);
		planes.push_back(Plane(normal, p_radius));
		for (int j = 1; j <= p_lats; j++) {
			const Vector3 plane_normal = _latitude_normal(normal, axis, j, p_lats);
			const Vector3 position = axis * p_height * 0.5f + plane_normal * p_radius;
			const real_t distance = plane_normal.dot(position);
			planes.push_back(Plane(plane_normal, distance));
			planes.push_back(Plane(plane_normal * mirror, distance));
		}
	}
	return planes;
}

Vector<Vector3> Geometry3D::compute_convex_mesh_points(const Plane *p_planes, int p_plane_count) {
	Vector<Vector3> points;
	for (int i = p_plane_count - 1; i >= 0; i--) {
		for (int j = i - 1; j >= 0; j--) {
			for (int k = j - 1; k >= 0; k--) {
				Vector3 corner;
				if (!p_planes[i].intersect_3(p_planes[j], p_planes[k], &corner)) {
					continue;
				}
				bool excluded = false;
				for (int n = 0; n < p_plane_count; n++) {
					if (n != i && n != j && n != k && (double)(p_planes[n].normal.dot(corner) - p_planes[n].d) > CMP_EPSILON) {
						excluded = true;
						break;
					}
				}
				if (!excluded) {
					points.push_back(corner);
				}
			}
		}
	}
	return points;
}
