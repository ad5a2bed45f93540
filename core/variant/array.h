// Array: a shared, reference-counted list of Variant values, optionally typed and optionally read-only.
#pragma once

#include "core/error/error_list.h"
#include "core/templates/span.h"
#include "core/typedefs.h"
#include "core/variant/resource_deep_duplicate_mode.h"

#include <climits>
#include <initializer_list>

class Callable;
class StringName;
class Variant;
struct ArrayPrivate;
struct ContainerType;

// Copies share one body: a change through any copy is seen by all of them; duplicate() makes a
// separate one.
//
//     Array a = { 1, "two" };
//     Array b = a;          // same body
//     b.resize(3);          // a.size() is 3 as well
//
// A typed array checks (and strictly converts) every value stored through set, push_back,
// push_front, insert, fill, append_array and assign; writes through the mutable operator[] and
// iteration are not checked. A read-only array refuses every change with a report, and its mutable
// accessors hand out a scratch copy, so writes through them never reach the array.
class Array {
	mutable ArrayPrivate *_p = nullptr;
	void _ref(const Array &p_from) const;
	void _unref() const;

public:
	// Mutable iteration. On a read-only array each element is copied into the body's scratch value
	// and the scratch is yielded, so writes through the iterator never reach the array.
	struct Iterator {
		Variant &operator*() const;
		_FORCE_INLINE_ Variant *operator->() const { return &operator*(); }
		Iterator &operator++();
		Iterator &operator--();
		_FORCE_INLINE_ bool operator==(const Iterator &p_other) const { return element_ptr == p_other.element_ptr; }
		_FORCE_INLINE_ bool operator!=(const Iterator &p_other) const { return element_ptr != p_other.element_ptr; }

		_FORCE_INLINE_ Iterator(Variant *p_element_ptr, Variant *p_read_only = nullptr) :
				element_ptr(p_element_ptr), read_only(p_read_only) {}
		_FORCE_INLINE_ Iterator() {}

	private:
		Variant *element_ptr = nullptr;
		Variant *read_only = nullptr;
	};

	Iterator begin();
	Iterator end();
	const Variant *begin() const;
	const Variant *end() const;
	// The elements as a read-only view; valid until the array changes.
	Span<Variant> span() const;

	// --- Size and element access ---
	int size() const;
	bool is_empty() const;
	void clear();
	// Grows with the element type's default value (nil when untyped or typed Object) or drops
	// trailing elements. ERR_LOCKED when read-only.
	Error resize(int p_new_size);
	Error reserve(int p_new_size);

	// Index must lie in 0 to size() - 1.
	const Variant &operator[](int p_index) const;
	const Variant &get(int p_index) const { return operator[](p_index); }
	// Writable element, unchecked; on a read-only array a scratch copy.
	Variant &operator[](int p_index);
	// Checked (and converted) store; index in 0 to size() - 1.
	void set(int p_index, const Variant &p_value);

	// Copies of the first, last or a random element; nil with a report when empty.
	Variant front() const;
	Variant back() const;
	Variant pick_random() const;

	// --- Adding and removing ---
	void push_back(const Variant &p_value);
	_FORCE_INLINE_ void append(const Variant &p_value) { push_back(p_value); }
	void push_front(const Variant &p_value);
	// A negative position counts from the end; p_pos equal to size() appends.
	Error insert(int p_pos, const Variant &p_value);
	void append_array(const Array &p_array);
	// Sets every element to p_value; the size is kept.
	void fill(const Variant &p_value);
	// Removes the first element equal (Variant ==) to p_value.
	void erase(const Variant &p_value);
	void remove_at(int p_pos);
	Variant pop_back();
	Variant pop_front();
	Variant pop_at(int p_pos);

	// --- Whole-array operations ---
	// Replaces the contents with p_array's, converted to this array's element type.
	void assign(const Array &p_array);
	Array duplicate(bool p_deep) const;
	Array duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const;
	Array recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const;

	// --- Search, counting and ordering (array_search.cpp) ---
	// Matches compare a String and a StringName with the same text as equal.
	int find(const Variant &p_value, int p_from) const;
	int rfind(const Variant &p_value, int p_from) const;
	int count(const Variant &p_value) const;
	bool has(const Variant &p_value) const;
	// Binary search in an array sorted by the value order; p_before picks the first position among
	// equal elements, otherwise the one after the last.
	int bsearch(const Variant &p_value, bool p_before) const;
	// Nil when empty or when two elements cannot be compared.
	Variant min() const;
	Variant max() const;
	// Elements p_begin, p_begin + p_step, ... before p_end; negative bounds count from the end.
	Array slice(int p_begin, int p_end, int p_step, bool p_deep) const;
	void sort();
	void shuffle();
	void reverse();
	// Lexicographic order by the value order.
	bool operator<(const Array &p_array) const;
	bool operator<=(const Array &p_array) const { return !(p_array < *this); }
	bool operator>(const Array &p_array) const { return p_array < *this; }
	bool operator>=(const Array &p_array) const { return !(*this < p_array); }

	// --- Operations taking a callable (array_functional.cpp) ---
	// The predicate must return a bool; any other result is reported and gives -1.
	int find_custom(const Callable &p_callable, int p_from) const;
	int rfind_custom(const Callable &p_callable, int p_from) const;
	// p_callable(a, b) is the "less than" of the order the array is sorted by.
	int bsearch_custom(const Variant &p_value, const Callable &p_callable, bool p_before) const;
	Array filter(const Callable &p_callable) const;
	Array map(const Callable &p_callable) const;
	// Starts from the first element when p_accum is nil.
	Variant reduce(const Callable &p_callable, const Variant &p_accum) const;
	bool any(const Callable &p_callable) const;
	bool all(const Callable &p_callable) const;
	void sort_custom(const Callable &p_callable);

	// --- Comparison and hashing ---
	bool operator==(const Array &p_array) const { return recursive_equal(p_array, 0); }
	bool operator!=(const Array &p_array) const { return !recursive_equal(p_array, 0); }
	bool recursive_equal(const Array &p_array, int p_recursion_count) const;
	// By content: equal arrays hash alike whatever their bodies.
	uint32_t hash() const { return recursive_hash(0); }
	uint32_t recursive_hash(int p_recursion_count) const;

	// --- Identity ---
	// The body's address: equal for every copy of one array.
	uint64_t id() const;
	bool is_same_instance(const Array &p_array) const { return _p == p_array._p; }

	// --- Typing ---
	// Once only, while the array is empty and has one holder.
	void set_typed(const ContainerType &p_element_type);
	void set_typed(uint32_t p_type, const StringName &p_class_name, const Variant &p_script);
	bool is_typed() const;
	bool is_same_typed(const Array &p_other) const;
	ContainerType get_element_type() const;
	uint32_t get_typed_builtin() const;
	StringName get_typed_class_name() const;
	Variant get_typed_script() const;

	// --- Read-only state (one way: there is no undo) ---
	void make_read_only();
	bool is_read_only() const;
	static Array create_read_only();

	void operator=(const Array &p_array);

	Array();
	Array(const Array &p_from);
	// A new typed array filled from p_base (converted); refusals are reported and leave it untyped
	// or empty.
	Array(const Array &p_base, uint32_t p_type, const StringName &p_class_name, const Variant &p_script);
	Array(std::initializer_list<Variant> p_init);
	~Array();
};
