// HashMap: the engine's general hash map. Open addressing with Robin Hood linear probing over
// prime capacities; each element is allocated by itself and linked in insertion order.
//
// Elements never move, so pointers and iterators to them stay valid while the map grows; only
// erasing an element invalidates it. Iteration follows insertion order.
//
//     HashMap<String, int> ids;
//     ids.insert("first", 1);
//     for (const KeyValue<String, int> &kv : ids) { ... }
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/key_value.h"

#include <new>

bool is_print_verbose_enabled();

template <typename TKey, typename TValue>
struct HashMapElement {
	HashMapElement *next = nullptr;
	HashMapElement *prev = nullptr;
	KeyValue<TKey, TValue> data;

	HashMapElement(const TKey &p_key, const TValue &p_value) :
			data(p_key, p_value) {}
};

template <typename TKey, typename TValue, typename Hasher = HashMapHasherDefault, typename Comparator = HashMapComparatorDefault<TKey>>
class HashMap {
public:
	static constexpr uint32_t MIN_CAPACITY_INDEX = 2; // 23 slots.
	static constexpr float MAX_OCCUPANCY = 0.75;
	// A slot whose hash is this is free; keys hashing to it are stored with hash 1.
	static constexpr uint32_t EMPTY_HASH = 0;

	typedef HashMapElement<TKey, TValue> Element;

private:
	Element **_elements = nullptr;
	uint32_t *_hashes = nullptr;
	Element *_head_element = nullptr;
	Element *_tail_element = nullptr;
	uint32_t _capacity_idx = MIN_CAPACITY_INDEX;
	uint32_t _size = 0;

	_FORCE_INLINE_ static uint32_t _hash(const TKey &p_key) {
		const uint32_t hash = Hasher::hash(p_key);
		return hash == EMPTY_HASH ? EMPTY_HASH + 1 : hash;
	}

	_FORCE_INLINE_ static uint32_t _get_probe_length(uint32_t p_pos, uint32_t p_hash, uint32_t p_capacity, uint64_t p_capacity_inv) {
		const uint32_t original_pos = fastmod(p_hash, p_capacity_inv, p_capacity);
		return fastmod(p_pos - original_pos + p_capacity, p_capacity_inv, p_capacity);
	}

	bool _lookup_pos(const TKey &p_key, uint32_t &r_pos) const {
		if (_elements == nullptr || _size == 0) {
			return false;
		}
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		const uint32_t hash = _hash(p_key);
		uint32_t pos = fastmod(hash, capacity_inv, capacity);
		uint32_t distance = 0;

		while (_hashes[pos] != EMPTY_HASH) {
			// A record closer to its home than we walked: our key would have displaced it.
			if (distance > _get_probe_length(pos, _hashes[pos], capacity, capacity_inv)) {
				return false;
			}
			if (_hashes[pos] == hash && Comparator::compare(_elements[pos]->data.key, p_key)) {
				r_pos = pos;
				return true;
			}
			pos = pos + 1 == capacity ? 0 : pos + 1;
			distance++;
		}
		return false;
	}

	void _insert_with_hash(uint32_t p_hash, Element *p_value) {
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		uint32_t hash = p_hash;
		Element *value = p_value;
		uint32_t distance = 0;
		uint32_t pos = fastmod(hash, capacity_inv, capacity);

		while (_hashes[pos] != EMPTY_HASH) {
			const uint32_t existing = _get_probe_length(pos, _hashes[pos], capacity, capacity_inv);
			if (existing < distance) {
				SWAP(hash, _hashes[pos]);
				SWAP(value, _elements[pos]);
				distance = existing;
			}
			pos = pos + 1 == capacity ? 0 : pos + 1;
			distance++;
		}
		_hashes[pos] = hash;
		_elements[pos] = value;
	}

	void _alloc_arrays(uint32_t p_capacity) {
		_hashes = (uint32_t *)Memory::alloc_static<true>(sizeof(uint32_t) * p_capacity);
		_elements = (Element **)Memory::alloc_static<true>(sizeof(Element *) * p_capacity);
	}

	void _resize_and_rehash(uint32_t p_new_capacity_idx) {
		const uint32_t old_capacity = hash_table_size_primes[_capacity_idx];
		_capacity_idx = MAX(p_new_capacity_idx, MIN_CAPACITY_INDEX);

		uint32_t *old_hashes = _hashes;
		Element **old_elements = _elements;
		_alloc_arrays(hash_table_size_primes[_capacity_idx]);

		// Stored hashes are placed again; keys are not hashed a second time and elements stay put.
		for (uint32_t i = 0; i < old_capacity; i++) {
			if (old_hashes[i] != EMPTY_HASH) {
				_insert_with_hash(old_hashes[i], old_elements[i]);
			}
		}
		Memory::free_static(old_hashes);
		Memory::free_static(old_elements);
	}

	Element *_insert(const TKey &p_key, const TValue &p_value, bool p_front_insert = false) {
		if (unlikely(_elements == nullptr)) {
			_alloc_arrays(hash_table_size_primes[_capacity_idx]);
		}
		if (_size + 1 > MAX_OCCUPANCY * hash_table_size_primes[_capacity_idx]) {
			ERR_FAIL_COND_V_MSG(_capacity_idx + 1 == HASH_TABLE_SIZE_MAX, nullptr, "Hash table maximum capacity reached, aborting insertion.");
			_resize_and_rehash(_capacity_idx + 1);
		}

		Element *elem = memnew(Element(p_key, p_value));
		if (_tail_element == nullptr) {
			_head_element = elem;
			_tail_element = elem;
		} else if (p_front_insert) {
			_head_element->prev = elem;
			elem->next = _head_element;
			_head_element = elem;
		} else {
			_tail_element->next = elem;
			elem->prev = _tail_element;
			_tail_element = elem;
		}

		_insert_with_hash(_hash(p_key), elem);
		_size++;
		return elem;
	}

	// Frees every element, last to first, and marks every slot free.
	void _free_elements() {
		if (_elements == nullptr || _size == 0) {
			return;
		}
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		memset((void *)_hashes, 0, sizeof(uint32_t) * capacity);
		memset((void *)_elements, 0, sizeof(Element *) * capacity);
		Element *e = _tail_element;
		while (e != nullptr) {
			Element *prev = e->prev;
			memdelete(e);
			e = prev;
		}
		_head_element = nullptr;
		_tail_element = nullptr;
		_size = 0;
	}

	// Frees every element and both arrays; the map is as new afterwards.
	void _free_arrays() {
		_free_elements();
		if (_elements != nullptr) {
			Memory::free_static(_elements);
			Memory::free_static(_hashes);
			_elements = nullptr;
			_hashes = nullptr;
		}
		_capacity_idx = MIN_CAPACITY_INDEX;
	}

	void _copy_from(const HashMap &p_other) {
		reserve(hash_table_size_primes[p_other._capacity_idx]);
		for (const Element *e = p_other._head_element; e != nullptr; e = e->next) {
			_insert(e->data.key, e->data.value);
		}
	}

	void _take_from(HashMap &p_other) {
		_elements = p_other._elements;
		_hashes = p_other._hashes;
		_head_element = p_other._head_element;
		_tail_element = p_other._tail_element;
		_capacity_idx = p_other._capacity_idx;
		_size = p_other._size;
		p_other._elements = nullptr;
		p_other._hashes = nullptr;
		p_other._head_element = nullptr;
		p_other._tail_element = nullptr;
		p_other._capacity_idx = MIN_CAPACITY_INDEX;
		p_other._size = 0;
	}

public:
	// --- Iteration (insertion order) ---

	struct Iterator {
		_FORCE_INLINE_ KeyValue<TKey, TValue> &operator*() const { return E->data; }
		_FORCE_INLINE_ KeyValue<TKey, TValue> *operator->() const { return &E->data; }
		_FORCE_INLINE_ Iterator &operator++() {
			if (E) {
				E = E->next;
			}
			return *this;
		}
		_FORCE_INLINE_ Iterator &operator--() {
			if (E) {
				E = E->prev;
			}
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const Iterator &p_it) const { return E == p_it.E; }
		_FORCE_INLINE_ bool operator!=(const Iterator &p_it) const { return E != p_it.E; }
		_FORCE_INLINE_ explicit operator bool() const { return E != nullptr; }

		_FORCE_INLINE_ Iterator(Element *p_E) :
				E(p_E) {}
		_FORCE_INLINE_ Iterator() {}

	private:
		friend class HashMap;
		Element *E = nullptr;
	};

	struct ConstIterator {
		_FORCE_INLINE_ const KeyValue<TKey, TValue> &operator*() const { return E->data; }
		_FORCE_INLINE_ const KeyValue<TKey, TValue> *operator->() const { return &E->data; }
		_FORCE_INLINE_ ConstIterator &operator++() {
			if (E) {
				E = E->next;
			}
			return *this;
		}
		_FORCE_INLINE_ ConstIterator &operator--() {
			if (E) {
				E = E->prev;
			}
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const ConstIterator &p_it) const { return E == p_it.E; }
		_FORCE_INLINE_ bool operator!=(const ConstIterator &p_it) const { return E != p_it.E; }
		_FORCE_INLINE_ explicit operator bool() const { return E != nullptr; }

		_FORCE_INLINE_ ConstIterator(const Element *p_E) :
				E(p_E) {}
		_FORCE_INLINE_ ConstIterator(const Iterator &p_it) :
				E(p_it.E) {}
		_FORCE_INLINE_ ConstIterator() {}

	private:
		const Element *E = nullptr;
	};

	_FORCE_INLINE_ Iterator begin() { return Iterator(_head_element); }
	_FORCE_INLINE_ Iterator end() { return Iterator(nullptr); }
	_FORCE_INLINE_ Iterator last() { return Iterator(_tail_element); }
	_FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(_head_element); }
	_FORCE_INLINE_ ConstIterator end() const { return ConstIterator(nullptr); }
	_FORCE_INLINE_ ConstIterator last() const { return ConstIterator(_tail_element); }

	// --- Queries ---

	_FORCE_INLINE_ uint32_t get_capacity() const { return hash_table_size_primes[_capacity_idx]; }
	_FORCE_INLINE_ uint32_t size() const { return _size; }
	_FORCE_INLINE_ bool is_empty() const { return _size == 0; }

	bool has(const TKey &p_key) const {
		uint32_t pos = 0;
		return _lookup_pos(p_key, pos);
	}

	const TValue *getptr(const TKey &p_key) const {
		uint32_t pos = 0;
		if (_lookup_pos(p_key, pos)) {
			return &_elements[pos]->data.value;
		}
		return nullptr;
	}
	TValue *getptr(const TKey &p_key) { return const_cast<TValue *>(const_cast<const HashMap *>(this)->getptr(p_key)); }

	const TValue &get(const TKey &p_key) const {
		uint32_t pos = 0;
		const bool exists = _lookup_pos(p_key, pos);
		CRASH_COND_MSG(!exists, "HashMap key not found.");
		return _elements[pos]->data.value;
	}
	TValue &get(const TKey &p_key) { return const_cast<TValue &>(const_cast<const HashMap *>(this)->get(p_key)); }

	Iterator find(const TKey &p_key) {
		uint32_t pos = 0;
		if (_lookup_pos(p_key, pos)) {
			return Iterator(_elements[pos]);
		}
		return end();
	}
	ConstIterator find(const TKey &p_key) const { return const_cast<HashMap *>(this)->find(p_key); }

	// --- Changes ---

	// The value of a key, inserting the key with a default value when absent.
	TValue &operator[](const TKey &p_key) {
		uint32_t pos = 0;
		if (_lookup_pos(p_key, pos)) {
			return _elements[pos]->data.value;
		}
		Element *e = _insert(p_key, TValue());
		// Refused only past the largest capacity (over a billion elements), already reported:
		// there is no value to hand back.
		CRASH_COND(e == nullptr);
		return e->data.value;
	}

	// A present key gets the new value in place; an absent one is appended, or put first when
	// p_front_insert is set. Returns the end iterator when the insertion is refused.
	Iterator insert(const TKey &p_key, const TValue &p_value, bool p_front_insert = false) {
		uint32_t pos = 0;
		if (_lookup_pos(p_key, pos)) {
			_elements[pos]->data.value = p_value;
			return Iterator(_elements[pos]);
		}
		return Iterator(_insert(p_key, p_value, p_front_insert));
	}

	bool erase(const TKey &p_key) {
		uint32_t pos = 0;
		if (!_lookup_pos(p_key, pos)) {
			return false;
		}
		// p_key may be the element's own key: it is not used past this point.
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		Element *elem = _elements[pos];

		// Backward shift: pull the following displaced records one slot back.
		uint32_t next_pos = pos + 1 == capacity ? 0 : pos + 1;
		while (_hashes[next_pos] != EMPTY_HASH && _get_probe_length(next_pos, _hashes[next_pos], capacity, capacity_inv) != 0) {
			SWAP(_hashes[next_pos], _hashes[pos]);
			SWAP(_elements[next_pos], _elements[pos]);
			pos = next_pos;
			next_pos = next_pos + 1 == capacity ? 0 : next_pos + 1;
		}
		_hashes[pos] = EMPTY_HASH;
		_elements[pos] = nullptr;

		if (_head_element == elem) {
			_head_element = elem->next;
		}
		if (_tail_element == elem) {
			_tail_element = elem->prev;
		}
		if (elem->prev) {
			elem->prev->next = elem->next;
		}
		if (elem->next) {
			elem->next->prev = elem->prev;
		}
		memdelete(elem);
		_size--;
		return true;
	}

	// Makes room for p_new_capacity elements' worth of slots; tables never shrink.
	void reserve(uint32_t p_new_capacity) {
		uint32_t new_idx = _capacity_idx;
		while (hash_table_size_primes[new_idx] < p_new_capacity) {
			ERR_FAIL_COND(new_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX);
			new_idx++;
		}
		if (new_idx == _capacity_idx) {
			if (p_new_capacity < _size && is_print_verbose_enabled()) {
				WARN_PRINT("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
			}
			return;
		}
		if (_elements == nullptr) {
			_capacity_idx = new_idx;
			return;
		}
		_resize_and_rehash(new_idx);
	}

	// Empties the map but keeps its capacity and arrays.
	void clear() { _free_elements(); }

	// Reorders the insertion-order list with a strict less-than C over KeyValue: a stable merge sort
	// of the links, so elements keep their addresses and slots. A list already in order is left as it is.
	template <typename C>
	void sort_custom() {
		if (_size < 2) {
			return;
		}
		C less;
		bool sorted = true;
		for (const Element *e = _head_element; e->next != nullptr; e = e->next) {
			if (less(e->next->data, e->data)) {
				sorted = false;
				break;
			}
		}
		if (sorted) {
			return;
		}
		Element *head = _head_element;
		Element *tail = nullptr;
		for (uint32_t run = 1;; run *= 2) {
			Element *p = head;
			head = nullptr;
			tail = nullptr;
			uint32_t merges = 0;
			while (p) {
				merges++;
				// p starts a run of up to `run` elements, q the run that follows it.
				Element *q = p;
				uint32_t p_size = 0;
				while (p_size < run && q) {
					p_size++;
					q = q->next;
				}
				uint32_t q_size = run;
				while (p_size > 0 || (q_size > 0 && q)) {
					Element *e;
					// Take from q only when strictly less: equal keys keep their order.
					if (p_size > 0 && (q_size == 0 || !q || !less(q->data, p->data))) {
						e = p;
						p = p->next;
						p_size--;
					} else {
						e = q;
						q = q->next;
						q_size--;
					}
					if (tail) {
						tail->next = e;
					} else {
						head = e;
					}
					e->prev = tail;
					tail = e;
				}
				p = q;
			}
			tail->next = nullptr;
			if (merges <= 1) {
				break;
			}
		}
		_head_element = head;
		_tail_element = tail;
	}

	// --- Construction ---

	HashMap() {}
	HashMap(const HashMap &p_other) { _copy_from(p_other); }
	HashMap(HashMap &&p_other) { _take_from(p_other); }

	HashMap &operator=(const HashMap &p_other) {
		if (this == &p_other) {
			return *this;
		}
		_free_elements();
		_copy_from(p_other);
		return *this;
	}
	HashMap &operator=(HashMap &&p_other) {
		if (this == &p_other) {
			return *this;
		}
		_free_arrays();
		_take_from(p_other);
		return *this;
	}

	~HashMap() { _free_arrays(); }
};
