// Tests of the dummy navigation servers, run for both dimensions: every answer is the empty value
// of its type, nothing is reported, and callbacks and result objects are left alone.
#include "servers/navigation_3d/navigation_server_3d_dummy.h"

#include "scene/resources/2d/navigation_mesh_source_geometry_data_2d.h"
#include "scene/resources/2d/navigation_polygon.h"
#include "scene/resources/3d/navigation_mesh_source_geometry_data_3d.h"
#include "scene/resources/navigation_mesh.h"

#include "tests/core/object/signal_test_support.h"
#include "tests/servers/navigation_3d/navigation_test_support.h"

namespace {

template <typename Nav>
class NavigationDummyTest : public NavigationTest<Nav> {
protected:
	typename Nav::Dummy *server = nullptr;

	void SetUp() override {
		NavigationTest<Nav>::SetUp();
		server = memnew(typename Nav::Dummy);
	}
	void TearDown() override {
		memdelete(server);
		NavigationTest<Nav>::TearDown();
	}
};

TYPED_TEST_SUITE(NavigationDummyTest, NavDimensions, NavDimensionNames);

TYPED_TEST(NavigationDummyTest, CreatorsGiveTheEmptyRidAndGettersZeroSilently) {
	using Vec = typename TypeParam::Vec;
	// Through the interface, as callers use it, so its default arguments apply.
	typename TypeParam::Server *s = this->server;
	const RID map = s->map_create();
	const RID region = s->region_create();
	const RID link = s->link_create();
	const RID agent = s->agent_create();
	const RID obstacle = s->obstacle_create();
	for (const RID &rid : { map, region, link, agent, obstacle, s->source_geometry_parser_create() }) {
		EXPECT_EQ(rid, RID());
	}
	s->map_set_active(map, true);
	s->map_set_cell_size(map, 4.0);
	s->region_set_map(region, map);
	s->agent_set_map(agent, map);
	s->agent_set_radius(agent, 2.0);
	s->map_force_update(map);

	EXPECT_FALSE(s->map_is_active(map));
	EXPECT_EQ(s->map_get_cell_size(map), 0.0);
	EXPECT_EQ(s->map_get_edge_connection_margin(map), 0.0);
	EXPECT_EQ(s->map_get_link_connection_radius(map), 0.0);
	EXPECT_FALSE(s->map_get_use_edge_connections(map));
	EXPECT_FALSE(s->map_get_use_async_iterations(map));
	EXPECT_EQ(s->map_get_iteration_id(map), 0u);
	EXPECT_EQ(s->map_get_closest_point(map, TypeParam::vec(1, 2)), Vec());
	EXPECT_EQ(s->map_get_closest_point_owner(map, TypeParam::vec(1, 2)), RID());
	EXPECT_EQ(s->map_get_random_point(map, 1, true), Vec());
	EXPECT_TRUE(s->map_get_path(map, TypeParam::vec(0, 0), TypeParam::vec(5, 5), true).is_empty());
	EXPECT_TRUE(s->map_get_regions(map).is_empty());

	EXPECT_EQ(s->region_get_map(region), RID());
	EXPECT_FALSE(s->region_get_enabled(region));
	EXPECT_FALSE(s->region_owns_point(region, Vec()));
	EXPECT_EQ(s->region_get_owner_id(region), ObjectID());
	EXPECT_EQ(s->region_get_enter_cost(region), 0.0);
	EXPECT_EQ(s->region_get_travel_cost(region), 0.0);
	EXPECT_EQ(s->region_get_navigation_layers(region), 0u);
	EXPECT_EQ(s->region_get_connections_count(region), 0);
	EXPECT_EQ(s->region_get_connection_pathway_start(region, -1), Vec());
	EXPECT_EQ(s->region_get_bounds(region), typename TypeParam::Bounds());

	EXPECT_EQ(s->link_get_map(link), RID());
	EXPECT_FALSE(s->link_is_bidirectional(link));
	EXPECT_EQ(s->link_get_start_position(link), Vec());
	EXPECT_EQ(s->link_get_owner_id(link), ObjectID());

	EXPECT_EQ(s->agent_get_map(agent), RID());
	EXPECT_FALSE(s->agent_get_paused(agent));
	EXPECT_FALSE(s->agent_is_map_changed(agent));
	EXPECT_FALSE(s->agent_has_avoidance_callback(agent));
	EXPECT_EQ(s->agent_get_radius(agent), 0.0);
	EXPECT_EQ(s->agent_get_max_speed(agent), 0.0);
	EXPECT_EQ(s->agent_get_max_neighbors(agent), 0);
	EXPECT_EQ(s->agent_get_avoidance_layers(agent), 0u);
	EXPECT_EQ(s->agent_get_avoidance_mask(agent), 0u);
	EXPECT_EQ(s->agent_get_avoidance_priority(agent), 0.0);
	EXPECT_EQ(s->agent_get_velocity(agent), Vec());

	EXPECT_EQ(s->obstacle_get_map(obstacle), RID());
	EXPECT_EQ(s->obstacle_get_radius(obstacle), 0.0);
	EXPECT_EQ(s->obstacle_get_position(obstacle), Vec());
	EXPECT_TRUE(s->obstacle_get_vertices(obstacle).is_empty());
	EXPECT_EQ(s->obstacle_get_avoidance_layers(obstacle), 0u);

	for (int info = TypeParam::Server::INFO_ACTIVE_MAPS; info <= TypeParam::Server::INFO_OBSTACLE_COUNT + 1; info++) {
		EXPECT_EQ(s->get_process_info(typename TypeParam::Server::ProcessInfo(info)), 0) << info;
	}
	s->free_rid(map);
	s->free_rid(RID::from_uint64(12345));
	this->capture->expect_none();
}

TYPED_TEST(NavigationDummyTest, TwoAnswersAreNotZero) {
	// The neutral scale is 1 and the neutral placement the identity, not all zeros.
	EXPECT_EQ(this->server->map_get_merge_rasterizer_cell_scale(RID()), 1.0);
	EXPECT_EQ(this->server->region_get_transform(RID()), typename TypeParam::Xform());
}

TYPED_TEST(NavigationDummyTest, RidListsAreEmptyAndTypedToRid) {
	auto *s = this->server;
	const RID map = s->map_create();
	for (Array list : { s->get_maps(), s->map_get_links(map), s->map_get_regions(map), s->map_get_agents(map), s->map_get_obstacles(map) }) {
		EXPECT_TRUE(list.is_empty());
		EXPECT_TRUE(list.is_typed());
		EXPECT_EQ(list.get_typed_builtin(), uint32_t(Variant::RID));
		list.push_back(RID::from_uint64(3));
		EXPECT_EQ(list.size(), 1);
	}
	this->capture->expect_none();

	// A new list each time, so what a caller appends stays with that caller.
	Array maps = s->get_maps();
	maps.push_back(7);
	EXPECT_TRUE(maps.is_empty());
	EXPECT_FALSE(this->capture->reports.empty());
	this->capture->take();
	EXPECT_TRUE(s->get_maps().is_empty());
}

TYPED_TEST(NavigationDummyTest, PathQueryAndPathsLeaveEverythingUntouched) {
	using Vec = typename TypeParam::Vec;
	// Through the interface, as callers use it, so its default arguments apply.
	typename TypeParam::Server *s = this->server;
	Ref<typename TypeParam::Result> result;
	result.instantiate();
	Vector<Vec> path;
	path.push_back(TypeParam::vec(1, 1));
	path.push_back(TypeParam::vec(2, 3));
	path.push_back(TypeParam::vec(4, 4));
	result->set_path(path);
	Vector<int32_t> types;
	types.push_back(0);
	result->set_path_types(types);
	Array rids = result->get_path_rids();
	rids.push_back(RID::from_uint64(9));
	Vector<int64_t> owners;
	owners.push_back(77);
	result->set_path_owner_ids(owners);
	result->set_path_length(5.5f);

	std::vector<int> calls;
	Ref<typename TypeParam::Params> parameters;
	parameters.instantiate();
	s->query_path(parameters, result, tagging_callable(&calls, 1));
	s->query_path(Ref<typename TypeParam::Params>(), Ref<typename TypeParam::Result>());

	EXPECT_EQ(result->get_path(), path);
	EXPECT_EQ(result->get_path_types(), types);
	EXPECT_EQ(result->get_path_rids().size(), 1);
	EXPECT_EQ(result->get_path_owner_ids(), owners);
	EXPECT_EQ(result->get_path_length(), 5.5f);

	// Bakes finish at once without ever calling back, and nothing counts as baking.
	s->bake_from_source_geometry_data({}, {}, tagging_callable(&calls, 2));
	s->bake_from_source_geometry_data_async({}, {}, tagging_callable(&calls, 3));
	s->parse_source_geometry_data({}, {}, nullptr, tagging_callable(&calls, 4));
	s->source_geometry_parser_set_callback(RID(), tagging_callable(&calls, 5));
	s->agent_set_avoidance_callback(RID(), tagging_callable(&calls, 6));
	s->process(0.016);
	s->physics_process(0.016);
	s->sync();
	EXPECT_TRUE(calls.empty());

	EXPECT_TRUE(s->simplify_path(path, 0.5).is_empty());
	EXPECT_TRUE(s->map_get_path(RID(), TypeParam::vec(0, 0), TypeParam::vec(9, 9), false, 0xffffffff).is_empty());
	this->capture->expect_none();
}

using NavigationDummy3DTest = NavigationTest<Nav3D>;
using NavigationDummy2DTest = NavigationTest<Nav2D>;

TEST_F(NavigationDummy3DTest, AnswersOfTheThirdDimension) {
	NavigationServer3D *s = memnew(NavigationServer3DDummy);
	// Zero, not the up direction: the dummy has no map to ask.
	EXPECT_EQ(s->map_get_up(RID()), Vector3());
	EXPECT_EQ(s->map_get_cell_height(RID()), 0.0);
	EXPECT_EQ(s->map_get_closest_point_normal(RID(), Vector3(1, 2, 3)), Vector3());
	EXPECT_EQ(s->map_get_closest_point_to_segment(RID(), Vector3(), Vector3(1, 1, 1)), Vector3());
	EXPECT_FALSE(s->is_baking_navigation_mesh({}));
	EXPECT_EQ(s->get_baking_navigation_mesh_state_msg({}), String());
	EXPECT_FALSE(s->agent_get_use_3d_avoidance(RID()));
	EXPECT_EQ(s->obstacle_get_height(RID()), 0.0);
	s->region_bake_navigation_mesh({}, nullptr);
	capture->expect_none();
	memdelete(s);
}

TEST_F(NavigationDummy2DTest, PolygonOperations) {
	NavigationServer2DDummy *s = memnew(NavigationServer2DDummy);
	EXPECT_FALSE(s->is_baking_navigation_polygon({}));
	s->region_set_navigation_polygon(RID(), {});
	capture->expect_none();
	memdelete(s);
}

} // namespace
