#include "core/templates/hash_set.h"

#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/templates/hash_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

struct CollidingHasher {
	static uint32_t hash(int p_key) { return (uint32_t)(p_key & 3) * 23; }
};

TEST(HashSet, GrowsPastThreeQuartersLoad) {
	HashSet<int> set;
	EXPECT_EQ(set.get_capacity(), 23u);
	for (int i = 0; i < 17; i++) {
		set.insert(i);
	}
	EXPECT_EQ(set.get_capacity(), 23u);
	set.insert(17);
	EXPECT_EQ(set.get_capacity(), 47u);
	for (int i = 18; i < 100; i++) {
		set.insert(i);
	}
	for (int i = 0; i < 100; i++) {
		ASSERT_TRUE(set.has(i));
	}
	EXPECT_FALSE(set.has(100));
	// Growth keeps the key order.
	std::vector<int> expected(100);
	for (int i = 0; i < 100; i++) {
		expected[i] = i;
	}
	EXPECT_EQ(keys_of(set), expected);
}

TEST(HashSet, EraseMovesTheLastKeyIntoTheHole) {
	HashSet<String> set;
	set.insert("A");
	set.insert("B");
	set.insert("C");
	EXPECT_TRUE(set.erase("A"));
	EXPECT_EQ(keys_of(set), (std::vector<String>{ "C", "B" }));
	EXPECT_FALSE(set.erase("A"));
	EXPECT_TRUE(set.has("C"));
	EXPECT_TRUE(set.has("B"));

	// The moved key is still found and erasable through its new position.
	EXPECT_TRUE(set.erase("C"));
	EXPECT_EQ(keys_of(set), (std::vector<String>{ "B" }));
	EXPECT_TRUE(set.erase("B"));
	EXPECT_TRUE(set.is_empty());
	EXPECT_EQ(set.begin(), set.end());
}

TEST(HashSet, InsertOfPresentKeyChangesNothing) {
	HashSet<int> set;
	set.insert(7);
	set.insert(8);
	HashSet<int>::Iterator it = set.insert(7);
	EXPECT_EQ(*it, 7);
	EXPECT_EQ(set.size(), 2u);
	EXPECT_EQ(keys_of(set), (std::vector<int>{ 7, 8 }));
	EXPECT_EQ(*set.insert(9), 9);
	EXPECT_EQ(*set.last(), 9);
}

TEST(HashSet, KeyWithHashZeroSurvivesGrowth) {
	HashSet<int> set;
	set.insert(0);
	set.insert(1);
	for (int i = 2; i < 60; i++) {
		set.insert(i);
	}
	EXPECT_TRUE(set.has(0));
	EXPECT_TRUE(set.has(1));
	EXPECT_TRUE(set.erase(0));
	EXPECT_FALSE(set.has(0));
	EXPECT_TRUE(set.has(1));
}

TEST(HashSet, ReserveAndClear) {
	const uint64_t usage = Memory::get_mem_usage();
	HashSet<int> set;
	set.reserve(100);
	EXPECT_EQ(set.get_capacity(), 193u);
	EXPECT_EQ(Memory::get_mem_usage(), usage);

	HashSet<int> small;
	small.reserve(10);
	EXPECT_EQ(small.get_capacity(), 23u);

	for (int i = 0; i < 10; i++) {
		small.insert(i);
	}
	small.reserve(500);
	EXPECT_EQ(small.get_capacity(), 769u);
	for (int i = 0; i < 10; i++) {
		ASSERT_TRUE(small.has(i));
	}

	ReportCapture capture;
	small.reserve(0xFFFFFFFFu);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"new_capacity_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX\" is true.");
	EXPECT_EQ(small.get_capacity(), 769u);

	small.clear();
	EXPECT_TRUE(small.is_empty());
	EXPECT_EQ(small.get_capacity(), 769u);
	EXPECT_FALSE(small.has(3));
	small.insert(3);
	EXPECT_TRUE(small.has(3));
}

TEST(HashSet, CopiesAreIndependent) {
	HashSet<String> set;
	for (int i = 0; i < 40; i++) {
		set.insert(itos(i));
	}
	set.erase("5");
	HashSet<String> copy(set);
	EXPECT_EQ(copy.get_capacity(), set.get_capacity());
	EXPECT_EQ(keys_of(copy), keys_of(set));
	copy.erase("0");
	copy.insert("new");
	EXPECT_TRUE(set.has("0"));
	EXPECT_FALSE(set.has("new"));
	for (int i = 0; i < 40; i++) {
		EXPECT_EQ(copy.has(itos(i)), i != 0 && i != 5);
	}

	HashSet<String> assigned;
	assigned.insert("old");
	assigned = set;
	EXPECT_FALSE(assigned.has("old"));
	EXPECT_EQ(assigned.size(), 39u);
	assigned = assigned;
	EXPECT_EQ(assigned.size(), 39u);

	HashSet<String> moved(std::move(assigned));
	EXPECT_EQ(moved.size(), 39u);
	EXPECT_TRUE(assigned.is_empty());
	assigned.insert("again");
	EXPECT_TRUE(assigned.has("again"));

	HashSet<int> empty;
	empty.reserve(50);
	HashSet<int> empty_copy(empty);
	EXPECT_EQ(empty_copy.get_capacity(), 97u);
}

TEST(HashSet, IteratorSteps) {
	HashSet<int> set;
	set.insert(1);
	set.insert(2);
	HashSet<int>::Iterator it = set.begin();
	--it;
	EXPECT_EQ(it, set.end());
	EXPECT_FALSE((bool)it);
	it = set.last();
	EXPECT_EQ(*it, 2);
	++it;
	EXPECT_EQ(it, set.end());
}

template <typename Hasher>
void check_against_reference(uint32_t p_seed) {
	HashSet<int, Hasher> set;
	std::unordered_set<int> reference;
	run_random_ops(p_seed, [&](RandomOp p_op, int p_key, int p_step) {
		switch (p_op) {
			case RandomOp::INSERT:
				set.insert(p_key);
				reference.insert(p_key);
				break;
			case RandomOp::ERASE:
				ASSERT_EQ(set.erase(p_key), reference.erase(p_key) == 1) << "step " << p_step;
				break;
			case RandomOp::CLEAR:
				set.clear();
				reference.clear();
				break;
			case RandomOp::QUERY:
				ASSERT_EQ(set.has(p_key), reference.count(p_key) == 1) << "step " << p_step;
				break;
		}
		ASSERT_EQ(set.size(), reference.size());
	});
	if (testing::Test::HasFatalFailure()) {
		return;
	}
	std::vector<int> keys = keys_of(set);
	std::vector<int> expected(reference.begin(), reference.end());
	std::sort(keys.begin(), keys.end());
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(keys, expected);
	for (int k : expected) {
		ASSERT_TRUE(set.has(k));
	}
}

TEST(HashSet, RandomOperationsMatchAReferenceSet) {
	check_against_reference<HashMapHasherDefault>(1);
	check_against_reference<CollidingHasher>(2);
}

} // namespace
