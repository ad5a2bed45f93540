#include "core/os/condition_variable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// Two threads take turns through a shared turn counter, each waking the other: any lost wake-up
// or unreleased mutex stalls the exchange, which the deadline turns into a failure.
TEST(ConditionVariable, PingPongHandOff) {
	BinaryMutex mutex;
	ConditionVariable cond;
	int turn = 0; // Even: the main thread's turn; odd: the worker's.
	bool abandon = false;
	constexpr int EXCHANGES = 2000;

	auto play = [&](int p_parity) {
		for (int i = 0; i < EXCHANGES; i++) {
			MutexLock lock(mutex);
			while (turn % 2 != p_parity && !abandon) {
				cond.wait(lock);
			}
			if (abandon) {
				return;
			}
			turn++;
			cond.notify_all();
		}
	};

	std::future<void> worker = std::async(std::launch::async, play, 1);
	std::future<void> main_side = std::async(std::launch::async, play, 0);
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	const bool done = worker.wait_until(deadline) == std::future_status::ready && main_side.wait_until(deadline) == std::future_status::ready;
	if (!done) {
		MutexLock lock(mutex);
		abandon = true;
		cond.notify_all();
	}
	worker.wait();
	main_side.wait();
	ASSERT_TRUE(done) << "hand-off stalled at turn " << turn;
	EXPECT_EQ(turn, 2 * EXCHANGES);
}

TEST(ConditionVariable, NotifyAllWakesEveryWaiter) {
	BinaryMutex mutex;
	ConditionVariable cond;
	bool go = false;
	int woken = 0;
	constexpr int WAITERS = 5;
	std::future<void> waiters[WAITERS];
	for (std::future<void> &w : waiters) {
		w = std::async(std::launch::async, [&]() {
			MutexLock lock(mutex);
			while (!go) {
				cond.wait(lock);
			}
			woken++;
		});
	}
	{
		MutexLock lock(mutex);
		go = true;
	}
	cond.notify_all();
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	for (std::future<void> &w : waiters) {
		ASSERT_EQ(w.wait_until(deadline), std::future_status::ready);
	}
	EXPECT_EQ(woken, WAITERS);
}

} // namespace
