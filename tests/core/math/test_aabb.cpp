#include "core/math/aabb.h"

#include "core/math/plane.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

static void PrintTo(const Vector3 &p_vector, std::ostream *r_os) {
	*r_os << "(" << p_vector.x << ", " << p_vector.y << ", " << p_vector.z << ")";
}

static void PrintTo(const AABB &p_aabb, std::ostream *r_os) {
	*r_os << "[P: ";
	PrintTo(p_aabb.position, r_os);
	*r_os << ", S: ";
	PrintTo(p_aabb.size, r_os);
	*r_os << "]";
}

namespace {

// Some checks are inline in the header, so reports name one of two files.
const char *const AABB_CPP = "core/math/aabb.cpp";
const char *const AABB_H = "core/math/aabb.h";

const AABB UNIT(Vector3(0, 0, 0), Vector3(1, 1, 1));

// --- Merging, intersection and containment ---

TEST(AABBSets, MergeReachesBothBoxes) {
	struct Case {
		AABB a, b, expected;
	};
	const Case cases[] = {
		// The empty box is not special: merging with it stretches the result to the origin.
		{ AABB(Vector3(1, 1, 1), Vector3(1, 1, 1)), AABB(), AABB(Vector3(0, 0, 0), Vector3(2, 2, 2)) },
		{ UNIT, AABB(Vector3(-1, 0.5f, 2), Vector3(0.5f, 0.25f, 1)), AABB(Vector3(-1, 0, 0), Vector3(2, 1, 3)) },
		{ UNIT, AABB(Vector3(0.25f, 0.25f, 0.25f), Vector3(0.5f, 0.5f, 0.5f)), UNIT },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.a.merge(c.b), c.expected);
		EXPECT_EQ(c.b.merge(c.a), c.expected);
		AABB in_place = c.a;
		in_place.merge_with(c.b);
		EXPECT_EQ(in_place, c.expected);
	}
}

TEST(AABBSets, IntersectionIntersectsAndEncloses) {
	struct Case {
		AABB other;
		AABB overlap; // UNIT.intersection(other)
		bool intersects;
		bool encloses; // UNIT.encloses(other)
	};
	const Case cases[] = {
		// Touching faces: a box of zero thickness, yet the interiors do not intersect.
		{ AABB(Vector3(1, 0, 0), Vector3(1, 1, 1)), AABB(Vector3(1, 0, 0), Vector3(0, 1, 1)), false, false },
		{ AABB(Vector3(1.5f, 0, 0), Vector3(1, 1, 1)), AABB(), false, false },
		{ AABB(Vector3(1, 1, 1), Vector3(1, 1, 1)), AABB(Vector3(1, 1, 1), Vector3(0, 0, 0)), false, false },
		{ AABB(Vector3(0.5f, -1, 0.25f), Vector3(1, 3, 0.5f)), AABB(Vector3(0.5f, 0, 0.25f), Vector3(0.5f, 1, 0.5f)), true, false },
		{ UNIT, UNIT, true, true },
		{ AABB(Vector3(0, 0.5f, 0), Vector3(1, 0.5f, 1)), AABB(Vector3(0, 0.5f, 0), Vector3(1, 0.5f, 1)), true, true },
		{ AABB(Vector3(0, 0, -2), Vector3(1, 1, 1)), AABB(), false, false },
		{ AABB(Vector3(-1, -1, -1), Vector3(3, 3, 3)), UNIT, true, false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(UNIT.intersection(c.other), c.overlap) << testing::PrintToString(c.other);
		EXPECT_EQ(c.other.intersection(UNIT), c.overlap) << testing::PrintToString(c.other);
		EXPECT_EQ(UNIT.intersects(c.other), c.intersects) << testing::PrintToString(c.other);
		EXPECT_EQ(c.other.intersects(UNIT), c.intersects) << testing::PrintToString(c.other);
		EXPECT_EQ(UNIT.encloses(c.other), c.encloses) << testing::PrintToString(c.other);
	}
	EXPECT_TRUE(AABB(Vector3(-1, -1, -1), Vector3(3, 3, 3)).encloses(UNIT));
}

TEST(AABBSets, HasPointIncludesTheFaces) {
	struct Case {
		Vector3 point;
		bool inside;
	};
	const Case cases[] = {
		{ Vector3(0.5f, 0.5f, 0.5f), true },
		{ Vector3(0, 0, 0), true },
		{ Vector3(1, 1, 1), true },
		{ Vector3(1, 0.5f, 0), true },
		{ Vector3(1.0001f, 0.5f, 0.5f), false },
		{ Vector3(0.5f, -0.0001f, 0.5f), false },
		{ Vector3(0.5f, 0.5f, 2), false },
		{ Vector3(NAN, 0.5f, 0.5f), true }, // NaN fails both comparisons: computed through.
	};
	for (const Case &c : cases) {
		EXPECT_EQ(UNIT.has_point(c.point), c.inside) << testing::PrintToString(c.point);
	}
}

TEST(AABBSets, ExpandGrowAndAbs) {
	EXPECT_EQ(UNIT.expand(Vector3(2, -1, 0.5f)), AABB(Vector3(0, -1, 0), Vector3(2, 2, 1)));
	EXPECT_EQ(UNIT.expand(Vector3(0.5f, 0.5f, 0.5f)), UNIT);
	AABB grown = UNIT;
	grown.expand_to(Vector3(-1, 3, 1));
	EXPECT_EQ(grown, AABB(Vector3(-1, 0, 0), Vector3(2, 3, 1)));

	EXPECT_EQ(UNIT.grow(0.5f), AABB(Vector3(-0.5f, -0.5f, -0.5f), Vector3(2, 2, 2)));
	EXPECT_EQ(UNIT.grow(-1), AABB(Vector3(1, 1, 1), Vector3(-1, -1, -1)));

	EXPECT_EQ(AABB(Vector3(0, 0, 0), Vector3(-1, 2, -3)).abs(), AABB(Vector3(-1, 0, -3), Vector3(1, 2, 3)));
	EXPECT_EQ(UNIT.abs(), UNIT);
}

// --- Values ---

TEST(AABBValue, VolumeComparisonAndFiniteness) {
	EXPECT_FLOAT_EQ(AABB(Vector3(5, 5, 5), Vector3(2, 3, 4)).get_volume(), 24);
	EXPECT_FLOAT_EQ(AABB(Vector3(), Vector3(-2, 3, 4)).get_volume(), -24);

	EXPECT_TRUE(UNIT.is_equal_approx(AABB(Vector3(0.000001f, 0, 0), Vector3(1.000001f, 1, 1))));
	EXPECT_FALSE(UNIT.is_equal_approx(AABB(Vector3(0.001f, 0, 0), Vector3(1, 1, 1))));

	const AABB with_nan(Vector3(NAN, 0, 0), Vector3(1, 1, 1));
	EXPECT_TRUE(with_nan.is_same(with_nan));
	EXPECT_FALSE(with_nan == with_nan);
	EXPECT_FALSE(UNIT.is_same(AABB(Vector3(), Vector3(1, 1, 2))));

	EXPECT_TRUE(UNIT.is_finite());
	EXPECT_FALSE(with_nan.is_finite());
	EXPECT_FALSE(AABB(Vector3(), Vector3(1, INFINITY, 1)).is_finite());
}

TEST(AABBValue, AxisQueriesPreferTheLowerAxisOnTies) {
	struct Case {
		Vector3 size;
		int longest;
		int shortest;
	};
	const Case cases[] = {
		{ Vector3(2, 2, 1), 0, 2 },
		{ Vector3(1, 2, 2), 1, 0 },
		{ Vector3(1, 1, 2), 2, 0 },
		{ Vector3(1, 1, 1), 0, 0 },
		{ Vector3(2, 1, 2), 0, 1 },
		{ Vector3(1, 3, 2), 1, 0 },
		{ Vector3(3, 1, 2), 0, 1 },
		{ Vector3(2, 3, 1), 1, 2 },
	};
	for (const Case &c : cases) {
		const AABB box(Vector3(), c.size);
		const std::string what = testing::PrintToString(c.size);
		EXPECT_EQ(box.get_longest_axis_index(), c.longest) << what;
		EXPECT_EQ(box.get_shortest_axis_index(), c.shortest) << what;
		Vector3 longest, shortest;
		longest[c.longest] = 1;
		shortest[c.shortest] = 1;
		EXPECT_EQ(box.get_longest_axis(), longest) << what;
		EXPECT_EQ(box.get_shortest_axis(), shortest) << what;
		EXPECT_EQ(box.get_longest_axis_size(), c.size[c.longest]) << what;
		EXPECT_EQ(box.get_shortest_axis_size(), c.size[c.shortest]) << what;
	}
}

TEST(AABBValue, EdgesCornersAndSupport) {
	// With P = (1, 2, 3) and E = (5, 7, 9): each corner written as 0 (P) or 1 (E) per axis.
	const AABB box(Vector3(1, 2, 3), Vector3(4, 5, 6));
	auto corner = [](int p_x, int p_y, int p_z) {
		return Vector3(p_x ? 5 : 1, p_y ? 7 : 2, p_z ? 9 : 3);
	};
	const Vector3 edges[12][2] = {
		{ corner(1, 0, 0), corner(0, 0, 0) },
		{ corner(1, 0, 1), corner(1, 0, 0) },
		{ corner(0, 0, 1), corner(1, 0, 1) },
		{ corner(0, 0, 0), corner(0, 0, 1) },
		{ corner(0, 1, 0), corner(1, 1, 0) },
		{ corner(1, 1, 0), corner(1, 1, 1) },
		{ corner(1, 1, 1), corner(0, 1, 1) },
		{ corner(0, 1, 1), corner(0, 1, 0) },
		{ corner(0, 0, 1), corner(0, 1, 1) },
		{ corner(0, 0, 0), corner(0, 1, 0) },
		{ corner(1, 0, 0), corner(1, 1, 0) },
		{ corner(1, 0, 1), corner(1, 1, 1) },
	};
	for (int i = 0; i < 12; i++) {
		Vector3 from, to;
		box.get_edge(i, from, to);
		EXPECT_EQ(from, edges[i][0]) << "edge " << i;
		EXPECT_EQ(to, edges[i][1]) << "edge " << i;
	}
	for (int i = 0; i < 8; i++) {
		EXPECT_EQ(box.get_endpoint(i), corner((i >> 2) & 1, (i >> 1) & 1, i & 1)) << "corner " << i;
	}

	struct SupportCase {
		Vector3 direction;
		Vector3 expected;
	};
	const SupportCase support_cases[] = {
		{ Vector3(1, -1, 0), corner(1, 0, 0) },
		{ Vector3(0, 0, 0), corner(0, 0, 0) },
		{ Vector3(0.1f, 2, 3), corner(1, 1, 1) },
		{ Vector3(-1, 1, 1), corner(0, 1, 1) },
	};
	for (const SupportCase &c : support_cases) {
		EXPECT_EQ(box.get_support(c.direction), c.expected) << testing::PrintToString(c.direction);
	}
}

TEST(AABBValue, TextForm) {
	const AABB box(Vector3(1, 2, 3), Vector3(4, 5, 6));
	EXPECT_EQ(String(box), "[P: " + String(Vector3(1, 2, 3)) + ", S: " + String(Vector3(4, 5, 6)) + "]");
	EXPECT_EQ(String(box), "[P: (1.0, 2.0, 3.0), S: (4.0, 5.0, 6.0)]");
}

// --- Rays and segments ---

TEST(AABBRay, SlabTest) {
	struct Case {
		Vector3 from, direction;
		bool hit;
		bool inside;
		Vector3 point, normal;
	};
	const Case cases[] = {
		{ Vector3(-1, 0.5f, 0.5f), Vector3(1, 0, 0), true, false, Vector3(0, 0.5f, 0.5f), Vector3(-1, 0, 0) },
		// From inside: the entry point lies behind the origin.
		{ Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 0, 0), true, true, Vector3(0, 0.5f, 0.5f), Vector3(-1, 0, 0) },
		{ Vector3(2, 0.5f, 0.5f), Vector3(1, 0, 0), false, false, Vector3(), Vector3() },
		{ Vector3(2, 0.5f, 0.5f), Vector3(-1, 0, 0), true, false, Vector3(1, 0.5f, 0.5f), Vector3(1, 0, 0) },
		{ Vector3(-1, 0.5f, 0.5f), Vector3(-1, 0, 0), false, false, Vector3(), Vector3() },
		// Parallel to a slab: outside it misses at once, on its face it hits.
		{ Vector3(2, 0.5f, -1), Vector3(0, 0, 1), false, false, Vector3(), Vector3() },
		{ Vector3(1, 0.5f, -1), Vector3(0, 0, 1), true, false, Vector3(1, 0.5f, 0), Vector3(0, 0, -1) },
		// Equal entry parameters on every axis: the last axis names the face.
		{ Vector3(-1, -1, -1), Vector3(1, 1, 1), true, false, Vector3(0, 0, 0), Vector3(0, 0, -1) },
		{ Vector3(0.5f, 3, 0.5f), Vector3(0.1f, -2, 0), true, false, Vector3(0.6f, 1, 0.5f), Vector3(0, 1, 0) },
		// A zero direction from inside hits with the x face; from outside it misses.
		{ Vector3(0.5f, 0.5f, 0.5f), Vector3(0, 0, 0), true, true, Vector3(0, 0.5f, 0.5f), Vector3(-1, 0, 0) },
		{ Vector3(-1, 2, 0.5f), Vector3(0, 0, 0), false, false, Vector3(), Vector3() },
		{ Vector3(-1, 2, 0.5f), Vector3(1, 0, 0), false, false, Vector3(), Vector3() },
	};
	for (const Case &c : cases) {
		const std::string what = testing::PrintToString(c.from) + " along " + testing::PrintToString(c.direction);
		bool inside = true; // Must be overwritten on every return.
		const Vector3 untouched(9, 9, 9);
		Vector3 point = untouched, normal = untouched;
		EXPECT_EQ(UNIT.find_intersects_ray(c.from, c.direction, inside, &point, &normal), c.hit) << what;
		EXPECT_EQ(inside, c.inside) << what;
		if (c.hit) {
			EXPECT_TRUE(point.is_equal_approx(c.point)) << what << " point " << testing::PrintToString(point);
			EXPECT_EQ(normal, c.normal) << what;
		} else {
			EXPECT_EQ(point, untouched) << what;
			EXPECT_EQ(normal, untouched) << what;
		}
		// The outputs are optional.
		bool inside_again = false;
		EXPECT_EQ(UNIT.find_intersects_ray(c.from, c.direction, inside_again), c.hit) << what;
	}
}

TEST(AABBRay, SegmentClipping) {
	struct Case {
		Vector3 from, to;
		bool hit;
		Vector3 point, normal;
	};
	const Case cases[] = {
		// Starting inside: hits at the start with a zero normal.
		{ Vector3(0.5f, 0.5f, 0.5f), Vector3(2, 0.5f, 0.5f), true, Vector3(0.5f, 0.5f, 0.5f), Vector3() },
		{ Vector3(2, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f), true, Vector3(1, 0.5f, 0.5f), Vector3(1, 0, 0) },
		{ Vector3(-1, 0.5f, 0.5f), Vector3(2, 0.5f, 0.5f), true, Vector3(0, 0.5f, 0.5f), Vector3(-1, 0, 0) },
		{ Vector3(0.5f, 0.5f, 0.5f), Vector3(2, 2, 2), true, Vector3(0.5f, 0.5f, 0.5f), Vector3() },
		{ Vector3(-1, 2, 0), Vector3(2, 2, 0), false, Vector3(), Vector3() },
		{ Vector3(-2, 0.5f, 0.5f), Vector3(-1, 0.5f, 0.5f), false, Vector3(), Vector3() },
		// Zero length: inside hits, outside misses, and nothing divides by zero.
		{ Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f), true, Vector3(0.5f, 0.5f, 0.5f), Vector3() },
		{ Vector3(0.5f, 1.5f, 0.5f), Vector3(0.5f, 1.5f, 0.5f), false, Vector3(), Vector3() },
		// Sliding along a face counts as a hit.
		{ Vector3(-1, 1, 0.5f), Vector3(2, 1, 0.5f), true, Vector3(0, 1, 0.5f), Vector3(-1, 0, 0) },
		// Equal entry values on x and y: the earlier axis keeps the normal.
		{ Vector3(-1, -1, 0.5f), Vector3(1, 1, 0.5f), true, Vector3(0, 0, 0.5f), Vector3(-1, 0, 0) },
		{ Vector3(0.5f, 3, 0.5f), Vector3(0.5f, -3, 0.5f), true, Vector3(0.5f, 1, 0.5f), Vector3(0, 1, 0) },
		{ Vector3(0.5f, 0.5f, 3), Vector3(0.5f, 0.5f, 1.5f), false, Vector3(), Vector3() },
	};
	for (const Case &c : cases) {
		const std::string what = testing::PrintToString(c.from) + " to " + testing::PrintToString(c.to);
		Vector3 point, normal;
		EXPECT_EQ(UNIT.intersects_segment(c.from, c.to, &point, &normal), c.hit) << what;
		if (c.hit) {
			EXPECT_TRUE(point.is_equal_approx(c.point)) << what << " point " << testing::PrintToString(point);
			EXPECT_EQ(normal, c.normal) << what;
		}
		EXPECT_EQ(UNIT.intersects_segment(c.from, c.to), c.hit) << what;
	}
}

// --- Planes and convex shapes ---

TEST(AABBPlane, PlaneMustSeparateTheCorners) {
	struct Case {
		Plane plane;
		bool intersects;
	};
	const Case cases[] = {
		// Resting on the plane from its positive side intersects; touching it from the negative side does not.
		{ Plane(0, 1, 0, 0), true },
		{ Plane(0, -1, 0, 0), false },
		{ Plane(0, 1, 0, 1), false },
		{ Plane(0, -1, 0, -1), true },
		{ Plane(1, 0, 0, 0.5f), true },
		{ Plane(1, 0, 0, 5), false },
		{ Plane(1, 0, 0, -3), false },
		{ Plane(Vector3(1, 1, 1).normalized(), Vector3(0.5f, 0.5f, 0.5f)), true },
		{ Plane(Vector3(1, 1, 1).normalized(), Vector3(2, 2, 2)), false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(UNIT.intersects_plane(c.plane), c.intersects) << c.plane.normal.x << " " << c.plane.normal.y << " " << c.plane.normal.z << " d " << c.plane.d;
	}
}

TEST(AABBPlane, ConvexShapes) {
	// The cube from -1 to 1, as the planes that bound it (normals outwards) and its corners.
	const Plane cube_planes[] = {
		Plane(1, 0, 0, 1), Plane(-1, 0, 0, 1), Plane(0, 1, 0, 1), Plane(0, -1, 0, 1), Plane(0, 0, 1, 1), Plane(0, 0, -1, 1)
	};
	Vector3 cube_points[8];
	for (int i = 0; i < 8; i++) {
		cube_points[i] = AABB(Vector3(-1, -1, -1), Vector3(2, 2, 2)).get_endpoint(i);
	}
	struct Case {
		AABB box;
		bool intersects;
		bool inside;
	};
	const Case cases[] = {
		{ UNIT, true, true },
		{ AABB(Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 1)), true, false },
		{ AABB(Vector3(1, 0, 0), Vector3(1, 1, 1)), true, false }, // Touching the face x = 1.
		{ AABB(Vector3(2, 0, 0), Vector3(1, 1, 1)), false, false },
		{ AABB(Vector3(-3, -3, -3), Vector3(6, 6, 6)), true, false },
	};
	for (const Case &c : cases) {
		const std::string what = testing::PrintToString(c.box);
		EXPECT_EQ(c.box.intersects_convex_shape(cube_planes, 6, cube_points, 8), c.intersects) << what;
		EXPECT_EQ(c.box.inside_convex_shape(cube_planes, 6), c.inside) << what;
	}

	// The planes alone accept a box that lies wholly beside the shape's points on one axis.
	const Plane half_space[] = { Plane(1, 1, 0, 0) };
	const Vector3 triangle[] = { Vector3(-5, -5, 0.5f), Vector3(-6, -5, 0.5f), Vector3(-5, -6, 0.5f) };
	EXPECT_FALSE(UNIT.intersects_convex_shape(half_space, 1, triangle, 3));
	EXPECT_TRUE(AABB(Vector3(-6, -6, 0), Vector3(2, 2, 1)).intersects_convex_shape(half_space, 1, triangle, 3));

	// Without points every axis counts as all beside the box; without planes everything is inside.
	EXPECT_FALSE(UNIT.intersects_convex_shape(cube_planes, 6, nullptr, 0));
	EXPECT_TRUE(AABB(Vector3(5, 5, 5), Vector3(1, 1, 1)).inside_convex_shape(nullptr, 0));
}

// --- Reports ---

TEST(AABBReports, NegativeSizeIsReportedOncePerCallAndComputedThrough) {
	ReportCapture capture;
	const AABB negative(Vector3(1, 1, 1), Vector3(-1, 1, 1));
	const AABB negative_z(Vector3(0, 0, 0), Vector3(1, 1, -1));
	struct Case {
		const char *function;
		const char *file;
		std::function<void()> call;
	};
	const Case cases[] = {
		{ "merge_with", AABB_CPP, [&]() { AABB a = negative; a.merge_with(UNIT); } },
		{ "merge_with", AABB_CPP, [&]() { (void)negative.merge(UNIT); } },
		{ "merge_with", AABB_CPP, [&]() { (void)UNIT.merge(negative_z); } },
		{ "intersection", AABB_CPP, [&]() { (void)negative.intersection(UNIT); } },
		{ "intersection", AABB_CPP, [&]() { (void)UNIT.intersection(negative_z); } },
		{ "intersects", AABB_H, [&]() { (void)negative.intersects(UNIT); } },
		{ "intersects", AABB_H, [&]() { (void)UNIT.intersects(negative_z); } },
		{ "encloses", AABB_H, [&]() { (void)negative.encloses(UNIT); } },
		{ "encloses", AABB_H, [&]() { (void)UNIT.encloses(negative_z); } },
		{ "find_intersects_ray", AABB_CPP, [&]() { bool inside; (void)negative.find_intersects_ray(Vector3(), Vector3(1, 0, 0), inside); } },
		{ "intersects_segment", AABB_CPP, [&]() { (void)negative.intersects_segment(Vector3(), Vector3(1, 0, 0)); } },
		{ "expand_to", AABB_H, [&]() { (void)negative.expand(Vector3()); } },
		{ "expand_to", AABB_H, [&]() { AABB a = negative_z; a.expand_to(Vector3()); } },
		{ "has_point", AABB_H, [&]() { (void)negative.has_point(Vector3()); } },
		{ "has_point", AABB_H, [&]() { (void)AABB(Vector3(), Vector3(-0.0f, -1e-30f, 0)).has_point(Vector3()); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		c.call();
		capture.expect_one(c.function, c.file, AABB_NEGATIVE_SIZE_MESSAGE, "");
	}

	// Operations without the check stay silent on the same boxes.
	AABB a = negative;
	(void)a.get_volume();
	(void)a.grow(1);
	(void)a.get_support(Vector3(1, 1, 1));
	(void)a.get_longest_axis_index();
	(void)a.is_equal_approx(UNIT);
	(void)a.abs();
	Vector3 from, to;
	a.get_edge(0, from, to);
	(void)a.get_endpoint(7);
	(void)a.intersects_plane(Plane(1, 0, 0, 0.5f));
	// A size that only shrinks to zero is not negative.
	(void)AABB(Vector3(), Vector3(0, 0, 0)).has_point(Vector3());
	capture.expect_none();
}

TEST(AABBReports, NegativeSizesStillGiveTheComputedResults) {
	ReportCapture capture;
	// grow(-1) itself is silent; a later has_point reports and still computes.
	const AABB shrunk = UNIT.grow(-1);
	EXPECT_EQ(shrunk, AABB(Vector3(1, 1, 1), Vector3(-1, -1, -1)));
	capture.expect_none();

	EXPECT_FALSE(shrunk.has_point(Vector3(0.5f, 0.5f, 0.5f)));
	EXPECT_EQ(capture.take().size(), 1u);

	const AABB negative(Vector3(1, 0, 0), Vector3(-1, 1, 1));
	EXPECT_EQ(negative.merge(UNIT), AABB(Vector3(0, 0, 0), Vector3(1, 1, 1)));
	EXPECT_EQ(negative.expand(Vector3(2, 0, 0)), AABB(Vector3(1, 0, 0), Vector3(1, 1, 1)));
	EXPECT_EQ(capture.take().size(), 2u);
}

TEST(AABBReports, EdgeAndCornerIndicesOutOfRange) {
	ReportCapture capture;
	const AABB box(Vector3(1, 2, 3), Vector3(4, 5, 6));
	const int bad_edges[] = { 12, -1, 1000 };
	for (int edge : bad_edges) {
		SCOPED_TRACE(edge);
		const Vector3 marker(7, 7, 7);
		Vector3 from = marker, to = marker;
		box.get_edge(edge, from, to);
		EXPECT_EQ(from, marker);
		EXPECT_EQ(to, marker);
		capture.expect_one("get_edge", AABB_CPP, "Index p_edge = " + std::to_string(edge) + " is out of bounds (12 = 12).", "");
	}
	const int bad_corners[] = { 8, -1 };
	for (int corner : bad_corners) {
		SCOPED_TRACE(corner);
		EXPECT_EQ(box.get_endpoint(corner), Vector3());
		capture.expect_one("get_endpoint", AABB_H, "Method/function failed. Returning: Vector3()", "");
	}
}

} // namespace
