// ProjectSettings: the built-in input actions as "input/" settings, so projects can edit and save
// them like any other setting.
#include "core/config/project_settings.h"

#include "core/input/input_map.h"

void ProjectSettings::_add_builtin_input_map() {
	InputMap *input_map = InputMap::get_singleton();
	if (!input_map) {
		return;
	}
	const HashMap<String, List<Ref<InputEvent>>> builtins = input_map->get_builtins();
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		Array events;
		for (const Ref<InputEvent> &event : E.value) {
			events.push_back(event);
		}
		Dictionary action;
		action["deadzone"] = double(InputMap::DEFAULT_TOGGLE_DEADZONE);
		action["events"] = events;
		const String name = "input/" + E.key;
		_GLOBAL_DEF(name, action);
		builtin_action_settings.push_back(name);
	}
}
