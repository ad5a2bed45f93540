// Dictionary: the shared body, its reference count, lookups, equality and hashing.
#include "core/variant/dictionary.h"

#include "core/templates/hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/safe_refcount.h"
#include "core/variant/variant.h"

struct DictionaryPrivate {
	SafeRefCount refcount;
	// Non-null once the dictionary is read-only: a scratch value that mutable access hands out,
	// so writes through it never reach the dictionary.
	Variant *read_only = nullptr;
	HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator> variant_map;
};

void Dictionary::_ref(const Dictionary &p_from) const {
	if (unlikely(p_from._p == _p)) {
		return;
	}
	// A body being destroyed on another thread is never revived.
	if (!p_from._p->refcount.ref()) {
		return;
	}
	_unref();
	_p = p_from._p;
}

void Dictionary::_unref() const {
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

int Dictionary::size() const {
	return (int)_p->variant_map.size();
}

bool Dictionary::is_empty() const {
	return _p->variant_map.size() == 0;
}

Variant &Dictionary::operator[](const Variant &p_key) {
	if (unlikely(_p->read_only)) {
		const Variant *value = _p->variant_map.getptr(p_key);
		*_p->read_only = value ? *value : Variant();
		return *_p->read_only;
	}
	return _p->variant_map[p_key];
}

const Variant *Dictionary::getptr(const Variant &p_key) const {
	return _p->variant_map.getptr(p_key);
}

bool Dictionary::has(const Variant &p_key) const {
	return _p->variant_map.has(p_key);
}

LocalVector<Variant> Dictionary::get_key_list() const {
	LocalVector<Variant> keys;
	keys.reserve(_p->variant_map.size());
	for (const KeyValue<Variant, Variant> &kv : _p->variant_map) {
		keys.push_back(kv.key);
	}
	return keys;
}

bool Dictionary::is_read_only() const {
	return _p->read_only != nullptr;
}

void Dictionary::make_read_only() {
	if (_p->read_only == nullptr) {
		_p->read_only = memnew(Variant);
	}
}

uint64_t Dictionary::id() const {
	return (uint64_t)(uintptr_t)_p;
}

bool Dictionary::recursive_equal(const Dictionary &p_dictionary, int p_recursion_count) const {
	if (_p == p_dictionary._p) {
		return true;
	}
	if (_p->variant_map.size() != p_dictionary._p->variant_map.size()) {
		return false;
	}
	// A self-containing dictionary would recurse forever; past the limit the pair counts as equal.
	if (unlikely(p_recursion_count > 100)) {
		ERR_PRINT("Max recursion reached");
		return true;
	}
	p_recursion_count++;
	for (const KeyValue<Variant, Variant> &kv : _p->variant_map) {
		const Variant *other = p_dictionary._p->variant_map.getptr(kv.key);
		if (!other || !kv.value.hash_compare(*other, p_recursion_count, false)) {
			return false;
		}
	}
	return true;
}

uint32_t Dictionary::recursive_hash(int p_recursion_count) const {
	if (unlikely(p_recursion_count > 100)) {
		ERR_PRINT("Max recursion reached");
		return 0;
	}
	uint32_t h = hash_murmur3_one_32(Variant::DICTIONARY);
	p_recursion_count++;
	for (const KeyValue<Variant, Variant> &kv : _p->variant_map) {
		h = hash_murmur3_one_32(kv.key.recursive_hash(p_recursion_count), h);
		h = hash_murmur3_one_32(kv.value.recursive_hash(p_recursion_count), h);
	}
	return hash_fmix32(h);
}

void Dictionary::operator=(const Dictionary &p_dictionary) {
	if (this == &p_dictionary) {
		return;
	}
	_ref(p_dictionary);
}

Dictionary::Dictionary() {
	_p = memnew(DictionaryPrivate);
	_p->refcount.init();
}

Dictionary::Dictionary(const Dictionary &p_from) {
	_p = nullptr;
	_ref(p_from);
}

Dictionary::~Dictionary() {
	_unref();
}
