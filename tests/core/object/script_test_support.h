// Test support: a concrete Script whose answers a test sets, and the instance it creates.
#pragma once

#include "core/object/class_db.h"
#include "core/object/placeholder_script_instance.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"

#include <string>
#include <vector>

// A script whose flags, methods, signals, defaults and constants are plain fields.
class FakeScript : public Script {
	QNCLASS(FakeScript, Script);

public:
	bool instantiable = true;
	bool abstract = false;
	bool tool = false;
	bool valid = true;
	bool fallback = false;
	StringName global_name;
	Ref<Script> base;
	String source;
	HashMap<StringName, MethodInfo> methods;
	HashSet<StringName> static_methods;
	List<MethodInfo> signals;
	List<PropertyInfo> properties;
	HashMap<StringName, Variant> defaults;
	HashMap<StringName, Variant> constants;
	Variant rpc_config;
	// What happened to the script, in order: "instance", "placeholder", "erased:<refcount>",
	// "reload:<keep_state>".
	std::vector<std::string> *log = nullptr;

	void note(const std::string &p_event) {
		if (log) {
			log->push_back(p_event);
		}
	}

	// Declares a method taking p_argcount arguments.
	void add_method(const char *p_name, int p_argcount) {
		MethodInfo info(p_name);
		for (int i = 0; i < p_argcount; i++) {
			info.arguments.push_back(PropertyInfo(Variant::INT, "arg" + itos(i)));
		}
		methods[p_name] = info;
	}

	void _placeholder_erased(PlaceHolderScriptInstance *) override { note("erased:" + std::to_string(get_reference_count())); }
	bool can_instantiate() const override { return instantiable; }
	Ref<Script> get_base_script() const override { return base; }
	StringName get_global_name() const override { return global_name; }
	bool inherits_script(const Ref<Script> &p_script) const override {
		for (Ref<Script> current = base; current.is_valid(); current = current->get_base_script()) {
			if (current == p_script) {
				return true;
			}
		}
		return false;
	}
	StringName get_instance_base_type() const override { return "Object"; }
	ScriptInstance *instance_create(Object *p_this) override;
	PlaceHolderScriptInstance *placeholder_instance_create(Object *p_this) override {
		note("placeholder");
		return memnew(PlaceHolderScriptInstance(nullptr, Ref<Script>(this), p_this));
	}
	bool instance_has(const Object *) const override { return false; }
	bool has_source_code() const override { return !source.is_empty(); }
	String get_source_code() const override { return source; }
	void set_source_code(const String &p_code) override { source = p_code; }
	Error reload(bool p_keep_state) override {
		note("reload:" + std::string(p_keep_state ? "true" : "false"));
		return OK;
	}
	StringName get_doc_class_name() const override { return StringName(); }
	String get_class_icon_path() const override { return String(); }
	bool has_method(const StringName &p_method) const override { return methods.has(p_method); }
	bool has_static_method(const StringName &p_method) const override { return static_methods.has(p_method); }
	MethodInfo get_method_info(const StringName &p_method) const override {
		const MethodInfo *info = methods.getptr(p_method);
		return info ? *info : MethodInfo();
	}
	bool is_tool() const override { return tool; }
	bool is_valid() const override { return valid; }
	bool is_abstract() const override { return abstract; }
	ScriptLanguage *get_language() const override { return nullptr; }
	bool has_script_signal(const StringName &p_signal) const override {
		for (const MethodInfo &info : signals) {
			if (info.name == p_signal) {
				return true;
			}
		}
		return false;
	}
	void get_script_signal_list(List<MethodInfo> *r_signals) const override {
		for (const MethodInfo &info : signals) {
			r_signals->push_back(info);
		}
	}
	bool get_property_default_value(const StringName &p_property, Variant &r_value) const override {
		const Variant *value = defaults.getptr(p_property);
		if (value) {
			r_value = *value;
		}
		return value != nullptr;
	}
	void get_script_method_list(List<MethodInfo> *p_list) const override {
		for (const KeyValue<StringName, MethodInfo> &entry : methods) {
			p_list->push_back(entry.value);
		}
	}
	void get_script_property_list(List<PropertyInfo> *p_list) const override {
		for (const PropertyInfo &info : properties) {
			p_list->push_back(info);
		}
	}
	void get_constants(HashMap<StringName, Variant> *p_constants) override {
		for (const KeyValue<StringName, Variant> &entry : constants) {
			p_constants->insert(entry.key, entry.value);
		}
	}
	bool is_placeholder_fallback_enabled() const override { return fallback; }
	Variant get_rpc_config() const override { return rpc_config; }
};

// The instance of a FakeScript: keeps the values set on it for names the script declares, answers the script's methods with their
// name, and tells the log when it goes.
class FakeScriptInstance : public ScriptInstance {
public:
	Object *owner;
	Ref<FakeScript> script;
	HashMap<StringName, Variant> values;
	List<PropertyInfo> property_list;

	FakeScriptInstance(Object *p_owner, const Ref<FakeScript> &p_script) :
			owner(p_owner), script(p_script) {}
	~FakeScriptInstance() override { script->note("instance gone"); }

	// Takes the names the script declares a default for, and names already stored.
	bool set(const StringName &p_name, const Variant &p_value) override {
		if (!values.has(p_name) && !script->defaults.has(p_name)) {
			return false;
		}
		values[p_name] = p_value;
		return true;
	}
	bool get(const StringName &p_name, Variant &r_ret) const override {
		const Variant *value = values.getptr(p_name);
		if (value) {
			r_ret = *value;
		}
		return value != nullptr;
	}
	void get_property_list(List<PropertyInfo> *p_list) const override {
		for (const PropertyInfo &info : property_list) {
			p_list->push_back(info);
		}
	}
	Variant::Type get_property_type(const StringName &, bool *r_is_valid) const override {
		if (r_is_valid) {
			*r_is_valid = false;
		}
		return Variant::NIL;
	}
	void validate_property(PropertyInfo &) const override {}
	bool property_can_revert(const StringName &) const override { return false; }
	bool property_get_revert(const StringName &, Variant &) const override { return false; }
	Object *get_owner() override { return owner; }
	void get_method_list(List<MethodInfo> *p_list) const override { script->get_script_method_list(p_list); }
	bool has_method(const StringName &p_method) const override { return script->has_method(p_method); }
	Variant callp(const StringName &p_method, const Variant **, int, Callable::CallError &r_error) override {
		if (!script->has_method(p_method)) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		script->note("call:" + std::string(String(p_method).utf8().get_data()));
		const Variant *answer = values.getptr(p_method);
		return answer ? *answer : Variant();
	}
	void notification(int, bool) override {}
	Ref<Script> get_script() const override { return script; }
	ScriptLanguage *get_language() override { return nullptr; }
};

inline ScriptInstance *FakeScript::instance_create(Object *p_this) {
	note("instance");
	return memnew(FakeScriptInstance(p_this, Ref<FakeScript>(this)));
}
