#include "core/math/face3.h"

#include "core/math/aabb.h"
#include "core/math/transform_3d.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

::testing::AssertionResult same_face(const Face3 &p_actual, const Face3 &p_expected) {
	for (int i = 0; i < 3; i++) {
		::testing::AssertionResult r = near(p_actual.vertex[i], p_expected.vertex[i]);
		if (!r) {
			return r << " at vertex " << i;
		}
	}
	return ::testing::AssertionSuccess();
}

// Right triangle in the z = 0 plane, counter-clockwise seen from +z.
const Face3 UNIT(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));

TEST(Face3, MeasuresAndPlane) {
	struct Case {
		const char *name;
		Face3 face;
		bool degenerate;
		real_t area;
		Vector3 clockwise_normal;
		real_t d;
	};
	const Case cases[] = {
		{ "unit right triangle", UNIT, false, 0.5f, Vector3(0, 0, -1), 0 },
		{ "doubled", Face3(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0)), false, 2, Vector3(0, 0, -1), 0 },
		{ "lifted, other winding", Face3(Vector3(0, 0, 3), Vector3(0, 1, 3), Vector3(1, 0, 3)), false, 0.5f, Vector3(0, 0, 1), 3 },
		{ "collinear", Face3(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)), true, 0, Vector3(), 0 },
		{ "all one point", Face3(Vector3(4, 5, 6), Vector3(4, 5, 6), Vector3(4, 5, 6)), true, 0, Vector3(), 0 },
		// Cross product of squared length 1e-12: well below the 1e-10 threshold.
		{ "tiny", Face3(Vector3(0, 0, 0), Vector3(1e-3f, 0, 0), Vector3(0, 1e-3f, 0)), true, 5e-7f, Vector3(0, 0, -1), 0 },
		// Squared length 1e-8: just big enough.
		{ "small", Face3(Vector3(0, 0, 0), Vector3(1e-2f, 0, 0), Vector3(0, 1e-2f, 0)), false, 5e-5f, Vector3(0, 0, -1), 0 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.face.is_degenerate(), c.degenerate) << c.name;
		EXPECT_NEAR(c.face.get_area(), c.area, 1e-6f) << c.name;
		const Plane cw = c.face.get_plane(CLOCKWISE);
		const Plane ccw = c.face.get_plane(COUNTERCLOCKWISE);
		EXPECT_TRUE(near(cw.normal, c.clockwise_normal)) << c.name;
		EXPECT_NEAR(cw.d, c.d, 1e-6f) << c.name;
		EXPECT_TRUE(near(ccw.normal, -c.clockwise_normal)) << c.name;
		EXPECT_NEAR(ccw.d, -c.d, 1e-6f) << c.name;
		EXPECT_EQ(c.face.get_plane(), cw) << c.name << ": clockwise by default";
	}
}

TEST(Face3, TextForm) {
	EXPECT_EQ(String(UNIT), String(UNIT.vertex[0]) + ", " + String(UNIT.vertex[1]) + ", " + String(UNIT.vertex[2]));
	EXPECT_EQ(String(UNIT), String("(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)"));
}

TEST(Face3, RayAndSegmentUseTheTriangleTests) {
	Vector3 point;
	EXPECT_TRUE(UNIT.intersects_ray(Vector3(0.2f, 0.3f, -2), Vector3(0, 0, 1), &point));
	EXPECT_TRUE(near(point, Vector3(0.2f, 0.3f, 0)));
	EXPECT_FALSE(UNIT.intersects_ray(Vector3(0.2f, 0.3f, -2), Vector3(0, 0, -1)));
	EXPECT_TRUE(UNIT.intersects_segment(Vector3(0.2f, 0.3f, -2), Vector3(0.2f, 0.3f, 2), &point));
	EXPECT_TRUE(near(point, Vector3(0.2f, 0.3f, 0)));
	EXPECT_FALSE(UNIT.intersects_segment(Vector3(0.2f, 0.3f, -2), Vector3(0.2f, 0.3f, -1)));
	EXPECT_FALSE(UNIT.intersects_segment(Vector3(0.9f, 0.9f, -2), Vector3(0.9f, 0.9f, 2)));
}

TEST(Face3, SplitByPlane) {
	const Plane ground(Vector3(0, 1, 0), 0); // y = 0, above is +y.
	const Face3 peak(Vector3(0, 1, 0), Vector3(-1, -1, 0), Vector3(1, -1, 0)); // Apex above, base below.
	const Vector3 left(-0.5f, 0, 0);
	const Vector3 right(0.5f, 0, 0);

	struct Case {
		const char *name;
		Face3 face;
		Plane plane;
		int count;
		Face3 faces[3];
		bool above[3];
	};
	const Case cases[] = {
		{ "entirely above", Face3(Vector3(0, 1, 0), Vector3(1, 2, 0), Vector3(0, 3, 1)), ground, 1, { Face3(Vector3(0, 1, 0), Vector3(1, 2, 0), Vector3(0, 3, 1)) }, { true } },
		{ "entirely below", Face3(Vector3(0, -1, 0), Vector3(1, -2, 0), Vector3(0, -3, 1)), ground, 1, { Face3(Vector3(0, -1, 0), Vector3(1, -2, 0), Vector3(0, -3, 1)) }, { false } },
		// The lone vertex above: its triangle first, then the quadrilateral below in two.
		{ "lone vertex above", peak, ground, 3, { Face3(peak.vertex[0], left, right), Face3(left, peak.vertex[1], peak.vertex[2]), Face3(peak.vertex[2], right, left) }, { true, false, false } },
		// Flipping the plane puts the lone vertex below; faces above still come first.
		{ "lone vertex below", peak, -ground, 3, { Face3(left, peak.vertex[1], peak.vertex[2]), Face3(peak.vertex[2], right, left), Face3(peak.vertex[0], left, right) }, { true, true, false } },
		// Within 1e-5 of the plane counts as on it: such a vertex joins both sides and its edge is not
		// cut, but P0 is met again as the far end of the edge from P2, which leaves slivers.
		{ "one edge lying on the plane", Face3(Vector3(0, 0, 0), Vector3(1, 0.000005f, 0), Vector3(0, 1, 0)), ground, 3, { Face3(Vector3(0, 0, 0), Vector3(1, 0.000005f, 0), Vector3(0, 1, 0)), Face3(Vector3(0, 1, 0), Vector3(0, 0, 0), Vector3(0, 0, 0)), Face3(Vector3(0, 0, 0), Vector3(1, 0.000005f, 0), Vector3(0, 0, 0)) }, { true, true, false } },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Face3 faces[3];
		bool above[3] = { false, false, false };
		EXPECT_EQ(c.face.split_by_plane(c.plane, faces, above), c.count);
		capture.expect_none();
		for (int i = 0; i < c.count; i++) {
			EXPECT_TRUE(same_face(faces[i], c.faces[i])) << c.name << " face " << i;
			EXPECT_EQ(above[i], c.above[i]) << c.name << " face " << i;
		}
	}
}

TEST(Face3, SplitByPlaneFailures) {
	struct Case {
		const char *name;
		Face3 face;
		Plane plane;
		const char *condition;
	};
	const Case cases[] = {
		{ "degenerate", Face3(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)), Plane(Vector3(1, 0, 0), 0.5f), "is_degenerate()" },
		// The vertex on the plane is also the far end of the edge leading to it, so it is met twice.
		{ "through a vertex and across the opposite edge", Face3(Vector3(0, 1, 0), Vector3(-1, -1, 0), Vector3(1, -1, 0)), Plane(Vector3(1, 0, 0), 0), "above_count >= 4 && below_count >= 4" },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Face3 faces[3];
		bool above[3];
		EXPECT_EQ(c.face.split_by_plane(c.plane, faces, above), 0);
		capture.expect_one("split_by_plane", "core/math/face3.cpp", std::string("Condition \"") + c.condition + "\" is true. Returning: 0", "");
	}
}

TEST(Face3, RandomPointsStayInside) {
	const Face3 face(Vector3(1, 0, 0), Vector3(3, 0, 0), Vector3(1, 4, 0));
	for (int i = 0; i < 2000; i++) {
		const Vector3 p = face.get_random_point_inside();
		// Barycentric weights of (x, y) in this right triangle: u along x, v along y.
		const real_t u = (p.x - 1) / 2;
		const real_t v = p.y / 4;
		ASSERT_GE(u, -1e-6f) << i;
		ASSERT_GE(v, -1e-6f) << i;
		ASSERT_LE(u + v, 1 + 1e-6f) << i;
		ASSERT_EQ(p.z, 0) << i;
	}
}

TEST(Face3, IntersectsAABB) {
	const AABB box(Vector3(0, 0, 0), Vector3(1, 1, 1));
	struct Case {
		const char *name;
		Face3 face;
		bool overlaps;
	};
	const Case cases[] = {
		{ "through the centre", Face3(Vector3(-1, -1, 0.5f), Vector3(3, -1, 0.5f), Vector3(-1, 3, 0.5f)), true },
		{ "small, inside", Face3(Vector3(0.4f, 0.4f, 0.5f), Vector3(0.6f, 0.4f, 0.5f), Vector3(0.4f, 0.6f, 0.6f)), true },
		{ "all x beyond the box, plane misses", Face3(Vector3(2, 0, 0), Vector3(2, 1, 0), Vector3(2, 0, 1)), false },
		{ "all x beyond the box, plane cuts it", Face3(Vector3(1.2f, 0, 0.9f), Vector3(1.2f, 1, 0.9f), Vector3(1.5f, 0.5f, 1)), false },
		{ "poking into a corner", Face3(Vector3(0.9f, 0.9f, 0.9f), Vector3(2, 1, 1), Vector3(1, 2, 1.5f)), true },
		// Ranges overlap on every axis and the plane cuts the box; only an edge cross axis separates.
		{ "beside the vertical edge", Face3(Vector3(0.6f, 1.6f, 0.5f), Vector3(1.6f, 0.6f, 0.5f), Vector3(1.6f, 1.6f, 0.5f)), false },
		{ "over the vertical edge", Face3(Vector3(0.4f, 1.4f, 0.5f), Vector3(1.4f, 0.4f, 0.5f), Vector3(1.4f, 1.4f, 0.5f)), true },
		// In the plane of the bottom face: only the winding whose normal points into the box counts.
		{ "in the bottom face, normal out", Face3(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)), false },
		{ "in the bottom face, normal in", Face3(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)), true },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.face.intersects_aabb(box), c.overlaps) << c.name;
	}
}

TEST(Face3, ProjectRange) {
	const Face3 face(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 2, 0));
	real_t min = 99;
	real_t max = -99;
	face.project_range(Vector3(0, 1, 0), Transform3D(Basis(), Vector3(0, 5, 0)), min, max);
	EXPECT_EQ(min, 5);
	EXPECT_EQ(max, 7);
	face.project_range(Vector3(1, 1, 0), Transform3D(), min, max);
	EXPECT_EQ(min, 0);
	EXPECT_EQ(max, 2);
	// The transform maps the vertices before projecting: a quarter turn about z moves x onto y.
	const Transform3D turn(Basis(Vector3(0, 0, 1), (real_t)Math_PI / 2), Vector3());
	face.project_range(Vector3(0, 1, 0), turn, min, max);
	EXPECT_NEAR(min, 0, 1e-6f);
	EXPECT_NEAR(max, 1, 1e-6f);
}

TEST(Face3, Support) {
	const Vector3 sentinel(42, 42, 42);
	const Transform3D shift(Basis(), Vector3(10, 0, 0));
	const Transform3D turn(Basis(Vector3(0, 0, 1), (real_t)Math_PI / 2), Vector3(0, 0, 5)); // Local x to world y.

	struct Case {
		const char *name;
		Vector3 direction;
		Transform3D transform;
		int max;
		int count;
		Vector3 points[3];
	};
	// UNIT's clockwise normal is (0, 0, -1).
	const Case cases[] = {
		{ "the face, along the normal", Vector3(0, 0, -1), shift, 3, 3, { Vector3(10, 0, 0), Vector3(11, 0, 0), Vector3(10, 1, 0) } },
		{ "the face, capped at the maximum", Vector3(0, 0.1f, -1).normalized(), Transform3D(), 2, 2, { Vector3(0, 0, 0), Vector3(1, 0, 0) } },
		// Facing away never takes the face: ties keep vertex 0, and the edge from it lies across n.
		{ "opposite the normal", Vector3(0, 0, 1), Transform3D(), 3, 2, { Vector3(0, 0, 0), Vector3(1, 0, 0) } },
		{ "an edge across the direction", Vector3(0, -1, 0), shift, 3, 2, { Vector3(10, 0, 0), Vector3(11, 0, 0) } },
		{ "the edge from P2 back to P0", Vector3(-1, 0.01f, 0.02f), Transform3D(), 3, 2, { Vector3(0, 1, 0), Vector3(0, 0, 0) } },
		{ "an edge, capped at one point", Vector3(0, -1, 0), Transform3D(), 1, 1, { Vector3(0, 0, 0) } },
		{ "a single vertex", Vector3(1, 0.5f, 0), shift, 3, 1, { Vector3(11, 0, 0) } },
		// The direction is taken into the face's frame: world +y is local +x after the turn.
		{ "through a rotation", Vector3(0, 1, 0.3f), turn, 3, 1, { Vector3(0, 1, 5) } },
	};
	for (const Case &c : cases) {
		Vector3 points[3] = { sentinel, sentinel, sentinel };
		int count = -1;
		UNIT.get_support(c.direction, c.transform, points, &count, c.max);
		ASSERT_EQ(count, c.count) << c.name;
		for (int i = 0; i < c.count; i++) {
			EXPECT_TRUE(near(points[i], c.points[i])) << c.name << " point " << i;
		}
		for (int i = c.count; i < 3; i++) {
			EXPECT_EQ(points[i], sentinel) << c.name << " point " << i;
		}
	}

	Vector3 points[3] = { sentinel, sentinel, sentinel };
	int count = 17;
	UNIT.get_support(Vector3(0, 0, -1), Transform3D(), points, &count, 0);
	EXPECT_EQ(count, 17) << "a zero maximum writes nothing";
	EXPECT_EQ(points[0], sentinel);
}

TEST(Face3, ClosestPoint) {
	struct Case {
		const char *name;
		Vector3 point;
		Vector3 closest;
	};
	const Case cases[] = {
		{ "above the interior", Vector3(0.25f, 0.25f, 3), Vector3(0.25f, 0.25f, 0) },
		{ "below the interior", Vector3(0.1f, 0.6f, -2), Vector3(0.1f, 0.6f, 0) },
		{ "beyond P1 along the first edge", Vector3(2, 0, 0), Vector3(1, 0, 0) },
		{ "beyond P2", Vector3(0, 3, 1), Vector3(0, 1, 0) },
		{ "behind P0", Vector3(-1, -1, 0), Vector3(0, 0, 0) },
		{ "beside the first edge", Vector3(0.5f, -1, 1), Vector3(0.5f, 0, 0) },
		{ "beside the second leg", Vector3(-1, 0.5f, 0), Vector3(0, 0.5f, 0) },
		{ "beyond the edge P1-P2", Vector3(1, 1, 0), Vector3(0.5f, 0.5f, 0) },
		{ "beyond the edge P1-P2, near P1", Vector3(2, 0.5f, 0), Vector3(1, 0, 0) },
		{ "beyond the edge P1-P2, near P2", Vector3(0.5f, 2, 0), Vector3(0, 1, 0) },
		{ "on a vertex", Vector3(1, 0, 0), Vector3(1, 0, 0) },
	};
	for (const Case &c : cases) {
		EXPECT_TRUE(near(UNIT.get_closest_point_to(c.point), c.closest)) << c.name;
	}
}

} // namespace
