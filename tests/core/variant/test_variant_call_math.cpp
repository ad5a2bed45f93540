// Tests for the builtin method tables of the vectors, rectangles, Plane, Quaternion and Color:
// signatures, order, defaults, number narrowing at the boundary, and the three call forms agreeing.
#include "tests/core/variant/builtin_call_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MathMethodsTest = BuiltinTableTest;

std::vector<std::string> method_names(Variant::Type p_type) {
	List<StringName> names;
	Variant::get_builtin_method_list(p_type, &names);
	std::vector<std::string> out;
	for (const StringName &name : names) {
		out.push_back(String(name).utf8().get_data());
	}
	return out;
}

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

	BuiltinCallOutcome outcome = call(Vector2(3, 4), "limit_length", { 1.0, 2.0 });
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
	const BuiltinCallOutcome outcome = call(Vector2(1, 1), "slide", { Vector2(2, 0) });
	EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	EXPECT_EQ(outcome.ret, Variant(Vector2()));
	EXPECT_EQ(capture.take().size(), 1u);
}

TEST_F(MathMethodsTest, CallErrorsOfVectorMethods) {
	BuiltinCallOutcome outcome = call(Vector2(), "no_such_method");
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

} // namespace
