// Test support for the math value types: single-precision angle constants and the near-equality
// checks the tests share, each naming the component that is off.
#pragma once

#include "core/math/basis.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <gtest/gtest.h>

constexpr float PI = (float)Math_PI;
constexpr float HALF_PI = (float)(Math_PI / 2);

// Every component within p_tolerance of the expected one.
inline void expect_vec3_near(const Vector3 &p_actual, const Vector3 &p_expected, float p_tolerance = 1e-5f) {
	EXPECT_NEAR(p_actual.x, p_expected.x, p_tolerance) << "x";
	EXPECT_NEAR(p_actual.y, p_expected.y, p_tolerance) << "y";
	EXPECT_NEAR(p_actual.z, p_expected.z, p_tolerance) << "z";
}

// Every element within p_tolerance of the expected one.
inline void expect_basis_near(const Basis &p_actual, const Basis &p_expected, float p_tolerance = 1e-5f) {
	for (int i = 0; i < 3; i++) {
		for (int j = 0; j < 3; j++) {
			EXPECT_NEAR(p_actual[i][j], p_expected[i][j], p_tolerance) << "element " << i << "," << j;
		}
	}
}

// Every component within p_tolerance of the expected one (q and -q differ here).
inline void expect_quat_near(const Quaternion &p_actual, const Quaternion &p_expected, float p_tolerance = 1e-5f) {
	for (int i = 0; i < 4; i++) {
		EXPECT_NEAR(p_actual[i], p_expected[i], p_tolerance) << "component " << i;
	}
}

// The points at most p_tolerance apart, for EXPECT_TRUE: stricter than expect_vec3_near, which
// allows that much on each axis.
inline ::testing::AssertionResult near(const Vector3 &p_actual, const Vector3 &p_expected, real_t p_tolerance = 1e-5f) {
	if (p_actual.distance_to(p_expected) <= p_tolerance) {
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "(" << p_actual.x << ", " << p_actual.y << ", " << p_actual.z << ") is not (" << p_expected.x << ", " << p_expected.y << ", " << p_expected.z << ")";
}

// A turn about +Y built through Basis's own axis-angle form.
inline Basis rotation_y(float p_angle) {
	return Basis(Vector3(0, 1, 0), p_angle);
}
