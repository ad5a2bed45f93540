// Mouse events: the pointer's position and held buttons, button presses and wheel steps, motion.
#include "core/input/input_event.h"

#include "core/input/input_text.h"
#include "core/input/pointer_motion.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

void InputEventMouse::set_button_mask(BitField<MouseButtonMask> p_mask) {
	button_mask = p_mask;
	emit_changed();
}

void InputEventMouse::_xform_base_into(InputEventMouse *p_to, const Transform2D &p_xform, const Vector2 &p_local_ofs) const {
	p_to->set_device(get_device());
	p_to->set_window_id(get_window_id());
	p_to->set_modifiers_from_event(this);
	p_to->set_position(p_xform.xform(pos + p_local_ofs));
	p_to->set_global_position(global_pos);
	p_to->set_button_mask(button_mask);
}

void InputEventMouse::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_button_mask", "button_mask"), &InputEventMouse::_set_button_mask_bind);
	ClassDB::bind_method(D_METHOD("get_button_mask"), &InputEventMouse::_get_button_mask_bind);
	ClassDB::bind_method(D_METHOD("set_position", "position"), &InputEventMouse::set_position);
	ClassDB::bind_method(D_METHOD("get_position"), &InputEventMouse::get_position);
	ClassDB::bind_method(D_METHOD("set_global_position", "global_position"), &InputEventMouse::set_global_position);
	ClassDB::bind_method(D_METHOD("get_global_position"), &InputEventMouse::get_global_position);

	ADD_PROPERTY(PropertyInfo(Variant::INT, "button_mask"), "set_button_mask", "get_button_mask");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "position", PROPERTY_HINT_NONE, "suffix:px"), "set_position", "get_position");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "global_position", PROPERTY_HINT_NONE, "suffix:px"), "set_global_position", "get_global_position");
}

// The names of buttons 1 to 9.
static const char *const mouse_button_names[9] = {
	"Left Mouse Button",
	"Right Mouse Button",
	"Middle Mouse Button",
	"Mouse Wheel Up",
	"Mouse Wheel Down",
	"Mouse Wheel Left",
	"Mouse Wheel Right",
	"Mouse Thumb Button 1",
	"Mouse Thumb Button 2",
};

static bool has_button_name(MouseButton p_index) {
	return int(p_index) >= 1 && int(p_index) <= 9;
}

void InputEventMouseButton::set_button_index(MouseButton p_index) {
	button_index = p_index;
	emit_changed();
}

Ref<InputEvent> InputEventMouseButton::xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs) const {
	Ref<InputEventMouseButton> copy;
	copy.instantiate();
	_xform_base_into(copy.ptr(), p_xform, p_local_ofs);
	copy->set_pressed(pressed);
	copy->set_canceled(canceled);
	copy->set_double_click(double_click);
	copy->set_factor(factor);
	copy->set_button_index(button_index);
	copy->merge_meta_from(this);
	return copy;
}

bool InputEventMouseButton::action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float, bool *r_pressed, float *r_strength, float *r_raw_strength) const {
	const InputEventMouseButton *mb = Object::cast_to<InputEventMouseButton>(p_event.ptr());
	if (!mb || button_index != mb->button_index) {
		return false;
	}
	if (!modifiers_match(mb, p_exact_match)) {
		return false;
	}
	const bool event_pressed = mb->is_pressed();
	input_event_write_digital_match(event_pressed, r_pressed, r_strength, r_raw_strength);
	return true;
}

bool InputEventMouseButton::is_match(const Ref<InputEvent> &p_event, bool p_exact_match) const {
	const InputEventMouseButton *mb = Object::cast_to<InputEventMouseButton>(p_event.ptr());
	if (!mb || button_index != mb->button_index) {
		return false;
	}
	return !p_exact_match || int64_t(get_modifiers_mask()) == int64_t(mb->get_modifiers_mask());
}

String InputEventMouseButton::as_text() const {
	String text = InputEventWithModifiers::as_text();
	if (!text.is_empty()) {
		text += "+";
	}
	if (has_button_name(button_index)) {
		text += input_rtr(mouse_button_names[int(button_index) - 1]);
	} else {
		text += input_rtr("Button") + " #" + itos(int64_t(button_index));
	}
	if (double_click) {
		text += " (" + input_rtr("Double Click") + ")";
	}
	return text;
}

String InputEventMouseButton::_to_string() {
	String button_text = itos(int64_t(button_index));
	if (has_button_name(button_index)) {
		button_text += vformat(" (%s)", input_ttr(mouse_button_names[int(button_index) - 1]));
	}
	String mods = InputEventWithModifiers::as_text();
	if (mods.is_empty()) {
		mods = "none";
	}
	const String args = vformat("button_index=%s, mods=%s", button_text, mods);
	return vformat("InputEventMouseButton: %s, pressed=%s, canceled=%s, position=(%s), button_mask=%d, double_click=%s", args, input_bool_text(is_pressed()), input_bool_text(canceled), String(get_position()), int64_t(get_button_mask()), input_bool_text(double_click));
}

void InputEventMouseButton::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_factor", "factor"), &InputEventMouseButton::set_factor);
	ClassDB::bind_method(D_METHOD("get_factor"), &InputEventMouseButton::get_factor);
	ClassDB::bind_method(D_METHOD("set_button_index", "button_index"), &InputEventMouseButton::set_button_index);
	ClassDB::bind_method(D_METHOD("get_button_index"), &InputEventMouseButton::get_button_index);
	ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventMouseButton::set_pressed);
	ClassDB::bind_method(D_METHOD("set_canceled", "canceled"), &InputEventMouseButton::set_canceled);
	ClassDB::bind_method(D_METHOD("set_double_click", "double_click"), &InputEventMouseButton::set_double_click);
	ClassDB::bind_method(D_METHOD("is_double_click"), &InputEventMouseButton::is_double_click);

	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "factor"), "set_factor", "get_factor");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "button_index"), "set_button_index", "get_button_index");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "canceled"), "set_canceled", "is_canceled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "double_click"), "set_double_click", "is_double_click");
}

Ref<InputEvent> InputEventMouseMotion::xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs) const {
	Ref<InputEventMouseMotion> copy;
	copy.instantiate();
	_xform_base_into(copy.ptr(), p_xform, p_local_ofs);
	pointer_motion_copy(this, copy.ptr(), &p_xform);
	copy->merge_meta_from(this);
	return copy;
}

bool InputEventMouseMotion::accumulate(const Ref<InputEvent> &p_event) {
	const InputEventMouseMotion *motion = Object::cast_to<InputEventMouseMotion>(p_event.ptr());
	if (!motion) {
		return false;
	}
	if (get_window_id() != motion->get_window_id() || canceled != motion->canceled || is_pressed() != motion->is_pressed() ||
			int64_t(get_button_mask()) != int64_t(motion->get_button_mask()) || is_shift_pressed() != motion->is_shift_pressed() ||
			is_ctrl_pressed() != motion->is_ctrl_pressed() || is_alt_pressed() != motion->is_alt_pressed() ||
			is_meta_pressed() != motion->is_meta_pressed()) {
		return false;
	}
	set_position(motion->get_position());
	set_global_position(motion->get_global_position());
	pointer_motion_accumulate(this, motion);
	return true;
}

String InputEventMouseMotion::as_text() const {
	return vformat(input_rtr("Mouse motion at position (%s) with velocity (%s)"), String(get_position()), String(velocity));
}

String InputEventMouseMotion::_to_string() {
	const int64_t mask = get_button_mask();
	String mask_text = itos(mask);
	// Held buttons are named in the order left, middle, right, then the two extra buttons.
	static const MouseButton order[5] = { MouseButton::LEFT, MouseButton::MIDDLE, MouseButton::RIGHT, MouseButton::MB_XBUTTON1, MouseButton::MB_XBUTTON2 };
	for (MouseButton button : order) {
		if (mask & int64_t(mouse_button_to_mask(button))) {
			mask_text += vformat(" (%s)", input_ttr(mouse_button_names[int(button) - 1]));
		}
	}
	const String args = vformat("button_mask=%s, position=(%s), relative=(%s)", mask_text, String(get_position()), String(relative));
	return vformat("InputEventMouseMotion: %s, velocity=(%s), pressure=%.2f, tilt=(%s), pen_inverted=(%s)", args, String(velocity), pressure, String(tilt), input_bool_text(pen_inverted));
}

void InputEventMouseMotion::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_tilt", "tilt"), &InputEventMouseMotion::set_tilt);
	ClassDB::bind_method(D_METHOD("get_tilt"), &InputEventMouseMotion::get_tilt);
	ClassDB::bind_method(D_METHOD("set_pressure", "pressure"), &InputEventMouseMotion::set_pressure);
	ClassDB::bind_method(D_METHOD("get_pressure"), &InputEventMouseMotion::get_pressure);
	ClassDB::bind_method(D_METHOD("set_pen_inverted", "pen_inverted"), &InputEventMouseMotion::set_pen_inverted);
	ClassDB::bind_method(D_METHOD("get_pen_inverted"), &InputEventMouseMotion::get_pen_inverted);
	ClassDB::bind_method(D_METHOD("set_relative", "relative"), &InputEventMouseMotion::set_relative);
	ClassDB::bind_method(D_METHOD("get_relative"), &InputEventMouseMotion::get_relative);
	ClassDB::bind_method(D_METHOD("set_screen_relative", "relative"), &InputEventMouseMotion::set_relative_screen_position);
	ClassDB::bind_method(D_METHOD("get_screen_relative"), &InputEventMouseMotion::get_relative_screen_position);
	ClassDB::bind_method(D_METHOD("set_velocity", "velocity"), &InputEventMouseMotion::set_velocity);
	ClassDB::bind_method(D_METHOD("get_velocity"), &InputEventMouseMotion::get_velocity);
	ClassDB::bind_method(D_METHOD("set_screen_velocity", "velocity"), &InputEventMouseMotion::set_screen_velocity);
	ClassDB::bind_method(D_METHOD("get_screen_velocity"), &InputEventMouseMotion::get_screen_velocity);

	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "tilt"), "set_tilt", "get_tilt");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "pressure"), "set_pressure", "get_pressure");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pen_inverted"), "set_pen_inverted", "get_pen_inverted");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "relative", PROPERTY_HINT_NONE, "suffix:px"), "set_relative", "get_relative");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "screen_relative", PROPERTY_HINT_NONE, "suffix:px"), "set_screen_relative", "get_screen_relative");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "velocity", PROPERTY_HINT_NONE, "suffix:px/s"), "set_velocity", "get_velocity");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "screen_velocity", PROPERTY_HINT_NONE, "suffix:px/s"), "set_screen_velocity", "get_screen_velocity");
}
