// Input: the state queries, the pipeline switches, the mouse and cursor forwarding and the sensors.
#include "core/input/input.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input_map.h"

#define INPUT_REQUIRE_ACTION_V(m_retval) \
	ERR_FAIL_COND_V_MSG(!InputMap::get_singleton()->has_action(p_action), m_retval, InputMap::get_singleton()->suggest_actions(p_action))

const Input::ActionState *Input::_queried_state(const StringName &p_action, bool p_exact) const {
	if (input_disabled) {
		return nullptr;
	}
	const ActionState *state = action_states.getptr(p_action);
	if (!state || (p_exact && !state->exact)) {
		return nullptr;
	}
	return state;
}

bool Input::_is_just_pressed(const ActionState &p_state) const {
	if (legacy_just_pressed_behavior && !p_state.cache.pressed) {
		return false;
	}
	const Engine *engine = Engine::get_singleton();
	if (engine->is_in_physics_frame()) {
		return p_state.pressed_physics_frame == engine->get_physics_frames();
	}
	return p_state.pressed_process_frame == engine->get_process_frames();
}

bool Input::_is_just_released(const ActionState &p_state) const {
	if (legacy_just_pressed_behavior && p_state.cache.pressed) {
		return false;
	}
	const Engine *engine = Engine::get_singleton();
	if (engine->is_in_physics_frame()) {
		return p_state.released_physics_frame == engine->get_physics_frames();
	}
	return p_state.released_process_frame == engine->get_process_frames();
}

bool Input::is_action_pressed(const StringName &p_action, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(false);
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state && state->cache.pressed;
}

bool Input::is_action_just_pressed(const StringName &p_action, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(false);
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state && _is_just_pressed(*state);
}

bool Input::is_action_just_released(const StringName &p_action, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(false);
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state && _is_just_released(*state);
}

bool Input::is_action_just_pressed_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(false);
	if (unlikely(p_event.is_null())) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"rp_event\" is null.");
		return false;
	}
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state && state->pressed_event_id == p_event->get_instance_id() && _is_just_pressed(*state);
}

bool Input::is_action_just_released_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(false);
	if (unlikely(p_event.is_null())) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"rp_event\" is null.");
		return false;
	}
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state && state->released_event_id == p_event->get_instance_id() && _is_just_released(*state);
}

float Input::get_action_strength(const StringName &p_action, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(0.0);
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state ? state->cache.strength : 0.0f;
}

float Input::get_action_raw_strength(const StringName &p_action, bool p_exact) const {
	INPUT_REQUIRE_ACTION_V(0.0);
	MutexLock lock(mutex);
	const ActionState *state = _queried_state(p_action, p_exact);
	return state ? state->cache.raw_strength : 0.0f;
}

float Input::get_axis(const StringName &p_negative_action, const StringName &p_positive_action) const {
	return get_action_strength(p_positive_action) - get_action_strength(p_negative_action);
}

Vector2 Input::get_vector(const StringName &p_negative_x, const StringName &p_positive_x, const StringName &p_negative_y, const StringName &p_positive_y, float p_deadzone) const {
	const Vector2 vector(
			get_action_raw_strength(p_positive_x) - get_action_raw_strength(p_negative_x),
			get_action_raw_strength(p_positive_y) - get_action_raw_strength(p_negative_y));
	float deadzone = p_deadzone;
	if (deadzone < 0.0f) {
		InputMap *map = InputMap::get_singleton();
		deadzone = 0.25f * (map->action_get_deadzone(p_positive_x) + map->action_get_deadzone(p_negative_x) + map->action_get_deadzone(p_positive_y) + map->action_get_deadzone(p_negative_y));
	}
	const float length = vector.length();
	if (length <= deadzone) {
		return Vector2();
	}
	if (length > 1.0f) {
		return vector / length;
	}
	// The length rises linearly from 0 at the deadzone to 1 at full deflection.
	return vector * (Math::inverse_lerp(deadzone, 1.0f, length) / length);
}

bool Input::_is_anything_pressed(bool p_with_mouse) const {
	MutexLock lock(mutex);
	if (input_disabled) {
		return false;
	}
	if (!keys_pressed.is_empty() || !joy_buttons_pressed.is_empty() || (p_with_mouse && !mouse_button_mask.is_empty())) {
		return true;
	}
	// Actions count even when a mouse button holds them.
	for (const KeyValue<StringName, ActionState> &E : action_states) {
		if (E.value.cache.pressed) {
			return true;
		}
	}
	return false;
}

bool Input::is_anything_pressed() const {
	return _is_anything_pressed(true);
}

bool Input::is_anything_pressed_except_mouse() const {
	return _is_anything_pressed(false);
}

bool Input::is_key_pressed(Key p_keycode) const {
	MutexLock lock(mutex);
	return !input_disabled && keys_pressed.has(p_keycode);
}

bool Input::is_physical_key_pressed(Key p_keycode) const {
	MutexLock lock(mutex);
	return !input_disabled && physical_keys_pressed.has(p_keycode);
}

bool Input::is_key_label_pressed(Key p_keycode) const {
	MutexLock lock(mutex);
	return !input_disabled && key_labels_pressed.has(p_keycode);
}

bool Input::is_mouse_button_pressed(MouseButton p_button) const {
	MutexLock lock(mutex);
	return !input_disabled && mouse_button_mask.has_flag(mouse_button_to_mask(p_button));
}

void Input::set_use_accumulated_input(bool p_enable) {
	use_accumulated_input = p_enable;
}

bool Input::is_using_accumulated_input() {
	return use_accumulated_input;
}

void Input::set_agile_input_event_flushing(bool p_enable) {
	agile_input_event_flushing = p_enable;
}

bool Input::is_agile_input_event_flushing() {
	return agile_input_event_flushing;
}

void Input::set_emulate_mouse_from_touch(bool p_emulate) {
	emulate_mouse_from_touch = p_emulate;
}

bool Input::is_emulating_mouse_from_touch() const {
	return emulate_mouse_from_touch;
}

void Input::set_emulate_touch_from_mouse(bool p_emulate) {
	emulate_touch_from_mouse = p_emulate;
}

bool Input::is_emulating_touch_from_mouse() const {
	return emulate_touch_from_mouse;
}

void Input::set_event_dispatch_function(void (*p_function)(const Ref<InputEvent> &)) {
	event_dispatch_function = p_function;
}

void Input::set_disable_input(bool p_disable) {
	input_disabled = p_disable;
}

bool Input::is_input_disabled() const {
	return input_disabled;
}

Vector2 Input::get_mouse_position() const {
	MutexLock lock(mutex);
	return mouse_position;
}

void Input::set_mouse_position(const Vector2 &p_position) {
	MutexLock lock(mutex);
	mouse_position = p_position;
}

BitField<MouseButtonMask> Input::get_mouse_button_mask() const {
	MutexLock lock(mutex);
	return mouse_button_mask;
}

Vector2 Input::get_last_mouse_velocity() {
	MutexLock lock(mutex);
	mouse_velocity_track.update(Vector2(), Vector2());
	return mouse_velocity_track.velocity;
}

Vector2 Input::get_last_mouse_screen_velocity() {
	MutexLock lock(mutex);
	mouse_velocity_track.update(Vector2(), Vector2());
	return mouse_velocity_track.screen_velocity;
}

void Input::set_mouse_mode(MouseMode p_mode) {
	ERR_FAIL_INDEX(p_mode, MouseMode::MOUSE_MODE_MAX);
	if (set_mouse_mode_func) {
		set_mouse_mode_func(p_mode);
	}
}

Input::MouseMode Input::get_mouse_mode() const {
	return get_mouse_mode_func ? get_mouse_mode_func() : MOUSE_MODE_VISIBLE;
}

void Input::set_mouse_mode_override(MouseMode p_mode) {
	ERR_FAIL_INDEX(p_mode, MouseMode::MOUSE_MODE_MAX);
	if (set_mouse_mode_override_func) {
		set_mouse_mode_override_func(p_mode);
	}
}

Input::MouseMode Input::get_mouse_mode_override() const {
	return get_mouse_mode_override_func ? get_mouse_mode_override_func() : MOUSE_MODE_VISIBLE;
}

void Input::set_mouse_mode_override_enabled(bool p_override_enabled) {
	if (set_mouse_mode_override_enabled_func) {
		set_mouse_mode_override_enabled_func(p_override_enabled);
	}
}

bool Input::is_mouse_mode_override_enabled() {
	return is_mouse_mode_override_enabled_func && is_mouse_mode_override_enabled_func();
}

void Input::warp_mouse(const Vector2 &p_position) {
	if (warp_mouse_func) {
		warp_mouse_func(p_position);
	}
}

// A floored modulo: the remainder takes the sign of the divisor.
static real_t floored_mod(real_t p_value, real_t p_size) {
	real_t remainder = Math::fmod(p_value, p_size);
	if ((remainder < 0 && p_size > 0) || (remainder > 0 && p_size < 0)) {
		remainder += p_size;
	}
	return remainder;
}

Vector2 Input::warp_mouse_motion(const Ref<InputEventMouseMotion> &p_motion, const Rect2 &p_rect) {
	const Vector2 local = p_motion->get_global_position() - p_rect.position;
	const Vector2 wrapped(floored_mod(local.x, p_rect.size.x), floored_mod(local.y, p_rect.size.y));
	// NaN compares unequal, so a NaN position warps too.
	if (!(wrapped.x == local.x) || !(wrapped.y == local.y)) {
		warp_mouse(wrapped + p_rect.position);
	}
	const Vector2 relative = p_motion->get_relative();
	const Vector2 half(relative.x < 0 ? -p_rect.size.x / 2 : p_rect.size.x / 2, relative.y < 0 ? -p_rect.size.y / 2 : p_rect.size.y / 2);
	return Vector2(Math::fmod(relative.x + half.x, p_rect.size.x) - half.x, Math::fmod(relative.y + half.y, p_rect.size.y) - half.y);
}

void Input::set_default_cursor_shape(CursorShape p_shape) {
	Vector2 position;
	{
		MutexLock lock(mutex);
		if (default_cursor_shape == p_shape) {
			return;
		}
		default_cursor_shape = p_shape;
		position = mouse_position;
	}
	// The scene refreshes the cursor under the pointer from a synthetic motion.
	Ref<InputEventMouseMotion> motion;
	motion.instantiate();
	motion->set_position(position);
	motion->set_global_position(position);
	motion->set_device(InputEvent::DEVICE_ID_SYNTHETIC);
	parse_input_event(motion);
}

Input::CursorShape Input::get_default_cursor_shape() const {
	MutexLock lock(mutex);
	return default_cursor_shape;
}

Input::CursorShape Input::get_current_cursor_shape() const {
	return get_current_cursor_shape_func ? get_current_cursor_shape_func() : CURSOR_ARROW;
}

void Input::set_custom_mouse_cursor(const Ref<Resource> &p_cursor, CursorShape p_shape, const Vector2 &p_hotspot) {
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		return;
	}
	ERR_FAIL_INDEX(p_shape, CursorShape::CURSOR_MAX);
	if (set_custom_mouse_cursor_func) {
		set_custom_mouse_cursor_func(p_cursor, p_shape, p_hotspot);
	}
}

Vector3 Input::get_gravity() const {
	MutexLock lock(mutex);
	return gravity;
}

Vector3 Input::get_accelerometer() const {
	MutexLock lock(mutex);
	return accelerometer;
}

Vector3 Input::get_magnetometer() const {
	MutexLock lock(mutex);
	return magnetometer;
}

Vector3 Input::get_gyroscope() const {
	MutexLock lock(mutex);
	return gyroscope;
}

void Input::set_gravity(const Vector3 &p_gravity) {
	MutexLock lock(mutex);
	gravity = p_gravity;
}

void Input::set_accelerometer(const Vector3 &p_accel) {
	MutexLock lock(mutex);
	accelerometer = p_accel;
}

void Input::set_magnetometer(const Vector3 &p_magnetometer) {
	MutexLock lock(mutex);
	magnetometer = p_magnetometer;
}

void Input::set_gyroscope(const Vector3 &p_gyroscope) {
	MutexLock lock(mutex);
	gyroscope = p_gyroscope;
}

void Input::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	static const char *const first_argument_functions[] = {
		"is_action_pressed", "action_press", "action_release", "is_action_just_pressed", "is_action_just_released",
		"get_action_strength", "get_action_raw_strength", "get_axis", "get_vector"
	};
	const String function = p_function;
	bool lists_actions = false;
	if (p_idx == 0) {
		for (const char *name : first_argument_functions) {
			lists_actions = lists_actions || function == name;
		}
	} else if (p_idx == 1) {
		lists_actions = function == "get_axis" || function == "get_vector";
	} else if (p_idx == 2 || p_idx == 3) {
		lists_actions = function == "get_vector";
	}
	if (lists_actions && ProjectSettings::get_singleton()) {
		List<PropertyInfo> properties;
		ProjectSettings::get_singleton()->get_property_list(&properties);
		for (const PropertyInfo &pi : properties) {
			if (pi.name.begins_with("input/")) {
				r_options->push_back(pi.name.substr(pi.name.find_char('/') + 1).quote());
			}
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}
