// Dictionary: the shared body and its sharing rules, key checks, access, iteration, ordering, equality, hashing, duplication and the read-only state.
#include "core/variant/dictionary.h"

#include "core/io/resource.h"
#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/array.h"
#include "core/variant/dictionary_private.h"
#include "core/variant/variant_less.h"

#include <bit>

// Nesting depth past which equality, hashing and duplication stop instead of recursing for ever
// into a dictionary that contains itself.
static constexpr int MAX_RECURSION = 100;

// The iterator keeps the map's own iterator (one element pointer) in its opaque slot.
static_assert(sizeof(DictionaryVariantMap::ConstIterator) == sizeof(const void *), "The map iterator must fit the opaque slot.");

static _FORCE_INLINE_ DictionaryVariantMap::ConstIterator _unpack(const void *p_element) {
	return std::bit_cast<DictionaryVariantMap::ConstIterator>(p_element);
}

static _FORCE_INLINE_ const void *_pack(const DictionaryVariantMap::ConstIterator &p_iterator) {
	return std::bit_cast<const void *>(p_iterator);
}

// Clears a scratch or new value and builds in it the default value of the value type.
static void _reset_to_default(const ContainerTypeValidate &p_typed_value, Variant &r_value) {
	r_value = Variant();
	if (p_typed_value.type != Variant::NIL) {
		Callable::CallError ce;
		Variant::construct(p_typed_value.type, r_value, nullptr, 0, ce);
	}
}

// --- Sharing ---

void Dictionary::_ref(const Dictionary &p_from) const {
	// A body whose count already reached zero is being freed on another thread: keep our own.
	if (unlikely(!p_from._p->refcount.ref())) {
		return;
	}
	if (p_from._p == _p) {
		_p->refcount.unref();
		return;
	}
	if (_p) {
		_unref();
	}
	_p = p_from._p;
}

void Dictionary::_unref() const {
	ERR_FAIL_NULL(_p);
	if (_p->refcount.unref()) {
		memdelete(_p);
	}
	_p = nullptr;
}

void Dictionary::operator=(const Dictionary &p_dictionary) {
	if (this == &p_dictionary) {
		return;
	}
	_ref(p_dictionary);
}

Dictionary::Dictionary() {
	_p = memnew(DictionaryPrivate);
}

Dictionary::Dictionary(const Dictionary &p_from) {
	_p = nullptr;
	_ref(p_from);
}

Dictionary::Dictionary(std::initializer_list<KeyValue<Variant, Variant>> p_init) {
	_p = memnew(DictionaryPrivate);
	for (const KeyValue<Variant, Variant> &E : p_init) {
		operator[](E.key) = E.value;
	}
}

Dictionary::~Dictionary() {
	_unref();
}

uint64_t Dictionary::id() const {
	return (uint64_t)(uintptr_t)_p;
}

// --- Iteration ---

const KeyValue<Variant, Variant> &Dictionary::ConstIterator::operator*() const {
	return *_unpack(element);
}

const KeyValue<Variant, Variant> *Dictionary::ConstIterator::operator->() const {
	return &*_unpack(element);
}

Dictionary::ConstIterator &Dictionary::ConstIterator::operator++() {
	DictionaryVariantMap::ConstIterator it = _unpack(element);
	++it;
	element = _pack(it);
	return *this;
}

Dictionary::ConstIterator Dictionary::begin() const {
	return ConstIterator(_pack(_p->variant_map.begin()));
}

const Variant *Dictionary::next(const Variant *p_key) const {
	if (p_key == nullptr) {
		DictionaryVariantMap::ConstIterator first = _p->variant_map.begin();
		return first ? &first->key : nullptr;
	}
	Variant key = *p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "next"), nullptr);
	DictionaryVariantMap::ConstIterator E = _p->variant_map.find(key);
	if (!E) {
		return nullptr;
	}
	++E;
	return E ? &E->key : nullptr;
}

// --- Access ---

Variant &Dictionary::operator[](const Variant &p_key) {
	Variant key = p_key;
	if (unlikely(!_p->typed_key.validate(key, "use `operator[]`"))) {
		if (unlikely(!_p->fallback_value)) {
			_p->fallback_value = memnew(Variant);
		}
		_reset_to_default(_p->typed_value, *_p->fallback_value);
		return *_p->fallback_value;
	}
	if (unlikely(_p->read_only)) {
		const Variant *value = _p->variant_map.getptr(key);
		if (value) {
			*_p->read_only = *value;
		} else {
			_reset_to_default(_p->typed_value, *_p->read_only);
		}
		return *_p->read_only;
	}
	Variant *value = _p->variant_map.getptr(key);
	if (value) {
		return *value;
	}
	Variant default_value;
	_reset_to_default(_p->typed_value, default_value);
	DictionaryVariantMap::Iterator inserted = _p->variant_map.insert(key, default_value);
	if (unlikely(!inserted)) {
		// The map is at its largest capacity and has reported it: hand out a scratch value instead.
		if (!_p->fallback_value) {
			_p->fallback_value = memnew(Variant);
		}
		_reset_to_default(_p->typed_value, *_p->fallback_value);
		return *_p->fallback_value;
	}
	return inserted->value;
}

const Variant &Dictionary::operator[](const Variant &p_key) const {
	static const Variant empty;
	Variant key = p_key;
	if (unlikely(!_p->typed_key.validate(key, "use `operator[]`"))) {
		// The fallback belongs to the body, not to this handle, so it is writable even here.
		if (unlikely(!_p->fallback_value)) {
			_p->fallback_value = memnew(Variant);
		}
		_reset_to_default(_p->typed_value, *_p->fallback_value);
		return *_p->fallback_value;
	}
	const Variant *value = _p->variant_map.getptr(key);
	ERR_FAIL_COND_V_MSG(!value, empty, vformat("Bug: Dictionary::operator[] used when there was no value for the given key \"%s\". Please report.", key));
	return *value;
}

const Variant *Dictionary::getptr(const Variant &p_key) const {
	Variant key = p_key;
	if (unlikely(!_p->typed_key.validate(key, "getptr"))) {
		return nullptr;
	}
	return _p->variant_map.getptr(key);
}

Variant *Dictionary::getptr(const Variant &p_key) {
	Variant key = p_key;
	if (unlikely(!_p->typed_key.validate(key, "getptr"))) {
		return nullptr;
	}
	Variant *value = _p->variant_map.getptr(key);
	if (value == nullptr) {
		return nullptr;
	}
	if (unlikely(_p->read_only)) {
		*_p->read_only = *value;
		return _p->read_only;
	}
	return value;
}

Variant Dictionary::get_valid(const Variant &p_key) const {
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "get_valid"), Variant());
	const Variant *value = _p->variant_map.getptr(key);
	return value ? *value : Variant();
}

Variant Dictionary::get(const Variant &p_key, const Variant &p_default) const {
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "get"), p_default);
	const Variant *result = getptr(key);
	return result ? *result : p_default;
}

Variant Dictionary::get_or_add(const Variant &p_key, const Variant &p_default) {
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "get"), p_default);
	const Variant *result = getptr(key);
	if (result) {
		return *result;
	}
	Variant value = p_default;
	ERR_FAIL_COND_V(!_p->typed_value.validate(value, "add"), value);
	// On a read-only dictionary this writes the scratch value only: nothing is inserted.
	operator[](key) = value;
	return value;
}

bool Dictionary::set(const Variant &p_key, const Variant &p_value) {
	ERR_FAIL_COND_V_MSG(_p->read_only, false, "Dictionary is in read-only state.");
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "set"), false);
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed_value.validate(value, "set"), false);
	_p->variant_map.insert(key, value);
	return true;
}

bool Dictionary::has(const Variant &p_key) const {
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "use 'has'"), false);
	return _p->variant_map.has(key);
}

bool Dictionary::has_all(const Array &p_keys) const {
	for (const Variant &element : p_keys) {
		Variant key = element;
		ERR_FAIL_COND_V(!_p->typed_key.validate(key, "use 'has_all'"), false);
		if (!_p->variant_map.has(key)) {
			return false;
		}
	}
	return true;
}

Variant Dictionary::find_key(const Variant &p_value) const {
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed_value.validate(value, "find_key"), Variant());
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		if (E.value == value) {
			return E.key;
		}
	}
	return Variant();
}

bool Dictionary::erase(const Variant &p_key) {
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "erase"), false);
	ERR_FAIL_COND_V_MSG(_p->read_only, false, "Dictionary is in read-only state.");
	return _p->variant_map.erase(key);
}

int Dictionary::size() const {
	return (int)_p->variant_map.size();
}

bool Dictionary::is_empty() const {
	return _p->variant_map.is_empty();
}

void Dictionary::clear() {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	_p->variant_map.clear();
}

void Dictionary::reserve(int p_new_capacity) {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	ERR_FAIL_COND_MSG(p_new_capacity < 0, "New capacity must be non-negative.");
	_p->variant_map.reserve((uint32_t)p_new_capacity);
}

// Key order of sort: the script operator "<"; a pair it cannot compare counts as not less.
struct _DictionaryVariantSort {
	_FORCE_INLINE_ bool operator()(const KeyValue<Variant, Variant> &p_l, const KeyValue<Variant, Variant> &p_r) const {
		bool valid = false;
		const bool less = variant_less(p_l.key, p_r.key, valid);
		return valid && less;
	}
};

void Dictionary::sort() {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	_p->variant_map.sort_custom<_DictionaryVariantSort>();
}

// --- Walks ---

// A new array typed like p_typed (when typed), holding one element per entry.
static Array _typed_array_for(const ContainerTypeValidate &p_typed, int p_size) {
	Array array;
	if (p_typed.type != Variant::NIL) {
		array.set_typed(p_typed.type, p_typed.class_name, Variant((const Object *)p_typed.script.ptr()));
	}
	array.resize(p_size);
	return array;
}

Array Dictionary::keys() const {
	Array varr = _typed_array_for(_p->typed_key, size());
	int i = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		varr[i++] = E.key;
	}
	return varr;
}

Array Dictionary::values() const {
	Array varr = _typed_array_for(_p->typed_value, size());
	int i = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		varr[i++] = E.value;
	}
	return varr;
}

LocalVector<Variant> Dictionary::get_key_list() const {
	LocalVector<Variant> keys;
	keys.reserve(_p->variant_map.size());
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		keys.push_back(E.key);
	}
	return keys;
}

Variant Dictionary::get_key_at_index(int p_index) const {
	int index = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		if (index == p_index) {
			return E.key;
		}
		index++;
	}
	return Variant();
}

Variant Dictionary::get_value_at_index(int p_index) const {
	int index = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		if (index == p_index) {
			return E.value;
		}
		index++;
	}
	return Variant();
}

// --- Comparison and hashing ---

bool Dictionary::recursive_equal(const Dictionary &p_dictionary, int p_recursion_count) const {
	if (_p == p_dictionary._p) {
		return true;
	}
	if (_p->variant_map.size() != p_dictionary._p->variant_map.size()) {
		return false;
	}
	if (unlikely(p_recursion_count > MAX_RECURSION)) {
		ERR_PRINT("Max recursion reached");
		return true;
	}
	p_recursion_count++;
	for (const KeyValue<Variant, Variant> &this_E : _p->variant_map) {
		const Variant *other_value = p_dictionary._p->variant_map.getptr(this_E.key);
		if (other_value == nullptr || !this_E.value.hash_compare(*other_value, p_recursion_count, false)) {
			return false;
		}
	}
	return true;
}

uint32_t Dictionary::recursive_hash(int p_recursion_count) const {
	if (unlikely(p_recursion_count > MAX_RECURSION)) {
		ERR_PRINT("Max recursion reached");
		return 0;
	}
	uint32_t h = hash_murmur3_one_32(Variant::DICTIONARY);
	p_recursion_count++;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		h = hash_murmur3_one_32(E.key.recursive_hash(p_recursion_count), h);
		h = hash_murmur3_one_32(E.value.recursive_hash(p_recursion_count), h);
	}
	return hash_fmix32(h);
}

// --- Duplication ---

Dictionary Dictionary::duplicate(bool p_deep) const {
	return recursive_duplicate(p_deep, DEEP_DUPLICATE_NONE, 0);
}

Dictionary Dictionary::duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const {
	return recursive_duplicate(true, p_deep_subresources_mode, 0);
}

Dictionary Dictionary::recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const {
	Dictionary n;
	n._p->typed_key = _p->typed_key;
	n._p->typed_value = _p->typed_value;

	if (p_recursion_count > MAX_RECURSION) {
		ERR_PRINT("Max recursion reached");
		return n;
	}

	n._p->variant_map.reserve(_p->variant_map.size());
	if (p_deep) {
		const bool outermost = p_recursion_count == 0;
		p_recursion_count++;
		for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
			const Variant value = E.value.recursive_duplicate(true, p_deep_subresources_mode, p_recursion_count);
			const Variant key = E.key.recursive_duplicate(true, p_deep_subresources_mode, p_recursion_count);
			n[key] = value;
		}
		if (outermost) {
			// Drops the table that shared the copies of resources met during this copy.
			Resource::_teardown_duplicate_from_variant();
		}
	} else {
		for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
			n[E.key] = E.value;
		}
	}
	return n;
}

// --- Read-only state ---

void Dictionary::make_read_only() {
	if (_p->read_only == nullptr) {
		_p->read_only = memnew(Variant);
	}
}

bool Dictionary::is_read_only() const {
	return _p->read_only != nullptr;
}
