// Script: the abstract resource every script language's script class derives from.
//
// A language creates scripts; an object with a script attached gets its per-object state from
// the script as a ScriptInstance:
//
//     Ref<Script> script = ...;            // made by a ScriptLanguage, or loaded
//     object->set_script(script);          // instance_create(object), or a placeholder in the editor
//     object->get_script_instance();       // owned by the object from now on
#pragma once

#include "core/io/resource.h"
#include "core/object/property_info.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"

class PlaceHolderScriptInstance;
class ScriptInstance;
class ScriptLanguage;

class Script : public Resource {
	QNCLASS(Script, Resource);

protected:
	static void _bind_methods();

	// Bodies of bound methods whose script form differs from the C++ one. The three lists are
	// arrays typed to hold Dictionary elements.
	Variant _get_property_default_value(const StringName &p_property);
	Array _get_script_property_list();
	Array _get_script_method_list();
	Array _get_script_signal_list();
	Dictionary _get_script_constant_map();
	// A deep copy: changing it leaves the script's configuration as it was.
	Variant _get_rpc_config_bind() const;

public:
	// Scripts are reloaded through reload_from_file only, never by the editor's generic path.
	bool editor_can_reload_from_file() override { return false; }
	// Takes the file's source code and modification time, then reloads keeping the state.
	void reload_from_file() override;

	// A placeholder of this script is being destroyed; a script that keeps a list drops it here.
	virtual void _placeholder_erased(PlaceHolderScriptInstance *p_placeholder) { (void)p_placeholder; }

	virtual bool can_instantiate() const = 0;
	// The base script, or null.
	virtual Ref<Script> get_base_script() const = 0;
	virtual StringName get_global_name() const = 0;
	virtual bool inherits_script(const Ref<Script> &p_script) const = 0;
	// The engine class the instances extend.
	virtual StringName get_instance_base_type() const = 0;
	// A new instance for p_this; the caller attaches it.
	virtual ScriptInstance *instance_create(Object *p_this) = 0;
	// A stand-in instance for a script whose code does not run; null when the script has none.
	virtual PlaceHolderScriptInstance *placeholder_instance_create(Object *p_this) {
		(void)p_this;
		return nullptr;
	}
	virtual bool instance_has(const Object *p_this) const = 0;

	virtual bool has_source_code() const = 0;
	virtual String get_source_code() const = 0;
	virtual void set_source_code(const String &p_code) = 0;
	virtual Error reload(bool p_keep_state = false) = 0;

	virtual StringName get_doc_class_name() const = 0;
	// provisional: `get_documentation`, returning the script's class documentation records,
	// joins the interface here once the documentation records exist.
	virtual String get_class_icon_path() const = 0;
	// The inspector heading of the script's properties.
	virtual PropertyInfo get_class_category() const;

	// Whether the script declares the method (not the Script class's own methods).
	virtual bool has_method(const StringName &p_method) const = 0;
	virtual bool has_static_method(const StringName &p_method) const {
		(void)p_method;
		return false;
	}
	// The argument count of a method the script declares; r_is_valid false and 0 otherwise.
	virtual int get_script_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const;
	virtual MethodInfo get_method_info(const StringName &p_method) const = 0;

	// The script runs in the editor.
	virtual bool is_tool() const = 0;
	// The script is in a usable state.
	virtual bool is_valid() const = 0;
	virtual bool is_abstract() const = 0;

	virtual ScriptLanguage *get_language() const = 0;

	virtual bool has_script_signal(const StringName &p_signal) const = 0;
	virtual void get_script_signal_list(List<MethodInfo> *r_signals) const = 0;

	// True when the script declares a default for the property.
	virtual bool get_property_default_value(const StringName &p_property, Variant &r_value) const = 0;

	virtual void update_exports() {}
	virtual void get_script_method_list(List<MethodInfo> *p_list) const = 0;
	virtual void get_script_property_list(List<PropertyInfo> *p_list) const = 0;

	virtual int get_member_line(const StringName &p_member) const {
		(void)p_member;
		return -1;
	}
	virtual void get_constants(HashMap<StringName, Variant> *p_constants) { (void)p_constants; }
	virtual void get_members(HashSet<StringName> *p_members) { (void)p_members; }

	// True puts the script's placeholders into fallback mode, where they keep any value set.
	virtual bool is_placeholder_fallback_enabled() const { return false; }

	// The remote-call configuration.
	virtual Variant get_rpc_config() const = 0;

	Script();
};
