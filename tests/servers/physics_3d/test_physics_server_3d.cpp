// Tests for the 3D physics interface: the dispatch of shape_create, its script constants and
// methods, the soft-body rendering handler's missing-override reports, and the two operations the
// direct body state answers itself.
#include "servers/physics_3d/physics_server_3d_dummy.h"

#include "core/object/class_db.h"

#include "tests/core/object/class_db_test_support.h"
#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each shape constructor answers its own RID and records that it ran.
class ShapeRecordingServer : public PhysicsServer3DDummy {
public:
	std::vector<std::string> calls;

	RID made(const char *p_name, uint64_t p_id) {
		calls.push_back(p_name);
		return RID::from_uint64(p_id);
	}
	RID world_boundary_shape_create() override { return made("world_boundary", 1); }
	RID separation_ray_shape_create() override { return made("separation_ray", 2); }
	RID sphere_shape_create() override { return made("sphere", 3); }
	RID box_shape_create() override { return made("box", 4); }
	RID capsule_shape_create() override { return made("capsule", 5); }
	RID cylinder_shape_create() override { return made("cylinder", 6); }
	RID convex_polygon_shape_create() override { return made("convex_polygon", 7); }
	RID concave_polygon_shape_create() override { return made("concave_polygon", 8); }
	RID heightmap_shape_create() override { return made("heightmap", 9); }
	RID custom_shape_create() override { return made("custom", 10); }
};

class PhysicsServer3DTest : public VariantRegistryTest {};

TEST_F(PhysicsServer3DTest, ShapeCreateCallsTheConstructorOfItsKindOnly) {
	struct Case {
		int type;
		const char *constructor; // "" when nothing may run
		uint64_t rid;
	};
	const Case cases[] = {
		{ 0, "world_boundary", 1 },
		{ 1, "separation_ray", 2 },
		{ 2, "sphere", 3 },
		{ 3, "box", 4 },
		{ 4, "capsule", 5 },
		{ 5, "cylinder", 6 },
		{ 6, "convex_polygon", 7 },
		{ 7, "concave_polygon", 8 },
		{ 8, "heightmap", 9 },
		{ 9, "", 0 }, // soft bodies are not shapes
		{ 10, "custom", 10 },
		{ -1, "", 0 },
		{ 11, "", 0 },
	};
	ReportCapture capture;
	ShapeRecordingServer *server = memnew(ShapeRecordingServer);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.type);
		server->calls.clear();
		EXPECT_EQ(server->shape_create((PhysicsServer3D::ShapeType)c.type), RID::from_uint64(c.rid));
		const std::vector<std::string> expected = *c.constructor ? std::vector<std::string>{ c.constructor } : std::vector<std::string>{};
		EXPECT_EQ(server->calls, expected);
	}
	memdelete(server);
	capture.expect_none();
}

class PhysicsServer3DScriptTest : public ClassDBTest {
protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }
};

TEST_F(PhysicsServer3DScriptTest, ConstantsKeepTheirValuesAndOnlySomeEnumsHaveACount) {
	ClassDB::register_abstract_class<PhysicsServer3D>();
	struct Case {
		const char *constant;
		int value;
		const char *enum_name;
	};
	const Case cases[] = {
		{ "SHAPE_CUSTOM", 10, "ShapeType" },
		{ "SPACE_PARAM_SOLVER_ITERATIONS", 7, "SpaceParameter" },
		{ "AREA_PARAM_WIND_ATTENUATION_FACTOR", 13, "AreaParameter" },
		{ "AREA_SPACE_OVERRIDE_REPLACE_COMBINE", 4, "AreaSpaceOverrideMode" },
		{ "AREA_BODY_REMOVED", 1, "AreaBodyStatus" },
		{ "BODY_PARAM_MAX", 10, "BodyParameter" },
		// Single bits, though not registered as a bit field.
		{ "BODY_AXIS_LINEAR_X", 1, "BodyAxis" },
		{ "BODY_AXIS_ANGULAR_Z", 32, "BodyAxis" },
		{ "JOINT_TYPE_MAX", 5, "JointType" },
		{ "SLIDER_JOINT_MAX", 22, "SliderJointParam" },
		{ "G6DOF_JOINT_LINEAR_RESTITUTION", 3, "G6DOFJointAxisParam" },
		{ "G6DOF_JOINT_LINEAR_DAMPING", 4, "G6DOFJointAxisParam" },
		{ "G6DOF_JOINT_ANGULAR_DAMPING", 13, "G6DOFJointAxisParam" },
		{ "G6DOF_JOINT_ANGULAR_RESTITUTION", 14, "G6DOFJointAxisParam" },
		{ "G6DOF_JOINT_MAX", 22, "G6DOFJointAxisParam" },
		{ "G6DOF_JOINT_FLAG_ENABLE_ANGULAR_SPRING", 2, "G6DOFJointAxisFlag" },
		{ "G6DOF_JOINT_FLAG_ENABLE_LINEAR_SPRING", 3, "G6DOFJointAxisFlag" },
		{ "G6DOF_JOINT_FLAG_MAX", 6, "G6DOFJointAxisFlag" },
		{ "INFO_ISLAND_COUNT", 2, "ProcessInfo" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.constant);
		bool found = false;
		EXPECT_EQ(ClassDB::get_integer_constant("PhysicsServer3D", c.constant, &found), c.value);
		EXPECT_TRUE(found);
		EXPECT_EQ(String(ClassDB::get_integer_constant_enum("PhysicsServer3D", c.constant)), String(c.enum_name));
		EXPECT_FALSE(ClassDB::is_enum_bitfield("PhysicsServer3D", c.enum_name));
	}
	for (const char *count : { "PIN_JOINT_MAX", "HINGE_JOINT_MAX", "HINGE_JOINT_FLAG_MAX", "CONE_TWIST_MAX", "CONE_TWIST_JOINT_MAX", "BODY_MODE_MAX", "SHAPE_MAX" }) {
		EXPECT_FALSE(ClassDB::has_integer_constant("PhysicsServer3D", count)) << count;
	}
}

TEST_F(PhysicsServer3DScriptTest, EngineOnlyOperationsAreHiddenFromScripts) {
	ClassDB::register_abstract_class<PhysicsServer3D>();
	for (const char *visible : { "shape_set_margin", "space_get_param", "area_set_ray_pickable", "body_set_axis_lock", "soft_body_pin_point", "joint_make_hinge", "generic_6dof_joint_get_flag", "free_rid", "set_active", "get_process_info" }) {
		EXPECT_TRUE(ClassDB::has_method("PhysicsServer3D", visible)) << visible;
	}
	for (const char *hidden : { "shape_set_custom_solver_bias", "space_get_contacts", "space_set_debug_contacts", "body_set_user_flags", "body_get_collision_exceptions", "body_set_contacts_reported_depth_threshold", "soft_body_get_collision_exceptions", "joint_make_hinge_simple", "shape_create", "init", "step", "sync", "flush_queries", "end_sync", "finish", "is_flushing_queries" }) {
		EXPECT_FALSE(ClassDB::has_method("PhysicsServer3D", hidden)) << hidden;
	}
}

TEST_F(PhysicsServer3DScriptTest, AHandlerWithoutOverridesReportsEachMethodOncePerProcess) {
	PhysicsServer3DRenderingServerHandler *first = memnew(PhysicsServer3DRenderingServerHandler);
	PhysicsServer3DRenderingServerHandler *second = memnew(PhysicsServer3DRenderingServerHandler);
	capture->reports.clear();

	const char *file = "servers/physics_3d/physics_server_3d.h";
	first->set_vertex(0, Vector3(1, 2, 3));
	capture->expect_one("_qnvirtual__set_vertex_call", file, "Required virtual method PhysicsServer3DRenderingServerHandler::_set_vertex must be overridden before calling.", "");
	second->set_vertex(1, Vector3());
	first->set_vertex(2, Vector3());
	capture->expect_none();
	second->set_normal(0, Vector3(0, 1, 0));
	capture->expect_one("_qnvirtual__set_normal_call", file, "Required virtual method PhysicsServer3DRenderingServerHandler::_set_normal must be overridden before calling.", "");
	first->set_aabb(AABB());
	capture->expect_one("_qnvirtual__set_aabb_call", file, "Required virtual method PhysicsServer3DRenderingServerHandler::_set_aabb must be overridden before calling.", "");

	memdelete(second);
	memdelete(first);
}

// Every method overridden, so no once-per-process report is spent here.
TEST_F(PhysicsServer3DScriptTest, AHandlerPassesEachWriteToTheScriptsOverride) {
	PhysicsServer3DRenderingServerHandler *handler = memnew(PhysicsServer3DRenderingServerHandler);
	capture->reports.clear();
	std::vector<std::string> calls;
	TableScriptInstance *script = memnew(TableScriptInstance);
	for (const char *method : { "_set_vertex", "_set_normal", "_set_aabb" }) {
		script->methods[method] = [&calls, method](const Variant **p_args, int p_argcount, Callable::CallError &) -> Variant {
			std::string line = method;
			for (int i = 0; i < p_argcount; i++) {
				line += " " + std::string(p_args[i]->stringify().utf8().get_data());
			}
			calls.push_back(line);
			return Variant();
		};
	}
	handler->set_script_instance(script);

	handler->set_vertex(4, Vector3(1, 2, 3));
	handler->set_normal(5, Vector3(0, 1, 0));
	handler->set_aabb(AABB(Vector3(), Vector3(1, 1, 1)));
	const std::vector<std::string> expected = {
		"_set_vertex 4 " + std::string(Variant(Vector3(1, 2, 3)).stringify().utf8().get_data()),
		"_set_normal 5 " + std::string(Variant(Vector3(0, 1, 0)).stringify().utf8().get_data()),
		"_set_aabb " + std::string(Variant(AABB(Vector3(), Vector3(1, 1, 1))).stringify().utf8().get_data()),
	};
	EXPECT_EQ(calls, expected);
	capture->expect_none();
	memdelete(handler);
}

// A body whose state reads come from the test; the interface's integration writes back here.
class ScriptedBodyState3D : public PhysicsDirectBodyState3DDummy {
public:
	real_t step = 0, linear_damp = 0, angular_damp = 0;
	Vector3 gravity, linear_velocity, angular_velocity;

	real_t get_step() const override { return step; }
	Vector3 get_total_gravity() const override { return gravity; }
	real_t get_total_linear_damp() const override { return linear_damp; }
	real_t get_total_angular_damp() const override { return angular_damp; }
	Vector3 get_linear_velocity() const override { return linear_velocity; }
	void set_linear_velocity(const Vector3 &p_velocity) override { linear_velocity = p_velocity; }
	Vector3 get_angular_velocity() const override { return angular_velocity; }
	void set_angular_velocity(const Vector3 &p_velocity) override { angular_velocity = p_velocity; }
	void integrate_forces() override { PhysicsDirectBodyState3D::integrate_forces(); }

	ScriptedBodyState3D() :
			PhysicsDirectBodyState3DDummy(nullptr) {}
};

TEST_F(PhysicsServer3DTest, IntegrationAddsGravityThenDampsEachVelocity) {
	ScriptedBodyState3D *state = memnew(ScriptedBodyState3D);
	state->step = 0.5;
	state->linear_velocity = Vector3(2, 0, 4);
	state->gravity = Vector3(0, -10, 0);
	state->angular_velocity = Vector3(4, -2, 0);
	state->linear_damp = 1;
	state->angular_damp = 4; // past a full stop: the factor stays at zero
	state->integrate_forces();
	EXPECT_EQ(state->linear_velocity, Vector3(1, -2.5, 2));
	EXPECT_EQ(state->angular_velocity, Vector3());
	memdelete(state);
}

} // namespace
