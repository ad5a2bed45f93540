// Global math functions on plain floats and ints.
#include "core/variant/variant_utility.h"

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr double TAU = 6.283185307179586;
constexpr double PI = 3.141592653589793;

// A float read as an int without undefined behaviour: NaN gives 0 and values past the int range
// stop at its ends, so no script value can trip the conversion.
int64_t to_int64(double p_value) {
	if (std::isnan(p_value)) {
		return 0;
	}
	if (p_value >= 9223372036854775808.0) {
		return INT64_MAX;
	}
	if (p_value < -9223372036854775808.0) {
		return INT64_MIN;
	}
	return int64_t(p_value);
}

// The signed shortest turn of an angle difference, in (-PI, PI].
double short_angle(double p_difference) {
	const double difference = std::fmod(p_difference, TAU);
	return std::fmod(2.0 * difference, TAU) - difference;
}

double lerp_double(double p_from, double p_to, double p_weight) {
	return p_from + (p_to - p_from) * p_weight;
}

} // namespace

double VariantUtilityFunctions::sin(double p_x) { return std::sin(p_x); }
double VariantUtilityFunctions::cos(double p_x) { return std::cos(p_x); }
double VariantUtilityFunctions::tan(double p_x) { return std::tan(p_x); }
double VariantUtilityFunctions::sinh(double p_x) { return std::sinh(p_x); }
double VariantUtilityFunctions::cosh(double p_x) { return std::cosh(p_x); }
double VariantUtilityFunctions::tanh(double p_x) { return std::tanh(p_x); }
double VariantUtilityFunctions::asin(double p_x) { return Math::asin(p_x); }
double VariantUtilityFunctions::acos(double p_x) { return Math::acos(p_x); }
double VariantUtilityFunctions::atan(double p_x) { return std::atan(p_x); }
double VariantUtilityFunctions::atan2(double p_y, double p_x) { return std::atan2(p_y, p_x); }
double VariantUtilityFunctions::asinh(double p_x) { return std::asinh(p_x); }
double VariantUtilityFunctions::acosh(double p_x) { return p_x < 1 ? 0 : std::acosh(p_x); }

double VariantUtilityFunctions::atanh(double p_x) {
	if (p_x <= -1) {
		return -INFINITY;
	}
	return p_x >= 1 ? INFINITY : std::atanh(p_x);
}

double VariantUtilityFunctions::sqrt(double p_x) { return std::sqrt(p_x); }
double VariantUtilityFunctions::fmod(double p_b, double p_r) { return std::fmod(p_b, p_r); }
double VariantUtilityFunctions::fposmod(double p_b, double p_r) { return Math::fposmod(p_b, p_r); }

int64_t VariantUtilityFunctions::posmod(int64_t p_b, int64_t p_r) {
	if (unlikely(p_r == 0)) {
		// Scripts see the report of the shared math helper, whatever file computes it here.
		_err_print_error("posmod", "./core/math/math_funcs", 314, "Condition \"p_y == 0\" is true. Returning: 0", "Division by zero in posmod is undefined. Returning 0 as fallback.");
		return 0;
	}
	// Every remainder by -1 is 0; the division itself would trap for the most negative int.
	if (p_r == -1) {
		return 0;
	}
	int64_t value = p_b % p_r;
	if ((value < 0 && p_r > 0) || (value > 0 && p_r < 0)) {
		value += p_r;
	}
	return value;
}

double VariantUtilityFunctions::pow(double p_x, double p_y) { return std::pow(p_x, p_y); }
double VariantUtilityFunctions::log(double p_x) { return std::log(p_x); }
double VariantUtilityFunctions::exp(double p_x) { return std::exp(p_x); }

double VariantUtilityFunctions::floorf(double p_x) { return std::floor(p_x); }
int64_t VariantUtilityFunctions::floori(double p_x) { return to_int64(std::floor(p_x)); }
double VariantUtilityFunctions::ceilf(double p_x) { return std::ceil(p_x); }
int64_t VariantUtilityFunctions::ceili(double p_x) { return to_int64(std::ceil(p_x)); }

double VariantUtilityFunctions::roundf(double p_x) {
	// Halves go away from zero; the constant is the largest double below 0.5, so 0.49999999999999994
	// itself does not round up.
	return std::trunc(p_x + std::copysign(0.49999999999999994, p_x));
}

int64_t VariantUtilityFunctions::roundi(double p_x) { return to_int64(roundf(p_x)); }

double VariantUtilityFunctions::absf(double p_x) { return std::fabs(p_x); }

int64_t VariantUtilityFunctions::absi(int64_t p_x) {
	// Negated in unsigned arithmetic: the most negative int stays itself instead of overflowing.
	return p_x < 0 ? int64_t(0 - uint64_t(p_x)) : p_x;
}

double VariantUtilityFunctions::signf(double p_x) { return p_x < 0 ? -1.0 : (p_x > 0 ? 1.0 : 0.0); }
int64_t VariantUtilityFunctions::signi(int64_t p_x) { return p_x < 0 ? -1 : (p_x > 0 ? 1 : 0); }

double VariantUtilityFunctions::snappedf(double p_x, double p_step) { return Math::snapped(p_x, p_step); }
int64_t VariantUtilityFunctions::snappedi(double p_x, int64_t p_step) { return to_int64(Math::snapped(p_x, double(p_step))); }

bool VariantUtilityFunctions::is_nan(double p_x) { return std::isnan(p_x); }
bool VariantUtilityFunctions::is_inf(double p_x) { return std::isinf(p_x); }
bool VariantUtilityFunctions::is_equal_approx(double p_x, double p_y) { return Math::is_equal_approx(p_x, p_y); }
bool VariantUtilityFunctions::is_zero_approx(double p_x) { return Math::is_zero_approx(p_x); }
bool VariantUtilityFunctions::is_finite(double p_x) { return std::isfinite(p_x); }

double VariantUtilityFunctions::ease(float p_x, float p_curve) { return Math::ease(double(p_x), double(p_curve)); }
int64_t VariantUtilityFunctions::step_decimals(float p_step) { return Math::step_decimals(double(p_step)); }

double VariantUtilityFunctions::lerpf(double p_from, double p_to, double p_weight) { return lerp_double(p_from, p_to, p_weight); }

double VariantUtilityFunctions::cubic_interpolate(double p_from, double p_to, double p_pre, double p_post, double p_weight) {
	const double w = p_weight;
	return 0.5 * ((p_from * 2.0) + (-p_pre + p_to) * w + (2.0 * p_pre - 5.0 * p_from + 4.0 * p_to - p_post) * (w * w) + (-p_pre + 3.0 * p_from - 3.0 * p_to + p_post) * (w * w * w));
}

double VariantUtilityFunctions::cubic_interpolate_angle(double p_from, double p_to, double p_pre, double p_post, double p_weight) {
	const double from = std::fmod(p_from, TAU);
	const double pre = from + short_angle(p_pre - from);
	const double to = from + short_angle(p_to - from);
	const double post = to + short_angle(p_post - to);
	return cubic_interpolate(from, to, pre, post, p_weight);
}

double VariantUtilityFunctions::cubic_interpolate_in_time(double p_from, double p_to, double p_pre, double p_post, double p_weight, double p_to_t, double p_pre_t, double p_post_t) {
	// A pyramid of linear interpolations over the key times pre_t, 0, to_t and post_t; each zero
	// span falls back to a fixed weight so coinciding keys never divide by zero.
	const double t = 0.0 + p_to_t * p_weight;
	const double a1 = lerp_double(p_pre, p_from, p_pre_t == 0 ? 0.0 : (t - p_pre_t) / -p_pre_t);
	const double a2 = lerp_double(p_from, p_to, p_to_t == 0 ? 0.5 : t / p_to_t);
	const double a3 = lerp_double(p_to, p_post, p_post_t - p_to_t == 0 ? 1.0 : (t - p_to_t) / (p_post_t - p_to_t));
	const double b1 = lerp_double(a1, a2, p_to_t - p_pre_t == 0 ? 0.0 : (t - p_pre_t) / (p_to_t - p_pre_t));
	const double b2 = lerp_double(a2, a3, p_post_t == 0 ? 1.0 : t / p_post_t);
	return lerp_double(b1, b2, p_to_t == 0 ? 0.5 : t / p_to_t);
}

double VariantUtilityFunctions::cubic_interpolate_angle_in_time(double p_from, double p_to, double p_pre, double p_post, double p_weight, double p_to_t, double p_pre_t, double p_post_t) {
	const double from = std::fmod(p_from, TAU);
	const double pre = from + short_angle(p_pre - from);
	const double to = from + short_angle(p_to - from);
	const double post = to + short_angle(p_post - to);
	return cubic_interpolate_in_time(from, to, pre, post, p_weight, p_to_t, p_pre_t, p_post_t);
}

double VariantUtilityFunctions::bezier_interpolate(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
	const double omt = 1.0 - p_t;
	const double omt2 = omt * omt;
	const double omt3 = omt2 * omt;
	const double t2 = p_t * p_t;
	const double t3 = t2 * p_t;
	return p_start * omt3 + p_control_1 * omt2 * p_t * 3.0 + p_control_2 * omt * t2 * 3.0 + p_end * t3;
}

double VariantUtilityFunctions::bezier_derivative(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
	const double omt = 1.0 - p_t;
	const double omt2 = omt * omt;
	const double t2 = p_t * p_t;
	return (p_control_1 - p_start) * 3.0 * omt2 + (p_control_2 - p_control_1) * 6.0 * omt * p_t + (p_end - p_control_2) * 3.0 * t2;
}

double VariantUtilityFunctions::angle_difference(double p_from, double p_to) { return short_angle(p_to - p_from); }

double VariantUtilityFunctions::lerp_angle(double p_from, double p_to, double p_weight) {
	return p_from + angle_difference(p_from, p_to) * p_weight;
}

double VariantUtilityFunctions::inverse_lerp(double p_from, double p_to, double p_weight) {
	return (p_weight - p_from) / (p_to - p_from);
}

double VariantUtilityFunctions::remap(double p_value, double p_istart, double p_istop, double p_ostart, double p_ostop) {
	return (p_value - p_istart) / (p_istop - p_istart) * (p_ostop - p_ostart) + p_ostart;
}

double VariantUtilityFunctions::smoothstep(double p_from, double p_to, double p_val) {
	if (p_from == p_to || Math::is_equal_approx(p_from, p_to)) {
		// A degenerate range is a step at its position, rising towards "to".
		if (p_to < p_from) {
			return p_val <= p_to ? 1.0 : 0.0;
		}
		return p_val <= p_from ? 0.0 : 1.0;
	}
	double s = (p_val - p_from) / (p_to - p_from);
	if (s < 0.0) {
		s = 0.0;
	} else if (s > 1.0) {
		s = 1.0;
	}
	return s * s * (3.0 - 2.0 * s);
}

double VariantUtilityFunctions::move_toward(double p_from, double p_to, double p_delta) {
	if (std::fabs(p_to - p_from) <= p_delta) {
		return p_to;
	}
	return p_from + signf(p_to - p_from) * p_delta;
}

double VariantUtilityFunctions::rotate_toward(double p_from, double p_to, double p_delta) {
	const double difference = angle_difference(p_from, p_to);
	const double abs_difference = std::fabs(difference);
	// A negative delta turns away, but never past the angle opposite the target.
	double turn;
	if (p_delta < abs_difference - PI) {
		turn = abs_difference - PI;
	} else {
		turn = abs_difference < p_delta ? abs_difference : p_delta;
	}
	return difference >= 0 ? p_from + turn : p_from - turn;
}

double VariantUtilityFunctions::deg_to_rad(double p_angle_deg) { return p_angle_deg * 0.017453292519943295; }
double VariantUtilityFunctions::rad_to_deg(double p_angle_rad) { return p_angle_rad * 57.29577951308232; }
double VariantUtilityFunctions::linear_to_db(double p_linear) { return std::log(p_linear) * 8.685889638065037; }
double VariantUtilityFunctions::db_to_linear(double p_db) { return std::exp(p_db * 0.11512925464970228); }

int64_t VariantUtilityFunctions::wrapi(int64_t p_value, int64_t p_min, int64_t p_max) {
	// Computed in 128 bits: a range or offset past the int64 limits must not overflow, and the
	// result always lies between min and max, so it fits again.
	const __int128 range = __int128(p_max) - __int128(p_min);
	if (range == 0) {
		return p_min;
	}
	const __int128 offset = __int128(p_value) - __int128(p_min);
	return int64_t(__int128(p_min) + ((offset % range) + range) % range);
}

double VariantUtilityFunctions::wrapf(double p_value, double p_min, double p_max) {
	const double range = p_max - p_min;
	if (Math::is_zero_approx(range)) {
		return p_min;
	}
	const double result = p_value - (range * std::floor((p_value - p_min) / range));
	if (Math::is_equal_approx(result, p_max)) {
		return p_min;
	}
	return result;
}

double VariantUtilityFunctions::maxf(double p_x, double p_y) { return p_x > p_y ? p_x : p_y; }
int64_t VariantUtilityFunctions::maxi(int64_t p_x, int64_t p_y) { return p_x > p_y ? p_x : p_y; }
double VariantUtilityFunctions::minf(double p_x, double p_y) { return p_x < p_y ? p_x : p_y; }
int64_t VariantUtilityFunctions::mini(int64_t p_x, int64_t p_y) { return p_x < p_y ? p_x : p_y; }

double VariantUtilityFunctions::clampf(double p_x, double p_min, double p_max) {
	// The lower bound is tested first, so with min > max a low value gives min.
	return p_x < p_min ? p_min : (p_max < p_x ? p_max : p_x);
}

int64_t VariantUtilityFunctions::clampi(int64_t p_x, int64_t p_min, int64_t p_max) {
	return p_x < p_min ? p_min : (p_max < p_x ? p_max : p_x);
}

int64_t VariantUtilityFunctions::nearest_po2(int64_t p_x) {
	// On the bit pattern: zero and negative values come out as 0, values past 2^62 as the most
	// negative int, and nothing overflows on the way.
	uint64_t v = uint64_t(p_x) - 1;
	v |= v >> 1;
	v |= v >> 2;
	v |= v >> 4;
	v |= v >> 8;
	v |= v >> 16;
	v |= v >> 32;
	return int64_t(v + 1);
}

double VariantUtilityFunctions::pingpong(double p_value, double p_length) {
	if (p_length == 0.0) {
		return 0.0;
	}
	const double q = (p_value - p_length) / (p_length * 2.0);
	return std::fabs((q - std::floor(q)) * p_length * 2.0 - p_length);
}
