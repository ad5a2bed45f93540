// Tests for the action map: actions and their events, matching and indices, suggestions,
// loading from the project settings, and the built-in "ui_" actions.
#include "core/config/project_settings.h"
#include "core/object/callable_method_pointer.h"

#include "tests/core/input/input_test_support.h"

#include <gtest/gtest.h>

namespace {

using InputMapTest = InputTest;

class LoadCounter : public Object {
	QNCLASS(LoadCounter, Object);

public:
	int count = 0;
	void bump() { count++; }
};

TEST_F(InputMapTest, ActionsKeepTheirFirstDefinition) {
	map->add_action("ui_accept", 0.3f);
	map->action_add_event("ui_accept", key_event(Key::ENTER));
	ReportCapture capture;
	map->add_action("ui_accept", 0.9f);
	capture.expect_one("add_action", "core/input/input_map.cpp", "Condition \"input_map.has(p_action)\" is true.", "InputMap already has action \"ui_accept\".");
	EXPECT_FLOAT_EQ(map->action_get_deadzone("ui_accept"), 0.3f);
	EXPECT_EQ(map->action_get_events("ui_accept")->size(), 1);

	const int first_id = map->get_action_map().get("ui_accept").id;
	map->erase_action("ui_accept");
	map->add_action("ui_accept");
	EXPECT_GT(map->get_action_map().get("ui_accept").id, first_id);

	// Exact duplicates are dropped; a key with Shift is another event.
	map->action_add_event("ui_accept", key_event(Key::A));
	map->action_add_event("ui_accept", key_event(Key::A));
	map->action_add_event("ui_accept", key_event(Key::A | KeyModifierMask::SHIFT));
	EXPECT_EQ(map->action_get_events("ui_accept")->size(), 2);
	EXPECT_EQ(map->get_actions().size(), 1);
}

TEST_F(InputMapTest, EventIndexTable) {
	map->add_action("fire");
	map->action_add_event("fire", joy_button_event(JoyButton::A));
	map->action_add_event("fire", key_event(Key::A));
	Ref<InputEventKey> device_one = key_event(Key::B);
	device_one->set_device(1);
	EXPECT_EQ(map->event_get_index(key_event(Key::A), "fire"), 1);
	EXPECT_EQ(map->event_get_index(key_event(Key::B), "fire"), -1);
	EXPECT_EQ(map->event_get_index(device_one, "fire"), -1);

	// A bound event from the emulation device stands for every device; a device 0 one does not.
	map->action_add_event("fire", InputEventJoypadButton::create_reference(JoyButton::X, -1));
	Ref<InputEventJoypadButton> x_from_two = joy_button_event(JoyButton::X);
	x_from_two->set_device(2);
	EXPECT_EQ(map->event_get_index(x_from_two, "fire"), 2);
	Ref<InputEventJoypadButton> a_from_two = joy_button_event(JoyButton::A);
	a_from_two->set_device(2);
	EXPECT_EQ(map->event_get_index(a_from_two, "fire"), -1);

	ReportCapture capture;
	EXPECT_EQ(map->event_get_index(key_event(Key::A), "missing"), -1);
	capture.expect_one("event_get_action_status", "core/input/input_map.cpp", "Condition \"!E\" is true. Returning: false", "The InputMap action \"missing\" doesn't exist.");
	EXPECT_FALSE(map->event_is_action(Ref<InputEvent>(), "fire"));
	capture.expect_one("event_is_action", "core/input/input_map.cpp", "Required object \"rp_event\" is null.", "");
}

TEST_F(InputMapTest, DescriptionAndSuggestions) {
	map->add_action("ui_accept");
	map->add_action("pad_only");
	map->action_add_event("pad_only", joy_button_event(JoyButton::A));
	map->action_add_event("ui_accept", key_event(Key::ENTER));
	map->action_add_event("ui_accept", key_event(Key::SPACE));
	EXPECT_EQ(text_of(map->get_action_description("ui_accept")), "Enter or Space");
	EXPECT_EQ(text_of(map->get_action_description("pad_only")), "Action has no bound inputs");

	EXPECT_EQ(text_of(map->suggest_actions("ui_accep")), "The InputMap action \"ui_accep\" doesn't exist. Did you mean \"ui_accept\"?");
	EXPECT_EQ(text_of(map->suggest_actions("zzz")), "The InputMap action \"zzz\" doesn't exist.");
}

TEST_F(InputMapTest, LoadFromProjectSettings) {
	ProjectSettings *settings = memnew(ProjectSettings);
	Dictionary jump;
	Array events;
	events.push_back(key_event(Key::SPACE));
	events.push_back(String("not an event"));
	jump["events"] = events;
	settings->set_setting("input/jump", jump);
	Dictionary aim;
	aim["deadzone"] = 0.7;
	settings->set_setting("input/aim/left.x", aim);

	map->add_action("scripted");
	LoadCounter counter;
	map->connect("project_settings_loaded", callable_mp(&counter, &LoadCounter::bump));
	map->load_from_project_settings();
	EXPECT_EQ(counter.count, 1);
	EXPECT_FALSE(map->has_action("scripted"));
	EXPECT_FLOAT_EQ(map->action_get_deadzone("jump"), 0.2f);
	EXPECT_EQ(map->action_get_events("jump")->size(), 1);
	EXPECT_FLOAT_EQ(map->action_get_deadzone("aim/left.x"), 0.7f);
	EXPECT_EQ(map->action_get_events("aim/left.x")->size(), 0);
	memdelete(settings);
}

TEST_F(InputMapTest, BuiltinActions) {
	const HashMap<String, List<Ref<InputEvent>>> &builtins = map->get_builtins();
	EXPECT_EQ(builtins.size(), 91u);
	int events = 0;
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		events += E.value.size();
	}
	EXPECT_EQ(events, 121);
	EXPECT_EQ(&map->get_builtins(), &builtins);
	EXPECT_EQ(builtins.get("ui_accessibility_drag_and_drop").size(), 0);

	const HashMap<String, List<Ref<InputEvent>>> &effective = map->get_builtins_with_feature_overrides_applied();
	EXPECT_EQ(effective.size(), 72u);
	const Ref<InputEventKey> backspace_word = effective.get("ui_text_backspace_word").front()->get();
	EXPECT_EQ(backspace_word->get_keycode(), Key::BACKSPACE);
	EXPECT_TRUE(backspace_word->is_alt_pressed());
	EXPECT_EQ(effective.get("ui_text_caret_line_start").size(), 3);
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : effective) {
		EXPECT_EQ(E.key.find("."), -1) << text_of(E.key);
	}

	EXPECT_EQ(text_of(map->get_builtin_display_name("ui_text_backspace_word.macos")), "Backspace Word");
	EXPECT_EQ(text_of(map->get_builtin_display_name("ui_menu")), "ui_menu");
	EXPECT_EQ(text_of(map->get_builtin_display_name("my_action")), "my_action");

	map->load_default();
	EXPECT_EQ(map->get_actions().size(), 72);
	ASSERT_EQ(map->action_get_events("ui_left")->size(), 1);
	EXPECT_EQ(Ref<InputEventKey>(map->action_get_events("ui_left")->front()->get())->get_keycode(), Key::LEFT);
	EXPECT_EQ(map->action_get_events("ui_select")->size(), 1);
	EXPECT_TRUE(map->has_action("ui_accessibility_drag_and_drop"));
	for (const KeyValue<StringName, InputMap::Action> &E : map->get_action_map()) {
		EXPECT_FLOAT_EQ(E.value.deadzone, 0.2f);
	}
}

TEST_F(InputMapTest, BuiltinVariantsDropWithoutTheFeature) {
	os->macos = false;
	const HashMap<String, List<Ref<InputEvent>>> &effective = map->get_builtins_with_feature_overrides_applied();
	EXPECT_EQ(effective.size(), 72u);
	const Ref<InputEventKey> backspace_word = effective.get("ui_text_backspace_word").front()->get();
	EXPECT_TRUE(backspace_word->is_command_or_control_autoremap());
	EXPECT_EQ(effective.get("ui_text_backspace_all_to_left").size(), 0);
}

} // namespace
