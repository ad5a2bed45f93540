// NavigationServer2DDummy: a 2D navigation server that keeps nothing and does nothing, for projects that run
// without navigation. Every call returns at once, silently, with the empty value of its result.
#pragma once

#include "servers/navigation_2d/navigation_server_2d.h"

class NavigationServer2DDummy : public NavigationServer2D {
	QNCLASS(NavigationServer2DDummy, NavigationServer2D);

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
	void map_set_cell_size(const RID &, real_t) override {}
	real_t map_get_cell_size(const RID &) const override { return 0.0; }
	void map_set_merge_rasterizer_cell_scale(const RID &, real_t) override {}
	real_t map_get_merge_rasterizer_cell_scale(const RID &) const override { return 1.0; }
	void map_set_use_edge_connections(const RID &, bool) override {}
	bool map_get_use_edge_connections(const RID &) const override { return false; }
	void map_set_edge_connection_margin(const RID &, real_t) override {}
	real_t map_get_edge_connection_margin(const RID &) const override { return 0.0; }
	void map_set_link_connection_radius(const RID &, real_t) override {}
	real_t map_get_link_connection_radius(const RID &) const override { return 0.0; }
	PackedVector2Array map_get_path(const RID &, const Vector2 &, const Vector2 &, bool, uint32_t) override { return PackedVector2Array(); }
	Vector2 map_get_closest_point(const RID &, const Vector2 &) const override { return Vector2(); }
	RID map_get_closest_point_owner(const RID &, const Vector2 &) const override { return RID(); }
	Array map_get_links(const RID &) const override { return empty_rid_array(); }
	Array map_get_regions(const RID &) const override { return empty_rid_array(); }
	Array map_get_agents(const RID &) const override { return empty_rid_array(); }
	Array map_get_obstacles(const RID &) const override { return empty_rid_array(); }
	void map_force_update(const RID &) override {}
	uint32_t map_get_iteration_id(const RID &) const override { return 0; }
	void map_set_use_async_iterations(const RID &, bool) override {}
	bool map_get_use_async_iterations(const RID &) const override { return false; }
	Vector2 map_get_random_point(const RID &, uint32_t, bool) const override { return Vector2(); }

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
	bool region_owns_point(const RID &, const Vector2 &) const override { return false; }
	void region_set_map(const RID &, const RID &) override {}
	RID region_get_map(const RID &) const override { return RID(); }
	void region_set_navigation_layers(const RID &, uint32_t) override {}
	uint32_t region_get_navigation_layers(const RID &) const override { return 0; }
	void region_set_transform(const RID &, const Transform2D &) override {}
	Transform2D region_get_transform(const RID &) const override { return Transform2D(); }
	void region_set_navigation_polygon(const RID &, const Ref<NavigationPolygon> &) override {}
	int region_get_connections_count(const RID &) const override { return 0; }
	Vector2 region_get_connection_pathway_start(const RID &, int) const override { return Vector2(); }
	Vector2 region_get_connection_pathway_end(const RID &, int) const override { return Vector2(); }
	Vector2 region_get_closest_point(const RID &, const Vector2 &) const override { return Vector2(); }
	Vector2 region_get_random_point(const RID &, uint32_t, bool) const override { return Vector2(); }
	Rect2 region_get_bounds(const RID &) const override { return Rect2(); }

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
	void link_set_start_position(const RID &, const Vector2 &) override {}
	Vector2 link_get_start_position(const RID &) const override { return Vector2(); }
	void link_set_end_position(const RID &, const Vector2 &) override {}
	Vector2 link_get_end_position(const RID &) const override { return Vector2(); }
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
	void agent_set_max_speed(const RID &, real_t) override {}
	real_t agent_get_max_speed(const RID &) const override { return 0.0; }
	void agent_set_velocity_forced(const RID &, const Vector2 &) override {}
	void agent_set_velocity(const RID &, const Vector2 &) override {}
	Vector2 agent_get_velocity(const RID &) const override { return Vector2(); }
	void agent_set_position(const RID &, const Vector2 &) override {}
	Vector2 agent_get_position(const RID &) const override { return Vector2(); }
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
	void obstacle_set_avoidance_enabled(const RID &, bool) override {}
	bool obstacle_get_avoidance_enabled(const RID &) const override { return false; }
	void obstacle_set_map(const RID &, const RID &) override {}
	RID obstacle_get_map(const RID &) const override { return RID(); }
	void obstacle_set_paused(const RID &, bool) override {}
	bool obstacle_get_paused(const RID &) const override { return false; }
	void obstacle_set_radius(const RID &, real_t) override {}
	real_t obstacle_get_radius(const RID &) const override { return 0.0; }
	void obstacle_set_velocity(const RID &, const Vector2 &) override {}
	Vector2 obstacle_get_velocity(const RID &) const override { return Vector2(); }
	void obstacle_set_position(const RID &, const Vector2 &) override {}
	Vector2 obstacle_get_position(const RID &) const override { return Vector2(); }
	void obstacle_set_vertices(const RID &, const PackedVector2Array &) override {}
	PackedVector2Array obstacle_get_vertices(const RID &) const override { return PackedVector2Array(); }
	void obstacle_set_avoidance_layers(const RID &, uint32_t) override {}
	uint32_t obstacle_get_avoidance_layers(const RID &) const override { return 0; }

	// Path queries.
	void query_path(const Ref<NavigationPathQueryParameters2D> &, const Ref<NavigationPathQueryResult2D> &, const Callable &) override {}

	// Source geometry and baking.
	void parse_source_geometry_data(const Ref<NavigationPolygon> &, const Ref<NavigationMeshSourceGeometryData2D> &, Node *, const Callable &) override {}
	void bake_from_source_geometry_data(const Ref<NavigationPolygon> &, const Ref<NavigationMeshSourceGeometryData2D> &, const Callable &) override {}
	void bake_from_source_geometry_data_async(const Ref<NavigationPolygon> &, const Ref<NavigationMeshSourceGeometryData2D> &, const Callable &) override {}
	bool is_baking_navigation_polygon(const Ref<NavigationPolygon> &) const override { return false; }
	RID source_geometry_parser_create() override { return RID(); }
	void source_geometry_parser_set_callback(const RID &, const Callable &) override {}

	// Path simplification.
	PackedVector2Array simplify_path(const PackedVector2Array &, real_t) override { return PackedVector2Array(); }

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
