// Global utility functions: their table and the lookups by name.
#include "core/variant/variant_utility.h"

#include "core/object/property_info.h"

namespace {

HashMap<StringName, VariantUtilityFunctionInfo> utility_function_table;

} // namespace

HashMap<StringName, VariantUtilityFunctionInfo> &variant_utility_function_table() {
	return utility_function_table;
}

void Variant::_register_variant_utility_functions() {
	// The utility functions join the engine with their bindings; until then every lookup misses.
}

void Variant::_unregister_variant_utility_functions() {
	utility_function_table.clear();
}

Variant::ValidatedUtilityFunction Variant::get_validated_utility_function(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->validated_call_utility : nullptr;
}

Variant::PTRUtilityFunction Variant::get_ptr_utility_function(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->ptr_call_utility : nullptr;
}

int Variant::get_utility_function_type(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->type : 0;
}

MethodInfo Variant::get_utility_function_info(const StringName &p_name) {
	MethodInfo info;
	const VariantUtilityFunctionInfo *function = utility_function_table.getptr(p_name);
	if (!function) {
		return info;
	}
	info.name = p_name;
	if (function->returns_value && function->return_type == NIL) {
		info.return_val.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
	}
	info.return_val.type = function->return_type;
	if (function->is_vararg) {
		info.flags |= METHOD_FLAG_VARARG;
	}
	for (int i = 0; i < function->argnames.size(); i++) {
		info.arguments.push_back(PropertyInfo(function->get_arg_type(i), function->argnames[i]));
	}
	return info;
}

int Variant::get_utility_function_argument_count(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->argcount : 0;
}

Variant::Type Variant::get_utility_function_argument_type(const StringName &p_name, int p_arg) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->get_arg_type(p_arg) : NIL;
}

bool Variant::has_utility_function_return_value(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->returns_value : false;
}

Variant::Type Variant::get_utility_function_return_type(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->return_type : NIL;
}

bool Variant::is_utility_function_vararg(const StringName &p_name) {
	const VariantUtilityFunctionInfo *info = utility_function_table.getptr(p_name);
	return info ? info->is_vararg : false;
}
