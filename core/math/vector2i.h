// Vector2i: a 2D vector of 32-bit signed integer components.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector2;

struct [[nodiscard]] Vector2i {
	static const int AXIS_COUNT = 2;

	enum Axis {
		AXIS_X,
		AXIS_Y,
	};

	union {
		struct {
			union {
				int32_t x;
				int32_t width;
			};
			union {
				int32_t y;
				int32_t height;
			};
		};
		int32_t coord[2] = { 0 };
	};

	_FORCE_INLINE_ int32_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 2);
		return coord[p_axis];
	}
	_FORCE_INLINE_ const int32_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 2);
		return coord[p_axis];
	}

	_FORCE_INLINE_ Vector2i::Axis min_axis_index() const { return x < y ? Vector2i::AXIS_X : Vector2i::AXIS_Y; }
	_FORCE_INLINE_ Vector2i::Axis max_axis_index() const { return x < y ? Vector2i::AXIS_Y : Vector2i::AXIS_X; }

	Vector2i min(const Vector2i &p_vector2i) const { return Vector2i(MIN(x, p_vector2i.x), MIN(y, p_vector2i.y)); }
	Vector2i mini(int32_t p_scalar) const { return Vector2i(MIN(x, p_scalar), MIN(y, p_scalar)); }
	Vector2i max(const Vector2i &p_vector2i) const { return Vector2i(MAX(x, p_vector2i.x), MAX(y, p_vector2i.y)); }
	Vector2i maxi(int32_t p_scalar) const { return Vector2i(MAX(x, p_scalar), MAX(y, p_scalar)); }

	double distance_to(const Vector2i &p_to) const { return (p_to - *this).length(); }
	int64_t distance_squared_to(const Vector2i &p_to) const { return (p_to - *this).length_squared(); }

	constexpr Vector2i operator+(const Vector2i &p_v) const { return Vector2i(x + p_v.x, y + p_v.y); }
	constexpr void operator+=(const Vector2i &p_v) {
		x += p_v.x;
		y += p_v.y;
	}
	constexpr Vector2i operator-(const Vector2i &p_v) const { return Vector2i(x - p_v.x, y - p_v.y); }
	constexpr void operator-=(const Vector2i &p_v) {
		x -= p_v.x;
		y -= p_v.y;
	}
	constexpr Vector2i operator*(const Vector2i &p_v1) const { return Vector2i(x * p_v1.x, y * p_v1.y); }
	constexpr Vector2i operator*(int32_t p_rvalue) const { return Vector2i(x * p_rvalue, y * p_rvalue); }
	constexpr void operator*=(int32_t p_rvalue) {
		x *= p_rvalue;
		y *= p_rvalue;
	}
	constexpr Vector2i operator/(const Vector2i &p_v1) const { return Vector2i(x / p_v1.x, y / p_v1.y); }
	constexpr Vector2i operator/(int32_t p_rvalue) const { return Vector2i(x / p_rvalue, y / p_rvalue); }
	constexpr void operator/=(int32_t p_rvalue) {
		x /= p_rvalue;
		y /= p_rvalue;
	}
	constexpr Vector2i operator%(const Vector2i &p_v1) const { return Vector2i(x % p_v1.x, y % p_v1.y); }
	constexpr Vector2i operator%(int32_t p_rvalue) const { return Vector2i(x % p_rvalue, y % p_rvalue); }
	constexpr void operator%=(int32_t p_rvalue) {
		x %= p_rvalue;
		y %= p_rvalue;
	}
	constexpr Vector2i operator-() const { return Vector2i(-x, -y); }

	constexpr bool operator==(const Vector2i &p_vec2) const { return x == p_vec2.x && y == p_vec2.y; }
	constexpr bool operator!=(const Vector2i &p_vec2) const { return x != p_vec2.x || y != p_vec2.y; }
	constexpr bool operator<(const Vector2i &p_vec2) const { return (x == p_vec2.x) ? (y < p_vec2.y) : (x < p_vec2.x); }
	constexpr bool operator>(const Vector2i &p_vec2) const { return (x == p_vec2.x) ? (y > p_vec2.y) : (x > p_vec2.x); }
	constexpr bool operator<=(const Vector2i &p_vec2) const { return x == p_vec2.x ? (y <= p_vec2.y) : (x < p_vec2.x); }
	constexpr bool operator>=(const Vector2i &p_vec2) const { return x == p_vec2.x ? (y >= p_vec2.y) : (x > p_vec2.x); }

	// Computed in 64 bits: the squared length of a 32-bit vector does not fit 32 bits.
	int64_t length_squared() const { return (int64_t)x * x + (int64_t)y * y; }
	double length() const;

	real_t aspect() const { return width / (real_t)height; }
	Vector2i sign() const { return Vector2i(Math::sign(x), Math::sign(y)); }
	Vector2i abs() const { return Vector2i(Math::abs(x), Math::abs(y)); }
	Vector2i clamp(const Vector2i &p_min, const Vector2i &p_max) const;
	Vector2i clampi(int32_t p_min, int32_t p_max) const;
	Vector2i snapped(const Vector2i &p_step) const;
	Vector2i snappedi(int32_t p_step) const;

	operator String() const;
	operator Vector2() const;

	constexpr Vector2i() :
			x(0), y(0) {}
	constexpr Vector2i(int32_t p_x, int32_t p_y) :
			x(p_x), y(p_y) {}

	static const Vector2i LEFT;
	static const Vector2i RIGHT;
	static const Vector2i UP;
	static const Vector2i DOWN;
};

inline constexpr Vector2i Vector2i::LEFT = Vector2i(-1, 0);
inline constexpr Vector2i Vector2i::RIGHT = Vector2i(1, 0);
inline constexpr Vector2i Vector2i::UP = Vector2i(0, -1);
inline constexpr Vector2i Vector2i::DOWN = Vector2i(0, 1);

_FORCE_INLINE_ constexpr Vector2i operator*(int32_t p_scalar, const Vector2i &p_vector) { return p_vector * p_scalar; }

typedef Vector2i Size2i;
typedef Vector2i Point2i;
