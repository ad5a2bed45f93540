// The registry of global utility functions: records by name, calls by name, signature hashes.
#include "core/variant/variant_utility.h"

#include "core/object/property_info.h"
#include "core/string/vformat.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/variant_utility_binder.h"

namespace {

// Written only during start-up and shut-down; every lookup afterwards reads without a lock.
AHashMap<StringName, UtilityFunctionRecord> utility_function_table;
List<StringName> utility_function_names;

} // namespace

void register_utility_function(const char *p_name, const Vector<String> &p_argnames, const UtilityFunctionRecord &p_binding) {
	String name = p_name;
	// A literal that would clash with a C++ keyword carries a leading "_" ("_typeof").
	if (name.begins_with("_")) {
		name = name.substr(1);
	}
	const StringName sname = name;
	ERR_FAIL_COND(utility_function_table.has(sname));

	UtilityFunctionRecord bfi = p_binding;
	const Vector<String> &argnames = p_argnames;
	bfi.argnames = argnames;
	if (!bfi.is_vararg) {
		ERR_FAIL_COND_MSG(argnames.size() != bfi.argcount, vformat("Wrong number of arguments binding utility function: '%s'.", name));
	}
	utility_function_table.insert(sname, bfi);
	utility_function_names.push_back(sname);
}

void Variant::_unregister_variant_utility_functions() {
	utility_function_table.reset();
	utility_function_names.clear();
}

void Variant::call_utility_function(const StringName &p_name, Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	if (!bfi) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		r_error.argument = 0;
		r_error.expected = 0;
		return;
	}
	if (!bfi->is_vararg) {
		if (p_argcount < bfi->argcount) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = bfi->argcount;
			return;
		}
		if (p_argcount > bfi->argcount) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
			r_error.expected = bfi->argcount;
			return;
		}
	}
	bfi->call(r_ret, p_args, p_argcount, r_error);
}

bool Variant::has_utility_function(const StringName &p_name) {
	return utility_function_table.has(p_name);
}

void Variant::get_utility_function_list(List<StringName> *r_functions) {
	for (const StringName &name : utility_function_names) {
		r_functions->push_back(name);
	}
}

int Variant::get_utility_function_count() {
	return utility_function_names.size();
}

String Variant::get_utility_function_argument_name(const StringName &p_name, int p_arg) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	if (!bfi) {
		return String();
	}
	ERR_FAIL_INDEX_V(p_arg, bfi->argnames.size(), String());
	ERR_FAIL_COND_V(bfi->is_vararg, String());
	return bfi->argnames[p_arg];
}

uint32_t Variant::get_utility_function_hash(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	ERR_FAIL_NULL_V(bfi, 0);
	// Covers the signature only, never the name: extensions built against a function keep working
	// as long as its types do. The steps and constants are part of the extension contract.
	uint32_t hash = hash_murmur3_one_32(bfi->is_vararg);
	hash = hash_murmur3_one_32(bfi->has_return_value, hash);
	if (bfi->has_return_value) {
		hash = hash_murmur3_one_32(bfi->return_type, hash);
	}
	hash = hash_murmur3_one_32(bfi->argcount, hash);
	for (int i = 0; i < bfi->argcount; i++) {
		hash = hash_murmur3_one_32(bfi->argument_type(i), hash);
	}
	return hash_fmix32(hash);
}

Variant::ValidatedUtilityFunction Variant::get_validated_utility_function(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->validated_call : nullptr;
}

Variant::PTRUtilityFunction Variant::get_ptr_utility_function(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->ptr_call : nullptr;
}

Variant::UtilityCategory Variant::get_utility_function_type(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->category : UTILITY_CATEGORY_MATH;
}

MethodInfo Variant::get_utility_function_info(const StringName &p_name) {
	MethodInfo info;
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	if (!bfi) {
		return info;
	}
	info.name = p_name;
	if (bfi->has_return_value && bfi->return_type == NIL) {
		info.return_val.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
	}
	info.return_val.type = bfi->return_type;
	if (bfi->is_vararg) {
		info.flags |= METHOD_FLAG_VARARG;
	}
	for (int i = 0; i < bfi->argnames.size(); i++) {
		info.arguments.push_back(PropertyInfo(bfi->argument_type(i), bfi->argnames[i]));
	}
	return info;
}

int Variant::get_utility_function_argument_count(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->argcount : 0;
}

Variant::Type Variant::get_utility_function_argument_type(const StringName &p_name, int p_arg) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->argument_type(p_arg) : NIL;
}

bool Variant::has_utility_function_return_value(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->has_return_value : false;
}

Variant::Type Variant::get_utility_function_return_type(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->return_type : NIL;
}

bool Variant::is_utility_function_vararg(const StringName &p_name) {
	const UtilityFunctionRecord *bfi = utility_function_table.getptr(p_name);
	return bfi ? bfi->is_vararg : false;
}
