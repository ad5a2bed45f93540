// HashSet: the engine's general hash set. Open addressing with Robin Hood linear probing over
// prime capacities; the keys sit in one dense array, tied to the slots by two index arrays.
//
// Iteration walks the dense array: insertion order until an erase, which moves the last key into
// the hole.
//
//     HashSet<String> seen;
//     if (!seen.has(name)) { seen.insert(name); }
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/hashfuncs.h"

#include <new>
#include <type_traits>

bool is_print_verbose_enabled();

template <typename TKey, typename Hasher = HashMapHasherDefault, typename Comparator = HashMapComparatorDefault<TKey>>
class HashSet {
public:
	static constexpr uint32_t MIN_CAPACITY_INDEX = 2; // 23 slots.
	static constexpr float MAX_OCCUPANCY = 0.75;
	// A slot whose hash is this is free; keys hashing to it are stored with hash 1.
	static constexpr uint32_t EMPTY_HASH = 0;

private:
	TKey *_keys = nullptr; // Dense, room for capacity keys; 0 to _size - 1 in use.
	uint32_t *_hash_to_key = nullptr; // Per slot: the index in _keys of the key stored there.
	uint32_t *_key_to_hash = nullptr; // Per key index: the slot that holds it.
	uint32_t *_hashes = nullptr; // Per slot: the key's hash, or EMPTY_HASH.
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
		if (_keys == nullptr || _size == 0) {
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
			if (_hashes[pos] == hash && Comparator::compare(_keys[_hash_to_key[pos]], p_key)) {
				r_pos = pos;
				return true;
			}
			pos = pos + 1 == capacity ? 0 : pos + 1;
			distance++;
		}
		return false;
	}

	void _insert_with_hash(uint32_t p_hash, uint32_t p_key_idx) {
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		uint32_t hash = p_hash;
		uint32_t key_idx = p_key_idx;
		uint32_t distance = 0;
		uint32_t pos = fastmod(hash, capacity_inv, capacity);

		while (_hashes[pos] != EMPTY_HASH) {
			const uint32_t existing = _get_probe_length(pos, _hashes[pos], capacity, capacity_inv);
			if (existing < distance) {
				SWAP(hash, _hashes[pos]);
				SWAP(key_idx, _hash_to_key[pos]);
				_key_to_hash[_hash_to_key[pos]] = pos;
				distance = existing;
			}
			pos = pos + 1 == capacity ? 0 : pos + 1;
			distance++;
		}
		_hashes[pos] = hash;
		_hash_to_key[pos] = key_idx;
		_key_to_hash[key_idx] = pos;
	}

	void _alloc_arrays(uint32_t p_capacity) {
		_keys = (TKey *)Memory::alloc_static(sizeof(TKey) * p_capacity);
		_hash_to_key = (uint32_t *)Memory::alloc_static(sizeof(uint32_t) * p_capacity);
		_key_to_hash = (uint32_t *)Memory::alloc_static(sizeof(uint32_t) * p_capacity);
		_hashes = (uint32_t *)Memory::alloc_static<true>(sizeof(uint32_t) * p_capacity);
	}

	void _resize_and_rehash(uint32_t p_new_capacity_idx) {
		_capacity_idx = MAX(p_new_capacity_idx, MIN_CAPACITY_INDEX);
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];

		uint32_t *old_hashes = _hashes;
		uint32_t *old_key_to_hash = _key_to_hash;
		_hashes = (uint32_t *)Memory::alloc_static<true>(sizeof(uint32_t) * capacity);
		_key_to_hash = (uint32_t *)Memory::alloc_static(sizeof(uint32_t) * capacity);
		// Its old contents are all rewritten below.
		_hash_to_key = (uint32_t *)Memory::realloc_static(_hash_to_key, sizeof(uint32_t) * capacity);

		if constexpr (std::is_trivially_copyable_v<TKey>) {
			_keys = (TKey *)Memory::realloc_static(_keys, sizeof(TKey) * capacity);
		} else {
			// Keys with their own copy semantics (String, StringName) are moved one by one.
			TKey *new_keys = (TKey *)Memory::alloc_static(sizeof(TKey) * capacity);
			for (uint32_t i = 0; i < _size; i++) {
				::new ((void *)&new_keys[i]) TKey(std::move(_keys[i]));
				_keys[i].~TKey();
			}
			Memory::free_static(_keys);
			_keys = new_keys;
		}

		// Stored hashes are placed again in key order; keys are not hashed a second time.
		for (uint32_t i = 0; i < _size; i++) {
			_insert_with_hash(old_hashes[old_key_to_hash[i]], i);
		}
		Memory::free_static(old_hashes);
		Memory::free_static(old_key_to_hash);
	}

	// Appends an absent key; returns its index, or -1 when the set is at its largest capacity.
	int32_t _insert(const TKey &p_key) {
		if (unlikely(_keys == nullptr)) {
			_alloc_arrays(hash_table_size_primes[_capacity_idx]);
		}
		if (_size + 1 > MAX_OCCUPANCY * hash_table_size_primes[_capacity_idx]) {
			ERR_FAIL_COND_V_MSG(_capacity_idx + 1 == HASH_TABLE_SIZE_MAX, -1, "Hash table maximum capacity reached, aborting insertion.");
			// p_key cannot live in _keys (it is absent), so growth does not invalidate it.
			_resize_and_rehash(_capacity_idx + 1);
		}
		::new ((void *)&_keys[_size]) TKey(p_key);
		_insert_with_hash(_hash(p_key), _size);
		return (int32_t)_size++;
	}

	void _destroy_keys() {
		if constexpr (!std::is_trivially_destructible_v<TKey>) {
			for (uint32_t i = 0; i < _size; i++) {
				_keys[i].~TKey();
			}
		}
	}

	void _free_arrays() {
		if (_keys == nullptr) {
			return;
		}
		_destroy_keys();
		Memory::free_static(_keys);
		Memory::free_static(_hash_to_key);
		Memory::free_static(_key_to_hash);
		Memory::free_static(_hashes);
		_keys = nullptr;
		_hash_to_key = nullptr;
		_key_to_hash = nullptr;
		_hashes = nullptr;
		_size = 0;
	}

	void _copy_from(const HashSet &p_other) {
		_capacity_idx = p_other._capacity_idx;
		if (p_other._keys == nullptr) {
			return;
		}
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		_alloc_arrays(capacity);
		for (uint32_t i = 0; i < p_other._size; i++) {
			::new ((void *)&_keys[i]) TKey(p_other._keys[i]);
		}
		memcpy(_hash_to_key, p_other._hash_to_key, sizeof(uint32_t) * capacity);
		memcpy(_key_to_hash, p_other._key_to_hash, sizeof(uint32_t) * capacity);
		memcpy(_hashes, p_other._hashes, sizeof(uint32_t) * capacity);
		_size = p_other._size;
	}

	void _take_from(HashSet &p_other) {
		_keys = p_other._keys;
		_hash_to_key = p_other._hash_to_key;
		_key_to_hash = p_other._key_to_hash;
		_hashes = p_other._hashes;
		_capacity_idx = p_other._capacity_idx;
		_size = p_other._size;
		p_other._keys = nullptr;
		p_other._hash_to_key = nullptr;
		p_other._key_to_hash = nullptr;
		p_other._hashes = nullptr;
		p_other._capacity_idx = MIN_CAPACITY_INDEX;
		p_other._size = 0;
	}

public:
	// --- Iteration (dense key order) ---

	// A refused insertion returns an iterator with index -1, which converts to false.
	struct Iterator {
		_FORCE_INLINE_ const TKey &operator*() const { return keys[index]; }
		_FORCE_INLINE_ const TKey *operator->() const { return &keys[index]; }
		_FORCE_INLINE_ Iterator &operator++() {
			index++;
			if (index >= (int32_t)num_keys) {
				index = num_keys;
			}
			return *this;
		}
		// Stepping back from the first key gives the end iterator.
		_FORCE_INLINE_ Iterator &operator--() {
			index--;
			if (index < 0) {
				index = num_keys;
			}
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const Iterator &p_it) const { return keys == p_it.keys && index == p_it.index; }
		_FORCE_INLINE_ bool operator!=(const Iterator &p_it) const { return !(*this == p_it); }
		_FORCE_INLINE_ explicit operator bool() const { return index >= 0 && index < (int32_t)num_keys; }

		_FORCE_INLINE_ Iterator(const TKey *p_keys, uint32_t p_num_keys, int32_t p_index) :
				keys(p_keys), num_keys(p_num_keys), index(p_index) {}
		_FORCE_INLINE_ Iterator() {}

	private:
		const TKey *keys = nullptr;
		uint32_t num_keys = 0;
		int32_t index = -1;
	};

	_FORCE_INLINE_ Iterator begin() const { return Iterator(_keys, _size, 0); }
	_FORCE_INLINE_ Iterator end() const { return Iterator(_keys, _size, _size); }
	_FORCE_INLINE_ Iterator last() const {
		if (_size == 0) {
			return end();
		}
		return Iterator(_keys, _size, _size - 1);
	}

	// --- Queries ---

	_FORCE_INLINE_ uint32_t get_capacity() const { return hash_table_size_primes[_capacity_idx]; }
	_FORCE_INLINE_ uint32_t size() const { return _size; }
	_FORCE_INLINE_ bool is_empty() const { return _size == 0; }

	bool has(const TKey &p_key) const {
		uint32_t pos = 0;
		return _lookup_pos(p_key, pos);
	}

	// --- Changes ---

	// A present key is left as it is; an absent key is appended to the dense array.
	Iterator insert(const TKey &p_key) {
		uint32_t pos = 0;
		if (_lookup_pos(p_key, pos)) {
			return Iterator(_keys, _size, (int32_t)_hash_to_key[pos]);
		}
		const int32_t index = _insert(p_key);
		return Iterator(_keys, _size, index);
	}

	// Removes a key; the last key moves into its place in the dense array.
	bool erase(const TKey &p_key) {
		uint32_t pos = 0;
		if (!_lookup_pos(p_key, pos)) {
			return false;
		}
		// p_key may be the stored key itself: it is not used past this point.
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		const uint32_t key_idx = _hash_to_key[pos];

		// Backward shift: pull the following displaced records one slot back.
		uint32_t next_pos = pos + 1 == capacity ? 0 : pos + 1;
		while (_hashes[next_pos] != EMPTY_HASH && _get_probe_length(next_pos, _hashes[next_pos], capacity, capacity_inv) != 0) {
			SWAP(_hashes[next_pos], _hashes[pos]);
			SWAP(_hash_to_key[next_pos], _hash_to_key[pos]);
			_key_to_hash[_hash_to_key[pos]] = pos;
			pos = next_pos;
			next_pos = next_pos + 1 == capacity ? 0 : next_pos + 1;
		}
		_hashes[pos] = EMPTY_HASH;

		_keys[key_idx].~TKey();
		_size--;
		if (key_idx < _size) {
			// Fill the hole with the last key so the dense array stays without gaps.
			::new ((void *)&_keys[key_idx]) TKey(std::move(_keys[_size]));
			_keys[_size].~TKey();
			const uint32_t moved_pos = _key_to_hash[_size];
			_key_to_hash[key_idx] = moved_pos;
			_hash_to_key[moved_pos] = key_idx;
		}
		return true;
	}

	// Makes room for p_new_capacity slots; tables never shrink.
	void reserve(uint32_t p_new_capacity) {
		uint32_t new_capacity_idx = _capacity_idx;
		while (hash_table_size_primes[new_capacity_idx] < p_new_capacity) {
			ERR_FAIL_COND(new_capacity_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX);
			new_capacity_idx++;
		}
		if (new_capacity_idx == _capacity_idx) {
			if (p_new_capacity < _size && is_print_verbose_enabled()) {
				WARN_PRINT("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
			}
			return;
		}
		if (_keys == nullptr) {
			_capacity_idx = new_capacity_idx;
			return;
		}
		_resize_and_rehash(new_capacity_idx);
	}

	// Empties the set but keeps its capacity and arrays.
	void clear() {
		if (_keys == nullptr || _size == 0) {
			return;
		}
		memset(_hashes, 0, sizeof(uint32_t) * hash_table_size_primes[_capacity_idx]);
		_destroy_keys();
		_size = 0;
	}

	// --- Construction ---

	HashSet() {}
	HashSet(const HashSet &p_other) { _copy_from(p_other); }
	HashSet(HashSet &&p_other) { _take_from(p_other); }

	HashSet &operator=(const HashSet &p_other) {
		if (this == &p_other) {
			return *this;
		}
		_free_arrays();
		_copy_from(p_other);
		return *this;
	}
	HashSet &operator=(HashSet &&p_other) {
		if (this == &p_other) {
			return *this;
		}
		_free_arrays();
		_take_from(p_other);
		return *this;
	}

	~HashSet() { _free_arrays(); }
};
