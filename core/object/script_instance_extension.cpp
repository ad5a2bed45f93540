// ScriptInstanceExtension: forwarding of every script-instance operation to a library's callbacks.
#include "core/object/script_instance_extension.h"

#include "core/object/class_db.h"
#include "core/object/property_info.h"
#include "core/object/script.h"
#include "core/object/script_language.h"

namespace {

MethodInfo method_from_extension(const QNExtensionMethodInfo &p_info) {
	MethodInfo mi;
	mi.name = p_info.name ? String(*reinterpret_cast<const StringName *>(p_info.name)) : String();
	mi.return_val = property_from_extension(p_info.return_value);
	mi.flags = p_info.flags;
	mi.id = p_info.id;
	for (uint32_t i = 0; i < p_info.argument_count; i++) {
		mi.arguments.push_back(property_from_extension(p_info.arguments[i]));
	}
	const Variant *defaults = reinterpret_cast<const Variant *>(p_info.default_arguments);
	for (uint32_t i = 0; i < p_info.default_argument_count; i++) {
		mi.default_arguments.push_back(defaults[i]);
	}
	return mi;
}

// Fills the members that the two older records share with the current one; the rest stay null.
template <typename T>
QNExtensionScriptInstanceInfo3 *convert_common(const T *p_info) {
	QNExtensionScriptInstanceInfo3 *info = memnew(QNExtensionScriptInstanceInfo3());
	info->set_func = p_info->set_func;
	info->get_func = p_info->get_func;
	info->get_property_list_func = p_info->get_property_list_func;
	info->property_can_revert_func = p_info->property_can_revert_func;
	info->property_get_revert_func = p_info->property_get_revert_func;
	info->get_owner_func = p_info->get_owner_func;
	info->get_property_state_func = p_info->get_property_state_func;
	info->get_method_list_func = p_info->get_method_list_func;
	info->get_property_type_func = p_info->get_property_type_func;
	info->has_method_func = p_info->has_method_func;
	info->call_func = p_info->call_func;
	info->to_string_func = p_info->to_string_func;
	info->refcount_incremented_func = p_info->refcount_incremented_func;
	info->refcount_decremented_func = p_info->refcount_decremented_func;
	info->get_script_func = p_info->get_script_func;
	info->is_placeholder_func = p_info->is_placeholder_func;
	info->set_fallback_func = p_info->set_fallback_func;
	info->get_fallback_func = p_info->get_fallback_func;
	info->get_language_func = p_info->get_language_func;
	info->free_func = p_info->free_func;
	return info;
}

} // namespace

ScriptInstanceExtension::ScriptInstanceExtension(const QNExtensionScriptInstanceInfo3 *p_info, QNExtensionScriptInstanceDataPtr p_instance_data)
    : callback_table(p_info), instance_data(p_instance_data) {}

ScriptInstanceExtension::ScriptInstanceExtension(const QNExtensionScriptInstanceInfo *p_info, QNExtensionScriptInstanceDataPtr p_instance_data)
    : owns_callback_table(true), instance_data(p_instance_data) {
	callback_table = convert_common(p_info);
	legacy_callbacks = memnew(LegacyCallbacks);
	legacy_callbacks->notification_func = p_info->notification_func;
	legacy_callbacks->free_property_list_func = p_info->free_property_list_func;
	legacy_callbacks->free_method_list_func = p_info->free_method_list_func;
}

ScriptInstanceExtension::ScriptInstanceExtension(const QNExtensionScriptInstanceInfo2 *p_info, QNExtensionScriptInstanceDataPtr p_instance_data)
    : owns_callback_table(true), instance_data(p_instance_data) {
	QNExtensionScriptInstanceInfo3 *info = convert_common(p_info);
	info->get_class_category_func = p_info->get_class_category_func;
	info->validate_property_func = p_info->validate_property_func;
	info->notification_func = p_info->notification_func;
	callback_table = info;
	legacy_callbacks = memnew(LegacyCallbacks);
	legacy_callbacks->free_property_list_func = p_info->free_property_list_func;
	legacy_callbacks->free_method_list_func = p_info->free_method_list_func;
}

ScriptInstanceExtension::~ScriptInstanceExtension() {
	if (callback_table->free_func) {
		callback_table->free_func(instance_data);
	}
	if (owns_callback_table) {
		memdelete(const_cast<QNExtensionScriptInstanceInfo3 *>(callback_table));
	}
	if (legacy_callbacks) {
		memdelete(legacy_callbacks);
	}
}

void ScriptInstanceExtension::_add_property_with_state(const void *p_name, const void *p_value, void *p_userdata) {
	List<Pair<StringName, Variant>> *state = static_cast<List<Pair<StringName, Variant>> *>(p_userdata);
	state->push_back(Pair<StringName, Variant>(*static_cast<const StringName *>(p_name), *static_cast<const Variant *>(p_value)));
}

bool ScriptInstanceExtension::set(const StringName &p_name, const Variant &p_value) {
	return callback_table->set_func && callback_table->set_func(instance_data, &p_name, &p_value);
}

bool ScriptInstanceExtension::get(const StringName &p_name, Variant &r_ret) const {
	return callback_table->get_func && callback_table->get_func(instance_data, &p_name, &r_ret);
}

void ScriptInstanceExtension::get_property_list(List<PropertyInfo> *p_properties) const {
	if (!callback_table->get_property_list_func) {
		return;
	}
	uint32_t count = 0;
	const QNExtensionPropertyInfo *list = callback_table->get_property_list_func(instance_data, &count);
	if (count > 0) {
		// The category heads the script's own properties in inspectors.
		if (callback_table->get_class_category_func) {
			QNExtensionPropertyInfo category = {};
			if (callback_table->get_class_category_func(instance_data, &category)) {
				p_properties->push_back(property_from_extension(category));
			}
		} else {
			const Ref<Script> script = get_script();
			if (script.is_valid()) {
				p_properties->push_back(script->get_class_category());
			}
		}
	}
	for (uint32_t i = 0; i < count; i++) {
		p_properties->push_back(property_from_extension(list[i]));
	}
	// The library owns the array whatever its length.
	if (callback_table->free_property_list_func) {
		callback_table->free_property_list_func(instance_data, list, count);
	} else if (legacy_callbacks && legacy_callbacks->free_property_list_func) {
		legacy_callbacks->free_property_list_func(instance_data, list);
	}
}

Variant::Type ScriptInstanceExtension::get_property_type(const StringName &p_name, bool *r_is_valid) const {
	if (!callback_table->get_property_type_func) {
		return Variant::NIL;
	}
	QNExtensionBool valid = 0;
	const Variant::Type type = Variant::Type(callback_table->get_property_type_func(instance_data, &p_name, &valid));
	if (r_is_valid) {
		*r_is_valid = valid != 0;
	}
	return type;
}

void ScriptInstanceExtension::validate_property(PropertyInfo &p_property) const {
	if (!callback_table->validate_property_func) {
		return;
	}
	// The library may write through the pointers or replace them; either way the record holds the
	// answer when it says it changed something.
	StringName name = p_property.name;
	QNExtensionPropertyInfo info;
	info.type = (uint32_t)p_property.type;
	info.name = &name;
	info.class_name = &p_property.class_name;
	info.hint = (uint32_t)p_property.hint;
	info.hint_string = &p_property.hint_string;
	info.usage = p_property.usage;
	if (callback_table->validate_property_func(instance_data, &info)) {
		p_property = property_from_extension(info);
	}
}

bool ScriptInstanceExtension::property_can_revert(const StringName &p_name) const {
	return callback_table->property_can_revert_func && callback_table->property_can_revert_func(instance_data, &p_name);
}

bool ScriptInstanceExtension::property_get_revert(const StringName &p_name, Variant &r_ret) const {
	return callback_table->property_get_revert_func && callback_table->property_get_revert_func(instance_data, &p_name, &r_ret);
}

Object *ScriptInstanceExtension::get_owner() {
	return callback_table->get_owner_func ? reinterpret_cast<Object *>(callback_table->get_owner_func(instance_data)) : nullptr;
}

void ScriptInstanceExtension::get_property_state(List<Pair<StringName, Variant>> &r_state) {
	if (callback_table->get_property_state_func) {
		callback_table->get_property_state_func(instance_data, &ScriptInstanceExtension::_add_property_with_state, &r_state);
	} else {
		ScriptInstance::get_property_state(r_state);
	}
}

void ScriptInstanceExtension::get_method_list(List<MethodInfo> *p_list) const {
	if (!callback_table->get_method_list_func) {
		return;
	}
	uint32_t count = 0;
	const QNExtensionMethodInfo *list = callback_table->get_method_list_func(instance_data, &count);
	for (uint32_t i = 0; i < count; i++) {
		p_list->push_back(method_from_extension(list[i]));
	}
	if (callback_table->free_method_list_func) {
		callback_table->free_method_list_func(instance_data, list, count);
	} else if (legacy_callbacks && legacy_callbacks->free_method_list_func) {
		legacy_callbacks->free_method_list_func(instance_data, list);
	}
}

bool ScriptInstanceExtension::has_method(const StringName &p_method) const {
	return callback_table->has_method_func && callback_table->has_method_func(instance_data, &p_method);
}

int ScriptInstanceExtension::get_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	if (!callback_table->get_method_argument_count_func) {
		return ScriptInstance::get_method_argument_count(p_method, r_is_valid);
	}
	QNExtensionBool valid = 0;
	const QNExtensionInt count = callback_table->get_method_argument_count_func(instance_data, &p_method, &valid);
	if (r_is_valid) {
		*r_is_valid = valid != 0;
	}
	return (int)count;
}

Variant ScriptInstanceExtension::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	Variant ret;
	if (callback_table->call_func) {
		QNExtensionCallError error = { QNEXTENSION_CALL_OK, 0, 0 };
		callback_table->call_func(instance_data, &p_method, reinterpret_cast<const QNExtensionConstVariantPtr *>(p_args), p_argcount, &ret, &error);
		r_error.error = Callable::CallError::Error(error.error);
		r_error.argument = error.argument;
		r_error.expected = error.expected;
	}
	return ret;
}

void ScriptInstanceExtension::notification(int p_notification, bool p_reversed) {
	if (callback_table->notification_func) {
		callback_table->notification_func(instance_data, p_notification, p_reversed);
	} else if (legacy_callbacks && legacy_callbacks->notification_func) {
		legacy_callbacks->notification_func(instance_data, p_notification);
	}
}

String ScriptInstanceExtension::to_string(bool *r_valid) {
	String text;
	if (callback_table->to_string_func) {
		QNExtensionBool valid = 0;
		callback_table->to_string_func(instance_data, &valid, &text);
		if (r_valid) {
			*r_valid = valid != 0;
		}
	}
	return text;
}

void ScriptInstanceExtension::refcount_incremented() {
	if (callback_table->refcount_incremented_func) {
		callback_table->refcount_incremented_func(instance_data);
	}
}

bool ScriptInstanceExtension::refcount_decremented() {
	return callback_table->refcount_decremented_func && callback_table->refcount_decremented_func(instance_data);
}

Ref<Script> ScriptInstanceExtension::get_script() const {
	if (!callback_table->get_script_func) {
		return Ref<Script>();
	}
	return Ref<Script>(Object::cast_to<Script>(reinterpret_cast<Object *>(callback_table->get_script_func(instance_data))));
}

bool ScriptInstanceExtension::is_placeholder() const {
	return callback_table->is_placeholder_func && callback_table->is_placeholder_func(instance_data);
}

void ScriptInstanceExtension::property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid) {
	if (callback_table->set_fallback_func) {
		const bool taken = callback_table->set_fallback_func(instance_data, &p_name, &p_value);
		if (r_valid) {
			*r_valid = taken;
		}
	}
}

Variant ScriptInstanceExtension::property_get_fallback(const StringName &p_name, bool *r_valid) {
	Variant ret;
	if (callback_table->get_fallback_func) {
		const bool found = callback_table->get_fallback_func(instance_data, &p_name, &ret);
		if (r_valid) {
			*r_valid = found;
		}
	}
	return ret;
}

ScriptLanguage *ScriptInstanceExtension::get_language() {
	return callback_table->get_language_func ? Object::cast_to<ScriptLanguage>(reinterpret_cast<Object *>(callback_table->get_language_func(instance_data))) : nullptr;
}
