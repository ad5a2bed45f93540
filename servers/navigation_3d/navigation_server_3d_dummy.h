// NavigationServer3DDummy: a 3D navigation server that keeps nothing and does nothing, for projects that run
// without navigation. Every call returns at once, silently, with the empty value of its result.
#pragma once

#include "servers/navigation_3d/navigation_server_3d.h"

class NavigationServer3DDummy : public NavigationServer3D {
	QNCLASS(NavigationServer3DDummy, NavigationServer3D);

	static Array empty_rid_array() {
		Array array;
		array.set_typed(Variant::RID, StringName(), Variant());
		return array;
	}

public:
	// Maps.
	Array get_maps() const override { return empty_rid_array(); }
	RID map_create() override { return RID(); }
	void map_set_active(const RID &, bool) override {}
	bool map_is_active(const RID &) const override { return false; }
	void map_set_up(const RID &, const Vector3 &) override {}
	Vector3 map_get_up(const RID &) const override { return Vector3(); }
	void map_set_cell_size(const RID &, real_t) override {}
	real_t map_get_cell_size(const RID &) const override { return 0.0; }
	void map_set_cell_height(const RID &, real_t) override {}
	real_t map_get_cell_height(const RID &) const override { return 0.0; }
	void map_set_merge_rasterizer_cell_scale(const RID &, real_t) override {}
	real_t map_get_merge_rasterizer_cell_scale(const RID &) const override { return 1.0; }
	void map_set_use_edge_connections(const RID &, bool) override {}
	bool map_get_use_edge_connections(const RID &) const override { return false; }
	void map_set_edge_connection_margin(const RID &, real_t) override {}
	real_t map_get_edge_connection_margin(const RID &) const override { return 0.0; }
	void map_set_link_connection_radius(const RID &, real_t) override {}
	real_t map_get_link_connection_radius(const RID &) const override { return 0.0; }
	PackedVector3Array map_get_path(const RID &, const Vector3 &, const Vector3 &, bool, uint32_t) override { return PackedVector3Array(); }
	Vector3 map_get_closest_point_to_segment(const RID &, const Vector3 &, const Vector3 &, bool) const override { return Vector3(); }
	Vector3 map_get_closest_point(const RID &, const Vector3 &) const override { return Vector3(); }
	Vector3 map_get_closest_point_normal(const RID &, const Vector3 &) const override { return Vector3(); }
	RID map_get_closest_point_owner(const RID &, const Vector3 &) const override { return RID(); }
	Array map_get_links(const RID &) const override { return empty_rid_array(); }
	Array map_get_regions(const RID &) const override { return empty_rid_array(); }
	Array map_get_agents(const RID &) const override { return empty_rid_array(); }
	Array map_get_obstacles(const RID &) const override { return empty_rid_array(); }
	void map_force_update(const RID &) override {}
	uint32_t map_get_iteration_id(const RID &) const override { return 0; }
	void map_set_use_async_iterations(const RID &, bool) override {}
	bool map_get_use_async_iterations(const RID &) const override { return false; }
	Vector3 map_get_random_point(const RID &, uint32_t, bool) const override { return Vector3(); }

	// Regions.
	RID region_create() override { return RID(); }
	uint32_t region_get_iteration_id(const RID &) const override { return 0; }
	void region_set_use_async_iterations(const RID &, bool) override {}
	bool region_get_use_async_iterations(const RID &) const override { return false; }
	void region_set_enabled(const RID &, bool) override {}
	bool region_get_enabled(const RID &) const override { return false; }
	void region_set_use_edge_connections(const RID &, bool) override {}
	bool region_get_use_edge_connections(const RID &) const override { return false; }
	void region_set_enter_cost(const RID &, real_t) override {}
	real_t region_get_enter_cost(const RID &) const override { return 0.0; }
	void region_set_travel_cost(const RID &, real_t) override {}
	real_t region_get_travel_cost(const RID &) const override { return 0.0; }
	void region_set_owner_id(const RID &, ObjectID) override {}
	ObjectID region_get_owner_id(const RID &) const override { return ObjectID(); }
	bool region_owns_point(const RID &, const Vector3 &) const override { return false; }
	void region_set_map(const RID &, const RID &) override {}
	RID region_get_map(const RID &) const override { return RID(); }
	void region_set_navigation_layers(const RID &, uint32_t) override {}
	uint32_t region_get_navigation_layers(const RID &) const override { return 0; }
	void region_set_transform(const RID &, const Transform3D &) override {}
	Transform3D region_get_transform(const RID &) const override { return Transform3D(); }
	void region_set_navigation_mesh(const RID &, const Ref<NavigationMesh> &) override {}
	void region_bake_navigation_mesh(const Ref<NavigationMesh> &, Node *) override {}
	int region_get_connections_count(const RID &) const override { return 0; }
	Vector3 region_get_connection_pathway_start(const RID &, int) const override { return Vector3(); }
	Vector3 region_get_connection_pathway_end(const RID &, int) const override { return Vector3(); }
	Vector3 region_get_closest_point_to_segment(const RID &, const Vector3 &, const Vector3 &, bool) const override { return Vector3(); }
	Vector3 region_get_closest_point(const RID &, const Vector3 &) const override { return Vector3(); }
	Vector3 region_get_closest_point_normal(const RID &, const Vector3 &) const override { return Vector3(); }
	Vector3 region_get_random_point(const RID &, uint32_t, bool) const override { return Vector3(); }
	AABB region_get_bounds(const RID &) const override { return AABB(); }

	// Links.
	RID link_create() override { return RID(); }
	uint32_t link_get_iteration_id(const RID &) const override { return 0; }
	void link_set_map(const RID &, const RID &) override {}
	RID link_get_map(const RID &) const override { return RID(); }
	void link_set_enabled(const RID &, bool) override {}
	bool link_get_enabled(const RID &) const override { return false; }
	void link_set_bidirectional(const RID &, bool) override {}
	bool link_is_bidirectional(const RID &) const override { return false; }
	void link_set_navigation_layers(const RID &, uint32_t) override {}
	uint32_t link_get_navigation_layers(const RID &) const override { return 0; }
	void link_set_start_position(const RID &, const Vector3 &) override {}
	Vector3 link_get_start_position(const RID &) const override { return Vector3(); }
	void link_set_end_position(const RID &, const Vector3 &) override {}
	Vector3 link_get_end_position(const RID &) const override { return Vector3(); }
	void link_set_enter_cost(const RID &, real_t) override {}
	real_t link_get_enter_cost(const RID &) const override { return 0.0; }
	void link_set_travel_cost(const RID &, real_t) override {}
	real_t link_get_travel_cost(const RID &) const override { return 0.0; }
	void link_set_owner_id(const RID &, ObjectID) override {}
	ObjectID link_get_owner_id(const RID &) const override { return ObjectID(); }

	// Agents.
	RID agent_create() override { return RID(); }
	void agent_set_map(const RID &, const RID &) override {}
	RID agent_get_map(const RID &) const override { return RID(); }
	void agent_set_paused(const RID &, bool) override {}
	bool agent_get_paused(const RID &) const override { return false; }
	void agent_set_avoidance_enabled(const RID &, bool) override {}
	bool agent_get_avoidance_enabled(const RID &) const override { return false; }
	void agent_set_use_3d_avoidance(const RID &, bool) override {}
	bool agent_get_use_3d_avoidance(const RID &) const override { return false; }
	void agent_set_neighbor_distance(const RID &, real_t) override {}
	real_t agent_get_neighbor_distance(const RID &) const override { return 0.0; }
	void agent_set_max_neighbors(const RID &, int) override {}
	int agent_get_max_neighbors(const RID &) const override { return 0; }
	void agent_set_time_horizon_agents(const RID &, real_t) override {}
	real_t agent_get_time_horizon_agents(const RID &) const override { return 0.0; }
	void agent_set_time_horizon_obstacles(const RID &, real_t) override {}
	real_t agent_get_time_horizon_obstacles(const RID &) const override { return 0.0; }
	void agent_set_radius(const RID &, real_t) override {}
	real_t agent_get_radius(const RID &) const override { return 0.0; }
	void agent_set_height(const RID &, real_t) override {}
	real_t agent_get_height(const RID &) const override { return 0.0; }
	void agent_set_max_speed(const RID &, real_t) override {}
	real_t agent_get_max_speed(const RID &) const override { return 0.0; }
	void agent_set_velocity_forced(const RID &, const Vector3 &) override {}
	void agent_set_velocity(const RID &, const Vector3 &) override {}
	Vector3 agent_get_velocity(const RID &) const override { return Vector3(); }
	void agent_set_position(const RID &, const Vector3 &) override {}
	Vector3 agent_get_position(const RID &) const override { return Vector3(); }
	bool agent_is_map_changed(const RID &) const override { return false; }
	void agent_set_avoidance_callback(const RID &, const Callable &) override {}
	bool agent_has_avoidance_callback(const RID &) const override { return false; }
	void agent_set_avoidance_layers(const RID &, uint32_t) override {}
	uint32_t agent_get_avoidance_layers(const RID &) const override { return 0; }
	void agent_set_avoidance_mask(const RID &, uint32_t) override {}
	uint32_t agent_get_avoidance_mask(const RID &) const override { return 0; }
	void agent_set_avoidance_priority(const RID &, real_t) override {}
	real_t agent_get_avoidance_priority(const RID &) const override { return 0.0; }

	// Obstacles.
	RID obstacle_create() override { return RID(); }
	void obstacle_set_map(const RID &, const RID &) override {}
	RID obstacle_get_map(const RID &) const override { return RID(); }
	void obstacle_set_paused(const RID &, bool) override {}
	bool obstacle_get_paused(const RID &) const override { return false; }
	void obstacle_set_avoidance_enabled(const RID &, bool) override {}
	bool obstacle_get_avoidance_enabled(const RID &) const override { return false; }
	void obstacle_set_use_3d_avoidance(const RID &, bool) override {}
	bool obstacle_get_use_3d_avoidance(const RID &) const override { return false; }
	void obstacle_set_radius(const RID &, real_t) override {}
	real_t obstacle_get_radius(const RID &) const override { return 0.0; }
	void obstacle_set_height(const RID &, real_t) override {}
	real_t obstacle_get_height(const RID &) const override { return 0.0; }
	void obstacle_set_velocity(const RID &, const Vector3 &) override {}
	Vector3 obstacle_get_velocity(const RID &) const override { return Vector3(); }
	void obstacle_set_position(const RID &, const Vector3 &) override {}
	Vector3 obstacle_get_position(const RID &) const override { return Vector3(); }
	void obstacle_set_vertices(const RID &, const PackedVector3Array &) override {}
	PackedVector3Array obstacle_get_vertices(const RID &) const override { return PackedVector3Array(); }
	void obstacle_set_avoidance_layers(const RID &, uint32_t) override {}
	uint32_t obstacle_get_avoidance_layers(const RID &) const override { return 0; }

	// Path queries, source geometry and baking.
	void query_path(const Ref<NavigationPathQueryParameters3D> &, const Ref<NavigationPathQueryResult3D> &, const Callable &) override {}
	void parse_source_geometry_data(const Ref<NavigationMesh> &, const Ref<NavigationMeshSourceGeometryData3D> &, Node *, const Callable &) override {}
	void bake_from_source_geometry_data(const Ref<NavigationMesh> &, const Ref<NavigationMeshSourceGeometryData3D> &, const Callable &) override {}
	void bake_from_source_geometry_data_async(const Ref<NavigationMesh> &, const Ref<NavigationMeshSourceGeometryData3D> &, const Callable &) override {}
	bool is_baking_navigation_mesh(const Ref<NavigationMesh> &) const override { return false; }
	String get_baking_navigation_mesh_state_msg(const Ref<NavigationMesh> &) const override { return String(); }
	RID source_geometry_parser_create() override { return RID(); }
	void source_geometry_parser_set_callback(const RID &, const Callable &) override {}
	PackedVector3Array simplify_path(const PackedVector3Array &, real_t) override { return PackedVector3Array(); }

	// The server.
	void set_active(bool) override {}
	void process(double) override {}
	void physics_process(double) override {}
	void init() override {}
	void sync() override {}
	void finish() override {}
	void free_rid(const RID &) override {}
	int get_process_info(ProcessInfo) const override { return 0; }
};
