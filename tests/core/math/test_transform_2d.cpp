#include "core/math/transform_2d.h"

#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr float TOL = 1e-5f;

#define EXPECT_VEC2_NEAR(m_a, m_b)                       \
	do {                                                 \
		const Vector2 _a = (m_a);                        \
		const Vector2 _b = (m_b);                        \
		EXPECT_NEAR(_a.x, _b.x, TOL) << "x of " #m_a;    \
		EXPECT_NEAR(_a.y, _b.y, TOL) << "y of " #m_a;    \
	} while (false)

#define EXPECT_XFORM2D_NEAR(m_a, m_b)                    \
	do {                                                 \
		const Transform2D _ta = (m_a);                   \
		const Transform2D _tb = (m_b);                   \
		for (int _i = 0; _i < 3; _i++) {                 \
			SCOPED_TRACE(_i);                            \
			EXPECT_VEC2_NEAR(_ta.columns[_i], _tb.columns[_i]); \
		}                                                \
	} while (false)

const char *const TRANSFORM_2D_FILE = "core/math/transform_2d.cpp";
const char *const SINGULAR = "Condition \"det == 0\" is true.";

TEST(Transform2D, DefaultIsIdentityAndFlipsMirror) {
	const Transform2D t;
	EXPECT_EQ(t, Transform2D(Vector2(1, 0), Vector2(0, 1), Vector2(0, 0)));
	EXPECT_EQ(Transform2D::FLIP_X, Transform2D(Vector2(-1, 0), Vector2(0, 1), Vector2()));
	EXPECT_EQ(Transform2D::FLIP_Y, Transform2D(Vector2(1, 0), Vector2(0, -1), Vector2()));
	EXPECT_EQ(Transform2D::FLIP_X.determinant(), -1);
}

TEST(Transform2D, InverseOfRotationAndTranslation) {
	const Transform2D t(HALF_PI, Vector2(3, 4));
	EXPECT_VEC2_NEAR(t.xform(Vector2(1, 0)), Vector2(3, 5));
	EXPECT_VEC2_NEAR(t.inverse().xform(Vector2(3, 5)), Vector2(1, 0));
	EXPECT_VEC2_NEAR(t.affine_inverse().xform(Vector2(3, 5)), Vector2(1, 0));
	EXPECT_VEC2_NEAR(t.xform_inv(Vector2(3, 5)), Vector2(1, 0));
}

TEST(Transform2D, InverseOfScaledTransformIsTranspositionOnly) {
	// The fast inverse does not divide by the scale: by design it is wrong for scaled axes.
	const Transform2D t(Vector2(2, 0), Vector2(0, 2), Vector2(2, 4));
	const Transform2D fast = t.inverse();
	EXPECT_EQ(fast.columns[0], Vector2(2, 0));
	EXPECT_EQ(fast.columns[1], Vector2(0, 2));
	EXPECT_EQ(fast.columns[2], Vector2(-4, -8));

	const Transform2D full = t.affine_inverse();
	EXPECT_EQ(full.columns[0], Vector2(0.5, 0));
	EXPECT_EQ(full.columns[1], Vector2(0, 0.5));
	EXPECT_EQ(full.columns[2], Vector2(-1, -2));
	EXPECT_XFORM2D_NEAR(t * full, Transform2D());

	Transform2D in_place = t;
	in_place.affine_invert();
	EXPECT_EQ(in_place, full);
	in_place = t;
	in_place.invert();
	EXPECT_EQ(in_place, fast);
}

TEST(Transform2D, AffineInverseOfSingularTransformReportsAndKeepsInput) {
	const Transform2D cases[] = {
		Transform2D(Vector2(0, 0), Vector2(0, 0), Vector2(5, 6)),
		Transform2D(Vector2(1, 2), Vector2(2, 4), Vector2(0, 0)), // parallel axes
	};
	ReportCapture capture;
	for (const Transform2D &t : cases) {
		const Transform2D result = t.affine_inverse();
		capture.expect_one("affine_invert", TRANSFORM_2D_FILE, SINGULAR, "");
		EXPECT_EQ(result, t);
	}
}

TEST(Transform2D, NaNPropagatesWithoutReport) {
	const Transform2D t(Vector2(NAN, 0), Vector2(0, 1), Vector2(1, 1));
	ReportCapture capture;
	const Transform2D result = t.affine_inverse();
	capture.expect_none();
	EXPECT_TRUE(Math::is_nan(result.columns[0].x));
	EXPECT_FALSE(result.is_finite());
	EXPECT_TRUE(result.is_same(result));
	EXPECT_NE(result, result);
}

struct DecompositionCase {
	const char *name;
	Transform2D t;
	Vector2 scale;
	float rotation;
	float skew;
	bool conformal;
};

TEST(Transform2D, DecompositionTable) {
	const DecompositionCase cases[] = {
		{ "identity", Transform2D(), Vector2(1, 1), 0, 0, true },
		{ "flip y", Transform2D::FLIP_Y, Vector2(1, -1), 0, 0, true },
		{ "flip x", Transform2D::FLIP_X, Vector2(1, -1), PI, 0, true },
		{ "rotation", Transform2D(0.7f, Vector2(5, 5)), Vector2(1, 1), 0.7f, 0, true },
		{ "uniform scale 3", Transform2D(Vector2(3, 0), Vector2(0, 3), Vector2()), Vector2(3, 3), 0, 0, true },
		{ "axes (1, 0) and (0, 2)", Transform2D(Vector2(1, 0), Vector2(0, 2), Vector2()), Vector2(1, 2), 0, 0, false },
		{ "skewed", Transform2D(0.2f, Vector2(2, 3), 0.4f, Vector2()), Vector2(2, 3), 0.2f, 0.4f, false },
		{ "zero axes", Transform2D(Vector2(), Vector2(), Vector2()), Vector2(0, 0), 0, 0, true },
	};
	for (const DecompositionCase &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_VEC2_NEAR(c.t.get_scale(), c.scale);
		EXPECT_NEAR(c.t.get_rotation(), c.rotation, TOL);
		if (c.t.determinant() != 0) {
			EXPECT_NEAR(c.t.get_skew(), c.skew, TOL);
		}
		EXPECT_EQ(c.t.is_conformal(), c.conformal);
	}
}

TEST(Transform2D, SkewRoundTripKeepsXAxis) {
	Transform2D t(0.5f, Vector2(2, 3), 0, Vector2(1, 1));
	EXPECT_NEAR(t.get_skew(), 0, TOL);
	const Vector2 x = t.columns[0];
	t.set_skew(0.3f);
	EXPECT_NEAR(t.get_skew(), 0.3f, TOL);
	EXPECT_EQ(t.columns[0], x);
	EXPECT_NEAR(t.columns[1].length(), 3, TOL);
}

TEST(Transform2D, SetRotationKeepsScaleAndResetsSkew) {
	Transform2D t(Vector2(0, 2), Vector2(-3, 0), Vector2(7, 8));
	t.set_rotation(0);
	EXPECT_VEC2_NEAR(t.columns[0], Vector2(2, 0));
	EXPECT_VEC2_NEAR(t.columns[1], Vector2(0, 3));
	EXPECT_EQ(t.columns[2], Vector2(7, 8));

	// A mirrored transform stays mirrored through its negative y scale.
	Transform2D m = Transform2D::FLIP_Y;
	m.set_rotation(HALF_PI);
	EXPECT_LT(m.determinant(), 0);
	EXPECT_NEAR(m.get_rotation(), HALF_PI, TOL);

	Transform2D skewed(0, Vector2(1, 1), 0.5f, Vector2());
	skewed.set_rotation(1);
	EXPECT_NEAR(skewed.get_skew(), 0, TOL);
}

TEST(Transform2D, SetScaleKeepsDirectionsAndZeroAxis) {
	Transform2D t(Vector2(0, 4), Vector2(0, 0), Vector2(1, 1));
	t.set_scale(Vector2(2, 3));
	EXPECT_EQ(t.columns[0], Vector2(0, 2));
	EXPECT_EQ(t.columns[1], Vector2(0, 0));
	EXPECT_EQ(t.columns[2], Vector2(1, 1));
}

TEST(Transform2D, InterpolateTakesShorterWayRound) {
	const Transform2D a(3, Vector2());
	const Transform2D b(-3, Vector2());
	const Transform2D mid = a.interpolate_with(b, 0.5f);
	EXPECT_NEAR(Math::abs(mid.get_rotation()), PI, 1e-4f);
	EXPECT_VEC2_NEAR(mid.columns[0], Vector2(-1, 0));
}

TEST(Transform2D, InterpolateBlendsScaleAndOrigin) {
	const Transform2D a(0, Vector2(1, 1), 0, Vector2(0, 0));
	const Transform2D b(0, Vector2(3, 5), 0, Vector2(4, 8));
	const Transform2D mid = a.interpolate_with(b, 0.25f);
	EXPECT_VEC2_NEAR(mid.get_scale(), Vector2(1.5f, 2));
	EXPECT_VEC2_NEAR(mid.get_origin(), Vector2(1, 2));
}

TEST(Transform2D, InterpolateAtWeightZeroReproducesStart) {
	const Transform2D cases[] = {
		Transform2D(0.3f, Vector2(2, 3), 0.4f, Vector2(1, -2)), // skewed
		Transform2D(Vector2(0, 2), Vector2(3, 0), Vector2(5, 5)), // mirrored
		Transform2D::FLIP_X,
	};
	const Transform2D other(1.2f, Vector2(-4, 9));
	for (const Transform2D &t : cases) {
		EXPECT_XFORM2D_NEAR(t.interpolate_with(other, 0), t);
	}
}

TEST(Transform2D, LookingAt) {
	struct Case {
		Vector2 target;
		float rotation;
	};
	const Case cases[] = {
		{ Vector2(0, 1), HALF_PI },
		{ Vector2(-1, 0), PI },
		{ Vector2(5, 0), 0 },
	};
	for (const Case &c : cases) {
		const Transform2D r = Transform2D().looking_at(c.target);
		EXPECT_NEAR(Math::abs(r.get_rotation()), c.rotation, TOL);
		EXPECT_VEC2_NEAR(r.get_scale(), Vector2(1, 1));
	}

	// From a scaled, moved transform: the result keeps the origin and has unit axes.
	const Transform2D scaled(Vector2(2, 0), Vector2(0, 2), Vector2(1, 1));
	const Transform2D r = scaled.looking_at(Vector2(1, 5));
	EXPECT_EQ(r.get_origin(), Vector2(1, 1));
	EXPECT_NEAR(r.get_rotation(), HALF_PI, TOL);
	EXPECT_VEC2_NEAR(r.get_scale(), Vector2(1, 1));
}

TEST(Transform2D, LookingAtFromSingularTransformReports) {
	const Transform2D t(Vector2(), Vector2(), Vector2(1, 1));
	ReportCapture capture;
	(void)t.looking_at(Vector2(3, 3));
	capture.expect_one("affine_invert", TRANSFORM_2D_FILE, SINGULAR, "");
}

TEST(Transform2D, ParentAndLocalEdits) {
	const Transform2D moved(0, Vector2(1, 0));
	EXPECT_VEC2_NEAR(moved.rotated(HALF_PI).get_origin(), Vector2(0, 1));
	EXPECT_VEC2_NEAR(moved.rotated_local(HALF_PI).get_origin(), Vector2(1, 0));
	EXPECT_NEAR(moved.rotated_local(HALF_PI).get_rotation(), HALF_PI, TOL);

	Transform2D in_place = moved;
	in_place.rotate(HALF_PI);
	EXPECT_EQ(in_place, moved.rotated(HALF_PI));

	const Transform2D at_one(Vector2(1, 0), Vector2(0, 1), Vector2(1, 1));
	EXPECT_EQ(at_one.scaled(Vector2(2, 3)), Transform2D(Vector2(2, 0), Vector2(0, 3), Vector2(2, 3)));
	EXPECT_EQ(at_one.scaled_local(Vector2(2, 3)), Transform2D(Vector2(2, 0), Vector2(0, 3), Vector2(1, 1)));
	Transform2D basis_only = at_one;
	basis_only.scale_basis(Vector2(2, 3));
	EXPECT_EQ(basis_only, at_one.scaled_local(Vector2(2, 3)));

	// A quarter turn: local x is the parent's y.
	const Transform2D turned(HALF_PI, Vector2(1, 1));
	EXPECT_VEC2_NEAR(turned.translated_local(Vector2(2, 0)).get_origin(), Vector2(1, 3));
	EXPECT_EQ(turned.translated(Vector2(2, 0)).get_origin(), Vector2(3, 1));
	Transform2D local = turned;
	local.translate_local(2, 0);
	EXPECT_VEC2_NEAR(local.get_origin(), Vector2(1, 3));
	EXPECT_EQ(turned.untranslated().get_origin(), Vector2());
	EXPECT_EQ(turned.untranslated().columns[0], turned.columns[0]);
}

TEST(Transform2D, CompositionAppliesRightOperandFirst) {
	const Transform2D a(0.5f, Vector2(2, 1), 0.1f, Vector2(3, -1));
	const Transform2D b(-1.2f, Vector2(1, 3), 0, Vector2(-2, 4));
	const Vector2 p(0.7f, -1.5f);
	EXPECT_VEC2_NEAR((a * b).xform(p), a.xform(b.xform(p)));
	Transform2D in_place = a;
	in_place *= b;
	EXPECT_EQ(in_place, a * b);
}

TEST(Transform2D, ScalarProductsIncludeOrigin) {
	const Transform2D t(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6));
	EXPECT_EQ(t * 2, Transform2D(Vector2(2, 4), Vector2(6, 8), Vector2(10, 12)));
	EXPECT_EQ(t / 2, Transform2D(Vector2(0.5, 1), Vector2(1.5, 2), Vector2(2.5, 3)));
}

TEST(Transform2D, Orthonormalize) {
	const Transform2D t(Vector2(3, 0), Vector2(2, 5), Vector2(1, 2));
	const Transform2D o = t.orthonormalized();
	EXPECT_EQ(o.columns[0], Vector2(1, 0));
	EXPECT_EQ(o.columns[1], Vector2(0, 1));
	EXPECT_EQ(o.columns[2], Vector2(1, 2));

	const Transform2D zero_x(Vector2(0, 0), Vector2(0, 2), Vector2());
	EXPECT_EQ(zero_x.orthonormalized().columns[0], Vector2(0, 0));
	EXPECT_EQ(zero_x.orthonormalized().columns[1], Vector2(0, 1));
}

TEST(Transform2D, ApproximateAndExactComparison) {
	const Transform2D t(0.5f, Vector2(1, 2));
	Transform2D close = t;
	close.columns[2].x += 1e-6f;
	EXPECT_TRUE(t.is_equal_approx(close));
	EXPECT_FALSE(t == close);
	close.columns[1].y += 1e-3f;
	EXPECT_FALSE(t.is_equal_approx(close));
	EXPECT_TRUE(t.is_finite());
	Transform2D inf = t;
	inf.columns[1].x = INFINITY;
	EXPECT_FALSE(inf.is_finite());
}

TEST(Transform2D, XformOfRectanglesAndArrays) {
	const Transform2D turned(HALF_PI, Vector2(10, 0));
	const Rect2 r = turned.xform(Rect2(1, 2, 3, 4));
	// Corners (1, 2) and (4, 6) map to (8, 1) and (4, 4): the bounds run from x 4 to 8, y 1 to 4.
	EXPECT_VEC2_NEAR(r.position, Vector2(4, 1));
	EXPECT_VEC2_NEAR(r.size, Vector2(4, 3));
	const Rect2 back = turned.xform_inv(r);
	EXPECT_VEC2_NEAR(back.position, Vector2(1, 2));
	EXPECT_VEC2_NEAR(back.size, Vector2(3, 4));

	Vector<Vector2> points;
	points.push_back(Vector2(1, 0));
	points.push_back(Vector2(0, 1));
	const Vector<Vector2> mapped = turned.xform(points);
	ASSERT_EQ(mapped.size(), 2);
	EXPECT_VEC2_NEAR(mapped[0], Vector2(10, 1));
	EXPECT_VEC2_NEAR(mapped[1], Vector2(9, 0));
	const Vector<Vector2> unmapped = turned.xform_inv(mapped);
	ASSERT_EQ(unmapped.size(), 2);
	EXPECT_VEC2_NEAR(unmapped[0], Vector2(1, 0));
	EXPECT_VEC2_NEAR(unmapped[1], Vector2(0, 1));
	EXPECT_EQ(turned.xform(Vector<Vector2>()).size(), 0);

	EXPECT_VEC2_NEAR(turned.basis_xform(Vector2(1, 0)), Vector2(0, 1));
	EXPECT_VEC2_NEAR(turned.basis_xform_inv(Vector2(0, 1)), Vector2(1, 0));
}

TEST(Transform2D, TextFormListsColumns) {
	EXPECT_EQ(String(Transform2D()), "[X: (1.0, 0.0), Y: (0.0, 1.0), O: (0.0, 0.0)]");
	EXPECT_EQ(String(Transform2D(Vector2(2, -1), Vector2(0.5, 3), Vector2(7, 8))), "[X: (2.0, -1.0), Y: (0.5, 3.0), O: (7.0, 8.0)]");
}

// --- Rect2 against a transformed rectangle ---

struct TransformedRectCase {
	const char *name;
	Rect2 a;
	Transform2D xform;
	Rect2 b;
	bool expected;
};

TEST(Rect2Transformed, SeparatingAxisTable) {
	const TransformedRectCase cases[] = {
		{ "sharing only an edge", Rect2(0, 0, 1, 1), Transform2D(), Rect2(1, 0, 1, 1), false },
		{ "sharing only a bottom edge", Rect2(0, 0, 1, 1), Transform2D(), Rect2(0, 1, 1, 1), false },
		{ "overlapping a little", Rect2(0, 0, 1, 1), Transform2D(), Rect2(0.999f, 0, 1, 1), true },
		{ "overlapping", Rect2(0, 0, 1, 1), Transform2D(), Rect2(0.5f, 0.5f, 1, 1), true },
		{ "far away", Rect2(0, 0, 1, 1), Transform2D(), Rect2(5, 5, 1, 1), false },
		{ "moved onto it", Rect2(0, 0, 1, 1), Transform2D(0, Vector2(-5, -5)), Rect2(5, 5, 1, 1), true },
		// A diamond past the square's corner: the square's own axes do not separate them, the
		// diamond's do.
		{ "separated by the transform's axis", Rect2(0, 0, 1, 1), Transform2D(PI / 4, Vector2(1.3f, 0.95f)), Rect2(0, 0, 0.4949747f, 0.4949747f), false },
		{ "rotated and overlapping", Rect2(0, 0, 1, 1), Transform2D(PI / 4, Vector2(0.5f, 0)), Rect2(0, 0, 0.5f, 0.5f), true },
	};
	for (const TransformedRectCase &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.a.intersects_transformed(c.xform, c.b), c.expected);
	}
}

TEST(Rect2Transformed, NegativeSizeIsReportedAndTestGoesOn) {
	const Rect2 negative(0, 0, -1, 5);
	ReportCapture capture;
	(void)negative.intersects_transformed(Transform2D(), Rect2(0, 0, 1, 1));
	capture.expect_one("intersects_transformed", "core/math/rect2.cpp", RECT2_NEGATIVE_SIZE_MESSAGE, "");
}

} // namespace
