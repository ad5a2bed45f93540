// Tests for the pointer events: mouse buttons and motion, touches and drags, gestures; their
// coordinate mapping, matching, merging and text forms.
#include "tests/core/input/input_test_support.h"

#include <gtest/gtest.h>

namespace {

using InputEventPointerTest = InputTest;

Transform2D scale_and_move(real_t p_scale, const Vector2 &p_origin) {
	Transform2D xform;
	xform.columns[0] = Vector2(p_scale, 0);
	xform.columns[1] = Vector2(0, p_scale);
	xform.columns[2] = p_origin;
	return xform;
}

Ref<InputEventMouseButton> mouse_button(MouseButton p_index, bool p_pressed, KeyModifierMask p_mods = KeyModifierMask(0)) {
	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_button_index(p_index);
	mb->set_pressed(p_pressed);
	mb->set_ctrl_pressed(uint32_t(p_mods) & uint32_t(KeyModifierMask::CTRL));
	mb->set_shift_pressed(uint32_t(p_mods) & uint32_t(KeyModifierMask::SHIFT));
	return mb;
}

TEST_F(InputEventPointerTest, MouseMotionMapsPositionAndKeepsScreenVectors) {
	Ref<InputEventMouseMotion> motion;
	motion.instantiate();
	motion->set_position(Vector2(10, 10));
	motion->set_global_position(Vector2(7, 7));
	motion->set_relative(Vector2(1, 1));
	motion->set_relative_screen_position(Vector2(1, 1));
	motion->set_velocity(Vector2(3, 0));
	motion->set_screen_velocity(Vector2(3, 0));
	motion->set_pressure(0.5f);
	motion->set_shift_pressed(true);
	motion->set_meta("tag", 5);

	const Ref<InputEventMouseMotion> copy = motion->xformed_by(scale_and_move(2, Vector2(100, 0)));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy.ptr(), motion.ptr());
	EXPECT_EQ(copy->get_position(), Vector2(120, 20));
	EXPECT_EQ(copy->get_relative(), Vector2(2, 2));
	EXPECT_EQ(copy->get_relative_screen_position(), Vector2(1, 1));
	EXPECT_EQ(copy->get_velocity(), Vector2(6, 0));
	EXPECT_EQ(copy->get_screen_velocity(), Vector2(3, 0));
	EXPECT_EQ(copy->get_pressure(), 0.5f);
	EXPECT_EQ(copy->get_global_position(), Vector2(7, 7));
	EXPECT_TRUE(copy->is_shift_pressed());
	EXPECT_EQ(int(copy->get_meta("tag")), 5);
	EXPECT_EQ(motion->get_position(), Vector2(10, 10));

	// The local offset is applied before the transform.
	Ref<InputEventMouseButton> mb = mouse_button(MouseButton::LEFT, true);
	const Ref<InputEventMouseButton> moved = mb->xformed_by(scale_and_move(2, Vector2()), Vector2(5, 0));
	EXPECT_EQ(moved->get_position(), Vector2(10, 0));
	EXPECT_TRUE(moved->is_pressed());
}

TEST_F(InputEventPointerTest, MouseButtonMatching) {
	const Ref<InputEventMouseButton> stored = mouse_button(MouseButton::LEFT, true, KeyModifierMask::CTRL);
	const KeyModifierMask ctrl_shift = KeyModifierMask(uint32_t(KeyModifierMask::CTRL) | uint32_t(KeyModifierMask::SHIFT));
	bool pressed = false;
	float strength = -1.0f;
	EXPECT_TRUE(stored->action_match(mouse_button(MouseButton::LEFT, true, ctrl_shift), false, 0.5f, &pressed, &strength, nullptr));
	EXPECT_TRUE(pressed);
	EXPECT_EQ(strength, 1.0f);
	EXPECT_FALSE(stored->action_match(mouse_button(MouseButton::LEFT, true, ctrl_shift), true, 0.5f, nullptr, nullptr, nullptr));
	EXPECT_TRUE(stored->action_match(mouse_button(MouseButton::LEFT, false), false, 0.5f, &pressed, &strength, nullptr));
	EXPECT_FALSE(pressed);
	EXPECT_EQ(strength, 0.0f);

	// A cancelled press counts as not pressed and skips the modifier check.
	Ref<InputEventMouseButton> canceled = mouse_button(MouseButton::LEFT, true);
	canceled->set_canceled(true);
	EXPECT_TRUE(stored->action_match(canceled, false, 0.5f, &pressed, &strength, nullptr));
	EXPECT_FALSE(pressed);
	EXPECT_EQ(strength, 0.0f);

	EXPECT_TRUE(stored->is_match(mouse_button(MouseButton::LEFT, false, KeyModifierMask::CTRL), true));
	EXPECT_FALSE(stored->is_match(mouse_button(MouseButton::RIGHT, true, KeyModifierMask::CTRL), false));
	EXPECT_EQ(mouse_button_to_mask(MouseButton::MB_XBUTTON2), MouseButtonMask(256));
	EXPECT_EQ(mouse_button_to_mask(MouseButton::WHEEL_UP), MouseButtonMask(8));
	ReportCapture capture;
	EXPECT_EQ(mouse_button_to_mask(MouseButton::NONE), MouseButtonMask::NONE);
	capture.expect_one("mouse_button_to_mask", "core/input/input_event.cpp", "Condition \"button == MouseButton::NONE\" is true. Returning: MouseButtonMask::NONE", "");
}

TEST_F(InputEventPointerTest, MotionAccumulation) {
	auto motion = [](int64_t p_window, int64_t p_mask, bool p_shift, int p_device) {
		Ref<InputEventMouseMotion> m;
		m.instantiate();
		m->set_window_id(p_window);
		m->set_button_mask(p_mask);
		m->set_shift_pressed(p_shift);
		m->set_device(p_device);
		m->set_relative(Vector2(1, 2));
		m->set_velocity(Vector2(3, 3));
		return m;
	};
	Ref<InputEventMouseMotion> first = motion(1, 1, false, 0);
	EXPECT_FALSE(first->accumulate(motion(2, 1, false, 0)));
	EXPECT_FALSE(first->accumulate(motion(1, 2, false, 0)));
	EXPECT_FALSE(first->accumulate(motion(1, 1, true, 0)));
	Ref<InputEventMouseMotion> later = motion(1, 1, false, 3);
	later->set_velocity(Vector2(9, 9));
	later->set_position(Vector2(4, 4));
	EXPECT_TRUE(first->accumulate(later));
	EXPECT_EQ(first->get_relative(), Vector2(2, 4));
	EXPECT_EQ(first->get_velocity(), Vector2(9, 9));
	EXPECT_EQ(first->get_position(), Vector2(4, 4));
	EXPECT_EQ(first->get_device(), 0);
}

TEST_F(InputEventPointerTest, TouchAndDrag) {
	Ref<InputEventScreenDrag> drag;
	drag.instantiate();
	drag->set_index(1);
	drag->set_window_id(7);
	drag->set_pressure(0.5f);
	drag->set_relative(Vector2(1, 0));
	drag->set_relative_screen_position(Vector2(1, 0));
	drag->set_velocity(Vector2(2, 0));
	drag->set_screen_velocity(Vector2(2, 0));
	Transform2D rotate(Math_PI / 2, Vector2(10, 0));
	const Ref<InputEventScreenDrag> turned = drag->xformed_by(rotate);
	EXPECT_TRUE(turned->get_relative().is_equal_approx(Vector2(0, 1)));
	EXPECT_EQ(turned->get_relative_screen_position(), Vector2(1, 0));
	EXPECT_TRUE(turned->get_velocity().is_equal_approx(Vector2(0, 2)));
	EXPECT_EQ(turned->get_screen_velocity(), Vector2(2, 0));
	EXPECT_EQ(turned->get_pressure(), 0.5f);
	EXPECT_EQ(turned->get_index(), 1);
	EXPECT_TRUE(turned->get_position().is_equal_approx(Vector2(10, 0)));

	Ref<InputEventScreenDrag> other;
	other.instantiate();
	other->set_index(2);
	EXPECT_FALSE(drag->accumulate(other));
	other->set_index(1);
	other->set_window_id(9);
	other->set_relative(Vector2(2, 0));
	other->set_velocity(Vector2(5, 5));
	EXPECT_TRUE(drag->accumulate(other));
	EXPECT_EQ(drag->get_relative(), Vector2(3, 0));
	EXPECT_EQ(drag->get_velocity(), Vector2(5, 5));
	EXPECT_EQ(drag->get_window_id(), 7);
	EXPECT_EQ(drag->get_pressure(), 0.5f);

	Ref<InputEventScreenTouch> touch;
	touch.instantiate();
	touch->set_pressed(true);
	touch->set_canceled(true);
	EXPECT_FALSE(touch->accumulate(touch));
	EXPECT_FALSE(touch->is_pressed());
	EXPECT_FALSE(touch->is_released());
	EXPECT_EQ(text_of(touch->as_text()), "Screen canceled at ((0.0, 0.0)) with 0 touch points");
	EXPECT_EQ(text_of(touch->_to_string()), "InputEventScreenTouch: index=0, pressed=true, canceled=true, position=((0.0, 0.0)), double_tap=false");
	// Touches never stand for an action.
	EXPECT_FALSE(touch->action_match(touch, false, 0.0f, nullptr, nullptr, nullptr));
	EXPECT_FALSE(touch->is_match(touch, false));
}

TEST_F(InputEventPointerTest, Gestures) {
	Ref<InputEventMagnifyGesture> magnify;
	magnify.instantiate();
	EXPECT_EQ(magnify->get_factor(), 1.0f);
	magnify->set_position(Vector2(3, 4));
	magnify->set_alt_pressed(true);
	magnify->set_device(2);
	const Ref<InputEventMagnifyGesture> mapped = magnify->xformed_by(scale_and_move(2, Vector2(10, 0)), Vector2(1, 1));
	EXPECT_EQ(mapped->get_position(), Vector2(18, 10));
	EXPECT_TRUE(mapped->is_alt_pressed());
	EXPECT_EQ(mapped->get_device(), 2);
	EXPECT_EQ(text_of(magnify->_to_string()), "InputEventMagnifyGesture: factor=1.00, position=((3.0, 4.0))");
	magnify->set_factor(1.25f);
	EXPECT_EQ(text_of(magnify->_to_string()), "InputEventMagnifyGesture: factor=1.25, position=((3.0, 4.0))");
	EXPECT_FALSE(magnify->is_match(magnify, false));

	Ref<InputEventPanGesture> pan;
	pan.instantiate();
	pan->set_delta(Vector2(5, 5));
	const Ref<InputEventPanGesture> panned = pan->xformed_by(scale_and_move(2, Vector2(10, 0)));
	EXPECT_EQ(panned->get_delta(), Vector2(5, 5));
	EXPECT_EQ(text_of(pan->_to_string()), "InputEventPanGesture: delta=((5.0, 5.0)), position=((0.0, 0.0))");
}

TEST_F(InputEventPointerTest, TextForms) {
	struct Case {
		Ref<InputEvent> event;
		const char *as_text;
		const char *to_string;
	};
	Ref<InputEventMouseButton> double_left = mouse_button(MouseButton::LEFT, true, KeyModifierMask::CTRL);
	double_left->set_double_click(true);
	Ref<InputEventMouseMotion> held;
	held.instantiate();
	held->set_button_mask(int64_t(MouseButtonMask::LEFT) | int64_t(MouseButtonMask::MIDDLE));
	const Case cases[] = {
		{ double_left, "Ctrl+Left Mouse Button (Double Click)", "InputEventMouseButton: button_index=1 (Left Mouse Button), mods=Ctrl, pressed=true, canceled=false, position=((0.0, 0.0)), button_mask=0, double_click=true" },
		{ mouse_button(MouseButton(0), false), "Button #0", "InputEventMouseButton: button_index=0, mods=none, pressed=false, canceled=false, position=((0.0, 0.0)), button_mask=0, double_click=false" },
		{ mouse_button(MouseButton(10), false, KeyModifierMask::SHIFT), "Shift+Button #10", nullptr },
		{ held, "Mouse motion at position ((0.0, 0.0)) with velocity ((0.0, 0.0))", "InputEventMouseMotion: button_mask=5 (Left Mouse Button) (Middle Mouse Button), position=((0.0, 0.0)), relative=((0.0, 0.0)), velocity=((0.0, 0.0)), pressure=0.00, tilt=((0.0, 0.0)), pen_inverted=(false)" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.as_text);
		EXPECT_EQ(text_of(c.event->as_text()), c.as_text);
		if (c.to_string) {
			EXPECT_EQ(text_of(c.event->to_string()), c.to_string);
		}
	}
}

} // namespace
