// Action events: a named action pressed or released directly, without a physical input.
#include "core/input/input_event.h"

#include "core/input/input_map.h"
#include "core/input/input_text.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

void InputEventAction::set_strength(float p_strength) {
	strength = CLAMP(p_strength, 0.0f, 1.0f);
}

bool InputEventAction::action_match(const Ref<InputEvent> &p_event, bool, float, bool *r_pressed, float *r_strength, float *r_raw_strength) const {
	const InputEventAction *act = Object::cast_to<InputEventAction>(p_event.ptr());
	if (!act || act->action != action) {
		return false;
	}
	const bool event_pressed = act->is_pressed();
	input_event_write_digital_match(event_pressed, r_pressed, r_strength, r_raw_strength);
	return true;
}

bool InputEventAction::is_match(const Ref<InputEvent> &p_event, bool p_exact_match) const {
	if (p_event.is_null()) {
		return false;
	}
	return p_event->is_action(action, p_exact_match);
}

String InputEventAction::as_text() const {
	const List<Ref<InputEvent>> *events = InputMap::get_singleton()->action_get_events(action);
	if (!events) {
		return String();
	}
	for (const Ref<InputEvent> &E : *events) {
		if (E.is_valid()) {
			return E->as_text();
		}
	}
	return String();
}

String InputEventAction::_to_string() {
	return vformat("InputEventAction: action=\"%s\", pressed=%s", String(action), input_bool_text(is_pressed()));
}

void InputEventAction::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_action", "action"), &InputEventAction::set_action);
	ClassDB::bind_method(D_METHOD("get_action"), &InputEventAction::get_action);
	ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventAction::set_pressed);
	ClassDB::bind_method(D_METHOD("set_strength", "strength"), &InputEventAction::set_strength);
	ClassDB::bind_method(D_METHOD("get_strength"), &InputEventAction::get_strength);
	ClassDB::bind_method(D_METHOD("set_event_index", "index"), &InputEventAction::set_event_index);
	ClassDB::bind_method(D_METHOD("get_event_index"), &InputEventAction::get_event_index);

	ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "action", PROPERTY_HINT_INPUT_NAME, "show_builtin,loose_mode"), "set_action", "get_action");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "strength", PROPERTY_HINT_RANGE, "0,1,0.01"), "set_strength", "get_strength");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "event_index", PROPERTY_HINT_RANGE, "-1,31,1"), "set_event_index", "get_event_index");
}
