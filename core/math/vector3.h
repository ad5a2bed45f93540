// Vector3: a 3D vector of single-precision components.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/math/vector2.h"

class String;
struct Basis;
struct Vector3i;

struct [[nodiscard]] Vector3 {
	static const int AXIS_COUNT = 3;

	enum Axis {
		AXIS_X,
		AXIS_Y,
		AXIS_Z,
	};

	union {
		struct {
			real_t x;
			real_t y;
			real_t z;
		};
		real_t coord[3] = { 0 };
	};

	_FORCE_INLINE_ const real_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 3);
		return coord[p_axis];
	}
	_FORCE_INLINE_ real_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 3);
		return coord[p_axis];
	}

	_FORCE_INLINE_ Vector3::Axis min_axis_index() const { return x < y ? (x < z ? Vector3::AXIS_X : Vector3::AXIS_Z) : (y < z ? Vector3::AXIS_Y : Vector3::AXIS_Z); }
	_FORCE_INLINE_ Vector3::Axis max_axis_index() const { return x < y ? (y < z ? Vector3::AXIS_Z : Vector3::AXIS_Y) : (x < z ? Vector3::AXIS_Z : Vector3::AXIS_X); }

	Vector3 min(const Vector3 &p_vector3) const { return Vector3(MIN(x, p_vector3.x), MIN(y, p_vector3.y), MIN(z, p_vector3.z)); }
	Vector3 minf(real_t p_scalar) const { return Vector3(MIN(x, p_scalar), MIN(y, p_scalar), MIN(z, p_scalar)); }
	Vector3 max(const Vector3 &p_vector3) const { return Vector3(MAX(x, p_vector3.x), MAX(y, p_vector3.y), MAX(z, p_vector3.z)); }
	Vector3 maxf(real_t p_scalar) const { return Vector3(MAX(x, p_scalar), MAX(y, p_scalar), MAX(z, p_scalar)); }

	// Summed as ((x·x + y·y) + z·z): path costs and nearest-point queries rely on this order.
	_FORCE_INLINE_ real_t length() const { return Math::sqrt(length_squared()); }
	_FORCE_INLINE_ real_t length_squared() const { return x * x + y * y + z * z; }

	// A zero vector stays zero, with no report.
	_FORCE_INLINE_ void normalize() {
		const real_t lengthsq = length_squared();
		if (lengthsq == 0) {
			x = y = z = 0;
		} else {
			const real_t length = Math::sqrt(lengthsq);
			x /= length;
			y /= length;
			z /= length;
		}
	}
	_FORCE_INLINE_ Vector3 normalized() const {
		Vector3 v = *this;
		v.normalize();
		return v;
	}
	_FORCE_INLINE_ bool is_normalized() const { return Math::is_equal_approx(length_squared(), (real_t)1, (real_t)UNIT_EPSILON); }
	_FORCE_INLINE_ Vector3 inverse() const { return Vector3(1.0f / x, 1.0f / y, 1.0f / z); }
	Vector3 limit_length(real_t p_len = 1.0) const;

	_FORCE_INLINE_ void zero() { x = y = z = 0; }

	void snap(const Vector3 &p_step);
	void snapf(real_t p_step);
	Vector3 snapped(const Vector3 &p_step) const;
	Vector3 snappedf(real_t p_step) const;

	void rotate(const Vector3 &p_axis, real_t p_angle);
	Vector3 rotated(const Vector3 &p_axis, real_t p_angle) const;

	_FORCE_INLINE_ Vector3 lerp(const Vector3 &p_to, real_t p_weight) const {
		return Vector3(Math::lerp(x, p_to.x, p_weight), Math::lerp(y, p_to.y, p_weight), Math::lerp(z, p_to.z, p_weight));
	}
	_FORCE_INLINE_ Vector3 cubic_interpolate(const Vector3 &p_b, const Vector3 &p_pre_a, const Vector3 &p_post_b, real_t p_weight) const {
		const real_t t = p_weight, t2 = t * t, t3 = t2 * t;
		const Vector3 &a = *this;
		return ((a * 2.0f) + (p_b - p_pre_a) * t + (p_pre_a * 2.0f - a * 5.0f + p_b * 4.0f - p_post_b) * t2 + (a * 3.0f - p_pre_a - p_b * 3.0f + p_post_b) * t3) * 0.5f;
	}
	// As cubic_interpolate, with the keys at times 0 (this), p_b_t, p_pre_a_t and p_post_b_t.
	Vector3 cubic_interpolate_in_time(const Vector3 &p_b, const Vector3 &p_pre_a, const Vector3 &p_post_b, real_t p_weight, real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const;
	// Turns toward p_to about their common normal while the length moves linearly; a zero or
	// parallel pair falls back to lerp.
	Vector3 slerp(const Vector3 &p_to, real_t p_weight) const;
	_FORCE_INLINE_ Vector3 bezier_interpolate(const Vector3 &p_control_1, const Vector3 &p_control_2, const Vector3 &p_end, real_t p_t) const {
		const real_t omt = 1.0f - p_t, omt2 = omt * omt, omt3 = omt2 * omt, t2 = p_t * p_t, t3 = t2 * p_t;
		return *this * omt3 + p_control_1 * omt2 * p_t * 3.0f + p_control_2 * omt * t2 * 3.0f + p_end * t3;
	}
	_FORCE_INLINE_ Vector3 bezier_derivative(const Vector3 &p_control_1, const Vector3 &p_control_2, const Vector3 &p_end, real_t p_t) const {
		const real_t omt = 1.0f - p_t, omt2 = omt * omt, t2 = p_t * p_t;
		return (p_control_1 - *this) * 3.0f * omt2 + (p_control_2 - p_control_1) * 6.0f * omt * p_t + (p_end - p_control_2) * 3.0f * t2;
	}
	Vector3 move_toward(const Vector3 &p_to, real_t p_delta) const;

	Vector2 octahedron_encode() const;
	static Vector3 octahedron_decode(const Vector2 &p_oct);
	Vector2 octahedron_tangent_encode(float p_sign) const;
	static Vector3 octahedron_tangent_decode(const Vector2 &p_oct, float *r_sign);

	_FORCE_INLINE_ Vector3 cross(const Vector3 &p_with) const {
		return Vector3((y * p_with.z) - (z * p_with.y), (z * p_with.x) - (x * p_with.z), (x * p_with.y) - (y * p_with.x));
	}
	_FORCE_INLINE_ real_t dot(const Vector3 &p_with) const { return x * p_with.x + y * p_with.y + z * p_with.z; }
	Basis outer(const Vector3 &p_with) const;

	_FORCE_INLINE_ Vector3 abs() const { return Vector3(Math::abs(x), Math::abs(y), Math::abs(z)); }
	_FORCE_INLINE_ Vector3 floor() const { return Vector3(Math::floor(x), Math::floor(y), Math::floor(z)); }
	_FORCE_INLINE_ Vector3 sign() const { return Vector3(Math::sign(x), Math::sign(y), Math::sign(z)); }
	_FORCE_INLINE_ Vector3 ceil() const { return Vector3(Math::ceil(x), Math::ceil(y), Math::ceil(z)); }
	_FORCE_INLINE_ Vector3 round() const { return Vector3(Math::round(x), Math::round(y), Math::round(z)); }
	Vector3 clamp(const Vector3 &p_min, const Vector3 &p_max) const;
	Vector3 clampf(real_t p_min, real_t p_max) const;

	_FORCE_INLINE_ real_t distance_to(const Vector3 &p_to) const { return (p_to - *this).length(); }
	_FORCE_INLINE_ real_t distance_squared_to(const Vector3 &p_to) const { return (p_to - *this).length_squared(); }
	_FORCE_INLINE_ Vector3 posmod(real_t p_mod) const { return Vector3(Math::fposmod(x, p_mod), Math::fposmod(y, p_mod), Math::fposmod(z, p_mod)); }
	_FORCE_INLINE_ Vector3 posmodv(const Vector3 &p_modv) const { return Vector3(Math::fposmod(x, p_modv.x), Math::fposmod(y, p_modv.y), Math::fposmod(z, p_modv.z)); }
	_FORCE_INLINE_ Vector3 project(const Vector3 &p_to) const { return p_to * (dot(p_to) / p_to.length_squared()); }
	_FORCE_INLINE_ real_t angle_to(const Vector3 &p_to) const { return Math::atan2(cross(p_to).length(), dot(p_to)); }
	_FORCE_INLINE_ real_t signed_angle_to(const Vector3 &p_to, const Vector3 &p_axis) const {
		const Vector3 cross_to = cross(p_to);
		const real_t unsigned_angle = Math::atan2(cross_to.length(), dot(p_to));
		const real_t sign = cross_to.dot(p_axis);
		return (sign < 0) ? -unsigned_angle : unsigned_angle;
	}
	_FORCE_INLINE_ Vector3 direction_to(const Vector3 &p_to) const { return (p_to - *this).normalized(); }

	_FORCE_INLINE_ Vector3 slide(const Vector3 &p_normal) const;
	_FORCE_INLINE_ Vector3 bounce(const Vector3 &p_normal) const;
	_FORCE_INLINE_ Vector3 reflect(const Vector3 &p_normal) const;

	// Perpendicular to this vector; reports and gives the zero vector for a zero vector.
	Vector3 get_any_perpendicular() const;

	bool is_equal_approx(const Vector3 &p_v) const;
	bool is_same(const Vector3 &p_v) const;
	bool is_zero_approx() const;
	bool is_finite() const;

	constexpr Vector3 &operator+=(const Vector3 &p_v) {
		x += p_v.x;
		y += p_v.y;
		z += p_v.z;
		return *this;
	}
	constexpr Vector3 operator+(const Vector3 &p_v) const { return Vector3(x + p_v.x, y + p_v.y, z + p_v.z); }
	constexpr Vector3 &operator-=(const Vector3 &p_v) {
		x -= p_v.x;
		y -= p_v.y;
		z -= p_v.z;
		return *this;
	}
	constexpr Vector3 operator-(const Vector3 &p_v) const { return Vector3(x - p_v.x, y - p_v.y, z - p_v.z); }
	constexpr Vector3 &operator*=(const Vector3 &p_v) {
		x *= p_v.x;
		y *= p_v.y;
		z *= p_v.z;
		return *this;
	}
	constexpr Vector3 operator*(const Vector3 &p_v) const { return Vector3(x * p_v.x, y * p_v.y, z * p_v.z); }
	constexpr Vector3 &operator/=(const Vector3 &p_v) {
		x /= p_v.x;
		y /= p_v.y;
		z /= p_v.z;
		return *this;
	}
	constexpr Vector3 operator/(const Vector3 &p_v) const { return Vector3(x / p_v.x, y / p_v.y, z / p_v.z); }
	constexpr Vector3 &operator*=(real_t p_scalar) {
		x *= p_scalar;
		y *= p_scalar;
		z *= p_scalar;
		return *this;
	}
	constexpr Vector3 operator*(real_t p_scalar) const { return Vector3(x * p_scalar, y * p_scalar, z * p_scalar); }
	constexpr Vector3 &operator/=(real_t p_scalar) {
		x /= p_scalar;
		y /= p_scalar;
		z /= p_scalar;
		return *this;
	}
	constexpr Vector3 operator/(real_t p_scalar) const { return Vector3(x / p_scalar, y / p_scalar, z / p_scalar); }
	constexpr Vector3 operator-() const { return Vector3(-x, -y, -z); }

	constexpr bool operator==(const Vector3 &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z; }
	constexpr bool operator!=(const Vector3 &p_v) const { return x != p_v.x || y != p_v.y || z != p_v.z; }
	constexpr bool operator<(const Vector3 &p_v) const {
		if (x == p_v.x) {
			if (y == p_v.y) {
				return z < p_v.z;
			}
			return y < p_v.y;
		}
		return x < p_v.x;
	}
	constexpr bool operator<=(const Vector3 &p_v) const {
		if (x == p_v.x) {
			if (y == p_v.y) {
				return z <= p_v.z;
			}
			return y < p_v.y;
		}
		return x < p_v.x;
	}
	constexpr bool operator>(const Vector3 &p_v) const { return p_v < *this; }
	constexpr bool operator>=(const Vector3 &p_v) const { return p_v <= *this; }

	operator String() const;
	operator Vector3i() const;

	constexpr Vector3() :
			x(0), y(0), z(0) {}
	constexpr Vector3(real_t p_x, real_t p_y, real_t p_z) :
			x(p_x), y(p_y), z(p_z) {}

	static const Vector3 LEFT;
	static const Vector3 RIGHT;
	static const Vector3 UP;
	static const Vector3 DOWN;
	static const Vector3 FORWARD;
	static const Vector3 BACK;
	static const Vector3 MODEL_LEFT;
	static const Vector3 MODEL_RIGHT;
	static const Vector3 MODEL_TOP;
	static const Vector3 MODEL_BOTTOM;
	static const Vector3 MODEL_FRONT;
	static const Vector3 MODEL_REAR;
};

inline constexpr Vector3 Vector3::LEFT = Vector3(-1, 0, 0);
inline constexpr Vector3 Vector3::RIGHT = Vector3(1, 0, 0);
inline constexpr Vector3 Vector3::UP = Vector3(0, 1, 0);
inline constexpr Vector3 Vector3::DOWN = Vector3(0, -1, 0);
inline constexpr Vector3 Vector3::FORWARD = Vector3(0, 0, -1);
inline constexpr Vector3 Vector3::BACK = Vector3(0, 0, 1);
inline constexpr Vector3 Vector3::MODEL_LEFT = Vector3(1, 0, 0);
inline constexpr Vector3 Vector3::MODEL_RIGHT = Vector3(-1, 0, 0);
inline constexpr Vector3 Vector3::MODEL_TOP = Vector3(0, 1, 0);
inline constexpr Vector3 Vector3::MODEL_BOTTOM = Vector3(0, -1, 0);
inline constexpr Vector3 Vector3::MODEL_FRONT = Vector3(0, 0, 1);
inline constexpr Vector3 Vector3::MODEL_REAR = Vector3(0, 0, -1);

_FORCE_INLINE_ constexpr Vector3 operator*(float p_scalar, const Vector3 &p_vec) { return p_vec * p_scalar; }
_FORCE_INLINE_ constexpr Vector3 operator*(double p_scalar, const Vector3 &p_vec) { return p_vec * (real_t)p_scalar; }
_FORCE_INLINE_ constexpr Vector3 operator*(int32_t p_scalar, const Vector3 &p_vec) { return p_vec * (real_t)p_scalar; }
_FORCE_INLINE_ constexpr Vector3 operator*(int64_t p_scalar, const Vector3 &p_vec) { return p_vec * (real_t)p_scalar; }

_FORCE_INLINE_ Vector3 vec3_cross(const Vector3 &p_a, const Vector3 &p_b) { return p_a.cross(p_b); }
_FORCE_INLINE_ real_t vec3_dot(const Vector3 &p_a, const Vector3 &p_b) { return p_a.dot(p_b); }

Vector3 Vector3::slide(const Vector3 &p_normal) const {
	ERR_FAIL_COND_V_MSG(!p_normal.is_normalized(), Vector3(), "The normal Vector3 must be normalized.");
	return *this - p_normal * dot(p_normal);
}

Vector3 Vector3::bounce(const Vector3 &p_normal) const {
	return -reflect(p_normal);
}

Vector3 Vector3::reflect(const Vector3 &p_normal) const {
	ERR_FAIL_COND_V_MSG(!p_normal.is_normalized(), Vector3(), "The normal Vector3 must be normalized.");
	return 2.0f * p_normal * dot(p_normal) - *this;
}
