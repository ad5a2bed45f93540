// Vector3i: axis selection, clamping, snapping and conversions.
#include "core/math/vector3i.h"

#include "core/math/vector3.h"
#include "core/string/ustring.h"

// Ties go to the later axis.
Vector3i::Axis Vector3i::min_axis_index() const {
	return x < y ? (x < z ? Vector3i::AXIS_X : Vector3i::AXIS_Z) : (y < z ? Vector3i::AXIS_Y : Vector3i::AXIS_Z);
}

// Ties go to the earlier axis.
Vector3i::Axis Vector3i::max_axis_index() const {
	return x < y ? (y < z ? Vector3i::AXIS_Z : Vector3i::AXIS_Y) : (x < z ? Vector3i::AXIS_Z : Vector3i::AXIS_X);
}

Vector3i Vector3i::clamp(const Vector3i &p_min, const Vector3i &p_max) const {
	return Vector3i(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y), CLAMP(z, p_min.z, p_max.z));
}

Vector3i Vector3i::clampi(int32_t p_min, int32_t p_max) const {
	return Vector3i(CLAMP(x, p_min, p_max), CLAMP(y, p_min, p_max), CLAMP(z, p_min, p_max));
}

Vector3i Vector3i::snapped(const Vector3i &p_step) const {
	return Vector3i((int32_t)Math::snapped((double)x, (double)p_step.x), (int32_t)Math::snapped((double)y, (double)p_step.y), (int32_t)Math::snapped((double)z, (double)p_step.z));
}

Vector3i Vector3i::snappedi(int32_t p_step) const {
	return snapped(Vector3i(p_step, p_step, p_step));
}

Vector3i::operator Vector3() const {
	return Vector3((real_t)x, (real_t)y, (real_t)z);
}

Vector3i::operator String() const {
	return "(" + itos(x) + ", " + itos(y) + ", " + itos(z) + ")";
}
