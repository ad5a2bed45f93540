// Transform3D: a 3D affine transform of a Basis (the linear part) and an origin.
#pragma once

#include "core/math/basis.h"
#include "core/math/vector3.h"

class String;
struct AABB;
struct Plane;
template <typename T>
class Vector;

// A point p maps to basis.xform(p) + origin; the product A * B applies B first.
//
//     Transform3D camera;
//     camera.set_look_at(Vector3(0, 2, 5), Vector3(0, 0, 0), Vector3(0, 1, 0));
//     Vector3 in_view = camera.affine_inverse().xform(world_point);
struct [[nodiscard]] Transform3D {
	Basis basis;
	Vector3 origin;

	// Fast inverse: transposes the basis. Correct only for an orthonormal basis; no test is made.
	void invert();
	Transform3D inverse() const;

	// Full inverse; a singular basis is reported by Basis::invert and left as it is.
	void affine_invert();
	Transform3D affine_inverse() const;

	// Turns the whole transform about the parent origin.
	Transform3D rotated(const Vector3 &p_axis, real_t p_angle) const;
	// Turns the transform about its own origin and axes.
	Transform3D rotated_local(const Vector3 &p_axis, real_t p_angle) const;

	void rotate(const Vector3 &p_axis, real_t p_angle);
	void rotate_basis(const Vector3 &p_axis, real_t p_angle);

	// Coincident eye and target are reported; set_look_at then keeps the transform.
	void set_look_at(const Vector3 &p_eye, const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0), bool p_use_model_front = false);
	// Coincident origin and target are reported and give the identity.
	Transform3D looking_at(const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0), bool p_use_model_front = false) const;

	void scale(const Vector3 &p_scale);
	Transform3D scaled(const Vector3 &p_scale) const;
	Transform3D scaled_local(const Vector3 &p_scale) const;
	void scale_basis(const Vector3 &p_scale);
	void translate_local(real_t p_tx, real_t p_ty, real_t p_tz);
	void translate_local(const Vector3 &p_translation);
	Transform3D translated(const Vector3 &p_translation) const;
	Transform3D translated_local(const Vector3 &p_translation) const;

	const Basis &get_basis() const { return basis; }
	void set_basis(const Basis &p_basis) { basis = p_basis; }

	const Vector3 &get_origin() const { return origin; }
	void set_origin(const Vector3 &p_origin) { origin = p_origin; }

	void orthonormalize();
	Transform3D orthonormalized() const;
	void orthogonalize();
	Transform3D orthogonalized() const;
	bool is_equal_approx(const Transform3D &p_transform) const;
	bool is_same(const Transform3D &p_transform) const;
	bool is_finite() const;

	bool operator==(const Transform3D &p_transform) const;
	bool operator!=(const Transform3D &p_transform) const;

	_FORCE_INLINE_ Vector3 xform(const Vector3 &p_vector) const;
	// The transposed basis applied to the vector minus the origin: an inverse only for an
	// orthonormal basis.
	_FORCE_INLINE_ Vector3 xform_inv(const Vector3 &p_vector) const;
	// Normal through the inverse transposed basis, renormalised; a point of the plane through
	// the whole transform.
	Plane xform(const Plane &p_plane) const;
	Plane xform_inv(const Plane &p_plane) const;
	// The axis-aligned box around the transformed box.
	AABB xform(const AABB &p_aabb) const;
	AABB xform_inv(const AABB &p_aabb) const;
	Vector<Vector3> xform(const Vector<Vector3> &p_array) const;
	Vector<Vector3> xform_inv(const Vector<Vector3> &p_array) const;

	void operator*=(const Transform3D &p_transform);
	Transform3D operator*(const Transform3D &p_transform) const;
	// Every component, the origin included.
	void operator*=(real_t p_val);
	Transform3D operator*(real_t p_val) const;
	void operator/=(real_t p_val);
	Transform3D operator/(real_t p_val) const;

	// Decomposes into scale, rotation and origin; shear is not kept.
	Transform3D interpolate_with(const Transform3D &p_transform, real_t p_weight) const;

	operator String() const;

	Transform3D() = default;
	Transform3D(const Basis &p_basis, const Vector3 &p_origin = Vector3()) :
			basis(p_basis),
			origin(p_origin) {}
	Transform3D(const Vector3 &p_x, const Vector3 &p_y, const Vector3 &p_z, const Vector3 &p_origin);

	static const Transform3D FLIP_X;
	static const Transform3D FLIP_Y;
	static const Transform3D FLIP_Z;
};

inline const Transform3D Transform3D::FLIP_X = Transform3D(Basis::FLIP_X);
inline const Transform3D Transform3D::FLIP_Y = Transform3D(Basis::FLIP_Y);
inline const Transform3D Transform3D::FLIP_Z = Transform3D(Basis::FLIP_Z);

Vector3 Transform3D::xform(const Vector3 &p_vector) const {
	return Vector3(
			basis.rows[0].dot(p_vector) + origin.x,
			basis.rows[1].dot(p_vector) + origin.y,
			basis.rows[2].dot(p_vector) + origin.z);
}

Vector3 Transform3D::xform_inv(const Vector3 &p_vector) const {
	const Vector3 v = p_vector - origin;
	return Vector3(
			(basis.rows[0][0] * v.x) + (basis.rows[1][0] * v.y) + (basis.rows[2][0] * v.z),
			(basis.rows[0][1] * v.x) + (basis.rows[1][1] * v.y) + (basis.rows[2][1] * v.z),
			(basis.rows[0][2] * v.x) + (basis.rows[1][2] * v.y) + (basis.rows[2][2] * v.z));
}
