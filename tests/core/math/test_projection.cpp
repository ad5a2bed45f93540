#include "core/math/projection.h"

#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/rect2.h"
#include "core/math/transform_3d.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr float TOL = 1e-5f;

void expect_projection_near(const Projection &p_a, const Projection &p_b, float p_tolerance = TOL) {
	for (int c = 0; c < 4; c++) {
		for (int r = 0; r < 4; r++) {
			EXPECT_NEAR(p_a.columns[c][r], p_b.columns[c][r], p_tolerance) << "column " << c << " row " << r;
		}
	}
}

const char *const PROJECTION_FILE = "core/math/projection.cpp";

TEST(Projection, SymmetricPerspectiveAndItsQueries) {
	const Projection p = Projection::create_perspective(90, 1, 1, 100, false);
	EXPECT_NEAR(p.columns[0][0], 1, TOL);
	EXPECT_NEAR(p.columns[1][1], 1, TOL);
	EXPECT_FLOAT_EQ(p.columns[2][2], -101.0f / 99.0f);
	EXPECT_FLOAT_EQ(p.columns[3][2], -200.0f / 99.0f);
	EXPECT_EQ(p.columns[2][3], -1);
	EXPECT_EQ(p.columns[3][3], 0);

	EXPECT_FLOAT_EQ(p.get_z_near(), 1);
	// The far distance comes from a difference of nearly equal terms: a few float steps off.
	EXPECT_NEAR(p.get_z_far(), 100, 1e-3f);
	EXPECT_FLOAT_EQ(p.get_fov(), 90);
	EXPECT_FLOAT_EQ(p.get_aspect(), 1);
	EXPECT_FALSE(p.is_orthogonal());
	EXPECT_NEAR(p.get_viewport_half_extents().x, 1, TOL);
	EXPECT_NEAR(p.get_viewport_half_extents().y, 1, TOL);
	EXPECT_NEAR(p.get_far_plane_half_extents().x, 100, 1e-3f);
	EXPECT_NEAR(p.get_far_plane_half_extents().y, 100, 1e-3f);
	EXPECT_EQ(p.get_pixels_per_meter(1920), 960);
	EXPECT_FLOAT_EQ(p.get_lod_multiplier(), 2);
}

TEST(Projection, FlippedFieldOfViewIsHorizontal) {
	const Projection p = Projection::create_perspective(90, 2, 1, 100, true);
	EXPECT_NEAR(p.columns[0][0], 1, TOL);
	EXPECT_NEAR(p.columns[1][1], 2, TOL);
	EXPECT_NEAR(p.get_fov(), 90, 1e-4f);
	EXPECT_FLOAT_EQ(Projection::get_fovy(90, 1), 90);
	// Halving the aspect of a 90 degree horizontal view gives a narrower vertical angle.
	EXPECT_NEAR(Projection::get_fovy(90, 0.5f), 53.130102f, 1e-4f);
}

TEST(Projection, DegeneratePerspectiveIsSilentAndKeepsMatrix) {
	struct Case {
		const char *name;
		float fovy, aspect, z_near, z_far;
	};
	const Case cases[] = {
		{ "aspect 0", 90, 0, 1, 100 },
		{ "near equals far", 90, 1, 5, 5 },
		{ "zero angle", 0, 1, 1, 100 },
	};
	const Projection existing = Projection::create_orthogonal(-1, 1, -1, 1, 1, 10);
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Projection created = Projection::create_perspective(c.fovy, c.aspect, c.z_near, c.z_far);
		Projection kept = existing;
		kept.set_perspective(c.fovy, c.aspect, c.z_near, c.z_far);
		capture.expect_none();
		EXPECT_EQ(created, Projection());
		EXPECT_EQ(kept, existing);
	}
}

TEST(Projection, EmptyFrustumIsReportedAndKeepsMatrix) {
	struct Case {
		float left, right, bottom, top, z_near, z_far;
		const char *condition;
	};
	const Case cases[] = {
		{ 1, -1, -1, 1, 1, 10, "Condition \"p_right <= p_left\" is true." },
		{ -1, 1, 1, 1, 1, 10, "Condition \"p_top <= p_bottom\" is true." },
		{ -1, 1, -1, 1, 10, 1, "Condition \"p_far <= p_near\" is true." },
		// Tested in order: only the first failing condition is reported.
		{ 1, 1, 1, 1, 1, 1, "Condition \"p_right <= p_left\" is true." },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.condition);
		EXPECT_EQ(Projection::create_frustum(c.left, c.right, c.bottom, c.top, c.z_near, c.z_far), Projection());
		capture.expect_one("set_frustum", PROJECTION_FILE, c.condition, "");
	}

	// Reached through the size form too.
	EXPECT_EQ(Projection::create_frustum_aspect(1, 1, Vector2(), 5, 5), Projection());
	capture.expect_one("set_frustum", PROJECTION_FILE, "Condition \"p_far <= p_near\" is true.", "");
}

TEST(Projection, OffAxisFrustum) {
	const Projection p = Projection::create_frustum(-1, 3, -2, 2, 1, 10);
	EXPECT_FLOAT_EQ(p.columns[0][0], 0.5f);
	EXPECT_FLOAT_EQ(p.columns[1][1], 0.5f);
	EXPECT_FLOAT_EQ(p.columns[2][0], 0.5f);
	EXPECT_FLOAT_EQ(p.columns[2][1], 0);
	EXPECT_FLOAT_EQ(p.get_z_near(), 1);
	EXPECT_FLOAT_EQ(p.get_z_far(), 10);
	// Angles to the left edge atan(1) and the right edge atan(3).
	EXPECT_NEAR(p.get_fov(), 45 + 71.565051f, 1e-4f);

	// The size form with an offset: a 4 by 4 near rectangle centred on (1, 0).
	const Projection sized = Projection::create_frustum_aspect(4, 1, Vector2(1, 0), 1, 10);
	expect_projection_near(sized, p);
}

TEST(Projection, OrthogonalPlanesAndCorners) {
	const Projection p = Projection::create_orthogonal(-1, 1, -1, 1, 1, 10);
	EXPECT_TRUE(p.is_orthogonal());

	struct Case {
		Projection::Planes plane;
		Vector3 normal;
		float d;
	};
	const Case cases[] = {
		{ Projection::PLANE_NEAR, Vector3(0, 0, 1), -1 },
		{ Projection::PLANE_FAR, Vector3(0, 0, -1), 10 },
		{ Projection::PLANE_LEFT, Vector3(-1, 0, 0), 1 },
		{ Projection::PLANE_TOP, Vector3(0, 1, 0), 1 },
		{ Projection::PLANE_RIGHT, Vector3(1, 0, 0), 1 },
		{ Projection::PLANE_BOTTOM, Vector3(0, -1, 0), 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE((int)c.plane);
		const Plane plane = p.get_projection_plane(c.plane);
		expect_vec3_near(plane.normal, c.normal);
		EXPECT_NEAR(plane.d, c.d, TOL);
	}
	EXPECT_EQ(p.get_projection_plane((Projection::Planes)6), Plane());

	Vector3 corners[8];
	ASSERT_TRUE(p.get_endpoints(Transform3D(), corners));
	expect_vec3_near(corners[0], Vector3(-1, 1, -10));
	expect_vec3_near(corners[3], Vector3(1, -1, -10));
	expect_vec3_near(corners[4], Vector3(-1, 1, -1));
	expect_vec3_near(corners[7], Vector3(1, -1, -1));

	// Placed in the world by a transform.
	const Transform3D moved(Basis(), Vector3(0, 0, -5));
	ASSERT_TRUE(p.get_endpoints(moved, corners));
	expect_vec3_near(corners[7], Vector3(1, -1, -6));
	const Vector<Plane> planes = p.get_projection_planes(moved);
	ASSERT_EQ(planes.size(), 6);
	expect_vec3_near(planes[Projection::PLANE_NEAR].normal, Vector3(0, 0, 1));
	EXPECT_NEAR(planes[Projection::PLANE_NEAR].d, -6, TOL);
	EXPECT_NEAR(planes[Projection::PLANE_LEFT].d, 1, TOL);
}

TEST(Projection, EndpointsFailWhenPlanesDoNotMeet) {
	// Every element zero: all planes are zero and no three of them meet.
	Projection zero;
	zero.set_zero();
	Vector3 corners[8];
	ReportCapture capture;
	EXPECT_FALSE(zero.get_endpoints(Transform3D(), corners));
	capture.expect_one("get_endpoints", PROJECTION_FILE, "Condition \"!res\" is true. Returning: false", "");
}

TEST(Projection, OrthogonalFromSize) {
	struct Case {
		bool flip_fov;
		float half_width, half_height;
	};
	const Case cases[] = {
		{ false, 2, 1 },
		{ true, 1, 0.5f },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.flip_fov);
		const Projection p = Projection::create_orthogonal_aspect(2, 2, 0, 1, c.flip_fov);
		const Vector4 corner = p.xform(Vector4(c.half_width, c.half_height, 0, 1));
		EXPECT_FLOAT_EQ(corner.x, 1);
		EXPECT_FLOAT_EQ(corner.y, 1);
		const Vector4 other = p.xform(Vector4(-c.half_width, -c.half_height, -1, 1));
		EXPECT_FLOAT_EQ(other.x, -1);
		EXPECT_FLOAT_EQ(other.y, -1);
		EXPECT_FLOAT_EQ(other.z, 1);
	}
}

TEST(Projection, DepthCorrectionTable) {
	struct Case {
		bool flip_y, reverse_z, remap_z;
		float m11, m22, m32;
	};
	const Case cases[] = {
		{ false, false, false, 1, 1, 0 },
		{ false, false, true, 1, 0.5f, 0.5f },
		{ false, true, false, 1, -1, 0 },
		{ true, true, true, -1, -0.5f, 0.5f },
	};
	for (const Case &c : cases) {
		Projection p;
		p.set_depth_correction(c.flip_y, c.reverse_z, c.remap_z);
		Projection expected;
		expected.columns[1][1] = c.m11;
		expected.columns[2][2] = c.m22;
		expected.columns[3][2] = c.m32;
		EXPECT_EQ(p, expected);
	}
	const Projection created = Projection::create_depth_correction(true);
	EXPECT_EQ(created.columns[1], Vector4(0, -1, 0, 0));
	EXPECT_EQ(created.columns[2][2], -0.5f);
	EXPECT_EQ(created.columns[3][2], 0.5f);
}

TEST(Projection, AtlasBiasAndScale) {
	const Projection atlas = Projection::create_light_atlas_rect(Rect2(0.25f, 0.5f, 0.5f, 0.25f));
	EXPECT_EQ(atlas.xform(Vector4(1, 1, 0.3f, 1)), Vector4(0.75f, 0.75f, 0.3f, 1));

	Projection bias;
	bias.set_light_bias();
	EXPECT_EQ(bias.xform(Vector4(-1, 1, 0, 1)), Vector4(0, 1, 0.5f, 1));

	Projection scale;
	scale.make_scale(Vector3(2, 3, 4));
	EXPECT_EQ(scale.xform(Vector4(1, 1, 1, 1)), Vector4(2, 3, 4, 1));
	EXPECT_FLOAT_EQ(scale.determinant(), 24);
}

TEST(Projection, FitBoxOntoUnitCube) {
	const AABB box(Vector3(-1, 0, 2), Vector3(2, 4, 2));
	const Projection p = Projection::create_fit_aabb(box);
	EXPECT_EQ(p.xform(Vector4(-1, 0, 2, 1)), Vector4(-1, -1, -1, 1));
	EXPECT_EQ(p.xform(Vector4(1, 4, 4, 1)), Vector4(1, 1, 1, 1));
	// Unlike the orthographic factories, z keeps its direction.
	EXPECT_GT(p.columns[2][2], 0);

	Projection in_place = Projection::create_perspective(60, 1, 1, 10);
	in_place.scale_translate_to_fit(box);
	EXPECT_EQ(in_place, p);
}

TEST(Projection, StereoFrusta) {
	EXPECT_EQ(Projection::create_for_hmd(0, 1, 0.064f, 0.14f, 0.04f, 1.5f, 0.05f, 100), Projection());

	const Projection left = Projection::create_for_hmd(1, 1, 0.064f, 0.14f, 0.04f, 1.5f, 0.05f, 100);
	const Projection right = Projection::create_for_hmd(2, 1, 0.064f, 0.14f, 0.04f, 1.5f, 0.05f, 100);
	EXPECT_NE(left, Projection());
	// Mirror images: the same width, the off-centre term negated.
	EXPECT_FLOAT_EQ(left.columns[0][0], right.columns[0][0]);
	EXPECT_FLOAT_EQ(left.columns[2][0], -right.columns[2][0]);
	EXPECT_NE(left.columns[2][0], 0);
	EXPECT_FLOAT_EQ(left.columns[1][1], right.columns[1][1]);

	// The mono eye of the stereo perspective is the plain perspective.
	expect_projection_near(Projection::create_perspective_hmd(70, 1.5f, 0.1f, 50, false, 0, 0.064f, 2), Projection::create_perspective(70, 1.5f, 0.1f, 50, false));

	const Projection eye1 = Projection::create_perspective_hmd(70, 1.5f, 0.1f, 50, false, 1, 0.064f, 2);
	const Projection eye2 = Projection::create_perspective_hmd(70, 1.5f, 0.1f, 50, false, 2, 0.064f, 2);
	EXPECT_FLOAT_EQ(eye1.columns[2][0], -eye2.columns[2][0]);
	// Each eye is shifted half the eye distance along X, in opposite directions.
	const Vector4 centre1 = eye1.xform(Vector4(0, 0, -1, 1));
	const Vector4 centre2 = eye2.xform(Vector4(0, 0, -1, 1));
	EXPECT_NEAR(centre1.x, -centre2.x, TOL);
	EXPECT_NE(centre1.x, 0);
}

TEST(Projection, InvertPivotsThroughZeroDiagonal) {
	// Swaps x and y: zeros in the first two diagonal places.
	const Projection swap(Vector4(0, 1, 0, 0), Vector4(1, 0, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1));
	Projection p = swap;
	ReportCapture capture;
	p.invert();
	capture.expect_none();
	EXPECT_EQ(p, swap);
	EXPECT_FLOAT_EQ(swap.determinant(), -1);
}

TEST(Projection, InvertOfSingularMatrixReportsAndKeepsIt) {
	struct Case {
		const char *condition;
		Projection m;
	};
	Projection zero;
	zero.set_zero();
	const Case cases[] = {
		{ "Condition \"0.0 == r0[0]\" is true.", zero },
		{ "Condition \"0.0 == r1[1]\" is true.", Projection(Vector4(1, 0, 0, 0), Vector4(2, 0, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1)) },
		{ "Condition \"0.0 == r2[2]\" is true.", Projection(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(3, 4, 0, 0), Vector4(0, 0, 0, 1)) },
		{ "Condition \"0.0 == r3[3]\" is true.", Projection(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 0)) },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.condition);
		Projection p = c.m;
		p.invert();
		capture.expect_one("invert", PROJECTION_FILE, c.condition, "");
		EXPECT_EQ(p, c.m);
		EXPECT_EQ(c.m.inverse(), c.m);
		capture.expect_one("invert", PROJECTION_FILE, c.condition, "");
		EXPECT_EQ(c.m.determinant(), 0);
	}
}

TEST(Projection, InverseTimesMatrixIsIdentity) {
	const Projection cases[] = {
		Projection::create_perspective(75, 1.6f, 0.05f, 400),
		Projection::create_frustum(-1, 3, -2, 2, 1, 10),
		Projection::create_orthogonal(-3, 5, -2, 7, 0.5f, 20),
		Projection(Vector4(2, 1, 0, 3), Vector4(0, -1, 4, 1), Vector4(1, 0, 1, 0), Vector4(5, 2, -3, 1)),
	};
	for (const Projection &p : cases) {
		expect_projection_near(p.inverse() * p, Projection(), 1e-4f);
		expect_projection_near(p * p.inverse(), Projection(), 1e-4f);
	}
}

TEST(Projection, ProductAndVectorMapping) {
	const Projection a(Vector4(1, 2, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(3, 0, 0, 1));
	const Projection b = Projection::create_perspective(60, 1.5f, 0.1f, 10);
	const Vector4 v(0.3f, -0.2f, -2, 1);
	const Vector4 ab = (a * b).xform(v);
	const Vector4 a_b = a.xform(b.xform(v));
	EXPECT_NEAR(ab.x, a_b.x, TOL);
	EXPECT_NEAR(ab.y, a_b.y, TOL);
	EXPECT_NEAR(ab.z, a_b.z, TOL);
	EXPECT_NEAR(ab.w, a_b.w, TOL);

	// The transposed product.
	EXPECT_EQ(a.xform_inv(Vector4(1, 1, 1, 1)), Vector4(3, 1, 1, 4));
	// A plane is read as the vector (normal, d).
	const Plane mapped = a.xform4(Plane(Vector3(1, 0, 0), 2));
	EXPECT_EQ(mapped.normal, Vector3(7, 2, 0));
	EXPECT_EQ(mapped.d, 2);
}

TEST(Projection, EditsOnCopies) {
	const Projection p = Projection::create_perspective(90, 1, 1, 100);
	const Projection flipped = p.flipped_y();
	EXPECT_EQ(flipped.columns[1], -p.columns[1]);
	EXPECT_EQ(flipped.columns[0], p.columns[0]);

	const Projection jittered = p.jitter_offseted(Vector2(0.25f, -0.5f));
	EXPECT_EQ(jittered.columns[3][0], p.columns[3][0] + 0.25f);
	EXPECT_EQ(jittered.columns[3][1], p.columns[3][1] - 0.5f);

	const Projection nearer = p.perspective_znear_adjusted(2);
	EXPECT_NEAR(nearer.get_z_near(), 2, TOL);
	EXPECT_NEAR(nearer.get_z_far(), 100, 1e-3f);
	EXPECT_EQ(nearer.columns[0], p.columns[0]);
}

TEST(Projection, TransformConversions) {
	const Transform3D t(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12));
	const Projection p(t);
	EXPECT_EQ(p.columns[0], Vector4(1, 4, 7, 0));
	EXPECT_EQ(p.columns[2], Vector4(3, 6, 9, 0));
	EXPECT_EQ(p.columns[3], Vector4(10, 11, 12, 1));
	EXPECT_EQ((Transform3D)p, t);

	const Projection persp = Projection::create_perspective(90, 1, 1, 100);
	const Transform3D dropped = (Transform3D)persp;
	EXPECT_EQ(dropped.origin, Vector3(0, 0, persp.columns[3][2]));
	EXPECT_EQ(dropped.basis.rows[2][2], persp.columns[2][2]);
}

TEST(Projection, ComparisonAndText) {
	Projection nan;
	nan.columns[2][1] = NAN;
	EXPECT_TRUE(nan.is_same(nan));
	EXPECT_FALSE(nan == nan);
	EXPECT_FALSE(nan.is_same(Projection()));
	EXPECT_EQ(String(Projection()), "[X: (1.0, 0.0, 0.0, 0.0), Y: (0.0, 1.0, 0.0, 0.0), Z: (0.0, 0.0, 1.0, 0.0), W: (0.0, 0.0, 0.0, 1.0)]");
}

} // namespace
