// PhysicsServer2DDummy: a 2D physics server that simulates nothing, for headless runs and for
// projects that switch 2D physics off; every query answers "nothing there".
#pragma once

#include "servers/physics_2d/physics_server_2d.h"

class PhysicsDirectSpaceState2DDummy : public PhysicsDirectSpaceState2D {
	QNCLASS(PhysicsDirectSpaceState2DDummy, PhysicsDirectSpaceState2D);

public:
	bool intersect_ray(const RayParameters &, RayResult &) override { return false; }
	int intersect_point(const PointParameters &, ShapeResult *, int) override { return 0; }
	int intersect_shape(const ShapeParameters &, ShapeResult *, int) override { return 0; }
	bool cast_motion(const ShapeParameters &, real_t &, real_t &) override { return false; }
	bool collide_shape(const ShapeParameters &, Vector2 *, int, int &) override { return false; }
	bool rest_info(const ShapeParameters &, ShapeRestInfo *) override { return false; }
};

class PhysicsDirectBodyState2DDummy : public PhysicsDirectBodyState2D {
	QNCLASS(PhysicsDirectBodyState2DDummy, PhysicsDirectBodyState2D);

	// Belongs to the server that made both.
	PhysicsDirectSpaceState2D *space_state_dummy = nullptr;

public:
	Vector2 get_total_gravity() const override { return Vector2(); }
	real_t get_total_linear_damp() const override { return 0; }
	real_t get_total_angular_damp() const override { return 0; }

	Vector2 get_center_of_mass() const override { return Vector2(); }
	Vector2 get_center_of_mass_local() const override { return Vector2(); }
	real_t get_inverse_mass() const override { return 0; }
	real_t get_inverse_inertia() const override { return 0; }

	void set_linear_velocity(const Vector2 &) override {}
	Vector2 get_linear_velocity() const override { return Vector2(); }

	void set_angular_velocity(real_t) override {}
	real_t get_angular_velocity() const override { return 0; }

	void set_transform(const Transform2D &) override {}
	Transform2D get_transform() const override { return Transform2D(); }

	Vector2 get_velocity_at_local_position(const Vector2 &) const override { return Vector2(); }

	void apply_central_impulse(const Vector2 &) override {}
	void apply_torque_impulse(real_t) override {}
	void apply_impulse(const Vector2 &, const Vector2 &) override {}

	void apply_central_force(const Vector2 &) override {}
	void apply_force(const Vector2 &, const Vector2 &) override {}
	void apply_torque(real_t) override {}

	void add_constant_central_force(const Vector2 &) override {}
	void add_constant_force(const Vector2 &, const Vector2 &) override {}
	void add_constant_torque(real_t) override {}
	void set_constant_force(const Vector2 &) override {}
	Vector2 get_constant_force() const override { return Vector2(); }
	void set_constant_torque(real_t) override {}
	real_t get_constant_torque() const override { return 0; }

	void set_sleep_state(bool) override {}
	bool is_sleeping() const override { return false; }

	void set_collision_layer(uint32_t) override {}
	uint32_t get_collision_layer() const override { return 0; }
	void set_collision_mask(uint32_t) override {}
	uint32_t get_collision_mask() const override { return 0; }

	int get_contact_count() const override { return 0; }
	Vector2 get_contact_local_position(int) const override { return Vector2(); }
	Vector2 get_contact_local_normal(int) const override { return Vector2(); }
	int get_contact_local_shape(int) const override { return 0; }
	Vector2 get_contact_local_velocity_at_position(int) const override { return Vector2(); }
	RID get_contact_collider(int) const override { return RID(); }
	Vector2 get_contact_collider_position(int) const override { return Vector2(); }
	ObjectID get_contact_collider_id(int) const override { return ObjectID(); }
	Object *get_contact_collider_object(int) const override { return nullptr; }
	int get_contact_collider_shape(int) const override { return 0; }
	Vector2 get_contact_collider_velocity_at_position(int) const override { return Vector2(); }
	Vector2 get_contact_impulse(int) const override { return Vector2(); }

	real_t get_step() const override { return 0; }
	void integrate_forces() override {}

	PhysicsDirectSpaceState2D *get_space_state() override { return space_state_dummy; }

	explicit PhysicsDirectBodyState2DDummy(PhysicsDirectSpaceState2D *p_space_state_dummy) :
			space_state_dummy(p_space_state_dummy) {}
};

class PhysicsServer2DDummy : public PhysicsServer2D {
	QNCLASS(PhysicsServer2DDummy, PhysicsServer2D);

	// Made by init and deleted by finish; null outside that span.
	PhysicsDirectBodyState2DDummy *body_state_dummy = nullptr;
	PhysicsDirectSpaceState2DDummy *space_state_dummy = nullptr;

public:
	RID world_boundary_shape_create() override { return RID(); }
	RID separation_ray_shape_create() override { return RID(); }
	RID segment_shape_create() override { return RID(); }
	RID circle_shape_create() override { return RID(); }
	RID rectangle_shape_create() override { return RID(); }
	RID capsule_shape_create() override { return RID(); }
	RID convex_polygon_shape_create() override { return RID(); }
	RID concave_polygon_shape_create() override { return RID(); }

	void shape_set_data(RID, const Variant &) override {}
	void shape_set_custom_solver_bias(RID, real_t) override {}

	// Every shape claims to be a circle, so callers that switch on the kind take a known branch.
	ShapeType shape_get_type(RID) const override { return SHAPE_CIRCLE; }
	Variant shape_get_data(RID) const override { return Variant(); }
	real_t shape_get_custom_solver_bias(RID) const override { return 0; }

	bool shape_collide(RID, const Transform2D &, const Vector2 &, RID, const Transform2D &, const Vector2 &, Vector2 *, int, int &) override { return false; }

	RID space_create() override { return RID(); }
	void space_set_active(RID, bool) override {}
	bool space_is_active(RID) const override { return false; }

	void space_set_param(RID, SpaceParameter, real_t) override {}
	real_t space_get_param(RID, SpaceParameter) const override { return 0; }

	PhysicsDirectSpaceState2D *space_get_direct_state(RID) override { return space_state_dummy; }

	void space_set_debug_contacts(RID, int) override {}
	Vector<Vector2> space_get_contacts(RID) const override { return Vector<Vector2>(); }
	int space_get_contact_count(RID) const override { return 0; }

	RID area_create() override { return RID(); }

	void area_set_space(RID, RID) override {}
	RID area_get_space(RID) const override { return RID(); }

	void area_add_shape(RID, RID, const Transform2D &, bool) override {}
	void area_set_shape(RID, int, RID) override {}
	void area_set_shape_transform(RID, int, const Transform2D &) override {}

	int area_get_shape_count(RID) const override { return 0; }
	RID area_get_shape(RID, int) const override { return RID(); }
	Transform2D area_get_shape_transform(RID, int) const override { return Transform2D(); }

	void area_remove_shape(RID, int) override {}
	void area_clear_shapes(RID) override {}

	void area_set_shape_disabled(RID, int, bool) override {}

	void area_attach_object_instance_id(RID, ObjectID) override {}
	ObjectID area_get_object_instance_id(RID) const override { return ObjectID(); }

	void area_attach_canvas_instance_id(RID, ObjectID) override {}
	ObjectID area_get_canvas_instance_id(RID) const override { return ObjectID(); }

	void area_set_param(RID, AreaParameter, const Variant &) override {}
	void area_set_transform(RID, const Transform2D &) override {}

	Variant area_get_param(RID, AreaParameter) const override { return Variant(); }
	Transform2D area_get_transform(RID) const override { return Transform2D(); }

	void area_set_collision_layer(RID, uint32_t) override {}
	uint32_t area_get_collision_layer(RID) const override { return 0; }

	void area_set_collision_mask(RID, uint32_t) override {}
	uint32_t area_get_collision_mask(RID) const override { return 0; }

	void area_set_monitorable(RID, bool) override {}
	void area_set_pickable(RID, bool) override {}

	void area_set_monitor_callback(RID, const Callable &) override {}
	void area_set_area_monitor_callback(RID, const Callable &) override {}

	RID body_create() override { return RID(); }

	void body_set_space(RID, RID) override {}
	RID body_get_space(RID) const override { return RID(); }

	void body_set_mode(RID, BodyMode) override {}
	BodyMode body_get_mode(RID) const override { return BODY_MODE_STATIC; }

	void body_add_shape(RID, RID, const Transform2D &, bool) override {}
	void body_set_shape(RID, int, RID) override {}
	void body_set_shape_transform(RID, int, const Transform2D &) override {}

	int body_get_shape_count(RID) const override { return 0; }
	RID body_get_shape(RID, int) const override { return RID(); }
	Transform2D body_get_shape_transform(RID, int) const override { return Transform2D(); }

	void body_set_shape_disabled(RID, int, bool) override {}
	void body_set_shape_as_one_way_collision(RID, int, bool, real_t) override {}

	void body_remove_shape(RID, int) override {}
	void body_clear_shapes(RID) override {}

	void body_attach_object_instance_id(RID, ObjectID) override {}
	ObjectID body_get_object_instance_id(RID) const override { return ObjectID(); }

	void body_attach_canvas_instance_id(RID, ObjectID) override {}
	ObjectID body_get_canvas_instance_id(RID) const override { return ObjectID(); }

	void body_set_continuous_collision_detection_mode(RID, CCDMode) override {}
	CCDMode body_get_continuous_collision_detection_mode(RID) const override { return CCD_MODE_DISABLED; }

	void body_set_collision_layer(RID, uint32_t) override {}
	uint32_t body_get_collision_layer(RID) const override { return 0; }

	void body_set_collision_mask(RID, uint32_t) override {}
	uint32_t body_get_collision_mask(RID) const override { return 0; }

	void body_set_collision_priority(RID, real_t) override {}
	real_t body_get_collision_priority(RID) const override { return 0; }

	void body_set_param(RID, BodyParameter, const Variant &) override {}
	Variant body_get_param(RID, BodyParameter) const override { return Variant(); }

	void body_reset_mass_properties(RID) override {}

	void body_set_state(RID, BodyState, const Variant &) override {}
	Variant body_get_state(RID, BodyState) const override { return Variant(); }

	void body_apply_central_impulse(RID, const Vector2 &) override {}
	void body_apply_torque_impulse(RID, real_t) override {}
	void body_apply_impulse(RID, const Vector2 &, const Vector2 &) override {}

	void body_apply_central_force(RID, const Vector2 &) override {}
	void body_apply_force(RID, const Vector2 &, const Vector2 &) override {}
	void body_apply_torque(RID, real_t) override {}

	void body_add_constant_central_force(RID, const Vector2 &) override {}
	void body_add_constant_force(RID, const Vector2 &, const Vector2 &) override {}
	void body_add_constant_torque(RID, real_t) override {}

	void body_set_constant_force(RID, const Vector2 &) override {}
	Vector2 body_get_constant_force(RID) const override { return Vector2(); }

	void body_set_constant_torque(RID, real_t) override {}
	real_t body_get_constant_torque(RID) const override { return 0; }

	void body_set_axis_velocity(RID, const Vector2 &) override {}

	void body_add_collision_exception(RID, RID) override {}
	void body_remove_collision_exception(RID, RID) override {}
	void body_get_collision_exceptions(RID, List<RID> *) override {}

	void body_set_max_contacts_reported(RID, int) override {}
	int body_get_max_contacts_reported(RID) const override { return 0; }

	void body_set_contacts_reported_depth_threshold(RID, real_t) override {}
	real_t body_get_contacts_reported_depth_threshold(RID) const override { return 0; }

	void body_set_omit_force_integration(RID, bool) override {}
	bool body_is_omitting_force_integration(RID) const override { return false; }

	void body_set_state_sync_callback(RID, const Callable &) override {}
	void body_set_force_integration_callback(RID, const Callable &, const Variant &) override {}

	bool body_collide_shape(RID, int, RID, const Transform2D &, const Vector2 &, Vector2 *, int, int &) override { return false; }

	void body_set_pickable(RID, bool) override {}

	PhysicsDirectBodyState2D *body_get_direct_state(RID) override { return body_state_dummy; }

	bool body_test_motion(RID, const MotionParameters &, MotionResult *) override { return false; }

	RID joint_create() override { return RID(); }

	void joint_clear(RID) override {}

	void joint_set_param(RID, JointParam, real_t) override {}
	real_t joint_get_param(RID, JointParam) const override { return 0; }

	void joint_disable_collisions_between_bodies(RID, bool) override {}
	bool joint_is_disabled_collisions_between_bodies(RID) const override { return false; }

	void joint_make_pin(RID, const Vector2 &, RID, RID) override {}
	void joint_make_groove(RID, const Vector2 &, const Vector2 &, const Vector2 &, RID, RID) override {}
	void joint_make_damped_spring(RID, const Vector2 &, const Vector2 &, RID, RID) override {}

	void pin_joint_set_param(RID, PinJointParam, real_t) override {}
	real_t pin_joint_get_param(RID, PinJointParam) const override { return 0; }

	void pin_joint_set_flag(RID, PinJointFlag, bool) override {}
	bool pin_joint_get_flag(RID, PinJointFlag) const override { return false; }

	void damped_spring_joint_set_param(RID, DampedSpringParam, real_t) override {}
	real_t damped_spring_joint_get_param(RID, DampedSpringParam) const override { return 0; }

	JointType joint_get_type(RID) const override { return JOINT_TYPE_PIN; }

	void free_rid(RID) override {}

	void set_active(bool) override {}
	void init() override;
	void step(real_t) override {}
	void sync() override {}
	void flush_queries() override {}
	void end_sync() override {}
	void finish() override;

	bool is_flushing_queries() const override { return false; }

	int get_process_info(ProcessInfo) override { return 0; }

	~PhysicsServer2DDummy() override;
};
