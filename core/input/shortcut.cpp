// Shortcut and the input event that stands for one.
#include "core/input/shortcut.h"

#include "core/input/input_text.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

void Shortcut::set_events(const Array &p_events) {
	for (int i = 0; i < p_events.size(); i++) {
		const Ref<InputEventShortcut> ies = p_events[i];
		ERR_FAIL_COND_MSG(ies.is_valid(), "Cannot set a shortcut event to an instance of InputEventShortcut.");
	}
	events = p_events;
	emit_changed();
}

void Shortcut::set_events_list(const List<Ref<InputEvent>> *p_events) {
	events.clear();
	for (const Ref<InputEvent> &ie : *p_events) {
		events.push_back(ie);
	}
}

bool Shortcut::has_valid_event() const {
	for (int i = 0; i < events.size(); i++) {
		const Ref<InputEvent> ie = events[i];
		if (ie.is_valid()) {
			return true;
		}
	}
	return false;
}

bool Shortcut::matches_event(const Ref<InputEvent> &p_event) const {
	const Ref<InputEventShortcut> ies = p_event;
	if (ies.is_valid() && ies->get_shortcut().ptr() == this) {
		return true;
	}
	for (int i = 0; i < events.size(); i++) {
		const Ref<InputEvent> ie = events[i];
		if (ie.is_valid() && ie->is_match(p_event, true)) {
			return true;
		}
	}
	return false;
}

String Shortcut::get_as_text() const {
	for (int i = 0; i < events.size(); i++) {
		const Ref<InputEvent> ie = events[i];
		if (ie.is_valid()) {
			return ie->as_text();
		}
	}
	return "None";
}

Ref<Shortcut> Shortcut::make_from_action(const StringName &p_action) {
	Ref<InputEventAction> event;
	event.instantiate();
	event->set_action(p_action);
	Ref<Shortcut> shortcut;
	shortcut.instantiate();
	Array events;
	events.push_back(event);
	shortcut->set_events(events);
	return shortcut;
}

bool Shortcut::is_event_array_equal(const Array &p_event_array1, const Array &p_event_array2) {
	if (p_event_array1.size() != p_event_array2.size()) {
		return false;
	}
	for (int i = 0; i < p_event_array1.size(); i++) {
		const Ref<InputEvent> ie = p_event_array1[i];
		// A slot that holds no event cannot stand for one: such arrays are not equal.
		if (ie.is_null() || !ie->is_match(p_event_array2[i], true)) {
			return false;
		}
	}
	return true;
}

void Shortcut::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_events", "events"), &Shortcut::set_events);
	ClassDB::bind_method(D_METHOD("get_events"), &Shortcut::get_events);
	ClassDB::bind_method(D_METHOD("has_valid_event"), &Shortcut::has_valid_event);
	ClassDB::bind_method(D_METHOD("matches_event", "event"), &Shortcut::matches_event);
	ClassDB::bind_method(D_METHOD("get_as_text"), &Shortcut::get_as_text);

	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "events", PROPERTY_HINT_ARRAY_TYPE, vformat("%s/%s:%s", Variant::OBJECT, PROPERTY_HINT_RESOURCE_TYPE, "InputEvent")), "set_events", "get_events");
}

InputEventShortcut::InputEventShortcut() {
	pressed = true;
}

InputEventShortcut::~InputEventShortcut() = default;

void InputEventShortcut::set_shortcut(const Ref<Shortcut> &p_shortcut) {
	shortcut = p_shortcut;
	emit_changed();
}

Ref<Shortcut> InputEventShortcut::get_shortcut() {
	return shortcut;
}

String InputEventShortcut::as_text() const {
	ERR_FAIL_COND_V(shortcut.is_null(), "None");
	return vformat(input_rtr("Input Event with Shortcut=%s"), shortcut->get_as_text());
}

String InputEventShortcut::_to_string() {
	ERR_FAIL_COND_V(shortcut.is_null(), "None");
	return vformat("InputEventShortcut: shortcut=%s", shortcut->get_as_text());
}

void InputEventShortcut::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_shortcut", "shortcut"), &InputEventShortcut::set_shortcut);
	ClassDB::bind_method(D_METHOD("get_shortcut"), &InputEventShortcut::get_shortcut);
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "shortcut", PROPERTY_HINT_RESOURCE_TYPE, "Shortcut"), "set_shortcut", "get_shortcut");
}
