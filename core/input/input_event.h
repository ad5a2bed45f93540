// The input event family: every key, mouse, touch, gesture, joypad, MIDI, action and shortcut
// event that travels from the platform layer through Input to the scene.
//
// Events are resources. Matching is always asked of the stored event (bound to an action or a
// shortcut) with the incoming event as argument:
//
//     Ref<InputEventKey> bound = InputEventKey::create_reference(Key::S | KeyModifierMask::CTRL);
//     bool pressed = false;
//     float strength = 0.0f;
//     if (bound->action_match(incoming, false, 0.2f, &pressed, &strength, nullptr)) { ... }
#pragma once

#include "core/core_enums.h"
#include "core/io/resource.h"
#include "core/math/transform_2d.h"
#include "core/math/vector2.h"
#include "core/variant/bit_field.h"

class Shortcut;

// The tag by which serialised events tell their class.
enum class InputEventTypeCode {
	INVALID = -1,
	KEY = 0,
	MOUSE_BUTTON = 1,
	MOUSE_MOTION = 2,
	JOY_MOTION = 3,
	JOY_BUTTON = 4,
	SCREEN_TOUCH = 5,
	SCREEN_DRAG = 6,
	MAGNIFY_GESTURE = 7,
	PAN_GESTURE = 8,
	MIDI = 9,
	SHORTCUT = 10,
	ACTION = 11,
};

// The bit of a mouse button in a button mask; NONE has no bit and is reported.
MouseButtonMask mouse_button_to_mask(MouseButton p_button);

// Writes what a match of a digital input reports: pressed, and 1.0 or 0.0 as both strengths.
// Each output may be null.
void input_event_write_digital_match(bool p_pressed, bool *r_pressed, float *r_strength, float *r_raw_strength);

class InputEvent : public Resource {
	QNCLASS(InputEvent, Resource);

	int32_t device = 0;

protected:
	bool canceled = false;
	bool pressed = false;

	static void _bind_methods();

public:
	// Events that Input emulates (mouse from touch and back); in an action's list, any device.
	static constexpr int DEVICE_ID_EMULATION = -1;
	// Events the engine makes for its own bookkeeping; never delivered to script callbacks.
	static constexpr int DEVICE_ID_SYNTHETIC = -2;

	void set_device(int p_device);
	int get_device() const { return device; }

	// A cancelled press is neither pressed nor released.
	bool is_pressed() const { return pressed && !canceled; }
	bool is_released() const { return !pressed && !canceled; }
	bool is_canceled() const { return canceled; }

	bool is_action(const StringName &p_action, bool p_exact_match = false) const;
	bool is_action_pressed(const StringName &p_action, bool p_allow_echo = false, bool p_exact_match = false) const;
	bool is_action_released(const StringName &p_action, bool p_exact_match = false) const;
	float get_action_strength(const StringName &p_action, bool p_exact_match = false) const;
	float get_action_raw_strength(const StringName &p_action, bool p_exact_match = false) const;

	virtual bool is_echo() const { return false; }
	virtual String as_text() const = 0;
	// Events with a position answer a mapped copy; the others answer themselves.
	virtual Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const;
	// Outputs are written only when the answer is true; any of them may be null.
	virtual bool action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const;
	virtual bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const;
	virtual bool is_action_type() const { return false; }
	virtual bool accumulate(const Ref<InputEvent> &) { return false; }
	virtual InputEventTypeCode get_type_code() const { return InputEventTypeCode::INVALID; }
};

class InputEventFromWindow : public InputEvent {
	QNCLASS(InputEventFromWindow, InputEvent);

	int64_t window_id = 0;

protected:
	static void _bind_methods();

public:
	void set_window_id(int64_t p_id);
	int64_t get_window_id() const { return window_id; }
};

class InputEventWithModifiers : public InputEventFromWindow {
	QNCLASS(InputEventWithModifiers, InputEventFromWindow);

	// With the remap on, Ctrl and Meta follow the platform's command key and cannot be set.
	bool command_or_control_autoremap = false;
	bool shift_pressed = false;
	bool alt_pressed = false;
	bool meta_pressed = false;
	bool ctrl_pressed = false;

	// Scripts see the mask as a plain integer.
	int64_t _get_modifiers_mask_bind() const { return get_modifiers_mask(); }

protected:
	static void _bind_methods();
	void _validate_property(PropertyInfo &p_property) const;

public:
	void set_command_or_control_autoremap(bool p_enabled);
	bool is_command_or_control_autoremap() const { return command_or_control_autoremap; }
	bool is_command_or_control_pressed() const;

	void set_shift_pressed(bool p_pressed);
	bool is_shift_pressed() const { return shift_pressed; }
	void set_alt_pressed(bool p_pressed);
	bool is_alt_pressed() const { return alt_pressed; }
	void set_ctrl_pressed(bool p_pressed);
	bool is_ctrl_pressed() const { return ctrl_pressed; }
	void set_meta_pressed(bool p_pressed);
	bool is_meta_pressed() const { return meta_pressed; }

	void set_modifiers_from_event(const InputEventWithModifiers *p_event);
	// Whether an incoming event's modifiers fit this stored event's: a press must hold at least
	// these (exactly these when exact), a release or a cancelled press fits unless exact.
	bool modifiers_match(const InputEventWithModifiers *p_event, bool p_exact_match) const;
	// The concrete modifier bits; the remap flag shows as the platform's own key.
	BitField<KeyModifierMask> get_modifiers_mask() const;

	String as_text() const override;
	String _to_string() override;
};

class InputEventKey : public InputEventWithModifiers {
	QNCLASS(InputEventKey, InputEventWithModifiers);

	Key keycode = Key::NONE;
	Key physical_keycode = Key::NONE;
	Key key_label = Key::NONE;
	uint32_t unicode = 0;
	KeyLocation location = KeyLocation::UNSPECIFIED;
	bool echo = false;

	// The one identity a stored event binds to, checked against the incoming event.
	bool _key_matches(const InputEventKey *p_event) const;

protected:
	static void _bind_methods();

public:
	void set_pressed(bool p_pressed);

	void set_keycode(Key p_keycode);
	Key get_keycode() const { return keycode; }
	void set_physical_keycode(Key p_keycode);
	Key get_physical_keycode() const { return physical_keycode; }
	void set_key_label(Key p_key_label);
	Key get_key_label() const { return key_label; }
	void set_unicode(char32_t p_unicode);
	char32_t get_unicode() const { return unicode; }
	void set_location(KeyLocation p_location);
	KeyLocation get_location() const { return location; }
	void set_echo(bool p_enable);
	bool is_echo() const override { return echo; }

	Key get_keycode_with_modifiers() const;
	Key get_physical_keycode_with_modifiers() const;
	Key get_key_label_with_modifiers() const;

	bool action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const override;
	bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const override;
	bool is_action_type() const override { return true; }
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::KEY; }

	String as_text() const override;
	virtual String as_text_physical_keycode() const;
	virtual String as_text_keycode() const;
	virtual String as_text_key_label() const;
	virtual String as_text_location() const;
	String _to_string() override;

	// A key event from a code that may carry modifier bits.
	static Ref<InputEventKey> create_reference(Key p_keycode, bool p_physical = false);
};

class InputEventMouse : public InputEventWithModifiers {
	QNCLASS(InputEventMouse, InputEventWithModifiers);

	BitField<MouseButtonMask> button_mask;
	Vector2 pos;
	Vector2 global_pos;

	void _set_button_mask_bind(int64_t p_mask) { set_button_mask(p_mask); }
	int64_t _get_button_mask_bind() const { return get_button_mask(); }

protected:
	static void _bind_methods();
	// Copies what xformed_by keeps of every mouse event into p_to, mapping the position.
	void _xform_base_into(InputEventMouse *p_to, const Transform2D &p_xform, const Vector2 &p_local_ofs) const;

public:
	void set_button_mask(BitField<MouseButtonMask> p_mask);
	BitField<MouseButtonMask> get_button_mask() const { return button_mask; }
	void set_position(const Vector2 &p_pos) { pos = p_pos; }
	Vector2 get_position() const { return pos; }
	void set_global_position(const Vector2 &p_global_pos) { global_pos = p_global_pos; }
	Vector2 get_global_position() const { return global_pos; }
};

class InputEventMouseButton : public InputEventMouse {
	QNCLASS(InputEventMouseButton, InputEventMouse);

	float factor = 1.0f;
	MouseButton button_index = MouseButton::NONE;
	bool double_click = false;

protected:
	static void _bind_methods();

public:
	void set_factor(float p_factor) { factor = p_factor; }
	float get_factor() const { return factor; }
	void set_button_index(MouseButton p_index);
	MouseButton get_button_index() const { return button_index; }
	void set_pressed(bool p_pressed) { pressed = p_pressed; }
	void set_canceled(bool p_canceled) { canceled = p_canceled; }
	void set_double_click(bool p_double_click) { double_click = p_double_click; }
	bool is_double_click() const { return double_click; }

	Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const override;
	bool action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const override;
	bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const override;
	bool is_action_type() const override { return true; }
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::MOUSE_BUTTON; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventMouseMotion : public InputEventMouse {
	QNCLASS(InputEventMouseMotion, InputEventMouse);

	Vector2 tilt;
	float pressure = 0.0f;
	Vector2 relative;
	Vector2 screen_relative;
	Vector2 velocity;
	Vector2 screen_velocity;
	bool pen_inverted = false;

protected:
	static void _bind_methods();

public:
	void set_tilt(const Vector2 &p_tilt) { tilt = p_tilt; }
	Vector2 get_tilt() const { return tilt; }
	void set_pressure(float p_pressure) { pressure = p_pressure; }
	float get_pressure() const { return pressure; }
	void set_pen_inverted(bool p_inverted) { pen_inverted = p_inverted; }
	bool get_pen_inverted() const { return pen_inverted; }
	void set_relative(const Vector2 &p_relative) { relative = p_relative; }
	Vector2 get_relative() const { return relative; }
	void set_relative_screen_position(const Vector2 &p_relative) { screen_relative = p_relative; }
	Vector2 get_relative_screen_position() const { return screen_relative; }
	void set_velocity(const Vector2 &p_velocity) { velocity = p_velocity; }
	Vector2 get_velocity() const { return velocity; }
	void set_screen_velocity(const Vector2 &p_velocity) { screen_velocity = p_velocity; }
	Vector2 get_screen_velocity() const { return screen_velocity; }

	Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const override;
	bool accumulate(const Ref<InputEvent> &p_event) override;
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::MOUSE_MOTION; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventJoypadMotion : public InputEvent {
	QNCLASS(InputEventJoypadMotion, InputEvent);

	JoyAxis axis = JoyAxis::LEFT_X;
	float axis_value = 0.0f;

protected:
	static void _bind_methods();

public:
	void set_axis(JoyAxis p_axis);
	JoyAxis get_axis() const { return axis; }
	// The event counts as pressed from half travel on.
	void set_axis_value(float p_value);
	float get_axis_value() const { return axis_value; }

	bool action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const override;
	bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const override;
	bool is_action_type() const override { return true; }
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::JOY_MOTION; }

	String as_text() const override;
	String _to_string() override;

	static Ref<InputEventJoypadMotion> create_reference(JoyAxis p_axis, float p_value, int p_device = -1);
};

class InputEventJoypadButton : public InputEvent {
	QNCLASS(InputEventJoypadButton, InputEvent);

	JoyButton button_index = JoyButton::A;
	float pressure = 0.0f;

protected:
	static void _bind_methods();

public:
	void set_button_index(JoyButton p_index);
	JoyButton get_button_index() const { return button_index; }
	void set_pressed(bool p_pressed) { pressed = p_pressed; }
	void set_pressure(float p_pressure) { pressure = p_pressure; }
	float get_pressure() const { return pressure; }

	bool action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const override;
	bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const override;
	bool is_action_type() const override { return true; }
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::JOY_BUTTON; }

	String as_text() const override;
	String _to_string() override;

	static Ref<InputEventJoypadButton> create_reference(JoyButton p_button, int p_device = -1);
};

class InputEventScreenTouch : public InputEventFromWindow {
	QNCLASS(InputEventScreenTouch, InputEventFromWindow);

	int index = 0;
	Vector2 pos;
	bool double_tap = false;

protected:
	static void _bind_methods();

public:
	void set_index(int p_index) { index = p_index; }
	int get_index() const { return index; }
	void set_position(const Vector2 &p_pos) { pos = p_pos; }
	Vector2 get_position() const { return pos; }
	void set_pressed(bool p_pressed) { pressed = p_pressed; }
	void set_canceled(bool p_canceled) { canceled = p_canceled; }
	void set_double_tap(bool p_double_tap) { double_tap = p_double_tap; }
	bool is_double_tap() const { return double_tap; }

	Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const override;
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::SCREEN_TOUCH; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventScreenDrag : public InputEventFromWindow {
	QNCLASS(InputEventScreenDrag, InputEventFromWindow);

	int index = 0;
	Vector2 pos;
	Vector2 relative;
	Vector2 screen_relative;
	Vector2 velocity;
	Vector2 screen_velocity;
	Vector2 tilt;
	float pressure = 0.0f;
	bool pen_inverted = false;

protected:
	static void _bind_methods();

public:
	void set_index(int p_index) { index = p_index; }
	int get_index() const { return index; }
	void set_tilt(const Vector2 &p_tilt) { tilt = p_tilt; }
	Vector2 get_tilt() const { return tilt; }
	void set_pressure(float p_pressure) { pressure = p_pressure; }
	float get_pressure() const { return pressure; }
	void set_pen_inverted(bool p_inverted) { pen_inverted = p_inverted; }
	bool get_pen_inverted() const { return pen_inverted; }
	void set_position(const Vector2 &p_pos) { pos = p_pos; }
	Vector2 get_position() const { return pos; }
	void set_relative(const Vector2 &p_relative) { relative = p_relative; }
	Vector2 get_relative() const { return relative; }
	void set_relative_screen_position(const Vector2 &p_relative) { screen_relative = p_relative; }
	Vector2 get_relative_screen_position() const { return screen_relative; }
	void set_velocity(const Vector2 &p_velocity) { velocity = p_velocity; }
	Vector2 get_velocity() const { return velocity; }
	void set_screen_velocity(const Vector2 &p_velocity) { screen_velocity = p_velocity; }
	Vector2 get_screen_velocity() const { return screen_velocity; }

	Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const override;
	bool accumulate(const Ref<InputEvent> &p_event) override;
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::SCREEN_DRAG; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventAction : public InputEvent {
	QNCLASS(InputEventAction, InputEvent);

	StringName action;
	float strength = 1.0f;
	int event_index = -1;

protected:
	static void _bind_methods();

public:
	void set_action(const StringName &p_action) { action = p_action; }
	StringName get_action() const { return action; }
	void set_pressed(bool p_pressed) { pressed = p_pressed; }
	void set_strength(float p_strength);
	float get_strength() const { return strength; }
	void set_event_index(int p_index) { event_index = p_index; }
	int get_event_index() const { return event_index; }

	virtual bool is_action(const StringName &p_action) const { return action == p_action; }
	using InputEvent::is_action;

	bool action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float p_deadzone, bool *r_pressed, float *r_strength, float *r_raw_strength) const override;
	bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const override;
	bool is_action_type() const override { return true; }
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::ACTION; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventGesture : public InputEventWithModifiers {
	QNCLASS(InputEventGesture, InputEventWithModifiers);

	Vector2 pos;

protected:
	static void _bind_methods();
	// Copies what xformed_by keeps of every gesture into p_to, mapping the position.
	void _xform_base_into(InputEventGesture *p_to, const Transform2D &p_xform, const Vector2 &p_local_ofs) const;

public:
	void set_position(const Vector2 &p_pos) { pos = p_pos; }
	Vector2 get_position() const { return pos; }
};

class InputEventMagnifyGesture : public InputEventGesture {
	QNCLASS(InputEventMagnifyGesture, InputEventGesture);

	float factor = 1.0f;

protected:
	static void _bind_methods();

public:
	void set_factor(float p_factor) { factor = p_factor; }
	float get_factor() const { return factor; }

	Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const override;
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::MAGNIFY_GESTURE; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventPanGesture : public InputEventGesture {
	QNCLASS(InputEventPanGesture, InputEventGesture);

	Vector2 delta;

protected:
	static void _bind_methods();

public:
	void set_delta(const Vector2 &p_delta) { delta = p_delta; }
	Vector2 get_delta() const { return delta; }

	Ref<InputEvent> xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs = Vector2()) const override;
	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::PAN_GESTURE; }

	String as_text() const override;
	String _to_string() override;
};

class InputEventMIDI : public InputEvent {
	QNCLASS(InputEventMIDI, InputEvent);

	int channel = 0;
	MIDIMessage message = MIDIMessage::NONE;
	int pitch = 0;
	int velocity = 0;
	int instrument = 0;
	int pressure = 0;
	int controller_number = 0;
	int controller_value = 0;

protected:
	static void _bind_methods();

public:
	void set_channel(int p_channel) { channel = p_channel; }
	int get_channel() const { return channel; }
	void set_message(MIDIMessage p_message) { message = p_message; }
	MIDIMessage get_message() const { return message; }
	void set_pitch(int p_pitch) { pitch = p_pitch; }
	int get_pitch() const { return pitch; }
	void set_velocity(int p_velocity) { velocity = p_velocity; }
	int get_velocity() const { return velocity; }
	void set_instrument(int p_instrument) { instrument = p_instrument; }
	int get_instrument() const { return instrument; }
	void set_pressure(int p_pressure) { pressure = p_pressure; }
	int get_pressure() const { return pressure; }
	void set_controller_number(int p_number) { controller_number = p_number; }
	int get_controller_number() const { return controller_number; }
	void set_controller_value(int p_value) { controller_value = p_value; }
	int get_controller_value() const { return controller_value; }

	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::MIDI; }

	String as_text() const override;
	String _to_string() override;
};

// Stands for a whole Shortcut: pushing one into a viewport triggers whatever listens for it.
class InputEventShortcut : public InputEvent {
	QNCLASS(InputEventShortcut, InputEvent);

	Ref<Shortcut> shortcut;

protected:
	static void _bind_methods();

public:
	void set_shortcut(const Ref<Shortcut> &p_shortcut);
	Ref<Shortcut> get_shortcut();

	InputEventTypeCode get_type_code() const override { return InputEventTypeCode::SHORTCUT; }

	String as_text() const override;
	String _to_string() override;

	InputEventShortcut();
	~InputEventShortcut() override;
};

VARIANT_ENUM_CAST(Key);
VARIANT_ENUM_CAST(KeyLocation);
VARIANT_ENUM_CAST(MouseButton);
VARIANT_ENUM_CAST(JoyButton);
VARIANT_ENUM_CAST(JoyAxis);
VARIANT_ENUM_CAST(MIDIMessage);
