// Tests for Variant text forms, call error messages and values handed to the formatters.
#include "core/variant/variant.h"

#include "core/object/object.h"
#include "core/string/vformat.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using VariantTextTest = NameTableTest;
using VariantTextObjectTest = FreshObjectDBTest;

TEST_F(VariantTextTest, TextFormPerType) {
	struct Case {
		Variant value;
		const char *text;
	};
	const Case cases[] = {
		{ Variant(), "<null>" },
		{ Variant(true), "true" },
		{ Variant(false), "false" },
		{ Variant(-42), "-42" },
		{ Variant(2.0), "2.0" },
		{ Variant(0.5), "0.5" },
		{ Variant("a\"b"), "a\"b" },
		{ Variant(StringName("name")), "name" },
		{ Variant(NodePath("a/b")), "a/b" },
		{ Variant(RID::from_uint64(5)), "RID(5)" },
		{ Variant(Vector2(1, 2)), "(1.0, 2.0)" },
		{ Variant(Vector3i(1, 2, 3)), "(1, 2, 3)" },
		{ Variant(Callable()), "null::null" },
		{ Variant(Signal(ObjectID(), StringName("pressed"))), "null::[signal]pressed" },
		{ Variant(Array()), "[]" },
		{ Variant(Dictionary()), "{  }" },
		{ Variant(Vector<int32_t>()), "[]" },
		{ Variant(Vector<uint8_t>{ 1, 2 }), "[1, 2]" },
		{ Variant(Vector<String>{ "x" }), "[\"x\"]" },
		{ Variant(Vector<double>{ 1, 0.25 }), "[1.0, 0.25]" },
		{ Variant(Vector<Vector2>{ Vector2(1, 2) }), "[(1.0, 2.0)]" },
		{ Variant((const Object *)nullptr), "<Object#null>" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(c.value.stringify(), c.text);
		EXPECT_EQ(String(c.value), c.text);
	}
	// Math types use their own text forms.
	EXPECT_EQ(String(Variant(Color(1, 0, 0))), String(Color(1, 0, 0)));
	EXPECT_EQ(String(Variant(Transform3D())), String(Transform3D()));
	EXPECT_EQ(String(Variant(Plane(0, 1, 0, 2))), String(Plane(0, 1, 0, 2)));
}

TEST_F(VariantTextTest, ContainersQuoteAndEscapeTextElements) {
	const Variant array = Array{ Variant(1), Variant("x"), Variant(StringName("y")), Variant(NodePath("z")) };
	EXPECT_EQ(String(array), "[1, \"x\", &\"y\", ^\"z\"]");
	// Three characters alone, six inside an array.
	EXPECT_EQ(String(Variant(Array{ Variant("a\"b") })), "[\"a\\\"b\"]");
	EXPECT_EQ(String(Variant(Array{ Variant(Array{ Variant("\n") }) })), "[[\"\\n\"]]");

	Dictionary d;
	d[Variant("b")] = Variant(1);
	d[Variant("a")] = Variant(Array{ Variant(2) });
	EXPECT_EQ(String(Variant(d)), "{ \"b\": 1, \"a\": [2] }") << "insertion order, not sorted";
	EXPECT_EQ(stringify_variant_clean(Variant(StringName("q\"")), 0), "&\"q\\\"\"");
	EXPECT_EQ(stringify_variant_clean(Variant(5), 0), "5");
}

TEST(VariantText, SelfContainingArrayStopsAfterTheLimit) {
	Array a;
	a.resize(1);
	a[0] = a;
	ReportCapture catcher;
	const String text = Variant(a);
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].function, "stringify");
	EXPECT_EQ(catcher.reports[0].error, "Condition \"recursion_count > 100\" is true. Returning: \"[...]\"");
	EXPECT_EQ(catcher.reports[0].message, "Maximum array recursion reached!");
	String expected;
	for (int i = 0; i < 101; i++) {
		expected += "[";
	}
	expected += "[...]";
	for (int i = 0; i < 101; i++) {
		expected += "]";
	}
	EXPECT_EQ(text, expected);
	a[0] = Variant();
}

TEST(VariantText, SelfContainingDictionaryStopsAfterTheLimit) {
	Dictionary d;
	d[Variant(1)] = d;
	ReportCapture catcher;
	const String text = Variant(d);
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Condition \"recursion_count > 100\" is true. Returning: \"{ ... }\"");
	EXPECT_EQ(catcher.reports[0].message, "Maximum dictionary recursion reached!");
	String expected;
	for (int i = 0; i < 101; i++) {
		expected += "{ 1: ";
	}
	expected += "{ ... }";
	for (int i = 0; i < 101; i++) {
		expected += " }";
	}
	EXPECT_EQ(text, expected);
	d[Variant(1)] = Variant();
}

class Named : public Object {
	QNCLASS(Named, Object);
};

TEST_F(VariantTextObjectTest, ObjectsLiveAndFreed) {
	Named *object = memnew(Named);
	const Variant v(object);
	EXPECT_EQ(String(v), object->to_string());
	EXPECT_EQ(String(Variant(Callable(object->get_instance_id(), "jump"))), "Named::jump");
	EXPECT_EQ(String(Variant(Signal(object->get_instance_id(), "hit"))), "Named::[signal]hit");
	const Callable dead_callable(object->get_instance_id(), "jump");
	memdelete(object);
	EXPECT_EQ(String(v), "<Freed Object>");
	EXPECT_EQ(String(Variant(dead_callable)), "null::jump");
}

TEST(VariantText, ConstructFromStringOnlyClears) {
	Variant value(Vector<int32_t>{ 1 });
	Variant::construct_from_string("[1, 2]", value);
	EXPECT_EQ(value.get_type(), Variant::NIL);
}

TEST_F(VariantTextTest, CallErrorTexts) {
	const Variant text("x");
	const Variant *args[] = { &text };
	struct Case {
		Callable::CallError::Error error;
		int argument;
		int expected;
		const Variant **args;
		int argcount;
		const char *message;
	};
	const Case cases[] = {
		{ Callable::CallError::CALL_OK, 0, 0, args, 1, "Call OK" },
		{ Callable::CallError::CALL_ERROR_INVALID_METHOD, 0, 0, args, 1, "'f': Method not found" },
		{ Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::INT, args, 1, "'f': Cannot convert argument 1 from String to int" },
		{ Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::INT, nullptr, 1, "'f': Cannot convert argument 1 from [missing argptr, type unknown] to int" },
		{ Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 5, Variant::INT, args, 1, "'f': Cannot convert argument 6 from [missing argptr, type unknown] to int" },
		{ Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS, 0, 0, args, 1, "'f': Method expected 0 argument(s), but called with 1" },
		{ Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 2, args, 1, "'f': Method expected 2 argument(s), but called with 1" },
		{ Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL, 0, 0, args, 1, "'f': Instance is null" },
		{ Callable::CallError::CALL_ERROR_METHOD_NOT_CONST, 0, 0, args, 1, "'f': Method not const in const instance" },
		{ Callable::CallError::Error(99), 0, 0, args, 1, "'f': " },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		Callable::CallError error;
		error.error = c.error;
		error.argument = c.argument;
		error.expected = c.expected;
		EXPECT_EQ(Variant::get_call_error_text("f", c.args, c.argcount, error), c.message);
	}
}

TEST_F(VariantTextObjectTest, CallErrorTextNamesTheClass) {
	Named *object = memnew(Named);
	Callable::CallError error;
	error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
	error.expected = 1;
	EXPECT_EQ(Variant::get_call_error_text(object, "jump", nullptr, 0, error), "'Named::jump': Method expected 1 argument(s), but called with 0");
	// A standard callable adds nothing: the text is the target's.
	EXPECT_EQ(Variant::get_callable_error_text(Callable(object->get_instance_id(), "jump"), nullptr, 0, error), "'Named::jump': Method expected 1 argument(s), but called with 0");
	memdelete(object);
}

// A wrapper that drops trailing arguments and adds bound ones, as the argument wrappers do.
class Wrapper : public CallableCustom {
	int unbound;
	Vector<Variant> bound;

public:
	uint32_t hash() const override { return 0; }
	String get_as_text() const override { return "Wrapper"; }
	static bool equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }
	CompareEqualFunc get_compare_equal_func() const override { return &equal; }
	CompareLessFunc get_compare_less_func() const override { return &less; }
	StringName get_method() const override { return "target"; }
	ObjectID get_object() const override { return ObjectID(); }
	void call(const Variant **, int, Variant &r_return_value, Callable::CallError &) const override { r_return_value = Variant(); }
	int get_bound_arguments_count() const override { return (int)bound.size(); }
	void get_bound_arguments(Vector<Variant> &r_arguments) const override { r_arguments = bound; }
	int get_unbound_arguments_count() const override { return unbound; }

	Wrapper(int p_unbound, const Vector<Variant> &p_bound) :
			unbound(p_unbound), bound(p_bound) {}
};

TEST_F(VariantTextTest, CallableErrorTextCountsUnboundAndBoundArguments) {
	Callable::CallError error;
	error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
	error.expected = Variant::INT;

	const Callable unbinds(memnew(Wrapper(2, Vector<Variant>())));
	const Variant one(1);
	const Variant *args[] = { &one, &one, &one };
	EXPECT_EQ(Variant::get_callable_error_text(unbinds, args, 1, error), "Callable unbinds 2 arguments, but called with 1");

	// The target got the first argument, then the bound "s": argument 2 (index 1) is the bound one.
	const Callable binds(memnew(Wrapper(1, Vector<Variant>{ Variant("s") })));
	error.argument = 1;
	EXPECT_EQ(Variant::get_callable_error_text(binds, args, 2, error), "'target': Cannot convert argument 2 from String to int");
	error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
	error.expected = 1;
	EXPECT_EQ(Variant::get_callable_error_text(binds, args, 3, error), "'target': Method expected 1 argument(s), but called with 3");
}

TEST(VariantText, CallWrapperErrors) {
	struct Case {
		Callable::CallError::Error error;
		int argument;
		int expected;
		const char *report; // Null: nothing printed.
	};
	const Case cases[] = {
		{ Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::FLOAT, "Invalid type for argument #0, expected 'float'." },
		{ Callable::CallError::CALL_ERROR_INVALID_METHOD, 0, 0, "Invalid method 'grow' for type 'int'." },
		{ Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS, 0, 0, "Too many arguments for method 'grow'" },
		{ Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 3, nullptr },
		{ Callable::CallError::CALL_OK, 0, 0, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.error);
		Variant value(4);
		Callable::CallError error;
		error.error = c.error;
		error.argument = c.argument;
		error.expected = c.expected;
		ReportCapture catcher;
		value._variant_call_error("grow", error);
		if (!c.report) {
			EXPECT_TRUE(catcher.reports.empty());
			continue;
		}
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].function, "_variant_call_error");
		EXPECT_EQ(catcher.reports[0].error, c.report);
	}
}

TEST_F(VariantTextTest, ValuesFeedTheFormatters) {
	EXPECT_EQ(vformat("%s and %d", Variant("text"), Variant(42)), "text and 42");
	EXPECT_EQ(vformat("%s", Variant()), "<null>");
	EXPECT_EQ(vformat("%.1f", Variant(2)), "2.0");
	EXPECT_EQ(vformat("%s", Variant(Array{ Variant("x") })), "[\"x\"]");
	EXPECT_EQ(vformat("%v", Variant(Vector2i(1, 2))), String("(1.000000, 2.000000)"));
	EXPECT_EQ(vformat("%s", Variant(StringName("n"))), "n");
	ReportCapture catcher;
	EXPECT_EQ(vformat("%d", Variant("x")), "");
	EXPECT_EQ(catcher.reports.size(), 1u);
}

} // namespace
