// Script: the behaviour every script class shares, its inspector heading, reloading from file and its script-facing interface.
#include "core/object/script.h"

#include "core/object/class_db.h"
#include "core/string/translation_shorthands.h"
#include "core/string/vformat.h"

// provisional: the script debugger's break language. On POSTINITIALIZE, while the engine
// debugger is active, a script defers "Script::_set_debugger_break_language", which stores
// get_language() as the calling thread's break language. No debugger exists yet, so a script has
// nothing to tell it.

Script::Script() {
	_add_ancestry(SCRIPT);
}

PropertyInfo Script::get_class_category() const {
	const String path = get_path();
	String title;
	if (is_built_in()) {
		if (get_name().is_empty()) {
			title = TTR("Built-in script");
		} else {
			title = vformat("%s (%s)", get_name(), TTR("Built-in"));
		}
	} else {
		title = get_name().is_empty() ? path.get_file() : get_name();
	}
	return PropertyInfo(Variant::NIL, title, PROPERTY_HINT_NONE, path, PROPERTY_USAGE_CATEGORY);
}

int Script::get_script_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	const MethodInfo info = get_method_info(p_method);
	// An empty MethodInfo (id 0, no name) means the script does not know the method.
	if (info == MethodInfo()) {
		if (r_is_valid) {
			*r_is_valid = false;
		}
		return 0;
	}
	if (r_is_valid) {
		*r_is_valid = true;
	}
	return info.arguments.size();
}

void Script::reload_from_file() {
	// provisional: loads ResourceLoader::path_remap(get_path()) with this class as type hint and
	// CACHE_MODE_IGNORE once the resource loader exists; a loaded Script then gives its source
	// code and modification time to this one, and when it is valid this script reloads through
	// its language's reload_tool_script(this, true) for a tool script in the editor, or reload(true)
	// otherwise. Until then nothing can be loaded: the silent failure case.
}

// --- Script-facing interface ---

Variant Script::_get_property_default_value(const StringName &p_property) {
	Variant ret;
	get_property_default_value(p_property, ret);
	return ret;
}

Array Script::_get_script_property_list() {
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	List<PropertyInfo> list;
	get_script_property_list(&list);
	for (const PropertyInfo &info : list) {
		ret.append(Dictionary(info));
	}
	return ret;
}

Array Script::_get_script_method_list() {
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	List<MethodInfo> list;
	get_script_method_list(&list);
	for (const MethodInfo &info : list) {
		ret.append(Dictionary(info));
	}
	return ret;
}

Array Script::_get_script_signal_list() {
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	List<MethodInfo> list;
	get_script_signal_list(&list);
	for (const MethodInfo &info : list) {
		ret.append(Dictionary(info));
	}
	return ret;
}

Dictionary Script::_get_script_constant_map() {
	Dictionary ret;
	HashMap<StringName, Variant> map;
	get_constants(&map);
	for (const KeyValue<StringName, Variant> &entry : map) {
		ret[entry.key] = entry.value;
	}
	return ret;
}

Variant Script::_get_rpc_config_bind() const {
	return get_rpc_config().duplicate(true);
}

void Script::_bind_methods() {
	ClassDB::bind_method(D_METHOD("can_instantiate"), &Script::can_instantiate);
	ClassDB::bind_method(D_METHOD("instance_has", "base_object"), &Script::instance_has);
	ClassDB::bind_method(D_METHOD("has_source_code"), &Script::has_source_code);
	ClassDB::bind_method(D_METHOD("get_source_code"), &Script::get_source_code);
	ClassDB::bind_method(D_METHOD("set_source_code", "source"), &Script::set_source_code);
	ClassDB::bind_method(D_METHOD("reload", "keep_state"), &Script::reload, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_base_script"), &Script::get_base_script);
	ClassDB::bind_method(D_METHOD("get_instance_base_type"), &Script::get_instance_base_type);
	ClassDB::bind_method(D_METHOD("get_global_name"), &Script::get_global_name);
	ClassDB::bind_method(D_METHOD("has_script_signal", "signal_name"), &Script::has_script_signal);
	ClassDB::bind_method(D_METHOD("get_script_property_list"), &Script::_get_script_property_list);
	ClassDB::bind_method(D_METHOD("get_script_method_list"), &Script::_get_script_method_list);
	ClassDB::bind_method(D_METHOD("get_script_signal_list"), &Script::_get_script_signal_list);
	ClassDB::bind_method(D_METHOD("get_script_constant_map"), &Script::_get_script_constant_map);
	ClassDB::bind_method(D_METHOD("get_property_default_value", "property"), &Script::_get_property_default_value);
	ClassDB::bind_method(D_METHOD("is_tool"), &Script::is_tool);
	ClassDB::bind_method(D_METHOD("is_abstract"), &Script::is_abstract);
	ClassDB::bind_method(D_METHOD("get_rpc_config"), &Script::_get_rpc_config_bind);

	ADD_PROPERTY(PropertyInfo(Variant::STRING, "source_code", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_source_code", "get_source_code");
}
