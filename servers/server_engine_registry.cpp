// ServerEngineRegistry: names, default choice, setting choices and creation of server engines.
#include "servers/server_engine_registry.h"

#include "core/config/project_settings.h"

void ServerEngineRegistry::propose_default(int p_id, int p_priority) {
	if (p_priority > default_priority) {
		default_id = p_id;
		default_priority = p_priority;
	}
}

int ServerEngineRegistry::find(const String &p_name) const {
	for (int id = entries.size() - 1; id >= 0; id--) {
		if (entries[id].name == p_name) {
			return id;
		}
	}
	return -1;
}

Variant ServerEngineRegistry::create(int p_id, Callable::CallError &r_error) const {
	Variant ret;
	entries[p_id].create_callback.callp(nullptr, 0, ret, r_error);
	return ret;
}

void ServerEngineRegistry::publish_choices(const String &p_setting) const {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings) {
		return;
	}
	String choices = "DEFAULT";
	for (int id = entries.size() - 1; id >= 0; id--) {
		choices += "," + entries[id].name;
	}
	settings->set_custom_property_info(PropertyInfo(Variant::STRING, p_setting, PROPERTY_HINT_ENUM, choices));
	settings->set_restart_if_changed(p_setting, true);
	settings->set_as_basic(p_setting, true);
}
