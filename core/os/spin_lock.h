// A busy-waiting lock for critical sections of a few instructions, where sleeping costs more than spinning.
//
// Usage:
//     SpinLock spin;
//     {
//         MutexLock lock(spin);
//         ... // Short: no allocation, no I/O, no other lock.
//     }
#pragma once

#include "core/typedefs.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

class SpinLock {
	// Mutable so that const methods of an owner can lock it.
	mutable std::atomic_flag locked = ATOMIC_FLAG_INIT;

	_ALWAYS_INLINE_ static void _relax() {
#if defined(__x86_64__) || defined(__i386__)
		_mm_pause();
#elif defined(__aarch64__)
		__asm__ __volatile__("yield");
#endif
	}

public:
	// Spins until the calling thread owns the lock. Not recursive.
	_ALWAYS_INLINE_ void lock() const {
		while (locked.test_and_set(std::memory_order_acquire)) {
			// Wait on a plain read so the waiting cores do not fight over the cache line.
			while (locked.test(std::memory_order_relaxed)) {
				_relax();
			}
		}
	}

	// Takes the lock if it is free; true when taken.
	_ALWAYS_INLINE_ bool try_lock() const {
		return !locked.test_and_set(std::memory_order_acquire);
	}

	_ALWAYS_INLINE_ void unlock() const {
		locked.clear(std::memory_order_release);
	}

	SpinLock() = default;
	QN_NON_COPYABLE(SpinLock)
};
