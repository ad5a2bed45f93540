// Tests for the constructor registry: its entries, the lookups, constructor choice and what each
// family builds in the generic, validated and pointer forms.
#include "core/variant/variant_construct.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/object/property_info.h"
#include "core/object/ref_counted.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using V = Variant;
using CE = Callable::CallError;

class VariantConstructTest : public VariantRegistryTest {};

struct Arg {
	const char *name;
	Variant::Type type;
};

struct TypeConstructors {
	Variant::Type type;
	std::vector<std::vector<Arg>> constructors;
};

// The registry as scripts, stored data and native extensions see it: order, names and types.
const std::vector<TypeConstructors> &expected_registry() {
	static const std::vector<TypeConstructors> table = {
		{ V::NIL, { {}, { { "from", V::NIL } } } },
		{ V::BOOL, { {}, { { "from", V::BOOL } }, { { "from", V::INT } }, { { "from", V::FLOAT } } } },
		{ V::INT, { {}, { { "from", V::INT } }, { { "from", V::FLOAT } }, { { "from", V::BOOL } }, { { "from", V::STRING } } } },
		{ V::FLOAT, { {}, { { "from", V::FLOAT } }, { { "from", V::INT } }, { { "from", V::BOOL } }, { { "from", V::STRING } } } },
		{ V::STRING, { {}, { { "from", V::STRING } }, { { "from", V::STRING_NAME } }, { { "from", V::NODE_PATH } } } },
		{ V::VECTOR2, { {}, { { "from", V::VECTOR2 } }, { { "from", V::VECTOR2I } }, { { "x", V::FLOAT }, { "y", V::FLOAT } } } },
		{ V::VECTOR2I, { {}, { { "from", V::VECTOR2I } }, { { "from", V::VECTOR2 } }, { { "x", V::INT }, { "y", V::INT } } } },
		{ V::RECT2, { {}, { { "from", V::RECT2 } }, { { "from", V::RECT2I } }, { { "position", V::VECTOR2 }, { "size", V::VECTOR2 } }, { { "x", V::FLOAT }, { "y", V::FLOAT }, { "width", V::FLOAT }, { "height", V::FLOAT } } } },
		{ V::RECT2I, { {}, { { "from", V::RECT2I } }, { { "from", V::RECT2 } }, { { "position", V::VECTOR2I }, { "size", V::VECTOR2I } }, { { "x", V::INT }, { "y", V::INT }, { "width", V::INT }, { "height", V::INT } } } },
		{ V::VECTOR3, { {}, { { "from", V::VECTOR3 } }, { { "from", V::VECTOR3I } }, { { "x", V::FLOAT }, { "y", V::FLOAT }, { "z", V::FLOAT } } } },
		{ V::VECTOR3I, { {}, { { "from", V::VECTOR3I } }, { { "from", V::VECTOR3 } }, { { "x", V::INT }, { "y", V::INT }, { "z", V::INT } } } },
		{ V::TRANSFORM2D, { {}, { { "from", V::TRANSFORM2D } }, { { "rotation", V::FLOAT }, { "position", V::VECTOR2 } }, { { "rotation", V::FLOAT }, { "scale", V::VECTOR2 }, { "skew", V::FLOAT }, { "position", V::VECTOR2 } }, { { "x_axis", V::VECTOR2 }, { "y_axis", V::VECTOR2 }, { "origin", V::VECTOR2 } } } },
		{ V::VECTOR4, { {}, { { "from", V::VECTOR4 } }, { { "from", V::VECTOR4I } }, { { "x", V::FLOAT }, { "y", V::FLOAT }, { "z", V::FLOAT }, { "w", V::FLOAT } } } },
		{ V::VECTOR4I, { {}, { { "from", V::VECTOR4I } }, { { "from", V::VECTOR4 } }, { { "x", V::INT }, { "y", V::INT }, { "z", V::INT }, { "w", V::INT } } } },
		{ V::PLANE, { {}, { { "from", V::PLANE } }, { { "normal", V::VECTOR3 } }, { { "normal", V::VECTOR3 }, { "d", V::FLOAT } }, { { "normal", V::VECTOR3 }, { "point", V::VECTOR3 } }, { { "point1", V::VECTOR3 }, { "point2", V::VECTOR3 }, { "point3", V::VECTOR3 } }, { { "a", V::FLOAT }, { "b", V::FLOAT }, { "c", V::FLOAT }, { "d", V::FLOAT } } } },
		{ V::QUATERNION, { {}, { { "from", V::QUATERNION } }, { { "from", V::BASIS } }, { { "axis", V::VECTOR3 }, { "angle", V::FLOAT } }, { { "arc_from", V::VECTOR3 }, { "arc_to", V::VECTOR3 } }, { { "x", V::FLOAT }, { "y", V::FLOAT }, { "z", V::FLOAT }, { "w", V::FLOAT } } } },
		{ V::AABB, { {}, { { "from", V::AABB } }, { { "position", V::VECTOR3 }, { "size", V::VECTOR3 } } } },
		{ V::BASIS, { {}, { { "from", V::BASIS } }, { { "from", V::QUATERNION } }, { { "axis", V::VECTOR3 }, { "angle", V::FLOAT } }, { { "x_axis", V::VECTOR3 }, { "y_axis", V::VECTOR3 }, { "z_axis", V::VECTOR3 } } } },
		{ V::TRANSFORM3D, { {}, { { "from", V::TRANSFORM3D } }, { { "basis", V::BASIS }, { "origin", V::VECTOR3 } }, { { "x_axis", V::VECTOR3 }, { "y_axis", V::VECTOR3 }, { "z_axis", V::VECTOR3 }, { "origin", V::VECTOR3 } }, { { "from", V::PROJECTION } } } },
		{ V::PROJECTION, { {}, { { "from", V::PROJECTION } }, { { "from", V::TRANSFORM3D } }, { { "x_axis", V::VECTOR4 }, { "y_axis", V::VECTOR4 }, { "z_axis", V::VECTOR4 }, { "w_axis", V::VECTOR4 } } } },
		{ V::COLOR, { {}, { { "from", V::COLOR } }, { { "from", V::COLOR }, { "alpha", V::FLOAT } }, { { "r", V::FLOAT }, { "g", V::FLOAT }, { "b", V::FLOAT } }, { { "r", V::FLOAT }, { "g", V::FLOAT }, { "b", V::FLOAT }, { "a", V::FLOAT } }, { { "code", V::STRING } }, { { "code", V::STRING }, { "alpha", V::FLOAT } } } },
		{ V::STRING_NAME, { {}, { { "from", V::STRING_NAME } }, { { "from", V::STRING } } } },
		{ V::NODE_PATH, { {}, { { "from", V::NODE_PATH } }, { { "from", V::STRING } } } },
		{ V::RID, { {}, { { "from", V::RID } } } },
		{ V::OBJECT, { {}, { { "from", V::OBJECT } }, { { "from", V::NIL } } } },
		{ V::CALLABLE, { {}, { { "from", V::CALLABLE } }, { { "object", V::OBJECT }, { "method", V::STRING_NAME } } } },
		{ V::SIGNAL, { {}, { { "from", V::SIGNAL } }, { { "object", V::OBJECT }, { "signal", V::STRING_NAME } } } },
		{ V::DICTIONARY, { {}, { { "from", V::DICTIONARY } }, { { "base", V::DICTIONARY }, { "key_type", V::INT }, { "key_class_name", V::STRING_NAME }, { "key_script", V::NIL }, { "value_type", V::INT }, { "value_class_name", V::STRING_NAME }, { "value_script", V::NIL } } } },
		{ V::ARRAY, { {}, { { "from", V::ARRAY } }, { { "base", V::ARRAY }, { "type", V::INT }, { "class_name", V::STRING_NAME }, { "script", V::NIL } }, { { "from", V::PACKED_BYTE_ARRAY } }, { { "from", V::PACKED_INT32_ARRAY } }, { { "from", V::PACKED_INT64_ARRAY } }, { { "from", V::PACKED_FLOAT32_ARRAY } }, { { "from", V::PACKED_FLOAT64_ARRAY } }, { { "from", V::PACKED_STRING_ARRAY } }, { { "from", V::PACKED_VECTOR2_ARRAY } }, { { "from", V::PACKED_VECTOR3_ARRAY } }, { { "from", V::PACKED_COLOR_ARRAY } }, { { "from", V::PACKED_VECTOR4_ARRAY } } } },
		{ V::PACKED_BYTE_ARRAY, { {}, { { "from", V::PACKED_BYTE_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_INT32_ARRAY, { {}, { { "from", V::PACKED_INT32_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_INT64_ARRAY, { {}, { { "from", V::PACKED_INT64_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_FLOAT32_ARRAY, { {}, { { "from", V::PACKED_FLOAT32_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_FLOAT64_ARRAY, { {}, { { "from", V::PACKED_FLOAT64_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_STRING_ARRAY, { {}, { { "from", V::PACKED_STRING_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_VECTOR2_ARRAY, { {}, { { "from", V::PACKED_VECTOR2_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_VECTOR3_ARRAY, { {}, { { "from", V::PACKED_VECTOR3_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_COLOR_ARRAY, { {}, { { "from", V::PACKED_COLOR_ARRAY } }, { { "from", V::ARRAY } } } },
		{ V::PACKED_VECTOR4_ARRAY, { {}, { { "from", V::PACKED_VECTOR4_ARRAY } }, { { "from", V::ARRAY } } } },
	};
	return table;
}

TEST_F(VariantConstructTest, EveryTypeHasItsConstructorsInOrderWithNamesAndTypes) {
	ASSERT_EQ(expected_registry().size(), (size_t)V::VARIANT_MAX);
	int total = 0;
	for (const TypeConstructors &type : expected_registry()) {
		SCOPED_TRACE(Variant::get_type_name(type.type).utf8().get_data());
		ASSERT_EQ(V::get_constructor_count(type.type), (int)type.constructors.size());
		for (int c = 0; c < (int)type.constructors.size(); c++) {
			SCOPED_TRACE(c);
			const std::vector<Arg> &args = type.constructors[c];
			ASSERT_EQ(V::get_constructor_argument_count(type.type, c), (int)args.size());
			EXPECT_NE(V::get_validated_constructor(type.type, c), nullptr);
			EXPECT_NE(V::get_ptr_constructor(type.type, c), nullptr);
			for (int a = 0; a < (int)args.size(); a++) {
				EXPECT_EQ(V::get_constructor_argument_name(type.type, c, a), args[a].name);
				EXPECT_EQ(V::get_constructor_argument_type(type.type, c, a), args[a].type);
			}
			total++;
		}
	}
	EXPECT_EQ(total, 159);
	EXPECT_EQ(V::get_constructor_count(V::ARRAY), 13);
}

TEST_F(VariantConstructTest, ArgumentTypesOutsideTheArgumentsFollowTheEntryFamily) {
	struct Case {
		Variant::Type type;
		int constructor;
		Variant::Type beyond;
	};
	const Case cases[] = {
		{ V::VECTOR2, 3, V::NIL }, // Ordinary entries answer Nil.
		{ V::BOOL, 0, V::NIL },
		{ V::PLANE, 6, V::NIL },
		{ V::INT, 4, V::STRING }, // From text.
		{ V::FLOAT, 4, V::STRING },
		{ V::OBJECT, 1, V::OBJECT },
		{ V::OBJECT, 2, V::NIL },
		{ V::ARRAY, 3, V::PACKED_BYTE_ARRAY }, // Array from packed arrays.
		{ V::ARRAY, 12, V::PACKED_VECTOR4_ARRAY },
		{ V::PACKED_COLOR_ARRAY, 2, V::ARRAY }, // Packed arrays from Array.
		{ V::CALLABLE, 2, V::STRING_NAME }, // Object and name: every index but 0 is the name.
		{ V::SIGNAL, 2, V::STRING_NAME },
		{ V::ARRAY, 2, V::NIL },
		{ V::DICTIONARY, 2, V::NIL },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(Variant::get_type_name(c.type).utf8().get_data()) + " " + std::to_string(c.constructor));
		EXPECT_EQ(V::get_constructor_argument_type(c.type, c.constructor, 9), c.beyond);
		EXPECT_EQ(V::get_constructor_argument_type(c.type, c.constructor, -1), c.beyond);
	}
}

TEST_F(VariantConstructTest, LookupsReportBadIndicesAndAnswerNeutrally) {
	struct Case {
		std::function<void()> call;
		std::string error;
	};
	const std::string bad_type = "Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39).";
	const std::string bad_constructor = "Index p_constructor = 5 is out of bounds ((int)construct_data[p_type].size() = 5).";
	const std::string negative_constructor = "Index p_constructor = -1 is out of bounds ((int)construct_data[p_type].size() = 5).";
	const Case cases[] = {
		{ [] { EXPECT_EQ(V::get_constructor_count(V::VARIANT_MAX), -1); }, bad_type },
		{ [] { EXPECT_EQ(V::get_validated_constructor(V::VARIANT_MAX, 0), nullptr); }, bad_type },
		{ [] { EXPECT_EQ(V::get_ptr_constructor(V::VARIANT_MAX, 0), nullptr); }, bad_type },
		{ [] { EXPECT_EQ(V::get_constructor_argument_count(V::VARIANT_MAX, 0), -1); }, bad_type },
		{ [] { EXPECT_EQ(V::get_constructor_argument_type(V::VARIANT_MAX, 0, 0), V::VARIANT_MAX); }, bad_type },
		{ [] { EXPECT_EQ(V::get_constructor_argument_name(V::VARIANT_MAX, 0, 0), ""); }, bad_type },
		{ [] { EXPECT_EQ(V::get_validated_constructor(V::INT, 5), nullptr); }, bad_constructor },
		{ [] { EXPECT_EQ(V::get_ptr_constructor(V::INT, 5), nullptr); }, bad_constructor },
		{ [] { EXPECT_EQ(V::get_constructor_argument_count(V::INT, 5), -1); }, bad_constructor },
		{ [] { EXPECT_EQ(V::get_constructor_argument_type(V::INT, 5, 0), V::VARIANT_MAX); }, bad_constructor },
		{ [] { EXPECT_EQ(V::get_constructor_argument_name(V::INT, 5, 0), ""); }, bad_constructor },
		{ [] { EXPECT_EQ(V::get_constructor_argument_count(V::INT, -1), -1); }, negative_constructor },
		{ [] {
			 List<MethodInfo> list;
			 V::get_constructor_list(V::VARIANT_MAX, &list);
			 EXPECT_EQ(list.size(), 0);
		 },
				bad_type },
		{ [] {
			 const ConstructOutcome outcome = construct_with(V::VARIANT_MAX, {});
			 EXPECT_EQ(outcome.value, Variant("untouched"));
			 EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_METHOD_NOT_CONST);
		 },
				bad_type },
	};
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(i);
		ReportCapture catcher;
		cases[i].call();
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, cases[i].error);
	}
	// An argument index outside the names is the caller's mistake; it answers empty, silently.
	ReportCapture catcher;
	EXPECT_EQ(V::get_constructor_argument_name(V::VECTOR2, 3, 2), "");
	EXPECT_EQ(V::get_constructor_argument_name(V::VECTOR2, 3, -1), "");
	EXPECT_TRUE(catcher.reports.empty());
}

TEST_F(VariantConstructTest, NoArgumentsGiveEachTypesDefault) {
	Object *no_object = nullptr;
	const Variant defaults[V::VARIANT_MAX] = {
		Variant(), false, 0, 0.0, String(), Vector2(), Vector2i(), Rect2(), Rect2i(), Vector3(), Vector3i(),
		Transform2D(), Vector4(), Vector4i(), Plane(), Quaternion(), AABB(), Basis(), Transform3D(), Projection(),
		Color(0, 0, 0, 1), StringName(), NodePath(), RID(), Variant(no_object), Callable(), Signal(), Dictionary(), Array(),
		PackedByteArray(), PackedInt32Array(), PackedInt64Array(), PackedFloat32Array(), PackedFloat64Array(),
		PackedStringArray(), PackedVector2Array(), PackedVector3Array(), PackedColorArray(), PackedVector4Array()
	};
	for (int t = 0; t < V::VARIANT_MAX; t++) {
		const Variant::Type type = Variant::Type(t);
		SCOPED_TRACE(Variant::get_type_name(type).utf8().get_data());
		const ConstructOutcome outcome = construct_with(type, {});
		EXPECT_EQ(outcome.error.error, CE::CALL_OK);
		EXPECT_EQ(outcome.value.get_type(), type);
		EXPECT_EQ(outcome.value, defaults[t]);
		EXPECT_TRUE(outcome.value.is_zero());

		// zero() of a non-default value of the type gives the same default.
		Variant zeroed = outcome.value;
		zeroed.zero();
		EXPECT_EQ(zeroed, outcome.value);

		// The validated form replaces whatever the result held.
		Variant validated = 12;
		V::get_validated_constructor(type, 0)(&validated, nullptr);
		EXPECT_EQ(validated, defaults[t]);
	}
}

TEST_F(VariantConstructTest, DefaultContainersAreNewEvenWhenTheResultHeldOne) {
	Array held = { 1, 2 };
	Variant result = held;
	Callable::CallError error;
	V::construct(V::ARRAY, result, nullptr, 0, error);
	EXPECT_EQ(held.size(), 2);
	EXPECT_EQ(Array(result).size(), 0);
	EXPECT_FALSE(Array(result).is_same_instance(held));
}

struct ConversionCase {
	const char *label;
	Variant::Type type;
	std::vector<Variant> args;
	Variant expected;
};

// The lookup picks the first entry that accepts the arguments; these are the results scripts see.
TEST_F(VariantConstructTest, ConstructionThroughTheLookup) {
	const Variant nan = std::nan("");
	const ConversionCase cases[] = {
		{ "int of true uses int from int", V::INT, { true }, 1 },
		{ "int of a float truncates", V::INT, { -2.9 }, -2 },
		{ "int of a huge float saturates", V::INT, { 1e300 }, INT64_MAX },
		{ "int of a text", V::INT, { "42" }, 42 },
		{ "int of a name", V::INT, { StringName("17") }, 17 },
		{ "int of a non-number text", V::INT, { "abc" }, String("abc").to_int() },
		{ "float of an int", V::FLOAT, { 3 }, 3.0 },
		{ "float of a text", V::FLOAT, { "2.5" }, 2.5 },
		{ "float of a name", V::FLOAT, { StringName("-1.5") }, -1.5 },
		{ "bool of an int", V::BOOL, { 5 }, true },
		{ "bool of zero", V::BOOL, { 0.0 }, false },
		{ "bool of NaN", V::BOOL, { nan }, true },
		{ "String of a name", V::STRING, { StringName("n") }, "n" },
		{ "String of a path", V::STRING, { NodePath("a/b:c") }, "a/b:c" },
		{ "Vector2 of ints", V::VECTOR2, { 1, 2 }, Vector2(1, 2) },
		{ "Vector2 of an integer vector", V::VECTOR2, { Vector2i(3, -4) }, Vector2(3, -4) },
		{ "Vector2 rounds to single precision", V::VECTOR2, { 0.1, 1e40 }, Vector2(0.1f, INFINITY) },
		{ "Vector2i truncates toward zero", V::VECTOR2I, { Vector2(1.9f, -1.9f) }, Vector2i(1, -1) },
		{ "Vector2i keeps the low 32 bits", V::VECTOR2I, { int64_t(4294967297), -1 }, Vector2i(1, -1) },
		{ "Vector3i keeps the low 32 bits", V::VECTOR3I, { int64_t(2147483648), 0, 0 }, Vector3i(INT32_MIN, 0, 0) },
		{ "Vector4 of floats", V::VECTOR4, { 1.0, 2.0, 3.0, 4.0 }, Vector4(1, 2, 3, 4) },
		{ "Vector4i of a vector", V::VECTOR4I, { Vector4(1.5f, -2.5f, 3, 4) }, Vector4i(1, -2, 3, 4) },
		{ "Rect2 of four numbers", V::RECT2, { 1, 2, 3.5, 4 }, Rect2(1, 2, 3.5f, 4) },
		{ "Rect2 of position and size", V::RECT2, { Vector2(1, 2), Vector2(3, 4) }, Rect2(1, 2, 3, 4) },
		{ "Rect2i of a Rect2", V::RECT2I, { Rect2(1.7f, 2, 3, -4.2f) }, Rect2i(1, 2, 3, -4) },
		{ "Rect2i of four ints", V::RECT2I, { 1, 2, 3, 4 }, Rect2i(1, 2, 3, 4) },
		{ "Transform2D of three columns", V::TRANSFORM2D, { Vector2(1, 2), Vector2(3, 4), Vector2(5, 6) }, Transform2D(1, 2, 3, 4, 5, 6) },
		{ "Transform2D of rotation and position", V::TRANSFORM2D, { 0.5, Vector2(5, 6) }, Transform2D(0.5f, Vector2(5, 6)) },
		{ "Transform2D of rotation, scale, skew, position", V::TRANSFORM2D, { 0.5, Vector2(2, 3), 0.25, Vector2(5, 6) }, Transform2D(0.5f, Vector2(2, 3), 0.25f, Vector2(5, 6)) },
		{ "Plane of a normal", V::PLANE, { Vector3(0, 2, 0) }, Plane(Vector3(0, 2, 0), 0) },
		{ "Plane of a normal and d", V::PLANE, { Vector3(0, 2, 0), 3 }, Plane(0, 2, 0, 3) },
		{ "Plane of a normal and a point", V::PLANE, { Vector3(0, 2, 0), Vector3(1, 3, 5) }, Plane(0, 2, 0, 6) },
		{ "Plane of three points", V::PLANE, { Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1) }, Plane(0, 0, -1, -1) },
		{ "Plane of three equal points", V::PLANE, { Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1) }, Plane(0, 0, 0, 0) },
		{ "Plane of four numbers, not normalised", V::PLANE, { 0, 3, 0, 2 }, Plane(0, 3, 0, 2) },
		{ "Quaternion half turn for opposite vectors", V::QUATERNION, { Vector3(1, 0, 0), Vector3(-1, 0, 0) }, Quaternion(0, 0, 1, 0) },
		{ "Quaternion arc to the same direction", V::QUATERNION, { Vector3(0, 2, 0), Vector3(0, 5, 0) }, Quaternion() },
		{ "Quaternion of four numbers", V::QUATERNION, { 0, 0, 0, 1 }, Quaternion() },
		{ "Quaternion of a basis", V::QUATERNION, { Basis(Vector3(0, 0, 1), 1.0f) }, Basis(Vector3(0, 0, 1), 1.0f).get_quaternion() },
		{ "Quaternion of axis and angle", V::QUATERNION, { Vector3(0, 1, 0), 0.5 }, Quaternion(Vector3(0, 1, 0), 0.5f) },
		{ "AABB of position and size", V::AABB, { Vector3(1, 2, 3), Vector3(4, 5, 6) }, AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)) },
		{ "Basis of three columns", V::BASIS, { Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9) }, Basis(1, 4, 7, 2, 5, 8, 3, 6, 9) },
		{ "Basis of axis and angle", V::BASIS, { Vector3(1, 0, 0), 0.25 }, Basis(Vector3(1, 0, 0), 0.25f) },
		{ "Basis of a quaternion", V::BASIS, { Quaternion(Vector3(0, 1, 0), 0.5f) }, Basis(Quaternion(Vector3(0, 1, 0), 0.5f)) },
		{ "Transform3D of basis and origin", V::TRANSFORM3D, { Basis(), Vector3(1, 2, 3) }, Transform3D(Basis(), Vector3(1, 2, 3)) },
		{ "Transform3D of four vectors", V::TRANSFORM3D, { Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9), Vector3(10, 11, 12) }, Transform3D(Basis(1, 4, 7, 2, 5, 8, 3, 6, 9), Vector3(10, 11, 12)) },
		{ "Projection of a transform", V::PROJECTION, { Transform3D(Basis(), Vector3(1, 2, 3)) }, Projection(Transform3D(Basis(), Vector3(1, 2, 3))) },
		{ "Projection of four columns", V::PROJECTION, { Vector4(1, 0, 0, 0), Vector4(0, 2, 0, 0), Vector4(0, 0, 3, 0), Vector4(4, 5, 6, 1) }, Projection(Vector4(1, 0, 0, 0), Vector4(0, 2, 0, 0), Vector4(0, 0, 3, 0), Vector4(4, 5, 6, 1)) },
		{ "Color with its alpha replaced", V::COLOR, { Color(0.25f, 0.5f, 0.75f, 1), 0.5 }, Color(0.25f, 0.5f, 0.75f, 0.5f) },
		{ "Color of three channels is opaque", V::COLOR, { 1, 0.5, 0 }, Color(1, 0.5f, 0, 1) },
		{ "Color of four channels", V::COLOR, { 1, 0.5, 0, 0.25 }, Color(1, 0.5f, 0, 0.25f) },
		{ "Color of an int reads 0xRRGGBBAA", V::COLOR, { int64_t(0xFF0000FF) }, Color(1, 0, 0, 1) },
		{ "Color of a name uses the code entry", V::COLOR, { StringName("#00ff00") }, Color(0, 1, 0, 1) },
		{ "Color of a colour name", V::COLOR, { StringName("blue") }, Color::named("blue") },
		{ "Color of a code and alpha", V::COLOR, { "#ff0000", 0.5 }, Color(1, 0, 0, 0.5f) },
		{ "StringName of a text", V::STRING_NAME, { "name" }, StringName("name") },
		{ "NodePath of a text", V::NODE_PATH, { "a/b" }, NodePath("a/b") },
		{ "Object of nil is an empty object", V::OBJECT, { Variant() }, Variant((Object *)nullptr) },
		{ "Callable of nil and a text", V::CALLABLE, { Variant(), "f" }, Callable(ObjectID(), "f") },
		{ "Signal of nil and a name", V::SIGNAL, { Variant(), StringName("s") }, Signal(ObjectID(), "s") },
		{ "Nil of nil", V::NIL, { Variant() }, Variant() },
		{ "packed ints of an Array", V::PACKED_INT32_ARRAY, { Array{ "3", 4.7, Variant() } }, PackedInt32Array{ 3, 4, 0 } },
		{ "packed bytes keep the low byte", V::PACKED_BYTE_ARRAY, { Array{ 257, -1 } }, PackedByteArray{ 1, 255 } },
		{ "packed strings of an Array", V::PACKED_STRING_ARRAY, { Array{ "a", 1 } }, PackedStringArray{ "a", "1" } },
		{ "packed colours of an Array", V::PACKED_COLOR_ARRAY, { Array{ Color(1, 0, 0), Vector2(1, 2) } }, PackedColorArray{ Color(1, 0, 0), Color(0, 0, 0, 1) } },
		{ "Array of a packed array", V::ARRAY, { PackedFloat32Array{ 1.5f, 2 } }, Array{ 1.5, 2.0 } },
	};
	for (const ConversionCase &c : cases) {
		SCOPED_TRACE(c.label);
		std::vector<const Variant *> args;
		for (const Variant &arg : c.args) {
			args.push_back(&arg);
		}
		Variant result = "previous";
		CE error; // Starts as CALL_OK: several families only write it when they refuse.
		ReportCapture catcher;
		V::construct(c.type, result, args.data(), (int)args.size(), error);
		EXPECT_TRUE(catcher.reports.empty());
		EXPECT_EQ(error.error, CE::CALL_OK);
		EXPECT_EQ(result.get_type(), c.type);
		EXPECT_EQ(result, c.expected);
	}
}

struct RefusalCase {
	const char *label;
	Variant::Type type;
	std::vector<Variant> args;
	CE::Error error;
	int argument;
	int expected;
	Variant result;
};

TEST_F(VariantConstructTest, RefusalsThroughTheLookup) {
	const Variant untouched = "untouched";
	const RefusalCase cases[] = {
		{ "no entry takes nine arguments", V::VECTOR2, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, CE::CALL_ERROR_INVALID_METHOD, UNTOUCHED, UNTOUCHED, untouched },
		{ "a text among the Vector2 components", V::VECTOR2, { 1, "2" }, CE::CALL_ERROR_INVALID_METHOD, UNTOUCHED, UNTOUCHED, untouched },
		{ "Callable of an object and an int", V::CALLABLE, { Variant((Object *)nullptr), 5 }, CE::CALL_ERROR_INVALID_METHOD, UNTOUCHED, UNTOUCHED, untouched },
		{ "Nil of a value", V::NIL, { 3 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::NIL, untouched },
		{ "Object of an int reaches from-nil", V::OBJECT, { 3 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::NIL, Variant((Object *)nullptr) },
		{ "packed of another packed type", V::PACKED_INT32_ARRAY, { PackedFloat32Array{ 1 } }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::ARRAY, untouched },
		{ "typed Dictionary with a text class name", V::DICTIONARY, { Dictionary(), V::INT, "Node", Variant(), V::INT, StringName(), Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 2, V::STRING_NAME, untouched },
	};
	for (const RefusalCase &c : cases) {
		SCOPED_TRACE(c.label);
		std::vector<const Variant *> args;
		for (const Variant &arg : c.args) {
			args.push_back(&arg);
		}
		ConstructOutcome outcome;
		outcome.value = untouched;
		outcome.error.error = CE::CALL_ERROR_METHOD_NOT_CONST;
		outcome.error.argument = UNTOUCHED;
		outcome.error.expected = UNTOUCHED;
		V::construct(c.type, outcome.value, args.data(), (int)args.size(), outcome.error);
		EXPECT_EQ(outcome.error.error, c.error);
		EXPECT_EQ(outcome.error.argument, c.argument);
		EXPECT_EQ(outcome.error.expected, c.expected);
		EXPECT_EQ(outcome.value, c.result);
	}
}

TEST_F(VariantConstructTest, TypedContainers) {
	const Array base = { 1, 2.0 };
	const ConstructOutcome array = construct_with(V::ARRAY, { base, V::FLOAT, "", Variant() });
	ASSERT_EQ(array.error.error, CE::CALL_ERROR_METHOD_NOT_CONST); // Success leaves the error alone.
	const Array typed = array.value;
	EXPECT_TRUE(typed.is_typed());
	EXPECT_EQ(typed.get_typed_builtin(), (uint32_t)V::FLOAT);
	EXPECT_EQ(typed, (Array{ 1.0, 2.0 }));
	EXPECT_FALSE(typed.is_same_instance(base));

	Dictionary entries;
	entries[1] = "one";
	const ConstructOutcome dictionary = construct_with(V::DICTIONARY, { entries, V::INT, StringName(), Variant(), V::STRING, StringName(), Variant() });
	const Dictionary typed_dictionary = dictionary.value;
	EXPECT_TRUE(typed_dictionary.is_typed_key());
	EXPECT_TRUE(typed_dictionary.is_typed_value());
	EXPECT_EQ(typed_dictionary.get_typed_key_builtin(), (uint32_t)V::INT);
	EXPECT_EQ(typed_dictionary.get_typed_value_builtin(), (uint32_t)V::STRING);
	EXPECT_EQ(typed_dictionary, entries);
}

// Entries called directly, as compiled scripts and extensions do, check what the lookup did not.
TEST_F(VariantConstructTest, EntriesCalledDirectlyCheckTheirOwnArguments) {
	typedef void (*Construct)(Variant &, const Variant **, CE &);
	const Variant untouched = "untouched";
	struct Case {
		const char *label;
		Construct construct;
		std::vector<Variant> args;
		CE::Error error;
		int argument;
		int expected;
		Variant result;
	};
	const Case cases[] = {
		{ "generic family builds even when refusing", VariantConstructor<Vector2, double, double>::construct, { Vector3(1, 2, 3), 2 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::FLOAT, Vector2(0, 2) },
		{ "a later refusal overwrites an earlier one", VariantConstructor<Vector2, double, double>::construct, { "x", Vector3() }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, V::FLOAT, Vector2(0, 0) },
		{ "names still store the converted value", VariantConstructor<StringName, StringName>::construct, { 5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::STRING_NAME, StringName() },
		{ "Signal copies store the converted value", VariantConstructor<Signal, Signal>::construct, { 5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::SIGNAL, Signal() },
		{ "Callable with an int object", VariantConstructorCallableArgs::construct, { 5, "m" }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::OBJECT, untouched },
		{ "Callable with an int method", VariantConstructorCallableArgs::construct, { Variant(), 5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, V::STRING_NAME, untouched },
		{ "Signal with an int name", VariantConstructorSignalArgs::construct, { Variant(), 5 }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, V::STRING_NAME, untouched },
		{ "Object from a non-object gives nil", VariantConstructorObject::construct, { 3 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::OBJECT, Variant() },
		{ "int from an int is not from text", VariantConstructorFromString<int64_t>::construct, { 3 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::STRING, untouched },
		{ "Array from the wrong packed type", VariantConstructorToArray<uint8_t>::construct, { PackedInt32Array() }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::PACKED_BYTE_ARRAY, untouched },
		{ "typed Array without an Array", VariantConstructorTypedArray::construct, { 1, 2, "", Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::ARRAY, untouched },
		{ "typed Array with a float type", VariantConstructorTypedArray::construct, { Array(), 2.0, "", Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 1, V::INT, untouched },
		{ "typed Array with an int class name", VariantConstructorTypedArray::construct, { Array(), 2, 3, Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 2, V::STRING_NAME, untouched },
		{ "typed Dictionary with a float value type", VariantConstructorTypedDictionary::construct, { Dictionary(), 2, StringName(), Variant(), 2.0, StringName(), Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 4, V::INT, untouched },
		{ "typed Dictionary with a text value class", VariantConstructorTypedDictionary::construct, { Dictionary(), 2, StringName(), Variant(), 2, "x", Variant() }, CE::CALL_ERROR_INVALID_ARGUMENT, 5, V::STRING_NAME, untouched },
		{ "empty object from a value", VariantConstructorNilObject::construct, { 3 }, CE::CALL_ERROR_INVALID_ARGUMENT, 0, V::NIL, Variant((Object *)nullptr) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		std::vector<const Variant *> args;
		for (const Variant &arg : c.args) {
			args.push_back(&arg);
		}
		Variant result = untouched;
		CE error;
		error.error = CE::CALL_ERROR_METHOD_NOT_CONST;
		c.construct(result, args.data(), error);
		EXPECT_EQ(error.error, c.error);
		EXPECT_EQ(error.argument, c.argument);
		EXPECT_EQ(error.expected, c.expected);
		EXPECT_EQ(result, c.result);
	}
}

TEST_F(VariantConstructTest, ValidatedAndPointerFormsBuildWhatTheGenericFormBuilds) {
	struct Case {
		const char *label;
		Variant::Type type;
		int constructor;
		std::vector<Variant> args;
		Variant expected;
	};
	const Case cases[] = {
		{ "Vector2i of ints keeps the low bits", V::VECTOR2I, 3, { int64_t(4294967297), -1 }, Vector2i(1, -1) },
		{ "Rect2 of floats", V::RECT2, 4, { 1.0, 2.0, 3.0, 4.0 }, Rect2(1, 2, 3, 4) },
		{ "int of a float", V::INT, 2, { 7.9 }, 7 },
		{ "int of a text", V::INT, 4, { "12" }, 12 },
		{ "float of a text", V::FLOAT, 4, { "0.5" }, 0.5 },
		{ "bool of a float", V::BOOL, 3, { 0.0 }, false },
		{ "String of a path", V::STRING, 3, { NodePath("x/y") }, "x/y" },
		{ "StringName of a text", V::STRING_NAME, 2, { "n" }, StringName("n") },
		{ "Plane of a normal", V::PLANE, 2, { Vector3(1, 0, 0) }, Plane(1, 0, 0, 0) },
		{ "Basis of columns", V::BASIS, 4, { Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9) }, Basis(1, 4, 7, 2, 5, 8, 3, 6, 9) },
		{ "Transform3D of a projection", V::TRANSFORM3D, 4, { Projection() }, Transform3D() },
		{ "Color of a code and alpha", V::COLOR, 6, { "#0000ff", 0.25 }, Color(0, 0, 1, 0.25f) },
		{ "Array of packed strings", V::ARRAY, 8, { PackedStringArray{ "a", "b" } }, Array{ "a", "b" } },
		{ "packed floats of an Array", V::PACKED_FLOAT64_ARRAY, 2, { Array{ 1, "2.5" } }, PackedFloat64Array{ 1, 2.5 } },
		{ "Callable of nil and a name", V::CALLABLE, 2, { Variant((Object *)nullptr), StringName("m") }, Callable(ObjectID(), "m") },
		{ "Signal of nil and a name", V::SIGNAL, 2, { Variant((Object *)nullptr), StringName("s") }, Signal(ObjectID(), "s") },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		std::vector<const Variant *> args;
		for (const Variant &arg : c.args) {
			args.push_back(&arg);
		}
		Variant validated = Array{ 1 }; // Any previous content is released.
		V::get_validated_constructor(c.type, c.constructor)(&validated, args.data());
		EXPECT_EQ(validated, c.expected);
	}
}

// Raw storage of every native type that a test can hold: constructed by the pointer form, read,
// then destroyed with the destructor registry.
template <typename T>
T ptr_construct(Variant::Type p_type, int p_constructor, std::initializer_list<const void *> p_args) {
	alignas(T) unsigned char storage[sizeof(T)];
	std::vector<const void *> args(p_args);
	V::get_ptr_constructor(p_type, p_constructor)(storage, args.data());
	T value = *reinterpret_cast<T *>(storage);
	if (V::has_destructor(p_type)) {
		V::get_ptr_destructor(p_type)(storage);
	}
	return value;
}

TEST_F(VariantConstructTest, PointerFormsReadAndWriteRawNativeValues) {
	const int64_t big = 4294967297, minus_one = -1;
	EXPECT_EQ(ptr_construct<Vector2i>(V::VECTOR2I, 3, { &big, &minus_one }), Vector2i(1, -1));
	const double x = 0.5, y = -2;
	EXPECT_EQ(ptr_construct<Vector2>(V::VECTOR2, 3, { &x, &y }), Vector2(0.5f, -2));
	EXPECT_EQ(ptr_construct<int64_t>(V::INT, 0, {}), 0);
	const bool yes = true;
	EXPECT_EQ(ptr_construct<double>(V::FLOAT, 3, { &yes }), 1.0);
	const String text = "42";
	EXPECT_EQ(ptr_construct<int64_t>(V::INT, 4, { &text }), 42);
	const StringName name("hello");
	EXPECT_EQ(ptr_construct<String>(V::STRING, 2, { &name }), "hello");
	const Array array = { 1, 2.5, "x" };
	EXPECT_EQ(ptr_construct<PackedInt32Array>(V::PACKED_INT32_ARRAY, 2, { &array }), (PackedInt32Array{ 1, 2, 0 }));
	const PackedByteArray bytes = { 7, 8 };
	EXPECT_EQ(ptr_construct<Array>(V::ARRAY, 3, { &bytes }), (Array{ 7, 8 }));
	EXPECT_EQ(ptr_construct<Color>(V::COLOR, 0, {}), Color(0, 0, 0, 1));
	EXPECT_EQ(ptr_construct<Transform2D>(V::TRANSFORM2D, 0, {}), Transform2D());

	// Object values are raw pointers; an absent argument pointer reads as no object.
	Object object;
	Object *pointer = &object;
	EXPECT_EQ(ptr_construct<Object *>(V::OBJECT, 1, { &pointer }), &object);
	EXPECT_EQ(ptr_construct<Object *>(V::OBJECT, 1, { nullptr }), nullptr);
	EXPECT_EQ(ptr_construct<Object *>(V::OBJECT, 0, {}), nullptr);
	const StringName method("m");
	const Callable callable = ptr_construct<Callable>(V::CALLABLE, 2, { &pointer, &method });
	EXPECT_EQ(callable.get_object_id(), object.get_instance_id());
	EXPECT_EQ(callable.get_method(), method);
	const Signal signal = ptr_construct<Signal>(V::SIGNAL, 2, { nullptr, &method });
	EXPECT_TRUE(signal.get_object_id().is_null());
	EXPECT_EQ(signal.get_name(), method);

	// Nil has no raw storage of its own, except the nil-from-nil entry, which writes a nil Variant.
	alignas(Variant) unsigned char storage[sizeof(Variant)];
	memset(storage, 0xAB, sizeof(storage));
	{
		ReportCapture catcher;
		V::get_ptr_constructor(V::NIL, 0)(storage, nullptr);
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].function, "ptr_construct");
		EXPECT_EQ(catcher.reports[0].message, "Cannot ptrcall nil constructor");
		EXPECT_EQ(storage[0], 0xAB);
	}
	const Variant nil;
	const void *nil_arg[] = { &nil };
	V::get_ptr_constructor(V::NIL, 1)(storage, nil_arg);
	EXPECT_EQ(reinterpret_cast<Variant *>(storage)->get_type(), V::NIL);
}

TEST_F(VariantConstructTest, CopiesShareContainersButNotPackedHolders) {
	const Array array = { 1 };
	const ConstructOutcome array_copy = construct_with(V::ARRAY, { array });
	EXPECT_TRUE(Array(array_copy.value).is_same_instance(array));

	const Variant packed = PackedInt32Array{ 1, 2 };
	Variant result = packed; // Shares the holder until the constructor replaces it.
	const Variant *args[] = { &packed };
	CE error;
	V::construct(V::PACKED_INT32_ARRAY, result, args, 1, error);
	EXPECT_FALSE(result.identity_compare(packed));
	EXPECT_EQ(result, packed);
	V::get_validated_constructor(V::PACKED_INT32_ARRAY, 1)(&result, args);
	EXPECT_FALSE(result.identity_compare(packed));
}

TEST_F(VariantConstructTest, AnArgumentMayBeTheResultItself) {
	Variant value = 2.75;
	const Variant *args[] = { &value };
	CE error;
	V::construct(V::INT, value, args, 1, error);
	EXPECT_EQ(value, Variant(2));
	value = Vector2(1.5f, 2.5f);
	V::get_validated_constructor(V::VECTOR2I, 2)(&value, args);
	EXPECT_EQ(value, Variant(Vector2i(1, 2)));
}

TEST_F(VariantConstructTest, ObjectConstructorsShareTheReference) {
	int destroyed = 0;
	struct Counted : RefCounted {
		int *destroyed;
		explicit Counted(int *p_destroyed) :
				destroyed(p_destroyed) {}
		~Counted() override { (*destroyed)++; }
	};
	{
		const Variant held = memnew(Counted(&destroyed));
		Counted *counted = static_cast<Counted *>((Object *)held);
		ASSERT_EQ(counted->get_reference_count(), 1);
		const ConstructOutcome copy = construct_with(V::OBJECT, { held });
		EXPECT_EQ(copy.error.error, CE::CALL_OK);
		EXPECT_EQ((Object *)copy.value, counted);
		EXPECT_EQ(counted->get_reference_count(), 2);

		const ConstructOutcome callable = construct_with(V::CALLABLE, { held, "go" });
		EXPECT_EQ(Callable(callable.value).get_object_id(), counted->get_instance_id());
		EXPECT_EQ(counted->get_reference_count(), 2); // A callable names the object by id only.
	}
	EXPECT_EQ(destroyed, 1);
}

TEST_F(VariantConstructTest, ShortestArcOfZeroVectorsReportsAndGivesTheIdentity) {
	ReportCapture catcher;
	const ConstructOutcome outcome = construct_with(V::QUATERNION, { Vector3(), Vector3(1, 0, 0) });
	EXPECT_EQ(outcome.value, Variant(Quaternion()));
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].message, "The vectors must not be zero.");
}

TEST_F(VariantConstructTest, ConstructorListDescribesEveryEntry) {
	List<MethodInfo> list;
	V::get_constructor_list(V::VECTOR2, &list);
	ASSERT_EQ(list.size(), 4);
	const std::vector<std::vector<std::string>> names = { {}, { "from" }, { "from" }, { "x", "y" } };
	int i = 0;
	for (const MethodInfo &info : list) {
		SCOPED_TRACE(i);
		EXPECT_EQ(info.name, "Vector2");
		EXPECT_EQ(info.return_val.type, V::VECTOR2);
		EXPECT_EQ(info.return_val.name, "");
		EXPECT_EQ(info.flags, (uint32_t)METHOD_FLAGS_DEFAULT);
		ASSERT_EQ(info.arguments.size(), (int64_t)names[i].size());
		for (int a = 0; a < info.arguments.size(); a++) {
			EXPECT_EQ(info.arguments[a].name, names[i][a].c_str());
			EXPECT_EQ(info.arguments[a].type, V::get_constructor_argument_type(V::VECTOR2, i, a));
			EXPECT_EQ(info.arguments[a].usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
		}
		i++;
	}
	// Appends: the list keeps what it held.
	V::get_constructor_list(V::RID, &list);
	EXPECT_EQ(list.size(), 6);
}

TEST_F(VariantConstructTest, UnregisteringEmptiesEveryList) {
	V::_unregister_variant_constructors();
	for (int t = 0; t < V::VARIANT_MAX; t++) {
		EXPECT_EQ(V::get_constructor_count(Variant::Type(t)), 0);
	}
	Variant result = 5;
	CE error;
	V::construct(V::INT, result, nullptr, 0, error);
	EXPECT_EQ(error.error, CE::CALL_ERROR_INVALID_METHOD);
	EXPECT_EQ(result, Variant(5));

	V::_register_variant_constructors();
	EXPECT_EQ(V::get_constructor_count(V::ARRAY), 13);
}

} // namespace
