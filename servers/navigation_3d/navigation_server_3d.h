// NavigationServer3D: the abstract 3D navigation server. Maps, regions, links, avoidance agents
// and obstacles live inside the server and are named by RIDs; the class also keeps the
// process-wide registry of source geometry parsers.
#pragma once

#include "core/math/aabb.h"
#include "core/math/transform_3d.h"
#include "core/math/vector3.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/os/rw_lock.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/templates/rid_owner.h"
#include "core/variant/array.h"
#include "core/variant/binder_common.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"
#include "servers/navigation_3d/navigation_path_query_parameters_3d.h"
#include "servers/navigation_3d/navigation_path_query_result_3d.h"

class NavigationMesh;
class NavigationMeshSourceGeometryData3D;
class Node;

// One source geometry parser: a parse calls its callback for every node it visits.
struct NavMeshGeometryParser3D {
	RID self;
	Callable callback;
};

// Exactly one server of this class exists while the engine runs; its manager creates it, calls
// init, and at shutdown calls finish and deletes it. Every navigation operation is pure: the
// order of the declarations is fixed, since extensions index the operations by slot.
class NavigationServer3D : public Object {
	QNCLASS(NavigationServer3D, Object);

	static inline NavigationServer3D *singleton = nullptr;

	bool debug_enabled = false;

protected:
	static void _bind_methods();

	// The parser registry outlives any one server object. The pool does no locking of its own:
	// every access to it and to the list goes through the lock.
	static inline RWLock geometry_parser_rwlock;
	static inline RID_Alloc<NavMeshGeometryParser3D> geometry_parser_owner;
	static inline LocalVector<NavMeshGeometryParser3D *> generator_parsers;

	// Signatures kept for callers built against the earlier forms.
	PackedVector3Array _map_get_path_bind_compat_100129(const RID &p_map, const Vector3 &p_origin, const Vector3 &p_destination, bool p_optimize, uint32_t p_navigation_layers = 1) const;
	void _query_path_bind_compat_100129(const Ref<NavigationPathQueryParameters3D> &p_query_parameters, const Ref<NavigationPathQueryResult3D> &p_query_result) const;
	static void _bind_compatibility_methods();

public:
	enum ProcessInfo {
		INFO_ACTIVE_MAPS,
		INFO_REGION_COUNT,
		INFO_AGENT_COUNT,
		INFO_LINK_COUNT,
		INFO_POLYGON_COUNT,
		INFO_EDGE_COUNT,
		INFO_EDGE_MERGE_COUNT,
		INFO_EDGE_CONNECTION_COUNT,
		INFO_EDGE_FREE_COUNT,
		INFO_OBSTACLE_COUNT,
	};

	static NavigationServer3D *get_singleton() { return singleton; }

	// Maps. Lists of RIDs are arrays typed to RID.
	virtual Array get_maps() const = 0;
	virtual RID map_create() = 0;
	virtual void map_set_active(const RID &p_map, bool p_active) = 0;
	virtual bool map_is_active(const RID &p_map) const = 0;
	virtual void map_set_up(const RID &p_map, const Vector3 &p_up) = 0;
	virtual Vector3 map_get_up(const RID &p_map) const = 0;
	virtual void map_set_cell_size(const RID &p_map, real_t p_cell_size) = 0;
	virtual real_t map_get_cell_size(const RID &p_map) const = 0;
	virtual void map_set_cell_height(const RID &p_map, real_t p_cell_height) = 0;
	virtual real_t map_get_cell_height(const RID &p_map) const = 0;
	virtual void map_set_merge_rasterizer_cell_scale(const RID &p_map, real_t p_scale) = 0;
	virtual real_t map_get_merge_rasterizer_cell_scale(const RID &p_map) const = 0;
	virtual void map_set_use_edge_connections(const RID &p_map, bool p_enabled) = 0;
	virtual bool map_get_use_edge_connections(const RID &p_map) const = 0;
	virtual void map_set_edge_connection_margin(const RID &p_map, real_t p_margin) = 0;
	virtual real_t map_get_edge_connection_margin(const RID &p_map) const = 0;
	virtual void map_set_link_connection_radius(const RID &p_map, real_t p_radius) = 0;
	virtual real_t map_get_link_connection_radius(const RID &p_map) const = 0;
	virtual PackedVector3Array map_get_path(const RID &p_map, const Vector3 &p_origin, const Vector3 &p_destination, bool p_optimize, uint32_t p_navigation_layers = 1) = 0;
	virtual Vector3 map_get_closest_point_to_segment(const RID &p_map, const Vector3 &p_start, const Vector3 &p_end, bool p_use_collision = false) const = 0;
	virtual Vector3 map_get_closest_point(const RID &p_map, const Vector3 &p_to_point) const = 0;
	virtual Vector3 map_get_closest_point_normal(const RID &p_map, const Vector3 &p_to_point) const = 0;
	virtual RID map_get_closest_point_owner(const RID &p_map, const Vector3 &p_to_point) const = 0;
	virtual Array map_get_links(const RID &p_map) const = 0;
	virtual Array map_get_regions(const RID &p_map) const = 0;
	virtual Array map_get_agents(const RID &p_map) const = 0;
	virtual Array map_get_obstacles(const RID &p_map) const = 0;
	virtual void map_force_update(const RID &p_map) = 0;
	virtual uint32_t map_get_iteration_id(const RID &p_map) const = 0;
	virtual void map_set_use_async_iterations(const RID &p_map, bool p_enabled) = 0;
	virtual bool map_get_use_async_iterations(const RID &p_map) const = 0;
	virtual Vector3 map_get_random_point(const RID &p_map, uint32_t p_navigation_layers, bool p_uniformly) const = 0;

	// Regions.
	virtual RID region_create() = 0;
	virtual uint32_t region_get_iteration_id(const RID &p_region) const = 0;
	virtual void region_set_use_async_iterations(const RID &p_region, bool p_enabled) = 0;
	virtual bool region_get_use_async_iterations(const RID &p_region) const = 0;
	virtual void region_set_enabled(const RID &p_region, bool p_enabled) = 0;
	virtual bool region_get_enabled(const RID &p_region) const = 0;
	virtual void region_set_use_edge_connections(const RID &p_region, bool p_enabled) = 0;
	virtual bool region_get_use_edge_connections(const RID &p_region) const = 0;
	virtual void region_set_enter_cost(const RID &p_region, real_t p_enter_cost) = 0;
	virtual real_t region_get_enter_cost(const RID &p_region) const = 0;
	virtual void region_set_travel_cost(const RID &p_region, real_t p_travel_cost) = 0;
	virtual real_t region_get_travel_cost(const RID &p_region) const = 0;
	virtual void region_set_owner_id(const RID &p_region, ObjectID p_owner_id) = 0;
	virtual ObjectID region_get_owner_id(const RID &p_region) const = 0;
	virtual bool region_owns_point(const RID &p_region, const Vector3 &p_point) const = 0;
	virtual void region_set_map(const RID &p_region, const RID &p_map) = 0;
	virtual RID region_get_map(const RID &p_region) const = 0;
	virtual void region_set_navigation_layers(const RID &p_region, uint32_t p_navigation_layers) = 0;
	virtual uint32_t region_get_navigation_layers(const RID &p_region) const = 0;
	virtual void region_set_transform(const RID &p_region, const Transform3D &p_transform) = 0;
	virtual Transform3D region_get_transform(const RID &p_region) const = 0;
	virtual void region_set_navigation_mesh(const RID &p_region, const Ref<NavigationMesh> &p_navigation_mesh) = 0;
	virtual void region_bake_navigation_mesh(const Ref<NavigationMesh> &p_navigation_mesh, Node *p_root_node) = 0;
	virtual int region_get_connections_count(const RID &p_region) const = 0;
	virtual Vector3 region_get_connection_pathway_start(const RID &p_region, int p_connection) const = 0;
	virtual Vector3 region_get_connection_pathway_end(const RID &p_region, int p_connection) const = 0;
	virtual Vector3 region_get_closest_point_to_segment(const RID &p_region, const Vector3 &p_start, const Vector3 &p_end, bool p_use_collision = false) const = 0;
	virtual Vector3 region_get_closest_point(const RID &p_region, const Vector3 &p_to_point) const = 0;
	virtual Vector3 region_get_closest_point_normal(const RID &p_region, const Vector3 &p_to_point) const = 0;
	virtual Vector3 region_get_random_point(const RID &p_region, uint32_t p_navigation_layers, bool p_uniformly) const = 0;
	virtual AABB region_get_bounds(const RID &p_region) const = 0;

	// Links.
	virtual RID link_create() = 0;
	virtual uint32_t link_get_iteration_id(const RID &p_link) const = 0;
	virtual void link_set_map(const RID &p_link, const RID &p_map) = 0;
	virtual RID link_get_map(const RID &p_link) const = 0;
	virtual void link_set_enabled(const RID &p_link, bool p_enabled) = 0;
	virtual bool link_get_enabled(const RID &p_link) const = 0;
	virtual void link_set_bidirectional(const RID &p_link, bool p_bidirectional) = 0;
	virtual bool link_is_bidirectional(const RID &p_link) const = 0;
	virtual void link_set_navigation_layers(const RID &p_link, uint32_t p_navigation_layers) = 0;
	virtual uint32_t link_get_navigation_layers(const RID &p_link) const = 0;
	virtual void link_set_start_position(const RID &p_link, const Vector3 &p_position) = 0;
	virtual Vector3 link_get_start_position(const RID &p_link) const = 0;
	virtual void link_set_end_position(const RID &p_link, const Vector3 &p_position) = 0;
	virtual Vector3 link_get_end_position(const RID &p_link) const = 0;
	virtual void link_set_enter_cost(const RID &p_link, real_t p_enter_cost) = 0;
	virtual real_t link_get_enter_cost(const RID &p_link) const = 0;
	virtual void link_set_travel_cost(const RID &p_link, real_t p_travel_cost) = 0;
	virtual real_t link_get_travel_cost(const RID &p_link) const = 0;
	virtual void link_set_owner_id(const RID &p_link, ObjectID p_owner_id) = 0;
	virtual ObjectID link_get_owner_id(const RID &p_link) const = 0;

	// Agents.
	virtual RID agent_create() = 0;
	virtual void agent_set_map(const RID &p_agent, const RID &p_map) = 0;
	virtual RID agent_get_map(const RID &p_agent) const = 0;
	virtual void agent_set_paused(const RID &p_agent, bool p_paused) = 0;
	virtual bool agent_get_paused(const RID &p_agent) const = 0;
	virtual void agent_set_avoidance_enabled(const RID &p_agent, bool p_enabled) = 0;
	virtual bool agent_get_avoidance_enabled(const RID &p_agent) const = 0;
	virtual void agent_set_use_3d_avoidance(const RID &p_agent, bool p_enabled) = 0;
	virtual bool agent_get_use_3d_avoidance(const RID &p_agent) const = 0;
	virtual void agent_set_neighbor_distance(const RID &p_agent, real_t p_distance) = 0;
	virtual real_t agent_get_neighbor_distance(const RID &p_agent) const = 0;
	virtual void agent_set_max_neighbors(const RID &p_agent, int p_count) = 0;
	virtual int agent_get_max_neighbors(const RID &p_agent) const = 0;
	virtual void agent_set_time_horizon_agents(const RID &p_agent, real_t p_time_horizon) = 0;
	virtual real_t agent_get_time_horizon_agents(const RID &p_agent) const = 0;
	virtual void agent_set_time_horizon_obstacles(const RID &p_agent, real_t p_time_horizon) = 0;
	virtual real_t agent_get_time_horizon_obstacles(const RID &p_agent) const = 0;
	virtual void agent_set_radius(const RID &p_agent, real_t p_radius) = 0;
	virtual real_t agent_get_radius(const RID &p_agent) const = 0;
	virtual void agent_set_height(const RID &p_agent, real_t p_height) = 0;
	virtual real_t agent_get_height(const RID &p_agent) const = 0;
	virtual void agent_set_max_speed(const RID &p_agent, real_t p_max_speed) = 0;
	virtual real_t agent_get_max_speed(const RID &p_agent) const = 0;
	virtual void agent_set_velocity_forced(const RID &p_agent, const Vector3 &p_velocity) = 0;
	virtual void agent_set_velocity(const RID &p_agent, const Vector3 &p_velocity) = 0;
	virtual Vector3 agent_get_velocity(const RID &p_agent) const = 0;
	virtual void agent_set_position(const RID &p_agent, const Vector3 &p_position) = 0;
	virtual Vector3 agent_get_position(const RID &p_agent) const = 0;
	virtual bool agent_is_map_changed(const RID &p_agent) const = 0;
	virtual void agent_set_avoidance_callback(const RID &p_agent, const Callable &p_callback) = 0;
	virtual bool agent_has_avoidance_callback(const RID &p_agent) const = 0;
	virtual void agent_set_avoidance_layers(const RID &p_agent, uint32_t p_layers) = 0;
	virtual uint32_t agent_get_avoidance_layers(const RID &p_agent) const = 0;
	virtual void agent_set_avoidance_mask(const RID &p_agent, uint32_t p_mask) = 0;
	virtual uint32_t agent_get_avoidance_mask(const RID &p_agent) const = 0;
	virtual void agent_set_avoidance_priority(const RID &p_agent, real_t p_priority) = 0;
	virtual real_t agent_get_avoidance_priority(const RID &p_agent) const = 0;

	// Obstacles.
	virtual RID obstacle_create() = 0;
	virtual void obstacle_set_map(const RID &p_obstacle, const RID &p_map) = 0;
	virtual RID obstacle_get_map(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_paused(const RID &p_obstacle, bool p_paused) = 0;
	virtual bool obstacle_get_paused(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_avoidance_enabled(const RID &p_obstacle, bool p_enabled) = 0;
	virtual bool obstacle_get_avoidance_enabled(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_use_3d_avoidance(const RID &p_obstacle, bool p_enabled) = 0;
	virtual bool obstacle_get_use_3d_avoidance(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_radius(const RID &p_obstacle, real_t p_radius) = 0;
	virtual real_t obstacle_get_radius(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_height(const RID &p_obstacle, real_t p_height) = 0;
	virtual real_t obstacle_get_height(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_velocity(const RID &p_obstacle, const Vector3 &p_velocity) = 0;
	virtual Vector3 obstacle_get_velocity(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_position(const RID &p_obstacle, const Vector3 &p_position) = 0;
	virtual Vector3 obstacle_get_position(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_vertices(const RID &p_obstacle, const PackedVector3Array &p_vertices) = 0;
	virtual PackedVector3Array obstacle_get_vertices(const RID &p_obstacle) const = 0;
	virtual void obstacle_set_avoidance_layers(const RID &p_obstacle, uint32_t p_layers) = 0;
	virtual uint32_t obstacle_get_avoidance_layers(const RID &p_obstacle) const = 0;

	// Path queries, source geometry and baking.
	virtual void query_path(const Ref<NavigationPathQueryParameters3D> &p_parameters, const Ref<NavigationPathQueryResult3D> &p_result, const Callable &p_callback = Callable()) = 0;
	virtual void parse_source_geometry_data(const Ref<NavigationMesh> &p_navigation_mesh, const Ref<NavigationMeshSourceGeometryData3D> &p_source_geometry_data, Node *p_root_node, const Callable &p_callback = Callable()) = 0;
	virtual void bake_from_source_geometry_data(const Ref<NavigationMesh> &p_navigation_mesh, const Ref<NavigationMeshSourceGeometryData3D> &p_source_geometry_data, const Callable &p_callback = Callable()) = 0;
	virtual void bake_from_source_geometry_data_async(const Ref<NavigationMesh> &p_navigation_mesh, const Ref<NavigationMeshSourceGeometryData3D> &p_source_geometry_data, const Callable &p_callback = Callable()) = 0;
	virtual bool is_baking_navigation_mesh(const Ref<NavigationMesh> &p_navigation_mesh) const = 0;
	virtual String get_baking_navigation_mesh_state_msg(const Ref<NavigationMesh> &p_navigation_mesh) const = 0;
	// These two and free_rid have base bodies that keep the parser registry; an implementation
	// calls them (or repeats their work) from its overrides.
	virtual RID source_geometry_parser_create() = 0;
	virtual void source_geometry_parser_set_callback(const RID &p_parser, const Callable &p_callback) = 0;
	virtual PackedVector3Array simplify_path(const PackedVector3Array &p_path, real_t p_epsilon) = 0;

	// The server.
	virtual void set_active(bool p_active) = 0;
	virtual void process(double p_delta) = 0;
	virtual void physics_process(double p_delta) = 0;
	virtual void init() = 0;
	virtual void sync() = 0;
	virtual void finish() = 0;
	virtual void free_rid(const RID &p_rid) = 0;
	virtual int get_process_info(ProcessInfo p_process_info) const = 0;

	// Whether the server draws its debug shapes.
	void set_debug_enabled(bool p_enabled) { debug_enabled = p_enabled; }
	bool get_debug_enabled() const { return debug_enabled; }

	NavigationServer3D();
	~NavigationServer3D() override;
};

VARIANT_ENUM_CAST(NavigationServer3D::ProcessInfo);
