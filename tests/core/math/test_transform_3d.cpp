#include "core/math/transform_3d.h"

#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/quaternion.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr float TOL = 1e-5f;

void expect_xform_near(const Transform3D &p_a, const Transform3D &p_b, float p_tolerance = TOL) {
	for (int i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		expect_vec3_near(p_a.basis.rows[i], p_b.basis.rows[i], p_tolerance);
	}
	expect_vec3_near(p_a.origin, p_b.origin, p_tolerance);
}

TEST(Transform3D, DefaultAndFlips) {
	EXPECT_EQ(Transform3D(), Transform3D(Basis(1, 0, 0, 0, 1, 0, 0, 0, 1), Vector3()));
	EXPECT_EQ(Transform3D::FLIP_X.basis, Basis(-1, 0, 0, 0, 1, 0, 0, 0, 1));
	EXPECT_EQ(Transform3D::FLIP_Y.basis, Basis(1, 0, 0, 0, -1, 0, 0, 0, 1));
	EXPECT_EQ(Transform3D::FLIP_Z.basis, Basis(1, 0, 0, 0, 1, 0, 0, 0, -1));
	EXPECT_EQ(Transform3D::FLIP_Z.origin, Vector3());
	// The axes constructor takes columns.
	const Transform3D axes(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9), Vector3(1, 1, 1));
	EXPECT_EQ(axes.basis.get_column(0), Vector3(1, 2, 3));
	EXPECT_EQ(axes.basis.rows[0], Vector3(1, 4, 7));
}

TEST(Transform3D, InversesOfTranslation) {
	const Transform3D t(Basis(), Vector3(1, 2, 3));
	EXPECT_EQ(t.inverse().origin, Vector3(-1, -2, -3));
	EXPECT_EQ(t.affine_inverse().origin, Vector3(-1, -2, -3));
}

TEST(Transform3D, InverseOfScaledTransformIsTranspositionOnly) {
	// By design the fast inverse ignores scale.
	const Transform3D t(Basis::from_scale(Vector3(2, 2, 2)), Vector3(2, 0, 0));
	const Transform3D full = t.affine_inverse();
	EXPECT_EQ(full.basis, Basis::from_scale(Vector3(0.5, 0.5, 0.5)));
	EXPECT_EQ(full.origin, Vector3(-1, 0, 0));
	expect_xform_near(t * full, Transform3D());

	const Transform3D fast = t.inverse();
	EXPECT_EQ(fast.basis, Basis::from_scale(Vector3(2, 2, 2)));
	EXPECT_EQ(fast.origin, Vector3(-4, 0, 0));

	Transform3D in_place = t;
	in_place.affine_invert();
	EXPECT_EQ(in_place, full);
	in_place = t;
	in_place.invert();
	EXPECT_EQ(in_place, fast);
}

TEST(Transform3D, AffineInverseOfSingularBasisReportsAndKeepsBasis) {
	const Transform3D t(Basis(1, 0, 0, 0, 0, 0, 0, 0, 1), Vector3(1, 2, 3));
	ReportCapture capture;
	const Transform3D result = t.affine_inverse();
	capture.expect_one("invert", "core/math/basis.cpp", "Condition \"det == 0\" is true.", "");
	EXPECT_EQ(result.basis, t.basis);
	// The origin goes through the uninverted basis.
	EXPECT_EQ(result.origin, Vector3(-1, 0, -3));
}

TEST(Transform3D, RotationInParentAndLocalFrames) {
	const Transform3D moved(Basis(), Vector3(1, 0, 0));
	const Transform3D parent = moved.rotated(Vector3(0, 1, 0), HALF_PI);
	expect_vec3_near(parent.origin, Vector3(0, 0, -1));
	const Transform3D local = moved.rotated_local(Vector3(0, 1, 0), HALF_PI);
	EXPECT_EQ(local.origin, Vector3(1, 0, 0));
	expect_xform_near(Transform3D(local.basis, Vector3()), Transform3D(parent.basis, Vector3()));

	Transform3D in_place = moved;
	in_place.rotate(Vector3(0, 1, 0), HALF_PI);
	EXPECT_EQ(in_place, parent);
	in_place = moved;
	in_place.rotate_basis(Vector3(0, 1, 0), HALF_PI);
	EXPECT_EQ(in_place.origin, Vector3(1, 0, 0));
	EXPECT_EQ(in_place.basis, parent.basis);

	// Local rotation composes on the right: the turn happens about the transform's own axes.
	const Transform3D tilted(Basis(Vector3(1, 0, 0), HALF_PI), Vector3());
	expect_xform_near(tilted.rotated_local(Vector3(0, 1, 0), 0.3f), tilted * Transform3D(rotation_y(0.3f)));
}

TEST(Transform3D, RotationAboutUnnormalizedAxisReportsAndKeepsTransform) {
	const Transform3D t(rotation_y(0.4f), Vector3(1, 2, 3));
	const char *const condition = "Condition \"!p_axis.is_normalized()\" is true.";
	const char *const message = "The axis Vector3 (0.0, 2.0, 0.0) must be normalized.";
	ReportCapture capture;
	EXPECT_EQ(t.rotated(Vector3(0, 2, 0), 1), t);
	capture.expect_one("set_axis_angle", "core/math/basis.cpp", condition, message);
	EXPECT_EQ(t.rotated_local(Vector3(0, 2, 0), 1), t);
	capture.expect_one("set_axis_angle", "core/math/basis.cpp", condition, message);
}

TEST(Transform3D, LookingAt) {
	const Transform3D forward = Transform3D().looking_at(Vector3(0, 0, -5), Vector3(0, 1, 0), false);
	expect_xform_near(forward, Transform3D());

	// Model front is +Z: the basis turns half a turn about Y.
	const Transform3D model = Transform3D().looking_at(Vector3(0, 0, -5), Vector3(0, 1, 0), true);
	expect_xform_near(model, Transform3D(Basis(-1, 0, 0, 0, 1, 0, 0, 0, -1), Vector3()));

	// The scale is lost, the origin stays; -Z points at the target.
	const Transform3D scaled(Basis::from_scale(Vector3(3, 3, 3)), Vector3(1, 0, 0));
	const Transform3D turned = scaled.looking_at(Vector3(1, 0, 4), Vector3(0, 1, 0));
	EXPECT_EQ(turned.origin, Vector3(1, 0, 0));
	expect_vec3_near(-turned.basis.get_column(2), Vector3(0, 0, 1));
	EXPECT_NEAR(turned.basis.determinant(), 1, TOL);

	Transform3D eye;
	eye.set_look_at(Vector3(0, 0, 5), Vector3(), Vector3(0, 1, 0));
	EXPECT_EQ(eye.origin, Vector3(0, 0, 5));
	expect_xform_near(Transform3D(eye.basis, Vector3()), Transform3D());
}

TEST(Transform3D, LookingAtOwnOriginReportsAndGivesIdentity) {
	const Transform3D t(rotation_y(1), Vector3(1, 2, 3));
	ReportCapture capture;
	EXPECT_EQ(t.looking_at(Vector3(1, 2, 3)), Transform3D());
	capture.expect_one("looking_at", "core/math/transform_3d.cpp", "Condition \"origin.is_equal_approx(p_target)\" is true. Returning: Transform3D()",
			"The transform's origin and target can't be equal.");

	Transform3D kept = t;
	kept.set_look_at(Vector3(4, 4, 4), Vector3(4, 4, 4));
	capture.expect_one("set_look_at", "core/math/transform_3d.cpp", "Condition \"p_eye.is_equal_approx(p_target)\" is true.",
			"The eye and target vectors can't be equal.");
	EXPECT_EQ(kept, t);
}

TEST(Transform3D, InterpolateDecomposes) {
	const Transform3D a(Basis(), Vector3(0, 0, 0));
	const Transform3D b(Basis(Quaternion(Vector3(0, 1, 0), HALF_PI), Vector3(3, 3, 3)), Vector3(2, 4, 6));
	const Transform3D mid = a.interpolate_with(b, 0.5f);
	expect_xform_near(mid, Transform3D(Basis(Quaternion(Vector3(0, 1, 0), HALF_PI / 2), Vector3(2, 2, 2)), Vector3(1, 2, 3)));
}

TEST(Transform3D, InterpolateAtWeightZeroReproducesStart) {
	const Transform3D scaled_rotated(Basis(Quaternion(Vector3(1, 0, 0), 0.7f), Vector3(2, 3, 4)), Vector3(1, -1, 2));
	const Transform3D other(rotation_y(-2), Vector3(9, 9, 9));
	expect_xform_near(scaled_rotated.interpolate_with(other, 0), scaled_rotated, 1e-4f);

	// A mirrored transform interpolated with itself keeps its mirroring.
	const Transform3D mirrored(Basis(Quaternion(Vector3(0, 0, 1), 0.5f), Vector3(-1, -1, -1)), Vector3());
	const Transform3D same = mirrored.interpolate_with(mirrored, 0.5f);
	EXPECT_LT(same.basis.determinant(), 0);
	expect_xform_near(same, mirrored, 1e-4f);
}

TEST(Transform3D, ParentAndLocalEdits) {
	const Transform3D turned(rotation_y(HALF_PI), Vector3());
	expect_vec3_near(turned.translated_local(Vector3(1, 0, 0)).origin, Vector3(0, 0, -1));
	EXPECT_EQ(turned.translated(Vector3(1, 0, 0)).origin, Vector3(1, 0, 0));
	Transform3D local = turned;
	local.translate_local(1, 0, 0);
	expect_vec3_near(local.origin, Vector3(0, 0, -1));

	const Transform3D t(Basis(1, 2, 0, 0, 1, 0, 0, 0, 1), Vector3(1, 1, 1));
	const Transform3D parent = t.scaled(Vector3(2, 3, 4));
	EXPECT_EQ(parent.basis, Basis(2, 4, 0, 0, 3, 0, 0, 0, 4)); // rows scaled
	EXPECT_EQ(parent.origin, Vector3(2, 3, 4));
	const Transform3D own = t.scaled_local(Vector3(2, 3, 4));
	EXPECT_EQ(own.basis, Basis(2, 6, 0, 0, 3, 0, 0, 0, 4)); // columns scaled
	EXPECT_EQ(own.origin, Vector3(1, 1, 1));
	Transform3D in_place = t;
	in_place.scale(Vector3(2, 3, 4));
	EXPECT_EQ(in_place, parent);
	in_place = t;
	in_place.scale_basis(Vector3(2, 3, 4));
	EXPECT_EQ(in_place.basis, parent.basis);
	EXPECT_EQ(in_place.origin, t.origin);
}

TEST(Transform3D, CompositionAppliesRightOperandFirst) {
	const Transform3D a(Basis(Quaternion(Vector3(0, 0, 1), 0.4f), Vector3(1, 2, 1)), Vector3(3, -1, 2));
	const Transform3D b(Basis(Vector3(1, 0, 0), -1.1f), Vector3(-2, 4, 0.5f));
	const Vector3 p(0.7f, -1.5f, 2);
	expect_vec3_near((a * b).xform(p), a.xform(b.xform(p)));
	Transform3D in_place = a;
	in_place *= b;
	EXPECT_EQ(in_place, a * b);

	const Transform3D ones(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(1, 2, 3));
	EXPECT_EQ(ones * 2, Transform3D(Basis(2, 4, 6, 8, 10, 12, 14, 16, 18), Vector3(2, 4, 6)));
	EXPECT_EQ((ones * 2) / 2, ones);
}

TEST(Transform3D, VectorAndPlaneMapping) {
	const Transform3D t(Basis(Vector3(0, 0, 1), HALF_PI), Vector3(1, 2, 3));
	const Vector3 p(1, 0, 0);
	expect_vec3_near(t.xform(p), Vector3(1, 3, 3));
	expect_vec3_near(t.xform_inv(t.xform(p)), p);

	// Through a non-uniform scale the normal needs the inverse transposed basis.
	const Transform3D stretch(Basis::from_scale(Vector3(2, 1, 1)), Vector3(0, 5, 0));
	const Plane diagonal(Vector3(1, 1, 0).normalized(), 0);
	const Plane mapped = stretch.xform(diagonal);
	// Points with x + y = 0 map to x / 2 + (y - 5) = 0.
	expect_vec3_near(mapped.normal, Vector3(0.5f, 1, 0).normalized());
	const Vector3 on_plane = stretch.xform(Vector3(1, -1, 0));
	EXPECT_NEAR(mapped.distance_to(on_plane), 0, TOL);
	const Plane back = stretch.xform_inv(mapped);
	expect_vec3_near(back.normal, diagonal.normal);
	EXPECT_NEAR(back.d, diagonal.d, TOL);

	Vector<Vector3> points;
	points.push_back(Vector3(1, 0, 0));
	points.push_back(Vector3(0, 0, 0));
	const Vector<Vector3> mapped_points = t.xform(points);
	ASSERT_EQ(mapped_points.size(), 2);
	expect_vec3_near(mapped_points[0], Vector3(1, 3, 3));
	expect_vec3_near(mapped_points[1], Vector3(1, 2, 3));
	const Vector<Vector3> unmapped = t.xform_inv(mapped_points);
	ASSERT_EQ(unmapped.size(), 2);
	expect_vec3_near(unmapped[0], Vector3(1, 0, 0));
	expect_vec3_near(unmapped[1], Vector3(0, 0, 0));
}

TEST(Transform3D, BoxMappingBoundsTheCorners) {
	// A quarter turn about Z: x becomes y and y becomes -x.
	const Transform3D t(Basis(Vector3(0, 0, 1), HALF_PI), Vector3(10, 0, 0));
	const AABB box(Vector3(1, 2, 3), Vector3(2, 1, 1));
	const AABB mapped = t.xform(box);
	expect_vec3_near(mapped.position, Vector3(7, 1, 3));
	expect_vec3_near(mapped.size, Vector3(1, 2, 1));
	const AABB back = t.xform_inv(mapped);
	expect_vec3_near(back.position, box.position);
	expect_vec3_near(back.size, box.size);

	// An eighth turn: the bounds grow to hold the rotated corners.
	const Transform3D diagonal(Basis(Vector3(0, 0, 1), HALF_PI / 2), Vector3());
	const AABB unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
	const AABB grown = diagonal.xform(unit);
	const float s = Math::sqrt(0.5f);
	expect_vec3_near(grown.position, Vector3(-s, 0, 0));
	expect_vec3_near(grown.size, Vector3(2 * s, 2 * s, 1));

	// Negative scale flips which end of the box gives the minimum.
	const Transform3D mirrored(Basis::from_scale(Vector3(-2, 1, 1)), Vector3());
	const AABB flipped = mirrored.xform(unit);
	EXPECT_EQ(flipped.position, Vector3(-2, 0, 0));
	EXPECT_EQ(flipped.size, Vector3(2, 1, 1));
}

TEST(Transform3D, OrthonormalizeKeepsOrigin) {
	const Transform3D t(Basis(Quaternion(Vector3(0, 1, 0), 0.5f), Vector3(2, 3, 4)), Vector3(5, 6, 7));
	const Transform3D o = t.orthonormalized();
	EXPECT_EQ(o.origin, t.origin);
	expect_xform_near(o, Transform3D(rotation_y(0.5f), Vector3(5, 6, 7)));
	const Transform3D g = t.orthogonalized();
	expect_vec3_near(g.basis.get_scale(), Vector3(2, 3, 4), 1e-4f);
	EXPECT_EQ(g.origin, t.origin);
}

TEST(Transform3D, ComparisonAndText) {
	const Transform3D t(rotation_y(0.3f), Vector3(1, 2, 3));
	Transform3D close = t;
	close.origin.z += 1e-6f;
	EXPECT_TRUE(t.is_equal_approx(close));
	EXPECT_NE(t, close);
	close.basis.rows[1].x += 1e-3f;
	EXPECT_FALSE(t.is_equal_approx(close));

	Transform3D nan = t;
	nan.origin.y = NAN;
	EXPECT_TRUE(nan.is_same(nan));
	EXPECT_FALSE(nan == nan);
	EXPECT_FALSE(nan.is_finite());
	EXPECT_TRUE(t.is_finite());

	EXPECT_EQ(String(Transform3D()), "[X: (1.0, 0.0, 0.0), Y: (0.0, 1.0, 0.0), Z: (0.0, 0.0, 1.0), O: (0.0, 0.0, 0.0)]");
	// Columns, not rows.
	EXPECT_EQ(String(Transform3D(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12))),
			"[X: (1.0, 4.0, 7.0), Y: (2.0, 5.0, 8.0), Z: (3.0, 6.0, 9.0), O: (10.0, 11.0, 12.0)]");
}

} // namespace
