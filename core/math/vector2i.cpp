// Vector2i: clamping, snapping, length and conversions.
#include "core/math/vector2i.h"

#include "core/math/vector2.h"
#include "core/string/ustring.h"

Vector2i Vector2i::clamp(const Vector2i &p_min, const Vector2i &p_max) const {
	return Vector2i(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y));
}

Vector2i Vector2i::clampi(int32_t p_min, int32_t p_max) const {
	return Vector2i(CLAMP(x, p_min, p_max), CLAMP(y, p_min, p_max));
}

// Snapping goes through double precision and truncates back toward zero.
Vector2i Vector2i::snapped(const Vector2i &p_step) const {
	return Vector2i((int32_t)Math::snapped((double)x, (double)p_step.x), (int32_t)Math::snapped((double)y, (double)p_step.y));
}

Vector2i Vector2i::snappedi(int32_t p_step) const {
	return Vector2i((int32_t)Math::snapped((double)x, (double)p_step), (int32_t)Math::snapped((double)y, (double)p_step));
}

double Vector2i::length() const {
	return ::sqrt((double)length_squared());
}

Vector2i::operator Vector2() const {
	return Vector2((real_t)x, (real_t)y);
}

Vector2i::operator String() const {
	return "(" + itos(x) + ", " + itos(y) + ")";
}
