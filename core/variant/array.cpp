// Array: the shared body and its sharing rules, typing, the read-only state, element access and changes, equality, hashing and duplication.
#include "core/variant/array.h"

#include "core/io/resource.h"
#include "core/math/math_funcs.h"
#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/array_private.h"
#include "core/variant/variant_less.h"

// Nesting depth past which equality, hashing and duplication stop instead of recursing for ever
// into an array that contains itself.
static constexpr int MAX_RECURSION = 100;

// --- Sharing ---

void Array::_ref(const Array &p_from) const {
	ArrayPrivate *_fp = p_from._p;
	ERR_FAIL_NULL(_fp);
	if (_fp == _p) {
		return;
	}
	// A body whose count already reached zero is being freed on another thread: keep our own.
	const bool success = _fp->refcount.ref();
	ERR_FAIL_COND(!success);
	_unref();
	_p = _fp;
}

void Array::_unref() const {
	if (!_p) {
		return;
	}
	if (_p->refcount.unref()) {
		memdelete(_p);
	}
	_p = nullptr;
}

void Array::operator=(const Array &p_array) {
	if (this == &p_array) {
		return;
	}
	_ref(p_array);
}

Array::Array() {
	_p = memnew(ArrayPrivate);
}

Array::Array(const Array &p_from) {
	_p = nullptr;
	_ref(p_from);
}

Array::Array(const Array &p_base, uint32_t p_type, const StringName &p_class_name, const Variant &p_script) {
	_p = memnew(ArrayPrivate);
	set_typed(p_type, p_class_name, p_script);
	assign(p_base);
}

Array::Array(std::initializer_list<Variant> p_init) {
	_p = memnew(ArrayPrivate);
	_p->array.resize((int64_t)p_init.size());
	Variant *write = _p->array.ptrw();
	for (const Variant &element : p_init) {
		*write++ = element;
	}
}

Array::~Array() {
	_unref();
}

uint64_t Array::id() const {
	return (uint64_t)(uintptr_t)_p;
}

// --- Iteration ---

Variant &Array::Iterator::operator*() const {
	if (unlikely(read_only)) {
		*read_only = *element_ptr;
		return *read_only;
	}
	return *element_ptr;
}

Array::Iterator &Array::Iterator::operator++() {
	element_ptr++;
	return *this;
}

Array::Iterator &Array::Iterator::operator--() {
	element_ptr--;
	return *this;
}

Array::Iterator Array::begin() {
	return Iterator(_p->array.ptrw(), _p->read_only);
}

Array::Iterator Array::end() {
	return Iterator(_p->array.ptrw() + _p->array.size(), _p->read_only);
}

const Variant *Array::begin() const {
	return _p->array.ptr();
}

const Variant *Array::end() const {
	return _p->array.ptr() + _p->array.size();
}

Span<Variant> Array::span() const {
	return Span<Variant>(_p->array.ptr(), (uint64_t)_p->array.size());
}

// --- Size and element access ---

int Array::size() const {
	return (int)_p->array.size();
}

bool Array::is_empty() const {
	return _p->array.is_empty();
}

void Array::clear() {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	_p->array.clear();
}

Error Array::resize(int p_new_size) {
	ERR_FAIL_COND_V_MSG(_p->read_only, ERR_LOCKED, "Array is in read-only state.");
	const Variant::Type variant_type = _p->typed.type;
	const int old_size = size();
	const Error err = _p->array.resize(p_new_size);
	if (err == OK && variant_type != Variant::NIL && variant_type != Variant::OBJECT) {
		// Each slot gets a value of its own: containers and packed arrays must not be shared.
		Variant *write = _p->array.ptrw();
		for (int i = old_size; i < p_new_size; i++) {
			Callable::CallError ce;
			Variant::construct(variant_type, write[i], nullptr, 0, ce);
		}
	}
	return err;
}

Error Array::reserve(int p_new_size) {
	ERR_FAIL_COND_V_MSG(_p->read_only, ERR_LOCKED, "Array is in read-only state.");
	// The vector refuses a negative capacity itself.
	return _p->array.reserve(p_new_size);
}

const Variant &Array::operator[](int p_index) const {
	return _p->array[p_index];
}

Variant &Array::operator[](int p_index) {
	if (unlikely(_p->read_only)) {
		*_p->read_only = _p->array[p_index];
		return *_p->read_only;
	}
	return _p->array.write[p_index];
}

void Array::set(int p_index, const Variant &p_value) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	Variant value = p_value;
	ERR_FAIL_COND(!_p->typed.validate(value, "set"));
	_p->array.write[p_index] = value;
}

Variant Array::front() const {
	ERR_FAIL_COND_V_MSG(_p->array.is_empty(), Variant(), "Can't take value from empty array.");
	return _p->array[0];
}

Variant Array::back() const {
	ERR_FAIL_COND_V_MSG(_p->array.is_empty(), Variant(), "Can't take value from empty array.");
	return _p->array[_p->array.size() - 1];
}

Variant Array::pick_random() const {
	ERR_FAIL_COND_V_MSG(_p->array.is_empty(), Variant(), "Can't take value from empty array.");
	return _p->array[Math::rand() % (uint32_t)_p->array.size()];
}

// --- Adding and removing ---

void Array::push_back(const Variant &p_value) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	Variant value = p_value;
	ERR_FAIL_COND(!_p->typed.validate(value, "push_back"));
	_p->array.push_back(std::move(value));
}

void Array::push_front(const Variant &p_value) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	Variant value = p_value;
	ERR_FAIL_COND(!_p->typed.validate(value, "push_front"));
	_p->array.insert(0, value);
}

Error Array::insert(int p_pos, const Variant &p_value) {
	ERR_FAIL_COND_V_MSG(_p->read_only, ERR_LOCKED, "Array is in read-only state.");
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed.validate(value, "insert"), ERR_INVALID_PARAMETER);
	if (p_pos < 0) {
		p_pos += size();
	}
	ERR_FAIL_INDEX_V_MSG(p_pos, _p->array.size() + 1, ERR_INVALID_PARAMETER, vformat("The calculated index %d is out of bounds (the array has %d elements). Leaving the array untouched.", p_pos, _p->array.size()));
	return _p->array.insert(p_pos, value);
}

void Array::append_array(const Array &p_array) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	// Held by its own reference, so appending an array to itself appends what it held before.
	Vector<Variant> validate = p_array._p->array;
	// can_reference is false across builtin types and true within one non-object type.
	if (!is_typed() || _p->typed.can_reference(p_array._p->typed)) {
		_p->array.append_array(validate);
		return;
	}
	Variant *write = validate.ptrw();
	for (int64_t i = 0; i < validate.size(); ++i) {
		ERR_FAIL_COND(!_p->typed.validate(write[i], "append_array"));
	}
	_p->array.append_array(validate);
}

void Array::fill(const Variant &p_value) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	Variant value = p_value;
	ERR_FAIL_COND(!_p->typed.validate(value, "fill"));
	_p->array.fill(value);
}

void Array::erase(const Variant &p_value) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	Variant value = p_value;
	ERR_FAIL_COND(!_p->typed.validate(value, "erase"));
	_p->array.erase(value);
}

void Array::remove_at(int p_pos) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	if (p_pos < 0) {
		p_pos += size();
	}
	ERR_FAIL_INDEX_MSG(p_pos, _p->array.size(), vformat("The calculated index %d is out of bounds (the array has %d elements). Leaving the array untouched.", p_pos, _p->array.size()));
	_p->array.remove_at(p_pos);
}

Variant Array::pop_back() {
	ERR_FAIL_COND_V_MSG(_p->read_only, Variant(), "Array is in read-only state.");
	if (_p->array.is_empty()) {
		return Variant();
	}
	const int64_t n = _p->array.size() - 1;
	const Variant ret = _p->array[n];
	_p->array.resize(n);
	return ret;
}

Variant Array::pop_front() {
	ERR_FAIL_COND_V_MSG(_p->read_only, Variant(), "Array is in read-only state.");
	if (_p->array.is_empty()) {
		return Variant();
	}
	const Variant ret = _p->array[0];
	_p->array.remove_at(0);
	return ret;
}

Variant Array::pop_at(int p_pos) {
	ERR_FAIL_COND_V_MSG(_p->read_only, Variant(), "Array is in read-only state.");
	if (_p->array.is_empty()) {
		return Variant();
	}
	if (p_pos < 0) {
		p_pos += size();
	}
	ERR_FAIL_INDEX_V_MSG(p_pos, _p->array.size(), Variant(), vformat("The calculated index %s is out of bounds (the array has %s elements). Leaving the array untouched and returning `null`.", p_pos, _p->array.size()));
	const Variant ret = _p->array[p_pos];
	_p->array.remove_at(p_pos);
	return ret;
}

// --- Whole-array operations ---

void Array::assign(const Array &p_array) {
	// The shared read-only arrays (default arguments among them) must never change contents.
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");

	const ContainerTypeValidate &typed = _p->typed;
	const ContainerTypeValidate &typed_source = p_array._p->typed;

	if (typed == typed_source || typed.type == Variant::NIL || (typed_source.type == Variant::OBJECT && typed.can_reference(typed_source))) {
		// Same or narrower element type: share the buffer, nothing to check.
		_p->array = p_array._p->array;
		return;
	}

	const Variant *source = p_array._p->array.ptr();
	const int size = p_array.size();

	if ((typed_source.type == Variant::NIL && typed.type == Variant::OBJECT) || (typed_source.type == Variant::OBJECT && typed_source.can_reference(typed))) {
		// Objects are taken over as they are, once each passes this array's class and script test.
		for (int i = 0; i < size; i++) {
			const Variant &element = source[i];
			if (element.get_type() == Variant::NIL) {
				continue;
			}
			if (element.get_type() != Variant::OBJECT || !typed.validate_object(element, "assign")) {
				ERR_FAIL_MSG(vformat("Unable to convert array index %d from \"%s\" to \"%s\".", i, Variant::get_type_name(element.get_type()), Variant::get_type_name(typed.type)));
			}
		}
		_p->array = p_array._p->array;
		return;
	}

	if (typed_source.type == Variant::OBJECT || typed.type == Variant::OBJECT || (typed_source.type != Variant::NIL && !Variant::can_convert_strict(typed_source.type, typed.type))) {
		ERR_FAIL_MSG(vformat("Cannot assign contents of \"Array[%s]\" to \"Array[%s]\".", Variant::get_type_name(typed_source.type), Variant::get_type_name(typed.type)));
	}

	// Convert into a new buffer first, so that a refusal halfway leaves the contents as they were.
	Vector<Variant> array;
	array.resize(size);
	Variant *data = array.ptrw();
	for (int i = 0; i < size; i++) {
		const Variant &element = source[i];
		if (element.get_type() == typed.type) {
			data[i] = element;
			continue;
		}
		// A typed source was checked as a whole above; an untyped one is checked element by element.
		if (typed_source.type == Variant::NIL && !Variant::can_convert_strict(element.get_type(), typed.type)) {
			ERR_FAIL_MSG(vformat("Unable to convert array index %d from \"%s\" to \"%s\".", i, Variant::get_type_name(element.get_type()), Variant::get_type_name(typed.type)));
		}
		Callable::CallError ce;
		const Variant *args[1] = { &element };
		Variant::construct(typed.type, data[i], args, 1, ce);
		ERR_FAIL_COND_MSG(ce.error, vformat("Unable to convert array index %d from \"%s\" to \"%s\".", i, Variant::get_type_name(element.get_type()), Variant::get_type_name(typed.type)));
	}
	_p->array = array;
}

Array Array::duplicate(bool p_deep) const {
	return recursive_duplicate(p_deep, DEEP_DUPLICATE_NONE, 0);
}

Array Array::duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const {
	return recursive_duplicate(true, p_deep_subresources_mode, 0);
}

Array Array::recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const {
	Array new_arr;
	new_arr._p->typed = _p->typed;

	if (p_recursion_count > MAX_RECURSION) {
		ERR_PRINT("Max recursion reached");
		return new_arr;
	}

	if (!p_deep) {
		new_arr._p->array = _p->array;
		return new_arr;
	}

	const bool outermost = p_recursion_count == 0;
	p_recursion_count++;
	const int element_count = size();
	new_arr.resize(element_count);
	Variant *write = new_arr._p->array.ptrw();
	for (int i = 0; i < element_count; i++) {
		write[i] = _p->array[i].recursive_duplicate(true, p_deep_subresources_mode, p_recursion_count);
	}
	if (outermost) {
		// Drops the table that shared the copies of resources met during this copy.
		Resource::_teardown_duplicate_from_variant();
	}
	return new_arr;
}

// --- Comparison and hashing ---

bool Array::recursive_equal(const Array &p_array, int p_recursion_count) const {
	if (_p == p_array._p) {
		return true;
	}
	const Vector<Variant> &a1 = _p->array;
	const Vector<Variant> &a2 = p_array._p->array;
	const int64_t size = a1.size();
	if (size != a2.size()) {
		return false;
	}
	if (unlikely(p_recursion_count > MAX_RECURSION)) {
		ERR_PRINT("Max recursion reached");
		return true;
	}
	p_recursion_count++;
	for (int64_t i = 0; i < size; i++) {
		if (!a1[i].hash_compare(a2[i], p_recursion_count, false)) {
			return false;
		}
	}
	return true;
}

uint32_t Array::recursive_hash(int p_recursion_count) const {
	if (unlikely(p_recursion_count > MAX_RECURSION)) {
		ERR_PRINT("Max recursion reached");
		return 0;
	}
	uint32_t h = hash_murmur3_one_32(Variant::ARRAY);
	p_recursion_count++;
	for (const Variant &element : _p->array) {
		h = hash_murmur3_one_32(element.recursive_hash(p_recursion_count), h);
	}
	return hash_fmix32(h);
}

// --- Typing ---

void Array::set_typed(const ContainerType &p_element_type) {
	set_typed(p_element_type.builtin_type, p_element_type.class_name, Variant((const Object *)p_element_type.script.ptr()));
}

void Array::set_typed(uint32_t p_type, const StringName &p_class_name, const Variant &p_script) {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	ERR_FAIL_COND_MSG(_p->array.size() > 0, "Type can only be set when array is empty.");
	ERR_FAIL_COND_MSG(_p->refcount.get() > 1, "Type can only be set when array has no more than one user.");
	ERR_FAIL_COND_MSG(_p->typed.type != Variant::NIL, "Type can only be set once.");
	ERR_FAIL_COND_MSG(p_class_name != StringName() && p_type != Variant::OBJECT, "Class names can only be set for type OBJECT");
	const ContainerScriptRef script = container_script_from_variant(p_script);
	ERR_FAIL_COND_MSG(script.is_valid() && p_class_name == StringName(), "Script class can only be set together with base class name");

	_p->typed.type = Variant::Type(p_type);
	_p->typed.class_name = p_class_name;
	_p->typed.script = script;
	_p->typed.where = "TypedArray";
}

bool Array::is_typed() const {
	return _p->typed.type != Variant::NIL;
}

bool Array::is_same_typed(const Array &p_other) const {
	return _p->typed == p_other._p->typed;
}

ContainerType Array::get_element_type() const {
	ContainerType type;
	type.builtin_type = _p->typed.type;
	type.class_name = _p->typed.class_name;
	type.script = _p->typed.script;
	return type;
}

uint32_t Array::get_typed_builtin() const {
	return _p->typed.type;
}

StringName Array::get_typed_class_name() const {
	return _p->typed.class_name;
}

Variant Array::get_typed_script() const {
	return Variant((const Object *)_p->typed.script.ptr());
}

// --- Read-only state ---

void Array::make_read_only() {
	if (_p->read_only == nullptr) {
		_p->read_only = memnew(Variant);
	}
}

bool Array::is_read_only() const {
	return _p->read_only != nullptr;
}

Array Array::create_read_only() {
	Array array;
	array.make_read_only();
	return array;
}
