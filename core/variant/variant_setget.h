// The member-access registries of Variant: named members, indexed elements and keyed entries.
#pragma once

#include "core/string/string_name.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"

// One named member of a builtin type. The generic forms check the value's type; the validated and
// pointer forms trust their caller (see the typedefs in Variant).
struct VariantMemberEntry {
	typedef void (*Setter)(Variant *p_base, const Variant *p_value, bool &r_valid);
	typedef void (*Getter)(const Variant *p_base, Variant *r_value);

	Setter setter = nullptr;
	Getter getter = nullptr;
	Variant::ValidatedSetter validated_setter = nullptr;
	Variant::ValidatedGetter validated_getter = nullptr;
	Variant::PTRSetter ptr_setter = nullptr;
	Variant::PTRGetter ptr_getter = nullptr;
	Variant::Type member_type = Variant::NIL;
};

// Element access by integer index of one builtin type. An unregistered type keeps the zero entry.
struct VariantIndexedEntry {
	typedef void (*Setter)(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_valid, bool *r_oob);
	typedef uint64_t (*SizeQuery)(const Variant *p_base);

	Setter setter = nullptr;
	// Also the validated getter: reading has no type to test.
	Variant::ValidatedIndexedGetter getter = nullptr;
	Variant::ValidatedIndexedSetter validated_setter = nullptr;
	Variant::ValidatedIndexedGetter validated_getter = nullptr;
	Variant::PTRIndexedSetter ptr_setter = nullptr;
	Variant::PTRIndexedGetter ptr_getter = nullptr;
	SizeQuery get_size = nullptr;
	Variant::Type element_type = Variant::NIL;
	uint32_t element_usage = 0;
	bool valid = false;
};

// Access by key of any type (dictionaries and objects).
struct VariantKeyedEntry {
	Variant::ValidatedKeyedSetter setter = nullptr;
	Variant::ValidatedKeyedGetter getter = nullptr;
	Variant::ValidatedKeyedChecker checker = nullptr;
	Variant::PTRKeyedSetter ptr_setter = nullptr;
	Variant::PTRKeyedGetter ptr_getter = nullptr;
	Variant::PTRKeyedChecker ptr_checker = nullptr;
	bool valid = false;
};

// The tables, indexed by type code. Written only by the registration functions below, during core
// start-up and shutdown, and read without locks in between.
struct VariantSetGetTables {
	// Position i of a type's name list names entry i of its entry list, in the order members were
	// registered, which is the order scripts and the editor list them in.
	static LocalVector<VariantMemberEntry> members[Variant::VARIANT_MAX];
	static LocalVector<StringName> member_names[Variant::VARIANT_MAX];
	static VariantIndexedEntry indexed[Variant::VARIANT_MAX];
	static VariantKeyedEntry keyed[Variant::VARIANT_MAX];
};

// Appends the 62 named members of the math and colour types; unregistering empties the lists and
// releases the names.
void register_named_setters_getters();
void unregister_named_setters_getters();
// Fill the indexed and keyed tables; running again writes the same entries.
void register_indexed_setters_getters();
void register_keyed_setters_getters();

