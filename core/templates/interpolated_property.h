// Linear interpolation of the values that nodes smooth between physics ticks.
#pragma once

// t is not clamped: outside 0..1 the value is extrapolated.
struct InterpolatedPropertyFuncs {
	static float lerp(float p_a, float p_b, float p_fraction) {
		return p_a + (p_b - p_a) * p_fraction;
	}
	static double lerp(double p_a, double p_b, float p_fraction) {
		return p_a + (double)p_fraction * (p_b - p_a);
	}
};
