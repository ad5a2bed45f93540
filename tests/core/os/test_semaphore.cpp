#include "core/os/semaphore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace {

constexpr auto DEADLINE = std::chrono::seconds(20);

TEST(Semaphore, PostsAreCountedBeforeAnyWait) {
	Semaphore sem;
	EXPECT_FALSE(sem.try_wait());
	sem.post();
	sem.post();
	sem.wait(); // Returns at once: a unit is there.
	EXPECT_TRUE(sem.try_wait());
	EXPECT_FALSE(sem.try_wait());
}

// A producer fills slots of a ring and posts one unit per item; the consumer waits for each unit
// and must see every item, in order. The consumer never runs ahead of what was posted.
TEST(Semaphore, ProducerConsumerHandOff) {
	constexpr int ITEMS = 5000;
	constexpr int RING = 8;
	Semaphore filled;
	Semaphore empty_slots;
	for (int i = 0; i < RING; i++) {
		empty_slots.post();
	}
	int ring[RING] = {};
	std::future<int> consumer = std::async(std::launch::async, [&]() {
		int in_order = 0;
		for (int i = 0; i < ITEMS; i++) {
			filled.wait();
			if (ring[i % RING] == i) {
				in_order++;
			}
			empty_slots.post();
		}
		return in_order;
	});
	std::future<void> producer = std::async(std::launch::async, [&]() {
		for (int i = 0; i < ITEMS; i++) {
			empty_slots.wait();
			ring[i % RING] = i;
			filled.post();
		}
	});
	const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
	const bool done = producer.wait_until(deadline) == std::future_status::ready && consumer.wait_until(deadline) == std::future_status::ready;
	if (!done) {
		// Release both sides so the test can end and report.
		for (int i = 0; i < ITEMS; i++) {
			filled.post();
			empty_slots.post();
		}
	}
	ASSERT_TRUE(done) << "hand-off stalled";
	EXPECT_EQ(consumer.get(), ITEMS);
}

TEST(Semaphore, EachPostReleasesOneWaiter) {
	constexpr int WAITERS = 4;
	Semaphore sem;
	std::vector<std::future<void>> waiters;
	for (int i = 0; i < WAITERS; i++) {
		waiters.push_back(std::async(std::launch::async, [&]() { sem.wait(); }));
	}
	for (int i = 0; i < WAITERS; i++) {
		sem.post();
	}
	const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
	int released = 0;
	for (std::future<void> &w : waiters) {
		released += w.wait_until(deadline) == std::future_status::ready;
	}
	if (released != WAITERS) {
		for (int i = 0; i < WAITERS; i++) {
			sem.post();
		}
	}
	EXPECT_EQ(released, WAITERS);
	EXPECT_FALSE(sem.try_wait()); // Every unit was taken by exactly one waiter.
}

} // namespace
