// Tests for the global math functions, called by name as scripts call them.
#include "core/variant/variant_utility.h"

#include "tests/core/variant/variant_utility_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using CE = Callable::CallError;

constexpr double PI = 3.141592653589793;
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
	const char *name;
	std::vector<Variant> args;
	Variant expected;
};

void expect_cases(const std::vector<Case> &p_cases) {
	for (const Case &c : p_cases) {
		std::string label = c.name;
		for (const Variant &arg : c.args) {
			label += " " + std::string(arg.stringify().utf8().get_data());
		}
		EXPECT_TRUE(same_value(utility(c.name, c.args), c.expected)) << label;
	}
}

TEST_F(VariantUtilityTest, ScalarEdges) {
	expect_cases({
			{ "asin", { 2.0 }, PI / 2 },
			{ "asin", { -2.0 }, -PI / 2 },
			{ "acos", { -3.0 }, PI },
			{ "acos", { 3.0 }, 0.0 },
			{ "acosh", { 0.5 }, 0.0 },
			{ "atanh", { 1.0 }, INF },
			{ "atanh", { -1.0 }, -INF },
			{ "sqrt", { -1.0 }, NaN },
			{ "deg_to_rad", { 180.0 }, 180.0 * 0.017453292519943295 },
			{ "linear_to_db", { 1.0 }, 0.0 },
			{ "db_to_linear", { 0.0 }, 1.0 },
			{ "fposmod", { -1.5, 1.0 }, 0.5 },
			{ "fposmod", { 1.5, -1.0 }, -0.5 },
			{ "posmod", { -7, 3 }, 2 },
			{ "posmod", { 7, -3 }, -2 },
			{ "roundf", { 2.5 }, 3.0 },
			{ "roundf", { -2.5 }, -3.0 },
			{ "roundi", { 0.49999999999999994 }, 0 },
			{ "floori", { -1.5 }, -2 },
			{ "ceili", { 1.2 }, 2 },
			{ "absf", { -0.0 }, 0.0 },
			{ "absi", { -5 }, 5 },
			{ "signf", { NaN }, 0.0 },
			{ "signi", { -9 }, -1 },
			{ "is_equal_approx", { 0.0, 0.000009 }, true },
			{ "is_equal_approx", { 100000.0, 100000.5 }, true },
			{ "is_equal_approx", { INF, INF }, true },
			{ "is_equal_approx", { NaN, NaN }, false },
			{ "is_zero_approx", { 0.00001 }, false },
			{ "is_finite", { INF }, false },
			{ "is_inf", { -INF }, true },
			{ "is_nan", { NaN }, true },
			{ "step_decimals", { 0.01 }, 2 },
			{ "step_decimals", { 0.1 }, 1 },
			{ "step_decimals", { 1.5 }, 1 },
			{ "step_decimals", { 3.0 }, 0 },
			{ "step_decimals", { 0.000000000001 }, 0 },
			{ "ease", { 0.5, 0.0 }, 0.0 },
			{ "ease", { 0.3, 1.0 }, 0.30000001192092896 },
			{ "ease", { -1.0, 2.0 }, 0.0 },
			{ "ease", { 2.0, 2.0 }, 1.0 },
			{ "snappedf", { 7.0, 0.0 }, 7.0 },
			{ "snappedi", { 7.4, 2 }, 8 },
	});

	// A remainder that comes out as -0.0 is returned as +0.0.
	EXPECT_FALSE(std::signbit(double(utility("fposmod", { -2.0, 1.0 }))));
}

TEST_F(VariantUtilityTest, InterpolationAndAngles) {
	expect_cases({
			{ "lerpf", { 0.0, 10.0, 0.25 }, 2.5 },
			{ "inverse_lerp", { 0.0, 10.0, 2.5 }, 0.25 },
			{ "remap", { 5.0, 0.0, 10.0, 100.0, 200.0 }, 150.0 },
			{ "smoothstep", { 1.0, 1.0, 1.0 }, 0.0 },
			{ "smoothstep", { 1.0, 1.0, 1.5 }, 1.0 },
			{ "smoothstep", { 2.0, 1.0, 1.0 }, 1.0 },
			{ "smoothstep", { 0.0, 1.0, 0.5 }, 0.5 },
			{ "smoothstep", { 0.0, 1.0, 2.0 }, 1.0 },
			{ "move_toward", { 0.0, 10.0, 3.0 }, 3.0 },
			{ "move_toward", { 0.0, 2.0, 3.0 }, 2.0 },
			{ "move_toward", { 0.0, 2.0, -1.0 }, -1.0 },
			{ "rotate_toward", { 0.0, 1.0, 5.0 }, 1.0 },
			{ "rotate_toward", { 0.0, 1.0, -10.0 }, 1.0 - PI },
			{ "bezier_interpolate", { 0.0, 1.0, 2.0, 3.0, 0.5 }, 1.5 },
			{ "bezier_derivative", { 0.0, 1.0, 2.0, 3.0, 0.5 }, 3.0 },
			{ "cubic_interpolate", { 0.0, 1.0, -1.0, 2.0, 0.5 }, 0.5 },
			{ "angle_difference", { 0.0, 3 * PI / 2 }, -PI / 2 },
			{ "lerp_angle", { 0.0, 3 * PI / 2, 0.5 }, -PI / 4 },
			{ "pingpong", { 3.0, 2.0 }, 1.0 },
			{ "pingpong", { 5.0, 2.0 }, 1.0 },
			{ "pingpong", { -1.0, 2.0 }, 1.0 },
			{ "pingpong", { 7.0, 0.0 }, 0.0 },
	});

	// Key times that coincide fall back to fixed weights instead of dividing by zero.
	const double all_zero = double(utility("cubic_interpolate_in_time", { 1.0, 2.0, 0.0, 3.0, 0.5, 0.0, 0.0, 0.0 }));
	EXPECT_TRUE(std::isfinite(all_zero));
	// Evenly spaced keys agree with the plain cubic form at the ends.
	EXPECT_DOUBLE_EQ(double(utility("cubic_interpolate_in_time", { 1.0, 2.0, 0.0, 3.0, 1.0, 1.0, -1.0, 2.0 })), 2.0);
	// The angle forms take the short way round: from just below a full turn to just above zero.
	EXPECT_NEAR(double(utility("cubic_interpolate_angle", { 2 * PI - 0.1, 0.1, 2 * PI - 0.2, 0.2, 0.5 })), 2 * PI, 1e-9);
	EXPECT_NEAR(double(utility("cubic_interpolate_angle_in_time", { 2 * PI - 0.1, 0.1, 2 * PI - 0.2, 0.2, 0.5, 1.0, -1.0, 2.0 })), 2 * PI, 1e-9);
}

TEST_F(VariantUtilityTest, WrappingClampingAndExtremes) {
	expect_cases({
			{ "wrapi", { -1, 0, 3 }, 2 },
			{ "wrapi", { 9, 5, 5 }, 5 },
			{ "wrapi", { 5000000000LL, 0, 10 }, 0 },
			{ "wrapf", { 1.0, 0.0, 1.0 }, 0.0 },
			{ "wrapf", { 9.0, 2.0, 2.0 }, 2.0 },
			{ "wrapf", { -0.5, 0.0, 2.0 }, 1.5 },
			{ "wrap", { 5000000000LL, 0, 10 }, 4 },
			{ "wrap", { 5, 0.0, 3 }, 2.0 },
			{ "clampi", { 5, 10, 3 }, 10 },
			{ "clampf", { 5.0, 10.0, 3.0 }, 10.0 },
			{ "clamp", { 5, 10, 3 }, 3 },
			{ "clamp", { "m", "a", "k" }, "k" },
			{ "maxf", { NaN, 1.0 }, 1.0 },
			{ "minf", { 1.0, NaN }, NaN },
			{ "maxi", { -3, 2 }, 2 },
			{ "mini", { -3, 2 }, -3 },
			{ "max", { 1, 2.5 }, 2.5 },
			{ "max", { 3, 2.5 }, 3 },
			{ "max", { 2, 2.0 }, 2 },
			{ "min", { 3, 1.5, 2 }, 1.5 },
			{ "nearest_po2", { 0 }, 0 },
			{ "nearest_po2", { 1 }, 1 },
			{ "nearest_po2", { 5 }, 8 },
			{ "nearest_po2", { 8 }, 8 },
			{ "nearest_po2", { -3 }, 0 },
			{ "nearest_po2", { (1LL << 62) + 1 }, INT64_MIN },
	});
}

TEST_F(VariantUtilityTest, AnyValueForms) {
	expect_cases({
			{ "floor", { 7 }, 7 },
			{ "floor", { -1.5 }, -2.0 },
			{ "floor", { Vector2(1.5, -1.5) }, Vector2(1, -2) },
			{ "ceil", { Vector3(1.2, -1.2, 0) }, Vector3(2, -1, 0) },
			{ "round", { Vector4(2.5, -2.5, 0.4, 1) }, Vector4(3, -3, 0, 1) },
			{ "round", { Vector2i(3, 4) }, Vector2i(3, 4) },
			{ "round", { 2.5 }, 3.0 },
			{ "abs", { -4 }, 4 },
			{ "abs", { Vector2(-1, 2) }, Vector2(1, 2) },
			{ "abs", { Vector3i(-1, 2, -3) }, Vector3i(1, 2, 3) },
			{ "sign", { -0.5 }, -1.0 },
			{ "sign", { Vector4i(-7, 0, 7, 1) }, Vector4i(-1, 0, 1, 1) },
			{ "sign", { Vector2(0, -3) }, Vector2(0, -1) },
			{ "snapped", { 2.6, 1 }, 3 },
			{ "snapped", { 3, 0.5 }, 3.0 },
			{ "snapped", { 7, 5 }, 5 },
			{ "snapped", { Vector2(1.2, 3.7), Vector2(1, 2) }, Vector2(1, 4) },
			{ "snapped", { Vector3i(7, 9, -3), Vector3i(5, 5, 5) }, Vector3i(5, 10, -5) },
			{ "lerp", { 1, 3, 0.5 }, 2.0 },
			{ "lerp", { 0.0, 4.0, 0.25 }, 1.0 },
			{ "lerp", { Vector2(0, 0), Vector2(2, 4), 0.5 }, Vector2(1, 2) },
			{ "lerp", { Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.5 }, Color(0.5, 0.5, 0.5, 0.5) },
			{ "lerp", { Quaternion(), Quaternion(), 0.5 }, Quaternion() },
			{ "lerp", { 0.0, 10.0, "0.5" }, 5.0 },
	});
}

TEST_F(VariantUtilityTest, AnyValueFormsRefuseTypes) {
	const String m1 = "Argument \"x\" must be \"int\", \"float\", \"Vector2\", \"Vector2i\", \"Vector3\", \"Vector3i\", \"Vector4\", or \"Vector4i\".";
	const String m2 = "Argument \"step\" must be \"int\" or \"float\".";
	const String m3 = "Argument \"from\" must be \"int\", \"float\", \"Vector2\", \"Vector3\", \"Vector4\", \"Color\", \"Quaternion\", \"Basis\", \"Transform2D\", or \"Transform3D\".";
	struct Refusal {
		const char *name;
		std::vector<Variant> args;
		CE::Error error;
		int argument;
		int expected;
		Variant result;
	};
	const Refusal refusals[] = {
		{ "floor", { "a" }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m1 },
		{ "ceil", { Color() }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m1 },
		{ "round", { true }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m1 },
		{ "abs", { Array() }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m1 },
		{ "sign", { Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m1 },
		{ "snapped", { "a", 1 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m1 },
		{ "snapped", { 1.0, "a" }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::NIL, m2 },
		{ "snapped", { Vector2(1, 1), 2 }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::VECTOR2, Variant() },
		{ "lerp", { "a", "b", 0.5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m3 },
		{ "lerp", { Vector2i(), Vector2i(), 0.5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::NIL, m3 },
		{ "lerp", { 1, 3.0, 0.5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::INT, Variant() },
		{ "wrap", { "a", 0, 1 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::FLOAT, Variant() },
		{ "wrap", { 1, "a", 1 }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::INT, Variant() },
		{ "wrap", { 1.0, 0, Vector2() }, CE::CALL_ERROR_INVALID_ARGUMENT, 2, Variant::FLOAT, Variant() },
		{ "max", { 1 }, CE::CALL_ERROR_TOO_FEW_ARGUMENTS, UNTOUCHED, 2, Variant() },
		{ "min", {}, CE::CALL_ERROR_TOO_FEW_ARGUMENTS, UNTOUCHED, 2, Variant() },
		{ "max", { "a", 1 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::FLOAT, Variant() },
		{ "max", { 1, "a" }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::FLOAT, Variant() },
		{ "min", { 1, 2, true }, CE::CALL_ERROR_INVALID_ARGUMENT, 2, Variant::FLOAT, Variant() },
		{ "clamp", { 1, "a", 2 }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::INT, Variant() },
		{ "clamp", { 1, 0, Array() }, CE::CALL_ERROR_INVALID_ARGUMENT, 2, Variant::INT, Variant() },
	};
	for (const Refusal &r : refusals) {
		const UtilityCall call = call_utility(r.name, r.args);
		EXPECT_EQ(call.error.error, r.error) << r.name;
		EXPECT_EQ(call.error.argument, r.argument) << r.name;
		EXPECT_EQ(call.error.expected, r.expected) << r.name;
		EXPECT_TRUE(same_value(call.ret, r.result)) << r.name;
	}
}

TEST_F(VariantUtilityTest, PosmodByZeroReportsAndGivesZero) {
	ReportCapture capture;
	EXPECT_TRUE(same_value(utility("posmod", { 5, 0 }), 0));
	capture.expect_one("posmod", "./core/math/math_funcs", "Condition \"p_y == 0\" is true. Returning: 0", "Division by zero in posmod is undefined. Returning 0 as fallback.");
	EXPECT_EQ(capture.reports.size(), 0u);
}

// Int extremes and out-of-range floats that would trap or be undefined in plain C++ arithmetic.
TEST_F(VariantUtilityTest, IntExtremesStayDefined) {
	ReportCapture capture;
	expect_cases({
			{ "posmod", { INT64_MIN, -1 }, 0 },
			{ "wrapi", { INT64_MIN, 0, -1 }, 0 },
			{ "wrapi", { INT64_MAX, INT64_MIN, INT64_MAX }, INT64_MIN },
			{ "absi", { INT64_MIN }, INT64_MIN },
			{ "abs", { INT64_MIN }, INT64_MIN },
			{ "abs", { Vector2i(INT32_MIN, -3) }, Vector2i(INT32_MIN, 3) },
			{ "floori", { NaN }, 0 },
			{ "floori", { 1e300 }, INT64_MAX },
			{ "ceili", { -1e300 }, INT64_MIN },
			{ "snappedi", { 1e300, 1 }, INT64_MAX },
			{ "snapped", { Vector2i(INT32_MAX, INT32_MIN), Vector2i(2, 2) }, Vector2i(INT32_MAX, INT32_MIN) },
			{ "snapped", { Vector4i(INT32_MAX, 7, -7, 0), Vector4i(4, 2, 2, 0) }, Vector4i(INT32_MAX, 8, -6, 0) },
	});
	capture.expect_none();
}

} // namespace
