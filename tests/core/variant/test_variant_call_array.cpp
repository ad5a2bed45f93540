// Tests for Array's builtin method table: its records and the methods called by name.
#include "tests/core/variant/container_test_support.h"
#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

namespace {

using container_test::callable2;

Array ints(std::initializer_list<int> p_values) {
	Array out;
	for (int v : p_values) {
		out.push_back(v);
	}
	return out;
}

class ArrayCallTest : public VariantCallTest {};

TEST_F(ArrayCallTest, TableListsEveryMethodInOrderWithItsRecord) {
	const std::vector<std::string> expected = { "size", "is_empty", "clear", "hash", "assign", "get", "set", "push_back",
		"push_front", "append", "append_array", "resize", "insert", "remove_at", "fill", "erase", "front", "back",
		"pick_random", "find", "find_custom", "rfind", "rfind_custom", "count", "has", "pop_back", "pop_front", "pop_at",
		"sort", "sort_custom", "shuffle", "bsearch", "bsearch_custom", "reverse", "duplicate", "duplicate_deep", "slice",
		"filter", "map", "reduce", "any", "all", "max", "min", "is_typed", "is_same_typed", "get_typed_builtin",
		"get_typed_class_name", "get_typed_script", "make_read_only", "is_read_only" };
	EXPECT_EQ(method_names(Variant::ARRAY), expected);

	const Variant::Type A = Variant::ARRAY;
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(A, "slice"), Vector<Variant>({ 2147483647, 1, false }));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(A, "reduce"), Vector<Variant>({ Variant() }));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(A, "rfind"), Vector<Variant>({ -1 }));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(A, "duplicate_deep"), Vector<Variant>({ 1 }));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(A, "bsearch_custom"), Vector<Variant>({ true }));
	EXPECT_TRUE(Variant::is_builtin_method_const(A, "get"));
	EXPECT_FALSE(Variant::is_builtin_method_const(A, "set"));
	EXPECT_TRUE(Variant::is_builtin_method_const(A, "duplicate_deep"));
	EXPECT_FALSE(Variant::is_builtin_method_const(A, "pop_back"));
	EXPECT_EQ(Variant::get_builtin_method_return_type(A, "resize"), Variant::INT);
	EXPECT_FALSE(Variant::has_builtin_method_return_value(A, "push_back"));
	EXPECT_TRUE(Variant::has_builtin_method_return_value(A, "front")); // Any value: NIL with a return.
	EXPECT_EQ(Variant::get_builtin_method_argument_type(A, "bsearch_custom", 1), Variant::CALLABLE);
	EXPECT_EQ(Variant::get_builtin_method_argument_type(A, "duplicate_deep", 0), Variant::INT);
	EXPECT_EQ(Variant::get_builtin_method_argument_name(A, "insert", 0), String("position"));
}

TEST_F(ArrayCallTest, SliceBoundsAndSteps) {
	struct Case {
		std::vector<Variant> args;
		Array expected;
		const char *message;
	};
	const Case cases[] = {
		{ { 1 }, ints({ 1, 2, 3, 4 }), "" },
		{ { 1, 4, 2 }, ints({ 1, 3 }), "" },
		{ { -1, -6, -1 }, ints({ 4, 3, 2, 1, 0 }), "" },
		{ { 4, 0, 1 }, Array(), "Slice step is positive, but bounds are decreasing." },
		{ { 10 }, Array(), "" },
		{ { 0, 5, 0 }, Array(), "Slice step cannot be zero." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		Variant data = ints({ 0, 1, 2, 3, 4 });
		EXPECT_EQ(call_ok(data, "slice", c.args), Variant(c.expected));
		const std::vector<std::string> texts = capture.texts();
		capture.reports.clear();
		if (*c.message) {
			ASSERT_EQ(texts.size(), 1u);
			EXPECT_EQ(texts[0], c.message);
		} else {
			EXPECT_TRUE(texts.empty());
		}
	}
}

TEST_F(ArrayCallTest, SearchesTakeTheirDefaultsAndExactTypes) {
	struct Case {
		const char *method;
		Array data;
		std::vector<Variant> args;
		Variant expected;
	};
	Array floats;
	floats.push_back(1.0);
	const Array typed_floats(floats, Variant::FLOAT, StringName(), Variant());
	Array strings;
	strings.push_back("a");
	const Case cases[] = {
		{ "bsearch", ints({ 1, 2, 2, 3 }), { 2 }, 1 },
		{ "bsearch", ints({ 1, 2, 2, 3 }), { 2, false }, 3 },
		{ "find", floats, { 1 }, -1 }, // An int never equals a float...
		{ "find", typed_floats, { 1 }, 0 }, // ...unless the element type converts it first.
		{ "find", strings, { StringName("a") }, 0 },
		{ "find", ints({ 1, 2, 1 }), { 1, -1 }, -1 },
		{ "rfind", ints({ 1, 2, 1 }), { 1 }, 2 },
		{ "rfind", ints({ 1, 2, 1 }), { 1, 100 }, 2 },
		{ "count", ints({ 1, 2, 1 }), { 1 }, 2 },
		{ "has", ints({ 1, 2, 1 }), { 3 }, false },
		{ "max", Array({ 1, 2.5, 2 }), {}, 2.5 },
		{ "max", Array({ 1, "a" }), {}, Variant() },
		{ "min", Array({ 3, 1, 2 }), {}, 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		Variant data = c.data;
		EXPECT_EQ(call_ok(data, c.method, c.args), c.expected);
		// The validated form reaches the same operation once every argument is given.
		if (c.args.size() == (size_t)Variant::get_builtin_method_argument_count(Variant::ARRAY, c.method)) {
			EXPECT_EQ(call_validated(data, c.method, c.args), c.expected);
		}
	}
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(ArrayCallTest, FunctionalMethodsCallTheirCallables) {
	const Callable add = callable2([](const Variant &a, const Variant &b) { return Variant(int64_t(a) + int64_t(b)); });
	Variant data = ints({ 1, 2, 3 });
	EXPECT_EQ(call_ok(data, "reduce", { add }), Variant(6));
	EXPECT_EQ(call_ok(data, "reduce", { add, 10 }), Variant(16));
	Variant empty = Array();
	EXPECT_EQ(call_ok(empty, "reduce", { add }), Variant());

	const Callable greater = callable2([](const Variant &a, const Variant &b) { return Variant(int64_t(a) > int64_t(b)); });
	call_ok(data, "sort_custom", { greater });
	EXPECT_EQ(data, Variant(ints({ 3, 2, 1 })));
	EXPECT_EQ(call_ok(data, "bsearch_custom", { 2, greater }), Variant(1));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(ArrayCallTest, InconsistentComparatorIsReportedOnLongArrays) {
	const Callable always = callable2([](const Variant &, const Variant &) { return Variant(true); });
	// Sixteen elements or fewer are only insertion-sorted, which never notices.
	Variant shorter = Array();
	for (int i = 0; i < 16; i++) {
		Array(shorter).push_back(i);
	}
	call_ok(shorter, "sort_custom", { always });
	EXPECT_TRUE(capture.reports.empty());

	Variant longer = Array();
	for (int i = 0; i < 17; i++) {
		Array(longer).push_back(i);
	}
	call_ok(longer, "sort_custom", { always });
	EXPECT_TRUE(capture.contains("bad comparison function; sorting will be broken"));
	EXPECT_EQ(Array(longer).size(), 17);
}

TEST_F(ArrayCallTest, IndicesKeepTheirWidth) {
	// get takes the full 64-bit index: 2^32 is not index 0.
	Variant one = ints({ 5 });
	EXPECT_EQ(call_ok(one, "get", { int64_t(1) << 32 }), Variant());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "func_Array_get");
	capture.reports.clear();

	// resize takes the low 32 bits: 2^32 + 2 is 2.
	Variant untyped = Array();
	EXPECT_EQ(call_ok(untyped, "resize", { (int64_t(1) << 32) + 2 }), Variant(0));
	EXPECT_EQ(untyped, Variant(Array({ Variant(), Variant() })));
	Variant typed = Array(Array(), Variant::INT, StringName(), Variant());
	call_ok(typed, "resize", { (int64_t(1) << 32) + 2 });
	EXPECT_EQ(typed, Variant(ints({ 0, 0 })));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(ArrayCallTest, ReadOnlyArraysRefuseChanges) {
	Variant data = ints({ 1, 2 });
	call_ok(data, "make_read_only");
	EXPECT_EQ(call_ok(data, "is_read_only"), Variant(true));
	call_ok(data, "push_back", { 3 });
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "Array is in read-only state.");
	capture.reports.clear();
	EXPECT_EQ(call_ok(data, "resize", { 5 }), Variant(int(ERR_LOCKED)));
	EXPECT_EQ(call_ok(data, "size"), Variant(2));
	capture.reports.clear();

	Variant copy = call_ok(data, "duplicate");
	EXPECT_EQ(call_ok(copy, "is_read_only"), Variant(false));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(ArrayCallTest, DuplicatesAreShallowUnlessDeep) {
	Array inner = ints({ 1 });
	Array outer;
	outer.push_back(inner);
	Variant data = outer;
	Variant shallow = call_ok(data, "duplicate");
	Array(Array(shallow)[0]).push_back(2);
	EXPECT_EQ(inner.size(), 2);
	Variant deep = call_ok(data, "duplicate_deep");
	Array(Array(deep)[0]).push_back(3);
	EXPECT_EQ(inner.size(), 2);
}

TEST_F(ArrayCallTest, HashIsUnsignedAndFollowsTheElements) {
	for (int seed = 0; seed < 8; seed++) {
		Variant a = ints({ seed, seed * 7919, -seed });
		Variant b = ints({ seed, seed * 7919, -seed });
		const int64_t hash = call_ok(a, "hash");
		EXPECT_GE(hash, 0);
		EXPECT_LE(hash, int64_t(UINT32_MAX));
		EXPECT_EQ(call_ok(b, "hash"), Variant(hash));
	}
}

TEST_F(ArrayCallTest, PointerFormAgreesWithCallByName) {
	Array data = ints({ 4, 5, 6 });
	Variant base = data;
	const Variant what = 5;
	int64_t from = 0;
	const void *args[] = { &what, &from };
	int64_t found = -9;
	Variant::get_ptr_builtin_method(Variant::ARRAY, "find")(&data, args, &found, 2);
	EXPECT_EQ(found, 1);
	EXPECT_EQ(call_ok(base, "find", { 5 }), Variant(found));

	int64_t begin = 1, end = INT32_MAX, step = 1;
	bool deep = false;
	const void *slice_args[] = { &begin, &end, &step, &deep };
	Array piece;
	Variant::get_ptr_builtin_method(Variant::ARRAY, "slice")(&data, slice_args, &piece, 4);
	EXPECT_EQ(piece, ints({ 5, 6 }));
}

} // namespace
