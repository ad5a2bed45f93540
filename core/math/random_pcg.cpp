// RandomPCG: seeding, floats with geometric exponents, ranges, normal values and weighted choice.
#include "core/math/random_pcg.h"

#include "core/math/math_defs.h"

#include <chrono>
#include <cmath>

RandomPCG::RandomPCG(uint64_t p_seed, uint64_t p_inc) :
		current_seed(p_seed), current_inc(p_inc) {
	pcg32_srandom_r(&pcg, current_seed, current_inc);
}

void RandomPCG::randomize() {
	const uint64_t t = (uint64_t)std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
	static const auto start = std::chrono::steady_clock::now();
	const uint64_t u = (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
	seed((t + u) * pcg.state + DEFAULT_INC);
}

double RandomPCG::randd() {
	const uint32_t a = rand();
	if (unlikely(a == 0)) {
		return 0.0;
	}
	const uint64_t hi = rand();
	const uint64_t lo = rand();
	const uint64_t m = ((hi << 32) | lo) | 0x8000000000000001ULL;
	return std::ldexp((double)m, -64 - __builtin_clz(a));
}

float RandomPCG::randf() {
	const uint32_t a = rand();
	if (unlikely(a == 0)) {
		return 0.0f;
	}
	const uint32_t m = rand() | 0x80000001U;
	return std::ldexp((float)m, -32 - __builtin_clz(a));
}

double RandomPCG::randfn(double p_mean, double p_deviation) {
	double u1 = randd();
	if (u1 < CMP_EPSILON) {
		u1 += CMP_EPSILON;
	}
	const double u2 = randd();
	return std::sqrt(-2.0 * std::log(u1)) * std::cos(Math_TAU * u2) * p_deviation + p_mean;
}

float RandomPCG::randfn(float p_mean, float p_deviation) {
	float u1 = randf();
	if ((double)u1 < CMP_EPSILON) {
		u1 = (float)((double)u1 + CMP_EPSILON);
	}
	const float u2 = randf();
	const float angle = u2 * 6.2831855f;
	const float c = std::cos(angle);
	const float l = std::log(u1);
	return (float)(std::sqrt(-2.0 * (double)l) * (double)c * (double)p_deviation + (double)p_mean);
}

double RandomPCG::random(double p_from, double p_to) {
	return (p_to - p_from) * randd() + p_from;
}

float RandomPCG::random(float p_from, float p_to) {
	return (p_to - p_from) * randf() + p_from;
}

int RandomPCG::random(int p_from, int p_to) {
	if (p_from == p_to) {
		return p_from;
	}
	const int64_t low = MIN(p_from, p_to);
	const uint64_t span = (uint64_t)(MAX((int64_t)p_from, (int64_t)p_to) - low);
	if (span == 0xFFFFFFFFu) {
		return (int)(uint32_t)((uint32_t)low + rand());
	}
	return (int)(uint32_t)((uint32_t)low + rand((uint32_t)(span + 1)));
}

int64_t RandomPCG::rand_weighted(const Vector<float> &p_weights) {
	ERR_FAIL_COND_V_MSG(p_weights.is_empty(), -1, "Weights array is empty.");
	const int64_t weights_size = p_weights.size();
	const float *weights = p_weights.ptr();
	float weights_sum = 0.0f;
	for (int64_t i = 0; i < weights_size; ++i) {
		weights_sum += weights[i];
	}
	float remaining_distance = randf() * weights_sum;
	for (int64_t i = 0; i < weights_size; ++i) {
		remaining_distance -= weights[i];
		if (remaining_distance < 0) {
			return i;
		}
	}
	// Rounding can leave a sliver: fall back to the last index that could have been chosen.
	for (int64_t i = weights_size - 1; i >= 0; --i) {
		if (weights[i] > 0) {
			return i;
		}
	}
	return -1;
}
