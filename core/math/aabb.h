// AABB: an axis-aligned box in 3D, a position (the corner with the smallest coordinates) and a size.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/vector3.h"

class String;
struct Plane;

#define AABB_NEGATIVE_SIZE_MESSAGE "AABB size is negative, this is not supported. Use AABB.abs() to get an AABB with a positive size."

// The operations assume a non-negative size. Those that test containment or overlap report a
// negative size once per call and then compute with the values as they are; abs() gives the
// equivalent box with a positive size. The empty box, position and size all zero, is what an
// empty intersection returns; no operation treats it specially.
struct [[nodiscard]] AABB {
	Vector3 position;
	Vector3 size;

	const Vector3 &get_position() const { return position; }
	void set_position(const Vector3 &p_position) { position = p_position; }
	const Vector3 &get_size() const { return size; }
	void set_size(const Vector3 &p_size) { size = p_size; }
	_FORCE_INLINE_ Vector3 get_end() const { return position + size; }
	_FORCE_INLINE_ void set_end(const Vector3 &p_end) { size = p_end - position; }
	_FORCE_INLINE_ Vector3 get_center() const { return position + (size * 0.5f); }

	// size.x × size.y × size.z, in that order.
	real_t get_volume() const { return size.x * size.y * size.z; }
	_FORCE_INLINE_ bool has_volume() const { return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f; }
	_FORCE_INLINE_ bool has_surface() const { return size.x > 0.0f || size.y > 0.0f || size.z > 0.0f; }

	bool operator==(const AABB &p_rval) const { return position == p_rval.position && size == p_rval.size; }
	bool operator!=(const AABB &p_rval) const { return position != p_rval.position || size != p_rval.size; }

	bool is_equal_approx(const AABB &p_aabb) const;
	// Exactly equal component by component, a NaN matching a NaN.
	bool is_same(const AABB &p_aabb) const;
	bool is_finite() const;

	// Grows this box to the smallest box containing both (merging with the empty box reaches the origin).
	void merge_with(const AABB &p_aabb);
	AABB merge(const AABB &p_with) const;

	// The overlap, or the empty box. Boxes that only touch give a box of zero thickness, not the empty box.
	AABB intersection(const AABB &p_aabb) const;

	// Interiors overlap: boxes that share only a face, an edge or a corner do not intersect.
	_FORCE_INLINE_ bool intersects(const AABB &p_aabb) const {
		if (unlikely(_has_negative_size() || p_aabb._has_negative_size())) {
			ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
		}
		for (int i = 0; i < 3; i++) {
			if (position[i] >= (p_aabb.position[i] + p_aabb.size[i]) || p_aabb.position[i] >= (position[i] + size[i])) {
				return false;
			}
		}
		return true;
	}

	// The other box lies inside this one; faces may coincide.
	_FORCE_INLINE_ bool encloses(const AABB &p_aabb) const {
		if (unlikely(_has_negative_size() || p_aabb._has_negative_size())) {
			ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
		}
		const Vector3 src_min = position;
		const Vector3 src_max = position + size;
		const Vector3 dst_min = p_aabb.position;
		const Vector3 dst_max = p_aabb.position + p_aabb.size;
		return src_min.x <= dst_min.x && src_max.x >= dst_max.x &&
				src_min.y <= dst_min.y && src_max.y >= dst_max.y &&
				src_min.z <= dst_min.z && src_max.z >= dst_max.z;
	}

	// Inside or on the surface.
	_FORCE_INLINE_ bool has_point(const Vector3 &p_point) const {
		if (unlikely(_has_negative_size())) {
			ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
		}
		for (int i = 0; i < 3; i++) {
			if (p_point[i] < position[i] || p_point[i] > position[i] + size[i]) {
				return false;
			}
		}
		return true;
	}

	// Slab test of a ray. r_starts_inside is always written; the hit point lies exactly on the
	// entered face (behind p_from when the ray starts inside) and the normal faces the ray.
	bool find_intersects_ray(const Vector3 &p_from, const Vector3 &p_direction, bool &r_starts_inside, Vector3 *r_hit_point = nullptr, Vector3 *r_hit_normal = nullptr) const;
	// Clips the segment to the box. A segment starting inside hits at p_from with a zero normal.
	bool intersects_segment(const Vector3 &p_from, const Vector3 &p_to, Vector3 *r_hit_point = nullptr, Vector3 *r_hit_normal = nullptr) const;
	// The plane separates the corners: at least one strictly over it and one on or under it.
	bool intersects_plane(const Plane &p_plane) const;
	// Conservative overlap with the convex volume under p_planes that holds p_points.
	bool intersects_convex_shape(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count) const;
	// The whole box lies on or under every plane.
	bool inside_convex_shape(const Plane *p_planes, int p_plane_count) const;

	// Axis queries; ties go to the lower axis index.
	Vector3 get_longest_axis() const;
	int get_longest_axis_index() const;
	_FORCE_INLINE_ real_t get_longest_axis_size() const { return MAX(size.x, MAX(size.y, size.z)); }
	Vector3 get_shortest_axis() const;
	int get_shortest_axis_index() const;
	_FORCE_INLINE_ real_t get_shortest_axis_size() const { return MIN(size.x, MIN(size.y, size.z)); }

	AABB grow(real_t p_by) const;
	// Every face moves outwards by p_amount; a negative amount shrinks the box, possibly to a
	// negative size, without a report.
	_FORCE_INLINE_ void grow_by(real_t p_amount) {
		position -= Vector3(p_amount, p_amount, p_amount);
		size += Vector3(p_amount, p_amount, p_amount) * 2.0f;
	}

	// End points of edge 0 to 11: 0–3 around the face y = position.y, 4–7 around y = end.y, 8–11
	// parallel to y. Another index is reported and leaves the outputs untouched.
	void get_edge(int p_edge, Vector3 &r_from, Vector3 &r_to) const;

	// Corner 0 to 7: bit 2 picks the far x, bit 1 the far y, bit 0 the far z.
	_FORCE_INLINE_ Vector3 get_endpoint(int p_point) const {
		switch (p_point) {
			case 0:
				return Vector3(position.x, position.y, position.z);
			case 1:
				return Vector3(position.x, position.y, position.z + size.z);
			case 2:
				return Vector3(position.x, position.y + size.y, position.z);
			case 3:
				return Vector3(position.x, position.y + size.y, position.z + size.z);
			case 4:
				return Vector3(position.x + size.x, position.y, position.z);
			case 5:
				return Vector3(position.x + size.x, position.y, position.z + size.z);
			case 6:
				return Vector3(position.x + size.x, position.y + size.y, position.z);
			case 7:
				return Vector3(position.x + size.x, position.y + size.y, position.z + size.z);
		}
		ERR_FAIL_V(Vector3());
	}

	// The corner farthest along p_direction; a zero component picks the lower side.
	_FORCE_INLINE_ Vector3 get_support(const Vector3 &p_direction) const {
		Vector3 support = position;
		if (p_direction.x > 0.0f) {
			support.x += size.x;
		}
		if (p_direction.y > 0.0f) {
			support.y += size.y;
		}
		if (p_direction.z > 0.0f) {
			support.z += size.z;
		}
		return support;
	}

	AABB expand(const Vector3 &p_vector) const;
	// Grows the box to contain the point.
	_FORCE_INLINE_ void expand_to(const Vector3 &p_vector) {
		if (unlikely(_has_negative_size())) {
			ERR_PRINT(AABB_NEGATIVE_SIZE_MESSAGE);
		}
		Vector3 begin = position;
		Vector3 end = position + size;
		begin = begin.min(p_vector);
		end = end.max(p_vector);
		position = begin;
		size = end - begin;
	}

	// The same space with a non-negative size.
	_FORCE_INLINE_ AABB abs() const {
		return AABB(position + size.minf(0), size.abs());
	}

	// "[P: " + position + ", S: " + size + "]".
	operator String() const;

private:
	// Any size component below zero. Each operation writes its own report, so that the report
	// names that operation.
	_FORCE_INLINE_ bool _has_negative_size() const { return size.x < 0 || size.y < 0 || size.z < 0; }

public:
	AABB() = default;
	constexpr AABB(const Vector3 &p_position, const Vector3 &p_size) :
			position(p_position), size(p_size) {}
};
