// Tests for Array search, counting, binary search, extremes, slicing, sorting, shuffling and ordering.
#include "core/variant/array.h"

#include "core/variant/variant.h"

#include "tests/core/variant/container_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace container_test;

using ArraySearchTest = ContainerTest;

Array typed_array(Variant::Type p_type, std::initializer_list<Variant> p_values) {
	Array array;
	array.set_typed(p_type, StringName(), Variant());
	for (const Variant &value : p_values) {
		array.push_back(value);
	}
	return array;
}

Array digits() {
	Array array;
	for (int i = 0; i < 10; i++) {
		array.push_back(i);
	}
	return array;
}

TEST_F(ArraySearchTest, FindConvertsTheNeedleOfATypedArray) {
	const Array floats = typed_array(Variant::FLOAT, { 1.0 });
	EXPECT_EQ(floats.find(1, 0), 0);
	EXPECT_EQ(floats.rfind(1, -1), 0);
	EXPECT_EQ(floats.count(1), 1);
	EXPECT_TRUE(floats.has(1));

	// Untyped, the comparator keeps int and float apart.
	const Array untyped = { 1.0 };
	EXPECT_EQ(untyped.find(1, 0), -1);
	EXPECT_TRUE(take().empty());

	EXPECT_EQ(floats.find("x", 0), -1);
	const std::vector<Report> reports = take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[1], (Report{ "find", "Condition \"!_p->typed.validate(value, \"find\")\" is true. Returning: -1", "" }));
}

TEST_F(ArraySearchTest, LookupsReportTheirOwnWordOnRefusal) {
	struct Case {
		const char *word;
		std::function<void(const Array &)> lookup;
		const char *condition;
	};
	const Case cases[] = {
		{ "rfind", [](const Array &a) { EXPECT_EQ(a.rfind("x", -1), -1); }, "Condition \"!_p->typed.validate(value, \"rfind\")\" is true. Returning: -1" },
		{ "count", [](const Array &a) { EXPECT_EQ(a.count("x"), 0); }, "Condition \"!_p->typed.validate(value, \"count\")\" is true. Returning: 0" },
		{ "use 'has'", [](const Array &a) { EXPECT_FALSE(a.has("x")); }, "Condition \"!_p->typed.validate(value, \"use 'has'\")\" is true. Returning: false" },
		{ "binary search", [](const Array &a) { EXPECT_EQ(a.bsearch("x", true), -1); }, "Condition \"!_p->typed.validate(value, \"binary search\")\" is true. Returning: -1" },
	};
	const Array ints = typed_array(Variant::INT, { 1 });
	for (const Case &c : cases) {
		SCOPED_TRACE(c.word);
		c.lookup(ints);
		const std::vector<Report> reports = take();
		ASSERT_EQ(reports.size(), 2u);
		EXPECT_EQ(reports[0].message, std::string("Attempted to ") + c.word + " a variable of type 'String' into a TypedArray of type 'int'.");
		EXPECT_EQ(reports[1].error, c.condition);
	}
}

TEST_F(ArraySearchTest, SearchStartPositions) {
	const Array array = { "x", "y", "x" };
	struct Case {
		const char *name;
		int result;
		int expected;
	};
	const Case cases[] = {
		{ "find from 0", array.find("x", 0), 0 },
		{ "find from 1", array.find("x", 1), 2 },
		{ "find from -1 never counts from the end", array.find("x", -1), -1 },
		{ "find past the end", array.find("x", 3), -1 },
		{ "rfind from -1 starts at the last", array.rfind("x", -1), 2 },
		{ "rfind from 1", array.rfind("x", 1), 0 },
		{ "rfind from 100 starts at the last", array.rfind("x", 100), 2 },
		{ "rfind from -100 starts at the last", array.rfind("x", -100), 2 },
		{ "find in empty", Array().find("x", 0), -1 },
		{ "rfind in empty", Array().rfind("x", -1), -1 },
		{ "count", array.count("x"), 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.result, c.expected);
	}
	EXPECT_TRUE(take().empty());
}

TEST_F(ArraySearchTest, SearchesMatchStringsAndNamesByText) {
	const Array array = { StringName("a") };
	EXPECT_EQ(array.find(String("a"), 0), 0);
	EXPECT_EQ(array.rfind(String("a"), -1), 0);
	EXPECT_EQ(array.count(String("a")), 1);
	EXPECT_TRUE(array.has(String("a")));
}

TEST_F(ArraySearchTest, BinarySearchFindsBothEndsOfARun) {
	const Array array = { 1, 2, 2, 3 };
	EXPECT_EQ(array.bsearch(2, true), 1);
	EXPECT_EQ(array.bsearch(2, false), 3);
	EXPECT_EQ(array.bsearch(0, true), 0);
	EXPECT_EQ(array.bsearch(9, true), 4);
	EXPECT_EQ(Array().bsearch(2, true), 0);

	// A float needle finds its place among ints.
	EXPECT_EQ(array.bsearch(2.5, true), 3);
}

TEST_F(ArraySearchTest, MinAndMaxGiveNilForIncomparablePairs) {
	EXPECT_EQ(Array({ 3, 1, 2 }).min(), Variant(1));
	EXPECT_EQ(Array({ 3, 1, 2 }).max(), Variant(3));
	// Ties keep the earliest: the int 3 comes before the float 3.0.
	const Variant best = Array({ 1, 3, 3.0 }).max();
	EXPECT_EQ(best.get_type(), Variant::INT);
	EXPECT_EQ(Array({ 1, "a" }).min(), Variant());
	EXPECT_EQ(Array({ 1, "a" }).max(), Variant());
	EXPECT_EQ(Array().min(), Variant());
	EXPECT_TRUE(take().empty());
}

TEST_F(ArraySearchTest, SliceWalksByStep) {
	struct Case {
		int begin;
		int end;
		int step;
		const char *result;
	};
	const Case cases[] = {
		{ 2, 5, 1, "[2, 3, 4]" },
		{ -3, INT_MAX, 1, "[7, 8, 9]" },
		{ 0, 10, 3, "[0, 3, 6, 9]" },
		{ -1, -100, -1, "[9, 8, 7, 6, 5, 4, 3, 2, 1, 0]" },
		{ 9, 0, -4, "[9, 5, 1]" },
		{ 10, 20, 1, "[]" },
		{ -11, 0, -1, "[]" },
		{ 3, 3, 1, "[]" },
	};
	const Array array = digits();
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.begin << ", " << c.end << ", " << c.step);
		EXPECT_EQ(text(array.slice(c.begin, c.end, c.step, false)), c.result);
	}
	EXPECT_TRUE(take().empty());
}

TEST_F(ArraySearchTest, SliceRefusesStepsAgainstTheBounds) {
	const Array array = digits();
	EXPECT_TRUE(array.slice(5, 2, 1, false).is_empty());
	EXPECT_TRUE(array.slice(2, 5, -1, false).is_empty());
	EXPECT_TRUE(Array().slice(0, 1, 0, false).is_empty());
	EXPECT_EQ(take(), (std::vector<Report>{
								{ "slice", "Condition \"p_step > 0 && begin > end\" is true. Returning: result", "Slice step is positive, but bounds are decreasing." },
								{ "slice", "Condition \"p_step < 0 && begin < end\" is true. Returning: result", "Slice step is negative, but bounds are increasing." },
								{ "slice", "Condition \"p_step == 0\" is true. Returning: result", "Slice step cannot be zero." },
						}));
}

TEST_F(ArraySearchTest, SliceKeepsTheTypeAndDeepSliceCopiesNestedContainers) {
	const Array strings = typed_array(Variant::STRING, { "a", "b" });
	const Array part = strings.slice(1, 2, 1, false);
	EXPECT_TRUE(part.is_same_typed(strings));
	EXPECT_EQ(text(part), "[\"b\"]");

	Array inner = { 1 };
	const Array outer = { inner };
	const Array shallow = outer.slice(0, 1, 1, false);
	const Array deep = outer.slice(0, 1, 1, true);
	inner.push_back(2);
	EXPECT_EQ(text(shallow), "[[1, 2]]");
	EXPECT_EQ(text(deep), "[[1]]");
}

TEST_F(ArraySearchTest, SortOrdersNumbersAndSurvivesMixedTypes) {
	Array numbers = { 3, 1.5, -2, 10, 0 };
	numbers.sort();
	EXPECT_EQ(text(numbers), "[-2, 0, 1.5, 3, 10]");

	Array mixed = { 3, "b", 1, "a", 2 };
	mixed.sort();
	EXPECT_TRUE(take().empty());
	EXPECT_EQ(mixed.size(), 5);
	for (const Variant &value : { Variant(1), Variant(2), Variant(3), Variant("a"), Variant("b") }) {
		EXPECT_EQ(mixed.count(value), 1);
	}

	// A sort writes a private copy of a shared buffer.
	Array original = { 2, 1 };
	Array copy = original.duplicate(false);
	copy.sort();
	EXPECT_EQ(text(original), "[2, 1]");
	EXPECT_EQ(text(copy), "[1, 2]");
}

TEST_F(ArraySearchTest, ShuffleKeepsTheElementsAndReverseMirrorsThem) {
	Array array = digits();
	array.shuffle();
	Array sorted = array.duplicate(false);
	sorted.sort();
	EXPECT_EQ(sorted, digits());

	Array one = { 1 };
	one.shuffle();
	EXPECT_EQ(text(one), "[1]");
	Array none;
	none.shuffle();
	EXPECT_TRUE(none.is_empty());

	Array odd = { 1, 2, 3 };
	odd.reverse();
	EXPECT_EQ(text(odd), "[3, 2, 1]");
	EXPECT_TRUE(take().empty());
}

TEST_F(ArraySearchTest, ArraysOrderLexicographically) {
	struct Case {
		Array a;
		Array b;
		bool less;
		bool less_equal;
	};
	const Case cases[] = {
		{ { 1, 2 }, { 1, 2, 0 }, true, true },
		{ { 2 }, { 1, 5 }, false, false },
		{ {}, {}, false, true },
		{ { 1, 2 }, { 1, 3 }, true, true },
		{ { "a" }, { "b" }, true, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(text(c.a) + " vs " + text(c.b));
		EXPECT_EQ(c.a < c.b, c.less);
		EXPECT_EQ(c.a <= c.b, c.less_equal);
		EXPECT_EQ(c.b > c.a, c.less);
		EXPECT_EQ(c.b >= c.a, c.less_equal);
	}
}

} // namespace
