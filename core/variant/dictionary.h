// Dictionary: a shared, reference-counted map from Variant keys to Variant values, in insertion order.
#pragma once

#include "core/templates/local_vector.h"

class Variant;
struct DictionaryPrivate;

// Copies share one body. Keys are compared by value, a String and a StringName with the same text
// being one key.
//
//     Dictionary d;
//     d["hp"] = 10;
//     Dictionary e = d;   // same body: e["hp"] is 10, and stays so for every later write
class Dictionary {
	mutable DictionaryPrivate *_p = nullptr;
	void _ref(const Dictionary &p_from) const;
	void _unref() const;

public:
	int size() const;
	bool is_empty() const;

	// The value under p_key, inserting nil first when absent; on a read-only dictionary a scratch
	// copy, so writes never reach the dictionary.
	Variant &operator[](const Variant &p_key);
	// The value under p_key, or null when absent.
	const Variant *getptr(const Variant &p_key) const;
	bool has(const Variant &p_key) const;

	// Copies of the keys, in entry (insertion) order.
	LocalVector<Variant> get_key_list() const;

	bool is_read_only() const;
	void make_read_only();

	// The body's address: equal for every copy of one dictionary.
	uint64_t id() const;
	bool is_same_instance(const Dictionary &p_dictionary) const { return _p == p_dictionary._p; }

	bool operator==(const Dictionary &p_dictionary) const { return recursive_equal(p_dictionary, 0); }
	bool operator!=(const Dictionary &p_dictionary) const { return !recursive_equal(p_dictionary, 0); }
	bool recursive_equal(const Dictionary &p_dictionary, int p_recursion_count) const;
	uint32_t hash() const { return recursive_hash(0); }
	uint32_t recursive_hash(int p_recursion_count) const;

	void operator=(const Dictionary &p_dictionary);

	Dictionary();
	Dictionary(const Dictionary &p_from);
	~Dictionary();
};
