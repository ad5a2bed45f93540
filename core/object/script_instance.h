// ScriptInstance: the per-object side of an attached script, implemented by each script language.
#pragma once

#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/list.h"
#include "core/templates/pair.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"

class Object;
class Script;
class ScriptLanguage;
struct MethodInfo;
struct PropertyInfo;

// The owning object asks its instance before its own class for properties, calls and
// notifications, calls the fallbacks when nothing else took a property name, tells it about
// reference-count changes, and destroys it through the virtual destructor when the script is
// replaced or the object is deleted. Optional out-arguments are written only when given.
class ScriptInstance {
public:
	// True when the instance took the value.
	virtual bool set(const StringName &p_name, const Variant &p_value) = 0;
	// True when the instance knows the property.
	virtual bool get(const StringName &p_name, Variant &r_ret) const = 0;
	virtual void get_property_list(List<PropertyInfo> *p_properties) const = 0;
	virtual Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid = nullptr) const = 0;
	// Adjusts a property description in place; never changes the instance.
	virtual void validate_property(PropertyInfo &p_property) const = 0;
	virtual bool property_can_revert(const StringName &p_name) const = 0;
	virtual bool property_get_revert(const StringName &p_name, Variant &r_ret) const = 0;

	virtual Object *get_owner() { return nullptr; }
	// Appends (name, value) for each listed property with the storage flag that get answers.
	virtual void get_property_state(List<Pair<StringName, Variant>> &r_state);

	virtual void get_method_list(List<MethodInfo> *p_list) const = 0;
	virtual bool has_method(const StringName &p_method) const = 0;
	// Asks the script and then each base script; r_is_valid false and 0 when none knows it.
	virtual int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const;

	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) = 0;
	// The base does not tell const calls apart.
	virtual Variant call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		return callp(p_method, p_args, p_argcount, r_error);
	}

	virtual void notification(int p_notification, bool p_reversed = false) = 0;
	// r_valid false means the object's own text form applies.
	virtual String to_string(bool *r_valid) {
		if (r_valid) {
			*r_valid = false;
		}
		return String();
	}

	// The owner's reference count went from one to two.
	virtual void refcount_incremented() {}
	// The owner's reference count went down to one or zero; false keeps the owner alive.
	virtual bool refcount_decremented() { return true; }

	virtual Ref<Script> get_script() const = 0;

	virtual bool is_placeholder() const { return false; }

	// Called when no layer of the object took a property write or read.
	virtual void property_set_fallback(const StringName &, const Variant &, bool *r_valid) {
		if (r_valid) {
			*r_valid = false;
		}
	}
	virtual Variant property_get_fallback(const StringName &, bool *r_valid) {
		if (r_valid) {
			*r_valid = false;
		}
		return Variant();
	}

	// The script's remote-call configuration.
	virtual Variant get_rpc_config() const;

	virtual ScriptLanguage *get_language() = 0;
	virtual ~ScriptInstance() {}
};
