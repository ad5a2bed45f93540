// Input: the engine's one input-state object. Every event passes through parse_input_event,
// updates the held keys, buttons, pointer and per-action state, and goes on to the display
// server's dispatch function; queries read the resulting state.
//
//     Input *input = Input::get_singleton();
//     input->parse_input_event(key_press);      // from the platform layer
//     input->flush_buffered_events();           // once per run-loop pass
//     if (input->is_action_just_pressed("jump")) { ... }
#pragma once

#include "core/input/input_event.h"
#include "core/math/rect2.h"
#include "core/math/vector3.h"
#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/rb_map.h"
#include "core/templates/rb_set.h"

class Input : public Object {
	QNCLASS(Input, Object);

public:
	enum MouseMode {
		MOUSE_MODE_VISIBLE,
		MOUSE_MODE_HIDDEN,
		MOUSE_MODE_CAPTURED,
		MOUSE_MODE_CONFINED,
		MOUSE_MODE_CONFINED_HIDDEN,
		MOUSE_MODE_MAX,
	};

	enum CursorShape {
		CURSOR_ARROW,
		CURSOR_IBEAM,
		CURSOR_POINTING_HAND,
		CURSOR_CROSS,
		CURSOR_WAIT,
		CURSOR_BUSY,
		CURSOR_DRAG,
		CURSOR_CAN_DROP,
		CURSOR_FORBIDDEN,
		CURSOR_VSIZE,
		CURSOR_HSIZE,
		CURSOR_BDIAGSIZE,
		CURSOR_FDIAGSIZE,
		CURSOR_MOVE,
		CURSOR_VSPLIT,
		CURSOR_HSPLIT,
		CURSOR_HELP,
		CURSOR_MAX,
	};

	// Per-event state is kept for this many bound events of an action.
	static constexpr int MAX_EVENT = 32;

	// The display server fills these when it is created; until then each operation that needs one
	// does nothing and answers the neutral value.
	static inline void (*set_mouse_mode_func)(MouseMode) = nullptr;
	static inline MouseMode (*get_mouse_mode_func)() = nullptr;
	static inline void (*set_mouse_mode_override_func)(MouseMode) = nullptr;
	static inline MouseMode (*get_mouse_mode_override_func)() = nullptr;
	static inline void (*set_mouse_mode_override_enabled_func)(bool) = nullptr;
	static inline bool (*is_mouse_mode_override_enabled_func)() = nullptr;
	static inline void (*warp_mouse_func)(const Vector2 &p_position) = nullptr;
	static inline CursorShape (*get_current_cursor_shape_func)() = nullptr;
	static inline void (*set_custom_mouse_cursor_func)(const Ref<Resource> &, CursorShape, const Vector2 &) = nullptr;

	// A velocity estimate from summed relative motion, renewed every min_sample_time seconds.
	struct VelocityTrack {
		uint64_t last_tick_usec = 0;
		Vector2 velocity;
		Vector2 screen_velocity;
		Vector2 accumulated;
		Vector2 screen_accumulated;
		float accumulated_time = 0.0f;
		float min_sample_time = 0.1f;
		float max_idle_time = 3.0f;

		void update(const Vector2 &p_delta_p, const Vector2 &p_screen_delta_p);
		void reset();
		VelocityTrack();
	};

	// The last state each device reported through each of an action's bound events.
	struct DeviceState {
		bool pressed[MAX_EVENT] = {};
		float strength[MAX_EVENT] = {};
		float raw_strength[MAX_EVENT] = {};
	};

	struct ActionState {
		uint64_t pressed_physics_frame = UINT64_MAX;
		uint64_t pressed_process_frame = UINT64_MAX;
		uint64_t released_physics_frame = UINT64_MAX;
		uint64_t released_process_frame = UINT64_MAX;
		ObjectID pressed_event_id;
		ObjectID released_event_id;
		bool exact = true;
		bool api_pressed = false;
		float api_strength = 0.0f;
		HashMap<int, DeviceState> device_states;

		// What the queries read: every device and slot combined with the forced press.
		struct {
			bool pressed = false;
			float strength = 0.0f;
			float raw_strength = 0.0f;
		} cache;
	};

private:
	static inline Input *singleton = nullptr;

	mutable Mutex mutex;

	BitField<MouseButtonMask> mouse_button_mask;
	RBSet<Key> keys_pressed;
	RBSet<Key> physical_keys_pressed;
	RBSet<Key> key_labels_pressed;
	RBSet<int> joy_buttons_pressed;
	RBMap<int, float> joy_axis_values;
	Vector3 gravity;
	Vector3 accelerometer;
	Vector3 magnetometer;
	Vector3 gyroscope;
	bool gravity_enabled = false;
	bool accelerometer_enabled = false;
	bool magnetometer_enabled = false;
	bool gyroscope_enabled = false;
	Vector2 mouse_position;
	bool legacy_just_pressed_behavior = false;
	bool input_disabled = false;

	HashMap<StringName, ActionState> action_states;

	bool emulate_touch_from_mouse = false;
	bool emulate_mouse_from_touch = false;
	bool agile_input_event_flushing = false;
	bool use_accumulated_input = true;
	int mouse_from_touch_index = -1;

	VelocityTrack mouse_velocity_track;
	HashMap<int, VelocityTrack> touch_velocity_track;

	CursorShape default_cursor_shape = CURSOR_ARROW;

	List<Ref<InputEvent>> buffered_events;
	// The events parsed in the current process frame, held by identity until the frame changes.
	HashMap<uint64_t, Ref<InputEvent>> frame_parsed_events;
	uint64_t last_parsed_frame = UINT64_MAX;

	void (*event_dispatch_function)(const Ref<InputEvent> &p_event) = nullptr;

	void _parse_input_event_impl(const Ref<InputEvent> &p_event, bool p_is_emulated);
	// Hands the event to the display server with the lock given up for the call.
	void _dispatch(const Ref<InputEvent> &p_event);
	void _update_action_cache(const StringName &p_action_name, ActionState &r_state);
	// The state a query reads, or null when the query answers false: disabled input, no state,
	// or an exact query on a state whose last match was not exact.
	const ActionState *_queried_state(const StringName &p_action, bool p_exact) const;
	bool _is_just_pressed(const ActionState &p_state) const;
	bool _is_just_released(const ActionState &p_state) const;
	bool _is_anything_pressed(bool p_with_mouse) const;

public:
	static Input *get_singleton() { return singleton; }

	// The event pipeline.
	void parse_input_event(const Ref<InputEvent> &p_event);
	void flush_buffered_events();
	void flush_frame_parsed_events();
	void set_use_accumulated_input(bool p_enable);
	bool is_using_accumulated_input();
	void set_agile_input_event_flushing(bool p_enable);
	bool is_agile_input_event_flushing();
	void set_emulate_mouse_from_touch(bool p_emulate);
	bool is_emulating_mouse_from_touch() const;
	void set_emulate_touch_from_mouse(bool p_emulate);
	bool is_emulating_touch_from_mouse() const;
	void set_event_dispatch_function(void (*p_function)(const Ref<InputEvent> &));
	void release_pressed_events();
	void ensure_touch_mouse_raised();
	void set_disable_input(bool p_disable);
	bool is_input_disabled() const;

	// State queries.
	bool is_anything_pressed() const;
	bool is_anything_pressed_except_mouse() const;
	bool is_key_pressed(Key p_keycode) const;
	bool is_physical_key_pressed(Key p_keycode) const;
	bool is_key_label_pressed(Key p_keycode) const;
	bool is_mouse_button_pressed(MouseButton p_button) const;
	bool is_action_pressed(const StringName &p_action, bool p_exact = false) const;
	bool is_action_just_pressed(const StringName &p_action, bool p_exact = false) const;
	bool is_action_just_released(const StringName &p_action, bool p_exact = false) const;
	bool is_action_just_pressed_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact = false) const;
	bool is_action_just_released_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact = false) const;
	float get_action_strength(const StringName &p_action, bool p_exact = false) const;
	float get_action_raw_strength(const StringName &p_action, bool p_exact = false) const;
	float get_axis(const StringName &p_negative_action, const StringName &p_positive_action) const;
	Vector2 get_vector(const StringName &p_negative_x, const StringName &p_positive_x, const StringName &p_negative_y, const StringName &p_positive_y, float p_deadzone = -1.0f) const;

	void action_press(const StringName &p_action, float p_strength = 1.0f);
	void action_release(const StringName &p_action);

	void set_joy_axis(int p_device, JoyAxis p_axis, float p_value);

	// Mouse and cursor.
	Vector2 get_mouse_position() const;
	void set_mouse_position(const Vector2 &p_position);
	BitField<MouseButtonMask> get_mouse_button_mask() const;
	Vector2 get_last_mouse_velocity();
	Vector2 get_last_mouse_screen_velocity();
	void set_mouse_mode(MouseMode p_mode);
	MouseMode get_mouse_mode() const;
	void set_mouse_mode_override(MouseMode p_mode);
	MouseMode get_mouse_mode_override() const;
	void set_mouse_mode_override_enabled(bool p_override_enabled);
	bool is_mouse_mode_override_enabled();
	void warp_mouse(const Vector2 &p_position);
	Vector2 warp_mouse_motion(const Ref<InputEventMouseMotion> &p_motion, const Rect2 &p_rect);
	void set_default_cursor_shape(CursorShape p_shape);
	CursorShape get_default_cursor_shape() const;
	CursorShape get_current_cursor_shape() const;
	void set_custom_mouse_cursor(const Ref<Resource> &p_cursor, CursorShape p_shape = CURSOR_ARROW, const Vector2 &p_hotspot = Vector2());

	// Sensors: stored and read as given.
	Vector3 get_gravity() const;
	Vector3 get_accelerometer() const;
	Vector3 get_magnetometer() const;
	Vector3 get_gyroscope() const;
	void set_gravity(const Vector3 &p_gravity);
	void set_accelerometer(const Vector3 &p_accel);
	void set_magnetometer(const Vector3 &p_magnetometer);
	void set_gyroscope(const Vector3 &p_gyroscope);

	void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;

	Input();
	~Input() override;
};

VARIANT_ENUM_CAST(Input::MouseMode);
VARIANT_ENUM_CAST(Input::CursorShape);
