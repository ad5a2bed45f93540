// Atomic counters, flags and reference counts shared between threads.
#pragma once

#include "core/typedefs.h"

#include <atomic>
#include <type_traits>

// An atomic number with the operations the engine needs; all accesses are sequentially consistent
// unless the name says otherwise.
template <typename T>
class SafeNumeric {
	std::atomic<T> value;

	static_assert(std::atomic<T>::is_always_lock_free);

public:
	_ALWAYS_INLINE_ void set(T p_value) { value.store(p_value, std::memory_order_release); }
	_ALWAYS_INLINE_ T get() const { return value.load(std::memory_order_acquire); }
	_ALWAYS_INLINE_ T increment() { return value.fetch_add(1, std::memory_order_acq_rel) + 1; }
	_ALWAYS_INLINE_ T postincrement() { return value.fetch_add(1, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T decrement() { return value.fetch_sub(1, std::memory_order_acq_rel) - 1; }
	_ALWAYS_INLINE_ T postdecrement() { return value.fetch_sub(1, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T add(T p_value) { return value.fetch_add(p_value, std::memory_order_acq_rel) + p_value; }
	_ALWAYS_INLINE_ T postadd(T p_value) { return value.fetch_add(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T sub(T p_value) { return value.fetch_sub(p_value, std::memory_order_acq_rel) - p_value; }
	_ALWAYS_INLINE_ T postsub(T p_value) { return value.fetch_sub(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T bit_or(T p_value) { return value.fetch_or(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T bit_and(T p_value) { return value.fetch_and(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T bit_xor(T p_value) { return value.fetch_xor(p_value, std::memory_order_acq_rel); }

	// Raises the value to at least p_value; returns the value in force afterwards.
	_ALWAYS_INLINE_ T exchange_if_greater(T p_value) {
		T tmp = value.load(std::memory_order_acquire);
		while (tmp < p_value && !value.compare_exchange_weak(tmp, p_value, std::memory_order_acq_rel)) {
		}
		return tmp < p_value ? p_value : tmp;
	}

	// Increments unless the value is zero: a dead count is never revived. Returns 0 on refusal.
	_ALWAYS_INLINE_ T conditional_increment() {
		T c = value.load(std::memory_order_acquire);
		while (true) {
			if (c == 0) {
				return 0;
			}
			if (value.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel)) {
				return c + 1;
			}
		}
	}

	_ALWAYS_INLINE_ explicit SafeNumeric(T p_value = static_cast<T>(0)) { set(p_value); }
};

class SafeFlag {
	std::atomic_bool flag;

public:
	_ALWAYS_INLINE_ bool is_set() const { return flag.load(std::memory_order_acquire); }
	_ALWAYS_INLINE_ void set() { flag.store(true, std::memory_order_release); }
	_ALWAYS_INLINE_ void clear() { flag.store(false, std::memory_order_release); }
	_ALWAYS_INLINE_ void set_to(bool p_value) { flag.store(p_value, std::memory_order_release); }
	_ALWAYS_INLINE_ explicit SafeFlag(bool p_value = false) { set_to(p_value); }
};

// A 32-bit reference count that starts at one reference once init() is called.
class SafeRefCount {
	SafeNumeric<uint32_t> count;

public:
	_ALWAYS_INLINE_ bool ref() { return count.conditional_increment() != 0; } // True on success.
	_ALWAYS_INLINE_ uint32_t refval() { return count.conditional_increment(); } // The new count, or 0 on failure.
	_ALWAYS_INLINE_ bool unref() { return count.decrement() == 0; } // True when the count reached zero.
	_ALWAYS_INLINE_ uint32_t unrefval() { return count.decrement(); }
	_ALWAYS_INLINE_ uint32_t get() const { return count.get(); }
	_ALWAYS_INLINE_ void init(uint32_t p_value = 1) { count.set(p_value); }
};
