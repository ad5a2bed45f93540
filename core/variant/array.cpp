// Array: the shared body, its reference count, element access, equality and hashing.
#include "core/variant/array.h"

#include "core/templates/hashfuncs.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

struct ArrayPrivate {
	SafeRefCount refcount;
	Vector<Variant> array;
	// Non-null once the array is read-only: a scratch value that mutable access hands out instead
	// of a real element, so writes through it never reach the array.
	Variant *read_only = nullptr;
};

void Array::_ref(const Array &p_from) const {
	ArrayPrivate *fp = p_from._p;
	ERR_FAIL_NULL(fp); // Should NOT happen.
	if (fp == _p) {
		return; // Whatever it is, nothing to do here move along.
	}
	const bool success = fp->refcount.ref();
	ERR_FAIL_COND(!success); // The body is being destroyed: keep our own.
	_unref();
	_p = fp;
}

void Array::_unref() const {
	if (!_p) {
		return;
	}
	if (_p->refcount.unref()) {
		if (_p->read_only) {
			memdelete(_p->read_only);
		}
		memdelete(_p);
	}
	_p = nullptr;
}

int Array::size() const {
	return (int)_p->array.size();
}

bool Array::is_empty() const {
	return _p->array.is_empty();
}

Error Array::resize(int p_new_size) {
	ERR_FAIL_COND_V_MSG(_p->read_only, ERR_LOCKED, "Array is in read-only state.");
	return _p->array.resize(p_new_size);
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

bool Array::is_read_only() const {
	return _p->read_only != nullptr;
}

void Array::make_read_only() {
	if (_p->read_only == nullptr) {
		_p->read_only = memnew(Variant);
	}
}

uint64_t Array::id() const {
	return (uint64_t)(uintptr_t)_p;
}

bool Array::recursive_equal(const Array &p_array, int p_recursion_count) const {
	const Vector<Variant> &a1 = _p->array;
	const Vector<Variant> &a2 = p_array._p->array;
	if (_p == p_array._p) {
		return true;
	}
	const int64_t size = a1.size();
	if (size != a2.size()) {
		return false;
	}
	// A self-containing array would recurse forever; past the limit the pair counts as equal.
	if (unlikely(p_recursion_count > 100)) {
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
	if (unlikely(p_recursion_count > 100)) {
		ERR_PRINT("Max recursion reached");
		return 0;
	}
	uint32_t h = hash_murmur3_one_32(Variant::ARRAY);
	p_recursion_count++;
	for (int64_t i = 0; i < _p->array.size(); i++) {
		h = hash_murmur3_one_32(_p->array[i].recursive_hash(p_recursion_count), h);
	}
	return hash_fmix32(h);
}

void Array::operator=(const Array &p_array) {
	if (this == &p_array) {
		return;
	}
	_ref(p_array);
}

Array::Array() {
	_p = memnew(ArrayPrivate);
	_p->refcount.init();
}

Array::Array(const Array &p_from) {
	_p = nullptr;
	_ref(p_from);
}

Array::Array(std::initializer_list<Variant> p_init) {
	_p = memnew(ArrayPrivate);
	_p->refcount.init();
	_p->array.resize((int64_t)p_init.size());
	int64_t i = 0;
	for (const Variant &element : p_init) {
		_p->array.write[i++] = element;
	}
}

Array::~Array() {
	_unref();
}
