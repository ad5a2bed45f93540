// SafeBinaryMutex: a plain mutex the holding thread may take again, which a condition wait releases entirely.
//
//     static SafeBinaryMutex<1> mutex;
//     MutexLock<SafeBinaryMutex<1>> lock(mutex);
//     MutexLock<SafeBinaryMutex<1>> again(mutex);   // same thread: only the hold count grows
//     lock.wait(condition);                          // sleeps with the mutex fully released
//
// Each thread counts its holds in thread-local storage, one count per tag, so two mutexes of one
// tag must never be held by one thread at once: there is meant to be one object per tag.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/mutex.h"
#include "core/typedefs.h"

#include <condition_variable>
#include <mutex>

template <int Tag>
class SafeBinaryMutex {
	friend class MutexLock<SafeBinaryMutex<Tag>>;

	mutable std::mutex mutex;
	static thread_local uint32_t count;

public:
	// The underlying mutex is taken only by the first hold of the thread.
	void lock() const {
		if (++count == 1) {
			mutex.lock();
		}
	}
	void unlock() const {
		DEV_ASSERT(count > 0);
		if (--count == 0) {
			mutex.unlock();
		}
	}
	// Whether the calling thread holds it.
	bool is_held() const { return count > 0; }

	SafeBinaryMutex() = default;
	QN_NON_COPYABLE(SafeBinaryMutex)
};

template <int Tag>
thread_local uint32_t SafeBinaryMutex<Tag>::count = 0;

template <int Tag>
class MutexLock<SafeBinaryMutex<Tag>> {
	const SafeBinaryMutex<Tag> &mutex;

public:
	explicit MutexLock(const SafeBinaryMutex<Tag> &p_mutex) :
			mutex(p_mutex) { mutex.lock(); }
	~MutexLock() { mutex.unlock(); }

	// Gives back this scope's hold only: with an outer hold the mutex stays taken.
	void temp_unlock() { mutex.unlock(); }
	void temp_relock() { mutex.lock(); }

	// Sleeps until notified (or spuriously woken) with the mutex released whatever the hold count,
	// and takes it back before returning.
	void wait(std::condition_variable &p_condition) {
		std::unique_lock<std::mutex> held(mutex.mutex, std::adopt_lock);
		p_condition.wait(held);
		held.release();
	}

	QN_NON_COPYABLE(MutexLock)
};
