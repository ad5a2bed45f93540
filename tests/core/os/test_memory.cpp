#include "core/os/memory.h"

#include <gtest/gtest.h>

namespace {

TEST(Memory, AllocFreeRestoresUsageAndRaisesPeak) {
	const uint64_t start = Memory::get_mem_usage();
	void *p = Memory::alloc_static(1000);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), start + 1000);
	Memory::free_static(p);
	EXPECT_EQ(Memory::get_mem_usage(), start);
	EXPECT_GE(Memory::get_mem_max_usage(), start + 1000);
}

TEST(Memory, ZeroSizedBlockIsValid) {
	const uint64_t start = Memory::get_mem_usage();
	void *p = Memory::alloc_static(0);
	ASSERT_NE(p, nullptr);
	Memory::free_static(p);
	EXPECT_EQ(Memory::get_mem_usage(), start);
}

TEST(Memory, ReallocGrowsShrinksAndFrees) {
	const uint64_t start = Memory::get_mem_usage();
	void *p = Memory::realloc_static(nullptr, 100);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), start + 100);
	p = Memory::realloc_static(p, 300);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), start + 300);
	EXPECT_GE(Memory::get_mem_max_usage(), start + 300);
	p = Memory::realloc_static(p, 100);
	EXPECT_EQ(Memory::get_mem_usage(), start + 100);
	EXPECT_EQ(Memory::realloc_static(p, 0), nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), start);
}

TEST(Memory, ZeroFilledBlockAndElementWord) {
	uint8_t *p = (uint8_t *)Memory::alloc_static<true>(64);
	ASSERT_NE(p, nullptr);
	for (int i = 0; i < 64; i++) {
		EXPECT_EQ(p[i], 0);
	}
	EXPECT_EQ(*Memory::get_element_count_ptr(p), 0u);
	Memory::free_static(p);
}

TEST(Memory, AlignedBlocksAreAlignedAndUncounted) {
	const uint64_t start = Memory::get_mem_usage();
	for (size_t align : { 16u, 32u, 64u, 128u }) {
		uint8_t *p = (uint8_t *)Memory::alloc_aligned_static(100, align);
		ASSERT_NE(p, nullptr);
		EXPECT_EQ((uintptr_t)p % align, 0u);
		uint32_t offset;
		memcpy(&offset, p - 4, 4);
		EXPECT_GE(offset, 4u);
		EXPECT_LE(offset, align + 3);
		EXPECT_EQ(Memory::get_mem_usage(), start);
		for (int i = 0; i < 100; i++) {
			p[i] = (uint8_t)i;
		}
		uint8_t *q = (uint8_t *)Memory::realloc_aligned_static(p, 50, 100, align);
		for (int i = 0; i < 50; i++) {
			EXPECT_EQ(q[i], i);
		}
		Memory::free_aligned_static(q);
	}
	EXPECT_EQ(Memory::get_mem_usage(), start);
}

TEST(Memory, ArrayNewRecordsCount) {
	struct Counted {
		int v = 7;
	};
	Counted *arr = memnew_arr(Counted, 5);
	EXPECT_EQ(memarr_len(arr), 5u);
	EXPECT_EQ(arr[4].v, 7);
	memdelete_arr(arr);
	EXPECT_EQ(memnew_arr(Counted, 0), nullptr);
}

TEST(Memory, MemAvailableIsUnknown) {
	EXPECT_EQ(Memory::get_mem_available(), UINT64_MAX);
}

TEST(Memory, GlobalLockIsRecursive) {
	_global_lock();
	_global_lock();
	_global_unlock();
	_global_unlock();
	SUCCEED();
}

TEST(Memory, GlobalNilIsBlackAndSelfLinked) {
	const _GlobalNil &nil = _GlobalNilClass::_nil;
	EXPECT_EQ(nil.color, 1);
	EXPECT_EQ(nil.left, &nil);
	EXPECT_EQ(nil.right, &nil);
	EXPECT_EQ(nil.parent, &nil);
}

} // namespace
