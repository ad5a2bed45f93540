// Vector3 members that need Basis: rotation about an axis, spherical interpolation and the outer product.
#include "core/math/basis.h"
#include "core/math/vector3.h"

void Vector3::rotate(const Vector3 &p_axis, real_t p_angle) {
	// A refused axis leaves the basis the identity, so the vector stays as it was.
	*this = Basis(p_axis, p_angle).xform(*this);
}

Vector3 Vector3::rotated(const Vector3 &p_axis, real_t p_angle) const {
	Vector3 r = *this;
	r.rotate(p_axis, p_angle);
	return r;
}

Vector3 Vector3::slerp(const Vector3 &p_to, real_t p_weight) const {
	const real_t start_length_sq = length_squared();
	const real_t end_length_sq = p_to.length_squared();
	if (unlikely(start_length_sq == 0.0f || end_length_sq == 0.0f)) {
		// No direction to turn from or to.
		return lerp(p_to, p_weight);
	}
	Vector3 axis = cross(p_to);
	const real_t axis_length_sq = axis.length_squared();
	if (unlikely(axis_length_sq == 0.0f)) {
		// Parallel vectors have no rotation axis.
		return lerp(p_to, p_weight);
	}
	axis /= Math::sqrt(axis_length_sq);
	const real_t start_length = Math::sqrt(start_length_sq);
	const real_t result_length = Math::lerp(start_length, Math::sqrt(end_length_sq), p_weight);
	const real_t angle = angle_to(p_to);
	return rotated(axis, angle * p_weight) * (result_length / start_length);
}

Basis Vector3::outer(const Vector3 &p_with) const {
	Basis basis;
	basis.rows[0] = Vector3(x * p_with.x, x * p_with.y, x * p_with.z);
	basis.rows[1] = Vector3(y * p_with.x, y * p_with.y, y * p_with.z);
	basis.rows[2] = Vector3(z * p_with.x, z * p_with.y, z * p_with.z);
	return basis;
}
