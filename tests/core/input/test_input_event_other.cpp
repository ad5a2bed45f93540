// Tests for the joypad, action and MIDI events and shortcuts.
#include "tests/core/input/input_test_support.h"

#include <gtest/gtest.h>

namespace {

using InputEventOtherTest = InputTest;

TEST_F(InputEventOtherTest, JoypadAxisRangeAndPressedState) {
	Ref<InputEventJoypadMotion> motion;
	motion.instantiate();
	EXPECT_EQ(motion->get_axis(), JoyAxis::LEFT_X);
	EXPECT_FALSE(motion->is_pressed());
	motion->set_axis_value(-0.5f);
	EXPECT_TRUE(motion->is_pressed());
	motion->set_axis_value(0.49f);
	EXPECT_FALSE(motion->is_pressed());

	ReportCapture capture;
	for (int axis : { 11, -2 }) {
		motion->set_axis(JoyAxis(axis));
		EXPECT_EQ(motion->get_axis(), JoyAxis::LEFT_X);
	}
	EXPECT_EQ(capture.take().size(), 2u);
	for (int axis : { -1, 10 }) {
		motion->set_axis(JoyAxis(axis));
		EXPECT_EQ(motion->get_axis(), JoyAxis(axis));
	}
	capture.expect_none();
	EXPECT_EQ(text_of(motion->as_text()), "Joypad Motion on Axis 10 (Unknown Joypad Axis) with Value 0.49");
	motion->set_axis(JoyAxis(9));
	EXPECT_EQ(text_of(motion->as_text()), "Joypad Motion on Axis 9 (Joystick 4 Y-Axis) with Value 0.49");
}

TEST_F(InputEventOtherTest, JoypadAxisMatchTable) {
	struct Case {
		float bound;
		float incoming;
		float deadzone;
		bool exact;
		bool matches;
		bool pressed;
		float strength;
		float raw;
	};
	const Case cases[] = {
		{ -1.0f, -0.6f, 0.2f, false, true, true, 0.5f, 0.6f },
		{ -1.0f, 0.6f, 0.2f, false, true, false, 0.0f, 0.0f },
		{ -1.0f, 0.6f, 0.2f, true, false, false, 0.0f, 0.0f },
		{ -1.0f, 0.0f, 0.2f, false, true, false, 0.0f, 0.0f },
		{ -1.0f, 0.0f, 0.0f, false, true, true, 0.0f, 0.0f },
		{ 1.0f, 1.0f, 1.0f, false, true, true, 1.0f, 1.0f },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.bound << " vs " << c.incoming << " deadzone " << c.deadzone << (c.exact ? " exact" : ""));
		const Ref<InputEventJoypadMotion> bound = joy_motion_event(JoyAxis::LEFT_X, c.bound);
		bool pressed = false;
		float strength = -1.0f;
		float raw = -1.0f;
		ASSERT_EQ(bound->action_match(joy_motion_event(JoyAxis::LEFT_X, c.incoming), c.exact, c.deadzone, &pressed, &strength, &raw), c.matches);
		if (c.matches) {
			EXPECT_EQ(pressed, c.pressed);
			EXPECT_NEAR(strength, c.strength, 1e-6);
			EXPECT_NEAR(raw, c.raw, 1e-6);
		}
	}
	EXPECT_FALSE(joy_motion_event(JoyAxis::LEFT_X, -1.0f)->action_match(joy_motion_event(JoyAxis::LEFT_Y, -1.0f), false, 0.2f, nullptr, nullptr, nullptr));
}

TEST_F(InputEventOtherTest, JoypadButtons) {
	const Ref<InputEventJoypadButton> bound = joy_button_event(JoyButton::A);
	bool pressed = true;
	float strength = -1.0f;
	EXPECT_TRUE(bound->action_match(joy_button_event(JoyButton::A, false), true, 0.5f, &pressed, &strength, nullptr));
	EXPECT_FALSE(pressed);
	EXPECT_EQ(strength, 0.0f);
	EXPECT_FALSE(bound->is_match(joy_button_event(JoyButton::B), false));
	EXPECT_EQ(text_of(joy_button_event(JoyButton(21))->as_text()), "Joypad Button 21");
	EXPECT_EQ(text_of(joy_button_event(JoyButton::A)->as_text()), "Joypad Button 0 (Bottom Action, Sony Cross, Xbox A, Nintendo B)");
	const Ref<InputEventJoypadButton> squeezed = joy_button_event(JoyButton(-1));
	squeezed->set_pressure(0.5f);
	EXPECT_EQ(text_of(squeezed->as_text()), "Joypad Button -1, Pressure: 0.5");
	EXPECT_EQ(text_of(squeezed->_to_string()), "InputEventJoypadButton: button_index=-1, pressed=true, pressure=0.50");
}

TEST_F(InputEventOtherTest, ActionEvents) {
	map->add_action("jump");
	map->action_add_event("jump", key_event(Key::ESCAPE));
	Ref<InputEventAction> action;
	action.instantiate();
	EXPECT_EQ(action->get_strength(), 1.0f);
	action->set_strength(1.5f);
	EXPECT_EQ(action->get_strength(), 1.0f);
	action->set_strength(-0.25f);
	EXPECT_EQ(action->get_strength(), 0.0f);

	action->set_action("jump");
	action->set_pressed(true);
	action->set_strength(0.4f);
	EXPECT_FLOAT_EQ(action->get_action_strength("jump"), 0.4f);
	Ref<InputEventAction> stored;
	stored.instantiate();
	stored->set_action("jump");
	float strength = 0.0f;
	EXPECT_TRUE(stored->action_match(action, false, 0.2f, nullptr, &strength, nullptr));
	EXPECT_EQ(strength, 1.0f);
	EXPECT_EQ(text_of(action->as_text()), "Escape");
	EXPECT_EQ(text_of(action->_to_string()), "InputEventAction: action=\"jump\", pressed=true");
	EXPECT_EQ(action->get_type_code(), InputEventTypeCode::ACTION);
	EXPECT_EQ(key_event(Key::A)->get_type_code(), InputEventTypeCode::KEY);

	// An action event answers for its own action only, but writes the outputs first.
	map->add_action("duck");
	map->action_add_event("duck", key_event(Key::A));
	int index = -7;
	bool pressed = false;
	EXPECT_FALSE(map->event_get_action_status(action, "duck", false, &pressed, nullptr, nullptr, &index));
	EXPECT_TRUE(pressed);
	EXPECT_EQ(index, 1);

	action->set_action("missing");
	EXPECT_EQ(text_of(action->as_text()), "");
	ReportCapture capture;
	EXPECT_FALSE(action->is_action("missing", false));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "The InputMap action \"missing\" doesn't exist.");
}

TEST_F(InputEventOtherTest, MidiEvents) {
	Ref<InputEventMIDI> midi;
	midi.instantiate();
	EXPECT_EQ(text_of(midi->_to_string()), "InputEventMIDI: channel=0, message=0, pitch=0, velocity=0, pressure=0, controller_number=0, controller_value=0, instrument=0");
	midi->set_channel(9);
	midi->set_message(MIDIMessage::NOTE_ON);
	midi->set_pitch(60);
	midi->set_velocity(100);
	EXPECT_EQ(text_of(midi->as_text()), "MIDI Input on Channel=9 Message=9");
	EXPECT_EQ(text_of(midi->_to_string()), "InputEventMIDI: Note On: channel=9, pitch=60, velocity=100");
	midi->set_message(MIDIMessage::PROGRAM_CHANGE);
	midi->set_instrument(5);
	EXPECT_EQ(text_of(midi->_to_string()), "InputEventMIDI: channel=9, message=12, pitch=60, velocity=100, pressure=0, controller_number=0, controller_value=0, instrument=5");
	EXPECT_FALSE(midi->is_pressed());
	EXPECT_FALSE(midi->is_action_type());
	EXPECT_EQ(midi->xformed_by(Transform2D()).ptr(), midi.ptr());
}

TEST_F(InputEventOtherTest, Shortcuts) {
	Ref<Shortcut> shortcut;
	shortcut.instantiate();
	EXPECT_FALSE(shortcut->has_valid_event());
	EXPECT_EQ(text_of(shortcut->get_as_text()), "None");

	Ref<InputEventShortcut> by_shortcut;
	by_shortcut.instantiate();
	EXPECT_TRUE(by_shortcut->is_pressed());
	by_shortcut->set_shortcut(shortcut);
	EXPECT_TRUE(shortcut->matches_event(by_shortcut));

	Array events;
	events.push_back(Variant());
	events.push_back(key_event(Key::S | KeyModifierMask::CTRL));
	shortcut->set_events(events);
	EXPECT_TRUE(shortcut->has_valid_event());
	EXPECT_EQ(text_of(shortcut->get_as_text()), "Ctrl+S");
	EXPECT_TRUE(shortcut->matches_event(key_event(Key::S | KeyModifierMask::CTRL)));
	EXPECT_FALSE(shortcut->matches_event(key_event(Key::S)));

	// Another shortcut holding the same events is not the one the event names.
	Ref<Shortcut> twin;
	twin.instantiate();
	twin->set_events(events.duplicate(false));
	EXPECT_FALSE(twin->matches_event(by_shortcut));

	ReportCapture capture;
	Array bad;
	bad.push_back(by_shortcut);
	shortcut->set_events(bad);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Cannot set a shortcut event to an instance of InputEventShortcut." });
	EXPECT_EQ(shortcut->get_events().size(), 2);

	// The list form empties the shared array in place.
	List<Ref<InputEvent>> list;
	list.push_back(key_event(Key::Q));
	shortcut->set_events_list(&list);
	EXPECT_EQ(events.size(), 1);

	EXPECT_FALSE(Shortcut::is_event_array_equal(events, Array()));
	EXPECT_TRUE(Shortcut::is_event_array_equal(Array(), Array()));
	Array same;
	same.push_back(key_event(Key::Q));
	EXPECT_TRUE(Shortcut::is_event_array_equal(events, same));

	const Ref<Shortcut> from_action = Shortcut::make_from_action("ui_accept");
	const Ref<InputEventAction> only = from_action->get_events()[0];
	ASSERT_TRUE(only.is_valid());
	EXPECT_EQ(only->get_action(), StringName("ui_accept"));
	EXPECT_FALSE(only->is_pressed());

	Ref<InputEventShortcut> empty;
	empty.instantiate();
	EXPECT_EQ(text_of(empty->as_text()), "None");
}

} // namespace
