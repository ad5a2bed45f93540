// Basic compiler helpers and small integer utilities shared by the whole engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#define _FORCE_INLINE_ inline __attribute__((always_inline))
#define _NO_INLINE_ __attribute__((noinline))
#define _ALWAYS_INLINE_ _FORCE_INLINE_

#define likely(x) __builtin_expect(!!(x), 1)
#define unlikely(x) __builtin_expect(!!(x), 0)

#define GENERATE_TRAP() __builtin_trap()

#define _STR(m_x) #m_x
#define _MKSTR(m_x) _STR(m_x)

#ifndef SWAP
#define SWAP(m_x, m_y) std::swap((m_x), (m_y))
#endif

#define ABS(m_v) (((m_v) < 0) ? (-(m_v)) : (m_v))
#define SIGN(m_v) (((m_v) == 0) ? (0.0) : (((m_v) < 0) ? (-1.0) : (+1.0)))
#define MIN(m_a, m_b) (((m_a) < (m_b)) ? (m_a) : (m_b))
#define MAX(m_a, m_b) (((m_a) > (m_b)) ? (m_a) : (m_b))
#define CLAMP(m_a, m_min, m_max) (((m_a) < (m_min)) ? (m_min) : (((m_a) > (m_max)) ? m_max : m_a))

// Classes that must never be copied say so with this in their body.
#define QN_NON_COPYABLE(m_class)           \
	m_class(const m_class &) = delete;     \
	m_class &operator=(const m_class &) = delete;

static constexpr uint32_t next_power_of_2(uint32_t x) {
	if (x == 0) {
		return 0;
	}
	--x;
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	return ++x;
}

static constexpr uint64_t next_power_of_2_64(uint64_t x) {
	if (x == 0) {
		return 0;
	}
	--x;
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	x |= x >> 32;
	return ++x;
}

static constexpr uint32_t previous_power_of_2(uint32_t x) {
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	return x - (x >> 1);
}

static constexpr bool is_power_of_2(uint64_t x) {
	return x != 0 && (x & (x - 1)) == 0;
}

// Index of the highest set bit plus one; 0 for 0.
static constexpr int get_shift_from_power_of_2(uint32_t p_bits) {
	for (unsigned int i = 0; i < 32; i++) {
		if (p_bits == (unsigned int)(1 << i)) {
			return i;
		}
	}
	return -1;
}

template <typename T>
static constexpr T nearest_shift(T p_number) {
	T i = 63;
	do {
		i--;
		if (p_number & ((T)1 << i)) {
			return i + (T)1;
		}
	} while (i != 0);
	return 0;
}

// Unsigned integer floor(log2(x)); 0 for 0 and 1.
static constexpr int floor_log2(uint64_t x) {
	return x == 0 ? 0 : 63 - __builtin_clzll(x);
}
