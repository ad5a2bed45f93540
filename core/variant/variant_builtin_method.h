// The builtin method registry of the Variant types: method records, their tables and registration.
#pragma once

#include "core/templates/a_hash_map.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"

// One registered builtin method: its three entry points, its signature and its defaults.
struct BuiltinMethodEntry {
	// Dynamic call: counts, converts and checks the arguments, filling r_error. p_base is ignored
	// by static methods.
	typedef void (*Call)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defaultargs, Callable::CallError &r_error);
	typedef Variant::ValidatedBuiltInMethod ValidatedCall;
	typedef Variant::PTRBuiltInMethod PTRCall;
	typedef Variant::Type (*ArgumentType)(int p_arg);

	Call call = nullptr;
	ValidatedCall validated_call = nullptr;
	PTRCall ptrcall = nullptr;
	// Values of the last arguments, in argument order.
	Vector<Variant> default_arguments;
	Vector<String> argument_names;
	bool is_const = false;
	bool is_static = false;
	bool has_return_value = false;
	bool is_vararg = false;
	// NIL with has_return_value set means any value.
	Variant::Type return_type = Variant::NIL;
	int argument_count = 0;
	// NIL for a parameter of any type and for every index outside the parameters.
	ArgumentType get_argument_type = nullptr;

	// The signature hash native extensions bind by; names and defaults do not enter it.
	uint32_t get_hash() const;
};

// The builtin methods of one type by name. Filled once by Variant::_register_variant_methods and
// read without locks afterwards.
AHashMap<StringName, BuiltinMethodEntry> &variant_builtin_methods(Variant::Type p_type);

// Adds one method of p_type; a duplicate name or names that disagree with the argument count are
// reported and drop the registration.
void register_builtin_method(Variant::Type p_type, const StringName &p_name, const BuiltinMethodEntry &p_entry);
// Keeps an older signature of a method p_type already has; reachable only through its hash.
void register_builtin_compat_method(Variant::Type p_type, const StringName &p_name, const BuiltinMethodEntry &p_entry);

// The registration steps run by Variant::_register_variant_methods, in this order.
void register_string_methods();
void register_math_methods();
void register_misc_methods();
// Transform2D, Basis, AABB, Transform3D and Projection: run by register_misc_methods between the
// Signal and the Dictionary tables.
void register_transform_methods();
void register_dictionary_methods();
void register_array_methods();
void register_packed_array_methods();
void register_constants_and_enums();

// Engine functions behind builtin methods that have no member of their own, and the per-type
// constant and enum tables.
struct _VariantCall {
	struct TypeConstants {
		HashMap<StringName, int64_t> value;
		List<StringName> value_list;
		HashMap<StringName, Variant> variant_constants;
		List<StringName> variant_list;
	};
	struct TypeEnums {
		HashMap<StringName, HashMap<StringName, int32_t>> value;
		HashMap<StringName, StringName> value_to_enum;
	};

	static TypeConstants *constant_data;
	static TypeEnums *enum_data;

	// Replaces a value already stored under the name and lists the name again: nothing is checked.
	static void add_value_constant(Variant::Type p_type, const StringName &p_constant_name, const Variant &p_constant_value);
	// Refuses a member name that is already an integer constant, an enum or a member of any enum of
	// the type.
	static void add_enum_constant(Variant::Type p_type, const StringName &p_enum_type_name, const StringName &p_enumeration_name, int32_t p_enum_value);

	// A negative index is an error here, not counted from the end.
	static Variant func_Array_get(Array *p_instance, int64_t p_index);
	static void func_Array_set(Array *p_instance, int64_t p_index, const Variant &p_value);
};
