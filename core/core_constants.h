// CoreConstants: the global scope's integer constants, each in a named global enum, read by
// index, by constant name and by enum name.
//
// Filled once while the core types register and emptied while they are torn down; between the
// two it is read-only, so lookups from any thread need no lock.
//
//     register_global_constants();
//     int index = CoreConstants::get_global_constant_index("KEY_A");
//     int64_t value = CoreConstants::get_global_constant_value(index);
//     unregister_global_constants();
#pragma once

#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"

#include <cstdint>

class CoreConstants {
public:
	// Index accessors take 0 <= p_index < get_global_constant_count(); anything else stops the program.
	static int get_global_constant_count();
	static StringName get_global_constant_enum(int p_index);
	static bool is_global_constant_bitfield(int p_index);
	static bool get_ignore_value_in_docs(int p_index);
	static const char *get_global_constant_name(int p_index);
	static int64_t get_global_constant_value(int p_index);

	static bool is_global_constant(const StringName &p_name);
	// -1, and a report, for a name that is not registered.
	static int get_global_constant_index(const StringName &p_name);
	static bool is_global_enum(const StringName &p_enum);
	// Writes each constant of p_enum into p_values, overwriting equal keys and keeping the others.
	static void get_enum_values(const StringName &p_enum, HashMap<StringName, int64_t> *p_values);
	// Appends the enum names in the order each enum was first registered.
	static void get_global_enums(List<StringName> *r_values);

	// Adds one constant; p_name must be static text, it is kept and never copied.
	static void add_global_constant(const StringName &p_enum_name, bool p_is_bitfield, const char *p_name, int64_t p_value);
};

// Registers the engine's 512 global constants in their fixed order.
void register_global_constants();
// Empties the registry; registering again gives every constant the same index.
void unregister_global_constants();
