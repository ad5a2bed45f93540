// Tests for the 2D and 3D physics server managers: registration and the engine choice setting's
// hint, duplicates, the choice of the default by priority, name lookups, and what creation
// makes of each kind of callable.
#include "tests/servers/physics_server_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

template <typename T>
class PhysicsServerManagerTest : public PhysicsSettingsTest {
protected:
	using Manager = typename T::Manager;
	using Server = typename T::Server;
	using Dummy = typename T::Dummy;

	Manager *manager = nullptr;
	// Which engine each creation call was made for, in order.
	std::vector<std::string> created_by;
	int calls = 0;

	void SetUp() override {
		PhysicsSettingsTest::SetUp();
		// Server registration defines the setting before any engine registers.
		ps->_GLOBAL_DEF(PropertyInfo(Variant::STRING, T::engine_setting, PROPERTY_HINT_ENUM, "DEFAULT"), "DEFAULT");
		manager = memnew(Manager);
	}
	void TearDown() override {
		memdelete_notnull(manager);
		PhysicsSettingsTest::TearDown();
	}

	// An engine whose callable makes a dummy and records the engine's name.
	void register_dummy_engine(const char *p_name) {
		std::vector<std::string> *log = &created_by;
		const std::string name = p_name;
		manager->register_server(p_name, counting_callable(&calls, [log, name]() {
			log->push_back(name);
			return Variant(memnew(Dummy));
		}));
	}

	std::string hint() const {
		const PropertyInfo *info = ps->get_custom_property_info().getptr(StringName(T::engine_setting));
		return info ? str(info->hint_string) : std::string("<none>");
	}

	// The engine that makes the default server, or "" when there is none; the server is freed.
	std::string default_engine() {
		created_by.clear();
		Server *server = manager->new_default_server();
		if (!server) {
			return "";
		}
		memdelete(server);
		return created_by.empty() ? std::string("<unrecorded>") : created_by.back();
	}
};

TYPED_TEST_SUITE(PhysicsServerManagerTest, PhysicsDimensions, PhysicsDimensionNames);

TYPED_TEST(PhysicsServerManagerTest, ANewManagerIsTheSingletonAndKnowsNoEngine) {
	EXPECT_EQ(TypeParam::Manager::get_singleton(), this->manager);
	EXPECT_EQ(this->manager->get_servers_count(), 0);
	EXPECT_EQ(this->manager->new_default_server(), nullptr);
	// "DEFAULT" only means the default because no engine carries that name.
	EXPECT_EQ(this->manager->new_server("DEFAULT"), nullptr);
	this->capture.expect_none();

	memdelete(this->manager);
	this->manager = nullptr;
	EXPECT_EQ(TypeParam::Manager::get_singleton(), nullptr);
}

TYPED_TEST(PhysicsServerManagerTest, TheHintListsTheNewestEngineFirstAndTheSettingNeedsARestart) {
	this->register_dummy_engine("A");
	this->register_dummy_engine("B");
	EXPECT_EQ(this->hint(), "DEFAULT,B,A");
	EXPECT_TRUE(ProjectSettingsTestAccess::restarts(this->ps, TypeParam::engine_setting));
	EXPECT_TRUE(ProjectSettingsTestAccess::is_basic(this->ps, TypeParam::engine_setting));
	// The value the project chose is not touched.
	EXPECT_EQ(this->ps->get_setting(TypeParam::engine_setting), Variant("DEFAULT"));
	EXPECT_EQ(this->manager->find_server_id("B"), 1);
	EXPECT_EQ(this->manager->find_server_id("b"), -1);
	this->capture.expect_none();
}

TYPED_TEST(PhysicsServerManagerTest, ADuplicateNameIsReportedOnceAndTheFirstCallableStays) {
	this->register_dummy_engine("A");
	int second_calls = 0;
	this->manager->register_server("A", counting_callable(&second_calls, [] { return Variant(); }));
	this->capture.expect_one("register_server", TypeParam::manager_file, "Condition \"find_server_id(p_name) != -1\" is true.", "");
	EXPECT_EQ(this->manager->get_servers_count(), 1);
	EXPECT_EQ(this->hint(), "DEFAULT,A");

	typename TypeParam::Server *server = this->manager->new_server("A");
	ASSERT_NE(server, nullptr);
	memdelete(server);
	EXPECT_EQ(second_calls, 0);
}

TYPED_TEST(PhysicsServerManagerTest, TheDefaultMovesOnlyToAStrictlyHigherPriority) {
	struct Proposal {
		const char *name;
		int priority;
	};
	struct Case {
		const char *label;
		std::vector<Proposal> proposals;
		const char *expected; // "" for no default
	};
	const Case cases[] = {
		{ "equal priorities keep the first", { { "A", 0 }, { "B", 0 } }, "A" },
		{ "a higher priority takes over", { { "A", 0 }, { "B", 0 }, { "B", 1 } }, "B" },
		{ "a lower priority changes nothing", { { "A", 1 }, { "B", 0 } }, "A" },
		{ "-1 on a new manager is not above the start", { { "A", -1 } }, "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		memdelete(this->manager);
		this->manager = memnew(typename TypeParam::Manager);
		this->register_dummy_engine("A");
		this->register_dummy_engine("B");
		for (const Proposal &p : c.proposals) {
			this->manager->set_default_server(p.name, p.priority);
		}
		EXPECT_EQ(this->default_engine(), c.expected);
		this->capture.expect_none();
	}
}

TYPED_TEST(PhysicsServerManagerTest, AnUnregisteredDefaultIsReportedAndTheOldDefaultStays) {
	this->register_dummy_engine("A");
	this->manager->set_default_server("A", 0);
	this->manager->set_default_server("Missing", 5);
	this->capture.expect_one("set_default_server", TypeParam::manager_file, "Condition \"id == -1\" is true.", "");
	EXPECT_EQ(this->default_engine(), "A");
}

TYPED_TEST(PhysicsServerManagerTest, AServerNameOutsideTheListIsAnIndexErrorAndEmpty) {
	this->register_dummy_engine("A");
	EXPECT_EQ(str(this->manager->get_server_name(0)), "A");
	for (int id : { -1, this->manager->get_servers_count() }) {
		SCOPED_TRACE(id);
		EXPECT_TRUE(this->manager->get_server_name(id).is_empty());
		ASSERT_EQ(this->capture.reports.size(), 1u);
		EXPECT_EQ(this->capture.reports[0].function, "get_server_name");
		EXPECT_TRUE(this->capture.contains("p_id"));
		EXPECT_TRUE(this->capture.contains("get_servers_count()"));
		this->capture.reports.clear();
	}
}

TYPED_TEST(PhysicsServerManagerTest, EveryRequestForTheDummyMakesANewServer) {
	this->register_dummy_engine("Dummy");
	typename TypeParam::Server *first = this->manager->new_server("Dummy");
	typename TypeParam::Server *second = this->manager->new_server("Dummy");
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_NE(first, second);
	EXPECT_NE(Object::cast_to<typename TypeParam::Dummy>(first), nullptr);
	EXPECT_EQ(this->calls, 2);
	// Each construction takes the singleton; the manager keeps nothing.
	EXPECT_EQ(TypeParam::Server::get_singleton(), second);
	memdelete(second);
	memdelete(first);
	EXPECT_EQ(TypeParam::Server::get_singleton(), nullptr);
	this->capture.expect_none();
}

TYPED_TEST(PhysicsServerManagerTest, AnythingButALiveServerCountsAsNoServer) {
	// Every plain object made, freed at the end: the manager drops what it does not want.
	std::vector<Object *> plains;
	struct Case {
		const char *label;
		Callable callable;
		bool reported;
	};
	int calls = 0;
	const Case cases[] = {
		{ "a plain object", counting_callable(&calls, [&plains] { plains.push_back(memnew(Object)); return Variant(plains.back()); }), false },
		{ "nothing", counting_callable(&calls, [] { return Variant(); }), false },
		{ "a call that fails", container_test::failing_callable(), true },
		{ "an empty callable", Callable(), true },
	};
	int index = 0;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		const String name = itos(index++);
		this->manager->register_server(name, c.callable);
		this->manager->set_default_server(name, index);
		EXPECT_EQ(this->manager->new_server(name), nullptr);
		EXPECT_EQ(this->manager->new_default_server(), nullptr);
		if (c.reported) {
			const char *condition = "Condition \"ce.error != Callable::CallError::CALL_OK\" is true. Returning: nullptr";
			this->capture.expect({ { "new_server", TypeParam::manager_file, condition, "" }, { "new_default_server", TypeParam::manager_file, condition, "" } });
		} else {
			this->capture.expect_none();
		}
	}
	EXPECT_EQ(plains.size(), 2u);
	for (Object *plain : plains) {
		memdelete(plain);
	}
}

} // namespace
