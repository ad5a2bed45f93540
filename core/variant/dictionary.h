// Dictionary: a shared, reference-counted map from Variant keys to Variant values, in insertion order.
#pragma once

#include "core/templates/key_value.h"
#include "core/templates/local_vector.h"
#include "core/typedefs.h"
#include "core/variant/resource_deep_duplicate_mode.h"

#include <initializer_list>

class Array;
class StringName;
class Variant;
struct ContainerType;
struct ContainerTypeValidate;
struct DictionaryPrivate;

// Copies share one body; duplicate() makes a separate one. Keys are compared by value and type
// (1, 1.0 and "1" are three keys), except that a String and a StringName with the same text are
// one key. Every walk follows the order in which keys were first inserted.
//
//     Dictionary d;
//     d["hp"] = 10;
//     Dictionary e = d;   // same body: e["hp"] is 10, and stays so for every later write
//
// Keys and values may each be typed (set_typed, once, while empty and unshared): every key or value
// taken in is then checked and strictly converted. A read-only dictionary refuses changes with a
// report; its writable accessors hand out a scratch value, so writes through them never reach it.
class Dictionary {
	mutable DictionaryPrivate *_p = nullptr;
	void _ref(const Dictionary &p_from) const;
	void _unref() const;

public:
	// Forward iteration over the entries in order.
	struct ConstIterator {
		const KeyValue<Variant, Variant> &operator*() const;
		const KeyValue<Variant, Variant> *operator->() const;
		ConstIterator &operator++();
		bool operator==(const ConstIterator &p_other) const { return element == p_other.element; }
		bool operator!=(const ConstIterator &p_other) const { return element != p_other.element; }

		ConstIterator() {}
		explicit ConstIterator(const void *p_element) :
				element(p_element) {}

	private:
		// The map's element; opaque here so that this header needs no map.
		const void *element = nullptr;
	};

	ConstIterator begin() const;
	ConstIterator end() const { return ConstIterator(); }

	// --- Access ---
	// The value under p_key, inserting it with the value type's default when absent. On a read-only
	// dictionary, or for a key the key type refuses, a scratch value instead.
	Variant &operator[](const Variant &p_key);
	// The value of a present key; an absent key is reported and gives nil.
	const Variant &operator[](const Variant &p_key) const;
	// The value under p_key, or null when absent. The writable form gives a scratch copy when read-only.
	const Variant *getptr(const Variant &p_key) const;
	Variant *getptr(const Variant &p_key);
	Variant get_valid(const Variant &p_key) const;
	Variant get(const Variant &p_key, const Variant &p_default) const;
	// The value under p_key, inserting p_default first when absent.
	Variant get_or_add(const Variant &p_key, const Variant &p_default);
	// False when refused (read-only, or a key or value of the wrong type).
	bool set(const Variant &p_key, const Variant &p_value);

	bool has(const Variant &p_key) const;
	bool has_all(const Array &p_keys) const;
	// The first key, in order, whose value equals p_value (Variant ==), or nil.
	Variant find_key(const Variant &p_value) const;
	bool erase(const Variant &p_key);

	int size() const;
	bool is_empty() const;
	void clear();
	void reserve(int p_new_capacity);
	// Orders the entries by key, ascending and stable.
	void sort();

	// --- Walks ---
	// New arrays in entry order, typed like the keys or values.
	Array keys() const;
	Array values() const;
	// Copies of the keys, in entry order.
	LocalVector<Variant> get_key_list() const;
	// Nil for an index outside 0 to size() - 1.
	Variant get_key_at_index(int p_index) const;
	Variant get_value_at_index(int p_index) const;
	// The key after p_key in order (the first for null), or null at the end or for an absent key.
	const Variant *next(const Variant *p_key = nullptr) const;

	// --- Typing, merging and assignment (dictionary_typed.cpp) ---
	// Once only, while the dictionary is empty and has one holder.
	void set_typed(const ContainerType &p_key_type, const ContainerType &p_value_type);
	void set_typed(uint32_t p_key_type, const StringName &p_key_class_name, const Variant &p_key_script, uint32_t p_value_type, const StringName &p_value_class_name, const Variant &p_value_script);
	bool is_typed() const;
	bool is_typed_key() const;
	bool is_typed_value() const;
	bool is_same_typed(const Dictionary &p_other) const;
	bool is_same_typed_key(const Dictionary &p_other) const;
	bool is_same_typed_value(const Dictionary &p_other) const;
	ContainerType get_key_type() const;
	ContainerType get_value_type() const;
	uint32_t get_typed_key_builtin() const;
	uint32_t get_typed_value_builtin() const;
	StringName get_typed_key_class_name() const;
	StringName get_typed_value_class_name() const;
	Variant get_typed_key_script() const;
	Variant get_typed_value_script() const;
	const ContainerTypeValidate *get_key_validator() const;
	const ContainerTypeValidate *get_value_validator() const;

	// Adds p_dictionary's entries through this dictionary's checks; p_overwrite replaces the values
	// of shared keys.
	void merge(const Dictionary &p_dictionary, bool p_overwrite);
	Dictionary merged(const Dictionary &p_dictionary, bool p_overwrite) const;
	// Replaces the entries with p_dictionary's, converted to this dictionary's types.
	void assign(const Dictionary &p_dictionary);

	// --- Comparison and hashing ---
	// By content, ignoring order and types; values compare with NaN unequal to NaN.
	bool operator==(const Dictionary &p_dictionary) const { return recursive_equal(p_dictionary, 0); }
	bool operator!=(const Dictionary &p_dictionary) const { return !recursive_equal(p_dictionary, 0); }
	bool recursive_equal(const Dictionary &p_dictionary, int p_recursion_count) const;
	// By content and order.
	uint32_t hash() const { return recursive_hash(0); }
	uint32_t recursive_hash(int p_recursion_count) const;

	// --- Identity, duplication and the read-only state ---
	// The body's address: equal for every copy of one dictionary.
	uint64_t id() const;
	bool is_same_instance(const Dictionary &p_dictionary) const { return _p == p_dictionary._p; }

	Dictionary duplicate(bool p_deep) const;
	Dictionary duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const;
	Dictionary recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const;

	// One way: there is no undo.
	void make_read_only();
	bool is_read_only() const;

	void operator=(const Dictionary &p_dictionary);

	Dictionary();
	Dictionary(const Dictionary &p_from);
	// A new typed dictionary filled from p_base (converted); refusals are reported and leave it
	// untyped or empty.
	Dictionary(const Dictionary &p_base, uint32_t p_key_type, const StringName &p_key_class_name, const Variant &p_key_script, uint32_t p_value_type, const StringName &p_value_class_name, const Variant &p_value_script);
	// A repeated key keeps its first position and takes the last value.
	Dictionary(std::initializer_list<KeyValue<Variant, Variant>> p_init);
	~Dictionary();
};
