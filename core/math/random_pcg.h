// RandomPCG: the seedable pseudo-random generator behind Math's random helpers.
#pragma once

#include "core/math/pcg.h"
#include "core/templates/vector.h"

class RandomPCG {
	pcg32_random_t pcg;
	uint64_t current_seed;
	uint64_t current_inc;

public:
	static constexpr uint64_t DEFAULT_SEED = 12047754176567800795U;
	static constexpr uint64_t DEFAULT_INC = 1442695040888963407U;

	RandomPCG(uint64_t p_seed = DEFAULT_SEED, uint64_t p_inc = DEFAULT_INC);

	_FORCE_INLINE_ void seed(uint64_t p_seed) {
		current_seed = p_seed;
		pcg32_srandom_r(&pcg, current_seed, current_inc);
	}
	_FORCE_INLINE_ uint64_t get_seed() const { return current_seed; }
	_FORCE_INLINE_ void set_state(uint64_t p_state) { pcg.state = p_state; }
	_FORCE_INLINE_ uint64_t get_state() const { return pcg.state; }

	void randomize();
	_FORCE_INLINE_ uint32_t rand() { return pcg32_random_r(&pcg); }
	_FORCE_INLINE_ uint32_t rand(uint32_t p_bound) { return pcg32_boundedrand_r(&pcg, p_bound); }

	// In [0, 1]; the leading zeros of a first draw pick the exponent so small values keep precision.
	double randd();
	float randf();

	double randfn(double p_mean, double p_deviation);
	float randfn(float p_mean, float p_deviation);

	double random(double p_from, double p_to);
	float random(float p_from, float p_to);
	int random(int p_from, int p_to);

	int64_t rand_weighted(const Vector<float> &p_weights);
};
