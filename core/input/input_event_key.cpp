// Key events: three identities of a key, the typed character, and their matching and text forms.
#include "core/input/input_event.h"

#include "core/input/input_text.h"
#include "core/object/class_db.h"
#include "core/os/keyboard.h"
#include "core/string/vformat.h"

void InputEventKey::set_pressed(bool p_pressed) {
	pressed = p_pressed;
	emit_changed();
}

void InputEventKey::set_keycode(Key p_keycode) {
	keycode = p_keycode;
	emit_changed();
}

void InputEventKey::set_physical_keycode(Key p_keycode) {
	physical_keycode = p_keycode;
	emit_changed();
}

void InputEventKey::set_key_label(Key p_key_label) {
	key_label = p_key_label;
	emit_changed();
}

void InputEventKey::set_unicode(char32_t p_unicode) {
	unicode = p_unicode;
	emit_changed();
}

void InputEventKey::set_location(KeyLocation p_location) {
	location = p_location;
	emit_changed();
}

void InputEventKey::set_echo(bool p_enable) {
	echo = p_enable;
	emit_changed();
}

Key InputEventKey::get_keycode_with_modifiers() const {
	return Key(int64_t(keycode) | int64_t(get_modifiers_mask()));
}

Key InputEventKey::get_physical_keycode_with_modifiers() const {
	return Key(int64_t(physical_keycode) | int64_t(get_modifiers_mask()));
}

Key InputEventKey::get_key_label_with_modifiers() const {
	return Key(int64_t(key_label) | int64_t(get_modifiers_mask()));
}

bool InputEventKey::_key_matches(const InputEventKey *p_event) const {
	if (keycode != Key::NONE) {
		return keycode == p_event->keycode;
	}
	if (physical_keycode != Key::NONE) {
		if (location != KeyLocation::UNSPECIFIED && location != p_event->location) {
			return false;
		}
		return physical_keycode == p_event->physical_keycode;
	}
	if (key_label != Key::NONE) {
		return key_label == p_event->key_label;
	}
	return false;
}

bool InputEventKey::action_match(const Ref<InputEvent> &p_event, bool p_exact_match, float, bool *r_pressed, float *r_strength, float *r_raw_strength) const {
	const InputEventKey *key = Object::cast_to<InputEventKey>(p_event.ptr());
	if (!key || !_key_matches(key)) {
		return false;
	}
	if (!modifiers_match(key, p_exact_match)) {
		return false;
	}
	const bool event_pressed = key->is_pressed();
	input_event_write_digital_match(event_pressed, r_pressed, r_strength, r_raw_strength);
	return true;
}

bool InputEventKey::is_match(const Ref<InputEvent> &p_event, bool p_exact_match) const {
	const InputEventKey *key = Object::cast_to<InputEventKey>(p_event.ptr());
	if (!key || !_key_matches(key)) {
		return false;
	}
	return !p_exact_match || int64_t(get_modifiers_mask()) == int64_t(key->get_modifiers_mask());
}

// Puts the modifier text in front of a key text, joined by "+".
static String with_modifiers(const String &p_modifiers, const String &p_key) {
	if (p_key.is_empty()) {
		return String();
	}
	return p_modifiers.is_empty() ? p_key : p_modifiers + "+" + p_key;
}

static String unset_text() {
	return "(" + input_rtr("unset") + ")";
}

String InputEventKey::as_text() const {
	String key_text;
	if (keycode == Key::NONE && physical_keycode == Key::NONE) {
		key_text = key_label != Key::NONE ? keycode_get_string(key_label) + " - Unicode" : unset_text();
	} else if (keycode != Key::NONE) {
		key_text = keycode_get_string(keycode);
	} else {
		key_text = keycode_get_string(physical_keycode);
		if ((uint32_t(physical_keycode) & uint32_t(Key::SPECIAL)) == 0) {
			key_text += " - " + input_rtr("Physical");
		}
	}
	return with_modifiers(InputEventWithModifiers::as_text(), key_text);
}

// One identity's text, without the suffixes of as_text().
static String field_text(Key p_field) {
	return p_field != Key::NONE ? keycode_get_string(p_field) : unset_text();
}

String InputEventKey::as_text_physical_keycode() const {
	return with_modifiers(InputEventWithModifiers::as_text(), field_text(physical_keycode));
}

String InputEventKey::as_text_keycode() const {
	return with_modifiers(InputEventWithModifiers::as_text(), field_text(keycode));
}

String InputEventKey::as_text_key_label() const {
	return with_modifiers(InputEventWithModifiers::as_text(), field_text(key_label));
}

String InputEventKey::as_text_location() const {
	switch (location) {
		case KeyLocation::LEFT:
			return "left";
		case KeyLocation::RIGHT:
			return "right";
		default:
			return String();
	}
}

String InputEventKey::_to_string() {
	String key_text;
	bool physical = false;
	if (keycode != Key::NONE) {
		key_text = itos(int64_t(keycode)) + " (" + keycode_get_string(keycode) + ")";
	} else if (physical_keycode != Key::NONE) {
		key_text = itos(int64_t(physical_keycode)) + " (" + keycode_get_string(physical_keycode) + ")";
		physical = true;
	} else if (unicode != 0) {
		key_text = "U+" + String::num_uint64(unicode, 16) + " (" + (String() + char32_t(unicode)) + ")";
	} else {
		key_text = unset_text();
	}
	String mods = InputEventWithModifiers::as_text();
	if (mods.is_empty()) {
		mods = "none";
	}
	String location_text = as_text_location();
	if (location_text.is_empty()) {
		location_text = "unspecified";
	}
	return vformat("InputEventKey: keycode=%s, mods=%s, physical=%s, location=%s, pressed=%s, echo=%s", key_text, mods, input_bool_text(physical), location_text, input_bool_text(is_pressed()), input_bool_text(is_echo()));
}

Ref<InputEventKey> InputEventKey::create_reference(Key p_keycode, bool p_physical) {
	Ref<InputEventKey> key;
	key.instantiate();
	const uint32_t code = uint32_t(p_keycode) & uint32_t(KeyModifierMask::CODE_MASK);
	if (p_physical) {
		key->set_physical_keycode(Key(code));
	} else {
		key->set_keycode(Key(code));
	}
	if (code < 0xD800 || (code >= 0xE000 && code <= 0x10FFFF)) {
		key->set_unicode(char32_t(code));
	}
	if (key_has(p_keycode, KeyModifierMask::SHIFT)) {
		key->set_shift_pressed(true);
	}
	if (key_has(p_keycode, KeyModifierMask::ALT)) {
		key->set_alt_pressed(true);
	}
	if (key_has(p_keycode, KeyModifierMask::CMD_OR_CTRL)) {
		key->set_command_or_control_autoremap(true);
		if (key_has(p_keycode, KeyModifierMask::CTRL) || key_has(p_keycode, KeyModifierMask::META)) {
			WARN_PRINT("Invalid Key Modifiers: Command or Control autoremapping is enabled, Meta and Control values are ignored!");
		}
	} else {
		if (key_has(p_keycode, KeyModifierMask::CTRL)) {
			key->set_ctrl_pressed(true);
		}
		if (key_has(p_keycode, KeyModifierMask::META)) {
			key->set_meta_pressed(true);
		}
	}
	return key;
}

void InputEventKey::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventKey::set_pressed);
	ClassDB::bind_method(D_METHOD("set_keycode", "keycode"), &InputEventKey::set_keycode);
	ClassDB::bind_method(D_METHOD("get_keycode"), &InputEventKey::get_keycode);
	ClassDB::bind_method(D_METHOD("set_physical_keycode", "physical_keycode"), &InputEventKey::set_physical_keycode);
	ClassDB::bind_method(D_METHOD("get_physical_keycode"), &InputEventKey::get_physical_keycode);
	ClassDB::bind_method(D_METHOD("set_key_label", "key_label"), &InputEventKey::set_key_label);
	ClassDB::bind_method(D_METHOD("get_key_label"), &InputEventKey::get_key_label);
	ClassDB::bind_method(D_METHOD("set_unicode", "unicode"), &InputEventKey::set_unicode);
	ClassDB::bind_method(D_METHOD("get_unicode"), &InputEventKey::get_unicode);
	ClassDB::bind_method(D_METHOD("set_location", "location"), &InputEventKey::set_location);
	ClassDB::bind_method(D_METHOD("get_location"), &InputEventKey::get_location);
	ClassDB::bind_method(D_METHOD("set_echo", "echo"), &InputEventKey::set_echo);
	ClassDB::bind_method(D_METHOD("get_keycode_with_modifiers"), &InputEventKey::get_keycode_with_modifiers);
	ClassDB::bind_method(D_METHOD("get_physical_keycode_with_modifiers"), &InputEventKey::get_physical_keycode_with_modifiers);
	ClassDB::bind_method(D_METHOD("get_key_label_with_modifiers"), &InputEventKey::get_key_label_with_modifiers);
	ClassDB::bind_method(D_METHOD("as_text_keycode"), &InputEventKey::as_text_keycode);
	ClassDB::bind_method(D_METHOD("as_text_physical_keycode"), &InputEventKey::as_text_physical_keycode);
	ClassDB::bind_method(D_METHOD("as_text_key_label"), &InputEventKey::as_text_key_label);
	ClassDB::bind_method(D_METHOD("as_text_location"), &InputEventKey::as_text_location);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "keycode"), "set_keycode", "get_keycode");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "physical_keycode"), "set_physical_keycode", "get_physical_keycode");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "key_label"), "set_key_label", "get_key_label");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "unicode"), "set_unicode", "get_unicode");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "location", PROPERTY_HINT_ENUM, "Unspecified,Left,Right"), "set_location", "get_location");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "echo"), "set_echo", "is_echo");
}
