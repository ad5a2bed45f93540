#include "core/templates/rb_map.h"

#include "rb_tree_inspector.h"

#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>
#include <vector>

namespace {

using IntMap = RBMap<int, int>;

std::string check_tree(const IntMap &p_map) {
	return RBTreeInspector::check(p_map, [](const IntMap::Element *e) { return e->key(); });
}

// The map's contents must equal the reference, in both directions of iteration.
void expect_same(const IntMap &p_map, const std::map<int, int> &p_ref) {
	ASSERT_EQ(p_map.size(), (int)p_ref.size());
	auto it = p_ref.begin();
	for (const KeyValue<int, int> &kv : p_map) {
		ASSERT_EQ(kv.key, it->first);
		ASSERT_EQ(kv.value, it->second);
		++it;
	}
	auto rit = p_ref.rbegin();
	for (const IntMap::Element *e = p_map.back(); e; e = e->prev()) {
		ASSERT_EQ(e->key(), rit->first);
		++rit;
	}
	EXPECT_EQ(rit, p_ref.rend());
}

// Random inserts, assignments and erases over a small key range, so that keys come and go often.
void random_ops(IntMap &r_map, std::map<int, int> &r_ref, uint32_t p_seed, int p_ops, int p_check_every) {
	std::mt19937 rng(p_seed);
	std::uniform_int_distribution<int> key(0, 299);
	std::uniform_int_distribution<int> op(0, 9);
	for (int i = 0; i < p_ops; i++) {
		const int k = key(rng);
		const int o = op(rng);
		if (o < 4) {
			r_map.insert(k, i);
			r_ref[k] = i;
		} else if (o < 5) {
			r_map[k] += 1;
			r_ref[k] += 1;
		} else {
			EXPECT_EQ(r_map.erase(k), r_ref.erase(k) == 1);
		}
		if (p_check_every && i % p_check_every == 0) {
			ASSERT_EQ(check_tree(r_map), "") << "after op " << i;
		}
	}
}

TEST(RBMap, RandomInsertsAndErasesKeepInvariantsAndMatchReference) {
	for (uint32_t seed : { 1u, 2u, 3u }) {
		IntMap map;
		std::map<int, int> ref;
		random_ops(map, ref, seed, 6000, 7);
		ASSERT_EQ(check_tree(map), "");
		expect_same(map, ref);
	}
}

TEST(RBMap, AscendingAndDescendingInsertionStayBalanced) {
	IntMap up;
	IntMap down;
	for (int i = 0; i < 1000; i++) {
		up.insert(i, i);
		down.insert(1000 - i, i);
	}
	EXPECT_EQ(check_tree(up), "");
	EXPECT_EQ(check_tree(down), "");
	// Erasing every other key, then the rest, exercises every removal case.
	for (int i = 0; i < 1000; i += 2) {
		ASSERT_TRUE(up.erase(i));
	}
	EXPECT_EQ(check_tree(up), "");
	for (int i = 1; i < 1000; i += 2) {
		ASSERT_TRUE(up.erase(i));
		ASSERT_EQ(check_tree(up), "") << "after erasing " << i;
	}
	EXPECT_TRUE(up.is_empty());
	EXPECT_EQ(up.front(), nullptr);
}

TEST(RBMap, InsertReplacesIndexInsertsDefaultConstIndexReads) {
	RBMap<int, String> map;
	map.insert(1, "one");
	RBMap<int, String>::Element *e = map.insert(1, "uno");
	EXPECT_EQ(map.size(), 1);
	EXPECT_EQ(e->value(), String("uno"));
	EXPECT_EQ(map.find(1), e);

	EXPECT_TRUE(map[2].is_empty()); // Absent key: default value inserted.
	EXPECT_EQ(map.size(), 2);
	map[2] = "two";
	const RBMap<int, String> &cmap = map;
	EXPECT_EQ(cmap[2], String("two"));
	EXPECT_TRUE(cmap.has(2));
	EXPECT_FALSE(cmap.has(3));
	EXPECT_EQ(cmap.getptr(3), nullptr);
	ASSERT_NE(map.getptr(1), nullptr);
	EXPECT_EQ(*map.getptr(1), String("uno"));
}

TEST(RBMapDeathTest, ConstIndexOfMissingKeyIsFatal) {
	const IntMap map = { { 1, 10 } };
	EXPECT_DEATH((void)map[2], "FATAL: Condition \"!e\" is true.");
}

TEST(RBMap, BoundsAndClosest) {
	IntMap map = { { 10, 1 }, { 20, 2 }, { 30, 3 } };
	struct Case {
		int query;
		int lower; // -1: none
		int upper;
		int closest;
	};
	const Case cases[] = {
		{ 5, 10, 10, -1 },
		{ 10, 10, 20, 10 },
		{ 15, 20, 20, 10 },
		{ 30, 30, -1, 30 },
		{ 35, -1, -1, 30 },
	};
	auto key_of = [](const IntMap::Element *e) { return e ? e->key() : -1; };
	for (const Case &c : cases) {
		EXPECT_EQ(key_of(map.lower_bound(c.query)), c.lower) << c.query;
		EXPECT_EQ(key_of(map.upper_bound(c.query)), c.upper) << c.query;
		EXPECT_EQ(key_of(map.find_closest(c.query)), c.closest) << c.query;
	}
	const IntMap empty;
	EXPECT_EQ(empty.find_closest(1), nullptr);
	EXPECT_EQ(empty.lower_bound(1), nullptr);
}

TEST(RBMap, ElementsKeepTheirAddressWhileOthersComeAndGo) {
	IntMap map;
	std::map<int, int> ref;
	IntMap::Element *kept = map.insert(1000, 7);
	random_ops(map, ref, 9, 3000, 0);
	EXPECT_EQ(map.find(1000), kept);
	EXPECT_EQ(kept->key(), 1000);
	EXPECT_EQ(kept->value(), 7);
	EXPECT_EQ(check_tree(map), "");
}

TEST(RBMap, EraseRefusesElementOfAnotherMap) {
	IntMap a = { { 1, 1 }, { 2, 2 } };
	IntMap b = { { 1, 1 } };
	IntMap empty;
	ReportCapture captured;
	EXPECT_FALSE(b.erase(a.find(2)));
	EXPECT_FALSE(empty.erase(a.find(1)));
	EXPECT_FALSE(b.erase((IntMap::Element *)nullptr));
	EXPECT_EQ(captured.count_containing("The element belongs to another map."), 2);
	EXPECT_TRUE(captured.contains("Parameter \"p_element\" is null."));
	EXPECT_EQ(a.size(), 2);
	EXPECT_EQ(b.size(), 1);
	EXPECT_EQ(check_tree(a), "");
	EXPECT_EQ(check_tree(b), "");
}

TEST(RBMap, EmptyMapOwnsNoMemory) {
	const uint64_t start = Memory::get_mem_usage();
	{
		IntMap map;
		EXPECT_EQ(Memory::get_mem_usage(), start);
		EXPECT_TRUE(map.begin() == map.end());
		for (int i = 0; i < 50; i++) {
			map[i] = i;
		}
		for (int i = 0; i < 50; i++) {
			map.erase(i);
		}
		EXPECT_EQ(Memory::get_mem_usage(), start); // Also the root record is gone.
		map[1] = 1;
		map.clear();
		EXPECT_EQ(Memory::get_mem_usage(), start);
		map[1] = 1;
	}
	EXPECT_EQ(Memory::get_mem_usage(), start);
}

TEST(RBMap, CopyAndMove) {
	IntMap a = { { 3, 30 }, { 1, 10 }, { 2, 20 } };
	IntMap b = a;
	b[4] = 40;
	EXPECT_EQ(a.size(), 3);
	EXPECT_EQ(b.size(), 4);
	EXPECT_EQ(check_tree(b), "");
	a = a;
	EXPECT_EQ(a.size(), 3);
	IntMap c = std::move(b);
	EXPECT_TRUE(b.is_empty());
	EXPECT_EQ(c.size(), 4);
	b = c; // A moved-from map is usable again.
	EXPECT_EQ(b.size(), 4);
	a = std::move(c);
	EXPECT_EQ(a.size(), 4);
	EXPECT_EQ(a.back()->key(), 4);
	EXPECT_EQ(check_tree(a), "");
}

TEST(RBMap, CustomComparatorOrdersDescending) {
	struct Greater {
		bool operator()(int a, int b) const { return a > b; }
	};
	RBMap<int, int, Greater> map;
	for (int k : { 2, 9, 4, 7 }) {
		map[k] = k;
	}
	std::vector<int> keys;
	for (const KeyValue<int, int> &kv : map) {
		keys.push_back(kv.key);
	}
	EXPECT_EQ(keys, (std::vector<int>{ 9, 7, 4, 2 }));
}

// Every tree shares the nil sentinel: maps used on different threads must never write it.
TEST(RBMap, MapsOnSeveralThreadsLeaveSharedNilAlone) {
	constexpr int THREADS = 4;
	IntMap maps[THREADS];
	std::map<int, int> refs[THREADS];
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&, t]() { random_ops(maps[t], refs[t], 100 + t, 20000, 0); });
	}
	for (std::thread &th : threads) {
		th.join();
	}
	for (int t = 0; t < THREADS; t++) {
		EXPECT_EQ(check_tree(maps[t]), "");
		expect_same(maps[t], refs[t]);
	}
}

} // namespace
