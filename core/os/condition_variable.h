// Lets threads sleep until another thread signals a change of state guarded by a BinaryMutex.
//
// Usage (always re-check the state: wake-ups may be spurious, and a signal sent before the
// waiter slept is not remembered):
//     BinaryMutex mutex;
//     ConditionVariable cond;
//     bool ready = false;
//     // Waiter:                           // Signaller:
//     MutexLock lock(mutex);               { MutexLock lock(mutex); ready = true; }
//     while (!ready) {                     cond.notify_one();
//         cond.wait(lock);
//     }
#pragma once

#include "core/os/mutex.h"

#include <condition_variable>

class ConditionVariable {
	// Mutable so that const methods of an owner can wait and signal.
	mutable std::condition_variable condition;

public:
	// Releases the lock's mutex, sleeps until notified (or spuriously woken) and takes it back.
	// Only a BinaryMutex qualifies: a recursive mutex held twice would stay locked while sleeping.
	_ALWAYS_INLINE_ void wait(MutexLock<BinaryMutex> &p_lock) const {
		condition.wait(p_lock.lock);
	}

	// Wakes one thread waiting on this variable, if any.
	_ALWAYS_INLINE_ void notify_one() const { condition.notify_one(); }
	// Wakes every thread waiting on this variable.
	_ALWAYS_INLINE_ void notify_all() const { condition.notify_all(); }

	ConditionVariable() = default;
	QN_NON_COPYABLE(ConditionVariable)
};
