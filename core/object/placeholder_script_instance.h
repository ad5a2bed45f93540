// PlaceHolderScriptInstance: the script instance standing in for a script whose code does not run.
//
// It keeps the property values set on the object that differ from the script's defaults, and the
// script's constants, but runs no code. In fallback mode (the script's
// is_placeholder_fallback_enabled, asked at every call) it keeps whatever values are set on it.
// The script calls update whenever its exported properties or their defaults change.
#pragma once

#include "core/object/script_instance.h"
#include "core/templates/hash_map.h"

class PlaceHolderScriptInstance : public ScriptInstance {
	Object *owner = nullptr;
	List<PropertyInfo> properties;
	HashMap<StringName, Variant> values;
	HashMap<StringName, Variant> constants;
	ScriptLanguage *language = nullptr;
	Ref<Script> script;

	bool _is_fallback() const;

public:
	bool set(const StringName &p_name, const Variant &p_value) override;
	bool get(const StringName &p_name, Variant &r_ret) const override;
	void get_property_list(List<PropertyInfo> *p_properties) const override;
	Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid = nullptr) const override;
	void validate_property(PropertyInfo &) const override {}
	bool property_can_revert(const StringName &) const override { return false; }
	bool property_get_revert(const StringName &, Variant &) const override { return false; }

	Object *get_owner() override { return owner; }

	void get_method_list(List<MethodInfo> *p_list) const override;
	bool has_method(const StringName &p_method) const override;
	// A placeholder runs no code, so it knows no argument counts.
	int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const override;

	// Fails with CALL_ERROR_INVALID_METHOD and an explanation as the result; prints nothing.
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;
	void notification(int, bool) override {}

	void refcount_incremented() override {}
	bool refcount_decremented() override { return true; }

	Ref<Script> get_script() const override;
	bool is_placeholder() const override { return true; }

	// Keeps the value in fallback mode; r_valid is left false in both modes.
	void property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid = nullptr) override;
	Variant property_get_fallback(const StringName &p_name, bool *r_valid = nullptr) override;

	Variant get_rpc_config() const override { return Variant(); }
	ScriptLanguage *get_language() override { return language; }

	// Takes the script's current property descriptions and defaults, dropping stored values the
	// script no longer declares or that equal their default, and refreshes the constants.
	void update(const List<PropertyInfo> &p_properties, const HashMap<StringName, Variant> &p_values);

	PlaceHolderScriptInstance(ScriptLanguage *p_language, Ref<Script> p_script, Object *p_owner);
	~PlaceHolderScriptInstance() override;
};
