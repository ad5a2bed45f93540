// PhysicsServer3DDummy: a 3D physics server that simulates nothing, for headless runs and for
// projects that switch 3D physics off; every query answers "nothing there".
#pragma once

#include "servers/physics_3d/physics_server_3d.h"

class PhysicsDirectSpaceState3DDummy : public PhysicsDirectSpaceState3D {
	QNCLASS(PhysicsDirectSpaceState3DDummy, PhysicsDirectSpaceState3D);

public:
	bool intersect_ray(const RayParameters &, RayResult &) override { return false; }
	int intersect_point(const PointParameters &, ShapeResult *, int) override { return 0; }
	int intersect_shape(const ShapeParameters &, ShapeResult *, int) override { return 0; }
	bool cast_motion(const ShapeParameters &, real_t &, real_t &, ShapeRestInfo *) override { return false; }
	bool collide_shape(const ShapeParameters &, Vector3 *, int, int &) override { return false; }
	bool rest_info(const ShapeParameters &, ShapeRestInfo *) override { return false; }
	Vector3 get_closest_point_to_object_volume(RID, const Vector3) const override { return Vector3(); }
};

class PhysicsDirectBodyState3DDummy : public PhysicsDirectBodyState3D {
	QNCLASS(PhysicsDirectBodyState3DDummy, PhysicsDirectBodyState3D);

	// Belongs to the server that made both.
	PhysicsDirectSpaceState3D *space_state_dummy = nullptr;

public:
	Vector3 get_total_gravity() const override { return Vector3(); }
	real_t get_total_angular_damp() const override { return 0; }
	real_t get_total_linear_damp() const override { return 0; }

	Vector3 get_center_of_mass() const override { return Vector3(); }
	Vector3 get_center_of_mass_local() const override { return Vector3(); }
	Basis get_principal_inertia_axes() const override { return Basis(); }
	real_t get_inverse_mass() const override { return 0; }
	Vector3 get_inverse_inertia() const override { return Vector3(); }
	Basis get_inverse_inertia_tensor() const override { return Basis(); }

	void set_linear_velocity(const Vector3 &) override {}
	Vector3 get_linear_velocity() const override { return Vector3(); }

	void set_angular_velocity(const Vector3 &) override {}
	Vector3 get_angular_velocity() const override { return Vector3(); }

	void set_transform(const Transform3D &) override {}
	Transform3D get_transform() const override { return Transform3D(); }

	Vector3 get_velocity_at_local_position(const Vector3 &) const override { return Vector3(); }

	void apply_central_impulse(const Vector3 &) override {}
	void apply_impulse(const Vector3 &, const Vector3 &) override {}
	void apply_torque_impulse(const Vector3 &) override {}

	void apply_central_force(const Vector3 &) override {}
	void apply_force(const Vector3 &, const Vector3 &) override {}
	void apply_torque(const Vector3 &) override {}

	void add_constant_central_force(const Vector3 &) override {}
	void add_constant_force(const Vector3 &, const Vector3 &) override {}
	void add_constant_torque(const Vector3 &) override {}

	void set_constant_force(const Vector3 &) override {}
	Vector3 get_constant_force() const override { return Vector3(); }

	void set_constant_torque(const Vector3 &) override {}
	Vector3 get_constant_torque() const override { return Vector3(); }

	void set_sleep_state(bool) override {}
	bool is_sleeping() const override { return false; }

	void set_collision_layer(uint32_t) override {}
	uint32_t get_collision_layer() const override { return 0; }

	void set_collision_mask(uint32_t) override {}
	uint32_t get_collision_mask() const override { return 0; }

	int get_contact_count() const override { return 0; }

	Vector3 get_contact_local_position(int) const override { return Vector3(); }
	Vector3 get_contact_local_normal(int) const override { return Vector3(); }
	Vector3 get_contact_impulse(int) const override { return Vector3(); }
	int get_contact_local_shape(int) const override { return 0; }
	Vector3 get_contact_local_velocity_at_position(int) const override { return Vector3(); }

	RID get_contact_collider(int) const override { return RID(); }
	Vector3 get_contact_collider_position(int) const override { return Vector3(); }
	ObjectID get_contact_collider_id(int) const override { return ObjectID(); }
	Object *get_contact_collider_object(int) const override { return nullptr; }
	int get_contact_collider_shape(int) const override { return 0; }
	Vector3 get_contact_collider_velocity_at_position(int) const override { return Vector3(); }

	real_t get_step() const override { return 0; }
	void integrate_forces() override {}

	PhysicsDirectSpaceState3D *get_space_state() override { return space_state_dummy; }

	explicit PhysicsDirectBodyState3DDummy(PhysicsDirectSpaceState3D *p_space_state_dummy) :
			space_state_dummy(p_space_state_dummy) {}
};

class PhysicsServer3DDummy : public PhysicsServer3D {
	QNCLASS(PhysicsServer3DDummy, PhysicsServer3D);

	// Made by init and deleted by finish; null outside that span.
	PhysicsDirectBodyState3DDummy *body_state_dummy = nullptr;
	PhysicsDirectSpaceState3DDummy *space_state_dummy = nullptr;

public:
	RID world_boundary_shape_create() override { return RID(); }
	RID separation_ray_shape_create() override { return RID(); }
	RID sphere_shape_create() override { return RID(); }
	RID box_shape_create() override { return RID(); }
	RID capsule_shape_create() override { return RID(); }
	RID cylinder_shape_create() override { return RID(); }
	RID convex_polygon_shape_create() override { return RID(); }
	RID concave_polygon_shape_create() override { return RID(); }
	RID heightmap_shape_create() override { return RID(); }
	RID custom_shape_create() override { return RID(); }

	void shape_set_data(RID, const Variant &) override {}
	void shape_set_custom_solver_bias(RID, real_t) override {}

	// Every shape claims to be a sphere, so callers that switch on the kind take a known branch.
	ShapeType shape_get_type(RID) const override { return SHAPE_SPHERE; }
	Variant shape_get_data(RID) const override { return Variant(); }

	void shape_set_margin(RID, real_t) override {}
	real_t shape_get_margin(RID) const override { return 0; }

	real_t shape_get_custom_solver_bias(RID) const override { return 0; }

	RID space_create() override { return RID(); }
	void space_set_active(RID, bool) override {}
	bool space_is_active(RID) const override { return false; }

	void space_set_param(RID, SpaceParameter, real_t) override {}
	real_t space_get_param(RID, SpaceParameter) const override { return 0; }

	PhysicsDirectSpaceState3D *space_get_direct_state(RID) override { return space_state_dummy; }

	void space_set_debug_contacts(RID, int) override {}
	Vector<Vector3> space_get_contacts(RID) const override { return Vector<Vector3>(); }
	int space_get_contact_count(RID) const override { return 0; }

	RID area_create() override { return RID(); }

	void area_set_space(RID, RID) override {}
	RID area_get_space(RID) const override { return RID(); }

	void area_add_shape(RID, RID, const Transform3D &, bool) override {}
	void area_set_shape(RID, int, RID) override {}
	void area_set_shape_transform(RID, int, const Transform3D &) override {}

	int area_get_shape_count(RID) const override { return 0; }
	RID area_get_shape(RID, int) const override { return RID(); }
	Transform3D area_get_shape_transform(RID, int) const override { return Transform3D(); }

	void area_remove_shape(RID, int) override {}
	void area_clear_shapes(RID) override {}

	void area_set_shape_disabled(RID, int, bool) override {}

	void area_attach_object_instance_id(RID, ObjectID) override {}
	ObjectID area_get_object_instance_id(RID) const override { return ObjectID(); }

	void area_set_param(RID, AreaParameter, const Variant &) override {}
	void area_set_transform(RID, const Transform3D &) override {}

	Variant area_get_param(RID, AreaParameter) const override { return Variant(); }
	Transform3D area_get_transform(RID) const override { return Transform3D(); }

	void area_set_collision_layer(RID, uint32_t) override {}
	uint32_t area_get_collision_layer(RID) const override { return 0; }

	void area_set_collision_mask(RID, uint32_t) override {}
	uint32_t area_get_collision_mask(RID) const override { return 0; }

	void area_set_monitorable(RID, bool) override {}

	void area_set_monitor_callback(RID, const Callable &) override {}
	void area_set_area_monitor_callback(RID, const Callable &) override {}

	void area_set_ray_pickable(RID, bool) override {}

	RID body_create() override { return RID(); }

	void body_set_space(RID, RID) override {}
	RID body_get_space(RID) const override { return RID(); }

	void body_set_mode(RID, BodyMode) override {}
	BodyMode body_get_mode(RID) const override { return BODY_MODE_STATIC; }

	void body_add_shape(RID, RID, const Transform3D &, bool) override {}
	void body_set_shape(RID, int, RID) override {}
	void body_set_shape_transform(RID, int, const Transform3D &) override {}

	int body_get_shape_count(RID) const override { return 0; }
	RID body_get_shape(RID, int) const override { return RID(); }
	Transform3D body_get_shape_transform(RID, int) const override { return Transform3D(); }

	void body_remove_shape(RID, int) override {}
	void body_clear_shapes(RID) override {}

	void body_set_shape_disabled(RID, int, bool) override {}

	void body_attach_object_instance_id(RID, ObjectID) override {}
	ObjectID body_get_object_instance_id(RID) const override { return ObjectID(); }

	void body_set_enable_continuous_collision_detection(RID, bool) override {}
	bool body_is_continuous_collision_detection_enabled(RID) const override { return false; }

	void body_set_collision_layer(RID, uint32_t) override {}
	uint32_t body_get_collision_layer(RID) const override { return 0; }

	void body_set_collision_mask(RID, uint32_t) override {}
	uint32_t body_get_collision_mask(RID) const override { return 0; }

	void body_set_collision_priority(RID, real_t) override {}
	real_t body_get_collision_priority(RID) const override { return 0; }

	void body_set_user_flags(RID, uint32_t) override {}
	uint32_t body_get_user_flags(RID) const override { return 0; }

	void body_set_param(RID, BodyParameter, const Variant &) override {}
	Variant body_get_param(RID, BodyParameter) const override { return Variant(); }

	void body_reset_mass_properties(RID) override {}

	void body_set_state(RID, BodyState, const Variant &) override {}
	Variant body_get_state(RID, BodyState) const override { return Variant(); }

	void body_apply_central_impulse(RID, const Vector3 &) override {}
	void body_apply_impulse(RID, const Vector3 &, const Vector3 &) override {}
	void body_apply_torque_impulse(RID, const Vector3 &) override {}

	void body_apply_central_force(RID, const Vector3 &) override {}
	void body_apply_force(RID, const Vector3 &, const Vector3 &) override {}
	void body_apply_torque(RID, const Vector3 &) override {}

	void body_add_constant_central_force(RID, const Vector3 &) override {}
	void body_add_constant_force(RID, const Vector3 &, const Vector3 &) override {}
	void body_add_constant_torque(RID, const Vector3 &) override {}

	void body_set_constant_force(RID, const Vector3 &) override {}
	Vector3 body_get_constant_force(RID) const override { return Vector3(); }

	void body_set_constant_torque(RID, const Vector3 &) override {}
	Vector3 body_get_constant_torque(RID) const override { return Vector3(); }

	void body_set_axis_velocity(RID, const Vector3 &) override {}

	void body_set_axis_lock(RID, BodyAxis, bool) override {}
	bool body_is_axis_locked(RID, BodyAxis) const override { return false; }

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

	void body_set_ray_pickable(RID, bool) override {}

	PhysicsDirectBodyState3D *body_get_direct_state(RID) override { return body_state_dummy; }

	bool body_test_motion(RID, const MotionParameters &, MotionResult *) override { return false; }

	RID soft_body_create() override { return RID(); }

	void soft_body_update_rendering_server(RID, PhysicsServer3DRenderingServerHandler *) override {}

	void soft_body_set_space(RID, RID) override {}
	RID soft_body_get_space(RID) const override { return RID(); }

	void soft_body_set_mesh(RID, RID) override {}

	AABB soft_body_get_bounds(RID) const override { return AABB(); }

	void soft_body_set_collision_layer(RID, uint32_t) override {}
	uint32_t soft_body_get_collision_layer(RID) const override { return 0; }

	void soft_body_set_collision_mask(RID, uint32_t) override {}
	uint32_t soft_body_get_collision_mask(RID) const override { return 0; }

	void soft_body_add_collision_exception(RID, RID) override {}
	void soft_body_remove_collision_exception(RID, RID) override {}
	void soft_body_get_collision_exceptions(RID, List<RID> *) override {}

	void soft_body_set_state(RID, BodyState, const Variant &) override {}
	Variant soft_body_get_state(RID, BodyState) const override { return Variant(); }

	void soft_body_set_transform(RID, const Transform3D &) override {}

	void soft_body_set_ray_pickable(RID, bool) override {}

	void soft_body_set_simulation_precision(RID, int) override {}
	int soft_body_get_simulation_precision(RID) const override { return 0; }

	void soft_body_set_total_mass(RID, real_t) override {}
	real_t soft_body_get_total_mass(RID) const override { return 0; }

	void soft_body_set_linear_stiffness(RID, real_t) override {}
	real_t soft_body_get_linear_stiffness(RID) const override { return 0; }

	void soft_body_set_shrinking_factor(RID, real_t) override {}
	real_t soft_body_get_shrinking_factor(RID) const override { return 0; }

	void soft_body_set_pressure_coefficient(RID, real_t) override {}
	real_t soft_body_get_pressure_coefficient(RID) const override { return 0; }

	void soft_body_set_damping_coefficient(RID, real_t) override {}
	real_t soft_body_get_damping_coefficient(RID) const override { return 0; }

	void soft_body_set_drag_coefficient(RID, real_t) override {}
	real_t soft_body_get_drag_coefficient(RID) const override { return 0; }

	void soft_body_move_point(RID, int, const Vector3 &) override {}
	Vector3 soft_body_get_point_global_position(RID, int) const override { return Vector3(); }

	void soft_body_apply_point_impulse(RID, int, const Vector3 &) override {}
	void soft_body_apply_point_force(RID, int, const Vector3 &) override {}
	void soft_body_apply_central_impulse(RID, const Vector3 &) override {}
	void soft_body_apply_central_force(RID, const Vector3 &) override {}

	void soft_body_remove_all_pinned_points(RID) override {}
	void soft_body_pin_point(RID, int, bool) override {}
	bool soft_body_is_point_pinned(RID, int) const override { return false; }

	RID joint_create() override { return RID(); }

	void joint_clear(RID) override {}

	JointType joint_get_type(RID) const override { return JOINT_TYPE_PIN; }

	void joint_set_solver_priority(RID, int) override {}
	int joint_get_solver_priority(RID) const override { return 0; }

	void joint_disable_collisions_between_bodies(RID, bool) override {}
	bool joint_is_disabled_collisions_between_bodies(RID) const override { return false; }

	void joint_make_pin(RID, RID, const Vector3 &, RID, const Vector3 &) override {}

	void pin_joint_set_param(RID, PinJointParam, real_t) override {}
	real_t pin_joint_get_param(RID, PinJointParam) const override { return 0; }

	void pin_joint_set_local_a(RID, const Vector3 &) override {}
	Vector3 pin_joint_get_local_a(RID) const override { return Vector3(); }

	void pin_joint_set_local_b(RID, const Vector3 &) override {}
	Vector3 pin_joint_get_local_b(RID) const override { return Vector3(); }

	void joint_make_hinge(RID, RID, const Transform3D &, RID, const Transform3D &) override {}
	void joint_make_hinge_simple(RID, RID, const Vector3 &, const Vector3 &, RID, const Vector3 &, const Vector3 &) override {}

	void hinge_joint_set_param(RID, HingeJointParam, real_t) override {}
	real_t hinge_joint_get_param(RID, HingeJointParam) const override { return 0; }

	void hinge_joint_set_flag(RID, HingeJointFlag, bool) override {}
	bool hinge_joint_get_flag(RID, HingeJointFlag) const override { return false; }

	void joint_make_slider(RID, RID, const Transform3D &, RID, const Transform3D &) override {}

	void slider_joint_set_param(RID, SliderJointParam, real_t) override {}
	real_t slider_joint_get_param(RID, SliderJointParam) const override { return 0; }

	void joint_make_cone_twist(RID, RID, const Transform3D &, RID, const Transform3D &) override {}

	void cone_twist_joint_set_param(RID, ConeTwistJointParam, real_t) override {}
	real_t cone_twist_joint_get_param(RID, ConeTwistJointParam) const override { return 0; }

	void joint_make_generic_6dof(RID, RID, const Transform3D &, RID, const Transform3D &) override {}

	void generic_6dof_joint_set_param(RID, Vector3::Axis, G6DOFJointAxisParam, real_t) override {}
	real_t generic_6dof_joint_get_param(RID, Vector3::Axis, G6DOFJointAxisParam) const override { return 0; }

	void generic_6dof_joint_set_flag(RID, Vector3::Axis, G6DOFJointAxisFlag, bool) override {}
	bool generic_6dof_joint_get_flag(RID, Vector3::Axis, G6DOFJointAxisFlag) const override { return false; }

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

	~PhysicsServer3DDummy() override;
};
