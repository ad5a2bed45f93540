// Vector3 members that need Basis: rotation about an axis and the outer product.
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

Basis Vector3::outer(const Vector3 &p_with) const {
	Basis basis;
	basis.rows[0] = Vector3(x * p_with.x, x * p_with.y, x * p_with.z);
	basis.rows[1] = Vector3(y * p_with.x, y * p_with.y, y * p_with.z);
	basis.rows[2] = Vector3(z * p_with.x, z * p_with.y, z * p_with.z);
	return basis;
}
