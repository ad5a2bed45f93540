#include "core/math/geometry_3d.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The triangle (0,0,0), (1,0,0), (0,1,0) in the z = 0 plane.
const Vector3 TA(0, 0, 0);
const Vector3 TB(1, 0, 0);
const Vector3 TC(0, 1, 0);

TEST(Geometry3DTriangle, RayHitsAndMisses) {
	struct Case {
		const char *name;
		Vector3 from;
		Vector3 dir;
		bool hit;
		Vector3 point;
	};
	const Case cases[] = {
		{ "straight down onto the interior", Vector3(0.25f, 0.25f, 1), Vector3(0, 0, -1), true, Vector3(0.25f, 0.25f, 0) },
		{ "from below: both sides count", Vector3(0.25f, 0.25f, -1), Vector3(0, 0, 2), true, Vector3(0.25f, 0.25f, 0) },
		{ "slanted", Vector3(0, 0, 1), Vector3(0.5f, 0.25f, -2), true, Vector3(0.25f, 0.125f, 0) },
		{ "on an edge", Vector3(0, 0.5f, 1), Vector3(0, 0, -1), true, Vector3(0, 0.5f, 0) },
		{ "pointing away", Vector3(0.25f, 0.25f, 1), Vector3(0, 0, 1), false, Vector3() },
		{ "parallel to the plane", Vector3(0.25f, 0.25f, 1), Vector3(1, 0, 0), false, Vector3() },
		{ "in the plane", Vector3(-1, 0.25f, 0), Vector3(1, 0, 0), false, Vector3() },
		{ "beyond the hypotenuse", Vector3(0.75f, 0.75f, 1), Vector3(0, 0, -1), false, Vector3() },
		{ "beside the first leg", Vector3(-0.1f, 0.5f, 1), Vector3(0, 0, -1), false, Vector3() },
		{ "starting on the triangle", Vector3(0.25f, 0.25f, 0), Vector3(0, 0, -1), false, Vector3() },
	};
	for (const Case &c : cases) {
		Vector3 point(9, 9, 9);
		EXPECT_EQ(Geometry3D::ray_intersects_triangle(c.from, c.dir, TA, TB, TC, &point), c.hit) << c.name;
		if (c.hit) {
			EXPECT_TRUE(near(point, c.point)) << c.name;
		} else {
			EXPECT_EQ(point, Vector3(9, 9, 9)) << c.name << ": a miss leaves the out point alone";
		}
		EXPECT_EQ(Geometry3D::ray_intersects_triangle(c.from, c.dir, TA, TB, TC), c.hit) << c.name << " without an out point";
	}
	// A degenerate triangle has a zero determinant for every ray.
	EXPECT_FALSE(Geometry3D::ray_intersects_triangle(Vector3(0.5f, 0, 1), Vector3(0, 0, -1), TA, TB, Vector3(2, 0, 0)));
}

TEST(Geometry3DTriangle, SegmentHitsAndMisses) {
	struct Case {
		const char *name;
		Vector3 from;
		Vector3 to;
		bool hit;
		Vector3 point;
	};
	const Case cases[] = {
		{ "crossing", Vector3(0.25f, 0.25f, 1), Vector3(0.25f, 0.25f, -1), true, Vector3(0.25f, 0.25f, 0) },
		{ "crossing upwards", Vector3(0.5f, 0.25f, -3), Vector3(0.5f, 0.25f, 1), true, Vector3(0.5f, 0.25f, 0) },
		{ "ending on the triangle", Vector3(0.25f, 0.25f, 1), Vector3(0.25f, 0.25f, 0), true, Vector3(0.25f, 0.25f, 0) },
		{ "stopping short", Vector3(0.25f, 0.25f, 1), Vector3(0.25f, 0.25f, 0.5f), false, Vector3() },
		{ "starting on the triangle", Vector3(0.25f, 0.25f, 0), Vector3(0.25f, 0.25f, -1), false, Vector3() },
		{ "leading away", Vector3(0.25f, 0.25f, 1), Vector3(0.25f, 0.25f, 2), false, Vector3() },
		{ "crossing the plane outside", Vector3(2, 2, 1), Vector3(2, 2, -1), false, Vector3() },
		{ "zero length", Vector3(0.25f, 0.25f, 1), Vector3(0.25f, 0.25f, 1), false, Vector3() },
	};
	for (const Case &c : cases) {
		Vector3 point(9, 9, 9);
		EXPECT_EQ(Geometry3D::segment_intersects_triangle(c.from, c.to, TA, TB, TC, &point), c.hit) << c.name;
		if (c.hit) {
			EXPECT_TRUE(near(point, c.point)) << c.name;
		}
		EXPECT_EQ(Geometry3D::segment_intersects_triangle(c.from, c.to, TA, TB, TC), c.hit) << c.name << " without an out point";
	}
}

TEST(Geometry3DSegments, ClosestPoints) {
	struct Case {
		const char *name;
		Vector3 p0, p1, q0, q1;
		Vector3 ps, qt;
		real_t distance;
	};
	const Case cases[] = {
		{ "parallel, side by side", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(0, 0, 0), Vector3(0, 1, 0), 1 },
		{ "parallel, apart along the line", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 1, 0), Vector3(3, 1, 0), Vector3(1, 0, 0), Vector3(2, 1, 0), Math::sqrt(2.0f) },
		{ "crossing over each other", Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 1, -1), Vector3(1, 1, 1), Vector3(1, 0, 0), Vector3(1, 1, 0), 1 },
		{ "first clamped at its end", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, -1, 1), Vector3(2, 1, 1), Vector3(1, 0, 0), Vector3(2, 0, 1), Math::sqrt(2.0f) },
		{ "first clamped at its start", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-2, -1, 0), Vector3(-2, 1, 0), Vector3(0, 0, 0), Vector3(-2, 0, 0), 2 },
		{ "both clamped at corners", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 1, 0), Vector3(2, 3, 0), Vector3(1, 0, 0), Vector3(2, 1, 0), Math::sqrt(2.0f) },
		{ "touching", Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(0, 1, 0), Vector3(0, 0, 0), Vector3(0, 0, 0), 0 },
		{ "zero-length first segment", Vector3(0, 1, 0), Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 0), 1 },
		{ "zero-length second segment", Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(0.5f, 2, 0), Vector3(0.5f, 2, 0), Vector3(0.5f, 0, 0), Vector3(0.5f, 2, 0), 2 },
		{ "two points", Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3(1, 2, 5), Vector3(1, 2, 5), Vector3(1, 2, 3), Vector3(1, 2, 5), 2 },
	};
	for (const Case &c : cases) {
		Vector3 ps(9, 9, 9);
		Vector3 qt(9, 9, 9);
		Geometry3D::get_closest_points_between_segments(c.p0, c.p1, c.q0, c.q1, ps, qt);
		EXPECT_TRUE(near(ps, c.ps)) << c.name;
		EXPECT_TRUE(near(qt, c.qt)) << c.name;
		EXPECT_NEAR(Geometry3D::get_closest_distance_between_segments(c.p0, c.p1, c.q0, c.q1), c.distance, 1e-5f) << c.name;
	}
}

::testing::AssertionResult same_plane(const Plane &p_actual, const Vector3 &p_normal, real_t p_d) {
	if (p_actual.normal.distance_to(p_normal) <= 1e-5f && Math::abs(p_actual.d - p_d) <= 1e-5f) {
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "plane (" << p_actual.normal.x << ", " << p_actual.normal.y << ", " << p_actual.normal.z << "; " << p_actual.d << ") is not (" << p_normal.x << ", " << p_normal.y << ", " << p_normal.z << "; " << p_d << ")";
}

struct PlaneCase {
	Vector3 normal;
	real_t d;
};

void expect_planes(const Vector<Plane> &p_planes, const std::vector<PlaneCase> &p_expected, const char *p_name) {
	ASSERT_EQ(p_planes.size(), (int64_t)p_expected.size()) << p_name;
	for (size_t i = 0; i < p_expected.size(); i++) {
		EXPECT_TRUE(same_plane(p_planes[i], p_expected[i].normal, p_expected[i].d)) << p_name << " plane " << i;
	}
}

TEST(Geometry3DPlaneSets, BoxAndCylinder) {
	expect_planes(Geometry3D::build_box_planes(Vector3(1, 2, 3)),
			{ { Vector3(1, 0, 0), 1 }, { Vector3(-1, 0, 0), 1 }, { Vector3(0, 1, 0), 2 }, { Vector3(0, -1, 0), 2 }, { Vector3(0, 0, 1), 3 }, { Vector3(0, 0, -1), 3 } }, "box");
	// Around y the next axis (z) takes the cosine and the one after (x) the sine.
	expect_planes(Geometry3D::build_cylinder_planes(1, 2, 4, Vector3::AXIS_Y),
			{ { Vector3(0, 0, 1), 1 }, { Vector3(1, 0, 0), 1 }, { Vector3(0, 0, -1), 1 }, { Vector3(-1, 0, 0), 1 }, { Vector3(0, 1, 0), 1 }, { Vector3(0, -1, 0), 1 } }, "cylinder around y");
	expect_planes(Geometry3D::build_cylinder_planes(2, 6, 3, Vector3::AXIS_X),
			{ { Vector3(0, 1, 0), 2 }, { Vector3(0, -0.5f, Math::sqrt(0.75f)), 2 }, { Vector3(0, -0.5f, -Math::sqrt(0.75f)), 2 }, { Vector3(1, 0, 0), 3 }, { Vector3(-1, 0, 0), 3 } }, "cylinder around x");
	expect_planes(Geometry3D::build_cylinder_planes(1, 4, 0, Vector3::AXIS_Z), { { Vector3(0, 0, 1), 2 }, { Vector3(0, 0, -1), 2 } }, "cylinder without sides keeps its caps");
}

TEST(Geometry3DPlaneSets, SphereAndCapsule) {
	const real_t h = (real_t)Math_SQRT12;
	// One latitude bends each ring normal all the way to the poles.
	const Vector<Plane> sphere = Geometry3D::build_sphere_planes(1, 1, 4, Vector3::AXIS_Z);
	ASSERT_EQ(sphere.size(), 12);
	expect_planes(sphere, { { Vector3(1, 0, 0), 1 }, { Vector3(0, 0, 1), 1 }, { Vector3(0, 0, -1), 1 }, { Vector3(0, 1, 0), 1 }, { Vector3(0, 0, 1), 1 }, { Vector3(0, 0, -1), 1 }, { Vector3(-1, 0, 0), 1 }, { Vector3(0, 0, 1), 1 }, { Vector3(0, 0, -1), 1 }, { Vector3(0, -1, 0), 1 }, { Vector3(0, 0, 1), 1 }, { Vector3(0, 0, -1), 1 } }, "sphere");
	EXPECT_EQ(Geometry3D::build_sphere_planes(1, 3, 5, Vector3::AXIS_Y).size(), 5 * (1 + 2 * 3));
	EXPECT_EQ(Geometry3D::build_sphere_planes(1, 0, 5, Vector3::AXIS_Y).size(), 5);
	EXPECT_EQ(Geometry3D::build_sphere_planes(1, 3, 0, Vector3::AXIS_Y).size(), 0);

	// Two latitudes: the middle one leans 45 degrees; the capsule's planes pass through the
	// hemisphere surface centred on the cap, so their distance is h * 2 + 1 for height 4.
	const Vector<Plane> capsule = Geometry3D::build_capsule_planes(1, 4, 1, 2, Vector3::AXIS_Y);
	expect_planes(capsule, { { Vector3(0, 0, 1), 1 }, { Vector3(0, h, h), h * 2 + 1 }, { Vector3(0, -h, h), h * 2 + 1 }, { Vector3(0, 1, 0), 3 }, { Vector3(0, -1, 0), 3 } }, "capsule");
	EXPECT_EQ(capsule[1].d, capsule[2].d) << "a mirrored plane keeps its partner's distance";
	EXPECT_EQ(Geometry3D::build_capsule_planes(1, 2, 6, 2, Vector3::AXIS_Z).size(), 6 * (1 + 2 * 2));
}

TEST(Geometry3DPlaneSets, AxisOutOfRange) {
	struct Case {
		const char *function;
		int axis;
		std::function<Vector<Plane>(Vector3::Axis)> build;
	};
	const Case cases[] = {
		{ "build_cylinder_planes", 3, [](Vector3::Axis p_axis) { return Geometry3D::build_cylinder_planes(1, 2, 8, p_axis); } },
		{ "build_sphere_planes", 3, [](Vector3::Axis p_axis) { return Geometry3D::build_sphere_planes(1, 2, 8, p_axis); } },
		{ "build_capsule_planes", 3, [](Vector3::Axis p_axis) { return Geometry3D::build_capsule_planes(1, 2, 8, 2, p_axis); } },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		EXPECT_EQ(c.build((Vector3::Axis)c.axis).size(), 0);
		capture.expect_one(c.function, "core/math/geometry_3d.cpp", "Index p_axis = " + std::to_string(c.axis) + " is out of bounds (3 = 3).", "");
	}
}

bool contains(const Vector<Vector3> &p_points, const Vector3 &p_point) {
	for (int i = 0; i < p_points.size(); i++) {
		if (p_points[i].distance_to(p_point) < 1e-4f) {
			return true;
		}
	}
	return false;
}

Vector<Vector3> to_vector(const LocalVector<Vector3> &p_points) {
	Vector<Vector3> out;
	for (const Vector3 &p : p_points) {
		out.push_back(p);
	}
	return out;
}

TEST(Geometry3DConvexMesh, BoxFromPlanes) {
	const Vector<Plane> planes = Geometry3D::build_box_planes(Vector3(1, 2, 3));
	const Geometry3D::MeshData mesh = Geometry3D::build_convex_mesh(planes);

	ASSERT_EQ(mesh.faces.size(), 6u);
	for (uint32_t i = 0; i < mesh.faces.size(); i++) {
		EXPECT_EQ(mesh.faces[i].plane, planes[i]) << "face " << i;
		ASSERT_EQ(mesh.faces[i].indices.size(), 4u) << "face " << i;
		for (int32_t index : mesh.faces[i].indices) {
			ASSERT_GE(index, 0);
			ASSERT_LT((uint32_t)index, mesh.vertices.size());
			// Every corner of a face lies on that face's plane.
			EXPECT_NEAR(planes[i].distance_to(mesh.vertices[index]), 0, 1e-4f) << "face " << i;
		}
	}

	ASSERT_EQ(mesh.vertices.size(), 8u);
	const Vector<Vector3> vertices = to_vector(mesh.vertices);
	for (int corner = 0; corner < 8; corner++) {
		const Vector3 expected(corner & 1 ? 1 : -1, corner & 2 ? 2 : -2, corner & 4 ? 3 : -3);
		EXPECT_TRUE(contains(vertices, expected)) << "corner " << corner;
	}

	// Each box edge is shared by two faces: found once from each, so both slots are filled.
	ASSERT_EQ(mesh.edges.size(), 12u);
	for (const Geometry3D::MeshData::Edge &edge : mesh.edges) {
		EXPECT_NE(edge.vertex_a, edge.vertex_b);
		EXPECT_GE(edge.face_a, 0);
		EXPECT_LT(edge.face_a, 4);
		EXPECT_GE(edge.face_b, 0);
		EXPECT_LT(edge.face_b, 4);
		// A box edge runs along exactly one axis.
		const Vector3 along = (mesh.vertices[edge.vertex_a] - mesh.vertices[edge.vertex_b]).abs();
		EXPECT_EQ((along.x > 0) + (along.y > 0) + (along.z > 0), 1);
	}
}

TEST(Geometry3DConvexMesh, RedundantAndOpenPlaneSets) {
	// A plane far outside the box is cut away entirely and leaves the box as it was.
	Vector<Plane> planes = Geometry3D::build_box_planes(Vector3(1, 1, 1));
	planes.push_back(Plane(Vector3(1, 1, 0).normalized(), 10));
	Geometry3D::MeshData mesh = Geometry3D::build_convex_mesh(planes);
	EXPECT_EQ(mesh.faces.size(), 6u);
	EXPECT_EQ(mesh.vertices.size(), 8u);
	EXPECT_EQ(mesh.edges.size(), 12u);

	// A plane cutting a corner off adds a triangle and three corners, removing one.
	planes.set(6, Plane(Vector3(1, 1, 1).normalized(), Math::sqrt(3.0f) * 0.75f));
	mesh = Geometry3D::build_convex_mesh(planes);
	EXPECT_EQ(mesh.faces.size(), 7u);
	EXPECT_EQ(mesh.faces[6].indices.size(), 3u);
	EXPECT_EQ(mesh.vertices.size(), 10u);
	EXPECT_EQ(mesh.edges.size(), 15u);

	// A single plane is not bounded: its face is the whole starting square, 2048 units across.
	Vector<Plane> one;
	one.push_back(Plane(Vector3(0, 0, 1), 5));
	mesh = Geometry3D::build_convex_mesh(one);
	ASSERT_EQ(mesh.faces.size(), 1u);
	ASSERT_EQ(mesh.vertices.size(), 4u);
	EXPECT_NEAR(mesh.vertices[0].distance_to(mesh.vertices[2]), 2048 * Math::sqrt(2.0f), 0.01f);
	EXPECT_EQ(mesh.vertices[0].z, 5);
	for (const Geometry3D::MeshData::Edge &edge : mesh.edges) {
		EXPECT_EQ(edge.face_b, -1) << "an edge of one face only";
	}

	// Two half-spaces with nothing in common leave no face.
	Vector<Plane> apart;
	apart.push_back(Plane(Vector3(0, 0, 1), -1));
	apart.push_back(Plane(Vector3(0, 0, -1), -1));
	EXPECT_EQ(Geometry3D::build_convex_mesh(apart).faces.size(), 0u);

	EXPECT_EQ(Geometry3D::build_convex_mesh(Vector<Plane>()).faces.size(), 0u);
}

TEST(Geometry3DConvexMesh, OptimizeVertices) {
	Geometry3D::MeshData mesh;
	for (int i = 0; i < 6; i++) {
		mesh.vertices.push_back(Vector3(i, 10 * i, 100 * i));
	}
	Geometry3D::MeshData::Face face;
	face.indices.push_back(5);
	face.indices.push_back(2);
	face.indices.push_back(5);
	mesh.faces.push_back(face);
	Geometry3D::MeshData::Edge edge;
	edge.vertex_a = 2;
	edge.vertex_b = 3;
	edge.face_a = 4;
	edge.face_b = 7;
	mesh.edges.push_back(edge);

	mesh.optimize_vertices();
	ASSERT_EQ(mesh.vertices.size(), 3u);
	EXPECT_EQ(mesh.vertices[0], Vector3(5, 50, 500));
	EXPECT_EQ(mesh.vertices[1], Vector3(2, 20, 200));
	EXPECT_EQ(mesh.vertices[2], Vector3(3, 30, 300));
	ASSERT_EQ(mesh.faces[0].indices.size(), 3u);
	EXPECT_EQ(mesh.faces[0].indices[0], 0);
	EXPECT_EQ(mesh.faces[0].indices[1], 1);
	EXPECT_EQ(mesh.faces[0].indices[2], 0);
	EXPECT_EQ(mesh.edges[0].vertex_a, 1);
	EXPECT_EQ(mesh.edges[0].vertex_b, 2);
	EXPECT_EQ(mesh.edges[0].face_a, 4) << "face slots are left alone";
	EXPECT_EQ(mesh.edges[0].face_b, 7);

	// An index past the end still gets a slot, which stays at the origin.
	Geometry3D::MeshData dangling;
	dangling.vertices.push_back(Vector3(1, 1, 1));
	Geometry3D::MeshData::Face loose;
	loose.indices.push_back(4);
	loose.indices.push_back(0);
	dangling.faces.push_back(loose);
	dangling.optimize_vertices();
	ASSERT_EQ(dangling.vertices.size(), 2u);
	EXPECT_EQ(dangling.vertices[0], Vector3());
	EXPECT_EQ(dangling.vertices[1], Vector3(1, 1, 1));
	EXPECT_EQ(dangling.faces[0].indices[0], 0);
	EXPECT_EQ(dangling.faces[0].indices[1], 1);
}

TEST(Geometry3DConvexMesh, CornerPoints) {
	const Vector<Plane> box = Geometry3D::build_box_planes(Vector3(1, 1, 1));
	const Vector<Vector3> corners = Geometry3D::compute_convex_mesh_points(box.ptr(), box.size());
	ASSERT_EQ(corners.size(), 8);
	for (int corner = 0; corner < 8; corner++) {
		EXPECT_TRUE(contains(corners, Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1))) << "corner " << corner;
	}

	// A square pyramid: four side planes meet at the apex, which each of their four triples finds.
	const real_t h = (real_t)Math_SQRT12;
	const Plane pyramid[] = {
		Plane(Vector3(0, -1, 0), 0),
		Plane(Vector3(h, h, 0), h),
		Plane(Vector3(-h, h, 0), h),
		Plane(Vector3(0, h, h), h),
		Plane(Vector3(0, h, -h), h),
	};
	const Vector<Vector3> points = Geometry3D::compute_convex_mesh_points(pyramid, 5);
	ASSERT_EQ(points.size(), 8);
	int apex = 0;
	for (int i = 0; i < points.size(); i++) {
		apex += points[i].distance_to(Vector3(0, 1, 0)) < 1e-4f;
	}
	EXPECT_EQ(apex, 4);
	EXPECT_TRUE(contains(points, Vector3(1, 0, 1)));
	EXPECT_TRUE(contains(points, Vector3(-1, 0, -1)));

	EXPECT_EQ(Geometry3D::compute_convex_mesh_points(box.ptr(), 0).size(), 0);
	EXPECT_EQ(Geometry3D::compute_convex_mesh_points(box.ptr(), -2).size(), 0);
}

} // namespace
