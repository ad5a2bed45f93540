// Quaternion: normalisation, inverse, logarithm and exponential, Euler angles and the spherical interpolations.
#include "core/math/quaternion.h"

#include "core/math/basis.h"
#include "core/math/vector4.h"
#include "core/string/ustring.h"

#include <cmath>

real_t Quaternion::length() const {
	return Math::sqrt(length_squared());
}

void Quaternion::normalize() {
	*this /= length();
}

Quaternion Quaternion::normalized() const {
	return *this / length();
}

bool Quaternion::is_normalized() const {
	return Math::is_equal_approx(length_squared(), 1.0f, (real_t)UNIT_EPSILON);
}

bool Quaternion::is_equal_approx(const Quaternion &p_quaternion) const {
	return Math::is_equal_approx(x, p_quaternion.x) && Math::is_equal_approx(y, p_quaternion.y) && Math::is_equal_approx(z, p_quaternion.z) && Math::is_equal_approx(w, p_quaternion.w);
}

bool Quaternion::is_same(const Quaternion &p_quaternion) const {
	return Math::is_same(x, p_quaternion.x) && Math::is_same(y, p_quaternion.y) && Math::is_same(z, p_quaternion.z) && Math::is_same(w, p_quaternion.w);
}

bool Quaternion::is_finite() const {
	return Math::is_finite(x) && Math::is_finite(y) && Math::is_finite(z) && Math::is_finite(w);
}

Vector3 Quaternion::get_euler(EulerOrder p_order) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Vector3(0, 0, 0), "The quaternion " + operator String() + " must be normalized.");
	return Basis(*this).get_euler(p_order);
}

Quaternion Quaternion::from_euler(const Vector3 &p_euler) {
	const real_t half_a1 = p_euler.y * 0.5f;
	const real_t half_a2 = p_euler.x * 0.5f;
	const real_t half_a3 = p_euler.z * 0.5f;

	const real_t cos_a1 = Math::cos(half_a1);
	const real_t sin_a1 = Math::sin(half_a1);
	const real_t cos_a2 = Math::cos(half_a2);
	const real_t sin_a2 = Math::sin(half_a2);
	const real_t cos_a3 = Math::cos(half_a3);
	const real_t sin_a3 = Math::sin(half_a3);

	return Quaternion(
			sin_a1 * cos_a2 * sin_a3 + cos_a1 * sin_a2 * cos_a3,
			sin_a1 * cos_a2 * cos_a3 - cos_a1 * sin_a2 * sin_a3,
			cos_a1 * cos_a2 * sin_a3 - sin_a1 * sin_a2 * cos_a3,
			sin_a1 * sin_a2 * sin_a3 + cos_a1 * cos_a2 * cos_a3);
}

Quaternion Quaternion::inverse() const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The quaternion " + operator String() + " must be normalized.");
	return Quaternion(-x, -y, -z, w);
}

Quaternion Quaternion::log() const {
	const Vector3 v = get_axis() * get_angle();
	return Quaternion(v.x, v.y, v.z, 0);
}

Quaternion Quaternion::exp() const {
	Vector3 src_v(x, y, z);
	const real_t theta = src_v.length();
	src_v = src_v.normalized();
	if ((double)theta < CMP_EPSILON || !src_v.is_normalized()) {
		return Quaternion();
	}
	return Quaternion(src_v, theta);
}

real_t Quaternion::angle_to(const Quaternion &p_to) const {
	const real_t d = dot(p_to);
	// Math::acos clamps, so rounding just past ±1 still gives 0 or π.
	return Math::acos(d * d * 2 - 1);
}

Quaternion Quaternion::slerp(const Quaternion &p_to, real_t p_weight) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_to.is_normalized(), Quaternion(), "The end quaternion " + p_to.operator String() + " must be normalized.");

	real_t cosom = dot(p_to);
	Quaternion to1;
	// q and -q are the same rotation: take the one on the shorter arc.
	if (cosom < 0.0f) {
		cosom = -cosom;
		to1 = -p_to;
	} else {
		to1 = p_to;
	}

	real_t scale0, scale1;
	if ((1.0f - cosom) > (real_t)CMP_EPSILON) {
		const real_t omega = Math::acos(cosom);
		const real_t sinom = Math::sin(omega);
		scale0 = (real_t)(Math::sin((1.0 - (double)p_weight) * (double)omega) / (double)sinom);
		scale1 = Math::sin(p_weight * omega) / sinom;
	} else {
		// So close that sin(omega) would divide by almost zero: blend linearly.
		scale0 = 1.0f - p_weight;
		scale1 = p_weight;
	}
	return Quaternion(
			scale0 * x + scale1 * to1.x,
			scale0 * y + scale1 * to1.y,
			scale0 * z + scale1 * to1.z,
			scale0 * w + scale1 * to1.w);
}

Quaternion Quaternion::slerpni(const Quaternion &p_to, real_t p_weight) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_to.is_normalized(), Quaternion(), "The end quaternion " + p_to.operator String() + " must be normalized.");

	const Quaternion &from = *this;
	const real_t dot = from.dot(p_to);
	if (Math::abs(dot) > 0.9999f) {
		return from;
	}

	const real_t theta = Math::acos(dot);
	const real_t sin_t = 1.0f / Math::sin(theta);
	const real_t new_factor = Math::sin(p_weight * theta) * sin_t;
	const real_t inv_factor = Math::sin((1.0f - p_weight) * theta) * sin_t;

	return Quaternion(
			inv_factor * from.x + new_factor * p_to.x,
			inv_factor * from.y + new_factor * p_to.y,
			inv_factor * from.z + new_factor * p_to.z,
			inv_factor * from.w + new_factor * p_to.w);
}

// The four keys of a spherical cubic, canonicalised and turned onto the shortest paths.
struct SphericalCubicKeys {
	Quaternion from_q, pre_q, to_q, post_q;

	SphericalCubicKeys(const Quaternion &p_from, const Quaternion &p_to, const Quaternion &p_pre, const Quaternion &p_post) {
		// Round trip through a basis: any non-zero quaternion becomes the unit one of its rotation.
		from_q = Basis(p_from).get_rotation_quaternion();
		pre_q = Basis(p_pre).get_rotation_quaternion();
		to_q = Basis(p_to).get_rotation_quaternion();
		post_q = Basis(p_post).get_rotation_quaternion();

		if (std::signbit(from_q.dot(pre_q))) {
			pre_q = -pre_q;
		}
		const bool flip_to = std::signbit(from_q.dot(to_q));
		if (flip_to) {
			to_q = -to_q;
			if (to_q.dot(post_q) <= 0) {
				post_q = -post_q;
			}
		} else if (std::signbit(to_q.dot(post_q))) {
			post_q = -post_q;
		}
	}
};

static _FORCE_INLINE_ Vector4 _log_xyz(const Quaternion &p_q) {
	const Quaternion l = p_q.log();
	return Vector4(l.x, l.y, l.z, 0);
}

static _FORCE_INLINE_ Quaternion _exp_xyz(const Vector4 &p_v) {
	return Quaternion(p_v.x, p_v.y, p_v.z, 0).exp();
}

// The cubic runs twice in log space: once expanded at the start, in the tangent space of from_q,
// and once at the end, in that of to_q. The two results are blended so that the start dominates
// near weight 0 and the end near weight 1. p_cubic(from, to, pre, post) interpolates four keys.
template <typename F>
static Quaternion _spherical_cubic(const SphericalCubicKeys &p_keys, real_t p_weight, F p_cubic) {
	const Quaternion from_inv = p_keys.from_q.inverse();
	const Vector4 ln_to = _log_xyz(from_inv * p_keys.to_q);
	const Vector4 ln_pre = _log_xyz(from_inv * p_keys.pre_q);
	const Vector4 ln_post = _log_xyz(from_inv * p_keys.post_q);
	const Quaternion q1 = p_keys.from_q * _exp_xyz(p_cubic(Vector4(), ln_to, ln_pre, ln_post));

	const Quaternion to_inv = p_keys.to_q.inverse();
	const Vector4 ln_from = _log_xyz(to_inv * p_keys.from_q);
	const Vector4 ln_pre2 = _log_xyz(to_inv * p_keys.pre_q);
	const Vector4 ln_post2 = _log_xyz(to_inv * p_keys.post_q);
	const Quaternion q2 = p_keys.to_q * _exp_xyz(p_cubic(ln_from, Vector4(), ln_pre2, ln_post2));

	return q1.slerp(q2, p_weight);
}

Quaternion Quaternion::spherical_cubic_interpolate(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_b.is_normalized(), Quaternion(), "The end quaternion " + p_b.operator String() + " must be normalized.");

	return _spherical_cubic(SphericalCubicKeys(*this, p_b, p_pre_a, p_post_b), p_weight, [&](const Vector4 &p_from, const Vector4 &p_to, const Vector4 &p_pre, const Vector4 &p_post) {
		return p_from.cubic_interpolate(p_to, p_pre, p_post, p_weight);
	});
}

Quaternion Quaternion::spherical_cubic_interpolate_in_time(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight,
		real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_b.is_normalized(), Quaternion(), "The end quaternion " + p_b.operator String() + " must be normalized.");

	return _spherical_cubic(SphericalCubicKeys(*this, p_b, p_pre_a, p_post_b), p_weight, [&](const Vector4 &p_from, const Vector4 &p_to, const Vector4 &p_pre, const Vector4 &p_post) {
		return p_from.cubic_interpolate_in_time(p_to, p_pre, p_post, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	});
}

Vector3 Quaternion::get_axis() const {
	// Near the identity the axis is ill-defined; the raw vector part avoids dividing by almost zero.
	if (Math::abs(w) > 1 - CMP_EPSILON) {
		return Vector3(x, y, z);
	}
	const real_t r = 1.0f / Math::sqrt(1.0f - w * w);
	return Vector3(x * r, y * r, z * r);
}

real_t Quaternion::get_angle() const {
	return 2 * Math::acos(w);
}

Vector3 Quaternion::xform(const Vector3 &p_v) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), p_v, "The quaternion " + operator String() + " must be normalized.");
	const Vector3 u(x, y, z);
	const Vector3 uv = u.cross(p_v);
	return p_v + ((uv * w) + u.cross(uv)) * 2.0f;
}

Quaternion::Quaternion(const Vector3 &p_axis, real_t p_angle) {
	ERR_FAIL_COND_MSG(!p_axis.is_normalized(), "The axis Vector3 " + String(p_axis) + " must be normalized.");
	const real_t d = p_axis.length();
	const real_t s = Math::sin(p_angle * 0.5f) / d;
	x = p_axis.x * s;
	y = p_axis.y * s;
	z = p_axis.z * s;
	w = Math::cos(p_angle * 0.5f);
}

Quaternion::operator String() const {
	return "(" + String::num_real(x, false) + ", " + String::num_real(y, false) + ", " + String::num_real(z, false) + ", " + String::num_real(w, false) + ")";
}
