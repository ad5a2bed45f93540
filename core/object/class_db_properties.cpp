// ClassDB: integer constants and enums, signals, properties with their accessors, and default property values.
#include "core/object/class_db.h"

#include "core/config/engine.h"
#include "core/string/vformat.h"

namespace {

// provisional: Object::callp. Until objects dispatch calls themselves, a call by name reaches the
// bound method of the object's class, which is the layer the class database answers for.
Variant call_by_name(Object *p_object, const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	MethodBind *method = ClassDB::get_method(p_object->get_class_name(), p_method);
	if (!method) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		r_error.argument = 0;
		r_error.expected = 0;
		return Variant();
	}
	return method->call(p_object, p_args, p_argcount, r_error);
}

} // namespace

// --- Constants and enums ---

void ClassDB::bind_integer_constant(const StringName &p_class, const StringName &p_enum, const StringName &p_name, int64_t p_constant, bool p_is_bitfield) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);

	if (type->constant_map.has(p_name)) {
		ERR_FAIL();
	}
	type->constant_map[p_name] = p_constant;

	String enum_name = p_enum;
	if (!enum_name.is_empty()) {
		// "Outer.Inner" files the constant under the inner enum's name.
		if (enum_name.find_char('.') != -1) {
			enum_name = enum_name.get_slicec('.', 1);
		}
		const StringName enum_key = enum_name;
		if (EnumRecord *record = type->enum_map.getptr(enum_key)) {
			record->constants.push_back(p_name);
			record->is_bitfield = p_is_bitfield;
		} else {
			EnumRecord new_record;
			new_record.constants.push_back(p_name);
			new_record.is_bitfield = p_is_bitfield;
			type->enum_map[enum_key] = new_record;
		}
	}
	type->constant_order.push_back(p_name);
}

void ClassDB::get_integer_constant_list(const StringName &p_class, List<String> *p_constants, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		for (const StringName &name : type->constant_order) {
			p_constants->push_back(name);
		}
		if (p_no_inheritance) {
			break;
		}
	}
}

int64_t ClassDB::get_integer_constant(const StringName &p_class, const StringName &p_name, bool *p_success) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const int64_t *constant = type->constant_map.getptr(p_name)) {
			if (p_success) {
				*p_success = true;
			}
			return *constant;
		}
	}
	if (p_success) {
		*p_success = false;
	}
	return 0;
}

bool ClassDB::has_integer_constant(const StringName &p_class, const StringName &p_name, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->constant_map.has(p_name)) {
			return true;
		}
		if (p_no_inheritance) {
			return false;
		}
	}
	return false;
}

StringName ClassDB::get_integer_constant_enum(const StringName &p_class, const StringName &p_name, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		for (const KeyValue<StringName, EnumRecord> &E : type->enum_map) {
			if (E.value.constants.find(p_name)) {
				return E.key;
			}
		}
		if (p_no_inheritance) {
			break;
		}
	}
	return StringName();
}

void ClassDB::get_enum_list(const StringName &p_class, List<StringName> *p_enums, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		for (const KeyValue<StringName, EnumRecord> &E : type->enum_map) {
			p_enums->push_back(E.key);
		}
		if (p_no_inheritance) {
			break;
		}
	}
}

void ClassDB::get_enum_constants(const StringName &p_class, const StringName &p_enum, List<StringName> *p_constants, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		// Every class of the walk that declares the enum contributes, not only the first.
		if (const EnumRecord *record = type->enum_map.getptr(p_enum)) {
			for (const StringName &name : record->constants) {
				p_constants->push_back(name);
			}
		}
		if (p_no_inheritance) {
			break;
		}
	}
}

bool ClassDB::has_enum(const StringName &p_class, const StringName &p_name, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->enum_map.has(p_name)) {
			return true;
		}
		if (p_no_inheritance) {
			return false;
		}
	}
	return false;
}

bool ClassDB::is_enum_bitfield(const StringName &p_class, const StringName &p_name, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		const EnumRecord *record = type->enum_map.getptr(p_name);
		if (record && record->is_bitfield) {
			return true;
		}
		if (p_no_inheritance) {
			return false;
		}
	}
	return false;
}

// --- Signals ---

void ClassDB::add_signal(const StringName &p_class, const MethodInfo &p_signal) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);

	const StringName sname = p_signal.name;
	for (ClassInfo *check = type; check; check = check->inherits_ptr) {
		ERR_FAIL_COND_MSG(check->signal_map.has(sname), vformat("Class '%s' already has signal '%s'.", String(p_class), String(sname)));
	}
	type->signal_map[sname] = p_signal;
}

void ClassDB::get_signal_list(const StringName &p_class, List<MethodInfo> *p_signals, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);
	for (ClassInfo *check = type; check; check = check->inherits_ptr) {
		for (const KeyValue<StringName, MethodInfo> &E : check->signal_map) {
			p_signals->push_back(E.value);
		}
		if (p_no_inheritance) {
			return;
		}
	}
}

bool ClassDB::has_signal(const StringName &p_class, const StringName &p_signal, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->signal_map.has(p_signal)) {
			return true;
		}
		if (p_no_inheritance) {
			return false;
		}
	}
	return false;
}

bool ClassDB::get_signal(const StringName &p_class, const StringName &p_signal, MethodInfo *r_signal) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const MethodInfo *signal = type->signal_map.getptr(p_signal)) {
			if (r_signal) {
				*r_signal = *signal;
			}
			return true;
		}
	}
	return false;
}

// --- Properties ---

namespace {

String group_hint(const String &p_prefix, int p_depth) {
	return p_depth > 0 ? p_prefix + "," + itos(p_depth) : p_prefix;
}

} // namespace

void ClassDB::add_property_group(const StringName &p_class, const String &p_name, const String &p_prefix, int p_indent_depth) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);
	type->property_list.push_back(PropertyInfo(Variant::NIL, p_name, PROPERTY_HINT_NONE, group_hint(p_prefix, p_indent_depth), PROPERTY_USAGE_GROUP));
}

void ClassDB::add_property_subgroup(const StringName &p_class, const String &p_name, const String &p_prefix, int p_indent_depth) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);
	type->property_list.push_back(PropertyInfo(Variant::NIL, p_name, PROPERTY_HINT_NONE, group_hint(p_prefix, p_indent_depth), PROPERTY_USAGE_SUBGROUP));
}

void ClassDB::add_property_array_count(const StringName &p_class, const String &p_label, const StringName &p_count_property, const StringName &p_count_setter, const StringName &p_count_getter, const String &p_array_element_prefix, uint32_t p_count_usage) {
	add_property(p_class, PropertyInfo(Variant::INT, p_count_property, PROPERTY_HINT_NONE, "", p_count_usage | PROPERTY_USAGE_ARRAY, p_label + "," + p_array_element_prefix), p_count_setter, p_count_getter);
}

void ClassDB::add_property_array(const StringName &p_class, const StringName &p_path, const String &p_array_element_prefix) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);
	type->property_list.push_back(PropertyInfo(Variant::NIL, p_path, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_ARRAY, p_array_element_prefix));
}

void ClassDB::add_property(const StringName &p_class, const PropertyInfo &p_pinfo, const StringName &p_setter, const StringName &p_getter, int p_index) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);

	MethodBind *mb_set = nullptr;
	if (!p_setter.is_empty()) {
		mb_set = get_method(p_class, p_setter);
		ERR_FAIL_NULL_MSG(mb_set, vformat("Invalid setter '%s::%s' for property '%s'.", String(p_class), String(p_setter), p_pinfo.name));
		const int exp_args = p_index >= 0 ? 2 : 1;
		ERR_FAIL_COND_MSG(mb_set->get_argument_count() != exp_args, vformat("Invalid function for setter '%s::%s' for property '%s'.", String(p_class), String(p_setter), p_pinfo.name));
	}

	MethodBind *mb_get = nullptr;
	if (!p_getter.is_empty()) {
		mb_get = get_method(p_class, p_getter);
		ERR_FAIL_NULL_MSG(mb_get, vformat("Invalid getter '%s::%s' for property '%s'.", String(p_class), String(p_getter), p_pinfo.name));
		const int exp_args = p_index >= 0 ? 1 : 0;
		ERR_FAIL_COND_MSG(mb_get->get_argument_count() != exp_args, vformat("Invalid function for getter '%s::%s' for property '%s'.", String(p_class), String(p_getter), p_pinfo.name));
	}

	// Only the class's own properties count: a derived class may redeclare an ancestor's.
	ERR_FAIL_COND_MSG(type->property_setget.has(p_pinfo.name), vformat("Object '%s' already has property '%s'.", String(p_class), p_pinfo.name));

	type->property_list.push_back(p_pinfo);
	type->property_map[p_pinfo.name] = p_pinfo;
	if (mb_get) {
		type->methods_in_properties.insert(p_getter);
	}
	if (mb_set) {
		type->methods_in_properties.insert(p_setter);
	}

	PropertyAccessors psg;
	psg.index = p_index;
	psg.setter = p_setter;
	psg.getter = p_getter;
	psg.setter_bind = mb_set;
	psg.getter_bind = mb_get;
	psg.type = p_pinfo.type;
	type->property_setget[p_pinfo.name] = psg;
}

void ClassDB::add_linked_property(const StringName &p_class, const String &p_property, const String &p_linked_property) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);
	ERR_FAIL_COND(!type->property_map.has(p_property));
	ERR_FAIL_COND(!type->property_map.has(p_linked_property));
	type->linked_properties[p_property].push_back(p_linked_property);
}

void ClassDB::get_linked_properties_info(const StringName &p_class, const StringName &p_property, List<StringName> *r_properties, bool p_no_inheritance) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		// A class that does not repeat a link hides its ancestors' links.
		const List<StringName> *linked = type->linked_properties.getptr(p_property);
		if (!linked) {
			return;
		}
		for (const StringName &name : *linked) {
			r_properties->push_back(name);
		}
		if (p_no_inheritance) {
			return;
		}
	}
}

void ClassDB::get_property_list(const StringName &p_class, List<PropertyInfo> *p_list, bool p_no_inheritance, const Object *p_validator) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		for (const PropertyInfo &pi : type->property_list) {
			if (p_validator) {
				PropertyInfo info = pi;
				// provisional: Object::validate_property, whose class-chain layer is what exists.
				p_validator->_validate_propertyv(info);
				p_list->push_back(info);
			} else {
				p_list->push_back(pi);
			}
		}
		if (p_no_inheritance) {
			return;
		}
	}
}

bool ClassDB::get_property_info(const StringName &p_class, const StringName &p_property, PropertyInfo *r_info, bool p_no_inheritance, const Object *p_validator) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const PropertyInfo *pi = type->property_map.getptr(p_property)) {
			PropertyInfo info = *pi;
			if (p_validator) {
				// provisional: Object::validate_property, whose class-chain layer is what exists.
				p_validator->_validate_propertyv(info);
			}
			if (r_info) {
				*r_info = info;
			}
			return true;
		}
		if (p_no_inheritance) {
			break;
		}
	}
	return false;
}

bool ClassDB::set_property(Object *p_object, const StringName &p_property, const Variant &p_value, bool *r_valid) {
	ERR_FAIL_NULL_V(p_object, false);

	for (ClassInfo *type = classes.getptr(p_object->get_class_name()); type; type = type->inherits_ptr) {
		const PropertyAccessors *psg = type->property_setget.getptr(p_property);
		if (!psg) {
			continue;
		}
		if (psg->setter.is_empty()) {
			// The property exists but is read-only.
			if (r_valid) {
				*r_valid = false;
			}
			return true;
		}

		Callable::CallError ce;
		if (psg->index >= 0) {
			const Variant index = psg->index;
			const Variant *args[2] = { &index, &p_value };
			if (psg->setter_bind) {
				psg->setter_bind->call(p_object, args, 2, ce);
			} else {
				call_by_name(p_object, psg->setter, args, 2, ce);
			}
		} else {
			const Variant *args[1] = { &p_value };
			if (psg->setter_bind) {
				psg->setter_bind->call(p_object, args, 1, ce);
			} else {
				call_by_name(p_object, psg->setter, args, 1, ce);
			}
		}
		if (r_valid) {
			*r_valid = ce.error == Callable::CallError::CALL_OK;
		}
		return true;
	}
	return false;
}

bool ClassDB::get_property(Object *p_object, const StringName &p_property, Variant &r_value) {
	ERR_FAIL_NULL_V(p_object, false);

	for (ClassInfo *type = classes.getptr(p_object->get_class_name()); type; type = type->inherits_ptr) {
		if (const PropertyAccessors *psg = type->property_setget.getptr(p_property)) {
			if (psg->getter.is_empty()) {
				return true;
			}
			Callable::CallError ce;
			if (psg->index >= 0) {
				const Variant index = psg->index;
				const Variant *args[1] = { &index };
				const Variant value = call_by_name(p_object, psg->getter, args, 1, ce);
				r_value = ce.error == Callable::CallError::CALL_OK ? value : Variant();
			} else if (psg->getter_bind) {
				r_value = psg->getter_bind->call(p_object, nullptr, 0, ce);
			} else {
				const Variant value = call_by_name(p_object, psg->getter, nullptr, 0, ce);
				r_value = ce.error == Callable::CallError::CALL_OK ? value : Variant();
			}
			return true;
		}
		if (const int64_t *constant = type->constant_map.getptr(p_property)) {
			r_value = *constant;
			return true;
		}
		if (type->method_map.has(p_property)) {
			r_value = Callable(p_object, p_property);
			return true;
		}
		if (type->signal_map.has(p_property)) {
			r_value = Signal(p_object, p_property);
			return true;
		}
	}

	if (p_property == "free") {
		r_value = Callable(p_object, p_property);
		return true;
	}
	return false;
}

int ClassDB::get_property_index(const StringName &p_class, const StringName &p_property, bool *r_is_valid) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const PropertyAccessors *psg = type->property_setget.getptr(p_property)) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return psg->index;
		}
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return -1;
}

Variant::Type ClassDB::get_property_type(const StringName &p_class, const StringName &p_property, bool *r_is_valid) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const PropertyAccessors *psg = type->property_setget.getptr(p_property)) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return psg->type;
		}
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return Variant::NIL;
}

StringName ClassDB::get_property_setter(const StringName &p_class, const StringName &p_property) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const PropertyAccessors *psg = type->property_setget.getptr(p_property)) {
			return psg->setter;
		}
	}
	return StringName();
}

StringName ClassDB::get_property_getter(const StringName &p_class, const StringName &p_property) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const PropertyAccessors *psg = type->property_setget.getptr(p_property)) {
			return psg->getter;
		}
	}
	return StringName();
}

bool ClassDB::has_property(const StringName &p_class, const StringName &p_property, bool p_no_inheritance) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->property_setget.has(p_property)) {
			return true;
		}
		if (p_no_inheritance) {
			return false;
		}
	}
	return false;
}

// --- Default values ---

void ClassDB::set_property_default_value(const StringName &p_class, const StringName &p_name, const Variant &p_default) {
	default_values[p_class][p_name] = p_default;
}

Variant ClassDB::class_get_default_property_value(const StringName &p_class, const StringName &p_property, bool *r_valid) {
	if (!default_values_cached.has(p_class)) {
		HashMap<StringName, Variant> &defaults = default_values[p_class];

		// The engine singleton of the class is read where there is one, and never freed here.
		Object *c = nullptr;
		bool cleanup_c = false;
		Engine *engine = Engine::get_singleton();
		if (engine && engine->has_singleton(p_class)) {
			c = engine->get_singleton_object(p_class);
		} else if (can_instantiate(p_class) && !is_virtual(p_class)) {
			c = _instantiate_internal(p_class, true);
			cleanup_c = true;
		}

		if (c) {
			// provisional: Object::get_property_list and Object::get; the class database's part of
			// them is what an object just created has.
			List<PropertyInfo> plist;
			get_property_list(c->get_class_name(), &plist);
			for (const PropertyInfo &pi : plist) {
				if (!(pi.usage & (PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR))) {
					continue;
				}
				const StringName name = pi.name;
				if (!defaults.has(name)) {
					Variant value;
					get_property(c, name, value);
					defaults[name] = value;
				}
			}
			if (cleanup_c) {
				memdelete(c);
			}
		}
		default_values_cached.insert(p_class);
	}

	const HashMap<StringName, Variant> *defaults = default_values.getptr(p_class);
	const Variant *value = defaults ? defaults->getptr(p_property) : nullptr;
	if (!value) {
		if (r_valid) {
			*r_valid = false;
		}
		return Variant();
	}

	if (value->get_type() == Variant::OBJECT) {
		if (Object *object = value->get_validated_object()) {
			WARN_PRINT(vformat("Instantiated %s used as default value for %s's \"%s\" property.", String(object->get_class_name()), String(p_class), String(p_property)));
		}
	}
	if (r_valid) {
		*r_valid = true;
	}
	return *value;
}
