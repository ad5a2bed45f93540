// Math: scalar helpers shared by the value types (approximate comparison, modulo, snapping,
// interpolation) and the process-wide seeded random generator.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_defs.h"
#include "core/math/random_pcg.h"
#include "core/typedefs.h"

#include <cfloat>
#include <cmath>

namespace Math {

_ALWAYS_INLINE_ double sin(double p_x) { return std::sin(p_x); }
_ALWAYS_INLINE_ float sin(float p_x) { return std::sin(p_x); }
_ALWAYS_INLINE_ double cos(double p_x) { return std::cos(p_x); }
_ALWAYS_INLINE_ float cos(float p_x) { return std::cos(p_x); }
_ALWAYS_INLINE_ double tan(double p_x) { return std::tan(p_x); }
_ALWAYS_INLINE_ float tan(float p_x) { return std::tan(p_x); }
_ALWAYS_INLINE_ double asin(double p_x) { return p_x < -1 ? (-Math_PI / 2) : (p_x > 1 ? (Math_PI / 2) : std::asin(p_x)); }
_ALWAYS_INLINE_ float asin(float p_x) { return p_x < -1 ? (float)(-Math_PI / 2) : (p_x > 1 ? (float)(Math_PI / 2) : std::asin(p_x)); }
_ALWAYS_INLINE_ double acos(double p_x) { return p_x < -1 ? Math_PI : (p_x > 1 ? 0 : std::acos(p_x)); }
_ALWAYS_INLINE_ float acos(float p_x) { return p_x < -1 ? (float)Math_PI : (p_x > 1 ? 0 : std::acos(p_x)); }
_ALWAYS_INLINE_ double atan(double p_x) { return std::atan(p_x); }
_ALWAYS_INLINE_ float atan(float p_x) { return std::atan(p_x); }
_ALWAYS_INLINE_ double atan2(double p_y, double p_x) { return std::atan2(p_y, p_x); }
_ALWAYS_INLINE_ float atan2(float p_y, float p_x) { return std::atan2(p_y, p_x); }
_ALWAYS_INLINE_ double sqrt(double p_x) { return std::sqrt(p_x); }
_ALWAYS_INLINE_ float sqrt(float p_x) { return std::sqrt(p_x); }
_ALWAYS_INLINE_ double pow(double p_x, double p_y) { return std::pow(p_x, p_y); }
_ALWAYS_INLINE_ float pow(float p_x, float p_y) { return std::pow(p_x, p_y); }
_ALWAYS_INLINE_ double exp(double p_x) { return std::exp(p_x); }
_ALWAYS_INLINE_ float exp(float p_x) { return std::exp(p_x); }
_ALWAYS_INLINE_ double log(double p_x) { return std::log(p_x); }
_ALWAYS_INLINE_ float log(float p_x) { return std::log(p_x); }
_ALWAYS_INLINE_ double fmod(double p_x, double p_y) { return std::fmod(p_x, p_y); }
_ALWAYS_INLINE_ float fmod(float p_x, float p_y) { return std::fmod(p_x, p_y); }
_ALWAYS_INLINE_ double floor(double p_x) { return std::floor(p_x); }
_ALWAYS_INLINE_ float floor(float p_x) { return std::floor(p_x); }
_ALWAYS_INLINE_ double ceil(double p_x) { return std::ceil(p_x); }
_ALWAYS_INLINE_ float ceil(float p_x) { return std::ceil(p_x); }
_ALWAYS_INLINE_ double round(double p_x) { return std::round(p_x); }
_ALWAYS_INLINE_ float round(float p_x) { return std::round(p_x); }
_ALWAYS_INLINE_ double abs(double p_x) { return std::fabs(p_x); }
_ALWAYS_INLINE_ float abs(float p_x) { return std::fabs(p_x); }
_ALWAYS_INLINE_ int32_t abs(int32_t p_x) { return p_x < 0 ? -p_x : p_x; }
_ALWAYS_INLINE_ int64_t abs(int64_t p_x) { return p_x < 0 ? -p_x : p_x; }

// 1 above zero, -1 below, otherwise 0 (also for NaN and -0).
_ALWAYS_INLINE_ double sign(double p_x) { return p_x > 0 ? 1.0 : (p_x < 0 ? -1.0 : 0.0); }
_ALWAYS_INLINE_ float sign(float p_x) { return p_x > 0 ? 1.0f : (p_x < 0 ? -1.0f : 0.0f); }
_ALWAYS_INLINE_ int32_t sign(int32_t p_x) { return p_x > 0 ? 1 : (p_x < 0 ? -1 : 0); }
_ALWAYS_INLINE_ int64_t sign(int64_t p_x) { return p_x > 0 ? 1 : (p_x < 0 ? -1 : 0); }

_ALWAYS_INLINE_ bool is_nan(double p_x) { return std::isnan(p_x); }
_ALWAYS_INLINE_ bool is_nan(float p_x) { return std::isnan(p_x); }
_ALWAYS_INLINE_ bool is_inf(double p_x) { return std::isinf(p_x); }
_ALWAYS_INLINE_ bool is_inf(float p_x) { return std::isinf(p_x); }
_ALWAYS_INLINE_ bool is_finite(double p_x) { return std::isfinite(p_x); }
_ALWAYS_INLINE_ bool is_finite(float p_x) { return std::isfinite(p_x); }

// Modulo whose result takes the sign of the divisor.
_ALWAYS_INLINE_ double fposmod(double p_x, double p_y) {
	double value = std::fmod(p_x, p_y);
	if (((value < 0) && (p_y > 0)) || ((value > 0) && (p_y < 0))) {
		value += p_y;
	}
	value += 0.0;
	return value;
}
_ALWAYS_INLINE_ float fposmod(float p_x, float p_y) {
	float value = std::fmod(p_x, p_y);
	if (((value < 0) && (p_y > 0)) || ((value > 0) && (p_y < 0))) {
		value += p_y;
	}
	value += 0.0f;
	return value;
}
_ALWAYS_INLINE_ int64_t posmod(int64_t p_x, int64_t p_y) {
	ERR_FAIL_COND_V_MSG(p_y == 0, 0, "Division by zero in posmod is undefined. Returning 0 as fallback.");
	int64_t value = p_x % p_y;
	if (((value < 0) && (p_y > 0)) || ((value > 0) && (p_y < 0))) {
		value += p_y;
	}
	return value;
}

_ALWAYS_INLINE_ double deg_to_rad(double p_y) { return p_y * (Math_PI / 180.0); }
_ALWAYS_INLINE_ float deg_to_rad(float p_y) { return p_y * (float)(Math_PI / 180.0); }
_ALWAYS_INLINE_ double rad_to_deg(double p_y) { return p_y * (180.0 / Math_PI); }
_ALWAYS_INLINE_ float rad_to_deg(float p_y) { return p_y * (float)(180.0 / Math_PI); }

_ALWAYS_INLINE_ double lerp(double p_from, double p_to, double p_weight) { return p_from + (p_to - p_from) * p_weight; }
_ALWAYS_INLINE_ float lerp(float p_from, float p_to, float p_weight) { return p_from + (p_to - p_from) * p_weight; }
_ALWAYS_INLINE_ double inverse_lerp(double p_from, double p_to, double p_value) { return (p_value - p_from) / (p_to - p_from); }
_ALWAYS_INLINE_ float inverse_lerp(float p_from, float p_to, float p_value) { return (p_value - p_from) / (p_to - p_from); }

// Near zero: magnitude below 0.00001.
_ALWAYS_INLINE_ bool is_zero_approx(double p_value) { return std::fabs(p_value) < CMP_EPSILON; }
_ALWAYS_INLINE_ bool is_zero_approx(float p_value) { return std::fabs(p_value) < (float)CMP_EPSILON; }

// a ≈ b when equal, or closer than max(0.00001, 0.00001 × |a|): the tolerance comes from the first operand.
_ALWAYS_INLINE_ bool is_equal_approx(double p_left, double p_right) {
	if (p_left == p_right) {
		return true;
	}
	double tolerance = CMP_EPSILON * std::fabs(p_left);
	if (tolerance < CMP_EPSILON) {
		tolerance = CMP_EPSILON;
	}
	return std::fabs(p_left - p_right) < tolerance;
}
_ALWAYS_INLINE_ bool is_equal_approx(float p_left, float p_right) {
	if (p_left == p_right) {
		return true;
	}
	float tolerance = (float)CMP_EPSILON * std::fabs(p_left);
	if (tolerance < (float)CMP_EPSILON) {
		tolerance = (float)CMP_EPSILON;
	}
	return std::fabs(p_left - p_right) < tolerance;
}
_ALWAYS_INLINE_ bool is_equal_approx(float p_left, float p_right, float p_tolerance) {
	if (p_left == p_right) {
		return true;
	}
	return std::fabs(p_left - p_right) < p_tolerance;
}
_ALWAYS_INLINE_ bool is_equal_approx(double p_left, double p_right, double p_tolerance) {
	if (p_left == p_right) {
		return true;
	}
	return std::fabs(p_left - p_right) < p_tolerance;
}

// Equal, or both NaN.
_ALWAYS_INLINE_ bool is_same(double p_left, double p_right) { return (p_left == p_right) || (std::isnan(p_left) && std::isnan(p_right)); }
_ALWAYS_INLINE_ bool is_same(float p_left, float p_right) { return (p_left == p_right) || (std::isnan(p_left) && std::isnan(p_right)); }

// The default generator: seeded with the default seed at load, never randomised implicitly.
void seed(uint64_t p_seed);
void randomize();
uint32_t rand_from_seed(uint64_t *p_seed);
uint32_t rand();
double randfn(double p_mean, double p_deviation);
double random(double p_from, double p_to);
float random(float p_from, float p_to);
int random(int p_from, int p_to);

// floor(value / step + 0.5) × step; a zero step leaves the value unchanged.
double snapped(double p_value, double p_step);
int step_decimals(double p_step);
int range_step_decimals(double p_step);
double ease(double p_x, double p_c);
// The smallest prime of the engine's table strictly greater than p_val; 0 past the table.
uint32_t larger_prime(uint32_t p_val);

// IEEE 754 binary16 to binary32, exact (subnormals, infinities and NaN included).
float half_to_float(uint16_t p_half);
// binary32 to binary16 by truncation: 65536 and above (and infinities) give infinity, a NaN gives
// exponent and mantissa all set, magnitudes below the smallest normal half give +0 (sign lost).
uint16_t make_half_float(float p_value);

} // namespace Math
