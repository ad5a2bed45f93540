// Vector3: snapping, clamping, octahedral encodings, comparison and conversions.
#include "core/math/vector3.h"

#include "core/math/vector3i.h"
#include "core/string/ustring.h"

void Vector3::snap(const Vector3 &p_step) {
	x = (real_t)Math::snapped((double)x, (double)p_step.x);
	y = (real_t)Math::snapped((double)y, (double)p_step.y);
	z = (real_t)Math::snapped((double)z, (double)p_step.z);
}

void Vector3::snapf(real_t p_step) {
	snap(Vector3(p_step, p_step, p_step));
}

Vector3 Vector3::snapped(const Vector3 &p_step) const {
	Vector3 v = *this;
	v.snap(p_step);
	return v;
}

Vector3 Vector3::snappedf(real_t p_step) const {
	Vector3 v = *this;
	v.snapf(p_step);
	return v;
}

Vector3 Vector3::limit_length(real_t p_len) const {
	const real_t l = length();
	Vector3 v = *this;
	if (l > 0 && p_len < l) {
		v /= l;
		v *= p_len;
	}
	return v;
}

Vector3 Vector3::cubic_interpolate_in_time(const Vector3 &p_b, const Vector3 &p_pre_a, const Vector3 &p_post_b, real_t p_weight, real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const {
	// Barry-Goldman pyramid over non-uniform times; a zero divisor falls back to a fixed weight.
	const real_t t = p_weight * p_b_t + 0.0f;
	const real_t w1 = p_pre_a_t == 0 ? 0.0f : (t - p_pre_a_t) / -p_pre_a_t;
	const real_t w2 = p_b_t == 0 ? 0.5f : t / p_b_t;
	const real_t w3 = p_post_b_t - p_b_t == 0 ? 1.0f : (t - p_b_t) / (p_post_b_t - p_b_t);
	const real_t w4 = p_b_t - p_pre_a_t == 0 ? 0.0f : (t - p_pre_a_t) / (p_b_t - p_pre_a_t);
	const real_t w5 = p_post_b_t == 0 ? 1.0f : t / p_post_b_t;
	const Vector3 a1 = p_pre_a.lerp(*this, w1);
	const Vector3 a2 = lerp(p_b, w2);
	const Vector3 a3 = p_b.lerp(p_post_b, w3);
	const Vector3 b1 = a1.lerp(a2, w4);
	const Vector3 b2 = a2.lerp(a3, w5);
	return b1.lerp(b2, w2);
}

Vector3 Vector3::move_toward(const Vector3 &p_to, real_t p_delta) const {
	const Vector3 v = *this;
	const Vector3 vd = p_to - v;
	const real_t len = vd.length();
	return len <= p_delta || len < (real_t)CMP_EPSILON ? p_to : v + vd / len * p_delta;
}

Vector3 Vector3::clamp(const Vector3 &p_min, const Vector3 &p_max) const {
	return Vector3(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y), CLAMP(z, p_min.z, p_max.z));
}

Vector3 Vector3::clampf(real_t p_min, real_t p_max) const {
	return Vector3(CLAMP(x, p_min, p_max), CLAMP(y, p_min, p_max), CLAMP(z, p_min, p_max));
}

Vector2 Vector3::octahedron_encode() const {
	Vector3 n = *this;
	n /= Math::abs(n.x) + Math::abs(n.y) + Math::abs(n.z);
	Vector2 o;
	if (n.z >= 0.0f) {
		o.x = n.x;
		o.y = n.y;
	} else {
		// The lower half folds over the diagonals of the square.
		o.x = (1.0f - Math::abs(n.y)) * (n.x >= 0.0f ? 1.0f : -1.0f);
		o.y = (1.0f - Math::abs(n.x)) * (n.y >= 0.0f ? 1.0f : -1.0f);
	}
	o.x = o.x * 0.5f + 0.5f;
	o.y = o.y * 0.5f + 0.5f;
	return o;
}

Vector3 Vector3::octahedron_decode(const Vector2 &p_oct) {
	const Vector2 f(p_oct.x * 2.0f - 1.0f, p_oct.y * 2.0f - 1.0f);
	Vector3 n(f.x, f.y, 1.0f - Math::abs(f.x) - Math::abs(f.y));
	const real_t t = CLAMP(-n.z, 0.0f, 1.0f);
	n.x += n.x >= 0 ? -t : t;
	n.y += n.y >= 0 ? -t : t;
	return n.normalized();
}

Vector2 Vector3::octahedron_tangent_encode(float p_sign) const {
	const real_t bias = 1.0f / (real_t)32767.0f;
	Vector2 res = octahedron_encode();
	res.y = MAX(res.y, bias);
	res.y = res.y * 0.5f + 0.5f;
	res.y = p_sign >= 0.0f ? res.y : 1 - res.y;
	return res;
}

Vector3 Vector3::octahedron_tangent_decode(const Vector2 &p_oct, float *r_sign) {
	Vector2 oct_compressed = p_oct;
	oct_compressed.y = oct_compressed.y * 2 - 1;
	*r_sign = oct_compressed.y >= 0.0f ? 1.0f : -1.0f;
	oct_compressed.y = Math::abs(oct_compressed.y);
	return Vector3::octahedron_decode(oct_compressed);
}

Vector3 Vector3::get_any_perpendicular() const {
	// A zero vector has no perpendicular; a tiny one still does, so compare exactly.
	ERR_FAIL_COND_V_MSG(is_zero_approx(), Vector3(0, 0, 0), "The Vector3 must not be zero.");
	// Cross with the basis axis least aligned with this vector, which keeps the product well conditioned.
	return cross((Math::abs(x) <= Math::abs(y) && Math::abs(x) <= Math::abs(z)) ? Vector3(1, 0, 0) : Vector3(0, 1, 0)).normalized();
}

bool Vector3::is_equal_approx(const Vector3 &p_v) const {
	return Math::is_equal_approx(x, p_v.x) && Math::is_equal_approx(y, p_v.y) && Math::is_equal_approx(z, p_v.z);
}

bool Vector3::is_same(const Vector3 &p_v) const {
	return Math::is_same(x, p_v.x) && Math::is_same(y, p_v.y) && Math::is_same(z, p_v.z);
}

bool Vector3::is_zero_approx() const {
	return Math::is_zero_approx(x) && Math::is_zero_approx(y) && Math::is_zero_approx(z);
}

bool Vector3::is_finite() const {
	return Math::is_finite(x) && Math::is_finite(y) && Math::is_finite(z);
}

Vector3::operator Vector3i() const {
	return Vector3i((int32_t)x, (int32_t)y, (int32_t)z);
}

Vector3::operator String() const {
	return "(" + String::num_real(x, true) + ", " + String::num_real(y, true) + ", " + String::num_real(z, true) + ")";
}
