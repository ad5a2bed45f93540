// Object's properties by name: set and get through the four layers, indexed paths, the property list, validation, revert values and static types.
#include "core/object/object.h"

#include "core/object/class_db.h"
#include "core/object/script_instance.h"

namespace {

const String metadata_prefix = "metadata/";

} // namespace

void Object::_get_property_list_from_classdb(const StringName &p_class, List<PropertyInfo> *p_list, bool p_no_inheritance, const Object *p_validator) {
	ClassDB::get_property_list(p_class, p_list, p_no_inheritance, p_validator);
}

void Object::set(const StringName &p_name, const Variant &p_value, bool *r_valid) {
	_edited = true;

	if (script_instance && script_instance->set(p_name, p_value)) {
		if (r_valid) {
			*r_valid = true;
		}
		return;
	}

	if (_extension && _extension->set && _extension->set(_extension_instance, (QNExtensionConstStringNamePtr)&p_name, (QNExtensionConstVariantPtr)&p_value)) {
		if (r_valid) {
			*r_valid = true;
		}
		return;
	}

	// The class database sets r_valid itself when it knows the name.
	if (ClassDB::set_property(this, p_name, p_value, r_valid)) {
		return;
	}

	if (p_name == "script") {
		set_script(p_value);
		if (r_valid) {
			*r_valid = true;
		}
		return;
	}

	Variant **meta_value = metadata_properties.getptr(p_name);
	if (meta_value) {
		**meta_value = p_value;
		if (r_valid) {
			*r_valid = true;
		}
		return;
	}

	const String name = p_name;
	if (name.begins_with(metadata_prefix)) {
		// Writing a "metadata/" name creates the entry; an invalid name is reported by set_meta,
		// yet the write counts as handled.
		set_meta(StringName(name.replace_first(metadata_prefix, "")), p_value);
		if (r_valid) {
			*r_valid = true;
		}
		return;
	}

	if (script_instance) {
		bool valid = false;
		script_instance->property_set_fallback(p_name, p_value, &valid);
		if (valid) {
			if (r_valid) {
				*r_valid = true;
			}
			return;
		}
	}

	const bool handled = _setv(p_name, p_value);
	if (r_valid) {
		*r_valid = handled;
	}
}

Variant Object::get(const StringName &p_name, bool *r_valid) const {
	Variant ret;

	if (script_instance && script_instance->get(p_name, ret)) {
		if (r_valid) {
			*r_valid = true;
		}
		return ret;
	}

	if (_extension && _extension->get && _extension->get(_extension_instance, (QNExtensionConstStringNamePtr)&p_name, (QNExtensionVariantPtr)&ret)) {
		if (r_valid) {
			*r_valid = true;
		}
		return ret;
	}

	if (ClassDB::get_property(const_cast<Object *>(this), p_name, ret)) {
		if (r_valid) {
			*r_valid = true;
		}
		return ret;
	}

	if (p_name == "script") {
		if (r_valid) {
			*r_valid = true;
		}
		return get_script();
	}

	// No "metadata/" fallback here: reading an entry that does not exist must not look valid.
	Variant *const *meta_value = metadata_properties.getptr(p_name);
	if (meta_value) {
		if (r_valid) {
			*r_valid = true;
		}
		return **meta_value;
	}

	if (script_instance) {
		bool valid = false;
		ret = script_instance->property_get_fallback(p_name, &valid);
		if (valid) {
			if (r_valid) {
				*r_valid = true;
			}
			return ret;
		}
	}

	ret = Variant();
	const bool handled = _getv(p_name, ret);
	if (r_valid) {
		*r_valid = handled;
	}
	return handled ? ret : Variant();
}

void Object::set_indexed(const Vector<StringName> &p_names, const Variant &p_value, bool *r_valid) {
	if (p_names.is_empty()) {
		if (r_valid) {
			*r_valid = false;
		}
		return;
	}
	if (p_names.size() == 1) {
		set(p_names[0], p_value, r_valid);
		return;
	}

	bool valid = false;
	if (!r_valid) {
		r_valid = &valid;
	}

	// Values are copies: each member is changed in a copy of its container, and the copies are
	// written back from the innermost outwards, ending with the property itself.
	List<Variant> value_stack;

	value_stack.push_back(get(p_names[0], r_valid));
	if (!*r_valid) {
		value_stack.clear();
		return;
	}

	for (int i = 1; i < p_names.size() - 1; i++) {
		value_stack.push_back(value_stack.back()->get().get_named(p_names[i], *r_valid));
		if (!*r_valid) {
			value_stack.clear();
			return;
		}
	}

	value_stack.push_back(p_value);

	for (int i = p_names.size() - 1; i > 0; i--) {
		value_stack.back()->prev()->get().set_named(p_names[i], value_stack.back()->get(), *r_valid);
		value_stack.pop_back();
		if (!*r_valid) {
			value_stack.clear();
			return;
		}
	}

	set(p_names[0], value_stack.back()->get(), r_valid);
	value_stack.pop_back();

	ERR_FAIL_COND(!value_stack.is_empty());
}

Variant Object::get_indexed(const Vector<StringName> &p_names, bool *r_valid) const {
	if (p_names.is_empty()) {
		if (r_valid) {
			*r_valid = false;
		}
		return Variant();
	}
	bool valid = false;
	Variant current = get(p_names[0], &valid);
	for (int i = 1; valid && i < p_names.size(); i++) {
		current = current.get_named(p_names[i], valid);
	}
	if (r_valid) {
		*r_valid = valid;
	}
	return current;
}

void Object::get_property_list(List<PropertyInfo> *p_list, bool p_reversed) const {
	if (script_instance && p_reversed) {
		script_instance->get_property_list(p_list);
	}

	for (const ObjectQNExtension *record = _extension; record; record = record->parent) {
		p_list->push_back(PropertyInfo(Variant::NIL, record->class_name, PROPERTY_HINT_NONE, record->class_name, PROPERTY_USAGE_CATEGORY));
		ClassDB::get_property_list(record->class_name, p_list, true, this);

		if (record->get_property_list && !_extension->is_placeholder) {
			uint32_t count = 0;
			const QNExtensionPropertyInfo *infos = record->get_property_list(_extension_instance, &count);
			for (uint32_t i = 0; i < count; i++) {
				p_list->push_back(property_from_extension(infos[i]));
			}
			// The extension owns the array and takes it back.
			if (record->free_property_list) {
				record->free_property_list(_extension_instance, infos, count);
			} else if (record->free_property_list_v1) {
				record->free_property_list_v1(_extension_instance, infos);
			}
		}
	}

	_get_property_listv(p_list, p_reversed);

	// Every object but a script can be given one.
	bool is_script = false;
	for (const StringName &name : get_qntype().get_name_chain()) {
		if (name == "Script") {
			is_script = true;
			break;
		}
	}
	if (!is_script) {
		p_list->push_back(PropertyInfo(Variant::OBJECT, "script", PROPERTY_HINT_RESOURCE_TYPE, "Script", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NEVER_DUPLICATE));
	}

	if (script_instance && !p_reversed) {
		script_instance->get_property_list(p_list);
	}

	for (const KeyValue<StringName, Variant> &entry : metadata) {
		PropertyInfo info(entry.value.get_type(), metadata_prefix + String(entry.key));
		if (entry.value.get_type() == Variant::OBJECT) {
			info.hint = PROPERTY_HINT_RESOURCE_TYPE;
			const Object *object = entry.value.get_validated_object();
			if (object && object->has_ancestry(SCRIPT)) {
				info.hint_string = "Script";
				info.usage |= PROPERTY_USAGE_NEVER_DUPLICATE;
			} else {
				info.hint_string = "Resource";
			}
		}
		p_list->push_back(info);
	}
}

void Object::validate_property(PropertyInfo &p_property) const {
	_validate_propertyv(p_property);

	if (_extension && _extension->validate_property) {
		// The extension edits a copy in its own form; its changes count only when it says so.
		StringName name = p_property.name;
		StringName class_name = p_property.class_name;
		String hint_string = p_property.hint_string;
		QNExtensionPropertyInfo info;
		info.type = (uint32_t)p_property.type;
		info.name = &name;
		info.class_name = &class_name;
		info.hint = (uint32_t)p_property.hint;
		info.hint_string = &hint_string;
		info.usage = p_property.usage;
		if (_extension->validate_property(_extension_instance, &info)) {
			p_property.type = Variant::Type(info.type);
			p_property.name = *(const StringName *)info.name;
			p_property.class_name = *(const StringName *)info.class_name;
			p_property.hint = PropertyHint(info.hint);
			p_property.hint_string = *(const String *)info.hint_string;
			p_property.usage = info.usage;
		}
	}

	if (script_instance) {
		script_instance->validate_property(p_property);
	}
}

bool Object::property_can_revert(const StringName &p_name) const {
	if (script_instance && script_instance->property_can_revert(p_name)) {
		return true;
	}
	if (_extension && _extension->property_can_revert && _extension->property_can_revert(_extension_instance, (QNExtensionConstStringNamePtr)&p_name)) {
		return true;
	}
	return _property_can_revertv(p_name);
}

Variant Object::property_get_revert(const StringName &p_name) const {
	Variant ret;
	if (script_instance && script_instance->property_get_revert(p_name, ret)) {
		return ret;
	}
	if (_extension && _extension->property_get_revert && _extension->property_get_revert(_extension_instance, (QNExtensionConstStringNamePtr)&p_name, (QNExtensionVariantPtr)&ret)) {
		return ret;
	}
	if (_property_get_revertv(p_name, ret)) {
		return ret;
	}
	return Variant();
}

Variant Object::getvar(const Variant &p_key, bool *r_valid) const {
	if (r_valid) {
		*r_valid = false;
	}
	if (p_key.get_type() == Variant::STRING || p_key.get_type() == Variant::STRING_NAME) {
		return get(p_key.operator StringName(), r_valid);
	}
	return Variant();
}

void Object::setvar(const Variant &p_key, const Variant &p_value, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	if (p_key.get_type() == Variant::STRING || p_key.get_type() == Variant::STRING_NAME) {
		set(p_key.operator StringName(), p_value, r_valid);
	}
}

Variant::Type Object::get_static_property_type(const StringName &p_property, bool *r_valid) const {
	bool valid = false;
	const Variant::Type type = ClassDB::get_property_type(get_class_name(), p_property, &valid);
	if (valid) {
		if (r_valid) {
			*r_valid = true;
		}
		return type;
	}
	if (script_instance) {
		return script_instance->get_property_type(p_property, r_valid);
	}
	if (r_valid) {
		*r_valid = false;
	}
	return Variant::NIL;
}

Variant::Type Object::get_static_property_type_indexed(const Vector<StringName> &p_path, bool *r_valid) const {
	if (p_path.is_empty()) {
		if (r_valid) {
			*r_valid = false;
		}
		return Variant::NIL;
	}

	bool valid = false;
	const Variant::Type type = get_static_property_type(p_path[0], &valid);
	if (!valid) {
		if (r_valid) {
			*r_valid = false;
		}
		return Variant::NIL;
	}

	// Walk the members of a default value of the declared type: only value types have a member
	// layout that does not depend on the actual value.
	Callable::CallError ce;
	Variant check;
	Variant::construct(type, check, nullptr, 0, ce);

	for (int i = 1; i < p_path.size(); i++) {
		if (check.get_type() == Variant::OBJECT || check.get_type() == Variant::DICTIONARY || check.get_type() == Variant::ARRAY) {
			valid = false;
			break;
		}
		check = check.get_named(p_path[i], valid);
		if (!valid) {
			break;
		}
	}

	if (r_valid) {
		*r_valid = valid;
	}
	return valid ? check.get_type() : Variant::NIL;
}
