// Quaternion: the single-precision rotation value (x, y, z vector part, w scalar part).
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/math/vector3.h"

class String;

struct [[nodiscard]] Quaternion {
	union {
		struct {
			real_t x;
			real_t y;
			real_t z;
			real_t w;
		};
		real_t components[4] = { 0, 0, 0, 1.0 };
	};

	_FORCE_INLINE_ real_t &operator[](int p_idx) {
		DEV_ASSERT((unsigned int)p_idx < 4);
		return components[p_idx];
	}
	_FORCE_INLINE_ const real_t &operator[](int p_idx) const {
		DEV_ASSERT((unsigned int)p_idx < 4);
		return components[p_idx];
	}

	// Summed as x, y, z, w in that order.
	_FORCE_INLINE_ real_t dot(const Quaternion &p_q) const { return x * p_q.x + y * p_q.y + z * p_q.z + w * p_q.w; }
	_FORCE_INLINE_ real_t length_squared() const { return dot(*this); }
	real_t length() const;
	// No zero test: the zero quaternion becomes NaN.
	void normalize();
	Quaternion normalized() const;
	// The squared length within 0.001 of 1.
	bool is_normalized() const;
	// Component by component with the first operand's tolerance, in the order x, y, z, w.
	bool is_equal_approx(const Quaternion &p_quaternion) const;
	bool is_same(const Quaternion &p_quaternion) const;
	bool is_finite() const;

	// The conjugate; a quaternion that is not normalised is reported and gives the identity.
	Quaternion inverse() const;
	// The rotation axis scaled by the full rotation angle, w = 0.
	Quaternion log() const;
	// The inverse of log; the w component is ignored.
	Quaternion exp() const;
	// The rotation angle between the two orientations, 0 to π.
	real_t angle_to(const Quaternion &p_to) const;

	Vector3 get_euler(EulerOrder p_order) const;
	// Rotation about Y by e.y, then X by e.x, then Z by e.z (the YXZ order).
	static Quaternion from_euler(const Vector3 &p_euler);

	// Spherical interpolation along the shorter arc, linear when the two nearly coincide.
	Quaternion slerp(const Quaternion &p_to, real_t p_weight) const;
	// Spherical interpolation without the shorter-arc flip; may take the long way round.
	Quaternion slerpni(const Quaternion &p_to, real_t p_weight) const;
	// A cubic curve from this quaternion to p_b shaped by the neighbours p_pre_a and p_post_b.
	Quaternion spherical_cubic_interpolate(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight) const;
	// As spherical_cubic_interpolate, with the keys at times 0 (this), p_b_t, p_pre_a_t and p_post_b_t.
	Quaternion spherical_cubic_interpolate_in_time(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight,
			real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const;

	Vector3 get_axis() const;
	real_t get_angle() const;

	// The vector turned by this rotation; a quaternion that is not normalised is reported and v comes back unchanged.
	Vector3 xform(const Vector3 &p_v) const;
	_FORCE_INLINE_ Vector3 xform_inv(const Vector3 &p_v) const { return inverse().xform(p_v); }

	// Hamilton product: applied to a vector, p_q acts first.
	_FORCE_INLINE_ void operator*=(const Quaternion &p_q) {
		const real_t xx = w * p_q.x + x * p_q.w + y * p_q.z - z * p_q.y;
		const real_t yy = w * p_q.y + y * p_q.w + z * p_q.x - x * p_q.z;
		const real_t zz = w * p_q.z + z * p_q.w + x * p_q.y - y * p_q.x;
		w = w * p_q.w - x * p_q.x - y * p_q.y - z * p_q.z;
		x = xx;
		y = yy;
		z = zz;
	}
	_FORCE_INLINE_ Quaternion operator*(const Quaternion &p_q) const {
		Quaternion r = *this;
		r *= p_q;
		return r;
	}

	_FORCE_INLINE_ void operator+=(const Quaternion &p_q) {
		x += p_q.x;
		y += p_q.y;
		z += p_q.z;
		w += p_q.w;
	}
	_FORCE_INLINE_ void operator-=(const Quaternion &p_q) {
		x -= p_q.x;
		y -= p_q.y;
		z -= p_q.z;
		w -= p_q.w;
	}
	_FORCE_INLINE_ void operator*=(real_t p_s) {
		x *= p_s;
		y *= p_s;
		z *= p_s;
		w *= p_s;
	}
	// Division multiplies by the reciprocal.
	_FORCE_INLINE_ void operator/=(real_t p_s) { *this *= 1.0f / p_s; }
	_FORCE_INLINE_ Quaternion operator+(const Quaternion &p_q) const { return Quaternion(x + p_q.x, y + p_q.y, z + p_q.z, w + p_q.w); }
	_FORCE_INLINE_ Quaternion operator-(const Quaternion &p_q) const { return Quaternion(x - p_q.x, y - p_q.y, z - p_q.z, w - p_q.w); }
	_FORCE_INLINE_ Quaternion operator-() const { return Quaternion(-x, -y, -z, -w); }
	_FORCE_INLINE_ Quaternion operator*(real_t p_s) const { return Quaternion(x * p_s, y * p_s, z * p_s, w * p_s); }
	_FORCE_INLINE_ Quaternion operator/(real_t p_s) const { return *this * (1.0f / p_s); }

	_FORCE_INLINE_ bool operator==(const Quaternion &p_q) const { return x == p_q.x && y == p_q.y && z == p_q.z && w == p_q.w; }
	_FORCE_INLINE_ bool operator!=(const Quaternion &p_q) const { return x != p_q.x || y != p_q.y || z != p_q.z || w != p_q.w; }

	// "(x, y, z, w)", each number without a forced ".0": the identity prints as (0, 0, 0, 1).
	operator String() const;

	_FORCE_INLINE_ Quaternion() {}
	_FORCE_INLINE_ Quaternion(real_t p_x, real_t p_y, real_t p_z, real_t p_w) :
			x(p_x), y(p_y), z(p_z), w(p_w) {}
	// The rotation by p_angle radians about a normalised axis; any other axis is reported and the identity stays.
	Quaternion(const Vector3 &p_axis, real_t p_angle);

	// The shortest-arc rotation turning the direction of p_v0 into that of p_v1.
	Quaternion(const Vector3 &p_v0, const Vector3 &p_v1) {
		ERR_FAIL_COND_MSG(p_v0.is_zero_approx() || p_v1.is_zero_approx(), "The vectors must not be zero.");
		const Vector3 n0 = p_v0.normalized();
		const Vector3 n1 = p_v1.normalized();
		const real_t d = n0.dot(n1);
		// 1 − 2⁻²²: closer to parallel than this, the half-way construction loses its precision.
		if (Math::abs(d) > (real_t)0.99999976) {
			if (d < 0) {
				// Opposite directions: any axis perpendicular to the start gives a half turn.
				const Vector3 axis = n0.get_any_perpendicular();
				x = axis.x;
				y = axis.y;
				z = axis.z;
				w = 0;
				normalize();
			}
			return;
		}
		const Vector3 c = n0.cross(n1);
		const real_t s = Math::sqrt((1.0f + d) * 2.0f);
		x = c.x / s;
		y = c.y / s;
		z = c.z / s;
		w = s * 0.5f;
		normalize();
	}
};

_FORCE_INLINE_ Quaternion operator*(real_t p_s, const Quaternion &p_q) { return p_q * p_s; }
