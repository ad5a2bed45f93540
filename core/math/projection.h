// Projection: the 4x4 matrix of cameras, lights and shadows, stored as four columns.
#pragma once

#include "core/math/vector4.h"

class String;
struct AABB;
struct Plane;
struct Rect2;
struct Transform3D;
struct Vector2;
struct Vector3;
template <typename T>
class Vector;

// columns[c][r] is row r of column c. A vector maps as the matrix times the column vector, and
// A * B applies B first. The factories follow the camera convention of looking along -Z.
//
//     Projection cam = Projection::create_perspective(70, 16.0f / 9.0f, 0.05f, 4000);
//     Vector<Plane> planes = cam.get_projection_planes(camera_transform); // world-space frustum
struct [[nodiscard]] Projection {
	enum Planes {
		PLANE_NEAR,
		PLANE_FAR,
		PLANE_LEFT,
		PLANE_TOP,
		PLANE_RIGHT,
		PLANE_BOTTOM,
	};

	Vector4 columns[4] = {
		{ 1, 0, 0, 0 },
		{ 0, 1, 0, 0 },
		{ 0, 0, 1, 0 },
		{ 0, 0, 0, 1 },
	};

	_FORCE_INLINE_ const Vector4 &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return columns[p_axis];
	}
	_FORCE_INLINE_ Vector4 &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return columns[p_axis];
	}

	real_t determinant() const;
	void set_identity();
	void set_zero();
	// Maps [-1, 1]^3 onto [0, 1]^3.
	void set_light_bias();
	void set_depth_correction(bool p_flip_y = true, bool p_reverse_z = true, bool p_remap_z = true);
	// Maps [0, 1]^2 into the rectangle.
	void set_light_atlas_rect(const Rect2 &p_rect);

	// Degenerate input (aspect 0, near = far, angle 0) returns silently and keeps the matrix.
	void set_perspective(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov = false);
	// One eye of a stereo pair: eye 1 left, eye 2 right, any other value mono.
	void set_perspective(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov, int p_eye, real_t p_intraocular_dist, real_t p_convergence_dist);
	void set_for_hmd(int p_eye, real_t p_aspect, real_t p_intraocular_dist, real_t p_display_width, real_t p_display_to_lens, real_t p_oversample, real_t p_z_near, real_t p_z_far);
	void set_orthogonal(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_znear, real_t p_zfar);
	// The size is the height, or the width when p_flip_fov is set.
	void set_orthogonal(real_t p_size, real_t p_aspect, real_t p_znear, real_t p_zfar, bool p_flip_fov = false);
	// An empty box (right <= left, top <= bottom, far <= near) is reported and the matrix kept.
	void set_frustum(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_near, real_t p_far);
	void set_frustum(real_t p_size, real_t p_aspect, Vector2 p_offset, real_t p_near, real_t p_far, bool p_flip_fov = false);
	void adjust_perspective_znear(real_t p_new_znear);
	void make_scale(const Vector3 &p_scale);
	// Maps the box onto the cube [-1, 1]^3 (z keeps its direction, unlike set_orthogonal).
	void scale_translate_to_fit(const AABB &p_aabb);

	static Projection create_depth_correction(bool p_flip_y);
	static Projection create_fit_aabb(const AABB &p_aabb);
	static Projection create_light_atlas_rect(const Rect2 &p_rect);
	static Projection create_perspective(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov = false);
	static Projection create_perspective_hmd(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov, int p_eye, real_t p_intraocular_dist, real_t p_convergence_dist);
	static Projection create_for_hmd(int p_eye, real_t p_aspect, real_t p_intraocular_dist, real_t p_display_width, real_t p_display_to_lens, real_t p_oversample, real_t p_z_near, real_t p_z_far);
	static Projection create_orthogonal(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_znear, real_t p_zfar);
	static Projection create_orthogonal_aspect(real_t p_size, real_t p_aspect, real_t p_znear, real_t p_zfar, bool p_flip_fov = false);
	static Projection create_frustum(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_near, real_t p_far);
	static Projection create_frustum_aspect(real_t p_size, real_t p_aspect, Vector2 p_offset, real_t p_near, real_t p_far, bool p_flip_fov = false);
	// Degrees in, degrees out.
	static real_t get_fovy(real_t p_fovx, real_t p_aspect);

	// The queries assume a matrix built by the factories; other matrices give infinities or NaN.
	real_t get_z_far() const;
	real_t get_z_near() const;
	real_t get_aspect() const;
	// Horizontal field of view in degrees.
	real_t get_fov() const;
	bool is_orthogonal() const;
	real_t get_lod_multiplier() const;
	int get_pixels_per_meter(int p_for_pixel_width) const;
	Vector2 get_viewport_half_extents() const;
	Vector2 get_far_plane_half_extents() const;

	// Normalised, pointing out of the frustum; an unknown value gives the all-zero plane.
	Plane get_projection_plane(Planes p_plane) const;
	// The six planes in Planes order, mapped to world space by the transform.
	Vector<Plane> get_projection_planes(const Transform3D &p_transform) const;
	// Writes the eight frustum corners (far then near; left before right; top before bottom).
	bool get_endpoints(const Transform3D &p_transform, Vector3 *p_8points) const;

	// General inverse; a zero pivot is reported and the matrix kept.
	void invert();
	Projection inverse() const;

	Projection operator*(const Projection &p_matrix) const;

	Plane xform4(const Plane &p_vec4) const;
	_FORCE_INLINE_ Vector4 xform(const Vector4 &p_vec4) const;
	// The transposed product.
	_FORCE_INLINE_ Vector4 xform_inv(const Vector4 &p_vec4) const;

	void add_jitter_offset(const Vector2 &p_offset);
	Projection jitter_offseted(const Vector2 &p_offset) const;
	void flip_y();
	Projection flipped_y() const;
	Projection perspective_znear_adjusted(real_t p_new_znear) const;

	bool is_same(const Projection &p_cam) const;
	bool operator==(const Projection &p_cam) const;
	bool operator!=(const Projection &p_cam) const { return !(*this == p_cam); }

	operator String() const;
	// Drops row 3.
	operator Transform3D() const;

	constexpr Projection() {}
	constexpr Projection(const Vector4 &p_x, const Vector4 &p_y, const Vector4 &p_z, const Vector4 &p_w) :
			columns{ p_x, p_y, p_z, p_w } {}
	Projection(const Transform3D &p_transform);
};

Vector4 Projection::xform(const Vector4 &p_vec4) const {
	return Vector4(
			columns[0][0] * p_vec4.x + columns[1][0] * p_vec4.y + columns[2][0] * p_vec4.z + columns[3][0] * p_vec4.w,
			columns[0][1] * p_vec4.x + columns[1][1] * p_vec4.y + columns[2][1] * p_vec4.z + columns[3][1] * p_vec4.w,
			columns[0][2] * p_vec4.x + columns[1][2] * p_vec4.y + columns[2][2] * p_vec4.z + columns[3][2] * p_vec4.w,
			columns[0][3] * p_vec4.x + columns[1][3] * p_vec4.y + columns[2][3] * p_vec4.z + columns[3][3] * p_vec4.w);
}

Vector4 Projection::xform_inv(const Vector4 &p_vec4) const {
	return Vector4(columns[0].dot(p_vec4), columns[1].dot(p_vec4), columns[2].dot(p_vec4), columns[3].dot(p_vec4));
}
