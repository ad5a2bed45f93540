// Projection: the camera, light and shadow matrix factories, the frustum queries and the inverse.
#include "core/math/projection.h"

#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/rect2.h"
#include "core/math/transform_3d.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

#include <initializer_list>

// Degree conversions with fixed factors: the double ones are the exact constants, the
// single-precision one is the float quotient 180 / 3.1415927.
static constexpr double DEG_TO_RAD_DOUBLE = 0.017453292519943295;
static constexpr double RAD_TO_DEG_DOUBLE = 57.29577951308232;
static constexpr float RAD_TO_DEG_FLOAT = 57.2957763671875f;

real_t Projection::determinant() const {
	// Laplace expansion along the first two columns (products of 2x2 minors).
	const real_t a0 = columns[0][0] * columns[1][1] - columns[0][1] * columns[1][0];
	const real_t a1 = columns[0][0] * columns[1][2] - columns[0][2] * columns[1][0];
	const real_t a2 = columns[0][0] * columns[1][3] - columns[0][3] * columns[1][0];
	const real_t a3 = columns[0][1] * columns[1][2] - columns[0][2] * columns[1][1];
	const real_t a4 = columns[0][1] * columns[1][3] - columns[0][3] * columns[1][1];
	const real_t a5 = columns[0][2] * columns[1][3] - columns[0][3] * columns[1][2];
	const real_t b0 = columns[2][0] * columns[3][1] - columns[2][1] * columns[3][0];
	const real_t b1 = columns[2][0] * columns[3][2] - columns[2][2] * columns[3][0];
	const real_t b2 = columns[2][0] * columns[3][3] - columns[2][3] * columns[3][0];
	const real_t b3 = columns[2][1] * columns[3][2] - columns[2][2] * columns[3][1];
	const real_t b4 = columns[2][1] * columns[3][3] - columns[2][3] * columns[3][1];
	const real_t b5 = columns[2][2] * columns[3][3] - columns[2][3] * columns[3][2];
	return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
}

void Projection::set_identity() {
	for (int i = 0; i < 4; i++) {
		for (int j = 0; j < 4; j++) {
			columns[i][j] = (i == j) ? 1 : 0;
		}
	}
}

void Projection::set_zero() {
	for (int i = 0; i < 4; i++) {
		for (int j = 0; j < 4; j++) {
			columns[i][j] = 0;
		}
	}
}

void Projection::set_light_bias() {
	set_zero();
	columns[0][0] = 0.5f;
	columns[1][1] = 0.5f;
	columns[2][2] = 0.5f;
	columns[3] = Vector4(0.5f, 0.5f, 0.5f, 1);
}

void Projection::set_depth_correction(bool p_flip_y, bool p_reverse_z, bool p_remap_z) {
	set_identity();
	columns[1][1] = p_flip_y ? -1 : 1;
	if (p_reverse_z) {
		columns[2][2] = p_remap_z ? -0.5f : -1;
	} else {
		columns[2][2] = p_remap_z ? 0.5f : 1;
	}
	columns[3][2] = p_remap_z ? 0.5f : 0;
}

void Projection::set_light_atlas_rect(const Rect2 &p_rect) {
	set_zero();
	columns[0][0] = p_rect.size.width;
	columns[1][1] = p_rect.size.height;
	columns[2][2] = 1;
	columns[3] = Vector4(p_rect.position.x, p_rect.position.y, 0, 1);
}

real_t Projection::get_fovy(real_t p_fovx, real_t p_aspect) {
	// The degree-to-radian step is single precision; the trigonometry runs in double.
	const double half_fovx = (double)Math::deg_to_rad(p_fovx) * 0.5;
	const double fovy = Math::atan((double)p_aspect * Math::tan(half_fovx)) * 2.0;
	return (real_t)(fovy * RAD_TO_DEG_DOUBLE);
}

void Projection::set_perspective(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov) {
	if (p_flip_fov) {
		p_fovy_degrees = get_fovy(p_fovy_degrees, 1.0f / p_aspect);
	}

	const real_t radians = (real_t)((double)p_fovy_degrees * 0.5 * DEG_TO_RAD_DOUBLE);
	const real_t delta_z = p_z_far - p_z_near;
	const real_t sine = Math::sin(radians);

	if (p_aspect == 0 || delta_z == 0 || sine == 0) {
		return;
	}
	const real_t cotangent = Math::cos(radians) / sine;

	set_identity();
	columns[0][0] = cotangent / p_aspect;
	columns[1][1] = cotangent;
	columns[2][2] = -(p_z_far + p_z_near) / delta_z;
	columns[2][3] = -1;
	columns[3][2] = p_z_near * -2 * p_z_far / delta_z;
	columns[3][3] = 0;
}

void Projection::set_perspective(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov, int p_eye, real_t p_intraocular_dist, real_t p_convergence_dist) {
	if (p_flip_fov) {
		p_fovy_degrees = get_fovy(p_fovy_degrees, 1.0f / p_aspect);
	}

	const real_t ymax = (real_t)((double)p_z_near * Math::tan((double)p_fovy_degrees * 0.5 * DEG_TO_RAD_DOUBLE));
	const real_t xmax = ymax * p_aspect;
	const real_t frustumshift = (real_t)(((double)p_intraocular_dist * 0.5) * (double)p_z_near / (double)p_convergence_dist);

	real_t left;
	real_t right;
	real_t modeltranslation;
	switch (p_eye) {
		case 1: { // Left eye.
			left = frustumshift - xmax;
			right = xmax + frustumshift;
			modeltranslation = p_intraocular_dist * 0.5f;
		} break;
		case 2: { // Right eye.
			left = -xmax - frustumshift;
			right = xmax - frustumshift;
			modeltranslation = p_intraocular_dist * -0.5f;
		} break;
		default: { // Mono.
			left = -xmax;
			right = xmax;
			modeltranslation = 0;
		} break;
	}

	set_frustum(left, right, -ymax, ymax, p_z_near, p_z_far);

	// Each eye sits half the eye distance off the centre: shift the view along X.
	Projection cm;
	cm.columns[3][0] = modeltranslation;
	*this = *this * cm;
}

void Projection::set_for_hmd(int p_eye, real_t p_aspect, real_t p_intraocular_dist, real_t p_display_width, real_t p_display_to_lens, real_t p_oversample, real_t p_z_near, real_t p_z_far) {
	// Tangents of the half-angles towards the nose (f1) and towards the outer edge (f2).
	real_t f1 = (real_t)(((double)p_intraocular_dist * 0.5) / (double)p_display_to_lens);
	real_t f2 = (real_t)((double)(p_display_width - p_intraocular_dist) * 0.5 / (double)p_display_to_lens);
	const real_t add = (real_t)((double)(f1 + f2) * ((double)p_oversample - 1.0) * 0.5);
	f1 += add;
	f2 += add;
	real_t f3 = (real_t)(((double)p_display_width * 0.25) / (double)p_display_to_lens);
	f3 = f3 * p_oversample / p_aspect;

	switch (p_eye) {
		case 1: {
			set_frustum(-f2 * p_z_near, f1 * p_z_near, -f3 * p_z_near, f3 * p_z_near, p_z_near, p_z_far);
		} break;
		case 2: {
			set_frustum(-f1 * p_z_near, f2 * p_z_near, -f3 * p_z_near, f3 * p_z_near, p_z_near, p_z_far);
		} break;
		default: {
			// Not one of the two eyes: nothing to build.
		} break;
	}
}

void Projection::set_orthogonal(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_znear, real_t p_zfar) {
	set_identity();
	columns[0][0] = 2.0f / (p_right - p_left);
	columns[3][0] = -((p_right + p_left) / (p_right - p_left));
	columns[1][1] = 2.0f / (p_top - p_bottom);
	columns[3][1] = -((p_top + p_bottom) / (p_top - p_bottom));
	columns[2][2] = -2.0f / (p_zfar - p_znear);
	columns[3][2] = -((p_zfar + p_znear) / (p_zfar - p_znear));
	columns[3][3] = 1;
}

void Projection::set_orthogonal(real_t p_size, real_t p_aspect, real_t p_znear, real_t p_zfar, bool p_flip_fov) {
	if (!p_flip_fov) {
		p_size *= p_aspect;
	}
	set_orthogonal(p_size * -0.5f, p_size * 0.5f, (-p_size / p_aspect) * 0.5f, (p_size / p_aspect) * 0.5f, p_znear, p_zfar);
}

void Projection::set_frustum(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_near, real_t p_far) {
	ERR_FAIL_COND(p_right <= p_left);
	ERR_FAIL_COND(p_top <= p_bottom);
	ERR_FAIL_COND(p_far <= p_near);

	set_zero();
	columns[0][0] = 2 * p_near / (p_right - p_left);
	columns[1][1] = 2 * p_near / (p_top - p_bottom);
	columns[2][0] = (p_right + p_left) / (p_right - p_left);
	columns[2][1] = (p_top + p_bottom) / (p_top - p_bottom);
	columns[2][2] = -(p_far + p_near) / (p_far - p_near);
	columns[2][3] = -1;
	columns[3][2] = p_far * -2 * p_near / (p_far - p_near);
	columns[3][3] = 0;
}

void Projection::set_frustum(real_t p_size, real_t p_aspect, Vector2 p_offset, real_t p_near, real_t p_far, bool p_flip_fov) {
	if (!p_flip_fov) {
		p_size *= p_aspect;
	}
	set_frustum(p_offset.x - p_size * 0.5f, p_offset.x + p_size * 0.5f, p_offset.y - (p_size / p_aspect) * 0.5f, p_offset.y + (p_size / p_aspect) * 0.5f, p_near, p_far);
}

void Projection::adjust_perspective_znear(real_t p_new_znear) {
	const real_t zfar = get_z_far();
	const real_t znear = p_new_znear;
	const real_t delta_z = zfar - znear;
	columns[2][2] = -(zfar + znear) / delta_z;
	columns[3][2] = znear * -2 * zfar / delta_z;
}

void Projection::make_scale(const Vector3 &p_scale) {
	set_identity();
	columns[0][0] = p_scale.x;
	columns[1][1] = p_scale.y;
	columns[2][2] = p_scale.z;
}

void Projection::scale_translate_to_fit(const AABB &p_aabb) {
	const Vector3 min = p_aabb.position;
	const Vector3 max = p_aabb.position + p_aabb.size;

	set_zero();
	for (int i = 0; i < 3; i++) {
		columns[i][i] = 2 / (max[i] - min[i]);
		columns[3][i] = -(max[i] + min[i]) / (max[i] - min[i]);
	}
	columns[3][3] = 1;
}

Projection Projection::create_fit_aabb(const AABB &p_aabb) {
	Projection proj;
	proj.scale_translate_to_fit(p_aabb);
	return proj;
}

Projection Projection::create_depth_correction(bool p_flip_y) {
	Projection proj;
	proj.set_depth_correction(p_flip_y, true, true);
	return proj;
}

Projection Projection::create_light_atlas_rect(const Rect2 &p_rect) {
	Projection proj;
	proj.set_light_atlas_rect(p_rect);
	return proj;
}

Projection Projection::create_perspective(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov) {
	Projection proj;
	proj.set_perspective(p_fovy_degrees, p_aspect, p_z_near, p_z_far, p_flip_fov);
	return proj;
}

Projection Projection::create_perspective_hmd(real_t p_fovy_degrees, real_t p_aspect, real_t p_z_near, real_t p_z_far, bool p_flip_fov, int p_eye, real_t p_intraocular_dist, real_t p_convergence_dist) {
	Projection proj;
	proj.set_perspective(p_fovy_degrees, p_aspect, p_z_near, p_z_far, p_flip_fov, p_eye, p_intraocular_dist, p_convergence_dist);
	return proj;
}

Projection Projection::create_for_hmd(int p_eye, real_t p_aspect, real_t p_intraocular_dist, real_t p_display_width, real_t p_display_to_lens, real_t p_oversample, real_t p_z_near, real_t p_z_far) {
	Projection proj;
	proj.set_for_hmd(p_eye, p_aspect, p_intraocular_dist, p_display_width, p_display_to_lens, p_oversample, p_z_near, p_z_far);
	return proj;
}

Projection Projection::create_orthogonal(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_znear, real_t p_zfar) {
	Projection proj;
	proj.set_orthogonal(p_left, p_right, p_bottom, p_top, p_znear, p_zfar);
	return proj;
}

Projection Projection::create_orthogonal_aspect(real_t p_size, real_t p_aspect, real_t p_znear, real_t p_zfar, bool p_flip_fov) {
	Projection proj;
	proj.set_orthogonal(p_size, p_aspect, p_znear, p_zfar, p_flip_fov);
	return proj;
}

Projection Projection::create_frustum(real_t p_left, real_t p_right, real_t p_bottom, real_t p_top, real_t p_near, real_t p_far) {
	Projection proj;
	proj.set_frustum(p_left, p_right, p_bottom, p_top, p_near, p_far);
	return proj;
}

Projection Projection::create_frustum_aspect(real_t p_size, real_t p_aspect, Vector2 p_offset, real_t p_near, real_t p_far, bool p_flip_fov) {
	Projection proj;
	proj.set_frustum(p_size, p_aspect, p_offset, p_near, p_far, p_flip_fov);
	return proj;
}

real_t Projection::get_z_far() const {
	return (columns[3][3] - columns[3][2]) / (columns[2][3] - columns[2][2]);
}

real_t Projection::get_z_near() const {
	return (columns[3][3] + columns[3][2]) / (columns[2][3] + columns[2][2]);
}

real_t Projection::get_aspect() const {
	return columns[1][1] / columns[0][0];
}

real_t Projection::get_fov() const {
	if (columns[2][0] == 0) {
		const real_t half = Math::atan2(1.0f, columns[0][0]);
		return (half + half) * RAD_TO_DEG_FLOAT;
	}
	// An off-axis frustum: the two half-angles differ.
	return (Math::atan2(columns[2][0] + 1, columns[0][0]) - Math::atan2(columns[2][0] - 1, columns[0][0])) * RAD_TO_DEG_FLOAT;
}

bool Projection::is_orthogonal() const {
	return columns[2][3] == 0.0f;
}

real_t Projection::get_lod_multiplier() const {
	return 2.0f / columns[0][0];
}

int Projection::get_pixels_per_meter(int p_for_pixel_width) const {
	const real_t w = columns[3][3] - ((columns[3][2] + columns[3][3]) / (columns[2][2] + columns[2][3])) * columns[2][3];
	const real_t width = (w + w) / columns[0][0];
	return (int)((real_t)p_for_pixel_width / width);
}

Vector2 Projection::get_viewport_half_extents() const {
	// w of a point on the near plane, on the view axis.
	const real_t w = columns[3][3] - ((columns[3][2] + columns[3][3]) / (columns[2][2] + columns[2][3])) * columns[2][3];
	return Vector2(w / columns[0][0], w / columns[1][1]);
}

Vector2 Projection::get_far_plane_half_extents() const {
	const real_t w = columns[3][3] - ((columns[3][3] - columns[3][2]) / (columns[2][3] - columns[2][2])) * columns[2][3];
	return Vector2(w / columns[0][0], w / columns[1][1]);
}

Plane Projection::get_projection_plane(Planes p_plane) const {
	// Row 3 plus or minus another row gives each clip plane; the normal is negated so that it
	// points out of the frustum.
	const Vector4 row0(columns[0][0], columns[1][0], columns[2][0], columns[3][0]);
	const Vector4 row1(columns[0][1], columns[1][1], columns[2][1], columns[3][1]);
	const Vector4 row2(columns[0][2], columns[1][2], columns[2][2], columns[3][2]);
	const Vector4 row3(columns[0][3], columns[1][3], columns[2][3], columns[3][3]);

	Vector4 sum;
	switch (p_plane) {
		case PLANE_NEAR:
			sum = row3 + row2;
			break;
		case PLANE_FAR:
			sum = row3 - row2;
			break;
		case PLANE_LEFT:
			sum = row3 + row0;
			break;
		case PLANE_TOP:
			sum = row3 - row1;
			break;
		case PLANE_RIGHT:
			sum = row3 - row0;
			break;
		case PLANE_BOTTOM:
			sum = row3 + row1;
			break;
		default:
			return Plane();
	}

	Plane new_plane(-Vector3(sum.x, sum.y, sum.z), sum.w);
	new_plane.normalize();
	return new_plane;
}

Vector<Plane> Projection::get_projection_planes(const Transform3D &p_transform) const {
	Vector<Plane> planes;
	if (planes.resize(6) != OK) {
		return Vector<Plane>();
	}
	Plane *w = planes.ptrw();
	for (int i = 0; i < 6; i++) {
		w[i] = p_transform.xform(get_projection_plane((Planes)i));
	}
	return planes;
}

bool Projection::get_endpoints(const Transform3D &p_transform, Vector3 *p_8points) const {
	// The planes in view space, passed through the identity transform as get_projection_planes would.
	const Transform3D identity;
	Plane planes[6];
	for (int i = 0; i < 6; i++) {
		planes[i] = identity.xform(get_projection_plane((Planes)i));
	}
	const Planes intersections[8][3] = {
		{ PLANE_FAR, PLANE_LEFT, PLANE_TOP },
		{ PLANE_FAR, PLANE_LEFT, PLANE_BOTTOM },
		{ PLANE_FAR, PLANE_RIGHT, PLANE_TOP },
		{ PLANE_FAR, PLANE_RIGHT, PLANE_BOTTOM },
		{ PLANE_NEAR, PLANE_LEFT, PLANE_TOP },
		{ PLANE_NEAR, PLANE_LEFT, PLANE_BOTTOM },
		{ PLANE_NEAR, PLANE_RIGHT, PLANE_TOP },
		{ PLANE_NEAR, PLANE_RIGHT, PLANE_BOTTOM },
	};

	for (int i = 0; i < 8; i++) {
		Vector3 point;
		const bool res = planes[intersections[i][0]].intersect_3(planes[intersections[i][1]], planes[intersections[i][2]], &point);
		ERR_FAIL_COND_V(!res, false);
		p_8points[i] = p_transform.xform(point);
	}
	return true;
}

// One elimination step of invert(): each lower row loses its multiple of the pivot row, which
// clears column p_col below the pivot. Skipping zero entries of the identity half keeps exact
// zeros exact.
static void _eliminate_below(const real_t *p_pivot, int p_col, std::initializer_list<real_t *> p_lower) {
	for (real_t *rk : p_lower) {
		const real_t m = rk[p_col] / p_pivot[p_col];
		for (int j = p_col + 1; j < 4; j++) {
			rk[j] -= m * p_pivot[j];
		}
		for (int j = 4; j < 8; j++) {
			if (p_pivot[j] != 0.0f) {
				rk[j] -= m * p_pivot[j];
			}
		}
	}
}

void Projection::invert() {
	// Gauss-Jordan elimination with partial pivoting on [M | I]. Rows are exchanged through the
	// pointers; the matrix is written only once every pivot has proved non-zero.
	real_t wtmp[4][8];
	real_t *r0 = wtmp[0];
	real_t *r1 = wtmp[1];
	real_t *r2 = wtmp[2];
	real_t *r3 = wtmp[3];
	real_t *rows[4] = { r0, r1, r2, r3 };
	for (int r = 0; r < 4; r++) {
		for (int c = 0; c < 4; c++) {
			rows[r][c] = columns[c][r];
			rows[r][4 + c] = (r == c) ? 1 : 0;
		}
	}

	// First column.
	if (Math::abs(r3[0]) > Math::abs(r2[0])) {
		SWAP(r3, r2);
	}
	if (Math::abs(r2[0]) > Math::abs(r1[0])) {
		SWAP(r2, r1);
	}
	if (Math::abs(r1[0]) > Math::abs(r0[0])) {
		SWAP(r1, r0);
	}
	ERR_FAIL_COND(0.0 == r0[0]);

	_eliminate_below(r0, 0, { r1, r2, r3 });

	// Second column.
	if (Math::abs(r3[1]) > Math::abs(r2[1])) {
		SWAP(r3, r2);
	}
	if (Math::abs(r2[1]) > Math::abs(r1[1])) {
		SWAP(r2, r1);
	}
	ERR_FAIL_COND(0.0 == r1[1]);

	_eliminate_below(r1, 1, { r2, r3 });

	// Third column.
	if (Math::abs(r3[2]) > Math::abs(r2[2])) {
		SWAP(r3, r2);
	}
	ERR_FAIL_COND(0.0 == r2[2]);

	// Unlike the two steps above, this one updates the identity half without skipping zeros.
	{
		const real_t m3 = r3[2] / r2[2];
		for (int j = 3; j < 8; j++) {
			r3[j] -= m3 * r2[j];
		}
	}

	// Last pivot.
	ERR_FAIL_COND(0.0 == r3[3]);

	// Back substitution, column by column of the right half.
	for (int j = 4; j < 8; j++) {
		r3[j] = r3[j] * (1.0f / r3[3]);
		r2[j] = (r2[j] - r3[j] * r2[3]) * (1.0f / r2[2]);
		r1[j] -= r3[j] * r1[3];
		r0[j] -= r3[j] * r0[3];
		r1[j] = (r1[j] - r2[j] * r1[2]) * (1.0f / r1[1]);
		r0[j] -= r2[j] * r0[2];
		r0[j] = (r0[j] - r1[j] * r0[1]) * (1.0f / r0[0]);
	}

	const real_t *ordered[4] = { r0, r1, r2, r3 };
	for (int r = 0; r < 4; r++) {
		for (int c = 0; c < 4; c++) {
			columns[c][r] = ordered[r][4 + c];
		}
	}
}

Projection Projection::inverse() const {
	Projection cm = *this;
	cm.invert();
	return cm;
}

Projection Projection::operator*(const Projection &p_matrix) const {
	Projection new_matrix;
	for (int c = 0; c < 4; c++) {
		for (int r = 0; r < 4; r++) {
			real_t ab = 0;
			for (int k = 0; k < 4; k++) {
				ab += columns[k][r] * p_matrix.columns[c][k];
			}
			new_matrix.columns[c][r] = ab;
		}
	}
	return new_matrix;
}

Plane Projection::xform4(const Plane &p_vec4) const {
	const Vector4 v = xform(Vector4(p_vec4.normal.x, p_vec4.normal.y, p_vec4.normal.z, p_vec4.d));
	return Plane(Vector3(v.x, v.y, v.z), v.w);
}

void Projection::add_jitter_offset(const Vector2 &p_offset) {
	columns[3][0] += p_offset.x;
	columns[3][1] += p_offset.y;
}

Projection Projection::jitter_offseted(const Vector2 &p_offset) const {
	Projection proj = *this;
	proj.add_jitter_offset(p_offset);
	return proj;
}

void Projection::flip_y() {
	columns[1] = -columns[1];
}

Projection Projection::flipped_y() const {
	Projection proj = *this;
	proj.flip_y();
	return proj;
}

Projection Projection::perspective_znear_adjusted(real_t p_new_znear) const {
	Projection proj = *this;
	proj.adjust_perspective_znear(p_new_znear);
	return proj;
}

bool Projection::is_same(const Projection &p_cam) const {
	return columns[0].is_same(p_cam.columns[0]) && columns[1].is_same(p_cam.columns[1]) && columns[2].is_same(p_cam.columns[2]) && columns[3].is_same(p_cam.columns[3]);
}

bool Projection::operator==(const Projection &p_cam) const {
	for (int i = 0; i < 4; i++) {
		if (columns[i] != p_cam.columns[i]) {
			return false;
		}
	}
	return true;
}

Projection::operator String() const {
	return "[X: " + String(columns[0]) + ", Y: " + String(columns[1]) + ", Z: " + String(columns[2]) + ", W: " + String(columns[3]) + "]";
}

Projection::operator Transform3D() const {
	Transform3D tr;
	for (int c = 0; c < 3; c++) {
		for (int r = 0; r < 3; r++) {
			tr.basis.rows[r][c] = columns[c][r];
		}
	}
	tr.origin = Vector3(columns[3][0], columns[3][1], columns[3][2]);
	return tr;
}

Projection::Projection(const Transform3D &p_transform) {
	for (int c = 0; c < 3; c++) {
		for (int r = 0; r < 3; r++) {
			columns[c][r] = p_transform.basis.rows[r][c];
		}
		columns[c][3] = 0;
	}
	columns[3] = Vector4(p_transform.origin.x, p_transform.origin.y, p_transform.origin.z, 1);
}
