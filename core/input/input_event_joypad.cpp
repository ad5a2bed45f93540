// Joypad events: controller axes and buttons, bound to actions by axis side or button index.
#include "core/input/input_event.h"

#include "core/input/input_text.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"
#include "core/variant/variant.h"

static const char *const joy_axis_descriptions[int(JoyAxis::MAX)] = {
	"Left Stick X-Axis, Joystick 0 X-Axis",
	"Left Stick Y-Axis, Joystick 0 Y-Axis",
	"Right Stick X-Axis, Joystick 1 X-Axis",
	"Right Stick Y-Axis, Joystick 1 Y-Axis",
	"Joystick 2 X-Axis, Left Trigger, Sony L2, Xbox LT",
	"Joystick 2 Y-Axis, Right Trigger, Sony R2, Xbox RT",
	"Joystick 3 X-Axis",
	"Joystick 3 Y-Axis",
	"Joystick 4 X-Axis",
	"Joystick 4 Y-Axis",
};

static const char *const joy_button_descriptions[int(JoyButton::SDL_MAX)] = {
	"Bottom Action, Sony Cross, Xbox A, Nintendo B",
	"Right Action, Sony Circle, Xbox B, Nintendo A",
	"Left Action, Sony Square, Xbox X, Nintendo Y",
	"Top Action, Sony Triangle, Xbox Y, Nintendo X",
	"Back, Sony Select, Xbox Back, Nintendo -",
	"Guide, Sony PS, Xbox Home",
	"Start, Xbox Menu, Nintendo +",
	"Left Stick, Sony L3, Xbox L/LS",
	"Right Stick, Sony R3, Xbox R/RS",
	"Left Shoulder, Sony L1, Xbox LB",
	"Right Shoulder, Sony R1, Xbox RB",
	"D-pad Up",
	"D-pad Down",
	"D-pad Left",
	"D-pad Right",
	"Xbox Share, PS5 Microphone, Nintendo Capture",
	"Xbox Paddle 1",
	"Xbox Paddle 2",
	"Xbox Paddle 3",
	"Xbox Paddle 4",
	"PS4/5 Touchpad",
};

void InputEventJoypadMotion::set_axis(JoyAxis p_axis) {
	ERR_FAIL_COND(p_axis < JoyAxis::INVALID || p_axis > JoyAxis::MAX);
	axis = p_axis;
	emit_changed();
}

void InputEventJoypadMotion::set_axis_value(float p_value) {
	axis_value = p_value;
	pressed = Math::abs(p_value) >= 0.5f;
	emit_changed();
}

// Zero counts with the positive side.
static bool same_side(float p_a, float p_b) {
	return (p_a < 0.0f) == (p_b < 0.0f);
}

bool InputEventJoypadMotion::action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const {
	const InputEventJoypadMotion *motion = Object::cast_to<InputEventJoypadMotion>(p_event.ptr());
	if (!motion || motion->axis != axis) {
		return false;
	}
	const float value = motion->axis_value;
	if (p_exact_match && !same_side(value, axis_value)) {
		return false;
	}
	const bool direction = value == 0.0f || same_side(value, axis_value);
	const float magnitude = Math::abs(value);
	const bool event_pressed = direction && magnitude >= p_deadzone;
	if (r_pressed) {
		*r_pressed = event_pressed;
	}
	if (r_strength) {
		if (!event_pressed) {
			*r_strength = 0.0f;
		} else if (p_deadzone == 1.0f) {
			*r_strength = 1.0f;
		} else {
			*r_strength = CLAMP((magnitude - p_deadzone) / (1.0f - p_deadzone), 0.0f, 1.0f);
		}
	}
	if (r_raw_strength) {
		*r_raw_strength = direction ? magnitude : 0.0f;
	}
	return true;
}

bool InputEventJoypadMotion::is_match(const Ref<InputEvent> &p_event, bool p_exact_match) const {
	const InputEventJoypadMotion *motion = Object::cast_to<InputEventJoypadMotion>(p_event.ptr());
	if (!motion || motion->axis != axis) {
		return false;
	}
	return !p_exact_match || same_side(motion->axis_value, axis_value);
}

String InputEventJoypadMotion::as_text() const {
	const int index = int(axis);
	const String description = (index >= 0 && index < int(JoyAxis::MAX)) ? input_ttr(joy_axis_descriptions[index]) : input_rtr("Unknown Joypad Axis");
	return vformat(input_rtr("Joypad Motion on Axis %d (%s) with Value %.2f"), index, description, axis_value);
}

String InputEventJoypadMotion::_to_string() {
	return vformat("InputEventJoypadMotion: axis=%d, axis_value=%.2f", int(axis), axis_value);
}

Ref<InputEventJoypadMotion> InputEventJoypadMotion::create_reference(JoyAxis p_axis, float p_value, int p_device) {
	Ref<InputEventJoypadMotion> motion;
	motion.instantiate();
	motion->set_axis(p_axis);
	motion->set_axis_value(p_value);
	motion->set_device(p_device);
	return motion;
}

void InputEventJoypadMotion::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_axis", "axis"), &InputEventJoypadMotion::set_axis);
	ClassDB::bind_method(D_METHOD("get_axis"), &InputEventJoypadMotion::get_axis);
	ClassDB::bind_method(D_METHOD("set_axis_value", "axis_value"), &InputEventJoypadMotion::set_axis_value);
	ClassDB::bind_method(D_METHOD("get_axis_value"), &InputEventJoypadMotion::get_axis_value);

	ADD_PROPERTY(PropertyInfo(Variant::INT, "axis"), "set_axis", "get_axis");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "axis_value"), "set_axis_value", "get_axis_value");
}

void InputEventJoypadButton::set_button_index(JoyButton p_index) {
	button_index = p_index;
	emit_changed();
}

bool InputEventJoypadButton::action_match(const Ref<InputEvent> &p_event, bool, float, bool *r_pressed, float *r_strength, float *r_raw_strength) const {
	const InputEventJoypadButton *button = Object::cast_to<InputEventJoypadButton>(p_event.ptr());
	if (!button || button->button_index != button_index) {
		return false;
	}
	const bool event_pressed = button->is_pressed();
	input_event_write_digital_match(event_pressed, r_pressed, r_strength, r_raw_strength);
	return true;
}

bool InputEventJoypadButton::is_match(const Ref<InputEvent> &p_event, bool) const {
	const InputEventJoypadButton *button = Object::cast_to<InputEventJoypadButton>(p_event.ptr());
	return button && button->button_index == button_index;
}

String InputEventJoypadButton::as_text() const {
	const int index = int(button_index);
	String text = vformat(input_rtr("Joypad Button %d"), index);
	if (index >= 0 && index < int(JoyButton::SDL_MAX)) {
		text += vformat(" (%s)", input_ttr(joy_button_descriptions[index]));
	}
	if (pressure != 0.0f) {
		text += ", " + input_rtr("Pressure:") + " " + String(Variant(pressure));
	}
	return text;
}

String InputEventJoypadButton::_to_string() {
	return vformat("InputEventJoypadButton: button_index=%d, pressed=%s, pressure=%.2f", int(button_index), input_bool_text(is_pressed()), pressure);
}

Ref<InputEventJoypadButton> InputEventJoypadButton::create_reference(JoyButton p_button, int p_device) {
	Ref<InputEventJoypadButton> button;
	button.instantiate();
	button->set_button_index(p_button);
	button->set_device(p_device);
	return button;
}

void InputEventJoypadButton::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_button_index", "button_index"), &InputEventJoypadButton::set_button_index);
	ClassDB::bind_method(D_METHOD("get_button_index"), &InputEventJoypadButton::get_button_index);
	ClassDB::bind_method(D_METHOD("set_pressure", "pressure"), &InputEventJoypadButton::set_pressure);
	ClassDB::bind_method(D_METHOD("get_pressure"), &InputEventJoypadButton::get_pressure);
	ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventJoypadButton::set_pressed);

	ADD_PROPERTY(PropertyInfo(Variant::INT, "button_index"), "set_button_index", "get_button_index");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "pressure"), "set_pressure", "get_pressure");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
}
