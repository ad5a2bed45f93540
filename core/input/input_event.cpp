// The input event base, the window-bound events and the modifier-key events.
#include "core/input/input_event.h"

#include "core/input/input_map.h"
#include "core/object/class_db.h"
#include "core/os/keyboard.h"
#include "core/os/os.h"

// The parameter keeps the short name because the report quotes the condition.
MouseButtonMask mouse_button_to_mask(MouseButton button) {
	ERR_FAIL_COND_V(button == MouseButton::NONE, MouseButtonMask::NONE);
	return MouseButtonMask(1 << (int(button) - 1));
}

void input_event_write_digital_match(bool p_pressed, bool *r_pressed, float *r_strength, float *r_raw_strength) {
	const float strength = p_pressed ? 1.0f : 0.0f;
	if (r_pressed) {
		*r_pressed = p_pressed;
	}
	if (r_strength) {
		*r_strength = strength;
	}
	if (r_raw_strength) {
		*r_raw_strength = strength;
	}
}

void InputEvent::set_device(int p_device) {
	device = p_device;
	emit_changed();
}

bool InputEvent::is_action(const StringName &p_action, bool p_exact_match) const {
	return InputMap::get_singleton()->event_is_action(Ref<InputEvent>(const_cast<InputEvent *>(this)), p_action, p_exact_match);
}

bool InputEvent::is_action_pressed(const StringName &p_action, bool p_allow_echo, bool p_exact_match) const {
	bool pressed_state = false;
	const bool valid = InputMap::get_singleton()->event_get_action_status(Ref<InputEvent>(const_cast<InputEvent *>(this)), p_action, p_exact_match, &pressed_state, nullptr, nullptr);
	return valid && pressed_state && (p_allow_echo || !is_echo());
}

bool InputEvent::is_action_released(const StringName &p_action, bool p_exact_match) const {
	bool pressed_state = false;
	const bool valid = InputMap::get_singleton()->event_get_action_status(Ref<InputEvent>(const_cast<InputEvent *>(this)), p_action, p_exact_match, &pressed_state, nullptr, nullptr);
	return valid && !pressed_state;
}

float InputEvent::get_action_strength(const StringName &p_action, bool p_exact_match) const {
	float strength = 0.0f;
	const bool valid = InputMap::get_singleton()->event_get_action_status(Ref<InputEvent>(const_cast<InputEvent *>(this)), p_action, p_exact_match, nullptr, &strength, nullptr);
	return valid ? strength : 0.0f;
}

float InputEvent::get_action_raw_strength(const StringName &p_action, bool p_exact_match) const {
	float raw_strength = 0.0f;
	const bool valid = InputMap::get_singleton()->event_get_action_status(Ref<InputEvent>(const_cast<InputEvent *>(this)), p_action, p_exact_match, nullptr, nullptr, &raw_strength);
	return valid ? raw_strength : 0.0f;
}

Ref<InputEvent> InputEvent::xformed_by(const Transform2D &, const Vector2 &) const {
	return Ref<InputEvent>(const_cast<InputEvent *>(this));
}

bool InputEvent::action_match(const Ref<InputEvent> &, bool, float, bool *, float *, float *) const {
	return false;
}

bool InputEvent::is_match(const Ref<InputEvent> &, bool) const {
	return false;
}

void InputEvent::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_device", "device"), &InputEvent::set_device);
	ClassDB::bind_method(D_METHOD("get_device"), &InputEvent::get_device);
	ClassDB::bind_method(D_METHOD("is_action", "action", "exact_match"), &InputEvent::is_action, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_action_pressed", "action", "allow_echo", "exact_match"), &InputEvent::is_action_pressed, DEFVAL(false), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_action_released", "action", "exact_match"), &InputEvent::is_action_released, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_action_strength", "action", "exact_match"), &InputEvent::get_action_strength, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_canceled"), &InputEvent::is_canceled);
	ClassDB::bind_method(D_METHOD("is_pressed"), &InputEvent::is_pressed);
	ClassDB::bind_method(D_METHOD("is_released"), &InputEvent::is_released);
	ClassDB::bind_method(D_METHOD("is_echo"), &InputEvent::is_echo);
	ClassDB::bind_method(D_METHOD("as_text"), &InputEvent::as_text);
	ClassDB::bind_method(D_METHOD("is_match", "event", "exact_match"), &InputEvent::is_match, DEFVAL(true));
	ClassDB::bind_method(D_METHOD("is_action_type"), &InputEvent::is_action_type);
	ClassDB::bind_method(D_METHOD("accumulate", "with_event"), &InputEvent::accumulate);
	ClassDB::bind_method(D_METHOD("xformed_by", "xform", "local_ofs"), &InputEvent::xformed_by, DEFVAL(Vector2()));

	ADD_PROPERTY(PropertyInfo(Variant::INT, "device"), "set_device", "get_device");
	BIND_CONSTANT(DEVICE_ID_EMULATION);
}

void InputEventFromWindow::set_window_id(int64_t p_id) {
	window_id = p_id;
	emit_changed();
}

void InputEventFromWindow::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_window_id", "id"), &InputEventFromWindow::set_window_id);
	ClassDB::bind_method(D_METHOD("get_window_id"), &InputEventFromWindow::get_window_id);
	ADD_PROPERTY(PropertyInfo(Variant::INT, "window_id"), "set_window_id", "get_window_id");
}

void InputEventWithModifiers::set_command_or_control_autoremap(bool p_enabled) {
	if (command_or_control_autoremap == p_enabled) {
		return;
	}
	command_or_control_autoremap = p_enabled;
	if (p_enabled) {
		const bool prefer_meta = OS::prefer_meta_over_ctrl();
		ctrl_pressed = !prefer_meta;
		meta_pressed = prefer_meta;
	} else {
		ctrl_pressed = false;
		meta_pressed = false;
	}
	notify_property_list_changed();
	emit_changed();
}

bool InputEventWithModifiers::is_command_or_control_pressed() const {
	return OS::prefer_meta_over_ctrl() ? meta_pressed : ctrl_pressed;
}

void InputEventWithModifiers::set_shift_pressed(bool p_pressed) {
	shift_pressed = p_pressed;
	emit_changed();
}

void InputEventWithModifiers::set_alt_pressed(bool p_pressed) {
	alt_pressed = p_pressed;
	emit_changed();
}

void InputEventWithModifiers::set_ctrl_pressed(bool p_pressed) {
	ERR_FAIL_COND_MSG(command_or_control_autoremap, "Command or Control autoremapping is enabled, cannot set Control directly!");
	ctrl_pressed = p_pressed;
	emit_changed();
}

void InputEventWithModifiers::set_meta_pressed(bool p_pressed) {
	ERR_FAIL_COND_MSG(command_or_control_autoremap, "Command or Control autoremapping is enabled, cannot set Meta directly!");
	meta_pressed = p_pressed;
	emit_changed();
}

void InputEventWithModifiers::set_modifiers_from_event(const InputEventWithModifiers *p_event) {
	set_alt_pressed(p_event->is_alt_pressed());
	set_shift_pressed(p_event->is_shift_pressed());
	set_ctrl_pressed(p_event->is_ctrl_pressed());
	set_meta_pressed(p_event->is_meta_pressed());
}

bool InputEventWithModifiers::modifiers_match(const InputEventWithModifiers *p_event, bool p_exact_match) const {
	const int64_t own_mask = get_modifiers_mask();
	const int64_t event_mask = p_event->get_modifiers_mask();
	// A press may hold extra modifiers; a release matches whatever it holds.
	if (p_event->is_pressed() && (own_mask & event_mask) != own_mask) {
		return false;
	}
	return !p_exact_match || own_mask == event_mask;
}

BitField<KeyModifierMask> InputEventWithModifiers::get_modifiers_mask() const {
	BitField<KeyModifierMask> mask;
	if (ctrl_pressed) {
		mask.set_flag(KeyModifierMask::CTRL);
	}
	if (shift_pressed) {
		mask.set_flag(KeyModifierMask::SHIFT);
	}
	if (alt_pressed) {
		mask.set_flag(KeyModifierMask::ALT);
	}
	if (meta_pressed) {
		mask.set_flag(KeyModifierMask::META);
	}
	if (command_or_control_autoremap) {
		mask.set_flag(OS::prefer_meta_over_ctrl() ? KeyModifierMask::META : KeyModifierMask::CTRL);
	}
	return mask;
}

String InputEventWithModifiers::as_text() const {
	Vector<String> names;
	if (ctrl_pressed) {
		names.push_back(find_keycode_name(Key::CTRL));
	}
	if (alt_pressed) {
		names.push_back(find_keycode_name(Key::ALT));
	}
	if (shift_pressed) {
		names.push_back(find_keycode_name(Key::SHIFT));
	}
	if (meta_pressed) {
		names.push_back(find_keycode_name(Key::META));
	}
	return String("+").join(names);
}

String InputEventWithModifiers::_to_string() {
	return as_text();
}

void InputEventWithModifiers::_validate_property(PropertyInfo &p_property) const {
	if (command_or_control_autoremap) {
		// The resolved flags follow the platform: neither stored nor shown.
		if (p_property.name == "meta_pressed" || p_property.name == "ctrl_pressed") {
			p_property.usage ^= PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR;
		}
	} else if (p_property.name == "command_or_control_autoremap") {
		// Off is the default: shown, but not worth storing.
		p_property.usage ^= PROPERTY_USAGE_STORAGE;
	}
}

void InputEventWithModifiers::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_command_or_control_autoremap", "enable"), &InputEventWithModifiers::set_command_or_control_autoremap);
	ClassDB::bind_method(D_METHOD("is_command_or_control_autoremap"), &InputEventWithModifiers::is_command_or_control_autoremap);
	ClassDB::bind_method(D_METHOD("is_command_or_control_pressed"), &InputEventWithModifiers::is_command_or_control_pressed);
	ClassDB::bind_method(D_METHOD("set_alt_pressed", "pressed"), &InputEventWithModifiers::set_alt_pressed);
	ClassDB::bind_method(D_METHOD("is_alt_pressed"), &InputEventWithModifiers::is_alt_pressed);
	ClassDB::bind_method(D_METHOD("set_shift_pressed", "pressed"), &InputEventWithModifiers::set_shift_pressed);
	ClassDB::bind_method(D_METHOD("is_shift_pressed"), &InputEventWithModifiers::is_shift_pressed);
	ClassDB::bind_method(D_METHOD("set_ctrl_pressed", "pressed"), &InputEventWithModifiers::set_ctrl_pressed);
	ClassDB::bind_method(D_METHOD("is_ctrl_pressed"), &InputEventWithModifiers::is_ctrl_pressed);
	ClassDB::bind_method(D_METHOD("set_meta_pressed", "pressed"), &InputEventWithModifiers::set_meta_pressed);
	ClassDB::bind_method(D_METHOD("is_meta_pressed"), &InputEventWithModifiers::is_meta_pressed);
	ClassDB::bind_method(D_METHOD("get_modifiers_mask"), &InputEventWithModifiers::_get_modifiers_mask_bind);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "command_or_control_autoremap"), "set_command_or_control_autoremap", "is_command_or_control_autoremap");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "alt_pressed"), "set_alt_pressed", "is_alt_pressed");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "shift_pressed"), "set_shift_pressed", "is_shift_pressed");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "ctrl_pressed"), "set_ctrl_pressed", "is_ctrl_pressed");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "meta_pressed"), "set_meta_pressed", "is_meta_pressed");
}
