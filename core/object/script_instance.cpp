// ScriptInstance: the answers the interface gives every language's instance unless it has its own.
#include "core/object/script_instance.h"

#include "core/object/script.h"

void ScriptInstance::get_property_state(List<Pair<StringName, Variant>> &r_state) {
	List<PropertyInfo> properties;
	get_property_list(&properties);
	for (const PropertyInfo &property : properties) {
		if (!(property.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		Variant value;
		if (get(property.name, value)) {
			r_state.push_back(Pair<StringName, Variant>(property.name, value));
		}
	}
}

int ScriptInstance::get_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	// A method may be declared only in a base script.
	for (Ref<Script> script = get_script(); script.is_valid(); script = script->get_base_script()) {
		bool valid = false;
		const int count = script->get_script_method_argument_count(p_method, &valid);
		if (valid) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return count;
		}
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

Variant ScriptInstance::get_rpc_config() const {
	const Ref<Script> script = get_script();
	// An instance without a script has no configuration to give.
	return script.is_valid() ? script->get_rpc_config() : Variant();
}
