// Tests of the navigation server managers, run for both dimensions: registration, the default
// choice, the engine-selection setting's choices, and which server start-up creates.
#include "tests/servers/navigation_3d/navigation_test_support.h"

#include "tests/core/variant/container_test_support.h"

#include <string>
#include <vector>

namespace {

using container_test::failing_callable;
using container_test::FunctionCallable;

// A dummy that counts the lifecycle calls its manager makes.
template <typename Nav>
class CountingServer : public Nav::Dummy {
public:
	int *inits;
	int *finishes;
	void init() override { (*inits)++; }
	void finish() override { (*finishes)++; }
	CountingServer(int *p_inits, int *p_finishes)
	    : inits(p_inits), finishes(p_finishes) {}
};

template <typename Nav>
class NavigationManagerTest : public NavigationTest<Nav> {
protected:
	using Manager = typename Nav::Manager;

	std::vector<std::string> created;
	int inits = 0;
	int finishes = 0;

	void SetUp() override {
		NavigationTest<Nav>::SetUp();
		Manager::initialize_server_manager();
	}
	void TearDown() override {
		Manager::finalize_server_manager();
		NavigationTest<Nav>::TearDown();
	}

	Manager *manager() const { return Manager::get_singleton(); }

	// A creation callable that records its name and makes a counting server.
	Callable creating(const char *p_name) {
		return Callable(memnew(FunctionCallable([this, p_name](const Variant **, int, Variant &r_ret, Callable::CallError &) {
			created.push_back(p_name);
			r_ret = memnew(CountingServer<Nav>(&inits, &finishes));
		})));
	}
	// A creation callable that answers with whatever p_make gives.
	Callable answering(std::function<Variant()> p_make) {
		return Callable(memnew(FunctionCallable([p_make](const Variant **, int, Variant &r_ret, Callable::CallError &) { r_ret = p_make(); })));
	}
	Callable dummy_callable() {
		return answering([] { return Variant(Manager::create_dummy_server_callback()); });
	}
};

TYPED_TEST_SUITE(NavigationManagerTest, NavDimensions, NavDimensionNames);

TYPED_TEST(NavigationManagerTest, DuplicateNameIsReportedOnceAndChangesNothing) {
	auto *manager = this->manager();
	manager->register_server("Dummy", this->dummy_callable());
	manager->register_server("QuarnNavigation", this->creating("built-in"));
	EXPECT_EQ(this->choices(), String("DEFAULT,QuarnNavigation,Dummy"));
	this->capture->expect_none();

	manager->register_server("QuarnNavigation", this->creating("impostor"));
	this->capture->expect_one("register_server", TypeParam::manager_file, "Condition \"find_server_id(p_name) != -1\" is true.", "");
	EXPECT_EQ(manager->get_servers_count(), 2);
	EXPECT_EQ(this->choices(), String("DEFAULT,QuarnNavigation,Dummy"));

	// The name still creates through the first registration.
	typename TypeParam::Server *server = manager->new_server("QuarnNavigation");
	EXPECT_EQ(this->created, std::vector<std::string>({ "built-in" }));
	memdelete(server);
}

TYPED_TEST(NavigationManagerTest, NamesAreExactAndOutOfRangeIdsAreRefused) {
	auto *manager = this->manager();
	manager->register_server("Dummy", this->dummy_callable());
	EXPECT_EQ(manager->find_server_id("Dummy"), 0);
	EXPECT_EQ(manager->find_server_id("dummy"), -1);
	EXPECT_EQ(manager->find_server_id("Dummy "), -1);
	EXPECT_EQ(manager->new_server("dummy"), nullptr);
	this->capture->expect_none();

	for (int id : { -1, 1 }) {
		EXPECT_EQ(manager->get_server_name(id), String()) << id;
	}
	const std::vector<ReportCapture::Report> reports = this->capture->take();
	ASSERT_EQ(reports.size(), 2u);
	for (const ReportCapture::Report &report : reports) {
		EXPECT_EQ(report.function, "get_server_name");
		EXPECT_NE(report.error.find("p_id"), std::string::npos) << report.error;
		EXPECT_NE(report.error.find("get_servers_count()"), std::string::npos) << report.error;
	}
}

TYPED_TEST(NavigationManagerTest, DefaultFollowsStrictlyHigherPriority) {
	struct Step {
		const char *name;
		int priority;
		const char *default_after; // null: no default
	};
	const struct {
		const char *title;
		std::vector<Step> steps;
	} cases[] = {
		{ "-1 on a new manager changes nothing", { { "A", -1, nullptr } } },
		{ "equal priorities keep the first", { { "A", 0, "A" }, { "B", 0, "A" } } },
		{ "a higher priority takes over", { { "A", 0, "A" }, { "B", 1, "B" }, { "A", 1, "B" } } },
		{ "a lower priority never does", { { "B", 5, "B" }, { "A", 2, "B" } } },
	};
	for (const auto &c : cases) {
		TypeParam::Manager::finalize_server_manager();
		TypeParam::Manager::initialize_server_manager();
		auto *manager = this->manager();
		manager->register_server("A", this->creating("A"));
		manager->register_server("B", this->creating("B"));
		for (const Step &step : c.steps) {
			manager->set_default_server(step.name, step.priority);
			this->created.clear();
			typename TypeParam::Server *server = manager->new_default_server();
			if (step.default_after == nullptr) {
				EXPECT_EQ(server, nullptr) << c.title;
				EXPECT_TRUE(this->created.empty()) << c.title;
			} else {
				EXPECT_NE(server, nullptr) << c.title;
				EXPECT_EQ(this->created, std::vector<std::string>({ step.default_after })) << c.title;
			}
			if (server) {
				memdelete(server);
			}
		}
	}
	this->capture->expect_none();

	this->manager()->set_default_server("Missing", 10);
	this->capture->expect_one("set_default_server", TypeParam::manager_file, "Condition \"id == -1\" is true.", "");
}

TYPED_TEST(NavigationManagerTest, CallablesThatGiveNoServerOfThisDimension) {
	auto *manager = this->manager();
	Object *plain = nullptr;
	typename TypeParam::OtherDummy *other = nullptr;
	manager->register_server("plain object", this->answering([&plain] { return Variant(plain = memnew(Object)); }));
	manager->register_server("other dimension", this->answering([&other] { return Variant(other = memnew(typename TypeParam::OtherDummy)); }));
	manager->register_server("nothing", this->answering([] { return Variant(); }));
	manager->register_server("number", this->answering([] { return Variant(7); }));
	manager->register_server("failing", failing_callable());

	for (const char *name : { "plain object", "other dimension", "nothing", "number" }) {
		EXPECT_EQ(manager->new_server(name), nullptr) << name;
	}
	this->capture->expect_none();
	EXPECT_EQ(manager->new_server("failing"), nullptr);
	this->capture->expect_one("_create_server", TypeParam::manager_file, "Condition \"ce.error != Callable::CallError::CALL_OK\" is true. Returning: nullptr", "");

	// Whatever the callable made and was refused stays the callable's to free.
	memdelete(plain);
	memdelete(other);
}

TYPED_TEST(NavigationManagerTest, StartUpChoosesNamedThenDefaultThenDummy) {
	const struct {
		const char *title;
		const char *setting;
		bool with_default;
		bool verbose;
		const char *created; // null: the dummy made directly
		bool warned;
	} cases[] = {
		{ "named implementation", "Second", true, true, "Second", false },
		{ "\"Dummy\" through its registration", "Dummy", false, true, "Dummy", false },
		{ "DEFAULT selects the default", "DEFAULT", true, true, "Default", false },
		{ "a removed module's name selects the default", "Removed", true, true, "Default", false },
		{ "nothing: the dummy, with the warning when verbose", "DEFAULT", false, true, nullptr, true },
		{ "nothing: the dummy, silently otherwise", "DEFAULT", false, false, nullptr, false },
	};
	for (const auto &c : cases) {
		TypeParam::Manager::finalize_server_manager();
		TypeParam::Manager::initialize_server_manager();
		auto *manager = this->manager();
		manager->register_server("Dummy", this->creating("Dummy"));
		manager->register_server("Default", this->creating("Default"));
		manager->register_server("Second", this->creating("Second"));
		if (c.with_default) {
			manager->set_default_server("Default", 0);
		}
		this->settings->set_setting(TypeParam::setting, c.setting);
		this->os->set_stdout_verbose(c.verbose);
		this->created.clear();
		this->inits = 0;
		this->finishes = 0;

		TypeParam::Manager::initialize_server();
		typename TypeParam::Server *server = TypeParam::Server::get_singleton();
		ASSERT_NE(server, nullptr) << c.title;
		EXPECT_NE(Object::cast_to<typename TypeParam::Dummy>(server), nullptr) << c.title;
		if (c.created) {
			EXPECT_EQ(this->created, std::vector<std::string>({ c.created })) << c.title;
			EXPECT_EQ(this->inits, 1) << c.title;
		} else {
			EXPECT_TRUE(this->created.empty()) << c.title;
		}
		if (c.warned) {
			this->capture->expect_one("initialize_server", TypeParam::manager_file, TypeParam::fallback_warning, "", ERR_HANDLER_WARNING);
		} else {
			this->capture->expect_none();
		}

		TypeParam::Manager::finalize_server();
		EXPECT_EQ(TypeParam::Server::get_singleton(), nullptr) << c.title;
		EXPECT_EQ(this->finishes, c.created ? 1 : 0) << c.title;
	}
	this->os->set_stdout_verbose(false);
}

TYPED_TEST(NavigationManagerTest, LifecycleCallsOutOfOrderAreRefused) {
	using Manager = typename TypeParam::Manager;
	const std::string file = TypeParam::manager_file;

	Manager *first = this->manager();
	Manager::initialize_server_manager();
	this->capture->expect_one("initialize_server_manager", file, "Condition \"singleton != nullptr\" is true.", "");
	EXPECT_EQ(this->manager(), first);

	const std::string server_pointer = std::is_same_v<TypeParam, Nav3D> ? "navigation_server_3d" : "navigation_server_2d";
	Manager::finalize_server();
	this->capture->expect_one("finalize_server", file, "Parameter \"" + server_pointer + "\" is null.", "");

	Manager::initialize_server();
	typename TypeParam::Server *server = TypeParam::Server::get_singleton();
	Manager::initialize_server();
	this->capture->expect_one("initialize_server", file, "Condition \"" + server_pointer + " != nullptr\" is true.", "");
	EXPECT_EQ(TypeParam::Server::get_singleton(), server);
	Manager::finalize_server();

	Manager::finalize_server_manager();
	Manager::finalize_server_manager();
	this->capture->expect_one("finalize_server_manager", file, "Parameter \"singleton\" is null.", "");
	EXPECT_EQ(this->manager(), nullptr);
	Manager::initialize_server_manager(); // for TearDown
}

} // namespace
