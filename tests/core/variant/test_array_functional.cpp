// Tests for the Array operations that call a Callable: predicate search, filter, map, reduce, any, all and custom sort and search.
#include "core/variant/array.h"

#include "core/variant/variant.h"

#include "tests/core/variant/container_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace container_test;

using ArrayFunctionalTest = ContainerTest;

// The reports of the operation under test. Error texts of custom callables look up their (null)
// object, which an empty object table reports on its own; those lookups are not what is tested here.
std::vector<Report> without_lookups(const std::vector<Report> &p_reports) {
	std::vector<Report> out;
	for (const Report &r : p_reports) {
		if (r.function != "get_instance") {
			out.push_back(r);
		}
	}
	return out;
}

Callable is_even() {
	return callable1([](const Variant &v) { return (int64_t)v % 2 == 0; });
}

TEST_F(ArrayFunctionalTest, PredicateSearchWalksFromTheStart) {
	const Array array = { 1, 2, 3, 4 };
	EXPECT_EQ(array.find_custom(is_even(), 0), 1);
	EXPECT_EQ(array.find_custom(is_even(), 2), 3);
	EXPECT_EQ(array.find_custom(is_even(), -1), -1);
	EXPECT_EQ(array.rfind_custom(is_even(), -1), 3);
	EXPECT_EQ(array.rfind_custom(is_even(), 2), 1);
	EXPECT_EQ(array.rfind_custom(is_even(), 100), 3);
	EXPECT_EQ(Array().find_custom(is_even(), 0), -1);
	EXPECT_EQ(Array().rfind_custom(is_even(), -1), -1);
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayFunctionalTest, PredicatesMustAnswerWithABool) {
	const Callable one = callable1([](const Variant &) { return 1; });
	const Array array = { 5 };
	EXPECT_EQ(array.find_custom(one, 0), -1);
	EXPECT_EQ(array.rfind_custom(one, -1), -1);
	EXPECT_EQ(take(), (std::vector<Report>{
								{ "find_custom", "Condition \"res.get_type() != Variant::Type::BOOL\" is true. Returning: ret", "Error on method from 'find_custom': Return type of callable must be boolean." },
								{ "rfind_custom", "Condition \"res.get_type() != Variant::Type::BOOL\" is true. Returning: -1", "Error on method from 'rfind_custom': Return type of callable must be boolean." },
						}));
	// filter takes any truth value.
	EXPECT_EQ(text(array.filter(one)), "[5]");
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayFunctionalTest, FilterKeepsTheTypeAndMapDropsIt) {
	Array strings;
	strings.set_typed(Variant::STRING, StringName(), Variant());
	strings.push_back("a");
	strings.push_back("bb");
	const Array kept = strings.filter(callable1([](const Variant &v) { return String(v).length() > 1; }));
	EXPECT_TRUE(kept.is_same_typed(strings));
	EXPECT_EQ(text(kept), "[\"bb\"]");

	const Array lengths = strings.map(callable1([](const Variant &v) { return String(v).length(); }));
	EXPECT_FALSE(lengths.is_typed());
	EXPECT_EQ(text(lengths), "[1, 2]");
}

TEST_F(ArrayFunctionalTest, ReduceStartsFromTheFirstElementWithoutAnAccumulator) {
	std::vector<std::string> calls;
	const Callable sum = callable2([&](const Variant &a, const Variant &b) {
		calls.push_back(text(a) + "+" + text(b));
		return (int64_t)a + (int64_t)b;
	});
	const Array array = { 1, 2, 3 };
	EXPECT_EQ(array.reduce(sum, Variant()), Variant(6));
	EXPECT_EQ(calls, (std::vector<std::string>{ "1+2", "3+3" }));

	calls.clear();
	EXPECT_EQ(array.reduce(sum, 0), Variant(6));
	EXPECT_EQ(calls, (std::vector<std::string>{ "0+1", "1+2", "3+3" }));

	calls.clear();
	EXPECT_EQ(Array().reduce(sum, Variant()), Variant());
	EXPECT_EQ(Array().reduce(sum, 7), Variant(7));
	EXPECT_TRUE(calls.empty());
}

TEST_F(ArrayFunctionalTest, AnyAndAllStopAsSoonAsTheAnswerIsKnown) {
	int calls = 0;
	const Callable counting_even = callable1([&](const Variant &v) {
		calls++;
		return (int64_t)v % 2 == 0;
	});
	const Array array = { 1, 2, 3, 4 };
	EXPECT_TRUE(array.any(counting_even));
	EXPECT_EQ(calls, 2);
	calls = 0;
	EXPECT_FALSE(array.all(counting_even));
	EXPECT_EQ(calls, 1);

	EXPECT_FALSE(Array().any(counting_even));
	EXPECT_TRUE(Array().all(counting_even));
	EXPECT_TRUE(Array({ 2, 4 }).all(counting_even));
}

TEST_F(ArrayFunctionalTest, CallErrorsAreReportedAndGiveTheNeutralResult) {
	const Callable failing = failing_callable();
	const Array array = { 1, 2 };
	EXPECT_EQ(array.find_custom(failing, 0), -1);
	EXPECT_EQ(array.rfind_custom(failing, -1), -1);
	EXPECT_TRUE(array.filter(failing).is_empty());
	EXPECT_TRUE(array.map(failing).is_empty());
	EXPECT_EQ(array.reduce(failing, Variant()), Variant());
	EXPECT_FALSE(array.any(failing));
	EXPECT_FALSE(array.all(failing));

	struct Expected {
		const char *function;
		const char *condition;
	};
	const Expected expected[] = {
		{ "find_custom", "Method/function failed. Returning: ret" },
		{ "rfind_custom", "Method/function failed. Returning: -1" },
		{ "filter", "Method/function failed. Returning: Array()" },
		{ "map", "Method/function failed. Returning: Array()" },
		{ "reduce", "Method/function failed. Returning: Variant()" },
		{ "any", "Method/function failed. Returning: false" },
		{ "all", "Method/function failed. Returning: false" },
	};
	const std::vector<Report> reports = without_lookups(take());
	ASSERT_EQ(reports.size(), std::size(expected));
	for (size_t i = 0; i < reports.size(); i++) {
		SCOPED_TRACE(expected[i].function);
		EXPECT_EQ(reports[i].function, expected[i].function);
		EXPECT_EQ(reports[i].error, expected[i].condition);
		const std::string prefix = std::string("Error calling method from '") + expected[i].function + "': ";
		EXPECT_EQ(reports[i].message.substr(0, prefix.size()), prefix);
	}
}

TEST_F(ArrayFunctionalTest, SortCustomAndBinarySearchUseTheCallableAsLessThan) {
	const Callable greater = callable2([](const Variant &a, const Variant &b) { return (int64_t)a > (int64_t)b; });
	Array array = { 3, 1, 4, 1, 5, 9, 2, 6 };
	array.sort_custom(greater);
	EXPECT_EQ(text(array), "[9, 6, 5, 4, 3, 2, 1, 1]");

	// Descending order, so "less" is ">".
	EXPECT_EQ(array.bsearch_custom(1, greater, true), 6);
	EXPECT_EQ(array.bsearch_custom(1, greater, false), 8);
	EXPECT_EQ(array.bsearch_custom(7, greater, true), 1);
	EXPECT_EQ(Array().bsearch_custom(7, greater, true), 0);
	EXPECT_TRUE(take().empty());

	Array ints;
	ints.set_typed(Variant::INT, StringName(), Variant());
	EXPECT_EQ(ints.bsearch_custom("x", greater, true), -1);
	const std::vector<Report> reports = take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[1].error, "Condition \"!_p->typed.validate(value, \"custom binary search\")\" is true. Returning: -1");

	// A comparator that fails counts as "not less" and is reported by the comparator.
	Array pair = { 2, 1 };
	pair.sort_custom(failing_callable());
	EXPECT_EQ(pair.size(), 2);
	const std::vector<Report> failures = without_lookups(take());
	ASSERT_FALSE(failures.empty());
	EXPECT_EQ(failures[0].error, "Condition \"err.error != Callable::CallError::CALL_OK\" is true. Returning: false");
}

} // namespace
