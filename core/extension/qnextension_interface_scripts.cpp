// Interface functions for script instances and custom callables that a library implements itself.
#include "core/extension/qnextension_interface_functions.h"

#include "core/extension/callable_custom_extension.h"
#include "core/extension/qnextension.h"
#include "core/object/placeholder_script_instance.h"
#include "core/object/property_info.h"
#include "core/object/script.h"
#include "core/object/script_instance_extension.h"
#include "core/object/script_language.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

namespace {

// The record must outlive the instance: it is borrowed, not copied.
QNExtensionScriptInstancePtr qnextension_script_instance_create3(const QNExtensionScriptInstanceInfo3 *p_info, QNExtensionScriptInstanceDataPtr p_instance_data) {
	return static_cast<ScriptInstance *>(memnew(ScriptInstanceExtension(p_info, p_instance_data)));
}

QNExtensionScriptInstancePtr qnextension_script_instance_create2(const QNExtensionScriptInstanceInfo2 *p_info, QNExtensionScriptInstanceDataPtr p_instance_data) {
	return static_cast<ScriptInstance *>(memnew(ScriptInstanceExtension(p_info, p_instance_data)));
}

QNExtensionScriptInstancePtr qnextension_script_instance_create(const QNExtensionScriptInstanceInfo *p_info, QNExtensionScriptInstanceDataPtr p_instance_data) {
	return static_cast<ScriptInstance *>(memnew(ScriptInstanceExtension(p_info, p_instance_data)));
}

QNExtensionScriptInstancePtr qnextension_placeholder_script_instance_create(QNExtensionObjectPtr p_language, QNExtensionObjectPtr p_script, QNExtensionObjectPtr p_owner) {
	ScriptLanguage *language = Object::cast_to<ScriptLanguage>(reinterpret_cast<Object *>(p_language));
	Ref<Script> script(Object::cast_to<Script>(reinterpret_cast<Object *>(p_script)));
	Object *owner = reinterpret_cast<Object *>(p_owner);
	return static_cast<ScriptInstance *>(memnew(PlaceHolderScriptInstance(language, script, owner)));
}

QNExtensionScriptInstanceDataPtr qnextension_object_get_script_instance(QNExtensionConstObjectPtr p_object, QNExtensionObjectPtr p_language) {
	const Object *object = reinterpret_cast<const Object *>(p_object);
	if (!object || !p_language) {
		return nullptr;
	}
	ScriptInstance *instance = object->get_script_instance();
	if (!instance || instance->get_language() != reinterpret_cast<Object *>(p_language)) {
		return nullptr;
	}
	// The language may also have attached a placeholder of its own, which holds no library data.
	ScriptInstanceExtension *extension_instance = dynamic_cast<ScriptInstanceExtension *>(instance);
	return extension_instance ? extension_instance->instance_data : nullptr;
}

void qnextension_placeholder_script_instance_update(QNExtensionScriptInstancePtr p_placeholder, QNExtensionConstTypePtr p_properties, QNExtensionConstTypePtr p_values) {
	PlaceHolderScriptInstance *placeholder = dynamic_cast<PlaceHolderScriptInstance *>(reinterpret_cast<ScriptInstance *>(p_placeholder));
	ERR_FAIL_NULL_MSG(placeholder, "Unable to update placeholder, expected a PlaceHolderScriptInstance but received an invalid type.");

	const Array &properties = *reinterpret_cast<const Array *>(p_properties);
	List<PropertyInfo> property_list;
	for (int i = 0; i < properties.size(); i++) {
		property_list.push_back(PropertyInfo::from_dict(properties[i]));
	}
	const Dictionary &values = *reinterpret_cast<const Dictionary *>(p_values);
	HashMap<StringName, Variant> value_map;
	for (const Variant &key : values.get_key_list()) {
		value_map.insert(key, values[key]);
	}
	placeholder->update(property_list, value_map);
}

void qnextension_object_set_script_instance(QNExtensionObjectPtr p_object, QNExtensionScriptInstancePtr p_script_instance) {
	ERR_FAIL_NULL(p_object);
	reinterpret_cast<Object *>(p_object)->set_script_instance(reinterpret_cast<ScriptInstance *>(p_script_instance));
}

void qnextension_callable_custom_create2(QNExtensionUninitializedTypePtr r_callable, QNExtensionCallableCustomInfo2 *p_info) {
	memnew_placement(r_callable, Callable(memnew(CallableCustomExtension(p_info))));
}

void qnextension_callable_custom_create(QNExtensionUninitializedTypePtr r_callable, QNExtensionCallableCustomInfo *p_info) {
	memnew_placement(r_callable, Callable(memnew(CallableCustomExtension(p_info))));
}

void *qnextension_callable_custom_get_userdata(QNExtensionTypePtr p_callable, void *p_token) {
	const Callable &callable = *reinterpret_cast<const Callable *>(p_callable);
	if (!callable.is_custom()) {
		return nullptr;
	}
	const CallableCustomExtension *custom = dynamic_cast<const CallableCustomExtension *>(callable.get_custom());
	if (!custom || custom->get_token() != p_token) {
		return nullptr;
	}
	return custom->get_userdata();
}

} // namespace

void qnextension_setup_script_interface() {
	REGISTER_INTERFACE_FUNC(script_instance_create);
	REGISTER_INTERFACE_FUNC(script_instance_create2);
	REGISTER_INTERFACE_FUNC(script_instance_create3);
	REGISTER_INTERFACE_FUNC(placeholder_script_instance_create);
	REGISTER_INTERFACE_FUNC(placeholder_script_instance_update);
	REGISTER_INTERFACE_FUNC(object_get_script_instance);
	REGISTER_INTERFACE_FUNC(object_set_script_instance);
	REGISTER_INTERFACE_FUNC(callable_custom_create);
	REGISTER_INTERFACE_FUNC(callable_custom_create2);
	REGISTER_INTERFACE_FUNC(callable_custom_get_userdata);
}
