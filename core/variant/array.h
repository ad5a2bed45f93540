// Array: a shared, reference-counted list of Variant values.
#pragma once

#include "core/error/error_list.h"
#include "core/typedefs.h"

#include <initializer_list>

class Variant;
struct ArrayPrivate;

// Copies share one body: a change through any copy is seen by all of them.
//
//     Array a = { 1, "two" };
//     Array b = a;          // same body
//     b.resize(3);          // a.size() is 3 as well
class Array {
	mutable ArrayPrivate *_p = nullptr;
	void _ref(const Array &p_from) const;
	void _unref() const;

public:
	int size() const;
	bool is_empty() const;
	// Grows with nil values or drops trailing ones; refused on a read-only array.
	Error resize(int p_new_size);

	// Index must lie in 0 to size() - 1.
	const Variant &operator[](int p_index) const;
	const Variant &get(int p_index) const { return operator[](p_index); }
	// Writable element; on a read-only array a scratch copy, so writes never reach the array.
	Variant &operator[](int p_index);

	bool is_read_only() const;
	void make_read_only();

	// The body's address: equal for every copy of one array.
	uint64_t id() const;
	bool is_same_instance(const Array &p_array) const { return _p == p_array._p; }

	bool operator==(const Array &p_array) const { return recursive_equal(p_array, 0); }
	bool operator!=(const Array &p_array) const { return !recursive_equal(p_array, 0); }
	bool recursive_equal(const Array &p_array, int p_recursion_count) const;
	uint32_t hash() const { return recursive_hash(0); }
	uint32_t recursive_hash(int p_recursion_count) const;

	void operator=(const Array &p_array);

	Array();
	Array(const Array &p_from);
	Array(std::initializer_list<Variant> p_init);
	~Array();
};
