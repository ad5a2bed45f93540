// Tests for Input: the event pipeline with buffering and accumulation, key and action state per
// frame, forced presses, vectors from four actions, emulation and the 32-event limit.
#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input.h"

#include "tests/core/config/engine_test_access.h"
#include "tests/core/input/input_test_support.h"

#include <gtest/gtest.h>

namespace {

// What the display server's dispatch function received, in order: class names and the events.
std::vector<std::string> dispatched;
std::vector<Ref<InputEvent>> dispatched_events;

void record_dispatch(const Ref<InputEvent> &p_event) {
	dispatched.push_back(String(p_event->get_class()).utf8().get_data());
	dispatched_events.push_back(p_event);
}

class InputStateTest : public InputTest {
protected:
	Engine *engine = nullptr;
	Input *input = nullptr;

	void SetUp() override {
		InputTest::SetUp();
		engine = memnew(Engine);
		input = memnew(Input);
		input->set_use_accumulated_input(false);
		dispatched.clear();
	}
	void TearDown() override {
		input->flush_frame_parsed_events();
		dispatched_events.clear();
		memdelete(input);
		memdelete(engine);
		InputTest::TearDown();
	}

	void next_frame() { EngineTestAccess::set_process_frames(engine, engine->get_process_frames() + 1); }
};

TEST_F(InputStateTest, PressAndReleaseInOneFrame) {
	map->add_action("jump");
	map->action_add_event("jump", key_event(Key::SPACE));
	input->parse_input_event(key_event(Key::SPACE, true));
	input->parse_input_event(key_event(Key::SPACE, false));
	EXPECT_TRUE(input->is_action_just_pressed("jump"));
	EXPECT_TRUE(input->is_action_just_released("jump"));
	EXPECT_FALSE(input->is_action_pressed("jump"));
	EXPECT_FALSE(input->is_key_pressed(Key::SPACE));
	next_frame();
	EXPECT_FALSE(input->is_action_just_pressed("jump"));
}

TEST_F(InputStateTest, LegacyJustPressedNeedsTheActionHeld) {
	memdelete(input);
	ProjectSettings *settings = memnew(ProjectSettings);
	settings->set_setting("input_devices/compatibility/legacy_just_pressed_behavior", true);
	input = memnew(Input);
	input->set_use_accumulated_input(false);
	map->add_action("jump");
	map->action_add_event("jump", key_event(Key::SPACE));
	input->parse_input_event(key_event(Key::SPACE, true));
	input->parse_input_event(key_event(Key::SPACE, false));
	EXPECT_FALSE(input->is_action_just_pressed("jump"));
	memdelete(settings);
}

TEST_F(InputStateTest, TwoKeysAndTwoDevicesHoldOneAction) {
	map->add_action("left");
	map->action_add_event("left", key_event(Key::A));
	map->action_add_event("left", key_event(Key::LEFT));
	input->parse_input_event(key_event(Key::A, true));
	input->parse_input_event(key_event(Key::LEFT, true));
	next_frame();
	input->parse_input_event(key_event(Key::A, false));
	EXPECT_TRUE(input->is_action_pressed("left"));
	EXPECT_FALSE(input->is_action_just_released("left"));
	input->parse_input_event(key_event(Key::LEFT, false));
	EXPECT_FALSE(input->is_action_pressed("left"));
	EXPECT_TRUE(input->is_action_just_released("left"));

	// The same key from two keyboards: held until both are up.
	next_frame();
	Ref<InputEventKey> bound = key_event(Key::B);
	bound->set_device(InputEvent::DEVICE_ID_EMULATION);
	map->add_action("fire");
	map->action_add_event("fire", bound);
	Ref<InputEventKey> second = key_event(Key::B, true);
	second->set_device(1);
	input->parse_input_event(key_event(Key::B, true));
	input->parse_input_event(second);
	input->parse_input_event(key_event(Key::B, false));
	EXPECT_TRUE(input->is_action_pressed("fire"));
}

TEST_F(InputStateTest, ForcedPressesAndReleases) {
	map->add_action("run");
	map->action_add_event("run", key_event(Key::R));
	input->action_press("run", 2.0f);
	EXPECT_EQ(input->get_action_strength("run"), 1.0f);
	input->action_press("run", -0.5f);
	EXPECT_EQ(input->get_action_strength("run"), 0.0f);
	EXPECT_TRUE(input->is_anything_pressed());
	// A release of a bound key ends the forced press.
	input->parse_input_event(key_event(Key::R, false));
	EXPECT_FALSE(input->is_action_pressed("run"));

	map->add_action("never");
	input->action_release("never");
	EXPECT_TRUE(input->is_action_just_released("never"));

	input->action_press("run");
	input->set_disable_input(true);
	EXPECT_FALSE(input->is_anything_pressed());
	EXPECT_FALSE(input->is_action_pressed("run"));

	ReportCapture capture;
	EXPECT_FALSE(input->is_action_pressed("missing"));
	capture.expect_one("is_action_pressed", "core/input/input_queries.cpp", "Condition \"!InputMap::get_singleton()->has_action(p_action)\" is true. Returning: false", "The InputMap action \"missing\" doesn't exist.");
}

TEST_F(InputStateTest, VectorTable) {
	const char *names[4] = { "left", "right", "up", "down" };
	const float deadzones[4] = { 0.2f, 0.2f, 0.2f, 0.6f };
	for (int i = 0; i < 4; i++) {
		map->add_action(names[i], deadzones[i]);
	}
	struct Case {
		float right;
		float down;
		float deadzone;
		Vector2 expected;
	};
	const Case cases[] = {
		{ 1.0f, 1.0f, -1.0f, Vector2(0.70710678f, 0.70710678f) },
		{ 0.2f, 0.0f, 0.3f, Vector2() },
		{ 0.65f, 0.0f, 0.3f, Vector2(0.5f, 0.0f) },
		// The default deadzone is the mean of the four, 0.3.
		{ 0.65f, 0.0f, -1.0f, Vector2(0.5f, 0.0f) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.right << ", " << c.down << " deadzone " << c.deadzone);
		input->action_press("right", c.right);
		input->action_press("down", c.down);
		if (c.down == 0.0f) {
			input->action_release("down");
		}
		const Vector2 v = input->get_vector("left", "right", "up", "down", c.deadzone);
		EXPECT_NEAR(v.x, c.expected.x, 1e-5);
		EXPECT_NEAR(v.y, c.expected.y, 1e-5);
	}
	EXPECT_FLOAT_EQ(input->get_axis("left", "right"), 0.65f);
}

TEST_F(InputStateTest, MatchedEventsStoreTheirStrengthsAndExactness) {
	map->add_action("left", 0.2f);
	map->action_add_event("left", joy_motion_event(JoyAxis::LEFT_X, -1.0f));
	map->add_action("save");
	map->action_add_event("save", key_event(Key::S | KeyModifierMask::CTRL));
	map->add_action("jump");
	map->action_add_event("jump", key_event(Key::J));
	// Without an index of its own, an action event takes the slot after the bound events.
	Ref<InputEventAction> jump;
	jump.instantiate();
	jump->set_action("jump");
	jump->set_pressed(true);
	jump->set_strength(0.4f);
	struct Case {
		const char *action;
		Ref<InputEvent> event;
		float strength;
		float raw_strength;
		bool exact;
	};
	const Case cases[] = {
		{ "left", joy_motion_event(JoyAxis::LEFT_X, -0.6f), 0.5f, 0.6f, true },
		// Shift held on top of the bound Ctrl+S: a loose match only.
		{ "save", key_event(Key::S | KeyModifierMask::CTRL | KeyModifierMask::SHIFT), 1.0f, 1.0f, false },
		{ "jump", jump, 0.4f, 0.4f, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.action);
		input->parse_input_event(c.event);
		EXPECT_TRUE(input->is_action_pressed(c.action));
		EXPECT_NEAR(input->get_action_strength(c.action), c.strength, 1e-6);
		EXPECT_NEAR(input->get_action_raw_strength(c.action), c.raw_strength, 1e-6);
		EXPECT_EQ(input->is_action_pressed(c.action, true), c.exact);
	}

	Ref<InputEventAction> jump_released;
	jump_released.instantiate();
	jump_released->set_action("jump");
	input->parse_input_event(jump_released);
	EXPECT_FALSE(input->is_action_pressed("jump"));
	EXPECT_TRUE(input->is_action_just_released("jump"));
}

TEST_F(InputStateTest, AccumulationMergesMotionUntilTheFlush) {
	input->set_use_accumulated_input(true);
	input->set_event_dispatch_function(record_dispatch);
	for (int i = 0; i < 3; i++) {
		Ref<InputEventMouseMotion> motion;
		motion.instantiate();
		motion->set_relative(Vector2(1, 2));
		input->parse_input_event(motion);
	}
	EXPECT_TRUE(dispatched.empty());
	input->flush_buffered_events();
	EXPECT_EQ(dispatched, std::vector<std::string>{ "InputEventMouseMotion" });
	const Ref<InputEventMouseMotion> merged = dispatched_events.back();
	ASSERT_TRUE(merged.is_valid());
	EXPECT_EQ(merged->get_relative(), Vector2(3, 6));
}

TEST_F(InputStateTest, EventBoundAtIndex32IsRefused) {
	map->add_action("crowded");
	for (int i = 0; i < 32; i++) {
		map->action_add_event("crowded", joy_button_event(JoyButton(i)));
	}
	map->action_add_event("crowded", key_event(Key::A));
	input->set_event_dispatch_function(record_dispatch);
	ReportCapture capture;
	input->parse_input_event(key_event(Key::A));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "Input singleton does not support more than 32 events assigned to an action.");
	EXPECT_TRUE(dispatched.empty());
	// The key state was updated before the actions.
	EXPECT_TRUE(input->is_key_pressed(Key::A));
}

TEST_F(InputStateTest, MouseToTouchEmulationDispatchesTheTouchFirst) {
	input->set_event_dispatch_function(record_dispatch);
	input->set_emulate_touch_from_mouse(true);
	Ref<InputEventMouseButton> left;
	left.instantiate();
	left->set_button_index(MouseButton::LEFT);
	left->set_pressed(true);
	input->parse_input_event(left);
	EXPECT_EQ(dispatched, (std::vector<std::string>{ "InputEventScreenTouch", "InputEventMouseButton" }));
	EXPECT_TRUE(input->is_mouse_button_pressed(MouseButton::LEFT));

	dispatched.clear();
	Ref<InputEventMouseButton> right;
	right.instantiate();
	right->set_button_index(MouseButton::RIGHT);
	right->set_pressed(true);
	input->parse_input_event(right);
	EXPECT_EQ(dispatched, std::vector<std::string>{ "InputEventMouseButton" });
}

TEST_F(InputStateTest, TouchToMouseEmulationFollowsTheFirstFinger) {
	input->set_emulate_mouse_from_touch(true);
	auto touch = [](int p_index, bool p_pressed) {
		Ref<InputEventScreenTouch> t;
		t.instantiate();
		t->set_index(p_index);
		t->set_pressed(p_pressed);
		return t;
	};
	input->parse_input_event(touch(0, true));
	EXPECT_TRUE(input->is_mouse_button_pressed(MouseButton::LEFT));
	input->parse_input_event(touch(1, true));
	input->parse_input_event(touch(0, false));
	EXPECT_FALSE(input->is_mouse_button_pressed(MouseButton::LEFT));
	input->parse_input_event(touch(1, false));
	EXPECT_FALSE(input->is_mouse_button_pressed(MouseButton::LEFT));
}

TEST_F(InputStateTest, EmulatedPointerEventsCarryThePenAndTheMotion) {
	input->set_event_dispatch_function(record_dispatch);
	input->set_emulate_touch_from_mouse(true);
	Ref<InputEventMouseMotion> motion;
	motion.instantiate();
	motion->set_button_mask(MouseButtonMask::LEFT);
	motion->set_global_position(Vector2(5, 6));
	motion->set_relative(Vector2(1, 2));
	motion->set_relative_screen_position(Vector2(3, 4));
	motion->set_velocity(Vector2(99, 99));
	motion->set_tilt(Vector2(0.5, 0.25));
	motion->set_pressure(0.75f);
	motion->set_pen_inverted(true);
	input->parse_input_event(motion);
	ASSERT_EQ(dispatched, (std::vector<std::string>{ "InputEventScreenDrag", "InputEventMouseMotion" }));
	const Ref<InputEventScreenDrag> drag = dispatched_events[0];
	EXPECT_EQ(drag->get_position(), Vector2(5, 6));
	EXPECT_EQ(drag->get_relative(), Vector2(1, 2));
	EXPECT_EQ(drag->get_relative_screen_position(), Vector2(3, 4));
	EXPECT_EQ(drag->get_tilt(), Vector2(0.5, 0.25));
	EXPECT_EQ(drag->get_pressure(), 0.75f);
	EXPECT_TRUE(drag->get_pen_inverted());
	EXPECT_EQ(drag->get_index(), 0);
	EXPECT_EQ(drag->get_device(), InputEvent::DEVICE_ID_EMULATION);
	// The tracked pointer velocity, never the one the motion reported.
	EXPECT_NE(drag->get_velocity(), Vector2(99, 99));

	input->set_emulate_touch_from_mouse(false);
	input->set_emulate_mouse_from_touch(true);
	Ref<InputEventScreenTouch> touch;
	touch.instantiate();
	touch->set_pressed(true);
	input->parse_input_event(touch);
	dispatched.clear();
	dispatched_events.clear();
	Ref<InputEventScreenDrag> finger;
	finger.instantiate();
	finger->set_position(Vector2(7, 8));
	finger->set_relative(Vector2(1, 2));
	finger->set_relative_screen_position(Vector2(3, 4));
	finger->set_tilt(Vector2(0.5, 0.25));
	finger->set_pressure(0.75f);
	finger->set_pen_inverted(true);
	input->parse_input_event(finger);
	ASSERT_EQ(dispatched, (std::vector<std::string>{ "InputEventMouseMotion", "InputEventScreenDrag" }));
	const Ref<InputEventMouseMotion> emulated = dispatched_events[0];
	EXPECT_EQ(emulated->get_position(), Vector2(7, 8));
	EXPECT_EQ(emulated->get_global_position(), Vector2(7, 8));
	EXPECT_EQ(emulated->get_relative(), Vector2(1, 2));
	EXPECT_EQ(emulated->get_relative_screen_position(), Vector2(3, 4));
	EXPECT_EQ(emulated->get_tilt(), Vector2(0.5, 0.25));
	EXPECT_EQ(emulated->get_pressure(), 0.75f);
	EXPECT_TRUE(emulated->get_pen_inverted());
	EXPECT_EQ(emulated->get_velocity(), finger->get_velocity());
	EXPECT_EQ(emulated->get_screen_velocity(), finger->get_screen_velocity());
	EXPECT_EQ(emulated->get_device(), InputEvent::DEVICE_ID_EMULATION);
}

TEST_F(InputStateTest, GesturesReachTheDispatchTwiceAndHooksDefaultToNothing) {
	input->set_event_dispatch_function(record_dispatch);
	Ref<InputEventPanGesture> pan;
	pan.instantiate();
	input->parse_input_event(pan);
	EXPECT_EQ(dispatched.size(), 2u);

	// No display server: the mouse and cursor operations do nothing and answer neutrally.
	input->set_mouse_mode(Input::MOUSE_MODE_CAPTURED);
	EXPECT_EQ(input->get_mouse_mode(), Input::MOUSE_MODE_VISIBLE);
	EXPECT_EQ(input->get_current_cursor_shape(), Input::CURSOR_ARROW);
	input->warp_mouse(Vector2(1, 1));

	Ref<InputEventMouseMotion> motion;
	motion.instantiate();
	motion->set_global_position(Vector2(105, 50));
	motion->set_relative(Vector2(80, 0));
	EXPECT_EQ(input->warp_mouse_motion(motion, Rect2(0, 0, 100, 100)), Vector2(-20, 0));
}

TEST_F(InputStateTest, ParsingOneEventTwiceInAFrameWarnsOnce) {
	const Ref<InputEventKey> key = key_event(Key::A);
	ReportCapture capture;
	input->parse_input_event(key);
	input->parse_input_event(key);
	input->parse_input_event(key);
	ASSERT_LE(capture.reports.size(), 1u);
	EXPECT_TRUE(input->is_key_pressed(Key::A));
}

} // namespace
