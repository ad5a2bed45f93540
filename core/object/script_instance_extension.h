// ScriptInstanceExtension: a script instance whose every operation is a callback of a native library.
#pragma once

#include "core/extension/qnextension_interface.h"
#include "core/object/script_instance.h"

// A library that implements a script language hands over a callback record and its own data
// pointer; this instance forwards each operation to the record and answers for a missing callback
// as a script instance without that operation would (refcount_decremented excepted: false). The
// record of the current version is borrowed and must outlive the instance; older records are
// converted into one the instance owns, the old-form callbacks kept aside.
//
//     ScriptInstanceExtension *si = memnew(ScriptInstanceExtension(&info3, data));
//     object->set_script_instance(si);   // the object deletes it; info3.free_func(data) runs last
class ScriptInstanceExtension : public ScriptInstance {
public:
	// The callbacks of older records whose form the current record cannot hold.
	struct LegacyCallbacks {
		QNExtensionScriptInstanceNotification notification_func = nullptr;
		QNExtensionScriptInstanceFreePropertyList free_property_list_func = nullptr;
		QNExtensionScriptInstanceFreeMethodList free_method_list_func = nullptr;
	};

	const QNExtensionScriptInstanceInfo3 *callback_table = nullptr;
	bool owns_callback_table = false;
	LegacyCallbacks *legacy_callbacks = nullptr;
	QNExtensionScriptInstanceDataPtr instance_data = nullptr;

	// The add function handed to get_property_state_func: appends (name, copy of value) to the
	// List<Pair<StringName, Variant>> at p_userdata.
	static void _add_property_with_state(const void *p_name, const void *p_value, void *p_userdata);

	bool set(const StringName &p_name, const Variant &p_value) override;
	bool get(const StringName &p_name, Variant &r_ret) const override;
	void get_property_list(List<PropertyInfo> *p_properties) const override;
	Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid = nullptr) const override;
	void validate_property(PropertyInfo &p_property) const override;
	bool property_can_revert(const StringName &p_name) const override;
	bool property_get_revert(const StringName &p_name, Variant &r_ret) const override;
	Object *get_owner() override;
	void get_property_state(List<Pair<StringName, Variant>> &r_state) override;
	void get_method_list(List<MethodInfo> *p_list) const override;
	bool has_method(const StringName &p_method) const override;
	int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const override;
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;
	void notification(int p_notification, bool p_reversed = false) override;
	String to_string(bool *r_valid) override;
	void refcount_incremented() override;
	bool refcount_decremented() override;
	Ref<Script> get_script() const override;
	bool is_placeholder() const override;
	void property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid) override;
	Variant property_get_fallback(const StringName &p_name, bool *r_valid) override;
	ScriptLanguage *get_language() override;

	// Borrows p_info.
	ScriptInstanceExtension(const QNExtensionScriptInstanceInfo3 *p_info, QNExtensionScriptInstanceDataPtr p_instance_data);
	// Converts p_info into an owned record; p_info may go after the call.
	ScriptInstanceExtension(const QNExtensionScriptInstanceInfo *p_info, QNExtensionScriptInstanceDataPtr p_instance_data);
	ScriptInstanceExtension(const QNExtensionScriptInstanceInfo2 *p_info, QNExtensionScriptInstanceDataPtr p_instance_data);
	~ScriptInstanceExtension() override;
};
