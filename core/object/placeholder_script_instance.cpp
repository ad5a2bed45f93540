// PlaceHolderScriptInstance: stored values against the script's defaults, fallback mode and refusal of calls.
#include "core/object/placeholder_script_instance.h"

#include "core/config/engine.h"
#include "core/object/object.h"
#include "core/object/script.h"
#include "core/templates/hash_set.h"
#include "core/templates/local_vector.h"

namespace {

// Operator evaluation, not plain equality: 1 and 1.0 compare equal here.
bool evaluates_true(Variant::Operator p_op, const Variant &p_a, const Variant &p_b) {
	Variant result;
	bool valid = false;
	Variant::evaluate(p_op, p_a, p_b, result, valid);
	return valid && result.booleanize();
}

} // namespace

PlaceHolderScriptInstance::PlaceHolderScriptInstance(ScriptLanguage *p_language, Ref<Script> p_script, Object *p_owner) :
		owner(p_owner),
		language(p_language),
		script(p_script) {}

PlaceHolderScriptInstance::~PlaceHolderScriptInstance() {
	// The script drops this placeholder from whatever it keeps before its reference goes.
	if (script.is_valid()) {
		script->_placeholder_erased(this);
	}
}

bool PlaceHolderScriptInstance::_is_fallback() const {
	return script.is_valid() && script->is_placeholder_fallback_enabled();
}

bool PlaceHolderScriptInstance::set(const StringName &p_name, const Variant &p_value) {
	if (_is_fallback()) {
		// The object then reaches property_set_fallback.
		return false;
	}

	Variant *stored = values.getptr(p_name);
	if (stored) {
		Variant default_value;
		if (script.is_valid() && script->get_property_default_value(p_name, default_value) && evaluates_true(Variant::OP_EQUAL, default_value, p_value)) {
			values.erase(p_name);
		} else {
			*stored = p_value;
		}
		return true;
	}

	Variant default_value;
	if (script.is_valid() && script->get_property_default_value(p_name, default_value)) {
		if (evaluates_true(Variant::OP_NOT_EQUAL, default_value, p_value)) {
			values.insert(p_name, p_value);
		}
		return true;
	}
	return false;
}

bool PlaceHolderScriptInstance::get(const StringName &p_name, Variant &r_ret) const {
	const Variant *value = values.getptr(p_name);
	if (!value) {
		value = constants.getptr(p_name);
	}
	if (value) {
		r_ret = *value;
		return true;
	}
	if (!_is_fallback() && script.is_valid()) {
		Variant default_value;
		if (script->get_property_default_value(p_name, default_value)) {
			r_ret = default_value;
			return true;
		}
	}
	return false;
}

void PlaceHolderScriptInstance::get_property_list(List<PropertyInfo> *p_properties) const {
	for (const PropertyInfo &property : properties) {
		p_properties->push_back(property);
	}
}

Variant::Type PlaceHolderScriptInstance::get_property_type(const StringName &p_name, bool *r_is_valid) const {
	const Variant *value = values.getptr(p_name);
	if (!value) {
		value = constants.getptr(p_name);
	}
	if (r_is_valid) {
		*r_is_valid = value != nullptr;
	}
	return value ? value->get_type() : Variant::NIL;
}

void PlaceHolderScriptInstance::get_method_list(List<MethodInfo> *p_list) const {
	if (_is_fallback() || script.is_null()) {
		return;
	}
	script->get_script_method_list(p_list);
}

bool PlaceHolderScriptInstance::has_method(const StringName &p_method) const {
	if (_is_fallback()) {
		return false;
	}
	for (Ref<Script> current = script; current.is_valid(); current = current->get_base_script()) {
		if (current->has_method(p_method)) {
			return true;
		}
	}
	return false;
}

int PlaceHolderScriptInstance::get_method_argument_count(const StringName &, bool *r_is_valid) const {
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

Variant PlaceHolderScriptInstance::callp(const StringName &, const Variant **, int, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
	const Engine *engine = Engine::get_singleton();
	if (engine && engine->is_editor_hint()) {
		return String("Attempt to call a method on a placeholder instance. Check if the script is in tool mode.");
	}
	return String("Attempt to call a method on a placeholder instance. Probably a bug, please report.");
}

Ref<Script> PlaceHolderScriptInstance::get_script() const {
	return script;
}

void PlaceHolderScriptInstance::property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid) {
	if (_is_fallback()) {
		values[p_name] = p_value;

		bool listed = false;
		for (const PropertyInfo &property : properties) {
			if (property.name == p_name) {
				listed = true;
				break;
			}
		}
		if (!listed) {
			const Object *object = p_value.get_validated_object();
			const PropertyHint hint = (object && object->is_class("Node")) ? PROPERTY_HINT_NODE_TYPE : PROPERTY_HINT_NONE;
			properties.push_back(PropertyInfo(p_value.get_type(), p_name, hint, String(), PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_SCRIPT_VARIABLE));
		}
	}
	// The object's own fallback handling goes on even when the value was kept.
	if (r_valid) {
		*r_valid = false;
	}
}

Variant PlaceHolderScriptInstance::property_get_fallback(const StringName &p_name, bool *r_valid) {
	if (_is_fallback()) {
		const Variant *value = values.getptr(p_name);
		if (!value) {
			value = constants.getptr(p_name);
		}
		if (value) {
			if (r_valid) {
				*r_valid = true;
			}
			return *value;
		}
	}
	if (r_valid) {
		*r_valid = false;
	}
	return Variant();
}

void PlaceHolderScriptInstance::update(const List<PropertyInfo> &p_properties, const HashMap<StringName, Variant> &p_values) {
	HashSet<StringName> current_names;
	for (const PropertyInfo &property : p_properties) {
		if (property.usage & (PROPERTY_USAGE_GROUP | PROPERTY_USAGE_CATEGORY | PROPERTY_USAGE_SUBGROUP)) {
			continue;
		}
		current_names.insert(property.name);
		const Variant *stored = values.getptr(property.name);
		// A description of type Nil matches any value.
		if (!stored || (property.type != Variant::NIL && property.type != stored->get_type())) {
			const Variant *given = p_values.getptr(property.name);
			if (given) {
				values[property.name] = *given;
			}
		}
	}

	properties = p_properties;

	LocalVector<StringName> to_remove;
	for (const KeyValue<StringName, Variant> &entry : values) {
		if (!current_names.has(entry.key)) {
			to_remove.push_back(entry.key);
			continue;
		}
		Variant default_value;
		if (script.is_valid() && script->get_property_default_value(entry.key, default_value) && entry.value == default_value) {
			to_remove.push_back(entry.key);
		}
	}
	for (const StringName &name : to_remove) {
		values.erase(name);
	}

	if (owner && owner->get_script_instance() == this) {
		owner->notify_property_list_changed();
	}

	constants.clear();
	if (script.is_valid()) {
		script->get_constants(&constants);
	}
}
