// The PCG32 generator core: a 64-bit LCG state with a permuted 32-bit output.
#pragma once

#include <cstdint>

struct pcg32_random_t {
	uint64_t state;
	uint64_t inc; // Stream selector; always odd once seeded.
};

uint32_t pcg32_random_r(pcg32_random_t *p_rng);
void pcg32_srandom_r(pcg32_random_t *p_rng, uint64_t p_initstate, uint64_t p_initseq);
// An unbiased number below p_bound (p_bound > 0).
uint32_t pcg32_boundedrand_r(pcg32_random_t *p_rng, uint32_t p_bound);
