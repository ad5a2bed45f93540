// Tests for the builtin method tables of the vectors, rectangles, Plane, Quaternion and Color:
// signatures, order, defaults, number narrowing at the boundary, and the three call forms agreeing.
#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MathMethodsTest = VariantCallTest;

int position_of(const std::vector<std::string> &p_names, const char *p_name) {
	for (size_t i = 0; i < p_names.size(); i++) {
		if (p_names[i] == p_name) {
			return (int)i;
		}
	}
	return -1;
}

// Every method of the type is const and not static except those named, which are static and not
// const; none is vararg, and every one returns a value.
void expect_flags(Variant::Type p_type, const std::vector<std::string> &p_static) {
	for (const std::string &name : method_names(p_type)) {
		SCOPED_TRACE(name);
		const StringName method(name.c_str());
		const bool is_static = position_of(p_static, name.c_str()) >= 0;
		EXPECT_EQ(Variant::is_builtin_method_static(p_type, method), is_static);
		EXPECT_EQ(Variant::is_builtin_method_const(p_type, method), !is_static);
		EXPECT_FALSE(Variant::is_builtin_method_vararg(p_type, method));
		EXPECT_TRUE(Variant::has_builtin_method_return_value(p_type, method));
	}
}

// --- Vectors ---

TEST_F(MathMethodsTest, VectorMethodCountsAndFlags) {
	const struct {
		Variant::Type type;
		int count;
		std::vector<std::string> statics;
	} cases[] = {
		{ Variant::VECTOR2, 48, { "from_angle" } },
		{ Variant::VECTOR2I, 17, {} },
		{ Variant::VECTOR3, 48, { "octahedron_decode" } },
		{ Variant::VECTOR3I, 16, {} },
		{ Variant::VECTOR4, 32, {} },
		{ Variant::VECTOR4I, 16, {} },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(Variant::get_type_name(c.type).utf8().get_data());
		EXPECT_EQ(Variant::get_builtin_method_count(c.type), c.count);
		EXPECT_EQ((int)method_names(c.type).size(), c.count);
		expect_flags(c.type, c.statics);
	}
}

TEST_F(MathMethodsTest, VectorMethodOrderPointsThatDiffer) {
	const std::vector<std::string> v2 = method_names(Variant::VECTOR2);
	EXPECT_EQ(position_of(v2, "max_axis_index"), 23);
	EXPECT_EQ(position_of(v2, "min_axis_index"), 24);
	EXPECT_EQ(v2.front(), "angle");
	EXPECT_EQ(v2.back(), "from_angle");
	for (Variant::Type type : { Variant::VECTOR3, Variant::VECTOR3I, Variant::VECTOR4, Variant::VECTOR4I }) {
		const std::vector<std::string> names = method_names(type);
		ASSERT_GE(names.size(), 2u);
		EXPECT_EQ(names[0], "min_axis_index");
		EXPECT_EQ(names[1], "max_axis_index");
	}
	const std::vector<std::string> v4i = method_names(Variant::VECTOR4I);
	EXPECT_EQ(position_of(v4i, "distance_to"), 14);
	EXPECT_EQ(position_of(v4i, "distance_squared_to"), 15);
	const std::vector<std::string> v3i = method_names(Variant::VECTOR3I);
	EXPECT_EQ(position_of(v3i, "distance_to"), 2);
	EXPECT_EQ(position_of(v3i, "distance_squared_to"), 3);
	EXPECT_EQ(method_names(Variant::VECTOR3).back(), "octahedron_decode");
}

TEST_F(MathMethodsTest, VectorSignatures) {
	const struct {
		Variant::Type type;
		const char *method;
		Variant::Type result;
		std::vector<Variant::Type> arguments;
	} cases[] = {
		{ Variant::VECTOR2I, "length", Variant::FLOAT, {} },
		{ Variant::VECTOR3I, "length", Variant::FLOAT, {} },
		{ Variant::VECTOR4I, "length", Variant::FLOAT, {} },
		{ Variant::VECTOR2I, "length_squared", Variant::INT, {} },
		{ Variant::VECTOR3I, "length_squared", Variant::INT, {} },
		{ Variant::VECTOR4I, "length_squared", Variant::INT, {} },
		{ Variant::VECTOR2I, "distance_squared_to", Variant::INT, { Variant::VECTOR2I } },
		{ Variant::VECTOR3I, "distance_squared_to", Variant::INT, { Variant::VECTOR3I } },
		{ Variant::VECTOR4I, "distance_squared_to", Variant::INT, { Variant::VECTOR4I } },
		{ Variant::VECTOR2, "aspect", Variant::FLOAT, {} },
		{ Variant::VECTOR2I, "aspect", Variant::FLOAT, {} },
		{ Variant::VECTOR2, "max_axis_index", Variant::INT, {} },
		{ Variant::VECTOR4I, "min_axis_index", Variant::INT, {} },
		{ Variant::VECTOR3, "outer", Variant::BASIS, { Variant::VECTOR3 } },
		{ Variant::VECTOR3, "octahedron_encode", Variant::VECTOR2, {} },
		{ Variant::VECTOR3, "octahedron_decode", Variant::VECTOR3, { Variant::VECTOR2 } },
		{ Variant::VECTOR2I, "clampi", Variant::VECTOR2I, { Variant::INT, Variant::INT } },
		{ Variant::VECTOR4, "clampf", Variant::VECTOR4, { Variant::FLOAT, Variant::FLOAT } },
		{ Variant::VECTOR3, "rotated", Variant::VECTOR3, { Variant::VECTOR3, Variant::FLOAT } },
		{ Variant::VECTOR2, "cubic_interpolate_in_time", Variant::VECTOR2,
				{ Variant::VECTOR2, Variant::VECTOR2, Variant::VECTOR2, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT } },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.method);
		EXPECT_EQ(Variant::get_builtin_method_return_type(c.type, c.method), c.result);
		ASSERT_EQ(Variant::get_builtin_method_argument_count(c.type, c.method), (int)c.arguments.size());
		for (int i = 0; i < (int)c.arguments.size(); i++) {
			EXPECT_EQ(Variant::get_builtin_method_argument_type(c.type, c.method, i), c.arguments[i]);
		}
	}
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::VECTOR2, "reflect", 0), String("line"));
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::VECTOR3, "reflect", 0), String("n"));
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::VECTOR2, "bezier_derivative", 1), String("control_2"));
}

TEST_F(MathMethodsTest, VectorHashesMatchTheOnesExtensionsHold) {
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::VECTOR2, "angle"), 466405837u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::VECTOR2, "from_angle"), 889263119u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::VECTOR3, "outer"), 3934786792u);
}

TEST_F(MathMethodsTest, OnlyLimitLengthHasADefault) {
	for (Variant::Type type : { Variant::VECTOR2, Variant::VECTOR2I, Variant::VECTOR3, Variant::VECTOR3I, Variant::VECTOR4, Variant::VECTOR4I }) {
		for (const std::string &name : method_names(type)) {
			const Vector<Variant> defaults = Variant::get_builtin_method_default_arguments(type, StringName(name.c_str()));
			if (name == "limit_length") {
				ASSERT_EQ(defaults.size(), 1) << name;
				EXPECT_EQ(defaults[0], Variant(1.0));
			} else {
				EXPECT_EQ(defaults.size(), 0) << name;
			}
		}
	}

	EXPECT_EQ(result(Vector2(3, 4), "limit_length"), Variant(Vector2(0.6f, 0.8f)));
	EXPECT_EQ(result(Vector3(0, 3, 4), "limit_length"), Variant(Vector3(0, 0.6f, 0.8f)));
	EXPECT_EQ(result(Vector2(3, 4), "limit_length", { 10.0 }), Variant(Vector2(3, 4)));

	MethodCall outcome = call(Vector2(3, 4), "limit_length", { 1.0, 2.0 });
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(outcome.error.expected, 1);
	outcome = call(Vector3(3, 4, 0), "limit_length", { 1.0, 2.0 });
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_TOO_MANY_ARGUMENTS);
	for (const Variant &base : { Variant(Vector2()), Variant(Vector3()), Variant(Vector4()) }) {
		outcome = call(base, "lerp", { base });
		EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
		EXPECT_EQ(outcome.error.expected, 2);
	}
}

// The int parameters of the integer vectors see the low 32 bits of the script's 64-bit integer.
TEST_F(MathMethodsTest, IntegerVectorScalarsTakeTheLow32Bits) {
	const int64_t three = 0x100000003; // 4294967299
	const int64_t one = 0x100000001;
	const int64_t minus_one = 0x1FFFFFFFF;
	const struct {
		Variant base;
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ Vector2i(5, 5), "snappedi", { three }, Vector2i(6, 6) },
		{ Vector2i(5, 0), "clampi", { one, three }, Vector2i(3, 1) },
		{ Vector2i(5, 1), "mini", { three }, Vector2i(3, 1) },
		{ Vector2i(5, 1), "maxi", { three }, Vector2i(5, 3) },
		{ Vector2i(5, 1), "mini", { minus_one }, Vector2i(-1, -1) },
		{ Vector3i(5, 5, 1), "snappedi", { three }, Vector3i(6, 6, 0) },
		{ Vector3i(5, 0, 2), "clampi", { one, three }, Vector3i(3, 1, 2) },
		{ Vector3i(5, 1, 3), "mini", { three }, Vector3i(3, 1, 3) },
		{ Vector3i(5, 1, 3), "maxi", { three }, Vector3i(5, 3, 3) },
		{ Vector4i(5, 5, 1, 7), "snappedi", { three }, Vector4i(6, 6, 0, 6) },
		{ Vector4i(5, 0, 2, -4), "clampi", { one, three }, Vector4i(3, 1, 2, 1) },
		{ Vector4i(5, 1, 3, 0), "mini", { three }, Vector4i(3, 1, 3, 0) },
		{ Vector4i(5, 1, 3, 0), "maxi", { minus_one }, Vector4i(5, 1, 3, 0) },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.method);
		expect_forms_agree(c.base.get_type(), c.method, c.base, c.args, c.expected);
	}
}

// float arguments reach the components' single precision, and float results are that single
// precision value widened, not recomputed in double.
TEST_F(MathMethodsTest, FloatsCrossTheBoundaryInSinglePrecision) {
	// 9 steps of the single-precision 0.1 is 0.90000004; of the double 0.1 it would be 0.9f itself.
	const float snapped = (float)(9 * (double)0.1f);
	ASSERT_NE(snapped, 0.9f);
	EXPECT_EQ(result(Vector2(0.9f, 0.9f), "snappedf", { 0.1 }), Variant(Vector2(snapped, snapped)));

	const Variant length = result(Vector2(1, 1), "length");
	ASSERT_EQ(length.get_type(), Variant::FLOAT);
	EXPECT_EQ((double)length, (double)Math::sqrt(2.0f));
	EXPECT_NE((double)length, std::sqrt(2.0));

	// The integer vectors measure in double.
	EXPECT_EQ(result(Vector2i(1, 1), "length"), Variant(std::sqrt(2.0)));
	EXPECT_EQ(result(Vector2i(3, 4), "distance_squared_to", { Vector2i(0, 0) }), Variant(25));
	EXPECT_EQ(result(Vector3i(65536, 65536, 0), "length_squared"), Variant(int64_t(1) << 33));
}

TEST_F(MathMethodsTest, StaticVectorMethodsNeedNoValue) {
	EXPECT_EQ(static_result(Variant::VECTOR2, "from_angle", { 0.0 }), Variant(Vector2(1, 0)));
	EXPECT_EQ(static_result(Variant::VECTOR3, "octahedron_decode", { Vector2(0.5f, 0.5f) }), Variant(Vector3::octahedron_decode(Vector2(0.5f, 0.5f))));
	// On a value they are not reachable through the const path.
	Variant ret;
	CE error;
	const Variant angle = 0.0;
	const Variant *args[] = { &angle };
	const Variant v = Vector2();
	v.call_const("from_angle", args, 1, ret, error);
	EXPECT_EQ(error.error, CE::CALL_ERROR_METHOD_NOT_CONST);
}

TEST_F(MathMethodsTest, VectorMethodsRunTheirOperations) {
	const struct {
		Variant base;
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ Vector2(3, 4), "length", {}, 5.0 },
		{ Vector2(1, 2), "max_axis_index", {}, 1 },
		{ Vector2(2, 2), "max_axis_index", {}, 0 },
		{ Vector2(2, 2), "min_axis_index", {}, 1 },
		{ Vector2(2, 1), "aspect", {}, 2.0 },
		{ Vector2(1, 0), "cross", { Vector2(0, 1) }, 1.0 },
		{ Vector2(1, 0), "orthogonal", {}, Vector2(0, -1) },
		{ Vector2(-1.5f, 2.5f), "posmod", { 2.0 }, Vector2(0.5f, 0.5f) },
		{ Vector2(0, 0), "move_toward", { Vector2(10, 0), 4.0 }, Vector2(4, 0) },
		{ Vector2(1, 2), "clamp", { Vector2(0, 0), Vector2(1, 1) }, Vector2(1, 1) },
		{ Vector2(0, 0), "lerp", { Vector2(4, 2), 0.5 }, Vector2(2, 1) },
		{ Vector2(0, 0), "cubic_interpolate_in_time", { Vector2(4, 4), Vector2(-4, -4), Vector2(8, 8), 0.5, 1.0, -1.0, 2.0 }, Vector2(2, 2) },
		{ Vector2(0, 0), "cubic_interpolate_in_time", { Vector2(4, 4), Vector2(-4, -4), Vector2(8, 8), 0.25, 0.0, -1.0, 2.0 }, Vector2(2, 2) },
		{ Vector2(0, 0), "bezier_derivative", { Vector2(1, 0), Vector2(2, 0), Vector2(3, 0), 0.5 }, Vector2(3, 0) },
		{ Vector2i(2, 1), "aspect", {}, 2.0 },
		{ Vector2i(-3, 4), "abs", {}, Vector2i(3, 4) },
		{ Vector3(1, 2, 3), "min_axis_index", {}, 0 },
		{ Vector3(1, 2, 3), "max_axis_index", {}, 2 },
		{ Vector3(1, 0, 0), "signed_angle_to", { Vector3(0, 1, 0), Vector3(0, 0, -1) }, -(double)(float)Math_PI / 2 },
		{ Vector3(1, 2, 3), "cross", { Vector3(1, 0, 0) }, Vector3(0, 3, -2) },
		{ Vector3(1, 2, 0), "outer", { Vector3(1, 0, 2) }, Basis(1, 0, 2, 2, 0, 4, 0, 0, 0) },
		{ Vector3(2, 4, 8), "inverse", {}, Vector3(0.5f, 0.25f, 0.125f) },
		{ Vector3(2, 0, 0), "slerp", { Vector3(0, 4, 0), 0.5 }, Vector3(2, 0, 0).slerp(Vector3(0, 4, 0), 0.5f) },
		{ Vector3(0, 0, 0), "cubic_interpolate_in_time", { Vector3(4, 4, 4), Vector3(-4, -4, -4), Vector3(8, 8, 8), 0.5, 1.0, -1.0, 2.0 }, Vector3(2, 2, 2) },
		{ Vector3(0, 0, 0), "bezier_derivative", { Vector3(0, 1, 0), Vector3(0, 2, 0), Vector3(0, 3, 0), 0.25 }, Vector3(0, 3, 0) },
		{ Vector3i(1, 1, 0), "min_axis_index", {}, 2 },
		{ Vector4(1, 3, 3, 0), "max_axis_index", {}, 1 },
		{ Vector4(1, 2, 3, 4), "dot", { Vector4(1, 1, 1, 1) }, 10.0 },
		{ Vector4i(1, 2, 3, 4), "distance_squared_to", { Vector4i(1, 2, 3, 0) }, 16 },
	};
	for (const auto &c : cases) {
		expect_forms_agree(c.base.get_type(), c.method, c.base, c.args, c.expected);
	}
}

TEST_F(MathMethodsTest, Vector3SlerpTurnsAndScales) {
	const Vector3 half = Vector3(2, 0, 0).slerp(Vector3(0, 4, 0), 0.5f);
	EXPECT_NEAR(half.length(), 3.0f, 1e-5f);
	EXPECT_NEAR(half.angle_to(Vector3(1, 0, 0)), (float)Math_PI / 4, 1e-5f);
	EXPECT_NEAR(half.z, 0.0f, 1e-6f);
	// Parallel and zero vectors have no axis: linear.
	EXPECT_EQ(Vector3(1, 0, 0).slerp(Vector3(3, 0, 0), 0.5f), Vector3(2, 0, 0));
	EXPECT_EQ(Vector3().slerp(Vector3(0, 2, 0), 0.5f), Vector3(0, 1, 0));
	capture.expect_none();
}

TEST_F(MathMethodsTest, OperationReportsDoNotFailTheCall) {
	const MethodCall outcome = call(Vector2(1, 1), "slide", { Vector2(2, 0) });
	EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	EXPECT_EQ(outcome.ret, Variant(Vector2()));
	EXPECT_EQ(capture.take().size(), 1u);
}

TEST_F(MathMethodsTest, CallErrorsOfVectorMethods) {
	MethodCall outcome = call(Vector2(), "no_such_method");
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_INVALID_METHOD);
	outcome = call(Vector2i(), "is_finite");
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_INVALID_METHOD);
	outcome = call(Vector2(), "dot", { "text" });
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(outcome.error.argument, 0);
	EXPECT_EQ(outcome.error.expected, Variant::VECTOR2);
	// An int converts strictly to a float argument.
	EXPECT_EQ(result(Vector2(1, 0), "rotated", { 0 }), Variant(Vector2(1, 0)));
}

// --- Rectangles, Plane, Quaternion and Color ---

TEST_F(MathMethodsTest, OtherMathMethodCountsAndFlags) {
	const struct {
		Variant::Type type;
		int count;
		std::vector<std::string> statics;
	} cases[] = {
		{ Variant::RECT2, 16, {} },
		{ Variant::RECT2I, 13, {} },
		{ Variant::PLANE, 11, {} },
		{ Variant::QUATERNION, 19, { "from_euler" } },
		{ Variant::COLOR, 26, { "hex", "hex64", "html", "html_is_valid", "from_string", "from_hsv", "from_ok_hsl", "from_rgbe9995", "from_rgba8" } },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(Variant::get_type_name(c.type).utf8().get_data());
		EXPECT_EQ(Variant::get_builtin_method_count(c.type), c.count);
		expect_flags(c.type, c.statics);
	}
	const std::vector<std::string> color = method_names(Variant::COLOR);
	EXPECT_EQ(color.front(), "to_argb32");
	EXPECT_EQ(position_of(color, "hex"), 17);
	EXPECT_EQ(color.back(), "from_rgba8");
	EXPECT_EQ(method_names(Variant::QUATERNION)[16], "from_euler");
	EXPECT_EQ(method_names(Variant::PLANE).back(), "intersects_segment");
	EXPECT_EQ(method_names(Variant::RECT2).back(), "abs");
}

TEST_F(MathMethodsTest, Rect2iLacksTheFloatOnlyMethods) {
	for (const char *name : { "is_equal_approx", "is_finite", "get_support" }) {
		EXPECT_TRUE(Variant::has_builtin_method(Variant::RECT2, name)) << name;
		EXPECT_FALSE(Variant::has_builtin_method(Variant::RECT2I, name)) << name;
	}
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::RECT2, "get_area"), Variant::FLOAT);
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::RECT2I, "get_area"), Variant::INT);
	// The area of an integer rectangle does not overflow 32 bits.
	EXPECT_EQ(result(Rect2i(0, 0, 100000, 100000), "get_area"), Variant(int64_t(10000000000)));
}

TEST_F(MathMethodsTest, DefaultsOfTheOtherMathTypes) {
	const struct {
		Variant::Type type;
		const char *method;
		std::vector<Variant> defaults;
	} cases[] = {
		{ Variant::RECT2, "intersects", { false } },
		{ Variant::PLANE, "has_point", { 0.00001 } },
		{ Variant::QUATERNION, "get_euler", { 2 } },
		{ Variant::COLOR, "to_html", { true } },
		{ Variant::COLOR, "clamp", { Color(0, 0, 0, 0), Color(1, 1, 1, 1) } },
		{ Variant::COLOR, "from_hsv", { 1.0 } },
		{ Variant::COLOR, "from_ok_hsl", { 1.0 } },
		{ Variant::COLOR, "from_rgba8", { 255 } },
		{ Variant::RECT2I, "intersects", {} },
		{ Variant::COLOR, "lerp", {} },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.method);
		const Vector<Variant> defaults = Variant::get_builtin_method_default_arguments(c.type, c.method);
		ASSERT_EQ(defaults.size(), (int)c.defaults.size());
		for (int i = 0; i < defaults.size(); i++) {
			EXPECT_EQ(defaults[i], c.defaults[i]);
		}
	}
}

TEST_F(MathMethodsTest, LeftOutArgumentsTakeTheirDefaults) {
	// Rectangles that share an edge touch but do not overlap.
	const Rect2 left(0, 0, 1, 1);
	const Rect2 right(1, 0, 1, 1);
	EXPECT_EQ(result(left, "intersects", { right }), Variant(false));
	EXPECT_EQ(result(left, "intersects", { right, true }), Variant(true));
	MethodCall outcome = call(Rect2i(0, 0, 1, 1), "intersects", { Rect2i(1, 0, 1, 1), true });
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(outcome.error.expected, 1);

	const Plane ground(Vector3(0, 1, 0), 0);
	EXPECT_EQ(result(ground, "has_point", { Vector3(0, 0.000009f, 0) }), Variant(true));
	EXPECT_EQ(result(ground, "has_point", { Vector3(0, 0.00002f, 0) }), Variant(false));
	EXPECT_EQ(result(ground, "has_point", { Vector3(0, 0.00002f, 0), 0.001 }), Variant(true));

	const Quaternion q = Quaternion::from_euler(Vector3(0.1f, 0.2f, 0.3f));
	EXPECT_EQ(result(q, "get_euler"), result(q, "get_euler", { 2 }));
	EXPECT_NE(result(q, "get_euler"), result(q, "get_euler", { 0 }));

	const Color half_red(1, 0, 0, 0.5f);
	EXPECT_EQ(result(half_red, "to_html"), Variant("ff000080"));
	EXPECT_EQ(result(half_red, "to_html", { false }), Variant("ff0000"));

	const Color wild(-1, 2, 0.5f, 3);
	EXPECT_EQ(result(wild, "clamp"), Variant(Color(0, 1, 0.5f, 1)));
	EXPECT_EQ(result(wild, "clamp", { Color(0.6f, 0, 0, 0) }), Variant(Color(0.6f, 1, 0.5f, 1)));

	EXPECT_EQ(static_result(Variant::COLOR, "from_hsv", { 0.0, 1.0, 1.0 }), Variant(Color(1, 0, 0, 1)));
	EXPECT_EQ(((Color)static_result(Variant::COLOR, "from_ok_hsl", { 0.25, 0.7, 0.6 })).a, 1.0f);
	EXPECT_EQ(static_result(Variant::COLOR, "from_ok_hsl", { 0.3, 0.5, 1.0 }), Variant(Color(1, 1, 1, 1)));
	EXPECT_EQ(static_result(Variant::COLOR, "from_rgba8", { 255, 0, 51 }), Variant(Color(1, 0, 0.2f, 1)));
}

TEST_F(MathMethodsTest, ColorIntegersAtTheBoundary) {
	EXPECT_EQ(static_result(Variant::COLOR, "hex", { int64_t(4294967551) }), static_result(Variant::COLOR, "hex", { 255 }));
	EXPECT_EQ(static_result(Variant::COLOR, "hex", { 255 }), Variant(Color(0, 0, 0, 1)));
	const Color white(1, 1, 1, 1);
	EXPECT_EQ(result(white, "to_argb32"), Variant(int64_t(4294967295)));
	EXPECT_EQ(result(white, "to_rgba64"), Variant(-1));
	EXPECT_EQ(static_result(Variant::COLOR, "hex64", { -1 }), Variant(white));
	// from_rgba8 keeps its full 64-bit arguments: nothing wraps to a small value.
	EXPECT_EQ(static_result(Variant::COLOR, "from_rgba8", { int64_t(4294967551), 0, 0, 255 }), Variant(Color(4294967551.0f / 255.0f, 0, 0, 1)));
	// The integer rectangles see the low 32 bits.
	EXPECT_EQ(result(Rect2i(0, 0, 2, 2), "grow", { int64_t(0x100000001) }), Variant(Rect2i(-1, -1, 4, 4)));
	EXPECT_EQ(result(Rect2i(0, 0, 2, 2), "grow_side", { SIDE_RIGHT, 3 }), Variant(Rect2i(0, 0, 5, 2)));
}

TEST_F(MathMethodsTest, PlaneIntersectionsGiveNullOnAMiss) {
	for (const char *name : { "intersect_3", "intersects_ray", "intersects_segment" }) {
		EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::PLANE, name), Variant::NIL) << name;
		EXPECT_TRUE(Variant::has_builtin_method_return_value(Variant::PLANE, name)) << name;
	}
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::PLANE, "intersect_3"), 2012052692u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::COLOR, "from_rgba8"), 3072934735u);

	const Plane x(Vector3(1, 0, 0), 1);
	const Plane y(Vector3(0, 1, 0), 2);
	const Plane z(Vector3(0, 0, 1), 3);
	const struct {
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ "intersect_3", { y, z }, Vector3(1, 2, 3) },
		{ "intersect_3", { Plane(Vector3(1, 0, 0), 5), z }, Variant() },
		{ "intersects_ray", { Vector3(5, 0, 0), Vector3(-1, 0, 0) }, Vector3(1, 0, 0) },
		{ "intersects_ray", { Vector3(5, 0, 0), Vector3(1, 0, 0) }, Variant() },
		{ "intersects_ray", { Vector3(5, 0, 0), Vector3(0, 1, 0) }, Variant() },
		{ "intersects_segment", { Vector3(0, 7, 0), Vector3(2, 7, 0) }, Vector3(1, 7, 0) },
		{ "intersects_segment", { Vector3(2, 7, 0), Vector3(4, 7, 0) }, Variant() },
	};
	for (const auto &c : cases) {
		expect_forms_agree(Variant::PLANE, c.method, x, c.args, c.expected);
	}
}

TEST_F(MathMethodsTest, OtherMathMethodsRunTheirOperations) {
	const Quaternion turn = Quaternion(Vector3(0, 1, 0), (float)Math_PI / 2);
	const struct {
		Variant::Type type;
		const char *method;
		Variant base;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ Variant::RECT2, "get_center", Rect2(0, 0, 2, 4), {}, Vector2(1, 2) },
		{ Variant::RECT2, "merge", Rect2(0, 0, 1, 1), { Rect2(2, 2, 1, 1) }, Rect2(0, 0, 3, 3) },
		{ Variant::RECT2, "grow_side", Rect2(0, 0, 1, 1), { SIDE_TOP, 1.0 }, Rect2(0, -1, 1, 2) },
		{ Variant::RECT2, "grow_individual", Rect2(0, 0, 1, 1), { 1.0, 2.0, 3.0, 4.0 }, Rect2(-1, -2, 5, 7) },
		{ Variant::RECT2, "get_support", Rect2(0, 0, 1, 1), { Vector2(1, -1) }, Vector2(1, 0) },
		{ Variant::RECT2I, "abs", Rect2i(0, 0, -2, 3), {}, Rect2i(-2, 0, 2, 3) },
		{ Variant::RECT2I, "get_center", Rect2i(0, 0, 3, 3), {}, Vector2i(1, 1) },
		{ Variant::PLANE, "distance_to", Plane(Vector3(0, 1, 0), 1), { Vector3(0, 3, 0) }, 2.0 },
		{ Variant::PLANE, "project", Plane(Vector3(0, 1, 0), 1), { Vector3(4, 3, 0) }, Vector3(4, 1, 0) },
		{ Variant::PLANE, "normalized", Plane(Vector3(0, 2, 0), 4), {}, Plane(Vector3(0, 1, 0), 2) },
		{ Variant::QUATERNION, "get_angle", turn, {}, (double)turn.get_angle() },
		{ Variant::QUATERNION, "inverse", turn, {}, turn.inverse() },
		{ Variant::QUATERNION, "get_euler", turn, { 2 }, turn.get_euler(EulerOrder::YXZ) },
		{ Variant::QUATERNION, "from_euler", Variant(), { Vector3(0, 0, 0) }, Quaternion() },
		{ Variant::COLOR, "to_html", Color(1, 0.5f, 0, 1), { true }, "ff8000ff" },
		{ Variant::COLOR, "to_argb32", Color(1, 0, 0, 1), {}, int64_t(0xFFFF0000) },
		{ Variant::COLOR, "inverted", Color(1, 0.25f, 0, 0.5f), {}, Color(0, 0.75f, 1, 0.5f) },
		{ Variant::COLOR, "lightened", Color(0.5f, 0, 1, 0.5f), { 0.5 }, Color(0.75f, 0.5f, 1, 0.5f) },
		{ Variant::COLOR, "darkened", Color(0.5f, 1, 0, 0.5f), { 0.5 }, Color(0.25f, 0.5f, 0, 0.5f) },
		{ Variant::COLOR, "blend", Color(1, 0, 0, 1), { Color(0, 0, 1, 0.5f) }, Color(0.5f, 0, 0.5f, 1) },
		{ Variant::COLOR, "blend", Color(1, 0, 0, 0), { Color(0, 0, 1, 0) }, Color(0, 0, 0, 0) },
		{ Variant::COLOR, "get_luminance", Color(1, 1, 1, 1), {}, (double)(0.2126f + 0.7152f + 0.0722f) },
		{ Variant::COLOR, "html", Variant(), { "#ff0000" }, Color(1, 0, 0, 1) },
		{ Variant::COLOR, "html_is_valid", Variant(), { "#ff00zz" }, false },
		{ Variant::COLOR, "from_string", Variant(), { "not a colour", Color(0, 1, 0, 1) }, Color(0, 1, 0, 1) },
		{ Variant::COLOR, "from_rgbe9995", Variant(), { int64_t(0x80000001) }, Color::from_rgbe9995(0x80000001) },
	};
	for (const auto &c : cases) {
		expect_forms_agree(c.type, c.method, c.base, c.args, c.expected);
	}
}

TEST_F(MathMethodsTest, SrgbTransferBothWays) {
	const Color srgb(0.5f, 0.02f, 1, 0.25f);
	const Color linear = result(srgb, "srgb_to_linear");
	EXPECT_NEAR(linear.r, 0.2140411f, 1e-6f);
	EXPECT_FLOAT_EQ(linear.g, 0.02f / 12.92f);
	EXPECT_FLOAT_EQ(linear.b, 1.0f);
	EXPECT_EQ(linear.a, 0.25f);
	const Color back = result(linear, "linear_to_srgb");
	EXPECT_NEAR(back.r, 0.5f, 1e-6f);
	EXPECT_NEAR(back.g, 0.02f, 1e-6f);
	EXPECT_NEAR(back.b, 1.0f, 1e-6f);
	EXPECT_EQ(back.a, 0.25f);
}

TEST_F(MathMethodsTest, ReportsInsideOperationsKeepTheCallSuccessful) {
	MethodCall outcome = call(Color(), "html", {}, Variant::COLOR);
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	outcome = call(Variant(), "html", { "#zz" }, Variant::COLOR);
	EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	EXPECT_EQ(outcome.ret, Variant(Color()));
	EXPECT_TRUE(capture.contains("Invalid color code: "));
	capture.reports.clear();
	outcome = call(Quaternion(0, 0, 0, 2), "inverse");
	EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	EXPECT_EQ(outcome.ret, Variant(Quaternion()));
	EXPECT_EQ(capture.take().size(), 1u);
}

} // namespace
