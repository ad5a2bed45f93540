// ClassDB: binding methods, looking them up by name and hash, and script-overridable virtual methods.
#include "core/object/class_db.h"

#include "core/string/vformat.h"

namespace {

// The description of a bound method, as every method listing reports it.
MethodInfo info_from_bind(const MethodBind *p_bind) {
	MethodInfo minfo;
	minfo.name = p_bind->get_name();
	minfo.id = p_bind->get_method_id();
	for (int i = 0; i < p_bind->get_argument_count(); i++) {
		minfo.arguments.push_back(p_bind->get_argument_info(i));
	}
	minfo.return_val = p_bind->get_return_info();
	minfo.flags = p_bind->get_hint_flags();
	if (p_bind->is_const()) {
		minfo.flags |= METHOD_FLAG_CONST;
	}
	if (p_bind->is_vararg()) {
		minfo.flags |= METHOD_FLAG_VARARG;
	}
	if (p_bind->is_static()) {
		minfo.flags |= METHOD_FLAG_STATIC;
	}
	minfo.default_arguments = p_bind->get_default_arguments();
	return minfo;
}

} // namespace

MethodDefinition D_METHODP(const char *p_name, const char *const **p_args, uint32_t p_argcount) {
	MethodDefinition md;
	md.name = StringName(p_name);
	md.args.resize(p_argcount);
	StringName *names = md.args.ptrw();
	for (uint32_t i = 0; i < p_argcount; i++) {
		names[i] = StringName(*p_args[i]);
	}
	return md;
}

// --- Binding ---

MethodBind *ClassDB::bind_methodfi(uint32_t p_flags, MethodBind *p_bind, bool p_compatibility, const MethodDefinition &p_definition, const Variant **p_defs, int p_defcount) {
	const StringName mdname = p_definition.name;
	Locker::Lock lock(Locker::WRITE);
	ERR_FAIL_NULL_V(p_bind, nullptr);
	p_bind->set_name(mdname);

	const String instance_type = p_bind->get_instance_class();

	if (!p_compatibility && has_method(instance_type, mdname)) {
		memdelete(p_bind);
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"!p_compatibility && has_method(instance_type, mdname)\" is true. Returning: nullptr", vformat("Class '%s' already has a method '%s'.", instance_type, String(mdname)));
		return nullptr;
	}

	ClassInfo *type = classes.getptr(instance_type);
	if (!type) {
		memdelete(p_bind);
		ERR_FAIL_V_MSG(nullptr, vformat("Couldn't bind method '%s' for instance '%s'.", String(mdname), instance_type));
	}

	if (p_definition.args.size() > p_bind->get_argument_count()) {
		memdelete(p_bind);
		ERR_FAIL_V_MSG(nullptr, vformat("Method definition provides more arguments than the method actually has '%s::%s'.", instance_type, String(mdname)));
	}

	if (p_defcount > p_bind->get_argument_count()) {
		memdelete(p_bind);
		ERR_FAIL_V_MSG(nullptr, vformat("Method definition for '%s::%s' provides more default arguments than the method has arguments.", instance_type, String(mdname)));
	}

	p_bind->set_argument_names(p_definition.args);

	if (p_compatibility) {
		_bind_compatibility(type, p_bind);
	} else {
		type->method_order.push_back(mdname);
		type->method_map[mdname] = p_bind;
	}

	Vector<Variant> defvals;
	defvals.resize(MAX(p_defcount, 0));
	Variant *defs = defvals.ptrw();
	for (int i = 0; i < p_defcount; i++) {
		defs[i] = *p_defs[i];
	}
	p_bind->set_default_arguments(defvals);
	p_bind->set_hint_flags(p_flags);
	return p_bind;
}

bool ClassDB::bind_method_custom(const StringName &p_class, MethodBind *p_method) {
	return _bind_method_custom(p_class, p_method, false);
}

bool ClassDB::bind_compatibility_method_custom(const StringName &p_class, MethodBind *p_method) {
	return _bind_method_custom(p_class, p_method, true);
}

bool ClassDB::_bind_method_custom(const StringName &p_class, MethodBind *p_method, bool p_compatibility) {
	Locker::Lock lock(Locker::WRITE);
	ERR_FAIL_NULL_V(p_method, false);
	const StringName method_name = p_method->get_name();

	ClassInfo *type = classes.getptr(p_class);
	if (!type) {
		memdelete(p_method);
		ERR_FAIL_V_MSG(false, vformat("Couldn't bind custom method '%s' for instance '%s'.", String(method_name), String(p_class)));
	}

	if (p_compatibility) {
		_bind_compatibility(type, p_method);
		return true;
	}

	if (type->method_map.has(method_name)) {
		memdelete(p_method);
		ERR_FAIL_V_MSG(false, vformat("Method already bound '%s::%s'.", String(p_class), String(method_name)));
	}

	type->method_order.push_back(method_name);
	type->method_map[method_name] = p_method;
	return true;
}

void ClassDB::_bind_compatibility(ClassInfo *p_type, MethodBind *p_method) {
	// Binds with equal hashes are kept: the first one found by hash wins.
	p_type->method_map_compatibility[p_method->get_name()].push_back(p_method);
}

MethodBind *ClassDB::_bind_vararg_method(MethodBind *p_bind, const StringName &p_name, const Vector<Variant> &p_default_args, bool p_compatibility) {
	ERR_FAIL_NULL_V(p_bind, nullptr);
	p_bind->set_name(p_name);
	p_bind->set_default_arguments(p_default_args);

	const String instance_type = p_bind->get_instance_class();
	ClassInfo *type = classes.getptr(instance_type);
	if (!type) {
		memdelete(p_bind);
		ERR_FAIL_NULL_V(type, nullptr);
	}

	if (p_compatibility) {
		_bind_compatibility(type, p_bind);
		return p_bind;
	}

	if (type->method_map.has(p_name)) {
		memdelete(p_bind);
		ERR_FAIL_V_MSG(nullptr, vformat("Method already bound: '%s::%s'.", instance_type, String(p_name)));
	}
	type->method_map[p_name] = p_bind;
	type->method_order.push_back(p_name);
	return p_bind;
}

// --- Lookups ---

MethodBind *ClassDB::get_method(const StringName &p_class, const StringName &p_name) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		MethodBind *const *method = type->method_map.getptr(p_name);
		if (method && *method) {
			return *method;
		}
	}
	return nullptr;
}

bool ClassDB::has_method(const StringName &p_class, const StringName &p_method, bool p_no_inheritance) {
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->method_map.has(p_method)) {
			return true;
		}
		if (p_no_inheritance) {
			return false;
		}
	}
	return false;
}

int ClassDB::get_method_argument_count(const StringName &p_class, const StringName &p_method, bool *r_is_valid, bool p_no_inheritance) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		MethodBind *const *method = type->method_map.getptr(p_method);
		if (method && *method) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return (*method)->get_argument_count();
		}
		if (p_no_inheritance) {
			break;
		}
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

bool ClassDB::get_method_info(const StringName &p_class, const StringName &p_method, MethodInfo *r_info, bool p_no_inheritance, bool) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->disabled) {
			if (p_no_inheritance) {
				break;
			}
			continue;
		}
		MethodBind *const *method = type->method_map.getptr(p_method);
		if (method && *method) {
			if (r_info) {
				*r_info = info_from_bind(*method);
			}
			return true;
		}
		if (const MethodInfo *virtual_method = type->virtual_methods_map.getptr(p_method)) {
			if (r_info) {
				*r_info = *virtual_method;
			}
			return true;
		}
		if (p_no_inheritance) {
			break;
		}
	}
	return false;
}

void ClassDB::get_method_list(const StringName &p_class, List<MethodInfo> *p_methods, bool p_no_inheritance, bool p_exclude_from_properties) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->disabled) {
			if (p_no_inheritance) {
				break;
			}
			continue;
		}
		for (const MethodInfo &virtual_method : type->virtual_methods) {
			p_methods->push_back(virtual_method);
		}
		for (const StringName &name : type->method_order) {
			if (p_exclude_from_properties && type->methods_in_properties.has(name)) {
				continue;
			}
			MethodBind *const *method = type->method_map.getptr(name);
			if (method && *method) {
				p_methods->push_back(info_from_bind(*method));
			}
		}
		if (p_no_inheritance) {
			break;
		}
	}
}

void ClassDB::get_method_list_with_compatibility(const StringName &p_class, List<KeyValue<MethodInfo, uint32_t>> *p_methods, bool p_no_inheritance, bool p_exclude_from_properties) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (type->disabled) {
			if (p_no_inheritance) {
				break;
			}
			continue;
		}
		for (const MethodInfo &virtual_method : type->virtual_methods) {
			p_methods->push_back(KeyValue<MethodInfo, uint32_t>(virtual_method, virtual_method.get_compatibility_hash()));
		}
		for (const StringName &name : type->method_order) {
			if (p_exclude_from_properties && type->methods_in_properties.has(name)) {
				continue;
			}
			MethodBind *const *method = type->method_map.getptr(name);
			if (method && *method) {
				p_methods->push_back(KeyValue<MethodInfo, uint32_t>(info_from_bind(*method), (*method)->get_hash()));
			}
		}
		for (const KeyValue<StringName, LocalVector<MethodBind *>> &E : type->method_map_compatibility) {
			for (const MethodBind *bind : E.value) {
				p_methods->push_back(KeyValue<MethodInfo, uint32_t>(info_from_bind(bind), bind->get_hash()));
			}
		}
		if (p_no_inheritance) {
			break;
		}
	}
}

MethodBind *ClassDB::get_method_with_compatibility(const StringName &p_class, const StringName &p_name, uint64_t p_hash, bool *r_method_exists, bool *r_is_deprecated) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		MethodBind *const *method = type->method_map.getptr(p_name);
		if (method && *method) {
			if (r_method_exists) {
				*r_method_exists = true;
			}
			if ((uint64_t)(*method)->get_hash() == p_hash) {
				return *method;
			}
		}
		if (const LocalVector<MethodBind *> *compat = type->method_map_compatibility.getptr(p_name)) {
			if (r_method_exists) {
				*r_method_exists = true;
			}
			for (MethodBind *bind : *compat) {
				if ((uint64_t)bind->get_hash() == p_hash) {
					if (r_is_deprecated) {
						*r_is_deprecated = true;
					}
					return bind;
				}
			}
		}
	}
	return nullptr;
}

Vector<uint32_t> ClassDB::get_method_compatibility_hashes(const StringName &p_class, const StringName &p_name) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const LocalVector<MethodBind *> *compat = type->method_map_compatibility.getptr(p_name)) {
			Vector<uint32_t> hashes;
			for (const MethodBind *bind : *compat) {
				hashes.push_back(bind->get_hash());
			}
			return hashes;
		}
	}
	return Vector<uint32_t>();
}

void ClassDB::set_method_flags(const StringName &p_class, const StringName &p_method, int p_flags) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *check = classes.getptr(p_class);
	ERR_FAIL_NULL(check);
	ERR_FAIL_COND(!check->method_map.has(p_method));
	check->method_map[p_method]->set_hint_flags(p_flags);
}

void ClassDB::set_method_error_return_values(const StringName &p_class, const StringName &p_method, const Vector<Error> &p_values) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL(type);
	type->method_error_values[p_method] = p_values;
}

Vector<Error> ClassDB::get_method_error_return_values(const StringName &p_class, const StringName &p_method) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL_V(type, Vector<Error>());
	const Vector<Error> *values = type->method_error_values.getptr(p_method);
	return values ? *values : Vector<Error>();
}

// --- Virtual methods ---

void ClassDB::add_virtual_method(const StringName &p_class, const MethodInfo &p_method, bool p_virtual, const Vector<String> &p_arg_names, bool p_object_core) {
	ERR_FAIL_COND_MSG(!classes.has(p_class), vformat("Request for nonexistent class '%s'.", String(p_class)));

	Locker::Lock lock(Locker::WRITE);
	MethodInfo mi = p_method;
	if (p_virtual) {
		mi.flags |= METHOD_FLAG_VIRTUAL;
	}
	if (p_object_core) {
		mi.flags |= METHOD_FLAG_OBJECT_CORE;
	} else if (p_arg_names.size() != mi.arguments.size()) {
		WARN_PRINT(vformat("Mismatch argument name count for virtual method: '%s::%s'.", String(p_class), p_method.name));
	} else {
		PropertyInfo *arguments = mi.arguments.ptrw();
		for (int i = 0; i < p_arg_names.size(); i++) {
			arguments[i].name = p_arg_names[i];
		}
	}

	ClassInfo &type = classes[p_class];
	if (type.virtual_methods_map.has(p_method.name)) {
		ERR_FAIL_MSG(vformat("Virtual method already bound '%s::%s'.", String(p_class), p_method.name));
	}
	type.virtual_methods.push_back(mi);
	type.virtual_methods_map[p_method.name] = mi;
}

void ClassDB::add_virtual_compatibility_method(const StringName &p_class, const MethodInfo &p_method, bool, const Vector<String> &, bool) {
	ERR_FAIL_COND_MSG(!classes.has(p_class), vformat("Request for nonexistent class '%s'.", String(p_class)));

	Locker::Lock lock(Locker::WRITE);
	classes[p_class].virtual_methods_compat[p_method.name].push_back(p_method.get_compatibility_hash());
}

void ClassDB::get_virtual_methods(const StringName &p_class, List<MethodInfo> *p_methods, bool p_no_inheritance) {
	ERR_FAIL_COND_MSG(!classes.has(p_class), vformat("Request for nonexistent class '%s'.", String(p_class)));

	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		for (const MethodInfo &method : type->virtual_methods) {
			p_methods->push_back(method);
		}
		if (p_no_inheritance) {
			return;
		}
	}
}

Vector<uint32_t> ClassDB::get_virtual_method_compatibility_hashes(const StringName &p_class, const StringName &p_name) {
	Locker::Lock lock(Locker::READ);
	for (ClassInfo *type = classes.getptr(p_class); type; type = type->inherits_ptr) {
		if (const Vector<uint32_t> *hashes = type->virtual_methods_compat.getptr(p_name)) {
			return *hashes;
		}
	}
	return Vector<uint32_t>();
}

PropertyInfo property_from_extension(const QNExtensionPropertyInfo &p_info) {
	PropertyInfo pi;
	pi.type = Variant::Type(p_info.type);
	pi.name = p_info.name ? String(*reinterpret_cast<const StringName *>(p_info.name)) : String();
	pi.class_name = p_info.class_name ? *reinterpret_cast<const StringName *>(p_info.class_name) : StringName();
	pi.hint = PropertyHint(p_info.hint);
	pi.hint_string = p_info.hint_string ? *reinterpret_cast<const String *>(p_info.hint_string) : String();
	pi.usage = p_info.usage;
	return pi;
}

void ClassDB::add_extension_class_virtual_method(const StringName &p_class, const QNExtensionClassVirtualMethodInfo *p_method_info) {
	ERR_FAIL_COND_MSG(!classes.has(p_class), vformat("Request for nonexistent class '%s'.", String(p_class)));
	ERR_FAIL_NULL(p_method_info);

	MethodInfo mi;
	mi.name = p_method_info->name ? String(*reinterpret_cast<const StringName *>(p_method_info->name)) : String();
	mi.return_val = property_from_extension(p_method_info->return_value);
	mi.return_val_metadata = p_method_info->return_value_metadata;
	mi.flags = p_method_info->method_flags;

	Vector<String> arg_names;
	for (uint32_t i = 0; i < p_method_info->argument_count; i++) {
		const QNExtensionPropertyInfo &argument = p_method_info->arguments[i];
		mi.arguments.push_back(property_from_extension(argument));
		mi.arguments_metadata.push_back(p_method_info->arguments_metadata ? (int)p_method_info->arguments_metadata[i] : 0);
		arg_names.push_back(argument.name ? String(*reinterpret_cast<const StringName *>(argument.name)) : String());
	}

	add_virtual_method(p_class, mi, true, arg_names);
}
