// Transform3D: inverses, rotation, look-at, scale and translation edits, plane mapping, interpolation.
#include "core/math/transform_3d.h"

#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/point_array.h"
#include "core/math/quaternion.h"
#include "core/string/ustring.h"

void Transform3D::affine_invert() {
	// A singular basis is reported by Basis::invert and kept; the origin then goes through it as is.
	basis.invert();
	origin = basis.xform(-origin);
}

Transform3D Transform3D::affine_inverse() const {
	Transform3D ret = *this;
	ret.affine_invert();
	return ret;
}

void Transform3D::invert() {
	// Transposing is the inverse only for an orthonormal basis: a scaled or sheared basis gets a
	// wrong result, silently. affine_invert() is the general form.
	basis.transpose();
	origin = basis.xform(-origin);
}

Transform3D Transform3D::inverse() const {
	Transform3D ret = *this;
	ret.invert();
	return ret;
}

void Transform3D::rotate(const Vector3 &p_axis, real_t p_angle) {
	*this = rotated(p_axis, p_angle);
}

Transform3D Transform3D::rotated(const Vector3 &p_axis, real_t p_angle) const {
	// A non-normalised axis is reported by set_axis_angle and leaves the rotation the identity.
	Basis rotation;
	rotation.set_axis_angle(p_axis, p_angle);
	return Transform3D(rotation * basis, rotation.xform(origin));
}

Transform3D Transform3D::rotated_local(const Vector3 &p_axis, real_t p_angle) const {
	Basis rotation;
	rotation.set_axis_angle(p_axis, p_angle);
	return Transform3D(basis * rotation, origin);
}

void Transform3D::rotate_basis(const Vector3 &p_axis, real_t p_angle) {
	basis.rotate(p_axis, p_angle);
}

Transform3D Transform3D::looking_at(const Vector3 &p_target, const Vector3 &p_up, bool p_use_model_front) const {
	ERR_FAIL_COND_V_MSG(origin.is_equal_approx(p_target), Transform3D(), "The transform's origin and target can't be equal.");
	Transform3D t = *this;
	t.basis = Basis::looking_at(p_target - origin, p_up, p_use_model_front);
	return t;
}

void Transform3D::set_look_at(const Vector3 &p_eye, const Vector3 &p_target, const Vector3 &p_up, bool p_use_model_front) {
	ERR_FAIL_COND_MSG(p_eye.is_equal_approx(p_target), "The eye and target vectors can't be equal.");
	basis = Basis::looking_at(p_target - p_eye, p_up, p_use_model_front);
	origin = p_eye;
}

Transform3D Transform3D::interpolate_with(const Transform3D &p_transform, real_t p_weight) const {
	const Vector3 src_scale = basis.get_scale();
	const Quaternion src_rot = basis.get_rotation_quaternion();
	const Vector3 src_loc = origin;

	const Vector3 dst_scale = p_transform.basis.get_scale();
	const Quaternion dst_rot = p_transform.basis.get_rotation_quaternion();
	const Vector3 dst_loc = p_transform.origin;

	Transform3D interp;
	interp.basis.set_quaternion_scale(src_rot.slerp(dst_rot, p_weight).normalized(), src_scale.lerp(dst_scale, p_weight));
	interp.origin = src_loc.lerp(dst_loc, p_weight);
	return interp;
}

void Transform3D::scale(const Vector3 &p_scale) {
	basis.scale(p_scale);
	origin *= p_scale;
}

Transform3D Transform3D::scaled(const Vector3 &p_scale) const {
	// Parent frame: the origin scales with the basis.
	return Transform3D(basis.scaled(p_scale), origin * p_scale);
}

Transform3D Transform3D::scaled_local(const Vector3 &p_scale) const {
	// Own frame: the origin stays.
	return Transform3D(basis.scaled_local(p_scale), origin);
}

void Transform3D::scale_basis(const Vector3 &p_scale) {
	basis.scale(p_scale);
}

void Transform3D::translate_local(real_t p_tx, real_t p_ty, real_t p_tz) {
	translate_local(Vector3(p_tx, p_ty, p_tz));
}

void Transform3D::translate_local(const Vector3 &p_translation) {
	for (int i = 0; i < 3; i++) {
		origin[i] += basis.rows[i].dot(p_translation);
	}
}

Transform3D Transform3D::translated(const Vector3 &p_translation) const {
	return Transform3D(basis, origin + p_translation);
}

Transform3D Transform3D::translated_local(const Vector3 &p_translation) const {
	return Transform3D(basis, origin + basis.xform(p_translation));
}

void Transform3D::orthonormalize() {
	basis.orthonormalize();
}

Transform3D Transform3D::orthonormalized() const {
	Transform3D t = *this;
	t.orthonormalize();
	return t;
}

void Transform3D::orthogonalize() {
	basis.orthogonalize();
}

Transform3D Transform3D::orthogonalized() const {
	Transform3D t = *this;
	t.orthogonalize();
	return t;
}

bool Transform3D::is_equal_approx(const Transform3D &p_transform) const {
	return basis.is_equal_approx(p_transform.basis) && origin.is_equal_approx(p_transform.origin);
}

bool Transform3D::is_same(const Transform3D &p_transform) const {
	return basis.is_same(p_transform.basis) && origin.is_same(p_transform.origin);
}

bool Transform3D::is_finite() const {
	return basis.is_finite() && origin.is_finite();
}

bool Transform3D::operator==(const Transform3D &p_transform) const {
	return (basis == p_transform.basis && origin == p_transform.origin);
}

bool Transform3D::operator!=(const Transform3D &p_transform) const {
	return (basis != p_transform.basis || origin != p_transform.origin);
}

// Maps a plane given the inverse transposed basis: the normal through that basis, a point of
// the plane through the whole transform, and d recomputed from the renormalised normal.
static Plane xform_plane(const Transform3D &p_transform, const Plane &p_plane, const Basis &p_basis_inverse_transpose) {
	const Vector3 point = p_transform.xform(p_plane.normal * p_plane.d);
	Vector3 normal = p_basis_inverse_transpose.xform(p_plane.normal);
	normal.normalize();
	return Plane(normal, normal.dot(point));
}

Plane Transform3D::xform(const Plane &p_plane) const {
	Basis b = basis.inverse();
	b.transpose();
	return xform_plane(*this, p_plane, b);
}

Plane Transform3D::xform_inv(const Plane &p_plane) const {
	// The inverse transform's inverse transposed basis is this basis transposed.
	const Transform3D inv = affine_inverse();
	return xform_plane(inv, p_plane, basis.transposed());
}

AABB Transform3D::xform(const AABB &p_aabb) const {
	// Per output axis, each basis element times the box's low and high end on one input axis:
	// the smaller product goes to the new minimum, the larger to the maximum.
	const Vector3 min = p_aabb.position;
	const Vector3 max = p_aabb.position + p_aabb.size;
	Vector3 tmin = origin;
	Vector3 tmax = origin;
	for (int i = 0; i < 3; i++) {
		for (int j = 0; j < 3; j++) {
			const real_t e = basis.rows[i][j] * min[j];
			const real_t f = basis.rows[i][j] * max[j];
			if (e < f) {
				tmin[i] += e;
				tmax[i] += f;
			} else {
				tmin[i] += f;
				tmax[i] += e;
			}
		}
	}
	return AABB(tmin, tmax - tmin);
}

AABB Transform3D::xform_inv(const AABB &p_aabb) const {
	// The inverse mapping is not per-axis separable in general: bound all eight corners.
	const Vector3 end = p_aabb.position + p_aabb.size;
	AABB ret;
	ret.position = xform_inv(p_aabb.position);
	for (int i = 1; i < 8; i++) {
		const Vector3 corner((i & 4) ? end.x : p_aabb.position.x, (i & 2) ? end.y : p_aabb.position.y, (i & 1) ? end.z : p_aabb.position.z);
		ret.expand_to(xform_inv(corner));
	}
	return ret;
}

Vector<Vector3> Transform3D::xform(const Vector<Vector3> &p_array) const {
	return map_points(p_array, [this](const Vector3 &p_point) { return xform(p_point); });
}

Vector<Vector3> Transform3D::xform_inv(const Vector<Vector3> &p_array) const {
	return map_points(p_array, [this](const Vector3 &p_point) { return xform_inv(p_point); });
}

void Transform3D::operator*=(const Transform3D &p_transform) {
	// The origin is mapped with the basis as it was before this product.
	origin = xform(p_transform.origin);
	basis *= p_transform.basis;
}

Transform3D Transform3D::operator*(const Transform3D &p_transform) const {
	Transform3D t = *this;
	t *= p_transform;
	return t;
}

void Transform3D::operator*=(real_t p_val) {
	origin *= p_val;
	basis *= p_val;
}

Transform3D Transform3D::operator*(real_t p_val) const {
	Transform3D ret(*this);
	ret *= p_val;
	return ret;
}

void Transform3D::operator/=(real_t p_val) {
	basis /= p_val;
	origin /= p_val;
}

Transform3D Transform3D::operator/(real_t p_val) const {
	Transform3D ret(*this);
	ret /= p_val;
	return ret;
}

Transform3D::operator String() const {
	// The columns of the basis, that is the images of the three axes.
	return "[X: " + String(basis.get_column(0)) +
			", Y: " + String(basis.get_column(1)) +
			", Z: " + String(basis.get_column(2)) +
			", O: " + String(origin) + "]";
}

Transform3D::Transform3D(const Vector3 &p_x, const Vector3 &p_y, const Vector3 &p_z, const Vector3 &p_origin) :
		basis(p_x, p_y, p_z),
		origin(p_origin) {
}
