// The arithmetic of the operator evaluators: wrapping integers, never-trapping division, scalars.
#pragma once

#include "core/variant/variant_internal.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

// Script integers wrap on overflow and never trap, so every integer operation here goes through
// unsigned arithmetic (defined to wrap) and every division tests the two operand pairs that trap
// in hardware: a zero divisor and the most negative value divided by -1.
namespace VariantMath {

template <typename T>
concept IntVector = std::same_as<T, Vector2i> || std::same_as<T, Vector3i> || std::same_as<T, Vector4i>;
template <typename T>
concept FloatVector = std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>;
// Values with single-precision components that scale by a scalar.
template <typename T>
concept Scalable = FloatVector<T> || std::same_as<T, Quaternion> || std::same_as<T, Color> ||
		std::same_as<T, Transform2D> || std::same_as<T, Basis> || std::same_as<T, Transform3D>;

// The float vector of the same size as an integer vector.
template <typename V>
struct FloatVectorOf;
template <>
struct FloatVectorOf<Vector2i> {
	using type = Vector2;
};
template <>
struct FloatVectorOf<Vector3i> {
	using type = Vector3;
};
template <>
struct FloatVectorOf<Vector4i> {
	using type = Vector4;
};

template <IntVector V>
_FORCE_INLINE_ typename FloatVectorOf<V>::type to_float_vector(const V &p_v) {
	typename FloatVectorOf<V>::type r;
	for (int i = 0; i < V::AXIS_COUNT; i++) {
		r[i] = (real_t)p_v[i];
	}
	return r;
}

// --- Wrapping integer primitives ---

_FORCE_INLINE_ int64_t wrap_add(int64_t a, int64_t b) { return (int64_t)((uint64_t)a + (uint64_t)b); }
_FORCE_INLINE_ int64_t wrap_sub(int64_t a, int64_t b) { return (int64_t)((uint64_t)a - (uint64_t)b); }
_FORCE_INLINE_ int64_t wrap_mul(int64_t a, int64_t b) { return (int64_t)((uint64_t)a * (uint64_t)b); }
_FORCE_INLINE_ int64_t wrap_neg(int64_t a) { return (int64_t)(0 - (uint64_t)a); }
_FORCE_INLINE_ int32_t wrap_add(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }
_FORCE_INLINE_ int32_t wrap_sub(int32_t a, int32_t b) { return (int32_t)((uint32_t)a - (uint32_t)b); }
_FORCE_INLINE_ int32_t wrap_mul(int32_t a, int32_t b) { return (int32_t)((uint32_t)a * (uint32_t)b); }
_FORCE_INLINE_ int32_t wrap_neg(int32_t a) { return (int32_t)(0 - (uint32_t)a); }

// Truncating division that never traps: a zero divisor gives 0 and MIN / -1 wraps back to MIN.
template <typename I>
_FORCE_INLINE_ I safe_div(I a, I b) {
	if (unlikely(b == 0)) {
		return 0;
	}
	if (unlikely(b == -1)) {
		return wrap_neg(a);
	}
	return a / b;
}
// Remainder with the dividend's sign that never traps: a zero divisor gives 0, and so does -1
// (whose remainder is always 0, and whose hardware remainder of MIN traps).
template <typename I>
_FORCE_INLINE_ I safe_mod(I a, I b) {
	if (unlikely(b == 0 || b == -1)) {
		return 0;
	}
	return a % b;
}

// An int operand of an integer vector keeps its low 32 bits.
_FORCE_INLINE_ int32_t narrow(int64_t p_value) { return (int32_t)(uint32_t)(uint64_t)p_value; }

template <IntVector V, typename F>
_FORCE_INLINE_ V zip(const V &a, const V &b, F f) {
	V r;
	for (int i = 0; i < V::AXIS_COUNT; i++) {
		r[i] = f(a[i], b[i]);
	}
	return r;
}
template <IntVector V, typename F>
_FORCE_INLINE_ V zip_scalar(const V &a, int32_t s, F f) {
	V r;
	for (int i = 0; i < V::AXIS_COUNT; i++) {
		r[i] = f(a[i], s);
	}
	return r;
}

// --- Addition and subtraction ---

_FORCE_INLINE_ int64_t add(int64_t a, int64_t b) { return wrap_add(a, b); }
_FORCE_INLINE_ double add(int64_t a, double b) { return (double)a + b; }
_FORCE_INLINE_ double add(double a, int64_t b) { return a + (double)b; }
_FORCE_INLINE_ double add(double a, double b) { return a + b; }
template <IntVector V>
_FORCE_INLINE_ V add(const V &a, const V &b) {
	return zip(a, b, [](int32_t x, int32_t y) { return wrap_add(x, y); });
}
template <typename T>
	requires(!IntVector<T> && std::is_class_v<T>)
_FORCE_INLINE_ T add(const T &a, const T &b) {
	return a + b;
}

_FORCE_INLINE_ int64_t sub(int64_t a, int64_t b) { return wrap_sub(a, b); }
_FORCE_INLINE_ double sub(int64_t a, double b) { return (double)a - b; }
_FORCE_INLINE_ double sub(double a, int64_t b) { return a - (double)b; }
_FORCE_INLINE_ double sub(double a, double b) { return a - b; }
template <IntVector V>
_FORCE_INLINE_ V sub(const V &a, const V &b) {
	return zip(a, b, [](int32_t x, int32_t y) { return wrap_sub(x, y); });
}
template <typename T>
	requires(!IntVector<T> && std::is_class_v<T>)
_FORCE_INLINE_ T sub(const T &a, const T &b) {
	return a - b;
}

// --- Multiplication ---

_FORCE_INLINE_ int64_t mul(int64_t a, int64_t b) { return wrap_mul(a, b); }
_FORCE_INLINE_ double mul(int64_t a, double b) { return (double)a * b; }
_FORCE_INLINE_ double mul(double a, int64_t b) { return a * (double)b; }
_FORCE_INLINE_ double mul(double a, double b) { return a * b; }
template <IntVector V>
_FORCE_INLINE_ V mul(const V &a, const V &b) {
	return zip(a, b, [](int32_t x, int32_t y) { return wrap_mul(x, y); });
}
template <IntVector V>
_FORCE_INLINE_ V mul(const V &a, int64_t b) {
	return zip_scalar(a, narrow(b), [](int32_t x, int32_t y) { return wrap_mul(x, y); });
}
template <IntVector V>
_FORCE_INLINE_ V mul(int64_t a, const V &b) {
	return mul(b, a);
}
template <IntVector V>
_FORCE_INLINE_ typename FloatVectorOf<V>::type mul(const V &a, double b) {
	return to_float_vector(a) * (real_t)b;
}
template <IntVector V>
_FORCE_INLINE_ typename FloatVectorOf<V>::type mul(double a, const V &b) {
	return to_float_vector(b) * (real_t)a;
}
template <Scalable T>
_FORCE_INLINE_ T mul(const T &a, int64_t b) {
	return a * (real_t)b;
}
template <Scalable T>
_FORCE_INLINE_ T mul(const T &a, double b) {
	return a * (real_t)b;
}
// Scaling commutes component by component, so a scalar on the left scales the same way.
template <Scalable T>
_FORCE_INLINE_ T mul(int64_t a, const T &b) {
	return b * (real_t)a;
}
template <Scalable T>
_FORCE_INLINE_ T mul(double a, const T &b) {
	return b * (real_t)a;
}
// Same type on both sides: component product for vectors and colours, composition for the
// quaternion, transforms, bases and projections.
template <typename T>
	requires(!IntVector<T> && std::is_class_v<T>)
_FORCE_INLINE_ T mul(const T &a, const T &b) {
	return a * b;
}

// --- Division: floating point divides without a test; integers never trap ---

_FORCE_INLINE_ int64_t div(int64_t a, int64_t b) { return safe_div(a, b); }
_FORCE_INLINE_ double div(int64_t a, double b) { return (double)a / b; }
_FORCE_INLINE_ double div(double a, int64_t b) { return a / (double)b; }
_FORCE_INLINE_ double div(double a, double b) { return a / b; }
template <IntVector V>
_FORCE_INLINE_ V div(const V &a, const V &b) {
	return zip(a, b, [](int32_t x, int32_t y) { return safe_div(x, y); });
}
template <IntVector V>
_FORCE_INLINE_ V div(const V &a, int64_t b) {
	return zip_scalar(a, narrow(b), [](int32_t x, int32_t y) { return safe_div(x, y); });
}
template <IntVector V>
_FORCE_INLINE_ typename FloatVectorOf<V>::type div(const V &a, double b) {
	return to_float_vector(a) / (real_t)b;
}
template <Scalable T>
_FORCE_INLINE_ T div(const T &a, int64_t b) {
	return a / (real_t)b;
}
template <Scalable T>
_FORCE_INLINE_ T div(const T &a, double b) {
	return a / (real_t)b;
}
template <typename T>
	requires(!IntVector<T> && std::is_class_v<T>)
_FORCE_INLINE_ T div(const T &a, const T &b) {
	return a / b;
}

_FORCE_INLINE_ int64_t mod(int64_t a, int64_t b) { return safe_mod(a, b); }
template <IntVector V>
_FORCE_INLINE_ V mod(const V &a, const V &b) {
	return zip(a, b, [](int32_t x, int32_t y) { return safe_mod(x, y); });
}
template <IntVector V>
_FORCE_INLINE_ V mod(const V &a, int64_t b) {
	return zip_scalar(a, narrow(b), [](int32_t x, int32_t y) { return safe_mod(x, y); });
}

// Whether a zero-tested division or modulo must refuse its divisor. An int divisor of an integer
// vector is tested after narrowing, since the narrowed value is the one that divides.
_FORCE_INLINE_ bool divisor_is_zero(int64_t, int64_t b) { return b == 0; }
template <IntVector V>
_FORCE_INLINE_ bool divisor_is_zero(const V &, int64_t b) {
	return narrow(b) == 0;
}
template <IntVector V>
_FORCE_INLINE_ bool divisor_is_zero(const V &, double b) {
	return b == 0.0; // NaN is not zero.
}
template <IntVector V>
_FORCE_INLINE_ bool divisor_is_zero(const V &, const V &b) {
	for (int i = 0; i < V::AXIS_COUNT; i++) {
		if (b[i] == 0) {
			return true;
		}
	}
	return false;
}

// --- Power ---

// The double power truncated toward zero; results beyond the int range saturate, NaN gives 0.
_FORCE_INLINE_ int64_t pow(int64_t a, int64_t b) {
	const double p = std::pow((double)a, (double)b);
	if (std::isnan(p)) {
		return 0;
	}
	if (p >= 9223372036854775808.0) {
		return INT64_MAX;
	}
	if (p < -9223372036854775808.0) {
		return INT64_MIN;
	}
	return (int64_t)p;
}
_FORCE_INLINE_ double pow(int64_t a, double b) { return std::pow((double)a, b); }
_FORCE_INLINE_ double pow(double a, int64_t b) { return std::pow(a, (double)b); }
_FORCE_INLINE_ double pow(double a, double b) { return std::pow(a, b); }

// --- Unary ---

_FORCE_INLINE_ int64_t neg(int64_t a) { return wrap_neg(a); }
_FORCE_INLINE_ double neg(double a) { return -a; }
template <IntVector V>
_FORCE_INLINE_ V neg(const V &a) {
	V r;
	for (int i = 0; i < V::AXIS_COUNT; i++) {
		r[i] = wrap_neg(a[i]);
	}
	return r;
}
// Colours invert every channel to 1 - c, planes flip normal and distance: each type's own minus.
template <typename T>
	requires(!IntVector<T> && std::is_class_v<T>)
_FORCE_INLINE_ T neg(const T &a) {
	return -a;
}

// --- Transforms ---

template <typename T, typename V>
_FORCE_INLINE_ V xform(const T &p_transform, const V &p_value) {
	return p_transform.xform(p_value);
}
template <typename T, typename V>
_FORCE_INLINE_ V xform_inv(const T &p_transform, const V &p_value) {
	return p_transform.xform_inv(p_value);
}

} // namespace VariantMath
