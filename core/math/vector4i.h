// Vector4i: a 4D vector of 32-bit signed integer components.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector4;

struct [[nodiscard]] Vector4i {
	static const int AXIS_COUNT = 4;

	enum Axis {
		AXIS_X,
		AXIS_Y,
		AXIS_Z,
		AXIS_W,
	};

	union {
		struct {
			int32_t x;
			int32_t y;
			int32_t z;
			int32_t w;
		};
		int32_t coord[4] = { 0 };
	};

	_FORCE_INLINE_ const int32_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return coord[p_axis];
	}
	_FORCE_INLINE_ int32_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return coord[p_axis];
	}

	Vector4i::Axis min_axis_index() const;
	Vector4i::Axis max_axis_index() const;

	Vector4i min(const Vector4i &p_v) const { return Vector4i(MIN(x, p_v.x), MIN(y, p_v.y), MIN(z, p_v.z), MIN(w, p_v.w)); }
	Vector4i mini(int32_t p_scalar) const { return Vector4i(MIN(x, p_scalar), MIN(y, p_scalar), MIN(z, p_scalar), MIN(w, p_scalar)); }
	Vector4i max(const Vector4i &p_v) const { return Vector4i(MAX(x, p_v.x), MAX(y, p_v.y), MAX(z, p_v.z), MAX(w, p_v.w)); }
	Vector4i maxi(int32_t p_scalar) const { return Vector4i(MAX(x, p_scalar), MAX(y, p_scalar), MAX(z, p_scalar), MAX(w, p_scalar)); }

	_FORCE_INLINE_ int64_t length_squared() const { return (int64_t)x * x + (int64_t)y * y + (int64_t)z * z + (int64_t)w * w; }
	_FORCE_INLINE_ double length() const { return ::sqrt((double)length_squared()); }

	_FORCE_INLINE_ void zero() { x = y = z = w = 0; }

	_FORCE_INLINE_ double distance_to(const Vector4i &p_to) const { return (p_to - *this).length(); }
	_FORCE_INLINE_ int64_t distance_squared_to(const Vector4i &p_to) const { return (p_to - *this).length_squared(); }

	_FORCE_INLINE_ Vector4i abs() const { return Vector4i(Math::abs(x), Math::abs(y), Math::abs(z), Math::abs(w)); }
	_FORCE_INLINE_ Vector4i sign() const { return Vector4i(Math::sign(x), Math::sign(y), Math::sign(z), Math::sign(w)); }
	Vector4i clamp(const Vector4i &p_min, const Vector4i &p_max) const;
	Vector4i clampi(int32_t p_min, int32_t p_max) const;
	Vector4i snapped(const Vector4i &p_step) const;
	Vector4i snappedi(int32_t p_step) const;

	constexpr Vector4i operator+(const Vector4i &p_v) const { return Vector4i(x + p_v.x, y + p_v.y, z + p_v.z, w + p_v.w); }
	constexpr Vector4i operator-(const Vector4i &p_v) const { return Vector4i(x - p_v.x, y - p_v.y, z - p_v.z, w - p_v.w); }
	constexpr Vector4i operator*(const Vector4i &p_v) const { return Vector4i(x * p_v.x, y * p_v.y, z * p_v.z, w * p_v.w); }
	constexpr Vector4i operator/(const Vector4i &p_v) const { return Vector4i(x / p_v.x, y / p_v.y, z / p_v.z, w / p_v.w); }
	constexpr Vector4i operator%(const Vector4i &p_v) const { return Vector4i(x % p_v.x, y % p_v.y, z % p_v.z, w % p_v.w); }
	constexpr Vector4i operator*(int32_t p_s) const { return Vector4i(x * p_s, y * p_s, z * p_s, w * p_s); }
	constexpr Vector4i operator/(int32_t p_s) const { return Vector4i(x / p_s, y / p_s, z / p_s, w / p_s); }
	constexpr Vector4i operator%(int32_t p_s) const { return Vector4i(x % p_s, y % p_s, z % p_s, w % p_s); }
	constexpr Vector4i operator-() const { return Vector4i(-x, -y, -z, -w); }
	constexpr Vector4i &operator+=(const Vector4i &p_v) { return *this = *this + p_v; }
	constexpr Vector4i &operator-=(const Vector4i &p_v) { return *this = *this - p_v; }
	constexpr Vector4i &operator*=(int32_t p_s) { return *this = *this * p_s; }
	constexpr Vector4i &operator/=(int32_t p_s) { return *this = *this / p_s; }

	constexpr bool operator==(const Vector4i &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z && w == p_v.w; }
	constexpr bool operator!=(const Vector4i &p_v) const { return !(*this == p_v); }
	constexpr bool operator<(const Vector4i &p_v) const {
		if (x == p_v.x) {
			if (y == p_v.y) {
				if (z == p_v.z) {
					return w < p_v.w;
				}
				return z < p_v.z;
			}
			return y < p_v.y;
		}
		return x < p_v.x;
	}
	constexpr bool operator<=(const Vector4i &p_v) const { return *this < p_v || *this == p_v; }
	constexpr bool operator>(const Vector4i &p_v) const { return p_v < *this; }
	constexpr bool operator>=(const Vector4i &p_v) const { return p_v <= *this; }

	operator String() const;
	operator Vector4() const;

	constexpr Vector4i() :
			x(0), y(0), z(0), w(0) {}
	// Each component truncated toward zero.
	Vector4i(const Vector4 &p_vec4);
	constexpr Vector4i(int32_t p_x, int32_t p_y, int32_t p_z, int32_t p_w) :
			x(p_x), y(p_y), z(p_z), w(p_w) {}
};

_FORCE_INLINE_ constexpr Vector4i operator*(int32_t p_scalar, const Vector4i &p_vector) { return p_vector * p_scalar; }
