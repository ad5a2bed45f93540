#include "core/templates/a_hash_map.h"

#include "core/os/os.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/templates/hash_test_support.h"

#include "core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Every key lands on the same home slot: the worst case for probing and backward shifts.
struct CollidingHasher {
	static uint32_t hash(int p_key) { return (uint32_t)(p_key & 3) * 16; }
};

TEST(AHashMap, CapacityRoundingAndGrowth) {
	const struct {
		uint32_t requested;
		uint32_t capacity;
	} cases[] = { { 0, 4 }, { 1, 4 }, { 3, 4 }, { 4, 4 }, { 5, 8 }, { 16, 16 }, { 17, 32 } };
	for (const auto &c : cases) {
		AHashMap<int, int> map(c.requested);
		EXPECT_EQ(map.get_capacity(), c.capacity) << c.requested;
	}

	// 12 elements fit at 16, 24 at 32: the map never passes 75 % load.
	AHashMap<int, int> map;
	EXPECT_EQ(map.get_capacity(), 16u);
	for (int i = 0; i < 12; i++) {
		map.insert(i, i * 10);
	}
	EXPECT_EQ(map.get_capacity(), 16u);
	map.insert(12, 120);
	EXPECT_EQ(map.get_capacity(), 32u);
	for (int i = 13; i < 24; i++) {
		map.insert(i, i * 10);
	}
	EXPECT_EQ(map.get_capacity(), 32u);
	map.insert(24, 240);
	EXPECT_EQ(map.get_capacity(), 64u);
	for (int i = 0; i <= 24; i++) {
		ASSERT_EQ(map.get(i), i * 10);
		EXPECT_EQ(map.get_index(i), i); // Growth keeps the dense order.
	}
}

TEST(AHashMap, KeyZeroHashesToZeroAndLivesBesideKeyOne) {
	AHashMap<int, int> map;
	map.insert(0, 100);
	map.insert(1, 101);
	for (int i = 2; i < 40; i++) {
		map.insert(i, i);
	}
	EXPECT_EQ(map.get(0), 100);
	EXPECT_EQ(map.get(1), 101);
	EXPECT_TRUE(map.erase(0));
	EXPECT_FALSE(map.has(0));
	EXPECT_EQ(map.get(1), 101);
}

TEST(AHashMap, EraseMovesTheLastElementIntoTheHole) {
	AHashMap<String, int> map;
	map.insert("A", 1);
	map.insert("B", 2);
	map.insert("C", 3);

	EXPECT_TRUE(map.erase("A"));
	ASSERT_EQ(map.size(), 2u);
	EXPECT_EQ(map.get_by_index(0).key, String("C"));
	EXPECT_EQ(map.get_by_index(1).key, String("B"));
	EXPECT_EQ(map.get_index("C"), 0);
	EXPECT_EQ(map.get("C"), 3);

	// Erasing the last element moves nothing.
	EXPECT_TRUE(map.erase("B"));
	EXPECT_EQ(map.get_index("C"), 0);
	EXPECT_FALSE(map.erase("B"));

	// erase_by_index erases by the element's own key; past the end it quietly refuses.
	ReportCapture capture;
	EXPECT_FALSE(map.erase_by_index(1));
	EXPECT_TRUE(map.erase_by_index(0));
	EXPECT_TRUE(map.is_empty());
	EXPECT_TRUE(capture.reports.empty());
}

TEST(AHashMap, InsertOverwritesInPlaceAndIndexing) {
	AHashMap<String, int> map;
	map.insert("x", 1);
	map.insert("y", 2);
	AHashMap<String, int>::Iterator it = map.insert("x", 5);
	EXPECT_EQ(it->value, 5);
	EXPECT_EQ(map.get_index("x"), 0);
	EXPECT_EQ(map.size(), 2u);

	map["z"] += 7; // Absent: inserted with 0 first.
	EXPECT_EQ(map.get("z"), 7);
	EXPECT_EQ(map.get_index("z"), 2);
	EXPECT_EQ(map.getptr("w"), nullptr);
	*map.getptr("y") = 20;
	EXPECT_EQ(map["y"], 20);

	const AHashMap<String, int> &cmap = map;
	EXPECT_EQ(cmap["x"], 5);
	EXPECT_EQ(cmap.find("nope"), cmap.end());
	EXPECT_EQ(cmap.find("y")->value, 20);
}

TEST(AHashMap, InitializerListLaterPairsWin) {
	AHashMap<int, int> map({ { 1, 10 }, { 2, 20 }, { 1, 11 } });
	EXPECT_EQ(map.get_capacity(), 4u);
	EXPECT_EQ(map.size(), 2u);
	EXPECT_EQ(map.get(1), 11);
	EXPECT_EQ((keys_of(map)), (std::vector<int>{ 1, 2 }));
}

TEST(AHashMap, ReplaceKey) {
	AHashMap<String, int> map;
	map.insert("a", 1);
	map.insert("b", 2);
	map.insert("c", 3);

	EXPECT_TRUE(map.replace_key("b", "q"));
	EXPECT_FALSE(map.has("b"));
	EXPECT_EQ(map.get_index("q"), 1);
	EXPECT_EQ(map.get("q"), 2);
	EXPECT_EQ(map.get_by_index(1).key, String("q"));

	// The element's own key as the old key: it is rebuilt under the caller's feet.
	EXPECT_TRUE(map.replace_key(map.get_by_index(0).key, "z"));
	EXPECT_EQ(map.get_index("z"), 0);
	EXPECT_EQ(map.get("z"), 1);

	EXPECT_TRUE(map.replace_key("c", "c"));

	ReportCapture capture;
	EXPECT_FALSE(map.replace_key("z", "q"));
	EXPECT_FALSE(map.replace_key("missing", "m"));
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"_lookup_idx(p_new_key, element_idx, meta_idx)\" is true. Returning: false");
	EXPECT_EQ(capture.reports[1].error, "Condition \"!_lookup_idx(p_old_key, element_idx, meta_idx)\" is true. Returning: false");
	EXPECT_EQ(map.size(), 3u);
	EXPECT_EQ(map.get("z"), 1);
	EXPECT_EQ(map.get("q"), 2);
}

TEST(AHashMap, ReserveClearAndReset) {
	const uint64_t usage = Memory::get_mem_usage();
	AHashMap<int, int> map;
	map.reserve(100);
	EXPECT_EQ(map.get_capacity(), 128u);
	EXPECT_EQ(Memory::get_mem_usage(), usage); // Remembered, not allocated.

	AHashMap<int, int> grown;
	grown.insert(1, 1);
	grown.reserve(100);
	EXPECT_EQ(grown.get_capacity(), 128u);
	grown.reserve(50); // Never shrinks.
	EXPECT_EQ(grown.get_capacity(), 128u);
	EXPECT_EQ(grown.get(1), 1);

	grown.clear();
	EXPECT_EQ(grown.size(), 0u);
	EXPECT_EQ(grown.get_capacity(), 128u);
	EXPECT_FALSE(grown.has(1));
	grown.insert(2, 2);
	EXPECT_EQ(grown.get(2), 2);

	grown.reset();
	EXPECT_EQ(grown.get_capacity(), 16u);
	EXPECT_TRUE(grown.is_empty());
}

TEST(AHashMap, ReserveBelowSizeWarnsOnlyWhenVerbose) {
	AHashMap<int, int> map;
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
	EXPECT_EQ(capture.reports[0].function, "reserve");
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	map.reserve(12); // Below the capacity but not below the size: silent.
	EXPECT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(map.get_capacity(), 16u);
}

TEST(AHashMap, MovedFromMapAcceptsInserts) {
	AHashMap<String, String> source;
	source.insert("k", "v");
	AHashMap<String, String> target(std::move(source));
	EXPECT_EQ(target.get("k"), String("v"));

	// Capacity 1 holds exactly one element: the element array must have room for it.
	EXPECT_EQ(source.get_capacity(), 1u);
	EXPECT_TRUE(source.is_empty());
	EXPECT_FALSE(source.has("k"));
	source.insert("first", "1");
	EXPECT_EQ(source.get_capacity(), 1u);
	EXPECT_EQ(source.get("first"), String("1"));
	source.insert("second", "2");
	EXPECT_EQ(source.get_capacity(), 4u);
	for (int i = 0; i < 50; i++) {
		source.insert(itos(i), itos(i * 2));
	}
	EXPECT_EQ(source.get("first"), String("1"));
	EXPECT_EQ(source.get("49"), String("98"));

	// The same after move assignment, and for a map erased back to empty at capacity 1.
	AHashMap<String, String> other;
	other = std::move(source);
	EXPECT_EQ(source.get_capacity(), 1u);
	source["only"] = "x";
	EXPECT_TRUE(source.erase("only"));
	source["again"] = "y";
	EXPECT_EQ(source.get("again"), String("y"));
	EXPECT_EQ(other.size(), 52u);
}

TEST(AHashMap, CopiesAreIndependent) {
	AHashMap<String, int> map;
	for (int i = 0; i < 20; i++) {
		map.insert(itos(i), i);
	}
	AHashMap<String, int> copy(map);
	EXPECT_EQ(copy.get_capacity(), map.get_capacity());
	copy.insert("new", 1);
	copy.erase("0");
	EXPECT_TRUE(map.has("0"));
	EXPECT_FALSE(map.has("new"));
	for (int i = 0; i < 20; i++) {
		EXPECT_EQ(map.get_index(itos(i)), i);
	}

	AHashMap<String, int> assigned;
	assigned.insert("old", 0);
	assigned = map;
	EXPECT_FALSE(assigned.has("old"));
	EXPECT_EQ(assigned.size(), 20u);
	assigned = assigned;
	EXPECT_EQ(assigned.size(), 20u);

	// An empty map copies only its capacity.
	const uint64_t usage = Memory::get_mem_usage();
	AHashMap<int, int> empty(100);
	AHashMap<int, int> empty_copy(empty);
	EXPECT_EQ(empty_copy.get_capacity(), 128u);
	EXPECT_EQ(Memory::get_mem_usage(), usage);
}

TEST(AHashMap, Iterators) {
	AHashMap<int, int> map;
	EXPECT_FALSE((bool)map.last());
	EXPECT_EQ(map.begin(), map.end());

	map.insert(5, 50);
	map.insert(6, 60);
	map.insert(7, 70);
	AHashMap<int, int>::Iterator it = map.begin();
	EXPECT_EQ(it->key, 5);
	--it; // Before the first element: the end.
	EXPECT_EQ(it, map.end());
	EXPECT_FALSE((bool)it);
	EXPECT_EQ(map.last()->key, 7);
	--it;
	EXPECT_EQ(it->key, 7);

	AHashMap<int, int>::ConstIterator cit = map.find(6);
	EXPECT_EQ(cit->value, 60);
	map.remove(cit);
	map.remove(map.end());
	EXPECT_EQ((keys_of(map)), (std::vector<int>{ 5, 7 }));
	EXPECT_EQ(map.get_elements_ptr()[1].key, 7);
}

TEST(AHashMapDeathTest, AbsentKeysAndBadIndexAreFatal) {
	AHashMap<int, int> map;
	map.insert(1, 1);
	EXPECT_DEATH(map.get(2), "AHashMap key not found.");
	const AHashMap<int, int> &cmap = map;
	EXPECT_DEATH(cmap[2], "Condition \"!exists\" is true.");
	EXPECT_DEATH(map.get_by_index(1), "Index p_index = 1 is out of bounds \\(_size = 1\\).");
}

// Values are taken by reference; growth moves the element array under them.
TEST(AHashMap, InsertingAValueOfTheSameMapAcrossGrowth) {
	AHashMap<int, String> map;
	map.insert(0, "a long enough value to live on the heap");
	for (int i = 1; i < 12; i++) {
		map.insert(i, itos(i));
	}
	ASSERT_EQ(map.get_capacity(), 16u);
	map.insert(100, map.get(0));
	EXPECT_EQ(map.get_capacity(), 32u);
	EXPECT_EQ(map.get(100), map.get(0));

	for (int i = 101; i < 124; i++) {
		map.insert(i, itos(i));
	}
	map[200] = map.get(0);
	EXPECT_EQ(map.get(200), map.get(0));
}

// An element that knows its own address: a bitwise move leaves it pointing at the old place.
struct Anchored {
	const Anchored *self = this;
	int v = 0;
	Anchored() {}
	Anchored(int p_v) :
			v(p_v) {}
	Anchored(const Anchored &p_other) :
			v(p_other.v) {}
	Anchored(Anchored &&p_other) :
			v(p_other.v) {}
	Anchored &operator=(const Anchored &p_other) {
		v = p_other.v;
		return *this;
	}
	bool intact() const { return self == this; }
};

TEST(AHashMap, ElementsAreMovedWithTheirOwnOperations) {
	AHashMap<int, Anchored> map;
	for (int i = 0; i < 100; i++) {
		map.insert(i, Anchored(i));
	}
	for (int i = 0; i < 100; i += 3) {
		map.erase(i);
	}
	AHashMap<int, Anchored> copy = map;
	for (const auto &kv : copy) {
		EXPECT_TRUE(kv.value.intact());
		EXPECT_EQ(kv.value.v, kv.key);
	}
	for (const auto &kv : map) {
		EXPECT_TRUE(kv.value.intact());
	}
}

// Random operations against a reference map, with a hasher that piles every key onto few slots.
// Random operations against a reference map, with a hasher that piles every key onto few slots.
template <typename Hasher>
void check_against_reference(uint32_t p_seed) {
	AHashMap<int, int, Hasher> map;
	std::unordered_map<int, int> reference;
	run_random_ops(p_seed, [&](RandomOp p_op, int p_key, int p_step) {
		switch (p_op) {
			case RandomOp::INSERT:
				map.insert(p_key, p_step);
				reference[p_key] = p_step;
				break;
			case RandomOp::ERASE:
				ASSERT_EQ(map.erase(p_key), reference.erase(p_key) == 1) << "step " << p_step;
				break;
			case RandomOp::CLEAR:
				map.clear();
				reference.clear();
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
	for (uint32_t i = 0; i < map.size(); i++) {
		ASSERT_EQ(map.get_index(map.get_by_index(i).key), (int32_t)i);
	}
}

TEST(AHashMap, RandomOperationsMatchAReferenceMap) {
	check_against_reference<HashMapHasherDefault>(1);
	check_against_reference<CollidingHasher>(2);
}

} // namespace
