#include "core/math/math_funcs.h"

#include <gtest/gtest.h>

namespace {

TEST(MathRandom, SeedRepeatsDraws) {
	Math::seed(42);
	uint32_t first[8];
	for (uint32_t &v : first) {
		v = Math::rand();
	}
	Math::seed(42);
	for (uint32_t v : first) {
		EXPECT_EQ(Math::rand(), v);
	}
}

TEST(MathRandom, DefaultSequenceIsFixed) {
	RandomPCG a;
	RandomPCG b(RandomPCG::DEFAULT_SEED, RandomPCG::DEFAULT_INC);
	for (int i = 0; i < 16; i++) {
		EXPECT_EQ(a.rand(), b.rand());
	}
	EXPECT_EQ(a.get_seed(), 12047754176567800795u);
}

TEST(MathRandom, RandFromSeedDoesNotAdvance) {
	uint64_t seed = 1234;
	const uint32_t a = Math::rand_from_seed(&seed);
	EXPECT_EQ(seed, 1234u);
	EXPECT_EQ(Math::rand_from_seed(&seed), a);
}

TEST(MathRandom, IntegerRanges) {
	RandomPCG r(7);
	const uint64_t state = r.get_state();
	EXPECT_EQ(r.random(5, 5), 5);
	EXPECT_EQ(r.get_state(), state); // Nothing drawn.

	RandomPCG up(9), down(9);
	for (int i = 0; i < 200; i++) {
		const int a = up.random(1, 10);
		const int b = down.random(10, 1);
		EXPECT_EQ(a, b);
		EXPECT_GE(a, 1);
		EXPECT_LE(a, 10);
	}

	RandomPCG full(3), raw(3);
	EXPECT_EQ(full.random(INT32_MIN, INT32_MAX), (int)(uint32_t)(0x80000000u + raw.rand()));
}

TEST(MathRandom, FloatsStayInUnitRange) {
	RandomPCG r(11);
	for (int i = 0; i < 10000; i++) {
		const float f = r.randf();
		const double d = r.randd();
		ASSERT_GE(f, 0.0f);
		ASSERT_LE(f, 1.0f);
		ASSERT_GE(d, 0.0);
		ASSERT_LE(d, 1.0);
	}
}

TEST(MathRandom, WeightedChoice) {
	RandomPCG r(5);
	testing::internal::CaptureStderr();
	EXPECT_EQ(r.rand_weighted(Vector<float>()), -1);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("ERROR: Weights array is empty."), std::string::npos) << err;
	EXPECT_NE(err.find("(core/math/random_pcg.cpp:"), std::string::npos) << err;

	EXPECT_EQ(r.rand_weighted({ 0, 0 }), -1);
	for (int i = 0; i < 100; i++) {
		EXPECT_EQ(r.rand_weighted({ 0, 1 }), 1);
	}
}

TEST(MathScalar, StepDecimals) {
	struct Case {
		double step;
		int decimals;
	};
	const Case cases[] = { { 1.0, 0 }, { 0.1, 1 }, { 0.5, 1 }, { 0.25, 1 }, { 0.05, 2 }, { 1.001, 3 }, { 0.001, 3 }, { 0.0000000001, 0 } };
	for (const Case &c : cases) {
		EXPECT_EQ(Math::step_decimals(c.step), c.decimals) << c.step;
	}
	EXPECT_EQ(Math::range_step_decimals(0.0), 16);
	EXPECT_EQ(Math::range_step_decimals(-1.0), 16);
	EXPECT_EQ(Math::range_step_decimals(0.01), 2);
}

TEST(MathScalar, EaseAndSnapped) {
	struct EaseCase {
		double x, c, expected;
	};
	const EaseCase ease_cases[] = { { 0.5, 0, 0 }, { -1, 2, 0 }, { 2, 2, 1 }, { 0.25, -2, 0.125 }, { 0.5, 1, 0.5 }, { 0.5, 0.5, 0.75 }, { 0.75, -2, 0.875 } };
	for (const EaseCase &c : ease_cases) {
		EXPECT_DOUBLE_EQ(Math::ease(c.x, c.c), c.expected) << c.x << " " << c.c;
	}
	EXPECT_EQ(Math::snapped(7, 0), 7);
	EXPECT_EQ(Math::snapped(7, 5), 5);
	EXPECT_EQ(Math::snapped(7.5, 5), 10);
	EXPECT_EQ(Math::snapped(-2.5, 1), -2);
	EXPECT_EQ(Math::snapped(2.5, 1), 3);
}

TEST(MathScalar, LargerPrime) {
	EXPECT_EQ(Math::larger_prime(0), 5u);
	EXPECT_EQ(Math::larger_prime(5), 13u);
	EXPECT_EQ(Math::larger_prime(1610612740), 1610612741u);
	testing::internal::CaptureStderr();
	EXPECT_EQ(Math::larger_prime(1610612741), 0u);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(err.find("Condition \"primes[idx] == 0\" is true. Returning: 0"), std::string::npos) << err;
}

TEST(MathScalar, ApproximateComparison) {
	EXPECT_TRUE(Math::is_equal_approx(100000.0f, 100000.9f));
	EXPECT_FALSE(Math::is_equal_approx(0.0f, 0.00001f));
	EXPECT_TRUE(Math::is_zero_approx(0.000009f));
	EXPECT_TRUE(Math::is_same(NAN, NAN));
	EXPECT_FALSE(Math::is_equal_approx(NAN, NAN));
	EXPECT_EQ(Math::fposmod(-1.0, 1.0), 0.0);
	EXPECT_FALSE(std::signbit(Math::fposmod(-1.0, 1.0)));
	EXPECT_EQ(Math::fposmod(0.5, -1.0), -0.5);
}

} // namespace
