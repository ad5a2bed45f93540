// Global random functions over the process-wide generator.
#include "core/variant/variant_utility.h"

#include "core/math/math_funcs.h"

void VariantUtilityFunctions::randomize() {
	Math::randomize();
}

int64_t VariantUtilityFunctions::randi() {
	return Math::rand();
}

double VariantUtilityFunctions::randf() {
	// Single precision on purpose: draws from 4294967168 up round to exactly 1.0.
	return double(float(Math::rand()) * 2.3283064e-10f);
}

double VariantUtilityFunctions::randfn(double p_mean, double p_deviation) {
	return Math::randfn(p_mean, p_deviation);
}

int64_t VariantUtilityFunctions::randi_range(int64_t p_from, int64_t p_to) {
	// Bounds wider than 32 bits keep their low 32 bits, read as signed.
	return Math::random(int32_t(uint32_t(uint64_t(p_from))), int32_t(uint32_t(uint64_t(p_to))));
}

double VariantUtilityFunctions::randf_range(double p_from, double p_to) {
	return Math::random(p_from, p_to);
}

void VariantUtilityFunctions::seed(int64_t p_seed) {
	Math::seed(uint64_t(p_seed));
}

PackedInt64Array VariantUtilityFunctions::rand_from_seed(int64_t p_seed) {
	uint64_t state = uint64_t(p_seed);
	const uint32_t value = Math::rand_from_seed(&state);
	PackedInt64Array result;
	result.resize(2);
	result.write[0] = value;
	result.write[1] = int64_t(state);
	return result;
}
