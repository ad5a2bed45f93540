// Tests for the 2D physics interface: its script constants and methods, and the two operations
// the direct body state answers itself.
#include "servers/physics_2d/physics_server_2d_dummy.h"

#include "core/object/class_db.h"

#include "tests/core/object/class_db_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PhysicsServer2DScriptTest : public ClassDBTest {
protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }
};

TEST_F(PhysicsServer2DScriptTest, ConstantsAreFiledUnderTheirOwnEnumsAndNoneIsABitField) {
	ClassDB::register_abstract_class<PhysicsServer2D>();
	struct Case {
		const char *constant;
		int value;
		const char *enum_name;
	};
	const Case cases[] = {
		{ "SPACE_PARAM_SOLVER_ITERATIONS", 8, "SpaceParameter" },
		{ "SHAPE_CUSTOM", 8, "ShapeType" },
		{ "AREA_PARAM_PRIORITY", 9, "AreaParameter" },
		// Registered right after AreaParameter, BodyParameter and CCDMode, yet filed apart.
		{ "AREA_SPACE_OVERRIDE_REPLACE_COMBINE", 4, "AreaSpaceOverrideMode" },
		{ "BODY_DAMP_MODE_REPLACE", 1, "BodyDampMode" },
		{ "AREA_BODY_REMOVED", 1, "AreaBodyStatus" },
		{ "BODY_PARAM_MAX", 10, "BodyParameter" },
		{ "BODY_STATE_CAN_SLEEP", 4, "BodyState" },
		{ "JOINT_TYPE_MAX", 3, "JointType" },
		{ "JOINT_PARAM_MAX_FORCE", 2, "JointParam" },
		{ "PIN_JOINT_MOTOR_TARGET_VELOCITY", 3, "PinJointParam" },
		{ "PIN_JOINT_FLAG_MOTOR_ENABLED", 1, "PinJointFlag" },
		{ "DAMPED_SPRING_DAMPING", 2, "DampedSpringParam" },
		{ "CCD_MODE_CAST_SHAPE", 2, "CCDMode" },
		{ "INFO_ISLAND_COUNT", 2, "ProcessInfo" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.constant);
		bool found = false;
		EXPECT_EQ(ClassDB::get_integer_constant("PhysicsServer2D", c.constant, &found), c.value);
		EXPECT_TRUE(found);
		EXPECT_EQ(String(ClassDB::get_integer_constant_enum("PhysicsServer2D", c.constant)), String(c.enum_name));
		EXPECT_FALSE(ClassDB::is_enum_bitfield("PhysicsServer2D", c.enum_name));
	}
	List<String> constants;
	ClassDB::get_integer_constant_list("PhysicsServer2D", &constants, true);
	EXPECT_EQ(constants.size(), 79);
	EXPECT_FALSE(ClassDB::has_integer_constant("PhysicsServer2D", "SHAPE_MAX"));
}

TEST_F(PhysicsServer2DScriptTest, EngineOnlyOperationsAreHiddenFromScripts) {
	ClassDB::register_abstract_class<PhysicsServer2D>();
	for (const char *visible : { "shape_set_data", "space_get_direct_state", "area_set_monitorable", "body_get_direct_state", "joint_get_type", "free_rid", "get_process_info" }) {
		EXPECT_TRUE(ClassDB::has_method("PhysicsServer2D", visible)) << visible;
	}
	for (const char *hidden : { "shape_collide", "shape_set_custom_solver_bias", "space_get_contacts", "area_set_pickable", "body_collide_shape", "body_set_pickable", "init", "step", "sync", "flush_queries", "end_sync", "finish", "is_flushing_queries" }) {
		EXPECT_FALSE(ClassDB::has_method("PhysicsServer2D", hidden)) << hidden;
	}
}

// Records what the script-facing calls pass on, defaults filled in.
class ArgumentRecordingServer2D : public PhysicsServer2DDummy {
public:
	std::vector<std::string> calls;

	static std::string text(const Variant &p_value) { return p_value.stringify().utf8().get_data(); }

	void area_add_shape(RID, RID, const Transform2D &p_transform, bool p_disabled) override {
		calls.push_back("area_add_shape " + text(p_transform) + " " + text(p_disabled));
	}
	void body_add_shape(RID, RID, const Transform2D &p_transform, bool p_disabled) override {
		calls.push_back("body_add_shape " + text(p_transform) + " " + text(p_disabled));
	}
	void body_apply_impulse(RID, const Vector2 &, const Vector2 &p_position) override {
		calls.push_back("body_apply_impulse " + text(p_position));
	}
	void body_apply_force(RID, const Vector2 &, const Vector2 &p_position) override {
		calls.push_back("body_apply_force " + text(p_position));
	}
	void body_add_constant_force(RID, const Vector2 &, const Vector2 &p_position) override {
		calls.push_back("body_add_constant_force " + text(p_position));
	}
	void joint_make_pin(RID, const Vector2 &, RID, RID p_body_b) override {
		calls.push_back("joint_make_pin " + text(p_body_b.is_valid()));
	}
	void body_set_force_integration_callback(RID, const Callable &, const Variant &p_udata) override {
		calls.push_back(std::string("body_set_force_integration_callback ") + Variant::get_type_name(p_udata.get_type()).utf8().get_data());
	}
};

TEST_F(PhysicsServer2DScriptTest, ScriptCallsLeavingOutTrailingArgumentsGetTheBoundDefaults) {
	ArgumentRecordingServer2D *server = memnew(ArgumentRecordingServer2D);
	const RID body = RID::from_uint64(1);
	const RID shape = RID::from_uint64(2);
	server->call("area_add_shape", body, shape);
	server->call("body_add_shape", body, shape);
	server->call("body_apply_impulse", body, Vector2(1, 0));
	server->call("body_apply_force", body, Vector2(1, 0));
	server->call("body_add_constant_force", body, Vector2(1, 0));
	server->call("joint_make_pin", RID::from_uint64(3), Vector2(), body);
	server->call("body_set_force_integration_callback", body, Callable());
	const std::string identity = ArgumentRecordingServer2D::text(Transform2D());
	const std::string origin = ArgumentRecordingServer2D::text(Vector2());
	const std::vector<std::string> expected = {
		"area_add_shape " + identity + " false",
		"body_add_shape " + identity + " false",
		"body_apply_impulse " + origin,
		"body_apply_force " + origin,
		"body_add_constant_force " + origin,
		"joint_make_pin false",
		"body_set_force_integration_callback Nil",
	};
	EXPECT_EQ(server->calls, expected);
	memdelete(server);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

// A body whose state reads come from the test; the interface's integration writes back here.
class ScriptedBodyState2D : public PhysicsDirectBodyState2DDummy {
public:
	real_t step = 0, linear_damp = 0, angular_damp = 0, angular_velocity = 0;
	Vector2 gravity, linear_velocity;
	ObjectID collider;

	real_t get_step() const override { return step; }
	Vector2 get_total_gravity() const override { return gravity; }
	real_t get_total_linear_damp() const override { return linear_damp; }
	real_t get_total_angular_damp() const override { return angular_damp; }
	Vector2 get_linear_velocity() const override { return linear_velocity; }
	void set_linear_velocity(const Vector2 &p_velocity) override { linear_velocity = p_velocity; }
	real_t get_angular_velocity() const override { return angular_velocity; }
	void set_angular_velocity(real_t p_velocity) override { angular_velocity = p_velocity; }
	ObjectID get_contact_collider_id(int) const override { return collider; }
	void integrate_forces() override { PhysicsDirectBodyState2D::integrate_forces(); }
	Object *get_contact_collider_object(int p_contact_idx) const override { return PhysicsDirectBodyState2D::get_contact_collider_object(p_contact_idx); }

	ScriptedBodyState2D() :
			PhysicsDirectBodyState2DDummy(nullptr) {}
};

class PhysicsDirectBodyState2DTest : public VariantRegistryTest {};

TEST_F(PhysicsDirectBodyState2DTest, IntegrationAddsGravityThenDampsWithTheFactorClampedAtZero) {
	struct Case {
		const char *label;
		real_t linear_damp;
		real_t angular_damp;
		Vector2 expected_linear;
		real_t expected_angular;
	};
	// step 0.5, velocity (2, 0), gravity (0, -10), angular velocity 4.
	const Case cases[] = {
		{ "plain damping", 1, 1, Vector2(1, -2.5), 2 },
		{ "damping past a full stop clamps to zero", 4, 3, Vector2(0, 0), 0 },
		{ "negative damping speeds up", -1, -2, Vector2(3, -7.5), 8 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		ScriptedBodyState2D *state = memnew(ScriptedBodyState2D);
		state->step = 0.5;
		state->linear_velocity = Vector2(2, 0);
		state->gravity = Vector2(0, -10);
		state->angular_velocity = 4;
		state->linear_damp = c.linear_damp;
		state->angular_damp = c.angular_damp;
		state->integrate_forces();
		EXPECT_EQ(state->linear_velocity, c.expected_linear);
		EXPECT_FLOAT_EQ(state->angular_velocity, c.expected_angular);
		memdelete(state);
	}
}

TEST_F(PhysicsDirectBodyState2DTest, TheColliderObjectIsNullOnceTheObjectIsFreed) {
	ScriptedBodyState2D *state = memnew(ScriptedBodyState2D);
	Object *collider = memnew(Object);
	state->collider = collider->get_instance_id();
	EXPECT_EQ(state->get_contact_collider_object(0), collider);
	memdelete(collider);
	EXPECT_EQ(state->get_contact_collider_object(0), nullptr);
	memdelete(state);
}

} // namespace
