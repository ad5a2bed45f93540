// InputMap: actions, their bound events and the matching of incoming events against them.
#include "core/input/input_map.h"

#include "core/config/project_settings.h"
#include "core/input/input.h"
#include "core/input/input_text.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

InputMap::InputMap() {
	ERR_FAIL_COND_MSG(singleton, "Singleton in InputMap already exists.");
	singleton = this;
}

InputMap::~InputMap() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

String InputMap::suggest_actions(const StringName &p_action) const {
	StringName best;
	float best_score = 0.0f;
	for (const KeyValue<StringName, Action> &E : input_map) {
		const float score = String(E.key).similarity(String(p_action));
		if (score > best_score) {
			best = E.key;
			best_score = score;
		}
	}
	String text = vformat("The InputMap action \"%s\" doesn't exist.", String(p_action));
	if (double(best_score) >= 0.4) {
		text += vformat(" Did you mean \"%s\"?", String(best));
	}
	return text;
}

bool InputMap::has_action(const StringName &p_action) const {
	return input_map.has(p_action);
}

Array InputMap::get_actions() {
	Array actions;
	actions.set_typed(Variant::STRING_NAME, StringName(), Variant());
	for (const KeyValue<StringName, Action> &E : input_map) {
		actions.push_back(E.key);
	}
	return actions;
}

void InputMap::add_action(const StringName &p_action, float p_deadzone) {
	ERR_FAIL_COND_MSG(input_map.has(p_action), vformat("InputMap already has action \"%s\".", String(p_action)));
	Action action;
	action.id = next_action_id;
	action.deadzone = p_deadzone;
	input_map.insert(p_action, action);
	next_action_id++;
}

void InputMap::_add_action_compat(const StringName &p_action, float p_deadzone) {
	add_action(p_action, p_deadzone);
}

void InputMap::erase_action(const StringName &p_action) {
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	input_map.erase(p_action);
}

String InputMap::get_action_description(const StringName &p_action) const {
	ERR_FAIL_COND_V_MSG(!input_map.has(p_action), String(), suggest_actions(p_action));
	String text;
	for (const Ref<InputEvent> &event : input_map.get(p_action).events) {
		const InputEventKey *key = Object::cast_to<InputEventKey>(event.ptr());
		if (!key) {
			continue;
		}
		if (!text.is_empty()) {
			text += input_rtr(" or ");
		}
		text += key->as_text();
	}
	if (text.is_empty()) {
		return input_rtr("Action has no bound inputs");
	}
	return text;
}

float InputMap::action_get_deadzone(const StringName &p_action) {
	ERR_FAIL_COND_V_MSG(!input_map.has(p_action), 0.0f, suggest_actions(p_action));
	return input_map[p_action].deadzone;
}

void InputMap::action_set_deadzone(const StringName &p_action, float p_deadzone) {
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	input_map[p_action].deadzone = p_deadzone;
}

List<Ref<InputEvent>>::Element *InputMap::_find_event(Action &p_action, const Ref<InputEvent> &p_event, bool p_exact_match, bool *r_pressed, float *r_strength, float *r_raw_strength, int *r_event_index) const {
	ERR_FAIL_COND_V(p_event.is_null(), nullptr);
	const int device = p_event->get_device();
	int index = 0;
	for (List<Ref<InputEvent>>::Element *E = p_action.events.front(); E; E = E->next(), index++) {
		const Ref<InputEvent> &bound = E->get();
		// A bound event of the emulation device stands for every device.
		if (bound->get_device() != InputEvent::DEVICE_ID_EMULATION && bound->get_device() != device) {
			continue;
		}
		if (bound->action_match(p_event, p_exact_match, p_action.deadzone, r_pressed, r_strength, r_raw_strength)) {
			if (r_event_index) {
				*r_event_index = index;
			}
			return E;
		}
	}
	return nullptr;
}

// The checks of the operations that take a required event; the event is checked first.
#define INPUT_MAP_REQUIRE_EVENT(m_event, m_message, ...)                              \
	if (unlikely(m_event.is_null())) {                                               \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"rp_event\" is null.", m_message); \
		return __VA_ARGS__;                                                          \
	}

// A held action whose bindings go away is released, so it cannot stay pressed forever.
static void _release_if_pressed(const StringName &p_action) {
	Input *input = Input::get_singleton();
	if (input && input->is_action_pressed(p_action, false)) {
		input->action_release(p_action);
	}
}

void InputMap::action_add_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
	INPUT_MAP_REQUIRE_EVENT(p_event, "It's not a reference to a valid InputEvent object.");
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	Action &action = input_map[p_action];
	if (_find_event(action, p_event, true)) {
		return;
	}
	action.events.push_back(p_event);
}

bool InputMap::action_has_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
	INPUT_MAP_REQUIRE_EVENT(p_event, "", false);
	ERR_FAIL_COND_V_MSG(!input_map.has(p_action), false, suggest_actions(p_action));
	return _find_event(input_map[p_action], p_event, true) != nullptr;
}

void InputMap::action_erase_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
	INPUT_MAP_REQUIRE_EVENT(p_event, "");
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	List<Ref<InputEvent>>::Element *E = _find_event(input_map[p_action], p_event, true);
	if (!E) {
		return;
	}
	input_map[p_action].events.erase(E);
	_release_if_pressed(p_action);
}

void InputMap::action_erase_events(const StringName &p_action) {
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	_release_if_pressed(p_action);
	input_map[p_action].events.clear();
}

const List<Ref<InputEvent>> *InputMap::action_get_events(const StringName &p_action) {
	const Action *action = input_map.getptr(p_action);
	return action ? &action->events : nullptr;
}

Array InputMap::_action_get_events(const StringName &p_action) {
	Array events;
	events.set_typed(Variant::OBJECT, "InputEvent", Variant());
	const List<Ref<InputEvent>> *list = action_get_events(p_action);
	if (list) {
		for (const Ref<InputEvent> &E : *list) {
			events.push_back(E);
		}
	}
	return events;
}

bool InputMap::event_is_action(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match) const {
	INPUT_MAP_REQUIRE_EVENT(p_event, "", false);
	return event_get_action_status(p_event, p_action, p_exact_match);
}

int InputMap::event_get_index(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match) const {
	int index = -1;
	const bool valid = event_get_action_status(p_event, p_action, p_exact_match, nullptr, nullptr, nullptr, &index);
	return valid ? index : -1;
}

bool InputMap::event_get_action_status(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match, bool *r_pressed, float *r_strength, float *r_raw_strength, int *r_event_index) const {
	// The name E is part of the report's text.
	const Action *E = input_map.getptr(p_action);
	ERR_FAIL_COND_V_MSG(!E, false, suggest_actions(p_action));

	const InputEventAction *action_event = Object::cast_to<InputEventAction>(p_event.ptr());
	if (action_event) {
		// An action event stands for its action: its own fields answer, whatever is bound.
		const bool pressed = action_event->is_pressed();
		const float strength = pressed ? action_event->get_strength() : 0.0f;
		if (r_pressed) {
			*r_pressed = pressed;
		}
		if (r_strength) {
			*r_strength = strength;
		}
		if (r_raw_strength) {
			*r_raw_strength = strength;
		}
		if (r_event_index) {
			*r_event_index = action_event->get_event_index() >= 0 ? action_event->get_event_index() : E->events.size();
		}
		return action_event->get_action() == p_action;
	}
	return _find_event(const_cast<Action &>(*E), p_event, p_exact_match, r_pressed, r_strength, r_raw_strength, r_event_index) != nullptr;
}

void InputMap::load_from_project_settings() {
	input_map.clear();
	List<PropertyInfo> properties;
	ProjectSettings::get_singleton()->get_property_list(&properties);
	for (const PropertyInfo &pi : properties) {
		if (!pi.name.begins_with("input/")) {
			continue;
		}
		const String name = pi.name.substr(pi.name.find_char('/') + 1);
		const Dictionary action = ProjectSettings::get_singleton()->get_setting_with_override(pi.name);
		const float deadzone = action.has("deadzone") ? float(action["deadzone"]) : DEFAULT_DEADZONE;
		const Array events = action.get("events", Array());
		add_action(name, deadzone);
		for (int i = 0; i < events.size(); i++) {
			const Ref<InputEvent> event = events[i];
			if (event.is_null()) {
				continue;
			}
			action_add_event(name, event);
		}
	}
	emit_signalp("project_settings_loaded", nullptr, 0);
}

void InputMap::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	static const char *const first_argument_functions[] = {
		"has_action", "erase_action", "action_set_deadzone", "action_get_deadzone", "action_has_event",
		"action_add_event", "action_get_events", "action_erase_event", "action_erase_events"
	};
	bool lists_actions = p_idx == 1 && p_function == StringName("event_is_action");
	if (p_idx == 0) {
		for (const char *name : first_argument_functions) {
			lists_actions = lists_actions || p_function == StringName(name);
		}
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

void InputMap::_bind_methods() {
	ClassDB::bind_method(D_METHOD("has_action", "action"), &InputMap::has_action);
	ClassDB::bind_method(D_METHOD("get_actions"), &InputMap::get_actions);
	ClassDB::bind_method(D_METHOD("add_action", "action", "deadzone"), &InputMap::add_action, DEFVAL(DEFAULT_DEADZONE));
	ClassDB::bind_method(D_METHOD("erase_action", "action"), &InputMap::erase_action);
	ClassDB::bind_method(D_METHOD("get_action_description", "action"), &InputMap::get_action_description);

	ClassDB::bind_method(D_METHOD("action_set_deadzone", "action", "deadzone"), &InputMap::action_set_deadzone);
	ClassDB::bind_method(D_METHOD("action_get_deadzone", "action"), &InputMap::action_get_deadzone);
	ClassDB::bind_method(D_METHOD("action_add_event", "action", "event"), &InputMap::action_add_event);
	ClassDB::bind_method(D_METHOD("action_has_event", "action", "event"), &InputMap::action_has_event);
	ClassDB::bind_method(D_METHOD("action_erase_event", "action", "event"), &InputMap::action_erase_event);
	ClassDB::bind_method(D_METHOD("action_erase_events", "action"), &InputMap::action_erase_events);
	ClassDB::bind_method(D_METHOD("action_get_events", "action"), &InputMap::_action_get_events);
	ClassDB::bind_method(D_METHOD("event_is_action", "event", "action", "exact_match"), &InputMap::event_is_action, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("load_from_project_settings"), &InputMap::load_from_project_settings);

	ADD_SIGNAL(MethodInfo("project_settings_loaded"));

	// Older scripts were bound with a wider default deadzone.
	ClassDB::bind_compatibility_method(D_METHOD("add_action", "action", "deadzone"), &InputMap::_add_action_compat, DEFVAL(0.5f));
}
