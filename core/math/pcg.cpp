// The PCG32 generator core (XSH RR output over a 64-bit LCG).
#include "core/math/pcg.h"

uint32_t pcg32_random_r(pcg32_random_t *p_rng) {
	const uint64_t oldstate = p_rng->state;
	p_rng->state = oldstate * 6364136223846793005ULL + p_rng->inc;
	const uint32_t xorshifted = (uint32_t)(((oldstate >> 18u) ^ oldstate) >> 27u);
	const uint32_t rot = (uint32_t)(oldstate >> 59u);
	return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

void pcg32_srandom_r(pcg32_random_t *p_rng, uint64_t p_initstate, uint64_t p_initseq) {
	p_rng->state = 0U;
	p_rng->inc = (p_initseq << 1u) | 1u;
	pcg32_random_r(p_rng);
	p_rng->state += p_initstate;
	pcg32_random_r(p_rng);
}

uint32_t pcg32_boundedrand_r(pcg32_random_t *p_rng, uint32_t p_bound) {
	// Numbers below the threshold would bias the modulo; they are drawn again.
	const uint32_t threshold = (0u - p_bound) % p_bound;
	while (true) {
		const uint32_t r = pcg32_random_r(p_rng);
		if (r >= threshold) {
			return r % p_bound;
		}
	}
}
