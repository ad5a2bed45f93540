// Tests for the builtin method tables of Transform2D, Basis, AABB, Transform3D and Projection:
// signatures, defaults, the methods computed from components, null results on a miss, and the
// reports of the operations behind them.
#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TransformMethodsTest = VariantCallTest;

constexpr float PI = (float)Math_PI;

TEST_F(TransformMethodsTest, CountsOrderAndFlags) {
	const struct {
		Variant::Type type;
		int count;
		const char *first;
		const char *last;
		std::vector<std::string> statics;
	} cases[] = {
		{ Variant::TRANSFORM2D, 21, "inverse", "looking_at", {} },
		{ Variant::BASIS, 20, "inverse", "from_euler", { "looking_at", "from_scale", "from_euler" } },
		{ Variant::AABB, 25, "abs", "intersects_ray", {} },
		{ Variant::TRANSFORM3D, 13, "inverse", "is_finite", {} },
		{ Variant::PROJECTION, 26, "create_depth_correction", "get_lod_multiplier",
				{ "create_depth_correction", "create_light_atlas_rect", "create_perspective", "create_perspective_hmd", "create_for_hmd", "create_orthogonal",
						"create_orthogonal_aspect", "create_frustum", "create_frustum_aspect", "create_fit_aabb", "get_fovy" } },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(Variant::get_type_name(c.type).utf8().get_data());
		const std::vector<std::string> names = method_names(c.type);
		EXPECT_EQ(Variant::get_builtin_method_count(c.type), c.count);
		ASSERT_EQ((int)names.size(), c.count);
		EXPECT_EQ(names.front(), c.first);
		EXPECT_EQ(names.back(), c.last);
		int statics = 0;
		for (const std::string &name : names) {
			SCOPED_TRACE(name);
			const StringName method(name.c_str());
			bool is_static = false;
			for (const std::string &s : c.statics) {
				is_static = is_static || s == name;
			}
			statics += is_static;
			EXPECT_EQ(Variant::is_builtin_method_static(c.type, method), is_static);
			EXPECT_EQ(Variant::is_builtin_method_const(c.type, method), !is_static);
			EXPECT_FALSE(Variant::is_builtin_method_vararg(c.type, method));
			EXPECT_TRUE(Variant::has_builtin_method_return_value(c.type, method));
		}
		EXPECT_EQ(statics, (int)c.statics.size());
	}
}

TEST_F(TransformMethodsTest, SignaturesAndDefaults) {
	const struct {
		Variant::Type type;
		const char *method;
		Variant::Type result;
		std::vector<Variant::Type> arguments;
		std::vector<Variant> defaults;
	} cases[] = {
		{ Variant::TRANSFORM2D, "looking_at", Variant::TRANSFORM2D, { Variant::VECTOR2 }, { Vector2() } },
		{ Variant::TRANSFORM2D, "get_origin", Variant::VECTOR2, {}, {} },
		{ Variant::TRANSFORM2D, "interpolate_with", Variant::TRANSFORM2D, { Variant::TRANSFORM2D, Variant::FLOAT }, {} },
		{ Variant::BASIS, "get_euler", Variant::VECTOR3, { Variant::INT }, { 2 } },
		{ Variant::BASIS, "from_euler", Variant::BASIS, { Variant::VECTOR3, Variant::INT }, { 2 } },
		{ Variant::BASIS, "looking_at", Variant::BASIS, { Variant::VECTOR3, Variant::VECTOR3, Variant::BOOL }, { Vector3(0, 1, 0), false } },
		{ Variant::BASIS, "get_rotation_quaternion", Variant::QUATERNION, {}, {} },
		{ Variant::BASIS, "tdotz", Variant::FLOAT, { Variant::VECTOR3 }, {} },
		{ Variant::AABB, "intersects_segment", Variant::NIL, { Variant::VECTOR3, Variant::VECTOR3 }, {} },
		{ Variant::AABB, "intersects_ray", Variant::NIL, { Variant::VECTOR3, Variant::VECTOR3 }, {} },
		{ Variant::AABB, "intersects_plane", Variant::BOOL, { Variant::PLANE }, {} },
		{ Variant::AABB, "get_endpoint", Variant::VECTOR3, { Variant::INT }, {} },
		{ Variant::AABB, "get_longest_axis_index", Variant::INT, {}, {} },
		{ Variant::TRANSFORM3D, "looking_at", Variant::TRANSFORM3D, { Variant::VECTOR3, Variant::VECTOR3, Variant::BOOL }, { Vector3(0, 1, 0), false } },
		{ Variant::PROJECTION, "create_perspective", Variant::PROJECTION, { Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::BOOL }, { false } },
		{ Variant::PROJECTION, "create_frustum_aspect", Variant::PROJECTION, { Variant::FLOAT, Variant::FLOAT, Variant::VECTOR2, Variant::FLOAT, Variant::FLOAT, Variant::BOOL }, { false } },
		{ Variant::PROJECTION, "create_light_atlas_rect", Variant::PROJECTION, { Variant::RECT2 }, {} },
		{ Variant::PROJECTION, "create_fit_aabb", Variant::PROJECTION, { Variant::AABB }, {} },
		{ Variant::PROJECTION, "get_projection_plane", Variant::PLANE, { Variant::INT }, {} },
		{ Variant::PROJECTION, "get_pixels_per_meter", Variant::INT, { Variant::INT }, {} },
		{ Variant::PROJECTION, "create_for_hmd", Variant::PROJECTION,
				{ Variant::INT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT }, {} },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.method);
		EXPECT_EQ(Variant::get_builtin_method_return_type(c.type, c.method), c.result);
		ASSERT_EQ(Variant::get_builtin_method_argument_count(c.type, c.method), (int)c.arguments.size());
		for (int i = 0; i < (int)c.arguments.size(); i++) {
			EXPECT_EQ(Variant::get_builtin_method_argument_type(c.type, c.method, i), c.arguments[i]);
		}
		const Vector<Variant> defaults = Variant::get_builtin_method_default_arguments(c.type, c.method);
		ASSERT_EQ(defaults.size(), (int)c.defaults.size());
		for (int i = 0; i < defaults.size(); i++) {
			EXPECT_EQ(defaults[i], c.defaults[i]);
		}
	}
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::AABB, "expand", 0), String("to_point"));
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::BASIS, "is_equal_approx", 0), String("b"));
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::PROJECTION, "get_fovy", 0), String("fovx"));
}

// Each method through the script, validated and pointer forms, with the result all three must give.
TEST_F(TransformMethodsTest, TheThreeFormsAgree) {
	const Transform2D moved(PI / 2, Vector2(3, 4));
	const Transform2D inverse_moved = moved.inverse();
	const ::AABB unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
	const struct {
		Variant::Type type;
		const char *method;
		Variant base;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ Variant::TRANSFORM2D, "inverse", moved, {}, inverse_moved },
		{ Variant::TRANSFORM2D, "get_origin", moved, {}, Vector2(3, 4) },
		{ Variant::TRANSFORM2D, "basis_xform", Transform2D(1, 2, 3, 4, 100, 100), { Vector2(1, 1) }, Vector2(4, 6) },
		{ Variant::TRANSFORM2D, "basis_xform_inv", Transform2D(1, 2, 3, 4, 100, 100), { Vector2(1, 1) }, Vector2(3, 7) },
		{ Variant::TRANSFORM2D, "determinant", Transform2D(1, 2, 3, 4, 0, 0), {}, -2.0 },
		{ Variant::TRANSFORM2D, "translated", moved, { Vector2(1, 0) }, Transform2D(PI / 2, Vector2(4, 4)) },
		{ Variant::BASIS, "determinant", Basis(2, 0, 0, 0, 3, 0, 1, 0, 4), {}, 24.0 },
		{ Variant::BASIS, "tdotx", Basis(), { Vector3(1, 2, 3) }, 1.0 },
		{ Variant::BASIS, "tdoty", Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), { Vector3(1, 0, 1) }, 10.0 },
		{ Variant::BASIS, "tdotz", Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), { Vector3(0, 1, 0) }, 6.0 },
		{ Variant::BASIS, "from_scale", Variant(), { Vector3(1, 2, 3) }, Basis(1, 0, 0, 0, 2, 0, 0, 0, 3) },
		{ Variant::BASIS, "transposed", Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), {}, Basis(1, 4, 7, 2, 5, 8, 3, 6, 9) },
		{ Variant::AABB, "merge", unit, { ::AABB(Vector3(1, 0, 0), Vector3(1, 1, 1)) }, ::AABB(Vector3(0, 0, 0), Vector3(2, 1, 1)) },
		{ Variant::AABB, "get_volume", ::AABB(Vector3(), Vector3(2, 3, 4)), {}, 24.0 },
		{ Variant::AABB, "intersects_ray", unit, { Vector3(-1, 0.5f, 0.5f), Vector3(1, 0, 0) }, Vector3(0, 0.5f, 0.5f) },
		{ Variant::AABB, "intersects_ray", unit, { Vector3(-1, 0.5f, 0.5f), Vector3(-1, 0, 0) }, Variant() },
		{ Variant::AABB, "get_endpoint", unit, { 7 }, Vector3(1, 1, 1) },
		{ Variant::TRANSFORM3D, "translated", Transform3D(Basis(), Vector3(1, 2, 3)), { Vector3(1, 1, 1) }, Transform3D(Basis(), Vector3(2, 3, 4)) },
		{ Variant::TRANSFORM3D, "is_finite", Transform3D(), {}, true },
		{ Variant::PROJECTION, "get_fovy", Variant(), { 90.0, 1.0 }, (double)Projection::get_fovy(90, 1) },
		{ Variant::PROJECTION, "create_depth_correction", Variant(), { true }, Projection::create_depth_correction(true) },
		{ Variant::PROJECTION, "get_projection_plane", Projection(), { 6 }, Plane() },
		{ Variant::PROJECTION, "determinant", Projection(), {}, 1.0 },
	};
	for (const auto &c : cases) {
		expect_forms_agree(c.type, c.method, c.base, c.args, c.expected);
	}
}

// --- Transform2D and Basis ---

TEST_F(TransformMethodsTest, EulerOrderDefaultsAndRefusals) {
	const Basis rotation = Basis::from_euler(Vector3(0.3f, -0.4f, 0.5f), EulerOrder::YXZ);
	EXPECT_EQ(result(rotation, "get_euler"), result(rotation, "get_euler", { 2 }));
	EXPECT_NE(result(rotation, "get_euler"), result(rotation, "get_euler", { 0 }));

	for (int order = 0; order < 6; order++) {
		SCOPED_TRACE(order);
		const Basis turned = Basis::from_euler(Vector3(0.3f, -0.4f, 0.5f), (EulerOrder)order);
		const Variant angles = result(turned, "get_euler", { order });
		const Basis rebuilt = static_result(Variant::BASIS, "from_euler", { angles, order });
		EXPECT_TRUE(rebuilt.is_equal_approx(turned));
	}
	EXPECT_EQ(static_result(Variant::BASIS, "from_euler", { Vector3(0.3f, 0, 0) }), Variant(Basis::from_euler(Vector3(0.3f, 0, 0), EulerOrder::YXZ)));
	capture.expect_none();

	for (int order : { 6, -1 }) {
		EXPECT_EQ(result(rotation, "get_euler", { order }), Variant(Vector3()));
		capture.expect_one("get_euler", "core/math/basis.cpp", "Method/function failed. Returning: Vector3()", "Invalid parameter for get_euler(order)");
	}
	EXPECT_EQ(static_result(Variant::BASIS, "from_euler", { Vector3(1, 2, 3), 7 }), Variant(Basis()));
	capture.expect_one("set_euler", "core/math/basis.cpp", "Method/function failed.", "Invalid Euler order parameter.");
}

TEST_F(TransformMethodsTest, LookingAtWithDefaults) {
	const Basis away = static_result(Variant::BASIS, "looking_at", { Vector3(0, 0, -5) });
	EXPECT_TRUE(away.is_equal_approx(Basis()));
	const Basis toward_x = static_result(Variant::BASIS, "looking_at", { Vector3(3, 0, 0) });
	EXPECT_TRUE(toward_x.get_column(2).is_equal_approx(Vector3(-1, 0, 0)));
	EXPECT_TRUE(toward_x.get_column(1).is_equal_approx(Vector3(0, 1, 0)));
	const Basis front = static_result(Variant::BASIS, "looking_at", { Vector3(3, 0, 0), Vector3(0, 1, 0), true });
	EXPECT_TRUE(front.get_column(2).is_equal_approx(Vector3(1, 0, 0)));
	capture.expect_none();

	EXPECT_EQ(static_result(Variant::BASIS, "looking_at", { Vector3() }), Variant(Basis()));
	capture.expect_one("looking_at", "core/math/basis.cpp", "Condition \"p_target.is_zero_approx()\" is true. Returning: Basis()", "The target vector can't be zero.");

	// With no target the x axis turns toward the parent origin; scale and skew are dropped.
	const Transform2D skewed(0.0f, Size2(2, 3), 0.3f, Vector2(5, 0));
	const Transform2D looking = result(skewed, "looking_at");
	EXPECT_TRUE(looking.columns[0].is_equal_approx(Vector2(-1, 0)));
	EXPECT_TRUE(looking.columns[1].is_equal_approx(Vector2(0, -1)));
	EXPECT_EQ(looking.columns[2], Vector2(5, 0));
	capture.expect_none();
}

TEST_F(TransformMethodsTest, InversesOfASingularTransform) {
	const Transform2D flat(Vector2(1, 2), Vector2(2, 4), Vector2(7, 8));
	EXPECT_EQ(result(flat, "affine_inverse"), Variant(flat));
	capture.expect_one("affine_invert", "core/math/transform_2d.cpp", "Condition \"det == 0\" is true.", "");
	result(flat, "inverse");
	capture.expect_none();

	const Basis singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
	EXPECT_EQ(result(singular, "inverse"), Variant(singular));
	capture.expect_one("invert", "core/math/basis.cpp", "Condition \"det == 0\" is true.", "");
}

TEST_F(TransformMethodsTest, ScaleSignsAndInterpolation) {
	const Vector2 mirrored = result(Transform2D(1, 0, 0, -2, 0, 0), "get_scale");
	EXPECT_EQ(mirrored, Vector2(1, -2));
	const Vector3 negative = result(Basis(-1, 0, 0, 0, 2, 0, 0, 0, 3), "get_scale");
	EXPECT_EQ(negative, Vector3(-1, -2, -3));

	// 170° to -170° is 20° the short way, through 180°.
	const Transform2D from(170.0f * PI / 180.0f, Vector2());
	const Transform2D to(-170.0f * PI / 180.0f, Vector2());
	const Transform2D half = result(from, "interpolate_with", { to, 0.5 });
	EXPECT_NEAR(Math::abs(half.get_rotation()), PI, 1e-5f);
	EXPECT_TRUE(half.columns[0].is_equal_approx(Vector2(-1, 0)));
}

TEST_F(TransformMethodsTest, BasisOnlyMethodsLeaveTheOriginOut) {
	const Transform2D moved(PI / 2, Vector2(10, 20));
	EXPECT_TRUE(((Vector2)result(moved, "basis_xform", { Vector2(1, 0) })).is_equal_approx(Vector2(0, 1)));
	const Transform2D local = result(moved, "translated_local", { Vector2(1, 0) });
	EXPECT_TRUE(local.columns[2].is_equal_approx(Vector2(10, 21)));

	EXPECT_EQ(result(Basis(), "rotated", { Vector3(0, 2, 0), 1.0 }), Variant(Basis()));
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(result(Basis::from_scale(Vector3(2, 2, 2)), "get_rotation_quaternion"), Variant(Quaternion()));
	capture.expect_none();
}

// --- AABB ---

TEST_F(TransformMethodsTest, BoxQueriesOnTheUnitBox) {
	const ::AABB unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
	const ::AABB next(Vector3(1, 0, 0), Vector3(1, 1, 1));
	const struct {
		::AABB base;
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ unit, "has_point", { Vector3(1, 1, 1) }, true },
		{ unit, "get_endpoint", { 7 }, Vector3(1, 1, 1) },
		{ unit, "get_endpoint", { 4 }, Vector3(1, 0, 0) },
		{ unit, "get_center", {}, Vector3(0.5f, 0.5f, 0.5f) },
		{ unit, "get_support", { Vector3(0, 0, 0) }, Vector3(0, 0, 0) },
		{ unit, "get_support", { Vector3(1, -1, 1) }, Vector3(1, 0, 1) },
		{ unit, "intersects", { next }, false },
		{ unit, "intersection", { next }, ::AABB(Vector3(1, 0, 0), Vector3(0, 1, 1)) },
		{ unit, "merge", { next }, ::AABB(Vector3(0, 0, 0), Vector3(2, 1, 1)) },
		{ unit, "encloses", { unit }, true },
		{ next, "encloses", { next }, true },
		{ unit, "expand", { Vector3(2, 0.5f, 0.5f) }, ::AABB(Vector3(0, 0, 0), Vector3(2, 1, 1)) },
		{ unit, "intersects_plane", { Plane(Vector3(1, 0, 0), 0.5f) }, true },
		{ unit, "grow", { -1.0 }, ::AABB(Vector3(1, 1, 1), Vector3(-1, -1, -1)) },
		{ ::AABB(Vector3(), Vector3(2, 2, 2)), "get_longest_axis_index", {}, 0 },
		{ ::AABB(Vector3(), Vector3(2, 2, 2)), "get_shortest_axis_index", {}, 0 },
		{ ::AABB(Vector3(), Vector3(2, 2, 2)), "get_longest_axis", {}, Vector3(1, 0, 0) },
		{ ::AABB(Vector3(), Vector3(1, 2, 2)), "get_longest_axis_index", {}, 1 },
		{ ::AABB(Vector3(), Vector3(1, 2, 2)), "get_shortest_axis_index", {}, 0 },
		{ ::AABB(Vector3(), Vector3(1, 2, 3)), "get_longest_axis_size", {}, 3.0 },
		{ ::AABB(Vector3(), Vector3(3, 1, 2)), "get_shortest_axis_size", {}, 1.0 },
		{ ::AABB(Vector3(), Vector3(-1, 2, -3)), "abs", {}, ::AABB(Vector3(-1, 0, -3), Vector3(1, 2, 3)) },
		{ ::AABB(Vector3(), Vector3(1, 0, 1)), "has_volume", {}, false },
		{ ::AABB(Vector3(), Vector3(1, 0, 1)), "has_surface", {}, true },
		{ ::AABB(), "has_volume", {}, false },
		{ ::AABB(), "has_surface", {}, false },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.method);
		const MethodCall outcome = call(c.base, c.method, c.args);
		EXPECT_EQ(outcome.error.error, CE::CALL_OK);
		EXPECT_EQ(outcome.ret, c.expected);
	}
	// None of these reports, not even the negative size left by grow.
	capture.expect_none();

	for (int index : { 8, -1 }) {
		EXPECT_EQ(result(unit, "get_endpoint", { index }), Variant(Vector3()));
		EXPECT_EQ(capture.take().size(), 1u);
	}
	// A negative size is reported but the answer still comes from the stored values.
	EXPECT_EQ(result(::AABB(Vector3(), Vector3(-1, 1, 1)), "has_point", { Vector3(0, 0.5f, 0.5f) }), Variant(false));
	EXPECT_EQ(capture.take().size(), 1u);
}

TEST_F(TransformMethodsTest, BoxRayAndSegmentGiveNullOnAMiss) {
	const ::AABB unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
	const struct {
		const char *method;
		Vector3 from;
		Vector3 second;
		Variant expected;
	} cases[] = {
		{ "intersects_segment", Vector3(-1, 0.5f, 0.5f), Vector3(2, 0.5f, 0.5f), Vector3(0, 0.5f, 0.5f) },
		{ "intersects_segment", Vector3(0.5f, 0.5f, 0.5f), Vector3(2, 2, 2), Vector3(0.5f, 0.5f, 0.5f) },
		{ "intersects_segment", Vector3(-1, 2, 0), Vector3(2, 2, 0), Variant() },
		{ "intersects_ray", Vector3(-1, 0.5f, 0.5f), Vector3(1, 0, 0), Vector3(0, 0.5f, 0.5f) },
		{ "intersects_ray", Vector3(-1, 0.5f, 0.5f), Vector3(5, 0, 0), Vector3(0, 0.5f, 0.5f) },
		{ "intersects_ray", Vector3(0.5f, 0.5f, 0.5f), Vector3(0, -1, 0), Vector3(0.5f, 0.5f, 0.5f) },
		{ "intersects_ray", Vector3(0.5f, 0.5f, 0.5f), Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f) },
		{ "intersects_ray", Vector3(-1, 0.5f, 0.5f), Vector3(-1, 0, 0), Variant() },
		{ "intersects_ray", Vector3(-1, 2, 0.5f), Vector3(0, 0, 0), Variant() },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE((String(c.from) + " " + String(c.second)).utf8().get_data());
		expect_forms_agree(Variant::AABB, c.method, unit, { c.from, c.second }, c.expected);
	}
	capture.expect_none();
}

// --- Transform3D ---

TEST_F(TransformMethodsTest, Transform3DLookingAtAndTranslation) {
	const Transform3D placed(Basis(), Vector3(0, 0, 5));
	const Transform3D looking = result(placed, "looking_at", { Vector3(0, 0, 0) });
	EXPECT_TRUE(looking.is_equal_approx(placed.looking_at(Vector3(0, 0, 0), Vector3(0, 1, 0), false)));
	EXPECT_TRUE(looking.basis.get_column(2).is_equal_approx(Vector3(0, 0, 1)));
	EXPECT_EQ(looking.origin, Vector3(0, 0, 5));
	capture.expect_none();

	EXPECT_EQ(result(placed, "looking_at", { Vector3(0, 0, 5) }), Variant(Transform3D()));
	EXPECT_FALSE(capture.take().empty());

	const Transform3D turned(Basis(Vector3(0, 1, 0), PI / 2), Vector3(1, 0, 0));
	const Transform3D moved = result(turned, "translated", { Vector3(1, 0, 0) });
	EXPECT_TRUE(moved.origin.is_equal_approx(Vector3(2, 0, 0)));
	const Transform3D moved_local = result(turned, "translated_local", { Vector3(1, 0, 0) });
	EXPECT_TRUE(moved_local.origin.is_equal_approx(Vector3(1, 0, -1)));
	EXPECT_EQ(moved_local.basis, turned.basis);
}

// --- Projection ---

TEST_F(TransformMethodsTest, ProjectionCreationAndQueries) {
	EXPECT_EQ(static_result(Variant::PROJECTION, "create_perspective", { 60.0, 0.0, 0.1, 100.0 }), Variant(Projection()));
	capture.expect_none();

	const Projection perspective = static_result(Variant::PROJECTION, "create_perspective", { 90.0, 1.0, 1.0, 3.0 });
	EXPECT_FLOAT_EQ(perspective.columns[0].x, 1.0f);
	EXPECT_FLOAT_EQ(perspective.columns[1].y, 1.0f);
	EXPECT_FLOAT_EQ(perspective.columns[2].z, -2.0f);
	EXPECT_FLOAT_EQ(perspective.columns[2].w, -1.0f);
	EXPECT_FLOAT_EQ(perspective.columns[3].z, -3.0f);
	EXPECT_FLOAT_EQ(perspective.columns[3].w, 0.0f);
	EXPECT_NEAR((double)result(perspective, "get_z_near"), 1.0, 1e-5);
	EXPECT_NEAR((double)result(perspective, "get_z_far"), 3.0, 1e-5);
	EXPECT_NEAR((double)result(perspective, "get_fov"), 90.0, 1e-4);
	EXPECT_NEAR((double)result(perspective, "get_aspect"), 1.0, 1e-6);
	EXPECT_EQ(result(perspective, "is_orthogonal"), Variant(false));
	EXPECT_NEAR((double)result(perspective, "get_lod_multiplier"), 2.0, 1e-5);

	EXPECT_EQ(static_result(Variant::PROJECTION, "create_frustum", { 1.0, 1.0, -1.0, 1.0, 0.1, 10.0 }), Variant(Projection()));
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(static_result(Variant::PROJECTION, "create_for_hmd", { 0, 1.0, 0.06, 0.1, 0.05, 1.0, 0.1, 10.0 }), Variant(Projection()));
	capture.expect_none();

	const Projection ortho = static_result(Variant::PROJECTION, "create_orthogonal", { -1.0, 1.0, -1.0, 1.0, 0.0, 2.0 });
	EXPECT_EQ(result(ortho, "is_orthogonal"), Variant(true));
	EXPECT_FLOAT_EQ(ortho.columns[2].z, -1.0f);
	EXPECT_FLOAT_EQ(ortho.columns[3].z, -1.0f);
	EXPECT_EQ(result(ortho, "get_projection_plane", { 6 }), Variant(Plane()));

	const Projection depth = static_result(Variant::PROJECTION, "create_depth_correction", { true });
	EXPECT_FLOAT_EQ(depth.columns[1].y, -1.0f);
	EXPECT_FLOAT_EQ(depth.columns[2].z, -0.5f);
	EXPECT_FLOAT_EQ(depth.columns[3].z, 0.5f);
	EXPECT_FLOAT_EQ(depth.columns[3].w, 1.0f);

	const Variant twice = result(result(perspective, "flipped_y"), "flipped_y");
	EXPECT_EQ(twice, Variant(perspective));
	const Projection jittered = result(perspective, "jitter_offseted", { Vector2(0.5f, -0.5f) });
	for (int column = 0; column < 4; column++) {
		for (int row = 0; row < 4; row++) {
			if (column == 3 && row < 2) {
				EXPECT_NE(jittered.columns[column][row], perspective.columns[column][row]);
			} else {
				EXPECT_EQ(jittered.columns[column][row], perspective.columns[column][row]) << column << " " << row;
			}
		}
	}

	EXPECT_NEAR((double)static_result(Variant::PROJECTION, "get_fovy", { 90.0, 1.0 }), 90.0, 1e-4);
	EXPECT_NEAR((double)static_result(Variant::PROJECTION, "get_fovy", { 90.0, 0.5 }), 53.13, 0.01);
	const Projection wide = static_result(Variant::PROJECTION, "create_frustum", { -1.5, 1.5, -1.0, 1.0, 1.0, 10.0 });
	EXPECT_EQ(result(wide, "get_pixels_per_meter", { 1000 }), Variant(333));
	capture.expect_none();
}

} // namespace
