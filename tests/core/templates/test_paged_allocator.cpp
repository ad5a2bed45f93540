#include "core/templates/paged_allocator.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define LEAK_CHECK_OFF() __lsan_disable()
#define LEAK_CHECK_ON() __lsan_enable()
#else
#define LEAK_CHECK_OFF()
#define LEAK_CHECK_ON()
#endif

namespace {

struct Tracked {
	static inline std::atomic<int> alive{ 0 }; // Atomic: the thread-safe test builds records on several threads.
	int a = 0;
	int b = 0;
	Tracked() { alive++; }
	Tracked(int p_a, int p_b) :
			a(p_a), b(p_b) { alive++; }
	~Tracked() { alive--; }
};

struct Plain {
	uint64_t words[4];
};

TEST(PagedAllocator, AllocConstructsFreeDestroysAndSlotIsReused) {
	PagedAllocator<Tracked> pool;
	Tracked *t = pool.alloc(3, 4);
	EXPECT_EQ(Tracked::alive, 1);
	EXPECT_EQ(t->a, 3);
	EXPECT_EQ(t->b, 4);
	pool.free(t);
	EXPECT_EQ(Tracked::alive, 0);
	Tracked *u = pool.alloc();
	EXPECT_EQ(u, t); // The most recently freed slot comes back first.
	pool.free(u);
}

TEST(PagedAllocator, RecordsWithoutArgumentsComeZeroFilled) {
	PagedAllocator<Plain> pool(4);
	Plain *p = pool.alloc();
	for (uint64_t &w : p->words) {
		w = ~0ull;
	}
	pool.free(p);
	Plain *q = pool.alloc(); // Same slot, dirty before.
	ASSERT_EQ(q, p);
	for (uint64_t w : q->words) {
		EXPECT_EQ(w, 0u);
	}
	pool.free(q);
}

TEST(PagedAllocator, PagesHoldPageSizeRecordsRoundedToPowerOfTwo) {
	PagedAllocator<Plain> pool(5); // Eight records a page.
	std::vector<Plain *> records;
	const uint64_t start = Memory::get_mem_usage();
	records.push_back(pool.alloc());
	const uint64_t one_page = Memory::get_mem_usage();
	EXPECT_GT(one_page, start);
	for (int i = 1; i < 8; i++) {
		records.push_back(pool.alloc());
	}
	EXPECT_EQ(Memory::get_mem_usage(), one_page);
	records.push_back(pool.alloc()); // The ninth needs a second page.
	EXPECT_GT(Memory::get_mem_usage(), one_page);
	for (int i = 10; i < 40; i++) {
		records.push_back(pool.alloc());
	}
	EXPECT_EQ(std::set<Plain *>(records.begin(), records.end()).size(), records.size());

	// Everything back, then the same count again: no page is added, the same slots come back.
	const uint64_t full = Memory::get_mem_usage();
	std::set<Plain *> first_round(records.begin(), records.end());
	for (Plain *p : records) {
		pool.free(p);
	}
	records.clear();
	for (size_t i = 0; i < first_round.size(); i++) {
		records.push_back(pool.alloc());
	}
	EXPECT_EQ(Memory::get_mem_usage(), full);
	EXPECT_EQ(std::set<Plain *>(records.begin(), records.end()), first_round);
	for (Plain *p : records) {
		pool.free(p);
	}
}

TEST(PagedAllocator, ConfigureOnlyBeforeFirstPage) {
	PagedAllocator<Plain> pool;
	pool.configure(16);
	Plain *p = pool.alloc();
	ReportCapture captured;
	pool.configure(32);
	ASSERT_EQ(captured.reports.size(), 1u);
	EXPECT_EQ(captured.reports[0].error, "Condition \"page_pool != nullptr\" is true.");
	EXPECT_EQ(captured.reports[0].function, "configure");
	pool.free(p);
}

TEST(PagedAllocator, BadFreesAreRefusedWithoutHarm) {
	PagedAllocator<Tracked> pool(4);
	Tracked *t = pool.alloc();
	Tracked outsider;
	ReportCapture captured;
	pool.free(&outsider);
	pool.free((Tracked *)((uint8_t *)t + 1)); // Inside a page, but not a record.
	pool.free(nullptr);
	EXPECT_EQ(captured.count_containing("The record does not belong to this PagedAllocator."), 2);
	EXPECT_TRUE(captured.contains("Parameter \"p_mem\" is null."));
	EXPECT_EQ(Tracked::alive, 2); // Nothing was destroyed.
	pool.free(t);
	pool.free(t); // Every slot is already free.
	EXPECT_TRUE(captured.contains("More records freed than allocated in PagedAllocator."));
	EXPECT_EQ(Tracked::alive, 1);
}

TEST(PagedAllocator, ResetRefusesWhileInUseUnlessAllowed) {
	const uint64_t start = Memory::get_mem_usage();
	{
		PagedAllocator<Plain> pool(8);
		Plain *p = pool.alloc();
		p->words[0] = 42;
		{
			ReportCapture captured;
			pool.reset();
			EXPECT_TRUE(captured.contains("Condition \"allocs_available < pages_allocated * page_size\" is true."));
		}
		EXPECT_EQ(p->words[0], 42u); // Still there.
		{
			ReportCapture captured;
			pool.reset(true);
			EXPECT_TRUE(captured.reports.empty());
		}
		EXPECT_EQ(Memory::get_mem_usage(), start);
		Plain *q = pool.alloc(); // Usable after a reset.
		pool.free(q);
	}
	EXPECT_EQ(Memory::get_mem_usage(), start);
}

TEST(PagedAllocator, DestroyedWithRecordsOutReportsAndKeepsPages) {
	const uint64_t start = Memory::get_mem_usage();
	ReportCapture captured;
	Plain *survivor;
	LEAK_CHECK_OFF(); // The kept pages are a deliberate leak.
	{
		PagedAllocator<Plain> pool(4);
		survivor = pool.alloc();
		survivor->words[0] = 7;
	}
	LEAK_CHECK_ON();
	ASSERT_EQ(captured.reports.size(), 1u);
	const std::string expected = std::string("Pages in use exist at exit in PagedAllocator: ") + typeid(Plain).name();
	EXPECT_EQ(captured.reports[0].message, expected);
	EXPECT_EQ(captured.reports[0].function, "~PagedAllocator");
	EXPECT_EQ(survivor->words[0], 7u); // Whoever still holds a record can still read it.
	EXPECT_GT(Memory::get_mem_usage(), start);
}

TEST(PagedAllocator, WithoutLeakReportingPagesAreFreedSilently) {
	const uint64_t start = Memory::get_mem_usage();
	ReportCapture captured;
	CoreGlobals::leak_reporting_enabled = false;
	{
		PagedAllocator<Plain> pool(4);
		pool.alloc();
	}
	CoreGlobals::leak_reporting_enabled = true;
	EXPECT_TRUE(captured.reports.empty());
	EXPECT_EQ(Memory::get_mem_usage(), start);
}

TEST(PagedAllocator, ThreadSafeFormHandsEachSlotToOneThread) {
	PagedAllocator<Tracked, true> pool(16);
	constexpr int THREADS = 4;
	constexpr int ROUNDS = 2000;
	std::atomic<int> bad{ 0 };
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&, t]() {
			std::vector<Tracked *> mine;
			for (int r = 0; r < ROUNDS; r++) {
				mine.push_back(pool.alloc(t, r));
				if (r % 3 == 2) {
					// Give back some records early so slots change hands between threads.
					for (Tracked *m : mine) {
						if (m->a != t) {
							bad++;
						}
						pool.free(m);
					}
					mine.clear();
				}
			}
			for (Tracked *m : mine) {
				if (m->a != t) {
					bad++;
				}
				pool.free(m);
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	EXPECT_EQ(bad.load(), 0);
	EXPECT_EQ(Tracked::alive, 0);
}

} // namespace
