// Tests for Quaternion: construction, normalisation, log/exp, Euler angles and the spherical interpolations.
#include "core/math/quaternion.h"

#include "core/math/basis.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char *const QUATERNION_FILE = "core/math/quaternion.cpp";
const float K = 0.70710677f; // sin and cos of π/4

// Same rotation: q or -q.
void expect_same_rotation(const Quaternion &p_a, const Quaternion &p_b, float p_tol = 1e-5f) {
	EXPECT_NEAR(std::abs(p_a.dot(p_b)), 1.0f, p_tol) << "dot " << p_a.dot(p_b);
}

const Quaternion QUARTER_Y(0, K, 0, K);

TEST(Quaternion, AxisAngle) {
	EXPECT_EQ(Quaternion(), Quaternion(0, 0, 0, 1));
	expect_quat_near(Quaternion(Vector3(0, 1, 0), PI / 2), Quaternion(0, 0.70710677f, 0, 0.70710677f), 1e-7f);
	expect_quat_near(Quaternion(Vector3(1, 0, 0), 0), Quaternion());
	const Vector3 axis = Vector3(1, 2, 3).normalized();
	const Quaternion q(axis, 1.2f);
	expect_vec3_near(q.get_axis(), axis);
	EXPECT_NEAR(q.get_angle(), 1.2f, 1e-6f);
	// Agrees with the basis built from the same axis and angle.
	expect_quat_near(Basis(axis, 1.2f).get_quaternion(), q);
}

TEST(Quaternion, AxisAngleRefusesUnnormalizedAxis) {
	ReportCapture r;
	const Quaternion q(Vector3(0, 2, 0), 1.0f);
	r.expect_one("Quaternion", QUATERNION_FILE, "Condition \"!p_axis.is_normalized()\" is true.",
			"The axis Vector3 (0.0, 2.0, 0.0) must be normalized.");
	EXPECT_EQ(q, Quaternion());
}

TEST(Quaternion, ShortestArc) {
	struct Case {
		Vector3 from, to;
	};
	const Case cases[] = {
		{ Vector3(1, 0, 0), Vector3(0, 1, 0) },
		{ Vector3(2, 0, 0), Vector3(0, 0, -5) },
		{ Vector3(1, 2, 3), Vector3(-3, 0.5f, 1) },
		{ Vector3(1, 2, 3), Vector3(-1, -2, -3) }, // opposite: a half turn
		{ Vector3(0, 0, 1), Vector3(0, 0, -1) },
	};
	for (const Case &c : cases) {
		const Quaternion q(c.from, c.to);
		EXPECT_TRUE(q.is_normalized());
		expect_vec3_near(q.xform(c.from.normalized()), c.to.normalized(), 2e-6f);
	}
	// The same direction (to within 1 − 2⁻²²) is the identity.
	EXPECT_EQ(Quaternion(Vector3(1, 2, 3), Vector3(2, 4, 6)), Quaternion());
	// Opposite: the axis is perpendicular to the start and w is 0.
	const Quaternion half(Vector3(0, 0, 1), Vector3(0, 0, -1));
	EXPECT_EQ(half.w, 0);
	EXPECT_EQ(half.dot(Quaternion(0, 0, 1, 0)), 0);

	ReportCapture r;
	EXPECT_EQ(Quaternion(Vector3(0, 0, 0), Vector3(1, 0, 0)), Quaternion());
	ASSERT_EQ(r.reports.size(), 1u);
	EXPECT_EQ(r.reports[0].function, "Quaternion");
	EXPECT_EQ(r.reports[0].error, "Condition \"p_v0.is_zero_approx() || p_v1.is_zero_approx()\" is true.");
	EXPECT_EQ(r.reports[0].message, "The vectors must not be zero.");
}

TEST(Quaternion, ProductsAndTransform) {
	const Quaternion a(Vector3(1, 0, 0), 0.4f);
	const Quaternion b(Vector3(0, 1, 0), 1.1f);
	const Vector3 v(1, 2, 3);
	// The right factor acts first.
	expect_vec3_near((a * b).xform(v), a.xform(b.xform(v)));
	expect_vec3_near(QUARTER_Y.xform(Vector3(1, 0, 0)), Vector3(0, 0, -1));
	expect_vec3_near(QUARTER_Y.xform_inv(QUARTER_Y.xform(v)), v);
	expect_vec3_near(a.xform(v), Basis(a).xform(v));
	expect_quat_near(Quaternion(1, 2, 3, 4) / 2.0f, Quaternion(0.5f, 1, 1.5f, 2));

	ReportCapture r;
	EXPECT_EQ(Quaternion(0, 0, 0, 2).xform(v), v);
	r.expect_one("xform", QUATERNION_FILE, "Condition \"!is_normalized()\" is true. Returning: p_v", "The quaternion (0, 0, 0, 2) must be normalized.");
}

TEST(Quaternion, Normalization) {
	const Quaternion q(1, 2, 2, 4);
	EXPECT_FLOAT_EQ(q.length(), 5);
	expect_quat_near(q.normalized(), Quaternion(0.2f, 0.4f, 0.4f, 0.8f));
	Quaternion n = q;
	n.normalize();
	EXPECT_EQ(n, q.normalized());
	EXPECT_TRUE(n.is_normalized());
	// Within 0.001 of unit squared length counts as normalised.
	EXPECT_TRUE(Quaternion(0, 0, 0, 1.0004f).is_normalized());
	EXPECT_FALSE(Quaternion(0, 0, 0, 1.001f).is_normalized());

	// The zero quaternion divides by zero silently.
	ReportCapture r;
	Quaternion z(0, 0, 0, 0);
	z.normalize();
	r.expect_none();
	EXPECT_TRUE(std::isnan(z.x) && std::isnan(z.w));
	EXPECT_FALSE(z.is_finite());
}

TEST(Quaternion, InverseAndEulerRefuseUnnormalized) {
	const Quaternion bad(0, 0, 0, 2);
	ReportCapture r;
	EXPECT_EQ(bad.get_euler(EulerOrder::YXZ), Vector3(0, 0, 0));
	r.expect_one("get_euler", QUATERNION_FILE, "Condition \"!is_normalized()\" is true. Returning: Vector3(0, 0, 0)", "The quaternion (0, 0, 0, 2) must be normalized.");
	EXPECT_EQ(bad.inverse(), Quaternion());
	r.expect_one("inverse", QUATERNION_FILE, "Condition \"!is_normalized()\" is true. Returning: Quaternion()", "The quaternion (0, 0, 0, 2) must be normalized.");

	EXPECT_EQ(QUARTER_Y.inverse(), Quaternion(0, -K, 0, K));
	r.expect_none();
}

TEST(Quaternion, EulerAngles) {
	const Vector3 e(0.3f, -0.7f, 1.1f);
	const Quaternion q = Quaternion::from_euler(e);
	expect_quat_near(Quaternion::from_euler(Vector3(0, PI / 2, 0)), Quaternion(Vector3(0, 1, 0), PI / 2));
	// Y, then X, then Z, as the YXZ order of Basis.
	expect_quat_near(q, Basis::from_euler(e, EulerOrder::YXZ).get_quaternion());
	expect_vec3_near(q.get_euler(EulerOrder::YXZ), e, 2e-6f);
	// Other orders read the same rotation.
	const Vector3 xyz = q.get_euler(EulerOrder::XYZ);
	expect_same_rotation(Basis::from_euler(xyz, EulerOrder::XYZ).get_quaternion(), q);
}

TEST(Quaternion, LogExpAxisAngle) {
	EXPECT_EQ(Quaternion().log(), Quaternion(0, 0, 0, 0));
	EXPECT_EQ(Quaternion(0, 0, 0, 0).exp(), Quaternion());
	// exp ignores w.
	EXPECT_EQ(Quaternion(0, 0, 0, 5).exp(), Quaternion());
	const Quaternion qs[] = { QUARTER_Y, Quaternion(Vector3(1, 2, 3).normalized(), 2.5f), Quaternion(Vector3(0, 0, 1), -0.4f) };
	for (const Quaternion &q : qs) {
		expect_quat_near(q.log().exp(), q);
		EXPECT_EQ(q.log().w, 0);
	}
	expect_quat_near(QUARTER_Y.log(), Quaternion(0, PI / 2, 0, 0));

	// Near the identity the raw vector part is returned.
	const Quaternion near_identity(0.001f, 0.002f, 0.003f, 0.999995f);
	EXPECT_EQ(near_identity.get_axis(), Vector3(0.001f, 0.002f, 0.003f));
	EXPECT_EQ(Quaternion(0, 0, 0, 1.0000001f).get_angle(), 0);
	EXPECT_FLOAT_EQ(Quaternion(0, 0, 0, -1.0000001f).get_angle(), 6.2831855f);
}

TEST(Quaternion, AngleTo) {
	const Quaternion q(Vector3(1, 0, 0), 0.8f);
	EXPECT_NEAR(Quaternion().angle_to(Quaternion()), 0, 1e-6f);
	EXPECT_NEAR(Quaternion().angle_to(-Quaternion()), 0, 1e-6f);
	EXPECT_NEAR(Quaternion().angle_to(q), 0.8f, 1e-5f);
	EXPECT_NEAR(Quaternion().angle_to(-q), 0.8f, 1e-5f);
	EXPECT_NEAR(QUARTER_Y.angle_to(QUARTER_Y.inverse()), PI, 1e-3f);
}

TEST(Quaternion, Slerp) {
	const Quaternion eighth_y(Vector3(0, 1, 0), PI / 4);
	struct Case {
		const char *name;
		Quaternion from, to;
		float weight;
		Quaternion expected;
	};
	const Case cases[] = {
		{ "eighth turn", Quaternion(), QUARTER_Y, 0.5f, eighth_y },
		{ "weight 0", Quaternion(), QUARTER_Y, 0, Quaternion() },
		{ "weight 1", Quaternion(), QUARTER_Y, 1, QUARTER_Y },
		{ "to itself", QUARTER_Y, QUARTER_Y, 0.3f, QUARTER_Y },
		// The negated identity is the same rotation: the flip makes it a linear blend of equals.
		{ "negated identity 0.3", Quaternion(), Quaternion(0, 0, 0, -1), 0.3f, Quaternion() },
		{ "negated identity 0.8", Quaternion(), Quaternion(0, 0, 0, -1), 0.8f, Quaternion() },
		// The shorter arc: towards -quarter is the same as towards quarter.
		{ "shorter arc", Quaternion(), -QUARTER_Y, 0.5f, eighth_y },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		expect_quat_near(c.from.slerp(c.to, c.weight), c.expected, 2e-6f);
	}
}

TEST(Quaternion, SlerpniTakesNoShortcut) {
	const Quaternion to(0, 0.70710677f, 0, -0.70710677f);
	// The long way: a 3π/4 turn about +Y ...
	expect_quat_near(Quaternion().slerpni(to, 0.5f), Quaternion(0, 0.9238795f, 0, 0.3826834f), 1e-5f);
	// ... where slerp takes π/4 about -Y.
	expect_quat_near(Quaternion().slerp(to, 0.5f), Quaternion(0, -0.3826834f, 0, 0.9238795f), 1e-5f);
	// Nearly equal (|dot| > 0.9999): the start, whatever the weight.
	const Quaternion close(Vector3(0, 1, 0), 0.01f);
	EXPECT_EQ(Quaternion().slerpni(close, 0.7f), Quaternion());
	EXPECT_EQ(Quaternion().slerpni(-close, 0.7f), Quaternion());
	expect_quat_near(Quaternion().slerpni(QUARTER_Y, 0.5f), Quaternion(Vector3(0, 1, 0), PI / 4));
}

TEST(Quaternion, InterpolationsRefuseUnnormalized) {
	const Quaternion bad(0, 0, 0, 2);
	const Quaternion ok = QUARTER_Y;
	const std::string start_cond = "Condition \"!is_normalized()\" is true. Returning: Quaternion()";
	const std::string start_msg = "The start quaternion (0, 0, 0, 2) must be normalized.";
	const std::string end_msg = "The end quaternion (0, 0, 0, 2) must be normalized.";
	ReportCapture r;

	EXPECT_EQ(bad.slerp(ok, 0.5f), Quaternion());
	r.expect_one("slerp", QUATERNION_FILE, start_cond, start_msg);
	EXPECT_EQ(ok.slerp(bad, 0.5f), Quaternion());
	r.expect_one("slerp", QUATERNION_FILE, "Condition \"!p_to.is_normalized()\" is true. Returning: Quaternion()", end_msg);
	EXPECT_EQ(bad.slerpni(ok, 0.5f), Quaternion());
	r.expect_one("slerpni", QUATERNION_FILE, start_cond, start_msg);
	EXPECT_EQ(ok.slerpni(bad, 0.5f), Quaternion());
	r.expect_one("slerpni", QUATERNION_FILE, "Condition \"!p_to.is_normalized()\" is true. Returning: Quaternion()", end_msg);

	const std::string end_b = "Condition \"!p_b.is_normalized()\" is true. Returning: Quaternion()";
	EXPECT_EQ(bad.spherical_cubic_interpolate(ok, ok, ok, 0.5f), Quaternion());
	r.expect_one("spherical_cubic_interpolate", QUATERNION_FILE, start_cond, start_msg);
	EXPECT_EQ(ok.spherical_cubic_interpolate(bad, ok, ok, 0.5f), Quaternion());
	r.expect_one("spherical_cubic_interpolate", QUATERNION_FILE, end_b, end_msg);
	EXPECT_EQ(bad.spherical_cubic_interpolate_in_time(ok, ok, ok, 0.5f, 1, -1, 2), Quaternion());
	r.expect_one("spherical_cubic_interpolate_in_time", QUATERNION_FILE, start_cond, start_msg);
	EXPECT_EQ(ok.spherical_cubic_interpolate_in_time(bad, ok, ok, 0.5f, 1, -1, 2), Quaternion());
	r.expect_one("spherical_cubic_interpolate_in_time", QUATERNION_FILE, end_b, end_msg);
}

TEST(Quaternion, SphericalCubicInterpolation) {
	const Quaternion a(Vector3(1, 0, 0), 0.3f);
	const Quaternion b(Vector3(0, 1, 0), 1.2f);
	const Quaternion pre(Vector3(0, 0, 1), -0.5f);
	const Quaternion post(Vector3(1, 1, 0).normalized(), 2.0f);
	ReportCapture r;
	for (float w : { 0.0f, 0.25f, 0.5f, 1.0f }) {
		SCOPED_TRACE(w);
		// Four equal keys stay at that rotation.
		expect_same_rotation(a.spherical_cubic_interpolate(a, a, a, w), a);
		expect_same_rotation(a.spherical_cubic_interpolate_in_time(a, a, a, w, 1, -1, 2), a);
		// With uniform times the two forms agree.
		expect_quat_near(a.spherical_cubic_interpolate_in_time(b, pre, post, w, 1, -1, 2), a.spherical_cubic_interpolate(b, pre, post, w), 1e-5f);
		// b_t = 0 falls back to the half-way weight for every weight.
		expect_same_rotation(a.spherical_cubic_interpolate_in_time(b, pre, post, w, 0, -1, 2), a.slerp(b, 0.5f), 1e-5f);
	}
	expect_same_rotation(a.spherical_cubic_interpolate(b, pre, post, 0), a);
	expect_same_rotation(a.spherical_cubic_interpolate(b, pre, post, 1), b);
	// Neighbours on the other hemisphere are flipped onto the short path, with the same result.
	expect_quat_near(a.spherical_cubic_interpolate(b, -pre, -post, 0.4f), a.spherical_cubic_interpolate(b, pre, post, 0.4f), 1e-5f);
	// A non-normalised neighbour is canonicalised through a basis, not refused.
	expect_quat_near(a.spherical_cubic_interpolate(b, pre * 3.0f, post, 0.4f), a.spherical_cubic_interpolate(b, pre, post, 0.4f), 1e-5f);
	r.expect_none();
}

TEST(Quaternion, ComparisonAndText) {
	const Quaternion q(0.5f, -1, 0, 2.25f);
	EXPECT_EQ(U8(q), "(0.5, -1, 0, 2.25)");
	EXPECT_EQ(U8(Quaternion()), "(0, 0, 0, 1)");

	EXPECT_TRUE(q.is_equal_approx(Quaternion(0.5f, -1, 0.000009f, 2.25f)));
	EXPECT_FALSE(q.is_equal_approx(Quaternion(0.5f, -1, 0.00002f, 2.25f)));
	const Quaternion n(NAN, 0, 0, 1);
	EXPECT_TRUE(n.is_same(n));
	EXPECT_FALSE(n.is_equal_approx(n));
	EXPECT_FALSE(n == n);
	EXPECT_FALSE(n.is_finite());
	EXPECT_FALSE(Quaternion(0, INFINITY, 0, 1).is_finite());
	EXPECT_TRUE(q.is_finite());
}

} // namespace
