#include "core/string/ustring.h"
#include "core/templates/vector.h"

#include <gtest/gtest.h>

namespace {

// Size requests applied in order to one array, with the capacity expected after each.
struct CapacityStep {
	int64_t size;
	uint64_t capacity;
};

TEST(CowData, CapacityFollowsGrowthAndShrinkRules) {
	const CapacityStep grow_from_empty[] = { { 1, 2 }, { 2, 2 }, { 3, 3 }, { 4, 5 }, { 5, 5 }, { 8, 8 }, { 9, 12 } };
	Vector<int> v;
	for (const CapacityStep &step : grow_from_empty) {
		ASSERT_EQ(v.resize(step.size), OK);
		EXPECT_EQ(v.capacity(), step.capacity) << "size " << step.size;
	}

	Vector<int> cap4;
	cap4.reserve(4);
	cap4.resize(4);
	cap4.resize(5); // Half again the capacity: 4 + 2.
	EXPECT_EQ(cap4.capacity(), 6u);
	Vector<int> cap4b;
	cap4b.reserve(4);
	cap4b.resize(8); // The request beats half again.
	EXPECT_EQ(cap4b.capacity(), 8u);

	Vector<int> empty_to_seven;
	empty_to_seven.resize(7);
	EXPECT_EQ(empty_to_seven.capacity(), 7u);

	Vector<int> big;
	big.reserve(100);
	big.resize(100);
	EXPECT_EQ(big.capacity(), 100u);
	big.resize(30); // 30 is not below 100 / 4: the block stays.
	EXPECT_EQ(big.capacity(), 100u);
	big.resize(24); // Below a quarter: 24 + 12.
	EXPECT_EQ(big.capacity(), 36u);
}

TEST(CowData, PushBackCapacityTwoThreeFive) {
	Vector<int> v;
	const uint64_t expected[] = { 2, 2, 3, 5, 5, 8 };
	for (int i = 0; i < 6; i++) {
		v.push_back(i);
		EXPECT_EQ(v.capacity(), expected[i]) << "after push " << i + 1;
	}
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(v[i], i);
	}
}

TEST(CowData, WriteThroughCopyLeavesOriginal) {
	Vector<String> a = { "one", "two", "three" };
	Vector<String> b = a;
	EXPECT_EQ(a.ptr(), b.ptr()); // Shared until written.
	b.write[1] = "deux";
	EXPECT_NE(a.ptr(), b.ptr());
	EXPECT_EQ(a[1], "two");
	EXPECT_EQ(b[1], "deux");
	EXPECT_EQ(a[0], b[0]);

	// The original block is back to a single holder: writing to it must not copy.
	const String *before = a.ptr();
	a.write[0] = "uno";
	EXPECT_EQ(a.ptr(), before);
}

TEST(CowData, ResizeToZeroOnSharedLeavesOthers) {
	Vector<int> a = { 1, 2, 3 };
	Vector<int> b = a;
	b.resize(0);
	EXPECT_TRUE(b.is_empty());
	EXPECT_EQ(b.ptr(), nullptr);
	ASSERT_EQ(a.size(), 3);
	EXPECT_EQ(a[2], 3);
}

TEST(CowData, InsertAndRemoveBounds) {
	testing::internal::CaptureStderr();
	Vector<int> v = { 1, 2 };
	EXPECT_EQ(v.insert(2, 3), OK); // At size: appends.
	EXPECT_EQ(v[2], 3);
	EXPECT_EQ(v.insert(4, 9), ERR_INVALID_PARAMETER);
	EXPECT_EQ(v.size(), 3);
	EXPECT_EQ(v.insert(-1, 9), ERR_INVALID_PARAMETER);
	v.remove_at(5);
	EXPECT_EQ(v.size(), 3);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("Index p_pos = 4 is out of bounds (new_size = 4)."), std::string::npos) << err;
	EXPECT_NE(err.find("Index p_index = 5 is out of bounds (prev_size = 3)."), std::string::npos) << err;
}

TEST(CowData, InsertIntoSharedAndUnique) {
	Vector<String> a = { "a", "c" };
	Vector<String> b = a;
	b.insert(1, "b"); // Shared: copied around a gap.
	a.insert(0, "z"); // Unique after b left: moved in place.
	ASSERT_EQ(b.size(), 3);
	EXPECT_EQ(b[0], "a");
	EXPECT_EQ(b[1], "b");
	EXPECT_EQ(b[2], "c");
	ASSERT_EQ(a.size(), 3);
	EXPECT_EQ(a[0], "z");
	EXPECT_EQ(a[1], "a");
}

TEST(CowData, InsertOwnElement) {
	Vector<String> v = { "x", "y" };
	v.insert(0, v[1]); // The argument lives in the buffer that may move.
	ASSERT_EQ(v.size(), 3);
	EXPECT_EQ(v[0], "y");
}

TEST(CowData, RemoveOnlyElementFreesBlock) {
	Vector<String> v = { "only" };
	v.remove_at(0);
	EXPECT_EQ(v.size(), 0);
	EXPECT_EQ(v.ptr(), nullptr);
}

TEST(CowData, RemoveFromSharedCopiesAround) {
	Vector<String> a = { "a", "b", "c", "d" };
	Vector<String> b = a;
	b.remove_at(1);
	ASSERT_EQ(b.size(), 3);
	EXPECT_EQ(b[0], "a");
	EXPECT_EQ(b[1], "c");
	EXPECT_EQ(b[2], "d");
	EXPECT_EQ(a.size(), 4);
}

TEST(CowData, ReserveNeverShrinks) {
	Vector<int> v;
	EXPECT_EQ(v.reserve(10), OK);
	EXPECT_EQ(v.capacity(), 10u);
	EXPECT_EQ(v.size(), 0);
	EXPECT_EQ(v.reserve(4), OK);
	EXPECT_EQ(v.capacity(), 10u);
	v.resize(3);
	Vector<int> shared = v;
	EXPECT_EQ(v.reserve(20), OK); // A shared block is copied into the new one.
	EXPECT_EQ(v.capacity(), 20u);
	EXPECT_EQ(shared.capacity(), 10u);
}

TEST(CowData, NegativeResizeIsRejected) {
	testing::internal::CaptureStderr();
	Vector<int> v;
	EXPECT_EQ(v.resize(-1), ERR_INVALID_PARAMETER);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("Condition \"p_size < 0\" is true. Returning: ERR_INVALID_PARAMETER"), std::string::npos) << err;
}

TEST(CowData, NonTrivialElementsSurviveGrowthAndShrink) {
	Vector<String> v;
	for (int i = 0; i < 100; i++) {
		v.push_back(itos(i));
	}
	v.resize(10);
	for (int i = 0; i < 10; i++) {
		EXPECT_EQ(v[i], itos(i));
	}
	v.resize(20);
	EXPECT_TRUE(v[15].is_empty());
}

TEST(CowData, SliceReverseAppendSort) {
	Vector<int> v = { 5, 1, 4, 2, 3 };
	const Vector<int> s = v.slice(1, -1);
	EXPECT_EQ(s, Vector<int>({ 1, 4, 2 }));
	EXPECT_TRUE(v.slice(3, 1).is_empty());
	EXPECT_EQ(v.slice(-2), Vector<int>({ 2, 3 }));
	v.sort();
	EXPECT_EQ(v, Vector<int>({ 1, 2, 3, 4, 5 }));
	v.reverse();
	EXPECT_EQ(v, Vector<int>({ 5, 4, 3, 2, 1 }));
	v.append_array(v);
	EXPECT_EQ(v.size(), 10);
	EXPECT_EQ(v[5], 5);
}

TEST(CowDataDeathTest, OutOfRangeReadStops) {
	Vector<int> v = { 1 };
	EXPECT_DEATH((void)v[3], "FATAL: Index p_index = 3 is out of bounds");
}

TEST(CowDataDeathTest, OutOfRangeWriteProxyStops) {
	Vector<int> v = { 1 };
	EXPECT_DEATH(v.write[2] = 0, "FATAL: Index p_index = 2 is out of bounds");
}

} // namespace

// Same for the shared buffer: inserted chars are written in place, not into a fresh allocation.
TEST(CowData, CharElementsLiveInTheBuffer) {
	Vector<char> chars;
	chars.push_back('a');
	chars.insert(0, 'b');
	chars.push_back('c');
	ASSERT_EQ(chars.size(), 3);
	EXPECT_EQ(chars[0], 'b');
	EXPECT_EQ(chars[1], 'a');
	EXPECT_EQ(chars[2], 'c');
}
