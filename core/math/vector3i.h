// Vector3i: a 3D vector of 32-bit signed integer components.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector3;

struct [[nodiscard]] Vector3i {
	static const int AXIS_COUNT = 3;

	enum Axis {
		AXIS_X,
		AXIS_Y,
		AXIS_Z,
	};

	union {
		struct {
			int32_t x;
			int32_t y;
			int32_t z;
		};
		int32_t coord[3] = { 0 };
	};

	_FORCE_INLINE_ const int32_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 3);
		return coord[p_axis];
	}
	_FORCE_INLINE_ int32_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 3);
		return coord[p_axis];
	}

	Vector3i::Axis min_axis_index() const;
	Vector3i::Axis max_axis_index() const;

	Vector3i min(const Vector3i &p_v) const { return Vector3i(MIN(x, p_v.x), MIN(y, p_v.y), MIN(z, p_v.z)); }
	Vector3i mini(int32_t p_scalar) const { return Vector3i(MIN(x, p_scalar), MIN(y, p_scalar), MIN(z, p_scalar)); }
	Vector3i max(const Vector3i &p_v) const { return Vector3i(MAX(x, p_v.x), MAX(y, p_v.y), MAX(z, p_v.z)); }
	Vector3i maxi(int32_t p_scalar) const { return Vector3i(MAX(x, p_scalar), MAX(y, p_scalar), MAX(z, p_scalar)); }

	_FORCE_INLINE_ int64_t length_squared() const { return (int64_t)x * x + (int64_t)y * y + (int64_t)z * z; }
	_FORCE_INLINE_ double length() const { return ::sqrt((double)length_squared()); }

	_FORCE_INLINE_ void zero() { x = y = z = 0; }

	_FORCE_INLINE_ Vector3i abs() const { return Vector3i(Math::abs(x), Math::abs(y), Math::abs(z)); }
	_FORCE_INLINE_ Vector3i sign() const { return Vector3i(Math::sign(x), Math::sign(y), Math::sign(z)); }
	Vector3i clamp(const Vector3i &p_min, const Vector3i &p_max) const;
	Vector3i clampi(int32_t p_min, int32_t p_max) const;
	Vector3i snapped(const Vector3i &p_step) const;
	Vector3i snappedi(int32_t p_step) const;

	_FORCE_INLINE_ double distance_to(const Vector3i &p_to) const { return (p_to - *this).length(); }
	_FORCE_INLINE_ int64_t distance_squared_to(const Vector3i &p_to) const { return (p_to - *this).length_squared(); }

	constexpr Vector3i &operator+=(const Vector3i &p_v) {
		x += p_v.x;
		y += p_v.y;
		z += p_v.z;
		return *this;
	}
	constexpr Vector3i operator+(const Vector3i &p_v) const { return Vector3i(x + p_v.x, y + p_v.y, z + p_v.z); }
	constexpr Vector3i &operator-=(const Vector3i &p_v) {
		x -= p_v.x;
		y -= p_v.y;
		z -= p_v.z;
		return *this;
	}
	constexpr Vector3i operator-(const Vector3i &p_v) const { return Vector3i(x - p_v.x, y - p_v.y, z - p_v.z); }
	constexpr Vector3i operator*(const Vector3i &p_v) const { return Vector3i(x * p_v.x, y * p_v.y, z * p_v.z); }
	constexpr Vector3i operator/(const Vector3i &p_v) const { return Vector3i(x / p_v.x, y / p_v.y, z / p_v.z); }
	constexpr Vector3i operator%(const Vector3i &p_v) const { return Vector3i(x % p_v.x, y % p_v.y, z % p_v.z); }
	constexpr Vector3i operator*(int32_t p_scalar) const { return Vector3i(x * p_scalar, y * p_scalar, z * p_scalar); }
	constexpr Vector3i &operator*=(int32_t p_scalar) {
		x *= p_scalar;
		y *= p_scalar;
		z *= p_scalar;
		return *this;
	}
	constexpr Vector3i operator/(int32_t p_scalar) const { return Vector3i(x / p_scalar, y / p_scalar, z / p_scalar); }
	constexpr Vector3i &operator/=(int32_t p_scalar) {
		x /= p_scalar;
		y /= p_scalar;
		z /= p_scalar;
		return *this;
	}
	constexpr Vector3i operator%(int32_t p_scalar) const { return Vector3i(x % p_scalar, y % p_scalar, z % p_scalar); }
	constexpr Vector3i operator-() const { return Vector3i(-x, -y, -z); }

	constexpr bool operator==(const Vector3i &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z; }
	constexpr bool operator!=(const Vector3i &p_v) const { return x != p_v.x || y != p_v.y || z != p_v.z; }
	constexpr bool operator<(const Vector3i &p_v) const {
		if (x == p_v.x) {
			if (y == p_v.y) {
				return z < p_v.z;
			}
			return y < p_v.y;
		}
		return x < p_v.x;
	}
	constexpr bool operator<=(const Vector3i &p_v) const {
		if (x == p_v.x) {
			if (y == p_v.y) {
				return z <= p_v.z;
			}
			return y < p_v.y;
		}
		return x < p_v.x;
	}
	constexpr bool operator>(const Vector3i &p_v) const { return p_v < *this; }
	constexpr bool operator>=(const Vector3i &p_v) const { return p_v <= *this; }

	operator String() const;
	operator Vector3() const;

	constexpr Vector3i() :
			x(0), y(0), z(0) {}
	constexpr Vector3i(int32_t p_x, int32_t p_y, int32_t p_z) :
			x(p_x), y(p_y), z(p_z) {}

	static const Vector3i LEFT;
	static const Vector3i RIGHT;
	static const Vector3i UP;
	static const Vector3i DOWN;
	static const Vector3i FORWARD;
	static const Vector3i BACK;
};

inline constexpr Vector3i Vector3i::LEFT = Vector3i(-1, 0, 0);
inline constexpr Vector3i Vector3i::RIGHT = Vector3i(1, 0, 0);
inline constexpr Vector3i Vector3i::UP = Vector3i(0, 1, 0);
inline constexpr Vector3i Vector3i::DOWN = Vector3i(0, -1, 0);
inline constexpr Vector3i Vector3i::FORWARD = Vector3i(0, 0, -1);
inline constexpr Vector3i Vector3i::BACK = Vector3i(0, 0, 1);

_FORCE_INLINE_ constexpr Vector3i operator*(int32_t p_scalar, const Vector3i &p_vector) { return p_vector * p_scalar; }
