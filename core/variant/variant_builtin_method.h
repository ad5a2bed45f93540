// The builtin method records of the Variant types, as the static calls and member lookups read them.
#pragma once

#include "core/templates/hash_map.h"
#include "core/variant/variant.h"

struct VariantBuiltInMethodInfo {
	// p_base is null for a static call.
	typedef void (*Call)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defaultargs, Callable::CallError &r_error);

	Call call = nullptr;
	Vector<Variant> default_arguments;
	bool is_static = false;
};

// The builtin methods of one type by name. Filled once by Variant::_register_variant_methods and
// read without locks afterwards.
HashMap<StringName, VariantBuiltInMethodInfo> &variant_builtin_methods(Variant::Type p_type);
