// Tests for the builtin method registry: registration, signature hashes, calls by name and their
// argument checks, the validated and pointer forms, callables over builtin methods, and constants.
#include "core/object/property_info.h"
#include "core/variant/variant_builtin_binder.h"

#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BuiltinRegistryTest = VariantCallTest;

int fixture_function(String *p_instance, int p_a) {
	return p_instance->length() + p_a;
}

TEST_F(BuiltinRegistryTest, RegistrationKeepsTheFirstAndRefusesMismatchedNames) {
	bind_method<Projection, &Projection::determinant>("test_twice", {});
	bind_method<Projection, &Projection::is_orthogonal>("test_twice", {});
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"builtin_method_info[T::get_base_type()].has(name)\" is true.");
	EXPECT_EQ(capture.reports[0].function, "register_builtin_method");
	// The first record stays: determinant returns a float, is_orthogonal a bool.
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::PROJECTION, "test_twice"), Variant::FLOAT);
	List<StringName> names;
	Variant::get_builtin_method_list(Variant::PROJECTION, &names);
	int listed = 0;
	for (const StringName &name : names) {
		listed += name == StringName("test_twice");
	}
	EXPECT_EQ(listed, 1);
	capture.reports.clear();

	bind_function<String, &fixture_function, true>("test_too_few_names", {});
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"!imi.is_vararg && imi.argument_count != imi.argument_names.size()\" is true.");
	EXPECT_FALSE(Variant::has_builtin_method(Variant::STRING, "test_too_few_names"));
	capture.reports.clear();

	// Compatibility records need a current method, and are found only by their hash.
	bind_compat_method<Projection, &Projection::is_orthogonal>("test_no_current", {});
	EXPECT_EQ(capture.reports.size(), 1u);
	capture.reports.clear();
	bind_compat_method<Projection, &Projection::is_orthogonal>("test_twice", {});
	const Vector<uint32_t> hashes = Variant::get_builtin_method_compatibility_hashes(Variant::PROJECTION, "test_twice");
	ASSERT_EQ(hashes.size(), 1);
	EXPECT_NE(hashes[0], Variant::get_builtin_method_hash(Variant::PROJECTION, "test_twice"));
	EXPECT_EQ(Variant::get_ptr_builtin_method_with_compatibility(Variant::PROJECTION, "test_twice", Variant::get_builtin_method_hash(Variant::PROJECTION, "test_twice")), Variant::get_ptr_builtin_method(Variant::PROJECTION, "test_twice"));
	EXPECT_NE(Variant::get_ptr_builtin_method_with_compatibility(Variant::PROJECTION, "test_twice", hashes[0]), nullptr);
	EXPECT_NE(Variant::get_ptr_builtin_method_with_compatibility(Variant::PROJECTION, "test_twice", hashes[0]), Variant::get_ptr_builtin_method(Variant::PROJECTION, "test_twice"));
	EXPECT_EQ(Variant::get_ptr_builtin_method_with_compatibility(Variant::PROJECTION, "test_twice", hashes[0] + 1), nullptr);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(BuiltinRegistryTest, SameNameOnTwoTypesGivesTwoRecords) {
	EXPECT_TRUE(Variant::has_builtin_method(Variant::STRING, "length"));
	EXPECT_TRUE(Variant::has_builtin_method(Variant::VECTOR2, "length"));
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::STRING, "length"), Variant::INT);
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::VECTOR2, "length"), Variant::FLOAT);
}

TEST_F(BuiltinRegistryTest, TypesWithoutMethodsAndBadTypes) {
	for (Variant::Type type : { Variant::NIL, Variant::BOOL, Variant::INT, Variant::FLOAT, Variant::OBJECT }) {
		EXPECT_EQ(Variant::get_builtin_method_count(type), 0) << Variant::get_type_name(type).utf8().get_data();
	}
	EXPECT_EQ(Variant::get_builtin_method_count(Variant::Type(39)), -1);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_NE(capture.reports[0].error.find("p_type"), std::string::npos);
	capture.reports.clear();

	EXPECT_EQ(Variant::get_builtin_method_argument_count(Variant::STRING, "no_such_method"), 0);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Parameter \"method\" is null.");
	capture.reports.clear();

	// The list query appends.
	List<StringName> names;
	names.push_back("already");
	Variant::get_builtin_method_list(Variant::ARRAY, &names);
	EXPECT_EQ(names.front()->get(), StringName("already"));
	EXPECT_EQ(names.size(), 1 + Variant::get_builtin_method_count(Variant::ARRAY));
}

TEST_F(BuiltinRegistryTest, SignatureHashesAndDescriptions) {
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::STRING, "length"), 0xBD229528u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::STRING, "substr"), 0x2EF0DD95u);

	const MethodInfo substr = Variant::get_builtin_method_info(Variant::STRING, "substr");
	EXPECT_EQ(substr.name, String("substr"));
	EXPECT_EQ(substr.return_val.type, Variant::STRING);
	EXPECT_EQ(substr.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_CONST));
	ASSERT_EQ(substr.arguments.size(), 2);
	EXPECT_EQ(substr.arguments[1].name, String("len"));
	EXPECT_EQ(substr.arguments[1].type, Variant::INT);
	EXPECT_EQ(substr.default_arguments.size(), 1);

	const MethodInfo get = Variant::get_builtin_method_info(Variant::ARRAY, "get");
	EXPECT_EQ(get.return_val.usage & PROPERTY_USAGE_NIL_IS_VARIANT, uint32_t(PROPERTY_USAGE_NIL_IS_VARIANT));
	EXPECT_TRUE(Variant::is_builtin_method_static(Variant::STRING, "num"));
	EXPECT_EQ(Variant::get_builtin_method_info(Variant::STRING, "num").flags & METHOD_FLAG_STATIC, uint32_t(METHOD_FLAG_STATIC));

	// The type getter answers NIL outside the parameters and for a parameter of any type.
	const BuiltinMethodEntry *set = variant_builtin_methods(Variant::ARRAY).getptr("set");
	ASSERT_NE(set, nullptr);
	EXPECT_EQ(set->get_argument_type(-1), Variant::NIL);
	EXPECT_EQ(set->get_argument_type(0), Variant::INT);
	EXPECT_EQ(set->get_argument_type(1), Variant::NIL);
	EXPECT_EQ(set->get_argument_type(2), Variant::NIL);
}

TEST_F(BuiltinRegistryTest, CallsCheckCountsAndDefaults) {
	Variant text = "abcdef";
	Variant path = NodePath("a/b/c:x");
	Array data;
	data.push_back(1);
	data.push_back(2);
	data.push_back(3);
	Variant array = data;
	Variant nil;

	struct Case {
		const char *what;
		Variant *base;
		const char *method;
		std::vector<Variant> args;
		CE::Error error;
		int expected;
		Variant ret;
	};
	const Case cases[] = {
		{ "substr takes len from its default", &text, "substr", { 2 }, CE::CALL_OK, UNTOUCHED, "cdef" },
		{ "substr with both", &text, "substr", { 1, 2 }, CE::CALL_OK, UNTOUCHED, "bc" },
		{ "substr with three", &text, "substr", { 1, 2, 3 }, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 2, "kept" },
		{ "substr with none", &text, "substr", {}, CE::CALL_ERROR_TOO_FEW_ARGUMENTS, 2, "kept" },
		{ "slice takes 2147483647", &path, "slice", { 1 }, CE::CALL_OK, UNTOUCHED, NodePath("b/c:x") },
		{ "get with two", &array, "get", { 0, 1 }, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 1, "kept" },
		{ "push_back with two clears the return", &array, "push_back", { 0, 1 }, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 1, Variant() },
		{ "set with three leaves the return", &array, "set", { 0, 1, 2 }, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 2, "kept" },
		{ "unknown method", &text, "no_such_method", {}, CE::CALL_ERROR_INVALID_METHOD, UNTOUCHED, "kept" },
		{ "any method of nil", &nil, "length", {}, CE::CALL_ERROR_INVALID_METHOD, UNTOUCHED, "kept" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<const Variant *> pointers;
		for (const Variant &arg : c.args) {
			pointers.push_back(&arg);
		}
		Variant ret = "kept";
		CE error;
		error.error = CE::CALL_ERROR_METHOD_NOT_CONST;
		error.expected = UNTOUCHED;
		c.base->callp(StringName(c.method), pointers.data(), (int)pointers.size(), ret, error);
		EXPECT_EQ(error.error, c.error);
		EXPECT_EQ(error.expected, c.expected);
		EXPECT_EQ(ret, c.ret);
	}
	EXPECT_EQ(data.size(), 3); // No failed call reached the array.
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(BuiltinRegistryTest, RefusedArgumentsStopTheCall) {
	Array data;
	data.push_back(1);
	data.push_back(2);
	data.push_back(3);
	Variant array = data;

	MethodCall outcome = call_on(array, "set", { "0", 9 });
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(outcome.error.argument, 0);
	EXPECT_EQ(outcome.error.expected, Variant::INT);
	EXPECT_EQ(outcome.ret, Variant("kept"));
	EXPECT_EQ(data[0], Variant(1));

	// With two refused arguments the record names the second.
	Variant text = "abcdef";
	outcome = call_on(text, "substr", { Vector2(), Array() });
	EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(outcome.error.argument, 1);
	EXPECT_EQ(outcome.ret, Variant("kept"));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(BuiltinRegistryTest, ArrayElementAccessChecksTheIndex) {
	Array data;
	data.push_back(1);
	data.push_back(2);
	data.push_back(3);
	Variant array = data;

	for (int64_t index : { int64_t(-1), int64_t(3) }) {
		MethodCall outcome = call_on(array, "get", { index });
		EXPECT_EQ(outcome.error.error, CE::CALL_OK);
		EXPECT_EQ(outcome.ret, Variant());
		outcome = call_on(array, "set", { index, 7 });
		EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	}
	const std::vector<std::string> texts = capture.texts();
	ASSERT_EQ(texts.size(), 4u);
	EXPECT_EQ(texts[0], "Index p_index = -1 is out of bounds (p_instance->size() = 3).");
	EXPECT_EQ(capture.reports[0].function, "func_Array_get");
	EXPECT_EQ(capture.reports[1].function, "func_Array_set");
	EXPECT_EQ(data.size(), 3);
	EXPECT_EQ(data[2], Variant(3));
	capture.reports.clear();

	EXPECT_EQ(call_on(array, "get", { 1 }).ret, Variant(2));
	EXPECT_EQ(call_on(array, "set", { 1, "two" }).error.error, CE::CALL_OK);
	EXPECT_EQ(data[1], Variant("two"));
}

TEST_F(BuiltinRegistryTest, CallConstRefusesChangingAndStaticMethods) {
	Variant text = "abc";
	Variant ret = "kept";
	CE error;
	text.call_const("num", nullptr, 0, ret, error);
	EXPECT_EQ(error.error, CE::CALL_ERROR_METHOD_NOT_CONST);
	Variant array = Array();
	const Variant value = 1;
	const Variant *args[] = { &value };
	array.call_const("push_back", args, 1, ret, error);
	EXPECT_EQ(error.error, CE::CALL_ERROR_METHOD_NOT_CONST);
	EXPECT_EQ(Array(array).size(), 0);
	text.call_const("length", nullptr, 0, ret, error);
	EXPECT_EQ(error.error, CE::CALL_OK);
	EXPECT_EQ(ret, Variant(3));
}

// The three forms of each registered method give the same result on the same input.
TEST_F(BuiltinRegistryTest, TheThreeFormsAgree) {
	struct Case {
		Variant::Type type;
		const char *method;
		Variant base;
		std::vector<Variant> args;
		Variant expected;
	};
	Array data;
	data.push_back("a");
	data.push_back("b");
	const Case cases[] = {
		{ Variant::STRING, "length", "hello", {}, 5 },
		{ Variant::STRING, "substr", "hello", { 1, 3 }, "ell" },
		{ Variant::STRING, "num", Variant(), { 2.5, 2 }, "2.5" },
		{ Variant::VECTOR2, "length", Vector2(3, 4), {}, 5.0 },
		{ Variant::ARRAY, "size", data, {}, 2 },
		{ Variant::ARRAY, "get", data, { 1 }, "b" },
		{ Variant::NODE_PATH, "slice", NodePath("a/b/c"), { 0, 2 }, NodePath("a/b") },
		{ Variant::RID, "is_valid", RID::from_uint64(5), {}, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		std::vector<const Variant *> pointers;
		for (const Variant &arg : c.args) {
			pointers.push_back(&arg);
		}
		Variant base = c.base;
		Variant ret;
		CE error;
		if (Variant::is_builtin_method_static(c.type, c.method)) {
			Variant::call_static(c.type, c.method, pointers.data(), (int)pointers.size(), ret, error);
		} else {
			base.callp(c.method, pointers.data(), (int)pointers.size(), ret, error);
		}
		EXPECT_EQ(error.error, CE::CALL_OK);
		EXPECT_EQ(ret, c.expected);

		Variant validated;
		Callable::CallError construct_error;
		Variant::construct(c.expected.get_type(), validated, nullptr, 0, construct_error);
		Variant::get_validated_builtin_method(c.type, c.method)(&base, pointers.data(), (int)pointers.size(), &validated);
		EXPECT_EQ(validated, c.expected);
	}

	// The pointer form on raw values: integers as 64 bits, floats as doubles, bool as one byte.
	String hello = "hello";
	int64_t from = 1, len = 3;
	const void *substr_args[] = { &from, &len };
	String piece;
	Variant::get_ptr_builtin_method(Variant::STRING, "substr")(&hello, substr_args, &piece, 2);
	EXPECT_EQ(piece, String("ell"));

	Vector2 v(3, 4);
	double length = 0;
	Variant::get_ptr_builtin_method(Variant::VECTOR2, "length")(&v, nullptr, &length, 0);
	EXPECT_DOUBLE_EQ(length, 5.0);

	int64_t index = 0;
	const void *get_args[] = { &index };
	Variant element = "kept";
	Variant::get_ptr_builtin_method(Variant::ARRAY, "get")(&data, get_args, &element, 1);
	EXPECT_EQ(element, Variant("a"));

	for (uint64_t id : { uint64_t(0), uint64_t(9) }) {
		RID rid = RID::from_uint64(id);
		uint8_t bytes[2] = { 0xAA, 0xAA };
		Variant::get_ptr_builtin_method(Variant::RID, "is_valid")(&rid, nullptr, bytes, 0);
		EXPECT_EQ(bytes[0], id != 0 ? 1 : 0);
		EXPECT_EQ(bytes[1], 0xAA); // One byte written, no more.
	}
}

TEST_F(BuiltinRegistryTest, CallablesOverBuiltinMethods) {
	const Callable length = Callable::create(Vector2(3, 4), "length");
	EXPECT_TRUE(length.is_valid());
	EXPECT_EQ(length.callv(Array()), Variant(5.0));
	EXPECT_EQ(String(length), String("Vector2::length"));
	bool valid = false;
	EXPECT_EQ(length.get_argument_count(&valid), 0);
	EXPECT_TRUE(valid);
	EXPECT_EQ(length.get_object_id(), ObjectID());

	const Callable same = Callable::create(Vector2(3, 4), "length");
	EXPECT_EQ(length, same);
	EXPECT_EQ(length.hash(), same.hash());
	EXPECT_NE(length, Callable::create(Vector2(1, 0), "length"));

	const Callable missing = Callable::create(String("x"), "no_such_method");
	EXPECT_FALSE(missing.is_valid());
	EXPECT_EQ(missing.get_argument_count(&valid), 0);
	EXPECT_FALSE(valid);
	Variant ret;
	CE error;
	missing.callp(nullptr, 0, ret, error);
	EXPECT_EQ(error.error, CE::CALL_ERROR_INSTANCE_IS_NULL);

	// An array's callable changes the shared data; a member read gives the same kind of callable.
	Array data;
	Callable push = Callable::create(data, "push_back");
	Array four;
	four.push_back(4);
	push.callv(four);
	EXPECT_EQ(data.size(), 1);
	bool member_valid = false;
	const Variant via_member = Variant(Vector2(3, 4)).get_named("length", member_valid);
	EXPECT_TRUE(member_valid);
	EXPECT_EQ(Callable(via_member), length);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(BuiltinRegistryTest, ConstantsAndEnums) {
	bool valid = false;
	EXPECT_EQ(Variant::get_constant_value(Variant::VECTOR2, "UP", &valid), Variant(Vector2(0, -1)));
	EXPECT_TRUE(valid);
	EXPECT_EQ(Variant::get_constant_value(Variant::VECTOR3, "UP"), Variant(Vector3(0, 1, 0)));
	EXPECT_EQ(Variant::get_constant_value(Variant::VECTOR3, "MODEL_FRONT"), Variant(Vector3(0, 0, 1)));

	List<StringName> colors;
	Variant::get_constants_for_type(Variant::COLOR, &colors);
	ASSERT_EQ(colors.size(), 146);
	EXPECT_EQ(colors.front()->get(), StringName("ALICE_BLUE"));
	EXPECT_EQ(colors.back()->get(), StringName("YELLOW_GREEN"));
	EXPECT_EQ(Color(Variant::get_constant_value(Variant::COLOR, "TRANSPARENT")).a, 0.0f);

	valid = true;
	EXPECT_EQ(Variant::get_constant_value(Variant::VECTOR2, "NO_SUCH", &valid), Variant(-1));
	EXPECT_FALSE(valid);
	EXPECT_EQ(Variant::get_constants_count_for_type(Variant::STRING), 0);

	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR3, "Axis", "AXIS_Z", &valid), 2);
	EXPECT_TRUE(valid);
	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR2, "Axis", "AXIS_Z", &valid), -1);
	EXPECT_FALSE(valid);
	EXPECT_EQ(Variant::get_enum_for_enumeration(Variant::PROJECTION, "PLANE_TOP"), StringName("Planes"));
	List<StringName> members;
	Variant::get_enumerations_for_enum(Variant::VECTOR4, "Axis", &members);
	EXPECT_EQ(members.size(), 4);

	// A member name already used by another enum of the type is refused; the first stays.
	_VariantCall::add_enum_constant(Variant::VECTOR2, "TestOther", "AXIS_X", 5);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"enum_data[p_type].value_to_enum.has(p_enumeration_name)\" is true.");
	EXPECT_EQ(Variant::get_enum_for_enumeration(Variant::VECTOR2, "AXIS_X"), StringName("Axis"));
	EXPECT_FALSE(Variant::has_enum(Variant::VECTOR2, "TestOther"));
}

} // namespace
