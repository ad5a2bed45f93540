#include "core/math/transform_interpolator.h"

#include "core/math/basis.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"

#include <gtest/gtest.h>

namespace {

using TI = TransformInterpolator;

constexpr float TOL = 1e-5f;

struct MethodCase {
	const char *name;
	Basis a;
	Basis b;
	TI::Method expected;
};

TEST(TransformInterpolator, FindMethodTable) {
	const Basis rot = rotation_y(HALF_PI);
	const Basis sheared(1, 0.5f, 0, 0, 1, 0, 0, 0, 1);
	const Basis tiny_axis = Basis::from_scale(Vector3(1, 0.001f, 1)); // squared length 1e-6
	const MethodCase cases[] = {
		{ "rotation", Basis(), rot, TI::METHOD_SLERP },
		{ "uniformly scaled rotation", Basis(), rot * 2, TI::METHOD_SCALED_SLERP },
		{ "non-uniformly scaled rotation", Basis(), rot.scaled_local(Vector3(1, 2, 3)), TI::METHOD_SCALED_SLERP },
		// The first basis only vetoes: scaled first, unscaled second is a plain slerp.
		{ "scaled first, unscaled second", Basis() * 2, rot, TI::METHOD_SLERP },
		{ "mirrored second", Basis(), Basis::FLIP_X, TI::METHOD_LERP },
		{ "mirrored first", Basis::FLIP_Y, rot, TI::METHOD_LERP },
		{ "sheared second", Basis(), sheared, TI::METHOD_LERP },
		{ "sheared first", sheared, rot, TI::METHOD_LERP },
		{ "collapsed axis second", Basis(), tiny_axis, TI::METHOD_LERP },
		{ "collapsed axis first", tiny_axis, rot, TI::METHOD_LERP },
		{ "nearly the same rotation", rotation_y(0.3f), rotation_y(0.3f + 0.001f), TI::METHOD_LERP },
		{ "same rotation, other scale", rotation_y(0.3f), rotation_y(0.3f) * 2, TI::METHOD_LERP },
		{ "rotations just past the cut-off", rotation_y(0.3f), rotation_y(0.3f + 0.02f), TI::METHOD_SLERP },
	};
	for (const MethodCase &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(TI::find_method(c.a, c.b), c.expected);
	}
}

TEST(TransformInterpolator, SlerpOfRotations) {
	const Transform3D prev;
	const Transform3D curr(rotation_y(HALF_PI), Vector3(2, 4, 6));
	Transform3D result;
	TI::interpolate_transform_3d(prev, curr, result, 0.5f);
	expect_basis_near(result.basis, rotation_y(HALF_PI / 2));
	EXPECT_EQ(result.origin, Vector3(1, 2, 3));
}

TEST(TransformInterpolator, ScaledSlerpBlendsAxisLengths) {
	const Transform3D prev;
	const Transform3D curr(rotation_y(HALF_PI) * 2, Vector3());
	Transform3D result;
	TI::interpolate_transform_3d(prev, curr, result, 0.5f);
	expect_basis_near(result.basis, rotation_y(HALF_PI / 2).scaled_local(Vector3(1.5f, 1.5f, 1.5f)));
	expect_vec3_near(result.basis.get_scale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST(TransformInterpolator, ScaledFirstBasisIsSlerpedWithoutNormalising) {
	// The second basis decides; the scaled first one is converted as it is.
	const Basis prev = Basis() * 2;
	const Basis curr = rotation_y(HALF_PI);
	ASSERT_EQ(TI::find_method(prev, curr), TI::METHOD_SLERP);
	Basis result;
	TI::interpolate_basis(prev, curr, result, 1);
	expect_basis_near(result, curr);
	// The unnormalised conversion of the first basis is not a unit quaternion.
	EXPECT_FALSE(TI::_basis_to_quat_unchecked(prev).is_normalized());
}

TEST(TransformInterpolator, ViaMethodOverridesTheChoice) {
	const Transform3D prev;
	const Transform3D curr(rotation_y(HALF_PI), Vector3(4, 0, 0));
	Transform3D result;
	TI::interpolate_transform_3d_via_method(prev, curr, result, 0.5f, TI::METHOD_LERP);
	expect_basis_near(result.basis, prev.basis.lerp(curr.basis, 0.5f));
	EXPECT_EQ(result.origin, Vector3(2, 0, 0));
}

TEST(TransformInterpolator, LinearBlendNeverLeavesZeroRow) {
	const Basis b(1, 2, 3, 4, 5, 6, 7, 8, 10);
	Basis result;
	TI::interpolate_basis_linear(b, b * -1, result, 0.5f);
	EXPECT_EQ(result, Basis(0.0001f, 0, 0, 0, 0.0001f, 0, 0, 0, 0.0001f));

	// A row that survives the blend is left as it is.
	TI::interpolate_basis_linear(Basis(), Basis(1, 0, 0, 0, -1, 0, 0, 0, 3), result, 0.5f);
	EXPECT_EQ(result, Basis(1, 0, 0, 0, 0.0001f, 0, 0, 0, 2));
}

TEST(TransformInterpolator, ResultMayAliasAnInput) {
	const Transform3D curr(rotation_y(HALF_PI) * 2, Vector3(2, 0, 0));
	Transform3D expected;
	TI::interpolate_transform_3d(Transform3D(), curr, expected, 0.25f);

	Transform3D prev_alias;
	TI::interpolate_transform_3d(prev_alias, curr, prev_alias, 0.25f);
	EXPECT_EQ(prev_alias, expected);

	Transform3D curr_alias = curr;
	TI::interpolate_transform_3d(Transform3D(), curr_alias, curr_alias, 0.25f);
	EXPECT_EQ(curr_alias, expected);

	const Transform2D flipped(Vector2(1, 0), Vector2(0, -1), Vector2(8, 0));
	Transform2D expected_2d;
	TI::interpolate_transform_2d(Transform2D(), flipped, expected_2d, 0.25f);
	Transform2D alias_2d;
	TI::interpolate_transform_2d(alias_2d, flipped, alias_2d, 0.25f);
	EXPECT_EQ(alias_2d, expected_2d);
}

TEST(TransformInterpolator, TwoDimensionalMirroringChange) {
	// Opposite determinant signs: the axes jump to the current ones, the origin moves smoothly.
	const Transform2D prev(0.3f, Vector2(0, 0));
	const Transform2D curr(Vector2(0, 2), Vector2(3, 0), Vector2(8, 4));
	ASSERT_LT(curr.determinant(), 0);
	Transform2D result;
	TI::interpolate_transform_2d(prev, curr, result, 0.25f);
	EXPECT_EQ(result.columns[0], curr.columns[0]);
	EXPECT_EQ(result.columns[1], curr.columns[1]);
	EXPECT_EQ(result.columns[2], Vector2(2, 1));

	// The same sign decomposes and blends.
	const Transform2D turned(1, Vector2(4, 0));
	TI::interpolate_transform_2d(prev, turned, result, 0.5f);
	EXPECT_EQ(result, prev.interpolate_with(turned, 0.5f));

	// A NaN determinant counts as mirrored.
	const Transform2D nan(Vector2(NAN, 0), Vector2(0, 1), Vector2(4, 4));
	TI::interpolate_transform_2d(prev, nan, result, 0.5f);
	EXPECT_TRUE(result.columns[0].is_same(nan.columns[0]));
	EXPECT_EQ(result.columns[2], Vector2(2, 2));
}

TEST(TransformInterpolator, BasisToQuaternionBranches) {
	// Trace -1: the second branch, starting from x.
	const Quaternion half_turn_x = TI::_basis_to_quat_unchecked(Basis(Vector3(1, 0, 0), PI));
	EXPECT_NEAR(Math::abs(half_turn_x.x), 1, TOL);
	EXPECT_NEAR(half_turn_x.y, 0, TOL);
	EXPECT_NEAR(half_turn_x.z, 0, TOL);
	EXPECT_NEAR(half_turn_x.w, 0, TOL);

	const Basis cases[] = {
		rotation_y(0.4f),
		Basis(Vector3(0, 0, 1), 3),
		Basis(Vector3(0, 1, 0), 3),
		Basis(Vector3(1, 2, 2) / 3, 2.5f),
	};
	for (const Basis &b : cases) {
		const Quaternion q = TI::_basis_to_quat_unchecked(b);
		EXPECT_NEAR(Math::abs(q.dot(b.get_quaternion())), 1, TOL);
	}
}

TEST(TransformInterpolator, UncheckedQuaternionSlerp) {
	const Quaternion a(Vector3(0, 1, 0), 0);
	const Quaternion b(Vector3(0, 1, 0), HALF_PI);
	const Quaternion mid = TI::_quat_slerp_unchecked(a, b, 0.5f);
	EXPECT_NEAR(mid.dot(Quaternion(Vector3(0, 1, 0), HALF_PI / 2)), 1, TOL);

	// -b is the same rotation: the shorter arc is taken.
	const Quaternion via_negated = TI::_quat_slerp_unchecked(a, -b, 0.5f);
	EXPECT_NEAR(via_negated.dot(mid), 1, TOL);

	// Nearly parallel: linear weights, not renormalised.
	const Quaternion c(0, 0, 0, 1);
	const Quaternion d(0.001f, 0, 0, 1);
	const Quaternion lin = TI::_quat_slerp_unchecked(c, d, 0.5f);
	EXPECT_FLOAT_EQ(lin.x, 0.0005f);
	EXPECT_FLOAT_EQ(lin.w, 1);

	// No normalisation check and no report on a non-unit input.
	ReportCapture capture;
	const Quaternion scaled = TI::_quat_slerp_unchecked(Quaternion(0, 0, 0, 2), Quaternion(0, 0, 0, 2), 0.5f);
	capture.expect_none();
	EXPECT_FLOAT_EQ(scaled.w, 2);
}

TEST(TransformInterpolator, NormaliseHelpers) {
	Vector3 zero;
	EXPECT_EQ(TI::_vec3_normalize(zero), 0);
	EXPECT_EQ(zero, Vector3());
	Vector3 v(0, 3, 4);
	EXPECT_EQ(TI::_vec3_normalize(v), 5);
	EXPECT_EQ(v, Vector3(0, 0.6f, 0.8f));

	Basis b = rotation_y(0.5f).scaled_local(Vector3(2, 3, 4));
	const Vector3 lengths = TI::_basis_orthonormalize(b);
	expect_vec3_near(lengths, Vector3(2, 3, 4));
	expect_basis_near(b, rotation_y(0.5f));
}

TEST(TransformInterpolator, OrthogonalityTests) {
	EXPECT_TRUE(TI::_basis_is_orthogonal(rotation_y(1)));
	EXPECT_FALSE(TI::_basis_is_orthogonal(rotation_y(1) * 2));
	EXPECT_TRUE(TI::_basis_is_orthogonal(rotation_y(1) * 1.001f, 0.01f));
	EXPECT_FALSE(TI::_basis_is_orthogonal(Basis(1, 0.5f, 0, 0, 1, 0, 0, 0, 1)));

	EXPECT_TRUE(TI::_basis_is_orthogonal_any_scale(rotation_y(1).scaled_local(Vector3(2, 5, 3))));
	// The dot products take the third and first axes unnormalised: axes shorter than 1 fail.
	EXPECT_FALSE(TI::_basis_is_orthogonal_any_scale(rotation_y(1).scaled_local(Vector3(1, 1, 0.5f))));
	EXPECT_FALSE(TI::_basis_is_orthogonal_any_scale(Basis(1, 0.5f, 0, 0, 1, 0, 0, 0, 1)));
	EXPECT_FALSE(TI::_basis_is_orthogonal_any_scale(Basis::from_scale(Vector3(1, 0, 1))));
	// Left-handed axes: the cross product points away from the third axis.
	EXPECT_FALSE(TI::_basis_is_orthogonal_any_scale(Basis::FLIP_X));
}

TEST(TransformInterpolator, TestBasisReportsMethodAndRotation) {
	Quaternion q;
	EXPECT_EQ(TI::_test_basis(rotation_y(0.5f), false, q), TI::METHOD_SLERP);
	EXPECT_NEAR(Math::abs(q.dot(Quaternion(Vector3(0, 1, 0), 0.5f))), 1, TOL);
	// Forcing the normalisation makes even a unit basis take the scaled path.
	EXPECT_EQ(TI::_test_basis(rotation_y(0.5f), true, q), TI::METHOD_SCALED_SLERP);
	EXPECT_EQ(TI::_test_basis(rotation_y(0.5f) * 3, false, q), TI::METHOD_SCALED_SLERP);
	EXPECT_NEAR(Math::abs(q.dot(Quaternion(Vector3(0, 1, 0), 0.5f))), 1, TOL);
}

TEST(TransformInterpolator, ChecksumChangesWithTheTransform) {
	EXPECT_EQ(TI::checksum_transform_3d(Transform3D()), -1);
	EXPECT_EQ(TI::checksum_transform_3d(Transform3D(Basis(), Vector3(1, 2, 3))), 5);
	EXPECT_NE(TI::checksum_transform_3d(Transform3D(rotation_y(0.5f), Vector3())), TI::checksum_transform_3d(Transform3D()));
}

} // namespace
