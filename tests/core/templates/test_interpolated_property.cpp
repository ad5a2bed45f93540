#include "core/templates/interpolated_property.h"

#include <gtest/gtest.h>

namespace {

TEST(InterpolatedProperty, LerpEndsAndExtrapolation) {
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(2.0f, 6.0f, 0.0f), 2.0f);
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(2.0f, 6.0f, 1.0f), 6.0f);
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(2.0f, 6.0f, 0.25f), 3.0f);
	// t is not clamped.
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(2.0f, 6.0f, 1.5f), 8.0f);
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(2.0f, 6.0f, -0.5f), 0.0f);

	// The double form keeps double precision in the operands.
	const double a = 1e10;
	const double b = 1e10 + 2.0;
	EXPECT_DOUBLE_EQ(InterpolatedPropertyFuncs::lerp(a, b, 0.5f), 1e10 + 1.0);
	EXPECT_DOUBLE_EQ(InterpolatedPropertyFuncs::lerp(a, b, 0.0f), a);
	EXPECT_DOUBLE_EQ(InterpolatedPropertyFuncs::lerp(a, b, 1.0f), b);
	EXPECT_DOUBLE_EQ(InterpolatedPropertyFuncs::lerp(a, b, 2.0f), 1e10 + 4.0);
}

} // namespace
