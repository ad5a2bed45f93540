// Tests for the project settings registry: values and erasing, feature-tag overrides, definitions
// with defaults, orders and flags, the change set, the version counter and cached reads, custom
// features, the autoload and global-group routing, and use from several threads.
#include "core/config/project_settings.h"

#include "core/object/message_queue.h"
#include "core/variant/array.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/signal_test_support.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

std::vector<std::string> strings(const PackedStringArray &p_names) {
	std::vector<std::string> out;
	for (const String &name : p_names) {
		out.push_back(str(name));
	}
	return out;
}

// An OS that answers the feature tags a test gives it, besides the built-in ones.
class TagOS : public quarn_test::TestOS {
public:
	std::vector<std::string> tags;

	bool _check_internal_feature_support(const String &p_feature) override {
		for (const std::string &tag : tags) {
			if (tag == str(p_feature)) {
				return true;
			}
		}
		return false;
	}
};

// The registry is a singleton: every test makes its own, with an OS and a report capture.
class ProjectSettingsTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
	TagOS *os = nullptr;
	ProjectSettings *ps = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		os = memnew(TagOS);
		ps = memnew(ProjectSettings);
		ProjectSettingsTestAccess::forget_builtin_settings(ps);
	}
	void TearDown() override {
		memdelete(ps);
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}

	// Starts over with an empty registry.
	void renew() {
		memdelete(ps);
		ps = memnew(ProjectSettings);
		ProjectSettingsTestAccess::forget_builtin_settings(ps);
	}

	void expect_missing_setting_error(const char *p_function, const char *p_condition, const char *p_name, const std::source_location &p_where = std::source_location::current()) {
		capture.expect_one(p_function, "core/config/project_settings.cpp", p_condition, std::string("Request for nonexistent project setting: '") + p_name + "'.", ERR_HANDLER_ERROR, p_where);
	}
};

TEST_F(ProjectSettingsTest, ASecondSingletonIsRefusedAndTheFirstStays) {
	EXPECT_EQ(ProjectSettings::get_singleton(), ps);
	ProjectSettings *second = memnew(ProjectSettings);
	capture.expect_one("ProjectSettings", "core/config/project_settings_builtin.cpp", "FATAL: Condition \"singleton != nullptr\" is true.", "Instantiating a new ProjectSettings singleton is not supported.");
	EXPECT_EQ(ProjectSettings::get_singleton(), ps);
	// The refused object declares nothing and leaves the pointer alone when it goes.
	EXPECT_FALSE(second->has_setting("application/config/name"));
	memdelete(second);
	EXPECT_EQ(ProjectSettings::get_singleton(), ps);

	// Once the singleton is gone a new one may take its place.
	memdelete(ps);
	EXPECT_EQ(ProjectSettings::get_singleton(), nullptr);
	ps = memnew(ProjectSettings);
	EXPECT_EQ(ProjectSettings::get_singleton(), ps);
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, ValuesAreStoredReadAndErasedByNil) {
	EXPECT_FALSE(ps->has_setting("application/config/name"));
	EXPECT_EQ(ps->get_setting("application/config/name", "fallback"), Variant("fallback"));
	ps->set_setting("application/config/name", "Game");
	EXPECT_TRUE(ps->has_setting("application/config/name"));
	EXPECT_EQ(ps->get_setting("application/config/name", "fallback"), Variant("Game"));
	ps->set_setting("application/config/name", Variant());
	EXPECT_FALSE(ps->has_setting("application/config/name"));
	EXPECT_EQ(ps->get_setting("application/config/name"), Variant());
	// Raw reads of a missing setting are silent.
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, SettingsAreTheObjectsProperties) {
	bool valid = false;
	ps->set("a/b", 7, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(ps->get_setting("a/b"), Variant(7));
	EXPECT_EQ(ps->get("a/b", &valid), Variant(7));
	EXPECT_TRUE(valid);
	ps->get("a/missing", &valid);
	EXPECT_FALSE(valid);
	// The setter takes every name, and nil erases.
	ps->set("a/b", Variant(), &valid);
	EXPECT_TRUE(valid);
	EXPECT_FALSE(ps->has_setting("a/b"));
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, VersionAndChangeSetFollowEveryRealChange) {
	struct Step {
		const char *name;
		Variant value;
		bool changes;
	};
	const Step steps[] = {
		{ "a/b", 1, true },
		{ "a/b", 1, false }, // equal value: nothing happens
		{ "a/b", 1.0, true }, // equal as numbers, but not as values of one type
		{ "a/b", 2, true },
		{ "a/missing", Variant(), true }, // erasing what is not there still counts
		{ "a/b", Variant(), true },
		{ "a/b", Variant(), true },
	};
	for (const Step &s : steps) {
		SCOPED_TRACE(s.name);
		const uint32_t version = ps->get_settings_version();
		// The set is emptied only by an emission; take a copy to compare against.
		PackedStringArray before = ps->get_changed_settings();
		ps->set_setting(s.name, s.value);
		EXPECT_EQ(ps->get_settings_version(), version + (s.changes ? 1 : 0));
		PackedStringArray after = ps->get_changed_settings();
		EXPECT_EQ(after.has(s.name), s.changes || before.has(s.name));
	}
	EXPECT_EQ(strings(ps->get_changed_settings()), std::vector<std::string>({ "a/b", "a/missing" }));
}

TEST_F(ProjectSettingsTest, VersionStartsAtOne) {
	EXPECT_EQ(ps->get_settings_version(), 1u);
	EXPECT_TRUE(ps->get_changed_settings().is_empty());
}

TEST_F(ProjectSettingsTest, ChangedGroupIsAPlainPrefixTest) {
	ps->set_setting("rendering/anti_aliasing/quality/msaa_2d", 2);
	ps->set_setting("audio/driver/mix_rate", 44100);
	struct Case {
		const char *prefix;
		bool found;
	};
	const Case cases[] = {
		{ "rendering/", true },
		{ "rendering", true },
		{ "rend", true },
		{ "audio/driver", true },
		{ "", true },
		{ "physics", false },
		{ "rendering/anti_aliasing/quality/msaa_2d/", false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.prefix);
		EXPECT_EQ(ps->check_changed_settings_in_group(c.prefix), c.found);
	}
}

TEST_F(ProjectSettingsTest, OverrideAppliesOnlyWhileItsTagIsPresent) {
	struct Case {
		bool override_first; // the override is stored before its base
		std::vector<std::string> tags;
		const char *expected;
	};
	const Case cases[] = {
		{ false, {}, "forward_plus" },
		{ false, { "mobile" }, "mobile_renderer" },
		{ true, {}, "forward_plus" },
		{ true, { "mobile" }, "mobile_renderer" },
		{ false, { "pc" }, "forward_plus" },
	};
	const char *base = "rendering/renderer/rendering_method";
	const char *over = "rendering/renderer/rendering_method.mobile";
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.override_first << " tags " << c.tags.size());
		renew();
		if (c.override_first) {
			ps->set_setting(over, "mobile_renderer");
			ps->set_setting(base, "forward_plus");
		} else {
			ps->set_setting(base, "forward_plus");
			ps->set_setting(over, "mobile_renderer");
		}
		os->tags = c.tags;
		EXPECT_EQ(ps->get_setting_with_override(base), Variant(c.expected));
		// The override is an ordinary setting too, and raw reads never apply overrides.
		EXPECT_EQ(ps->get_setting(base), Variant("forward_plus"));
		EXPECT_EQ(ps->get_setting_with_override(over), Variant("mobile_renderer"));
	}
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, FirstStoredOverrideWinsAndErasingItLetsTheNextWin) {
	os->tags = { "mobile", "pc" };
	ps->set_setting("display/size", 1);
	ps->set_setting("display/size.pc", 2);
	ps->set_setting("display/size.mobile", 3);
	EXPECT_EQ(ps->get_setting_with_override("display/size"), Variant(2));
	ps->set_setting("display/size.pc", Variant());
	EXPECT_EQ(ps->get_setting_with_override("display/size"), Variant(3));
	// Its index entry outlives it: stored again, it takes back its first place.
	ps->set_setting("display/size.pc", 4);
	EXPECT_EQ(ps->get_setting_with_override("display/size"), Variant(4));
	ps->set_setting("display/size.mobile", Variant());
	EXPECT_EQ(ps->get_setting_with_override("display/size"), Variant(4));
	ps->set_setting("display/size.pc", Variant());
	EXPECT_EQ(ps->get_setting_with_override("display/size"), Variant(1));
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, SeveralTagsInOneNameEachSelectIt) {
	ps->set_setting("a/b", "base");
	ps->set_setting("a/b.x. y ", "xy"); // tags are trimmed
	struct Case {
		std::vector<std::string> tags;
		const char *expected;
	};
	const Case cases[] = {
		{ {}, "base" },
		{ { "x" }, "xy" },
		{ { "y" }, "xy" },
		{ { " y " }, "base" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.tags.empty() ? "none" : c.tags[0]);
		os->tags = c.tags;
		EXPECT_EQ(ps->get_setting_with_override("a/b"), Variant(c.expected));
	}
}

TEST_F(ProjectSettingsTest, OverrideWithoutBaseStillApplies) {
	os->tags = { "mobile" };
	ps->set_setting("a/only.mobile", 5);
	EXPECT_EQ(ps->get_setting_with_override("a/only"), Variant(5));
	os->tags = {};
	EXPECT_EQ(ps->get_setting_with_override("a/only"), Variant());
	capture.expect_one("get_setting_with_override", "core/config/project_settings.cpp", "Property not found: 'a/only'.", "", ERR_HANDLER_WARNING);
}

TEST_F(ProjectSettingsTest, MissingSettingWithOverrideWarnsAndIsNil) {
	EXPECT_EQ(ps->get_setting_with_override("no/such"), Variant());
	capture.expect_one("get_setting_with_override", "core/config/project_settings.cpp", "Property not found: 'no/such'.", "", ERR_HANDLER_WARNING);
	EXPECT_EQ(ps->get_setting_with_override_and_custom_features("no/such", { "mobile" }), Variant());
	capture.expect_one("get_setting_with_override_and_custom_features", "core/config/project_settings.cpp", "Property not found: no/such", "", ERR_HANDLER_WARNING);
}

TEST_F(ProjectSettingsTest, ExplicitTagListComparesLowerCasedTags) {
	ps->set_setting("a/b", "base");
	ps->set_setting("a/b.Mobile", "mobile");
	struct Case {
		std::vector<const char *> features;
		const char *expected;
	};
	const Case cases[] = {
		{ { "mobile" }, "mobile" },
		{ { "Mobile" }, "base" }, // the list is taken as given
		{ { "pc", "mobile" }, "mobile" },
		{ {}, "base" },
	};
	// The running system's tags play no part.
	os->tags = { "Mobile", "mobile" };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.expected);
		Vector<String> features;
		for (const char *f : c.features) {
			features.push_back(f);
		}
		EXPECT_EQ(ps->get_setting_with_override_and_custom_features("a/b", features), Variant(c.expected));
	}
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, CustomFeaturesAreTagsAndNotSettings) {
	const uint32_t version = ps->get_settings_version();
	ps->set_setting("_custom_features", "demo,,steam");
	EXPECT_FALSE(ps->has_setting("_custom_features"));
	for (const char *tag : { "demo", "", "steam" }) {
		EXPECT_TRUE(ps->has_custom_feature(tag)) << tag;
	}
	EXPECT_FALSE(ps->has_custom_feature("demo,"));
	EXPECT_EQ(ps->get_settings_version(), version + 1);
	EXPECT_EQ(strings(ps->get_changed_settings()), std::vector<std::string>({ "_custom_features" }));

	// They only grow, and they select overrides through the OS, which asks the registry back
	// while the registry holds its own lock.
	ps->set_setting("_custom_features", "beta");
	EXPECT_TRUE(ps->has_custom_feature("demo"));
	ps->set_setting("a/b", 1);
	ps->set_setting("a/b.beta", 2);
	EXPECT_EQ(ps->get_setting_with_override("a/b"), Variant(2));
}

TEST_F(ProjectSettingsTest, WithoutAnOSOnlyCustomFeaturesSelectOverrides) {
	memdelete(os);
	os = nullptr;
	ps->set_setting("a/b", 1);
	ps->set_setting("a/b.debug", 2);
	ps->set_setting("a/b.demo", 3);
	EXPECT_EQ(ps->get_setting_with_override("a/b"), Variant(1));
	ps->set_setting("_custom_features", "demo");
	EXPECT_EQ(ps->get_setting_with_override("a/b"), Variant(3));
	os = memnew(TagOS);
	// With the OS back, its built-in "debug" tag comes first in store order.
	EXPECT_EQ(ps->get_setting_with_override("a/b"), Variant(2));
}

TEST_F(ProjectSettingsTest, GlobalDefCreatesOrKeepsAndAlwaysAttachesTheDefault) {
	struct Case {
		const char *label;
		Variant loaded; // nil: the project did not set it
		Variant override_mobile; // nil: no ".mobile" override
		Variant expected;
	};
	const Case cases[] = {
		{ "new", Variant(), Variant(), 60 },
		{ "loaded", 30, Variant(), 30 },
		{ "loaded with override", 30, 15, 15 },
		{ "override only", Variant(), 15, 15 },
	};
	os->tags = { "mobile" };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		renew();
		if (c.loaded.get_type() != Variant::NIL) {
			ps->set_setting("physics/common/ticks", c.loaded);
			EXPECT_GE(ps->get_order("physics/common/ticks"), ProjectSettings::CUSTOM_ORDER_BASE);
			EXPECT_FALSE(ps->is_builtin_setting("physics/common/ticks"));
		}
		if (c.override_mobile.get_type() != Variant::NIL) {
			ps->set_setting("physics/common/ticks.mobile", c.override_mobile);
		}
		EXPECT_EQ(ps->_GLOBAL_DEF("physics/common/ticks", 60, true, true, true, false), c.expected);
		const Variant stored = c.loaded.get_type() != Variant::NIL ? c.loaded : Variant(60);
		EXPECT_EQ(ps->get_setting("physics/common/ticks"), stored);
		EXPECT_LT(ps->get_order("physics/common/ticks"), ProjectSettings::CUSTOM_ORDER_BASE);
		EXPECT_TRUE(ps->is_builtin_setting("physics/common/ticks"));
		EXPECT_TRUE(ps->get_ignore_value_in_docs("physics/common/ticks"));
	}
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, BuiltinOrderFollowsFirstDefinition) {
	ps->set_setting("z/custom", 1);
	ps->set_setting("z/custom2", 1);
	EXPECT_EQ(ps->get_order("z/custom"), ProjectSettings::CUSTOM_ORDER_BASE);
	EXPECT_EQ(ps->get_order("z/custom2"), ProjectSettings::CUSTOM_ORDER_BASE + 1);
	ps->_GLOBAL_DEF("a/first", 1);
	ps->_GLOBAL_DEF("a/second", 2);
	ps->_GLOBAL_DEF("a/first", 3); // a second definition keeps the first position
	ps->_GLOBAL_DEF("z/custom2", 1);
	EXPECT_EQ(ps->get_order("a/first"), 0);
	EXPECT_EQ(ps->get_order("a/second"), 1);
	EXPECT_EQ(ps->get_order("z/custom2"), 2);
	EXPECT_EQ(ps->get_setting("a/first"), Variant(1));
	// An explicit order is kept as given; a value change leaves order and flags alone.
	ps->set_order("a/second", 70000);
	ps->set_ignore_value_in_docs("a/second", true);
	ps->set_setting("a/second", 5);
	EXPECT_EQ(ps->get_order("a/second"), 70000);
	EXPECT_FALSE(ps->is_builtin_setting("a/second"));
	EXPECT_TRUE(ps->get_ignore_value_in_docs("a/second"));
	ps->set_builtin_order("a/second");
	EXPECT_EQ(ps->get_order("a/second"), 3);
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, RequestsForMissingSettingsReportAndChangeNothing) {
	const char *name = "no/such";
	const uint32_t version = ps->get_settings_version();
	struct Case {
		const char *function;
		const char *condition;
		void (*call)(ProjectSettings *p_ps, const char *p_name);
	};
	const char *plain = "Condition \"!props.has(p_name)\" is true.";
	const Case cases[] = {
		{ "set_initial_value", plain, [](ProjectSettings *p, const char *n) { p->set_initial_value(n, 1); } },
		{ "set_restart_if_changed", plain, [](ProjectSettings *p, const char *n) { p->set_restart_if_changed(n, true); } },
		{ "set_as_basic", plain, [](ProjectSettings *p, const char *n) { p->set_as_basic(n, true); } },
		{ "set_as_internal", plain, [](ProjectSettings *p, const char *n) { p->set_as_internal(n, true); } },
		{ "set_ignore_value_in_docs", plain, [](ProjectSettings *p, const char *n) { p->set_ignore_value_in_docs(n, true); } },
		{ "set_order", plain, [](ProjectSettings *p, const char *n) { p->set_order(n, 3); } },
		{ "set_builtin_order", plain, [](ProjectSettings *p, const char *n) { p->set_builtin_order(n); } },
		{ "clear", plain, [](ProjectSettings *p, const char *n) { p->clear(n); } },
		{ "get_ignore_value_in_docs", "Condition \"!props.has(p_name)\" is true. Returning: false", [](ProjectSettings *p, const char *n) { EXPECT_FALSE(p->get_ignore_value_in_docs(n)); } },
		{ "get_order", "Condition \"!props.has(p_name)\" is true. Returning: -1", [](ProjectSettings *p, const char *n) { EXPECT_EQ(p->get_order(n), -1); } },
		{ "is_builtin_setting", "Condition \"!props.has(p_name)\" is true. Returning: true", [](ProjectSettings *p, const char *n) { EXPECT_TRUE(p->is_builtin_setting(n)); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		c.call(ps, name);
		expect_missing_setting_error(c.function, c.condition, name);
		EXPECT_FALSE(ps->has_setting(name));
	}
	EXPECT_EQ(ps->get_settings_version(), version);
	EXPECT_TRUE(ps->get_changed_settings().is_empty());
}

TEST_F(ProjectSettingsTest, GlobalDefWithNilDefaultCreatesNothing) {
	EXPECT_EQ(ps->_GLOBAL_DEF("a/nil", Variant()), Variant());
	EXPECT_FALSE(ps->has_setting("a/nil"));
	std::vector<ReportCapture::Report> reports = capture.take();
	std::vector<std::string> functions;
	for (const ReportCapture::Report &r : reports) {
		functions.push_back(r.function);
	}
	EXPECT_EQ(functions, std::vector<std::string>({ "get_setting_with_override", "set_initial_value", "set_builtin_order", "set_as_basic", "set_restart_if_changed", "set_ignore_value_in_docs", "set_as_internal" }));
	ASSERT_EQ(reports.size(), 7u);
	EXPECT_EQ(reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(reports[1].message, "Request for nonexistent project setting: 'a/nil'.");
}

TEST_F(ProjectSettingsTest, GlobalDefWithADescriptionKeepsItForExistingSettingsOnly) {
	const PropertyInfo info(Variant::INT, "audio/general/rate", PROPERTY_HINT_RANGE, "1,100,1");
	EXPECT_EQ(ps->_GLOBAL_DEF(info, 44), Variant(44));
	const PropertyInfo *stored = ps->get_custom_property_info().getptr("audio/general/rate");
	ASSERT_NE(stored, nullptr);
	EXPECT_EQ(*stored, info);
	capture.expect_none();

	const PropertyInfo replaced(Variant::INT, "audio/general/rate", PROPERTY_HINT_ENUM, "A,B");
	ps->set_custom_property_info(replaced);
	EXPECT_EQ(*ps->get_custom_property_info().getptr("audio/general/rate"), replaced);

	// A nil default creates no setting, so there is nothing to describe.
	EXPECT_EQ(ps->_GLOBAL_DEF(PropertyInfo(Variant::NIL, "audio/general/none"), Variant()), Variant());
	std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().function, "set_custom_property_info");
	EXPECT_EQ(reports.back().error, "Condition \"!props.has(prop_name)\" is true.");
	EXPECT_FALSE(ps->get_custom_property_info().has("audio/general/none"));
}

TEST_F(ProjectSettingsTest, ClearErasesQuietlyButInvalidatesCachedReads) {
	ps->set_setting("a/b", 1);
	ps->_emit_changed(); // nothing is pending without a queue: the set stays as it was
	ProjectSettings::CachedSetting cached;
	EXPECT_EQ(cached.get("a/b"), Variant(1));
	const uint32_t version = ps->get_settings_version();
	ps->clear("a/b");
	EXPECT_FALSE(ps->has_setting("a/b"));
	EXPECT_EQ(strings(ps->get_changed_settings()), std::vector<std::string>({ "a/b" }));
	EXPECT_GT(ps->get_settings_version(), version);
	// The cache reads again and finds the setting gone instead of serving its last value.
	EXPECT_EQ(cached.get("a/b"), Variant());
	capture.expect_one("get_setting_with_override", "core/config/project_settings.cpp", "Property not found: 'a/b'.", "", ERR_HANDLER_WARNING);
}

TEST_F(ProjectSettingsTest, CachedReadFollowsChangesAndOverrides) {
	ProjectSettings::CachedSetting cached;
	ps->set_setting("a/b", 1);
	EXPECT_EQ(cached.get("a/b"), Variant(1));
	ps->set_setting("a/b", 2);
	EXPECT_EQ(cached.get("a/b"), Variant(2));
	os->tags = { "mobile" };
	ps->set_setting("a/b.mobile", 3);
	EXPECT_EQ(cached.get("a/b"), Variant(3));
	// A change of the OS's tags alone moves no version: the cache keeps its value.
	os->tags = {};
	EXPECT_EQ(cached.get("a/b"), Variant(3));
	ps->set_setting("a/c", 0);
	EXPECT_EQ(cached.get("a/b"), Variant(2));
}

TEST_F(ProjectSettingsTest, AutoloadSettingsFeedTheAutoloadList) {
	ps->set_setting("autoload/Music", "*res://audio//../audio/music.tscn");
	EXPECT_TRUE(ps->has_setting("autoload/Music"));
	ASSERT_TRUE(ps->has_autoload("Music"));
	ProjectSettings::AutoloadInfo music = ps->get_autoload("Music");
	EXPECT_EQ(music.name, StringName("Music"));
	EXPECT_EQ(str(music.path), "res://audio/music.tscn");
	EXPECT_TRUE(music.is_global_variable);

	ps->set_setting("autoload/Stats", "res://stats.gd");
	ps->set_setting("autoload_prepend/Boot", "res://boot.gd");
	std::vector<std::string> order;
	for (const KeyValue<StringName, ProjectSettings::AutoloadInfo> &kv : ps->get_autoload_list()) {
		order.push_back(str(kv.key));
	}
	EXPECT_EQ(order, std::vector<std::string>({ "Boot", "Music", "Stats" }));
	EXPECT_FALSE(ps->get_autoload("Stats").is_global_variable);

	// Nil erases the setting and the autoload; the prepend form erases only its setting.
	ps->set_setting("autoload/Music", Variant());
	EXPECT_FALSE(ps->has_setting("autoload/Music"));
	EXPECT_FALSE(ps->has_autoload("Music"));
	ps->set_setting("autoload_prepend/Boot", Variant());
	EXPECT_FALSE(ps->has_setting("autoload_prepend/Boot"));
	EXPECT_TRUE(ps->has_autoload("Boot"));
	// Erasing a setting that never made an autoload reports nothing.
	ps->set_setting("autoload/Nobody", Variant());
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, MisusedAutoloadAndGroupCallsReportAndChangeNothing) {
	ps->set_setting("autoload/Kept", "res://kept.gd");
	struct Case {
		const char *name;
		std::function<void()> call;
		const char *function;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "remove unknown autoload", [this] { ps->remove_autoload("Music"); }, "remove_autoload", "Condition \"!autoloads.has(p_autoload)\" is true.", "Trying to remove non-existent autoload." },
		{ "get unknown autoload", [this] { EXPECT_EQ(ps->get_autoload("Music").name, StringName()); }, "get_autoload", "Condition \"!autoloads.has(p_name)\" is true. Returning: AutoloadInfo()", "Trying to get non-existent autoload." },
		{ "add nameless autoload", [this] { ps->add_autoload(ProjectSettings::AutoloadInfo()); }, "add_autoload", "Condition \"p_autoload.name == StringName()\" is true.", "Trying to add autoload with no name." },
		{ "prepend setting without a name", [this] { ps->set_setting("autoload_prepend/", "res://x.gd"); }, "add_autoload", "Condition \"p_autoload.name == StringName()\" is true.", "Trying to add autoload with no name." },
		{ "add nameless group", [this] { ps->add_global_group(StringName(), "x"); }, "add_global_group", "Condition \"p_name == StringName()\" is true.", "Trying to add global group with no name." },
		{ "remove unknown group", [this] { ps->remove_global_group("none"); }, "remove_global_group", "Condition \"!global_groups.has(p_name)\" is true.", "Trying to remove non-existent global group." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		c.call();
		capture.expect_one(c.function, "core/config/project_settings_autoloads.cpp", c.condition, c.message);
		ASSERT_EQ(ps->get_autoload_list().size(), 1u);
		EXPECT_TRUE(ps->has_autoload("Kept"));
		EXPECT_TRUE(ps->get_global_groups_list().is_empty());
	}
}

TEST_F(ProjectSettingsTest, GlobalGroupSettingsFeedTheGroupList) {
	ps->set_setting("global_group/enemies", "Hostile things");
	ps->set_setting("global_group/items", "");
	ps->set_setting("global_group/enemies", "Still hostile");
	std::vector<std::string> groups;
	for (const KeyValue<StringName, String> &kv : ps->get_global_groups_list()) {
		groups.push_back(str(kv.key) + "=" + str(kv.value));
	}
	EXPECT_EQ(groups, std::vector<std::string>({ "enemies=Still hostile", "items=" }));
	ps->set_setting("global_group/enemies", Variant());
	EXPECT_FALSE(ps->has_global_group("enemies"));
	ps->set_setting("global_group/none", Variant());
	capture.expect_none();
}

TEST_F(ProjectSettingsTest, ChangesFromManyThreadsAreAllCountedAndReadable) {
	constexpr int THREADS = 4;
	constexpr int PER_THREAD = 200;
	const uint32_t version = ps->get_settings_version();
	std::atomic<bool> done = false;
	// A reader walks the change set while writers grow it.
	std::thread reader([&] {
		while (!done.load()) {
			ps->get_changed_settings();
			ps->check_changed_settings_in_group("t");
		}
	});
	std::vector<std::thread> writers;
	for (int t = 0; t < THREADS; t++) {
		writers.emplace_back([this, t] {
			for (int i = 0; i < PER_THREAD; i++) {
				ps->set_setting(String("t") + itos(t) + "/" + itos(i), i);
				ps->get_setting_with_override(String("t") + itos(t) + "/" + itos(i));
			}
		});
	}
	for (std::thread &w : writers) {
		w.join();
	}
	done = true;
	reader.join();
	EXPECT_EQ(ps->get_settings_version(), version + THREADS * PER_THREAD);
	EXPECT_EQ(ps->get_changed_settings().size(), THREADS * PER_THREAD);
	capture.expect_none();
}

// Records every "settings_changed" with the names a handler sees, then runs the test's handler.
class SignalRecordingSettings : public ProjectSettings {
public:
	std::vector<std::vector<std::string>> emissions;
	std::function<void()> handler;

	Error emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) override {
		if (p_name == StringName("settings_changed") && p_argcount == 0) {
			emissions.push_back(strings(get_changed_settings()));
			if (handler) {
				handler();
			}
			return OK;
		}
		return ProjectSettings::emit_signalp(p_name, p_args, p_argcount);
	}
};

// A registry made before the message queue, as at start-up; the queue is in use from the start
// unless a test asks for it untouched.
class SettingsChangedTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
	SignalRecordingSettings *ps = nullptr;
	MessageQueue *queue = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		ps = memnew(SignalRecordingSettings);
		ProjectSettingsTestAccess::forget_builtin_settings(ps);
		queue = memnew(MessageQueue);
	}
	void TearDown() override {
		memdelete(queue);
		memdelete(ps);
		FreshObjectDBTest::TearDown();
	}

	// The queue has held a call: from now on changes schedule their emission.
	void use_queue() {
		queue->push_callablep(lambda_callable([](const Variant **, int) {}), nullptr, 0);
		queue->flush();
		ps->emissions.clear();
	}
};

TEST_F(SettingsChangedTest, ChangesOfOneFrameMakeOneEmission) {
	use_queue();
	ps->set_setting("a/one", 1);
	ps->set_setting("a/two", 2);
	ps->set_setting("a/one", 3);
	EXPECT_TRUE(ps->emissions.empty()) << "the notice is deferred";
	EXPECT_EQ(queue->flush(), OK);
	ASSERT_EQ(ps->emissions.size(), 1u);
	// The queue's own limit was declared before the queue was in use; it waited for this batch.
	EXPECT_EQ(ps->emissions[0], std::vector<std::string>({ "memory/limits/message_queue/max_size_mb", "a/one", "a/two" }));
	EXPECT_TRUE(ps->get_changed_settings().is_empty());
	EXPECT_FALSE(ps->check_changed_settings_in_group("a/"));

	// Nothing changed, nothing emitted; an equal value is no change.
	ps->set_setting("a/two", 2);
	queue->flush();
	EXPECT_EQ(ps->emissions.size(), 1u);
	capture.expect_none();
}

TEST_F(SettingsChangedTest, ChangesBeforeTheQueueIsUsedWaitForALaterChange) {
	ps->set_setting("a/early", 1);
	queue->flush();
	EXPECT_TRUE(ps->emissions.empty());
	EXPECT_EQ(queue->get_max_buffer_usage(), 0);
	use_queue();
	EXPECT_TRUE(ps->emissions.empty());
	ps->set_setting("a/later", 1);
	queue->flush();
	ASSERT_EQ(ps->emissions.size(), 1u);
	EXPECT_EQ(ps->emissions[0], std::vector<std::string>({ "memory/limits/message_queue/max_size_mb", "a/early", "a/later" }));
}

TEST_F(SettingsChangedTest, HandlersSeeTheBatchAndTheirOwnChangesComeNext) {
	use_queue();
	ps->set_setting("rendering/quality", 1);
	ps->set_setting("audio/volume", 2);
	bool changed_in_handler = false;
	ps->handler = [&] {
		if (!changed_in_handler) {
			changed_in_handler = true;
			EXPECT_TRUE(ps->check_changed_settings_in_group("rendering"));
			// Both a new name and one of the batch being announced.
			ps->set_setting("physics/rate", 30);
			ps->set_setting("audio/volume", 5);
			EXPECT_TRUE(ps->check_changed_settings_in_group("physics/"));
		}
	};
	EXPECT_EQ(queue->flush(), OK);
	// The emission the handler scheduled ran in the same flush, and reported its names.
	ASSERT_EQ(ps->emissions.size(), 2u);
	EXPECT_EQ(ps->emissions[0], std::vector<std::string>({ "memory/limits/message_queue/max_size_mb", "rendering/quality", "audio/volume" }));
	EXPECT_EQ(ps->emissions[1], std::vector<std::string>({ "physics/rate", "audio/volume" }));
	EXPECT_TRUE(ps->get_changed_settings().is_empty());
}

TEST_F(SettingsChangedTest, EmitAnnouncesOnlyAScheduledBatch) {
	// Nothing was scheduled: the queue had never been used.
	ps->set_setting("a/b", 1);
	ps->_emit_changed();
	EXPECT_TRUE(ps->emissions.empty());
	EXPECT_EQ(strings(ps->get_changed_settings()), std::vector<std::string>({ "memory/limits/message_queue/max_size_mb", "a/b" }));

	// A scheduled emission dropped with the queue's contents still counts as pending: a later
	// change schedules nothing, a direct call announces everything.
	use_queue();
	ps->set_setting("a/c", 1);
	queue->clear();
	ps->set_setting("a/d", 1);
	queue->flush();
	EXPECT_TRUE(ps->emissions.empty());
	ps->_emit_changed();
	ASSERT_EQ(ps->emissions.size(), 1u);
	EXPECT_EQ(ps->emissions[0], std::vector<std::string>({ "memory/limits/message_queue/max_size_mb", "a/b", "a/c", "a/d" }));
}

TEST_F(SettingsChangedTest, AThreadsOwnQueueCarriesItsChangeNotice) {
	use_queue();
	CallQueue own(nullptr, 16, "");
	own.push_callablep(lambda_callable([](const Variant **, int) {}), nullptr, 0);
	own.flush();
	std::thread worker([&] {
		MessageQueue::set_thread_singleton_override(&own);
		ps->set_setting("a/from_worker", 1);
		MessageQueue::set_thread_singleton_override(nullptr);
	});
	worker.join();
	queue->flush();
	EXPECT_TRUE(ps->emissions.empty());
	own.flush();
	ASSERT_EQ(ps->emissions.size(), 1u);
	EXPECT_EQ(ps->emissions[0].back(), "a/from_worker");
}

TEST_F(SettingsChangedTest, TheQueueDeclaresItsSizeLimit) {
	EXPECT_EQ(ps->get_setting("memory/limits/message_queue/max_size_mb"), Variant(32));
	EXPECT_LT(ps->get_order("memory/limits/message_queue/max_size_mb"), ProjectSettings::CUSTOM_ORDER_BASE);
	const PropertyInfo *info = ps->get_custom_property_info().getptr("memory/limits/message_queue/max_size_mb");
	ASSERT_NE(info, nullptr);
	EXPECT_EQ(info->hint, PROPERTY_HINT_RANGE);
	EXPECT_EQ(str(info->hint_string), "1,512,1,or_greater");
}

} // namespace
