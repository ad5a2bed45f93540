// Tests for the settings seen as an object: the property list with its order, usage flags and
// overrides, reverting to defaults, and the built-in input actions as settings.
#include "core/config/project_settings.h"
#include "core/input/input_map.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/core/input/input_test_support.h"

#include <gtest/gtest.h>

namespace {

class SettingsListTest : public InputTest {
protected:
	ProjectSettings *settings = nullptr;

	void SetUp() override {
		InputTest::SetUp();
		settings = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(settings);
		InputTest::TearDown();
	}

	// The listed entries whose names begin with p_prefix, in list order.
	std::vector<PropertyInfo> listed(const char *p_prefix) {
		List<PropertyInfo> list;
		settings->get_property_list(&list);
		std::vector<PropertyInfo> out;
		for (const PropertyInfo &pi : list) {
			if (pi.name.begins_with(p_prefix)) {
				out.push_back(pi);
			}
		}
		return out;
	}
};

TEST_F(SettingsListTest, BuiltinActionsAreSettings) {
	const HashMap<String, List<Ref<InputEvent>>> &builtins = map->get_builtins();
	EXPECT_EQ(settings->get_builtin_action_settings().size(), int(builtins.size()));
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		SCOPED_TRACE(text_of(E.key));
		const Dictionary action = settings->get_setting("input/" + E.key);
		EXPECT_EQ(double(action["deadzone"]), 0.5);
		const Array events = action["events"];
		ASSERT_EQ(events.size(), E.value.size());
		int i = 0;
		for (const Ref<InputEvent> &event : E.value) {
			EXPECT_EQ(Ref<InputEvent>(events[i++]).ptr(), event.ptr());
		}
	}
	const Dictionary empty = settings->get_setting("input/ui_accessibility_drag_and_drop");
	EXPECT_EQ(Array(empty["events"]).size(), 0);

	// Hidden from the general list: stored, not shown.
	const std::vector<PropertyInfo> inputs = listed("input/ui_accept");
	ASSERT_FALSE(inputs.empty());
	EXPECT_EQ(inputs[0].usage, uint32_t(PROPERTY_USAGE_STORAGE));
}

TEST_F(SettingsListTest, NoActionMapNoActionSettings) {
	memdelete(settings);
	memdelete(map);
	map = nullptr;
	settings = memnew(ProjectSettings);
	EXPECT_TRUE(settings->get_builtin_action_settings().is_empty());
	EXPECT_TRUE(listed("input/").empty());
	map = memnew(InputMap);
}

TEST_F(SettingsListTest, OrderFlagsAndOverrides) {
	ProjectSettingsTestAccess::forget_builtin_settings(settings);
	settings->_GLOBAL_DEF(PropertyInfo(Variant::STRING, "test/method", PROPERTY_HINT_ENUM, "a,b"), "a");
	settings->set_setting("test/method.mobile", "b");
	settings->_GLOBAL_DEF("test/secret", 1, false, false, true, true);
	settings->_GLOBAL_DEF("test/basic", 1, true, false, true, false);
	settings->set_setting("test/custom", 3);

	const std::vector<PropertyInfo> list = listed("test/");
	std::vector<std::string> names;
	for (const PropertyInfo &pi : list) {
		names.push_back(text_of(pi.name));
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "test/method", "test/method.mobile", "test/secret", "test/basic", "test/custom" }));
	EXPECT_EQ(list[1].hint, PROPERTY_HINT_ENUM);
	EXPECT_EQ(text_of(list[1].hint_string), "a,b");
	EXPECT_EQ(list[2].usage, uint32_t(PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL | PROPERTY_USAGE_EDITOR_BASIC_SETTING));
	EXPECT_EQ(list[3].usage, uint32_t(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_EDITOR_BASIC_SETTING | PROPERTY_USAGE_RESTART_IF_CHANGED));

	EXPECT_TRUE(settings->property_can_revert("test/method"));
	EXPECT_EQ(settings->property_get_revert("test/method"), Variant("a"));
	settings->set_setting(String(ProjectSettings::EDITOR_SETTING_OVERRIDE_PREFIX) + "interface/theme", 1);
	EXPECT_FALSE(settings->property_can_revert(String(ProjectSettings::EDITOR_SETTING_OVERRIDE_PREFIX) + "interface/theme"));
}

} // namespace
