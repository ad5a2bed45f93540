#include "core/templates/hash_map.h"

#include "core/os/os.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/templates/hash_test_support.h"

#include "core/os/capture_os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Piles every key onto four home slots: the worst case for probing and backward shifts.
struct CollidingHasher {
	static uint32_t hash(int p_key) { return (uint32_t)(p_key & 3) * 23; }
};

TEST(HashMap, GrowsPastThreeQuartersLoad) {
	HashMap<int, int> map;
	EXPECT_EQ(map.get_capacity(), 23u);
	for (int i = 0; i < 17; i++) {
		map.insert(i, i);
	}
	EXPECT_EQ(map.get_capacity(), 23u); // 17 <= 23 * 0.75.
	map.insert(17, 17);
	EXPECT_EQ(map.get_capacity(), 47u);
	for (int i = 18; i < 200; i++) {
		map.insert(i, i);
	}
	EXPECT_EQ(map.get_capacity(), 389u);
	for (int i = 0; i < 200; i++) {
		ASSERT_EQ(map.get(i), i);
	}
}

TEST(HashMap, ElementsStayPutWhileTheMapGrows) {
	HashMap<int, String> map;
	map.insert(1, "one");
	String *one = map.getptr(1);
	for (int i = 2; i < 100; i++) {
		map.insert(i, itos(i));
	}
	EXPECT_EQ(map.getptr(1), one);
	EXPECT_EQ(*one, String("one"));
}

TEST(HashMap, KeyWithHashZeroSurvivesGrowth) {
	// The integer key 0 hashes to 0, the free-slot mark; it is kept with hash 1 beside key 1.
	HashMap<int, int> map;
	map.insert(0, 100);
	map.insert(1, 101);
	for (int i = 2; i < 60; i++) {
		map.insert(i, i);
	}
	EXPECT_EQ(map.get_capacity(), 97u);
	EXPECT_EQ(map.get(0), 100);
	EXPECT_EQ(map.get(1), 101);
	EXPECT_TRUE(map.erase(0));
	EXPECT_FALSE(map.has(0));
	EXPECT_TRUE(map.has(1));
}

TEST(HashMap, EraseKeepsInsertionOrder) {
	const struct {
		int erased;
		std::vector<int> left;
	} cases[] = {
		{ 2, { 1, 3 } },
		{ 1, { 2, 3 } },
		{ 3, { 1, 2 } },
		{ 4, { 1, 2, 3 } },
	};
	for (const auto &c : cases) {
		HashMap<int, int> map;
		map.insert(1, 10);
		map.insert(2, 20);
		map.insert(3, 30);
		EXPECT_EQ(map.erase(c.erased), c.erased != 4);
		EXPECT_EQ(keys_of(map), c.left) << "erasing " << c.erased;
		map.insert(c.erased, 0); // Comes back at the end.
		EXPECT_EQ(map.last()->key, c.erased);
	}

	HashMap<int, int> single;
	single.insert(5, 5);
	single.erase(5);
	EXPECT_EQ(single.begin(), single.end());
	single.insert(6, 6);
	EXPECT_EQ(keys_of(single), std::vector<int>{ 6 });
}

TEST(HashMap, InsertInFront) {
	HashMap<int, int> map;
	map.insert(1, 1, true); // Alone: both first and last.
	map.insert(2, 2);
	map.insert(3, 3, true);
	EXPECT_EQ(keys_of(map), (std::vector<int>{ 3, 1, 2 }));
	// A present key only gets its new value.
	map.insert(2, 22, true);
	EXPECT_EQ(keys_of(map), (std::vector<int>{ 3, 1, 2 }));
	EXPECT_EQ(map.get(2), 22);
	EXPECT_TRUE(map.erase(3));
	EXPECT_EQ(map.begin()->key, 1);
}

TEST(HashMap, LookupsAndDefaultInsertion) {
	HashMap<String, int> map;
	EXPECT_FALSE(map.has("a"));
	EXPECT_EQ(map.getptr("a"), nullptr);
	EXPECT_EQ(map.find("a"), map.end());
	map["a"] += 3;
	EXPECT_EQ(map.get("a"), 3);
	EXPECT_EQ(map.find("a")->value, 3);
	const HashMap<String, int> &cmap = map;
	EXPECT_EQ(*cmap.getptr("a"), 3);
	EXPECT_EQ(cmap.find("a")->key, String("a"));
	EXPECT_EQ(map.insert("b", 4)->value, 4);
	EXPECT_EQ(map.size(), 2u);
}

TEST(HashMapDeathTest, GetOfAbsentKeyIsFatal) {
	HashMap<int, int> map;
	map.insert(1, 1);
	EXPECT_DEATH(map.get(2), "HashMap key not found.");
}

TEST(HashMap, Reserve) {
	const uint64_t usage = Memory::get_mem_usage();
	HashMap<int, int> map;
	map.reserve(100);
	EXPECT_EQ(map.get_capacity(), 193u);
	EXPECT_EQ(Memory::get_mem_usage(), usage); // Recorded, not allocated.

	HashMap<int, int> small;
	small.reserve(10);
	EXPECT_EQ(small.get_capacity(), 23u);

	HashMap<int, int> used;
	for (int i = 0; i < 10; i++) {
		used.insert(i, i);
	}
	used.reserve(1000);
	EXPECT_EQ(used.get_capacity(), 1543u);
	EXPECT_EQ(keys_of(used), (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

	ReportCapture capture;
	used.reserve(0xFFFFFFFFu); // Beyond the largest prime.
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"new_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX\" is true.");
	EXPECT_EQ(used.get_capacity(), 1543u);
	EXPECT_EQ(used.size(), 10u);
}

TEST(HashMap, ReserveBelowSizeWarnsOnlyWhenVerbose) {
	HashMap<int, int> map;
	for (int i = 0; i < 10; i++) {
		map.insert(i, i);
	}
	ReportCapture capture;
	map.reserve(5);
	EXPECT_TRUE(capture.reports.empty());

	quarn_test::TestOS os;
	os.set_stdout_verbose(true);
	map.reserve(5);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "reserve() called with a capacity smaller than the current size. This is likely a mistake.");
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	map.reserve(15);
	EXPECT_EQ(capture.reports.size(), 1u);
}

TEST(HashMap, ClearKeepsCapacity) {
	HashMap<String, String> map;
	for (int i = 0; i < 30; i++) {
		map.insert(itos(i), itos(i));
	}
	map.clear();
	EXPECT_TRUE(map.is_empty());
	EXPECT_EQ(map.get_capacity(), 47u);
	EXPECT_FALSE(map.has("3"));
	EXPECT_EQ(map.begin(), map.end());
	map.insert("x", "y");
	EXPECT_EQ(map.get("x"), String("y"));
}

TEST(HashMap, CopyAndMove) {
	HashMap<String, int> map;
	for (int i = 0; i < 30; i++) {
		map.insert(itos(i), i, i % 2 == 1);
	}
	HashMap<String, int> copy(map);
	EXPECT_EQ(copy.get_capacity(), map.get_capacity());
	std::vector<int> order;
	for (const auto &kv : map) {
		order.push_back(kv.value);
	}
	std::vector<int> copy_order;
	for (const auto &kv : copy) {
		copy_order.push_back(kv.value);
	}
	EXPECT_EQ(copy_order, order);

	copy.erase("0");
	copy["new"] = 1;
	EXPECT_TRUE(map.has("0"));
	EXPECT_FALSE(map.has("new"));

	HashMap<String, int> assigned;
	assigned.insert("old", 0);
	assigned = map;
	EXPECT_FALSE(assigned.has("old"));
	EXPECT_EQ(assigned.size(), 30u);
	assigned = assigned;
	EXPECT_EQ(assigned.size(), 30u);

	HashMap<String, int> moved(std::move(assigned));
	EXPECT_EQ(moved.size(), 30u);
	EXPECT_TRUE(assigned.is_empty());
	assigned.insert("again", 1); // A moved-from map stays usable.
	EXPECT_EQ(assigned.get("again"), 1);
	assigned = std::move(moved);
	EXPECT_EQ(assigned.size(), 30u);
}

TEST(HashMap, IteratorsWalkBothWays) {
	HashMap<int, int> map;
	map.insert(1, 1);
	map.insert(2, 2);
	map.insert(3, 3);
	HashMap<int, int>::Iterator it = map.last();
	EXPECT_EQ(it->key, 3);
	--it;
	EXPECT_EQ(it->key, 2);
	--it;
	--it;
	EXPECT_FALSE((bool)it);
	for (auto &kv : map) {
		kv.value *= 10;
	}
	EXPECT_EQ(map.get(3), 30);
}

template <typename Hasher>
void check_against_reference(uint32_t p_seed) {
	HashMap<int, int, Hasher> map;
	std::unordered_map<int, int> reference;
	std::vector<int> order; // Expected iteration order.
	run_random_ops(p_seed, [&](RandomOp p_op, int p_key, int p_step) {
		switch (p_op) {
			case RandomOp::INSERT:
				if (!reference.count(p_key)) {
					order.push_back(p_key);
				}
				map.insert(p_key, p_step);
				reference[p_key] = p_step;
				break;
			case RandomOp::ERASE: {
				const bool present = reference.erase(p_key) == 1;
				ASSERT_EQ(map.erase(p_key), present) << "step " << p_step;
				if (present) {
					order.erase(std::find(order.begin(), order.end(), p_key));
				}
			} break;
			case RandomOp::CLEAR:
				map.clear();
				reference.clear();
				order.clear();
				break;
			case RandomOp::QUERY:
				ASSERT_EQ(map.has(p_key), reference.count(p_key) == 1) << "step " << p_step;
				break;
		}
		ASSERT_EQ(map.size(), reference.size());
	});
	if (testing::Test::HasFatalFailure()) {
		return;
	}
	for (const auto &kv : reference) {
		ASSERT_EQ(map.get(kv.first), kv.second);
	}
	EXPECT_EQ(keys_of(map), order);
}

TEST(HashMap, RandomOperationsMatchAReferenceMap) {
	check_against_reference<HashMapHasherDefault>(1);
	check_against_reference<CollidingHasher>(2);
}

} // namespace
