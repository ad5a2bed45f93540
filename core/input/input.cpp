// Input: construction, the event pipeline (buffering, accumulation, emulation, action state) and
// the forced presses and releases of actions.
#include "core/input/input.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input_map.h"
#include "core/input/pointer_motion.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

Input::VelocityTrack::VelocityTrack() {
	last_tick_usec = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
}

void Input::VelocityTrack::update(const Vector2 &p_delta_p, const Vector2 &p_screen_delta_p) {
	const uint64_t tick = OS::get_singleton()->get_ticks_usec();
	// The tick difference is taken in 32 bits, as the pointer's clock wraps there.
	const uint32_t tdiff = uint32_t(tick - last_tick_usec);
	const float delta_t = float(double(tdiff) / 1000000.0);
	last_tick_usec = tick;

	if (delta_t > max_idle_time) {
		velocity = Vector2();
		screen_velocity = Vector2();
		accumulated = p_delta_p;
		screen_accumulated = p_screen_delta_p;
		accumulated_time = 0;
		return;
	}

	accumulated += p_delta_p;
	screen_accumulated += p_screen_delta_p;
	accumulated_time += delta_t;
	if (accumulated_time < min_sample_time) {
		return;
	}
	velocity = accumulated / accumulated_time;
	screen_velocity = screen_accumulated / accumulated_time;
	accumulated = Vector2();
	screen_accumulated = Vector2();
	accumulated_time = 0;
}

void Input::VelocityTrack::reset() {
	last_tick_usec = OS::get_singleton()->get_ticks_usec();
	velocity = Vector2();
	screen_velocity = Vector2();
	accumulated = Vector2();
	screen_accumulated = Vector2();
	accumulated_time = 0;
}

Input::Input() {
	singleton = this;
	// The joypad mapping database is loaded here once joypad devices are supported.
	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings) {
		return;
	}
	legacy_just_pressed_behavior = settings->_GLOBAL_DEF("input_devices/compatibility/legacy_just_pressed_behavior", false);
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		// The editor always runs with the current rule.
		legacy_just_pressed_behavior = false;
	}
	accelerometer_enabled = settings->_GLOBAL_DEF("input_devices/sensors/enable_accelerometer", false, true, false, true);
	gravity_enabled = settings->_GLOBAL_DEF("input_devices/sensors/enable_gravity", false, true, false, true);
	gyroscope_enabled = settings->_GLOBAL_DEF("input_devices/sensors/enable_gyroscope", false, true, false, true);
	magnetometer_enabled = settings->_GLOBAL_DEF("input_devices/sensors/enable_magnetometer", false, true, false, true);
}

Input::~Input() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

static uint64_t physics_frame_stamp() {
	// Stamped with the number the counter has during the next physics step.
	return Engine::get_singleton()->get_physics_frames() + 1;
}

static uint64_t process_frame_stamp() {
	return Engine::get_singleton()->get_process_frames();
}

void Input::parse_input_event(const Ref<InputEvent> &p_event) {
	MutexLock lock(mutex);
	if (unlikely(p_event.is_null())) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"rp_event\" is null.");
		return;
	}

	const uint64_t frame = process_frame_stamp();
	const uint64_t id = uint64_t(p_event->get_instance_id());
	if (frame != last_parsed_frame) {
		frame_parsed_events.clear();
		last_parsed_frame = frame;
		frame_parsed_events.insert(id, p_event);
	} else if (frame_parsed_events.has(id)) {
		WARN_PRINT_ONCE("An input event object is being parsed more than once in the same frame, which is unsafe.\nIf you are generating events in a script, you have to instantiate a new event instead of sending the same one more than once, unless the original one was sent on an earlier frame.\nYou can call duplicate() on the event to get a new instance with identical values.");
	} else {
		frame_parsed_events.insert(id, p_event);
	}

	if (use_accumulated_input) {
		if (buffered_events.is_empty() || !buffered_events.back()->get()->accumulate(p_event)) {
			buffered_events.push_back(p_event);
		}
	} else if (agile_input_event_flushing) {
		buffered_events.push_back(p_event);
	} else {
		_parse_input_event_impl(p_event, false);
	}
}

void Input::flush_buffered_events() {
	MutexLock lock(mutex);
	// Read afresh each round: events parsed while one is being dispatched join this flush.
	while (List<Ref<InputEvent>>::Element *E = buffered_events.front()) {
		const Ref<InputEvent> event = E->get();
		buffered_events.pop_front();
		_parse_input_event_impl(event, false);
	}
}

void Input::flush_frame_parsed_events() {
	MutexLock lock(mutex);
	frame_parsed_events.clear();
}

void Input::_dispatch(const Ref<InputEvent> &p_event) {
	if (!event_dispatch_function) {
		return;
	}
	mutex.unlock();
	event_dispatch_function(p_event);
	mutex.lock();
}

void Input::_parse_input_event_impl(const Ref<InputEvent> &p_event, bool p_is_emulated) {
	// The lock is held by the caller.
	if (const InputEventKey *k = Object::cast_to<InputEventKey>(p_event.ptr())) {
		if (!k->is_echo()) {
			const bool pressed = k->is_pressed();
			const struct {
				Key code;
				RBSet<Key> *set;
			} identities[3] = { { k->get_keycode(), &keys_pressed }, { k->get_physical_keycode(), &physical_keys_pressed }, { k->get_key_label(), &key_labels_pressed } };
			for (const auto &identity : identities) {
				if (identity.code == Key::NONE) {
					continue;
				}
				if (pressed) {
					identity.set->insert(identity.code);
				} else {
					identity.set->erase(identity.code);
				}
			}
		}
	}

	if (const InputEventMouseButton *mb = Object::cast_to<InputEventMouseButton>(p_event.ptr())) {
		const MouseButtonMask bit = mouse_button_to_mask(mb->get_button_index());
		if (mb->is_pressed()) {
			mouse_button_mask.set_flag(bit);
		} else {
			mouse_button_mask.clear_flag(bit);
		}
		mouse_position = mb->get_global_position();

		if (event_dispatch_function && emulate_touch_from_mouse && !p_is_emulated && mb->get_button_index() == MouseButton::LEFT) {
			Ref<InputEventScreenTouch> touch;
			touch.instantiate();
			touch->set_pressed(mb->is_pressed());
			touch->set_canceled(mb->is_canceled());
			touch->set_position(mb->get_position());
			touch->set_double_tap(mb->is_double_click());
			touch->set_window_id(mb->get_window_id());
			touch->set_index(0);
			touch->set_device(InputEvent::DEVICE_ID_EMULATION);
			_dispatch(touch);
		}
	}

	if (const InputEventMouseMotion *mm = Object::cast_to<InputEventMouseMotion>(p_event.ptr())) {
		mouse_position = mm->get_global_position();
		mouse_velocity_track.update(mm->get_relative(), mm->get_relative_screen_position());

		if (event_dispatch_function && emulate_touch_from_mouse && !p_is_emulated && mm->get_button_mask().has_flag(MouseButtonMask::LEFT)) {
			Ref<InputEventScreenDrag> drag;
			drag.instantiate();
			drag->set_position(mm->get_global_position());
			pointer_motion_copy(mm, drag.ptr());
			// The drag carries the tracked pointer velocity, not the one the motion reported.
			drag->set_velocity(get_last_mouse_velocity());
			drag->set_screen_velocity(get_last_mouse_screen_velocity());
			drag->set_window_id(mm->get_window_id());
			drag->set_index(0);
			drag->set_device(InputEvent::DEVICE_ID_EMULATION);
			_dispatch(drag);
		}
	}

	if (const InputEventScreenTouch *st = Object::cast_to<InputEventScreenTouch>(p_event.ptr())) {
		if (st->is_pressed()) {
			touch_velocity_track[st->get_index()].reset();
		} else {
			touch_velocity_track.erase(st->get_index());
		}

		if (emulate_mouse_from_touch) {
			bool translate = false;
			if (st->is_pressed() && mouse_from_touch_index == -1) {
				mouse_from_touch_index = st->get_index();
				translate = true;
			} else if (!st->is_pressed() && st->get_index() == mouse_from_touch_index) {
				mouse_from_touch_index = -1;
				translate = true;
			}
			if (translate) {
				Ref<InputEventMouseButton> button;
				button.instantiate();
				button->set_device(InputEvent::DEVICE_ID_EMULATION);
				button->set_position(st->get_position());
				button->set_global_position(st->get_position());
				button->set_pressed(st->is_pressed());
				button->set_canceled(st->is_canceled());
				button->set_button_index(MouseButton::LEFT);
				button->set_double_click(st->is_double_tap());
				button->set_window_id(st->get_window_id());
				BitField<MouseButtonMask> mask = mouse_button_mask;
				if (st->is_pressed()) {
					mask.set_flag(MouseButtonMask::LEFT);
				} else {
					mask.clear_flag(MouseButtonMask::LEFT);
				}
				button->set_button_mask(mask);
				_parse_input_event_impl(button, true);
			}
		}
	}

	if (InputEventScreenDrag *sd = Object::cast_to<InputEventScreenDrag>(p_event.ptr())) {
		VelocityTrack &track = touch_velocity_track[sd->get_index()];
		track.update(sd->get_relative(), sd->get_relative_screen_position());
		sd->set_velocity(track.velocity);
		sd->set_screen_velocity(track.screen_velocity);

		if (emulate_mouse_from_touch && sd->get_index() == mouse_from_touch_index) {
			Ref<InputEventMouseMotion> motion;
			motion.instantiate();
			motion->set_device(InputEvent::DEVICE_ID_EMULATION);
			motion->set_position(sd->get_position());
			motion->set_global_position(sd->get_position());
			pointer_motion_copy(sd, motion.ptr());
			motion->set_button_mask(mouse_button_mask);
			motion->set_window_id(sd->get_window_id());
			_parse_input_event_impl(motion, true);
		}
	}

	if (const InputEventJoypadButton *jb = Object::cast_to<InputEventJoypadButton>(p_event.ptr())) {
		const int key = int(jb->get_button_index()) | (jb->get_device() << 20);
		if (jb->is_pressed()) {
			joy_buttons_pressed.insert(key);
		} else {
			joy_buttons_pressed.erase(key);
		}
	}

	if (const InputEventJoypadMotion *jm = Object::cast_to<InputEventJoypadMotion>(p_event.ptr())) {
		set_joy_axis(jm->get_device(), jm->get_axis(), jm->get_axis_value());
	}

	if (Object::cast_to<InputEventGesture>(p_event.ptr())) {
		_dispatch(p_event);
	}

	InputMap *map = InputMap::get_singleton();
	for (const KeyValue<StringName, InputMap::Action> &E : map->get_action_map()) {
		// One match answers the slot and all it holds; echoes count as pressed.
		int event_index = -1;
		bool pressed = false;
		float strength = 0.0f;
		float raw_strength = 0.0f;
		if (!map->event_get_action_status(p_event, E.key, false, &pressed, &strength, &raw_strength, &event_index)) {
			continue;
		}
		ERR_FAIL_COND_MSG(event_index >= (int)MAX_EVENT, vformat("Input singleton does not support more than %d events assigned to an action.", MAX_EVENT));

		const int device = p_event->get_device();
		ActionState &state = action_states[E.key];
		DeviceState &device_state = state.device_states[device];
		device_state.pressed[event_index] = pressed;
		device_state.strength[event_index] = strength;
		device_state.raw_strength[event_index] = raw_strength;
		if (!pressed) {
			// A matching release ends a forced press too.
			state.api_pressed = false;
			state.api_strength = 0.0f;
		}
		state.exact = map->event_is_action(p_event, E.key, true);

		const bool was_pressed = state.cache.pressed;
		_update_action_cache(E.key, state);
		if (!was_pressed && state.cache.pressed) {
			state.pressed_event_id = p_event->get_instance_id();
			state.pressed_physics_frame = physics_frame_stamp();
			state.pressed_process_frame = process_frame_stamp();
		} else if (was_pressed && !state.cache.pressed) {
			state.released_event_id = p_event->get_instance_id();
			state.released_physics_frame = physics_frame_stamp();
			state.released_process_frame = process_frame_stamp();
		}
	}

	_dispatch(p_event);
}

void Input::_update_action_cache(const StringName &p_action_name, ActionState &r_state) {
	r_state.cache.pressed = false;
	r_state.cache.strength = 0.0f;
	r_state.cache.raw_strength = 0.0f;

	const List<Ref<InputEvent>> *events = InputMap::get_singleton()->action_get_events(p_action_name);
	// Each bound event owns the slot of its index; the slot just past them is where an action
	// event without an index of its own lands, so it counts too.
	const int counted = events ? MIN(events->size() + 1, (int)MAX_EVENT) : 0;
	for (const KeyValue<int, DeviceState> &E : r_state.device_states) {
		for (int i = 0; i < counted; i++) {
			r_state.cache.pressed = r_state.cache.pressed || E.value.pressed[i];
			r_state.cache.strength = MAX(r_state.cache.strength, E.value.strength[i]);
			r_state.cache.raw_strength = MAX(r_state.cache.raw_strength, E.value.raw_strength[i]);
		}
	}
	if (r_state.api_pressed) {
		r_state.cache.pressed = true;
		r_state.cache.strength = MAX(r_state.cache.strength, r_state.api_strength);
		r_state.cache.raw_strength = MAX(r_state.cache.raw_strength, r_state.api_strength);
	}
}

// The reports quote the conditions, parameter names included.
void Input::action_press(const StringName &p_action, float p_strength) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(!InputMap::get_singleton()->has_action(p_action), InputMap::get_singleton()->suggest_actions(p_action));
	ActionState &state = action_states[p_action];
	if (!state.cache.pressed) {
		state.pressed_event_id = ObjectID();
		state.pressed_physics_frame = physics_frame_stamp();
		state.pressed_process_frame = process_frame_stamp();
	}
	state.exact = true;
	state.api_pressed = true;
	state.api_strength = CLAMP(p_strength, 0.0f, 1.0f);
	_update_action_cache(p_action, state);
}

void Input::action_release(const StringName &p_action) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(!InputMap::get_singleton()->has_action(p_action), InputMap::get_singleton()->suggest_actions(p_action));
	ActionState &state = action_states[p_action];
	state.cache.pressed = false;
	state.cache.strength = 0.0f;
	state.cache.raw_strength = 0.0f;
	state.released_event_id = ObjectID();
	state.released_physics_frame = physics_frame_stamp();
	state.released_process_frame = process_frame_stamp();
	// Inputs still held count again only with their next event.
	state.device_states.clear();
	state.exact = true;
	state.api_pressed = false;
	state.api_strength = 0.0f;
}

void Input::release_pressed_events() {
	flush_buffered_events();
	MutexLock lock(mutex);
	keys_pressed.clear();
	physical_keys_pressed.clear();
	key_labels_pressed.clear();
	joy_buttons_pressed.clear();
	joy_axis_values.clear();
	for (const KeyValue<StringName, ActionState> &E : action_states) {
		if (E.value.cache.pressed) {
			action_release(E.key);
		}
	}
}

void Input::ensure_touch_mouse_raised() {
	MutexLock lock(mutex);
	if (mouse_from_touch_index == -1) {
		return;
	}
	mouse_from_touch_index = -1;
	Ref<InputEventMouseButton> button;
	button.instantiate();
	button->set_device(InputEvent::DEVICE_ID_EMULATION);
	button->set_position(mouse_position);
	button->set_global_position(mouse_position);
	button->set_pressed(false);
	button->set_button_index(MouseButton::LEFT);
	BitField<MouseButtonMask> mask = mouse_button_mask;
	mask.clear_flag(MouseButtonMask::LEFT);
	button->set_button_mask(mask);
	_parse_input_event_impl(button, true);
}

void Input::set_joy_axis(int p_device, JoyAxis p_axis, float p_value) {
	MutexLock lock(mutex);
	joy_axis_values[int(p_axis) | (p_device << 20)] = p_value;
}
