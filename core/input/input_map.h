// InputMap: named input actions, each bound to an ordered list of events and a deadzone.
//
// Every parsed event is matched against every action; the position of the matching bound event
// is the event index Input keeps per-action state under.
//
//     InputMap *map = InputMap::get_singleton();
//     map->add_action("jump");
//     map->action_add_event("jump", InputEventKey::create_reference(Key::SPACE));
//     if (map->event_is_action(event, "jump")) { ... }
#pragma once

#include "core/input/input_event.h"
#include "core/object/object.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/variant/array.h"

class InputMap : public Object {
	QNCLASS(InputMap, Object);

public:
	struct Action {
		int id = 0;
		float deadzone = 0.0f;
		List<Ref<InputEvent>> events;
	};

	static constexpr float DEFAULT_DEADZONE = 0.2f;
	// The deadzone the project settings give the built-in actions.
	static constexpr float DEFAULT_TOGGLE_DEADZONE = 0.5f;

private:
	static inline InputMap *singleton = nullptr;
	// Creation numbers are never reused, so a re-added action is told apart from its old self.
	static inline int next_action_id = 1;

	// Insertion-ordered: the order of get_actions and of Input's walk over the actions.
	HashMap<StringName, Action> input_map;
	HashMap<String, List<Ref<InputEvent>>> builtin_table_cache;
	HashMap<String, List<Ref<InputEvent>>> effective_builtin_cache;

	List<Ref<InputEvent>>::Element *_find_event(Action &p_action, const Ref<InputEvent> &p_event, bool p_exact_match = false, bool *r_pressed = nullptr, float *r_strength = nullptr, float *r_raw_strength = nullptr, int *r_event_index = nullptr) const;
	Array _action_get_events(const StringName &p_action);
	void _add_action_compat(const StringName &p_action, float p_deadzone);

protected:
	static void _bind_methods();

public:
	static InputMap *get_singleton() { return singleton; }

	bool has_action(const StringName &p_action) const;
	Array get_actions();
	void add_action(const StringName &p_action, float p_deadzone = DEFAULT_DEADZONE);
	void erase_action(const StringName &p_action);
	String get_action_description(const StringName &p_action) const;

	float action_get_deadzone(const StringName &p_action);
	void action_set_deadzone(const StringName &p_action, float p_deadzone);
	void action_add_event(const StringName &p_action, const Ref<InputEvent> &p_event);
	bool action_has_event(const StringName &p_action, const Ref<InputEvent> &p_event);
	void action_erase_event(const StringName &p_action, const Ref<InputEvent> &p_event);
	void action_erase_events(const StringName &p_action);
	// Null, without a report, when the action does not exist.
	const List<Ref<InputEvent>> *action_get_events(const StringName &p_action);

	bool event_is_action(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match = false) const;
	int event_get_index(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match = false) const;
	bool event_get_action_status(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match = false, bool *r_pressed = nullptr, float *r_strength = nullptr, float *r_raw_strength = nullptr, int *r_event_index = nullptr) const;

	const HashMap<StringName, Action> &get_action_map() const { return input_map; }
	// The missing-action message, with the closest existing name when one is close enough.
	String suggest_actions(const StringName &p_action) const;

	void load_from_project_settings();

	// The built-in "ui_" actions (input_map_builtins.cpp).
	const HashMap<String, List<Ref<InputEvent>>> &get_builtins();
	const HashMap<String, List<Ref<InputEvent>>> &get_builtins_with_feature_overrides_applied();
	String get_builtin_display_name(const String &p_name) const;
	void load_default();

	void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;

	InputMap();
	~InputMap() override;
};
