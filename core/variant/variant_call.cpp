// Builtin methods of the Variant types: their tables, registration, signature queries and calls by name.
#include "core/variant/variant_builtin_method.h"

#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/templates/hashfuncs.h"

namespace {

AHashMap<StringName, BuiltinMethodEntry> builtin_method_info[Variant::VARIANT_MAX];
// Names in registration order; a type gets its list with its first method.
List<StringName> *builtin_method_order[Variant::VARIANT_MAX] = {};
AHashMap<StringName, LocalVector<BuiltinMethodEntry>> builtin_compat_methods[Variant::VARIANT_MAX];

const BuiltinMethodEntry *find_method(Variant::Type p_type, const StringName &p_method) {
	return builtin_method_info[p_type].getptr(p_method);
}

MethodInfo method_info_of(const StringName &p_name, const BuiltinMethodEntry &p_entry) {
	MethodInfo mi;
	mi.name = p_name;
	if (p_entry.has_return_value) {
		mi.return_val.type = p_entry.return_type;
		if (mi.return_val.type == Variant::NIL) {
			mi.return_val.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		}
	}
	if (p_entry.is_const) {
		mi.flags |= METHOD_FLAG_CONST;
	}
	if (p_entry.is_vararg) {
		mi.flags |= METHOD_FLAG_VARARG;
	}
	if (p_entry.is_static) {
		mi.flags |= METHOD_FLAG_STATIC;
	}
	for (int i = 0; i < p_entry.argument_count; i++) {
		PropertyInfo pi;
		pi.name = p_entry.argument_names[i];
		pi.type = p_entry.get_argument_type(i);
		if (pi.type == Variant::NIL) {
			pi.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		}
		mi.arguments.push_back(pi);
	}
	mi.default_arguments = p_entry.default_arguments;
	return mi;
}

} // namespace

AHashMap<StringName, BuiltinMethodEntry> &variant_builtin_methods(Variant::Type p_type) {
	return builtin_method_info[p_type];
}

uint32_t BuiltinMethodEntry::get_hash() const {
	// is_vararg is mixed before has_return_value: extensions already hold hashes made this way.
	uint32_t hash = hash_murmur3_one_32(is_const);
	hash = hash_murmur3_one_32(is_static, hash);
	hash = hash_murmur3_one_32(is_vararg, hash);
	hash = hash_murmur3_one_32(has_return_value, hash);
	if (has_return_value) {
		hash = hash_murmur3_one_32(return_type, hash);
	}
	hash = hash_murmur3_one_32(argument_count, hash);
	for (int i = 0; i < argument_count; i++) {
		hash = hash_murmur3_one_32(get_argument_type(i), hash);
	}
	return hash_fmix32(hash);
}

// --- Registration ---

void register_builtin_method(Variant::Type p_type, const StringName &p_name, const BuiltinMethodEntry &p_entry) {
	const StringName &name = p_name;
	// Reported in the words of the per-type registration templates, which readers of the log know.
	if (unlikely(builtin_method_info[p_type].has(name))) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"builtin_method_info[T::get_base_type()].has(name)\" is true.");
		return;
	}
	const BuiltinMethodEntry &imi = p_entry;
	ERR_FAIL_COND(!imi.is_vararg && imi.argument_count != imi.argument_names.size());
	builtin_method_info[p_type].insert(name, imi);
	if (!builtin_method_order[p_type]) {
		builtin_method_order[p_type] = memnew(List<StringName>);
	}
	builtin_method_order[p_type]->push_back(name);
}

void register_builtin_compat_method(Variant::Type p_type, const StringName &p_name, const BuiltinMethodEntry &p_entry) {
	const StringName &name = p_name;
	if (unlikely(!builtin_method_info[p_type].has(name))) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"!builtin_method_info[T::get_base_type()].has(name)\" is true.");
		return;
	}
	const BuiltinMethodEntry &imi = p_entry;
	ERR_FAIL_COND(!imi.is_vararg && imi.argument_count != imi.argument_names.size());
	if (!builtin_compat_methods[p_type].has(name)) {
		builtin_compat_methods[p_type].insert(name, LocalVector<BuiltinMethodEntry>());
	}
	builtin_compat_methods[p_type][name].push_back(imi);
}

void Variant::_register_variant_methods() {
	_VariantCall::constant_data = memnew_arr(_VariantCall::TypeConstants, VARIANT_MAX);
	_VariantCall::enum_data = memnew_arr(_VariantCall::TypeEnums, VARIANT_MAX);
	register_string_methods();
	register_math_methods();
	register_misc_methods();
	register_dictionary_methods();
	register_array_methods();
	register_packed_array_methods();
	register_constants_and_enums();
}

void Variant::_unregister_variant_methods() {
	for (int i = 0; i < VARIANT_MAX; i++) {
		if (builtin_method_order[i]) {
			memdelete(builtin_method_order[i]);
			builtin_method_order[i] = nullptr;
		}
	}
	for (AHashMap<StringName, BuiltinMethodEntry> &methods : builtin_method_info) {
		methods.clear();
	}
	for (AHashMap<StringName, LocalVector<BuiltinMethodEntry>> &methods : builtin_compat_methods) {
		methods.clear();
	}
	if (_VariantCall::constant_data) {
		memdelete_arr(_VariantCall::constant_data);
		_VariantCall::constant_data = nullptr;
	}
	if (_VariantCall::enum_data) {
		memdelete_arr(_VariantCall::enum_data);
		_VariantCall::enum_data = nullptr;
	}
}

// --- Calls by name ---

void Variant::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (type == OBJECT) {
		Object *object = get_validated_object();
		if (!object) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		r_ret = object->callp(p_method, p_args, p_argcount, r_error);
		return;
	}
	r_error.error = Callable::CallError::CALL_OK;
	const BuiltinMethodEntry *method = find_method(type, p_method);
	if (!method) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}
	method->call(this, p_args, p_argcount, r_ret, method->default_arguments, r_error);
}

void Variant::call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) const {
	if (type == OBJECT) {
		Object *object = get_validated_object();
		if (!object) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		r_ret = object->call_const(p_method, p_args, p_argcount, r_error);
		return;
	}
	r_error.error = Callable::CallError::CALL_OK;
	const BuiltinMethodEntry *method = find_method(type, p_method);
	if (!method) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}
	// Static methods are not const either: they are called on types, not values.
	if (!method->is_const) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
		return;
	}
	// A const method never writes through its base.
	method->call(const_cast<Variant *>(this), p_args, p_argcount, r_ret, method->default_arguments, r_error);
}

bool Variant::has_method(const StringName &p_method) const {
	if (type == OBJECT) {
		Object *object = get_validated_object();
		return object && object->has_method(p_method);
	}
	return builtin_method_info[type].has(p_method);
}

void Variant::get_method_list(List<MethodInfo> *p_list) const {
	if (type == OBJECT) {
		Object *object = get_validated_object();
		if (object) {
			object->get_method_list(p_list);
		}
		return;
	}
	if (!builtin_method_order[type]) {
		return;
	}
	for (const StringName &name : *builtin_method_order[type]) {
		const BuiltinMethodEntry *method = find_method(type, name);
		ERR_CONTINUE(!method);
		p_list->push_back(method_info_of(name, *method));
	}
}

void Variant::call_static(Type p_type, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;
	// Not a documented input, but a bad code must not index past the tables.
	if (unlikely(p_type < 0 || p_type >= VARIANT_MAX)) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}

	const BuiltinMethodEntry *method = find_method(p_type, p_method);
	if (!method) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}
	if (!method->is_static) {
		r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	method->call(nullptr, p_args, p_argcount, r_ret, method->default_arguments, r_error);
}

// --- Signature queries ---

// Looks the method up after checking the type, reporting a missing one; returns m_fail on failure.
#define GET_METHOD_OR_FAIL(m_fail)                                 \
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, m_fail);        \
	const BuiltinMethodEntry *method = find_method(p_type, p_method); \
	ERR_FAIL_NULL_V(method, m_fail)

bool Variant::has_builtin_method(Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return builtin_method_info[p_type].has(p_method);
}

Variant::ValidatedBuiltInMethod Variant::get_validated_builtin_method(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(nullptr);
	return method->validated_call;
}

Variant::PTRBuiltInMethod Variant::get_ptr_builtin_method(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(nullptr);
	return method->ptrcall;
}

Variant::PTRBuiltInMethod Variant::get_ptr_builtin_method_with_compatibility(Type p_type, const StringName &p_method, uint32_t p_hash) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const BuiltinMethodEntry *method = find_method(p_type, p_method);
	if (method && method->get_hash() == p_hash) {
		return method->ptrcall;
	}
	const LocalVector<BuiltinMethodEntry> *compat = builtin_compat_methods[p_type].getptr(p_method);
	if (compat) {
		for (const BuiltinMethodEntry &entry : *compat) {
			if (entry.get_hash() == p_hash) {
				return entry.ptrcall;
			}
		}
	}
	return nullptr;
}

MethodInfo Variant::get_builtin_method_info(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(MethodInfo());
	return method_info_of(p_method, *method);
}

int Variant::get_builtin_method_argument_count(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(0);
	return method->argument_count;
}

Variant::Type Variant::get_builtin_method_argument_type(Type p_type, const StringName &p_method, int p_argument) {
	GET_METHOD_OR_FAIL(Variant::NIL);
	ERR_FAIL_INDEX_V(p_argument, method->argument_count, Variant::NIL);
	return method->get_argument_type(p_argument);
}

String Variant::get_builtin_method_argument_name(Type p_type, const StringName &p_method, int p_argument) {
	GET_METHOD_OR_FAIL(String());
	ERR_FAIL_INDEX_V(p_argument, method->argument_count, String());
	return method->argument_names[p_argument];
}

Vector<Variant> Variant::get_builtin_method_default_arguments(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(Vector<Variant>());
	return method->default_arguments;
}

bool Variant::has_builtin_method_return_value(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(false);
	return method->has_return_value;
}

Variant::Type Variant::get_builtin_method_return_type(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(Variant::NIL);
	return method->return_type;
}

bool Variant::is_builtin_method_const(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(false);
	return method->is_const;
}

bool Variant::is_builtin_method_static(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(false);
	return method->is_static;
}

bool Variant::is_builtin_method_vararg(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(false);
	return method->is_vararg;
}

uint32_t Variant::get_builtin_method_hash(Type p_type, const StringName &p_method) {
	GET_METHOD_OR_FAIL(0);
	return method->get_hash();
}

#undef GET_METHOD_OR_FAIL

Vector<uint32_t> Variant::get_builtin_method_compatibility_hashes(Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Vector<uint32_t>());
	Vector<uint32_t> hashes;
	const LocalVector<BuiltinMethodEntry> *compat = builtin_compat_methods[p_type].getptr(p_method);
	if (compat) {
		for (const BuiltinMethodEntry &entry : *compat) {
			hashes.push_back(entry.get_hash());
		}
	}
	return hashes;
}

void Variant::get_builtin_method_list(Type p_type, List<StringName> *p_list) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	if (!builtin_method_order[p_type]) {
		return;
	}
	for (const StringName &name : *builtin_method_order[p_type]) {
		p_list->push_back(name);
	}
}

int Variant::get_builtin_method_count(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	return builtin_method_order[p_type] ? builtin_method_order[p_type]->size() : 0;
}
