// Math: the default random generator, decimal steps, easing, snapping and the prime table.
#include "core/math/math_funcs.h"

#include "core/templates/hashfuncs.h"

#include <array>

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
