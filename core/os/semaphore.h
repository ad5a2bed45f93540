// A counting semaphore: post() adds one unit, wait() takes one, sleeping while there is none.
//
// Usage (a producer handing work items to a consumer thread):
//     Semaphore items;
//     // Producer: queue an item, then       // Consumer:
//     items.post();                          items.wait(); // An item is now there to take.
#pragma once

#include "core/os/condition_variable.h"
#include "core/os/mutex.h"

class Semaphore {
	// Mutable so that const methods of an owner can signal and wait.
	mutable BinaryMutex mutex;
	mutable ConditionVariable condition;
	mutable uint32_t count = 0;

public:
	// Adds one unit and wakes one waiting thread.
	_ALWAYS_INLINE_ void post() const {
		MutexLock lock(mutex);
		count++;
		// Signalled under the lock: a waiter may destroy the semaphore as soon as it can return.
		condition.notify_one();
	}

	// Blocks until a unit is available, then takes it.
	_ALWAYS_INLINE_ void wait() const {
		MutexLock lock(mutex);
		while (count == 0) { // Also absorbs spurious wake-ups.
			condition.wait(lock);
		}
		count--;
	}

	// Takes a unit if one is available right now; true when taken.
	_ALWAYS_INLINE_ bool try_wait() const {
		MutexLock lock(mutex);
		if (count == 0) {
			return false;
		}
		count--;
		return true;
	}

	Semaphore() = default;
	QN_NON_COPYABLE(Semaphore)
};
