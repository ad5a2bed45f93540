#include "core/os/mutex.h"
#include "core/os/spin_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Whether another thread can take the lock right now (it gives it back at once).
template <typename L>
bool free_for_other_thread(const L &p_lock) {
	bool taken = false;
	std::thread other([&]() {
		taken = p_lock.try_lock();
		if (taken) {
			p_lock.unlock();
		}
	});
	other.join();
	return taken;
}

template <typename L>
class Lockables : public testing::Test {};
using LockTypes = testing::Types<Mutex, BinaryMutex, SpinLock>;
TYPED_TEST_SUITE(Lockables, LockTypes);

TYPED_TEST(Lockables, MutexLockExcludesOtherThreads) {
	TypeParam lock;
	int64_t counter = 0; // Plain on purpose: only the lock keeps the increments apart.
	constexpr int THREADS = 6;
	constexpr int ROUNDS = 20000;
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&]() {
			for (int i = 0; i < ROUNDS; i++) {
				MutexLock guard(lock);
				counter++;
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	EXPECT_EQ(counter, (int64_t)THREADS * ROUNDS);
}

TYPED_TEST(Lockables, ScopeHoldsAndReleasesTheLock) {
	TypeParam lock;
	{
		MutexLock guard(lock);
		EXPECT_FALSE(free_for_other_thread(lock));
		guard.temp_unlock();
		EXPECT_TRUE(free_for_other_thread(lock));
		guard.temp_relock();
		EXPECT_FALSE(free_for_other_thread(lock));
	}
	EXPECT_TRUE(free_for_other_thread(lock));
}

TEST(Mutex, OwnerMayLockAgainAndMustUnlockAsOften) {
	Mutex mutex;
	mutex.lock();
	EXPECT_TRUE(mutex.try_lock()); // Same thread: granted.
	{
		MutexLock nested(mutex);
	}
	mutex.unlock();
	EXPECT_FALSE(free_for_other_thread(mutex)); // Still held once.
	mutex.unlock();
	EXPECT_TRUE(free_for_other_thread(mutex));
}

} // namespace
