// The table of global utility functions, as the lookups by name read it.
#pragma once

#include "core/templates/hash_map.h"
#include "core/variant/variant.h"

struct VariantUtilityFunctionInfo {
	void (*call_utility)(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) = nullptr;
	Variant::ValidatedUtilityFunction validated_call_utility = nullptr;
	Variant::PTRUtilityFunction ptr_call_utility = nullptr;
	Vector<String> argnames;
	bool is_vararg = false;
	bool returns_value = false;
	int argcount = 0;
	Variant::Type (*get_arg_type)(int p_arg) = nullptr;
	Variant::Type return_type = Variant::NIL;
	// The function's category code (math, random or general).
	int type = 0;
};

// Filled once by Variant::_register_variant_utility_functions and read without locks afterwards.
HashMap<StringName, VariantUtilityFunctionInfo> &variant_utility_function_table();
