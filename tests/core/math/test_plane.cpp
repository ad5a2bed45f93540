// Tests for Plane: normalisation, perpendiculars, the intersections, comparisons and the text form.
#include "core/math/plane.h"

#include "core/string/ustring.h"
#include "tests/core/math/math_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Plane results are checked more tightly than the shared default.
constexpr float PLANE_TOL = 1e-6f;

const Plane GROUND(Vector3(0, 1, 0), 0); // y = 0

TEST(Plane, ConstructionAndMembers) {
	EXPECT_EQ(Plane(), Plane(0, 0, 0, 0));
	EXPECT_EQ(Plane::PLANE_YZ, Plane(1, 0, 0, 0));
	EXPECT_EQ(Plane::PLANE_XZ, Plane(0, 1, 0, 0));
	EXPECT_EQ(Plane::PLANE_XY, Plane(0, 0, 1, 0));
	EXPECT_EQ(Plane(Vector3(0, 2, 0), Vector3(5, 3, 1)), Plane(0, 2, 0, 6)); // not normalised
	// Through three points: normal (a − c) × (a − b), normalised.
	const Plane p(Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1));
	expect_vec3_near(p.normal, Vector3(0, 0, -1), PLANE_TOL);
	EXPECT_FLOAT_EQ(p.d, -1);
	EXPECT_EQ(Plane(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1)), Plane());

	const Plane q(Vector3(0, 1, 0), 2);
	EXPECT_FLOAT_EQ(q.distance_to(Vector3(7, 5, -1)), 3);
	EXPECT_FLOAT_EQ(q.distance_to(Vector3(0, 0, 0)), -2);
	EXPECT_TRUE(q.is_point_over(Vector3(0, 2.1f, 0)));
	EXPECT_FALSE(q.is_point_over(Vector3(0, 2, 0))); // strictly over
	EXPECT_TRUE(q.has_point(Vector3(3, 2.05f, 0), 0.1f));
	EXPECT_FALSE(q.has_point(Vector3(3, 2.2f, 0), 0.1f));
	EXPECT_EQ(q.project(Vector3(3, 7, -2)), Vector3(3, 2, -2));
	EXPECT_EQ(q.get_center(), Vector3(0, 2, 0));
	EXPECT_EQ(-q, Plane(0, -1, 0, -2));
	Plane s = q;
	s.set_normal(Vector3(1, 0, 0));
	EXPECT_EQ(s, Plane(1, 0, 0, 2));
}

TEST(Plane, Normalize) {
	struct Case {
		Plane in, out;
	};
	const Case cases[] = {
		{ Plane(0, 0, 0, 3), Plane(0, 0, 0, 0) },
		{ Plane(0, 3, 0, 6), Plane(0, 1, 0, 2) },
		{ Plane(3, 0, 4, -10), Plane(0.6f, 0, 0.8f, -2) },
	};
	for (const Case &c : cases) {
		EXPECT_TRUE(c.in.normalized().is_equal_approx(c.out));
		Plane p = c.in;
		p.normalize();
		EXPECT_EQ(p, c.in.normalized());
	}
}

TEST(Plane, AnyPerpendicularNormal) {
	struct Case {
		Vector3 normal, expected;
	};
	const Case cases[] = {
		{ Vector3(1, 0, 0), Vector3(0, 1, 0) },
		{ Vector3(0, 0, 1), Vector3(1, 0, 0) },
		{ Vector3(-1, 0, 0), Vector3(0, 1, 0) },
	};
	for (const Case &c : cases) {
		expect_vec3_near(Plane(c.normal, 0).get_any_perpendicular_normal(), c.expected, PLANE_TOL);
	}
	// |x| just above 0.99: starts from Y, not X, so the result leans on Y.
	const Vector3 n = Vector3(0.995f, 0.0998f, 0).normalized();
	const Vector3 p = Plane(n, 0).get_any_perpendicular_normal();
	EXPECT_NEAR(p.dot(n), 0, 1e-6f);
	EXPECT_NEAR(p.length(), 1, 1e-6f);
	EXPECT_GT(p.y, 0.9f);
}

TEST(Plane, IntersectThree) {
	Vector3 point(9, 9, 9);
	EXPECT_TRUE(Plane(1, 0, 0, 1).intersect_3(Plane(0, 1, 0, 2), Plane(0, 0, 1, 3), &point));
	EXPECT_EQ(point, Vector3(1, 2, 3));
	// Without an out point the answer is still given.
	EXPECT_TRUE(Plane::PLANE_YZ.intersect_3(Plane::PLANE_XZ, Plane::PLANE_XY));

	const Plane slanted = Plane(Vector3(1, 1, 0).normalized(), 2);
	EXPECT_TRUE(slanted.intersect_3(Plane::PLANE_XY, Plane(0, 1, 0, 1), &point));
	expect_vec3_near(point, Vector3(2 * std::sqrt(2.0f) - 1, 1, 0), 1e-5f);

	// Three planes around the Z axis share a line; two parallel planes share nothing.
	point = Vector3(9, 9, 9);
	EXPECT_FALSE(Plane::PLANE_YZ.intersect_3(Plane::PLANE_XZ, slanted, &point));
	EXPECT_FALSE(Plane::PLANE_XY.intersect_3(Plane(0, 0, 1, 5), Plane::PLANE_YZ, &point));
	EXPECT_EQ(point, Vector3(9, 9, 9));
}

TEST(Plane, IntersectsRay) {
	struct Case {
		const char *name;
		Vector3 from, dir;
		bool hit;
		Vector3 point;
	};
	const Case cases[] = {
		{ "down onto the plane", Vector3(0, 1, 0), Vector3(0, -1, 0), true, Vector3(0, 0, 0) },
		{ "slanted", Vector3(1, 2, 3), Vector3(1, -1, 0), true, Vector3(3, 0, 3) },
		{ "away from the plane", Vector3(0, 1, 0), Vector3(0, 1, 0), false, Vector3() },
		// The plane lies just behind the start, within 0.00001: still a hit.
		{ "just behind", Vector3(0, 0.000005f, 0), Vector3(0, 1, 0), true, Vector3(0, 0, 0) },
		{ "behind", Vector3(0, 0.0001f, 0), Vector3(0, 1, 0), false, Vector3() },
		{ "parallel", Vector3(0, 1, 0), Vector3(1, 0, 0), false, Vector3() },
		{ "from below", Vector3(0, -2, 0), Vector3(0, 4, 0), true, Vector3(0, 0, 0) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Vector3 marker(9, 9, 9);
		Vector3 point = marker;
		EXPECT_EQ(GROUND.intersects_ray(c.from, c.dir, &point), c.hit);
		if (c.hit) {
			expect_vec3_near(point, c.point, PLANE_TOL);
		} else {
			EXPECT_EQ(point, marker);
		}
	}
}

TEST(Plane, IntersectsSegment) {
	struct Case {
		const char *name;
		Vector3 begin, end;
		bool hit;
		Vector3 point;
	};
	const Case cases[] = {
		{ "through the origin", Vector3(0, 1, 0), Vector3(0, -1, 0), true, Vector3(0, 0, 0) },
		{ "slanted", Vector3(0, 3, 0), Vector3(4, -1, 8), true, Vector3(3, 0, 6) },
		{ "entirely above", Vector3(0, 2, 0), Vector3(0, 1, 0), false, Vector3() },
		// Ends just short of the plane, within 0.00001 of the segment's length: still a hit.
		{ "just short", Vector3(0, 1, 0), Vector3(0, 0.000005f, 0), true, Vector3(0, 0, 0) },
		{ "short", Vector3(0, 1, 0), Vector3(0, 0.001f, 0), false, Vector3() },
		{ "parallel", Vector3(0, 1, 0), Vector3(5, 1, 0), false, Vector3() },
		{ "starts on the plane", Vector3(2, 0, 0), Vector3(2, 5, 0), true, Vector3(2, 0, 0) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Vector3 marker(9, 9, 9);
		Vector3 point = marker;
		EXPECT_EQ(GROUND.intersects_segment(c.begin, c.end, &point), c.hit);
		if (c.hit) {
			expect_vec3_near(point, c.point, PLANE_TOL);
		} else {
			EXPECT_EQ(point, marker);
		}
	}
}

TEST(Plane, Comparisons) {
	const Plane a(0, 1, 0, 2);
	const Plane flipped(0, -1, 0, -2);
	EXPECT_TRUE(a.is_equal_approx_any_side(flipped));
	EXPECT_FALSE(a.is_equal_approx(flipped));
	EXPECT_TRUE(a.is_equal_approx(Plane(0, 1.000005f, 0, 2.00001f)));
	EXPECT_FALSE(a.is_equal_approx(Plane(0, 1, 0, 2.0001f)));
	EXPECT_FALSE(a.is_equal_approx_any_side(Plane(0, -1, 0, 2)));

	const Plane n(NAN, 0, 0, NAN);
	EXPECT_TRUE(n.is_same(n));
	EXPECT_FALSE(n.is_equal_approx(n));
	EXPECT_FALSE(n.is_equal_approx_any_side(n));
	EXPECT_FALSE(n == n);
	EXPECT_FALSE(n.is_same(Plane(NAN, 0, 0, 0)));
	EXPECT_FALSE(n.is_finite());
	EXPECT_FALSE(Plane(0, 1, 0, INFINITY).is_finite());
	EXPECT_TRUE(a.is_finite());
}

TEST(Plane, TextForm) {
	EXPECT_EQ(U8(Plane(0, 1, 0, 5)), "[N: (0.0, 1.0, 0.0), D: 5]");
	EXPECT_EQ(U8(Plane(1, 0, 0, -2.5f)), "[N: (1.0, 0.0, 0.0), D: -2.5]");
}

} // namespace
