// Test support for the physics servers: one description per dimension, so a typed test covers
// the 2D and the 3D manager and dummy with the same cases, and a fixture with fresh object tables,
// an OS, project settings and report capture.
#pragma once

#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"

#include "core/config/project_settings.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/variant/container_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <functional>
#include <string>
#include <type_traits>

struct Physics2D {
	using Manager = PhysicsServer2DManager;
	using Server = PhysicsServer2D;
	using Dummy = PhysicsServer2DDummy;
	using SpaceState = PhysicsDirectSpaceState2D;
	static constexpr const char *engine_setting = "physics/2d/physics_engine";
	static constexpr const char *manager_file = "servers/physics_2d/physics_server_2d_manager.cpp";
	static constexpr const char *gravity_setting = "physics/2d/default_gravity";
	static constexpr double gravity_default = 980.0;
	static constexpr const char *iterations_setting = "physics/2d/solver/solver_iterations";
	static constexpr int dummy_shape_type = PhysicsServer2D::SHAPE_CIRCLE;

	// A ray across the origin through the space state.
	static bool cast_ray(SpaceState *p_state) {
		PhysicsDirectSpaceState2D::RayParameters ray;
		ray.from = Vector2(-10, 0);
		ray.to = Vector2(10, 0);
		PhysicsDirectSpaceState2D::RayResult result;
		return p_state->intersect_ray(ray, result);
	}
	static int count_at_point(SpaceState *p_state) {
		PhysicsDirectSpaceState2D::ShapeResult results[4];
		return p_state->intersect_point(PhysicsDirectSpaceState2D::PointParameters(), results, 4);
	}
	static bool is_identity_transform(Dummy *p_server) {
		return p_server->area_get_transform(RID()) == Transform2D() && p_server->body_get_shape_transform(RID(), 0) == Transform2D();
	}
	static bool is_at_rest_at_origin(PhysicsDirectBodyState2D *p_state) {
		return p_state->get_transform() == Transform2D() && p_state->get_linear_velocity() == Vector2() && p_state->get_angular_velocity() == 0;
	}
};

struct Physics3D {
	using Manager = PhysicsServer3DManager;
	using Server = PhysicsServer3D;
	using Dummy = PhysicsServer3DDummy;
	using SpaceState = PhysicsDirectSpaceState3D;
	static constexpr const char *engine_setting = "physics/3d/physics_engine";
	static constexpr const char *manager_file = "servers/physics_3d/physics_server_3d_manager.cpp";
	static constexpr const char *gravity_setting = "physics/3d/default_gravity";
	static constexpr double gravity_default = 9.8;
	static constexpr const char *iterations_setting = "physics/3d/solver/solver_iterations";
	static constexpr int dummy_shape_type = PhysicsServer3D::SHAPE_SPHERE;

	static bool cast_ray(SpaceState *p_state) {
		PhysicsDirectSpaceState3D::RayParameters ray;
		ray.from = Vector3(-10, 0, 0);
		ray.to = Vector3(10, 0, 0);
		PhysicsDirectSpaceState3D::RayResult result;
		return p_state->intersect_ray(ray, result);
	}
	static int count_at_point(SpaceState *p_state) {
		PhysicsDirectSpaceState3D::ShapeResult results[4];
		return p_state->intersect_point(PhysicsDirectSpaceState3D::PointParameters(), results, 4);
	}
	static bool is_identity_transform(Dummy *p_server) {
		return p_server->area_get_transform(RID()) == Transform3D() && p_server->body_get_shape_transform(RID(), 0) == Transform3D();
	}
	static bool is_at_rest_at_origin(PhysicsDirectBodyState3D *p_state) {
		return p_state->get_transform() == Transform3D() && p_state->get_linear_velocity() == Vector3() && p_state->get_angular_velocity() == Vector3() && p_state->get_inverse_inertia_tensor() == Basis();
	}
};

using PhysicsDimensions = testing::Types<Physics2D, Physics3D>;

// Names the dimension in test output: "Physics2D", "Physics3D".
struct PhysicsDimensionNames {
	template <typename T>
	static std::string GetName(int) {
		return std::is_same_v<T, Physics2D> ? "Physics2D" : "Physics3D";
	}
};

// Fresh object tables, an OS for the settings' logger and an empty settings registry.
class PhysicsSettingsTest : public VariantRegistryTest {
protected:
	ReportCapture capture;
	quarn_test::TestOS *os = nullptr;
	ProjectSettings *ps = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(quarn_test::TestOS);
		ps = memnew(ProjectSettings);
		ProjectSettingsTestAccess::forget_builtin_settings(ps);
	}
	void TearDown() override {
		memdelete(ps);
		memdelete(os);
		VariantRegistryTest::TearDown();
	}
};

// A creation callable that runs p_make and counts its calls.
inline Callable counting_callable(int *r_calls, std::function<Variant()> p_make) {
	return Callable(memnew(container_test::FunctionCallable([r_calls, p_make](const Variant **, int, Variant &r_ret, Callable::CallError &) {
		(*r_calls)++;
		r_ret = p_make();
	})));
}
