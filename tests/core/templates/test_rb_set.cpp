#include "core/templates/rb_set.h"

#include "rb_tree_inspector.h"

#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

using IntSet = RBSet<int>;

template <typename TSet>
auto to_vector(const TSet &p_set) {
	std::vector<std::decay_t<decltype(*p_set.begin())>> out;
	for (const auto &v : p_set) {
		out.push_back(v);
	}
	return out;
}

std::string check_tree(const IntSet &p_set) {
	return RBTreeInspector::check(p_set, [](const IntSet::Element *e) { return e->get(); });
}

TEST(RBSet, RandomInsertsAndErasesKeepInvariantsAndMatchReference) {
	for (uint32_t seed : { 11u, 12u }) {
		IntSet set;
		std::set<int> ref;
		std::mt19937 rng(seed);
		std::uniform_int_distribution<int> value(0, 199);
		for (int i = 0; i < 5000; i++) {
			const int v = value(rng);
			if (rng() % 2) {
				IntSet::Element *e = set.insert(v);
				ASSERT_EQ(e->get(), v);
				ref.insert(v);
			} else {
				ASSERT_EQ(set.erase(v), ref.erase(v) == 1);
			}
			if (i % 5 == 0) {
				ASSERT_EQ(check_tree(set), "") << "after op " << i;
			}
		}
		std::vector<int> got = to_vector(set);
		EXPECT_EQ(got, std::vector<int>(ref.begin(), ref.end()));
	}
}

TEST(RBSet, InsertingPresentValueChangesNothing) {
	IntSet set = { 5, 1, 3 };
	IntSet::Element *three = set.find(3);
	const uint64_t usage = Memory::get_mem_usage();
	EXPECT_EQ(set.insert(3), three);
	EXPECT_EQ(set.size(), 3);
	EXPECT_EQ(Memory::get_mem_usage(), usage);
	EXPECT_EQ(set.front()->get(), 1);
	EXPECT_EQ(set.back()->get(), 5);
	EXPECT_EQ(three->prev()->get(), 1);
	EXPECT_EQ(three->next()->get(), 5);
}

TEST(RBSet, StringsOrderByCodePoint) {
	RBSet<String> set;
	for (const char *s : { "b", "ab", "", "a", "B", "ab" }) {
		set.insert(s);
	}
	std::vector<String> got = to_vector(set);
	const std::vector<String> expected = { "", "B", "a", "ab", "b" };
	EXPECT_EQ(got, expected);
	EXPECT_TRUE(set.has("ab"));
	EXPECT_FALSE(set.has("abc"));
}

// Equality is "neither is less" under the set's comparator, not the value's ==.
TEST(RBSet, ComparatorDecidesEquality) {
	struct ByMagnitude {
		bool operator()(int a, int b) const { return std::abs(a) < std::abs(b); }
	};
	RBSet<int, ByMagnitude> set;
	set.insert(-3);
	set.insert(3);
	set.insert(1);
	EXPECT_EQ(set.size(), 2);
	EXPECT_EQ(set.find(3)->get(), -3);
	EXPECT_TRUE(set.erase(3));
	EXPECT_EQ(set.size(), 1);
	EXPECT_FALSE(set.has(-3));
}

TEST(RBSet, BoundsOnSortedValues) {
	const IntSet set = { 10, 20, 30 };
	EXPECT_EQ(set.lower_bound(20)->get(), 20);
	EXPECT_EQ(set.upper_bound(20)->get(), 30);
	EXPECT_EQ(set.lower_bound(21)->get(), 30);
	EXPECT_EQ(set.upper_bound(30), nullptr);
	EXPECT_EQ(set.lower_bound(-5)->get(), 10);
}

TEST(RBSet, NeverFilledSetHoldsNothingAndEmptySetOwnsNoMemory) {
	const uint64_t start = Memory::get_mem_usage();
	IntSet set;
	EXPECT_FALSE(set.has(0));
	EXPECT_EQ(set.front(), nullptr);
	EXPECT_EQ(set.size(), 0);
	EXPECT_EQ(Memory::get_mem_usage(), start);
	set.insert(1);
	set.insert(2);
	set.erase(set.find(1));
	set.erase(2);
	EXPECT_EQ(Memory::get_mem_usage(), start);
	EXPECT_EQ(check_tree(set), "");
}

TEST(RBSet, EraseRefusesElementOfAnotherSet) {
	IntSet a = { 1, 2 };
	IntSet b = { 1, 2 };
	ReportCapture captured;
	EXPECT_FALSE(b.erase(a.find(1)));
	EXPECT_TRUE(captured.contains("The element belongs to another set."));
	EXPECT_EQ(b.size(), 2);
	EXPECT_EQ(a.size(), 2);
}

TEST(RBSet, CopyAndMove) {
	IntSet a = { 3, 1, 2 };
	IntSet b = a;
	b.insert(0);
	EXPECT_EQ(a.size(), 3);
	EXPECT_EQ(check_tree(b), "");
	IntSet c = std::move(b);
	EXPECT_TRUE(b.is_empty());
	EXPECT_EQ(to_vector(c), (std::vector<int>{ 0, 1, 2, 3 }));
	a = c;
	EXPECT_EQ(a.size(), 4);
	EXPECT_EQ(check_tree(a), "");
}

} // namespace
