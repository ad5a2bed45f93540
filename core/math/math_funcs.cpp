// Math: the default random generator, decimal steps, easing, snapping and the prime table.
#include "core/math/math_funcs.h"

#include "core/templates/hashfuncs.h"

#include <array>
#include <cstring>

static RandomPCG default_rand(RandomPCG::DEFAULT_SEED, RandomPCG::DEFAULT_INC);

void Math::seed(uint64_t p_seed) {
	default_rand.seed(p_seed);
}

void Math::randomize() {
	default_rand.randomize();
}

uint32_t Math::rand() {
	return default_rand.rand();
}

uint32_t Math::rand_from_seed(uint64_t *p_seed) {
	RandomPCG rng(*p_seed, RandomPCG::DEFAULT_INC);
	const uint32_t r = rng.rand();
	*p_seed = rng.get_seed();
	return r;
}

double Math::randfn(double p_mean, double p_deviation) {
	return default_rand.randfn(p_mean, p_deviation);
}

double Math::random(double p_from, double p_to) {
	return default_rand.random(p_from, p_to);
}

float Math::random(float p_from, float p_to) {
	return default_rand.random(p_from, p_to);
}

int Math::random(int p_from, int p_to) {
	return default_rand.random(p_from, p_to);
}

double Math::snapped(double p_value, double p_step) {
	if (p_step != 0) {
		p_value = std::floor(p_value / p_step + 0.5) * p_step;
	}
	return p_value;
}

int Math::step_decimals(double p_step) {
	static const int maxn = 10;
	static const double sd[maxn] = {
		0.9999, // Somehow compensates for floating point error.
		0.09999,
		0.009999,
		0.0009999,
		0.00009999,
		0.000009999,
		0.0000009999,
		0.00000009999,
		0.000000009999,
		0.0000000009999,
	};
	const double abs = std::fabs(p_step);
	const double decs = abs - (int)abs; // Only the fractional part matters.
	for (int i = 0; i < maxn; i++) {
		if (decs >= sd[i]) {
			return i;
		}
	}
	return 0;
}

int Math::range_step_decimals(double p_step) {
	if (p_step < 0.0000000000001) {
		return 16; // Assume a very small step means full precision.
	}
	return step_decimals(p_step);
}

double Math::ease(double p_x, double p_c) {
	if (p_x < 0) {
		p_x = 0;
	} else if (p_x > 1.0) {
		p_x = 1.0;
	}
	if (p_c > 0) {
		if (p_c < 1.0) {
			return 1.0 - std::pow(1.0 - p_x, 1.0 / p_c);
		}
		return std::pow(p_x, p_c);
	} else if (p_c < 0) {
		if (p_x < 0.5) {
			return std::pow(p_x * 2.0, -p_c) * 0.5;
		}
		return (1.0 - std::pow(1.0 - (p_x - 0.5) * 2.0, -p_c)) * 0.5 + 0.5;
	}
	return 0; // No ease (raw).
}

// The hash tables' prime sizes with a zero after the last, which ends the search.
static constexpr std::array<uint32_t, HASH_TABLE_SIZE_MAX + 1> primes = [] {
	std::array<uint32_t, HASH_TABLE_SIZE_MAX + 1> table{};
	for (uint32_t i = 0; i < HASH_TABLE_SIZE_MAX; i++) {
		table[i] = hash_table_size_primes[i];
	}
	return table;
}();

uint32_t Math::larger_prime(uint32_t p_val) {
	int idx = 0;
	while (true) {
		ERR_FAIL_COND_V(primes[idx] == 0, 0);
		if (primes[idx] > p_val) {
			return primes[idx];
		}
		idx++;
	}
}

// Widens IEEE 754 binary16 to binary32 exactly, subnormals included.
float Math::half_to_float(uint16_t p_half) {
	const uint32_t sign = uint32_t(p_half & 0x8000) << 16;
	int32_t exponent = (p_half >> 10) & 0x1f;
	uint32_t mantissa = p_half & 0x3ff;
	uint32_t bits;

	if (exponent == 0) {
		if (mantissa == 0) {
			bits = sign;
		} else {
			// Normalise the subnormal: shift until the implicit bit appears.
			while (!(mantissa & 0x400)) {
				mantissa <<= 1;
				exponent--;
			}
			exponent++;
			mantissa &= ~0x400u;
			bits = sign | (uint32_t(exponent + 112) << 23) | (mantissa << 13);
		}
	} else if (exponent == 31) {
		bits = sign | 0x7f800000 | (mantissa << 13);
	} else {
		bits = sign | (uint32_t(exponent + 112) << 23) | (mantissa << 13);
	}

	float out;
	memcpy(&out, &bits, sizeof(out));
	return out;
}

// Narrows binary32 to binary16 by truncation: overflow gives infinity, NaN keeps all bits set,
// anything below the smallest normal half gives +0.
uint16_t Math::make_half_float(float p_value) {
	uint32_t x;
	memcpy(&x, &p_value, sizeof(x));
	const uint32_t sign = (x >> 16) & 0x8000;
	const uint32_t exponent = (x >> 23) & 0xff;

	if (exponent >= 143) {
		const bool is_nan = exponent == 255 && (x & 0x7fffff);
		return uint16_t(sign | (is_nan ? 0x7fff : 0x7c00));
	}
	if (exponent <= 112) {
		return 0;
	}
	return uint16_t(sign | ((exponent - 112) << 10) | ((x >> 13) & 0x3ff));
}
