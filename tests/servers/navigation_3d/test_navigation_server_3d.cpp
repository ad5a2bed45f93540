// Tests of what the navigation server interfaces themselves hold, for both dimensions: the one
// server singleton and the registry of source geometry parsers.
#include "servers/navigation_3d/navigation_server_3d.h"

#include "core/object/class_db.h"

#include "tests/core/object/signal_test_support.h"
#include "tests/servers/navigation_3d/navigation_test_support.h"

#include <string>
#include <vector>

namespace {

// A server that keeps the interface's own parser registry, and shows the list to tests.
template <typename Nav>
class RegistryServer : public Nav::Dummy {
public:
	using Base = typename Nav::Server;

	RID source_geometry_parser_create() override { return Base::source_geometry_parser_create(); }
	void source_geometry_parser_set_callback(const RID &p_parser, const Callable &p_callback) override { Base::source_geometry_parser_set_callback(p_parser, p_callback); }
	void free_rid(const RID &p_rid) override { Base::free_rid(p_rid); }

	// The RIDs of the listed parsers, in list order.
	static std::vector<RID> listed() {
		std::vector<RID> rids;
		for (auto *parser : Base::generator_parsers) {
			rids.push_back(parser->self);
		}
		return rids;
	}
	// Runs every listed parser's callback that is valid, as a parse does for one node.
	static void run_parsers() {
		for (auto *parser : Base::generator_parsers) {
			if (parser->callback.is_valid()) {
				Variant ret;
				Callable::CallError error;
				parser->callback.callp(nullptr, 0, ret, error);
			}
		}
	}
	static uint32_t records() { return Base::geometry_parser_owner.get_rid_count(); }
};

template <typename Nav>
class NavigationServerTest : public NavigationTest<Nav> {
protected:
	std::string interface_file() const {
		return std::is_same_v<Nav, Nav3D> ? "servers/navigation_3d/navigation_server_3d.cpp" : "servers/navigation_2d/navigation_server_2d.cpp";
	}
};

TYPED_TEST_SUITE(NavigationServerTest, NavDimensions, NavDimensionNames);

TYPED_TEST(NavigationServerTest, OneServerHoldsTheSingleton) {
	using Server = typename TypeParam::Server;
	EXPECT_EQ(Server::get_singleton(), nullptr);
	Server *first = memnew(typename TypeParam::Dummy);
	EXPECT_EQ(Server::get_singleton(), first);

	Server *second = memnew(typename TypeParam::Dummy);
	this->capture->expect_one(std::is_same_v<TypeParam, Nav3D> ? "NavigationServer3D" : "NavigationServer2D", this->interface_file(), "Condition \"singleton != nullptr\" is true.", "");
	EXPECT_EQ(Server::get_singleton(), first);
	// Deleting the refused server must leave the running one reachable.
	memdelete(second);
	EXPECT_EQ(Server::get_singleton(), first);

	memdelete(first);
	EXPECT_EQ(Server::get_singleton(), nullptr);
}

TYPED_TEST(NavigationServerTest, ParsersRunInCreationOrderAndReleasesKeepIt) {
	using Registry = RegistryServer<TypeParam>;
	Registry *server = memnew(Registry);
	std::vector<int> calls;

	const RID a = server->source_geometry_parser_create();
	const RID b = server->source_geometry_parser_create();
	const RID c = server->source_geometry_parser_create();
	const RID d = server->source_geometry_parser_create();
	EXPECT_EQ(Registry::listed(), std::vector<RID>({ a, b, c, d }));
	server->source_geometry_parser_set_callback(a, tagging_callable(&calls, 1));
	// b keeps its empty callback, so a parse passes it over.
	server->source_geometry_parser_set_callback(c, tagging_callable(&calls, 3));
	server->source_geometry_parser_set_callback(d, tagging_callable(&calls, 4));
	Registry::run_parsers();
	EXPECT_EQ(calls, std::vector<int>({ 1, 3, 4 }));

	server->free_rid(c);
	EXPECT_EQ(Registry::listed(), std::vector<RID>({ a, b, d }));
	calls.clear();
	Registry::run_parsers();
	EXPECT_EQ(calls, std::vector<int>({ 1, 4 }));
	this->capture->expect_none();

	// A released parser is gone: setting its callback is reported, releasing it again is not.
	server->source_geometry_parser_set_callback(c, tagging_callable(&calls, 9));
	this->capture->expect_one("source_geometry_parser_set_callback", this->interface_file(), "Parameter \"parser\" is null.", "");
	server->free_rid(c);
	server->free_rid(RID());
	server->free_rid(RID::from_uint64(999999));
	this->capture->expect_none();
	server->source_geometry_parser_set_callback(RID(), Callable());
	this->capture->expect_one("source_geometry_parser_set_callback", this->interface_file(), "Parameter \"parser\" is null.", "");
	EXPECT_EQ(Registry::listed(), std::vector<RID>({ a, b, d }));

	// The server's end releases every parser still registered.
	memdelete(server);
	EXPECT_TRUE(Registry::listed().empty());
	EXPECT_EQ(Registry::records(), 0u);
}

TYPED_TEST(NavigationServerTest, ScriptsReachTheOperationsWithTheirDefaults) {
	using Server = typename TypeParam::Server;
	Server *server = memnew(typename TypeParam::Dummy);
	const StringName cls = Server::get_class_static();
	this->capture->expect_none();

	// Frame-driven operations stay native.
	for (const char *name : { "process", "physics_process", "init", "sync", "finish", "get_baking_navigation_mesh_state_msg" }) {
		EXPECT_FALSE(ClassDB::has_method(cls, name)) << name;
	}
	for (const char *name : { "get_maps", "map_create", "query_path", "free_rid", "get_process_info", "set_debug_enabled", "simplify_path" }) {
		EXPECT_TRUE(ClassDB::has_method(cls, name)) << name;
	}
	MethodBind *get_path = ClassDB::get_method(cls, "map_get_path");
	ASSERT_NE(get_path, nullptr);
	EXPECT_EQ(get_path->get_argument_count(), 5);
	ASSERT_EQ(get_path->get_default_argument_count(), 1);
	EXPECT_EQ(get_path->get_default_argument(4), Variant(1));
	MethodBind *query = ClassDB::get_method(cls, "query_path");
	ASSERT_NE(query, nullptr);
	EXPECT_EQ(query->get_argument_count(), 3);
	EXPECT_EQ(query->get_default_argument(2), Variant(Callable()));

	// The earlier signatures stay reachable beside the current ones.
	EXPECT_EQ(ClassDB::get_method_compatibility_hashes(cls, "map_get_path").size(), 1);
	EXPECT_EQ(ClassDB::get_method_compatibility_hashes(cls, "query_path").size(), 1);

	EXPECT_EQ(ClassDB::get_integer_constant(cls, "INFO_OBSTACLE_COUNT"), 9);
	EXPECT_EQ(ClassDB::get_integer_constant_enum(cls, "INFO_EDGE_FREE_COUNT"), StringName("ProcessInfo"));
	for (const char *signal : { "map_changed", "navigation_debug_changed", "avoidance_debug_changed" }) {
		EXPECT_TRUE(ClassDB::has_signal(cls, signal)) << signal;
	}

	// A call through the binding reaches the dummy's answer.
	EXPECT_EQ(server->call("map_get_merge_rasterizer_cell_scale", RID()), Variant(1.0));
	EXPECT_EQ(server->call("get_process_info", 3), Variant(0));
	this->capture->expect_none();
	memdelete(server);
}

} // namespace
