// The engine's 32-bit hash functions, the default hasher and key equality of its hash tables,
// and the prime capacities of the prime-sized tables.
#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

#include <bit>
#include <cmath>
#include <type_traits>

// Seed for a value hashed on its own; chained hashes pass the previous result instead.
static constexpr uint32_t HASH_MURMUR3_SEED = 0x7F07C65;

// Seed of the djb2 recurrence (also the hash of the empty string).
static constexpr uint32_t HASH_DJB2_SEED = 5381;

// --- MurmurHash3 (x86, 32-bit) building blocks ---

static _FORCE_INLINE_ uint32_t hash_rotl32(uint32_t p_x, int p_r) {
	return (p_x << p_r) | (p_x >> (32 - p_r));
}

// One block step without the finaliser; results are meant to be chained or finalised by the caller.
static _FORCE_INLINE_ uint32_t hash_murmur3_one_32(uint32_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	p_in *= 0xCC9E2D51;
	p_in = hash_rotl32(p_in, 15);
	p_in *= 0x1B873593;

	p_seed ^= p_in;
	p_seed = hash_rotl32(p_seed, 13);
	p_seed = p_seed * 5 + 0xE6546B64;
	return p_seed;
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_64(uint64_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	p_seed = hash_murmur3_one_32((uint32_t)(p_in & 0xFFFFFFFF), p_seed);
	return hash_murmur3_one_32((uint32_t)(p_in >> 32), p_seed);
}

// The MurmurHash3 finaliser: a bijection that maps 0 to 0.
static _FORCE_INLINE_ uint32_t hash_fmix32(uint32_t p_h) {
	p_h ^= p_h >> 16;
	p_h *= 0x85EBCA6B;
	p_h ^= p_h >> 13;
	p_h *= 0xC2B2AE35;
	p_h ^= p_h >> 16;
	return p_h;
}

// --- Canonical bits of floating-point values: both zeros alike, all NaNs alike ---

static _FORCE_INLINE_ uint32_t hash_canonical_bits(float p_in) {
	if (p_in == 0.0f) {
		return 0;
	}
	if (std::isnan(p_in)) {
		return 0x7FC00000;
	}
	return std::bit_cast<uint32_t>(p_in);
}

static _FORCE_INLINE_ uint64_t hash_canonical_bits(double p_in) {
	if (p_in == 0.0) {
		return 0;
	}
	if (std::isnan(p_in)) {
		return 0x7FF8000000000000ULL;
	}
	return std::bit_cast<uint64_t>(p_in);
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_float(float p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	return hash_murmur3_one_32(hash_canonical_bits(p_in), p_seed);
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_double(double p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	return hash_murmur3_one_64(hash_canonical_bits(p_in), p_seed);
}

// MurmurHash3_x86_32 of a run of bytes, finalised. Blocks are read little-endian on every host.
static inline uint32_t hash_murmur3_buffer(const void *p_key, int p_length, uint32_t p_seed = HASH_MURMUR3_SEED) {
	ERR_FAIL_COND_V(p_length < 0, hash_fmix32(p_seed));
	const uint8_t *data = (const uint8_t *)p_key;
	const int nblocks = p_length / 4;

	uint32_t h = p_seed;
	for (int i = 0; i < nblocks; i++) {
		const uint8_t *b = data + i * 4;
		const uint32_t k = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
		h = hash_murmur3_one_32(k, h);
	}

	const uint8_t *tail = data + nblocks * 4;
	uint32_t k = 0;
	switch (p_length & 3) {
		case 3:
			k ^= (uint32_t)tail[2] << 16;
			[[fallthrough]];
		case 2:
			k ^= (uint32_t)tail[1] << 8;
			[[fallthrough]];
		case 1:
			k ^= tail[0];
			k *= 0xCC9E2D51;
			k = hash_rotl32(k, 15);
			k *= 0x1B873593;
			h ^= k;
	}

	h ^= (uint32_t)p_length;
	return hash_fmix32(h);
}

// --- 64-to-32-bit integer mix ---

static _FORCE_INLINE_ uint32_t hash_one_uint64(uint64_t p_in) {
	uint64_t v = p_in;
	v = (~v) + (v << 18);
	v = v ^ (v >> 31);
	v = v * 21;
	v = v ^ (v >> 11);
	v = v + (v << 6);
	v = v ^ (v >> 22);
	return (uint32_t)v;
}

// --- djb2 steps for floating-point values ---

static _FORCE_INLINE_ uint32_t hash_djb2_one_float(double p_in, uint32_t p_prev = HASH_DJB2_SEED) {
	return ((p_prev << 5) + p_prev) + hash_one_uint64(hash_canonical_bits(p_in));
}

// No mixing: the canonical bits are added as they are, in 64-bit arithmetic.
static _FORCE_INLINE_ uint64_t hash_djb2_one_float_64(double p_in, uint64_t p_prev = HASH_DJB2_SEED) {
	return ((p_prev << 5) + p_prev) + hash_canonical_bits(p_in);
}

// --- Default hasher and key equality of the hash tables ---

// Hashes a key by its type: a type with a hash() member (String, StringName, NodePath, ...) hashes
// through it; integers, enums, pointers and floating-point values are mixed here. The tables replace
// a result of 0 themselves, so a hasher may return 0.
struct HashMapHasherDefault {
	template <typename T>
	static _FORCE_INLINE_ uint32_t hash(const T &p_key) {
		if constexpr (requires { p_key.hash(); }) {
			return (uint32_t)p_key.hash();
		} else if constexpr (std::is_pointer_v<T>) {
			return hash_one_uint64((uint64_t)(uintptr_t)p_key);
		} else if constexpr (std::is_same_v<T, float>) {
			return hash_murmur3_one_float(p_key);
		} else if constexpr (std::is_floating_point_v<T>) {
			return hash_murmur3_one_double((double)p_key);
		} else if constexpr (std::is_enum_v<T>) {
			return hash((std::underlying_type_t<T>)p_key);
		} else if constexpr (std::is_integral_v<T> && sizeof(T) > 4) {
			return hash_one_uint64((uint64_t)p_key);
		} else if constexpr (std::is_integral_v<T>) {
			return hash_fmix32((uint32_t)p_key);
		} else {
			static_assert(sizeof(T) == 0, "HashMapHasherDefault: this key type has no hash(); give the table a hasher.");
			return 0;
		}
	}
};

// Key equality: the key type's own ==, except that floating-point keys treat every NaN as one key,
// matching their hash (a NaN key could otherwise be inserted again and again and never found).
template <typename T>
struct HashMapComparatorDefault {
	static _FORCE_INLINE_ bool compare(const T &p_lhs, const T &p_rhs) {
		if constexpr (std::is_floating_point_v<T>) {
			return p_lhs == p_rhs || (std::isnan(p_lhs) && std::isnan(p_rhs));
		} else {
			return p_lhs == p_rhs;
		}
	}
};

// --- Prime capacities of HashMap and HashSet ---

static constexpr uint32_t HASH_TABLE_SIZE_MAX = 29;

// Each about twice the previous one and far from powers of two.
inline constexpr uint32_t hash_table_size_primes[HASH_TABLE_SIZE_MAX] = {
	5,
	13,
	23,
	47,
	97,
	193,
	389,
	769,
	1543,
	3079,
	6151,
	12289,
	24593,
	49157,
	98317,
	196613,
	393241,
	786433,
	1572869,
	3145739,
	6291469,
	12582917,
	25165843,
	50331653,
	100663319,
	201326611,
	402653189,
	805306457,
	1610612741,
};

struct _HashTablePrimeInverses {
	uint64_t values[HASH_TABLE_SIZE_MAX] = {};

	constexpr _HashTablePrimeInverses() {
		for (uint32_t i = 0; i < HASH_TABLE_SIZE_MAX; i++) {
			// floor(2^64 / p) + 1: the multiplier that turns a modulo by p into two multiplications.
			values[i] = (uint64_t)((((unsigned __int128)1) << 64) / hash_table_size_primes[i]) + 1;
		}
	}
};

inline constexpr _HashTablePrimeInverses hash_table_size_primes_inv_holder;
inline constexpr const uint64_t *hash_table_size_primes_inv = hash_table_size_primes_inv_holder.values;

// p_n mod p_d for a 32-bit p_n, given p_c = floor(2^64 / p_d) + 1: one multiplication pair, no division.
static _FORCE_INLINE_ uint32_t fastmod(uint32_t p_n, uint64_t p_c, uint32_t p_d) {
	const uint64_t lowbits = p_c * p_n;
	return (uint32_t)(((unsigned __int128)lowbits * p_d) >> 64);
}
