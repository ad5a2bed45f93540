// AHashMap: a hash map whose elements sit in one dense array, found through a power-of-two
// table of 8-byte slot records with Robin Hood linear probing.
//
// The dense array keeps insertion order until an erase, which moves the last element into the
// hole. Element addresses change when the map grows or erases; use indices or keys, not pointers.
//
//     AHashMap<String, int> counts;
//     counts["a"] += 1;
//     for (const KeyValue<String, int> &kv : counts) { ... }
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/key_value.h"

#include <initializer_list>
#include <new>
#include <type_traits>

bool is_print_verbose_enabled();

template <typename TKey, typename TValue, typename Hasher = HashMapHasherDefault, typename Comparator = HashMapComparatorDefault<TKey>>
class AHashMap {
public:
	static constexpr uint32_t INITIAL_CAPACITY = 16;
	// A slot whose hash is this is free; keys hashing to it are stored with hash 1.
	static constexpr uint32_t EMPTY_HASH = 0;

	typedef KeyValue<TKey, TValue> MapKeyValue;

	struct Metadata {
		uint32_t hash;
		uint32_t element_idx;
	};
	static_assert(sizeof(Metadata) == 8);

private:
	MapKeyValue *elements = nullptr;
	Metadata *map_data = nullptr;
	// The capacity minus one: capacities are powers of two, so this is also the probe mask.
	uint32_t capacity = INITIAL_CAPACITY - 1;
	uint32_t num_elements = 0;

	_FORCE_INLINE_ static uint32_t _hash(const TKey &p_key) {
		const uint32_t hash = Hasher::hash(p_key);
		return hash == EMPTY_HASH ? EMPTY_HASH + 1 : hash;
	}

	// The largest element count that needs no growth before the next insertion: 3/4 of the
	// capacity, minus one. Works on the mask alone.
	_FORCE_INLINE_ static uint32_t _resize_count(uint32_t p_mask) {
		return p_mask ^ ((p_mask + 1) >> 2);
	}

	// Room of the element array. It must be resize count + 1 and not capacity * 3/4: a moved-from
	// map has capacity 1, where 3/4 rounds down to 0 but the next insertion still stores one element.
	_FORCE_INLINE_ static uint32_t _element_room(uint32_t p_mask) {
		return _resize_count(p_mask) + 1;
	}

	// A requested capacity as a mask: rounded up to a power of two, at least 4.
	_FORCE_INLINE_ static uint32_t _mask_for(uint32_t p_capacity) {
		if (p_capacity < 5) {
			return 3;
		}
		// Beyond 2^31 the rounding would wrap to 0.
		return next_power_of_2(MIN(p_capacity, 1u << 31)) - 1;
	}

	_FORCE_INLINE_ static uint32_t _get_probe_length(uint32_t p_pos, uint32_t p_hash, uint32_t p_mask) {
		return (p_pos - (p_hash & p_mask) + p_mask + 1) & p_mask;
	}

	_FORCE_INLINE_ MapKeyValue *_end_ptr() const { return elements ? elements + num_elements : nullptr; }

	bool _lookup_idx_with_hash(const TKey &p_key, uint32_t &r_element_idx, uint32_t &r_meta_idx, uint32_t p_hash) const {
		if (elements == nullptr) {
			return false;
		}
		uint32_t pos = p_hash & capacity;
		uint32_t distance = 0;
		while (true) {
			const Metadata &slot = map_data[pos];
			if (slot.hash == p_hash && Comparator::compare(elements[slot.element_idx].key, p_key)) {
				r_element_idx = slot.element_idx;
				r_meta_idx = pos;
				return true;
			}
			// A free slot, or a record closer to its home than we walked: our key would have displaced it.
			if (slot.hash == EMPTY_HASH || distance > _get_probe_length(pos, slot.hash, capacity)) {
				return false;
			}
			pos = (pos + 1) & capacity;
			distance++;
		}
	}

	bool _lookup_idx(const TKey &p_key, uint32_t &r_element_idx, uint32_t &r_meta_idx) const {
		if (elements == nullptr) {
			return false;
		}
		return _lookup_idx_with_hash(p_key, r_element_idx, r_meta_idx, _hash(p_key));
	}

	void _insert_metadata(uint32_t p_hash, uint32_t p_element_idx) {
		Metadata carried = { p_hash, p_element_idx };
		uint32_t pos = p_hash & capacity;
		uint32_t distance = 0;
		while (map_data[pos].hash != EMPTY_HASH) {
			const uint32_t existing = _get_probe_length(pos, map_data[pos].hash, capacity);
			if (existing < distance) {
				SWAP(carried, map_data[pos]);
				distance = existing;
			}
			pos = (pos + 1) & capacity;
			distance++;
		}
		map_data[pos] = carried;
	}

	// Backward shift: pulls the following displaced records one slot back so no lookup stops early.
	void _erase_metadata(uint32_t p_pos) {
		uint32_t pos = p_pos;
		uint32_t next = (pos + 1) & capacity;
		while (map_data[next].hash != EMPTY_HASH && _get_probe_length(next, map_data[next].hash, capacity) != 0) {
			SWAP(map_data[next], map_data[pos]);
			pos = next;
			next = (next + 1) & capacity;
		}
		map_data[pos].hash = EMPTY_HASH;
	}

	static Metadata *_alloc_free_metadata(uint32_t p_mask) {
		// Zero-filled: every hash is EMPTY_HASH.
		return (Metadata *)Memory::alloc_static<true>(sizeof(Metadata) * ((size_t)p_mask + 1));
	}

	// Gives the element array room for p_room elements, keeping the first num_elements.
	void _reallocate_elements(uint32_t p_room) {
		if constexpr (std::is_trivially_copyable_v<MapKeyValue>) {
			elements = (MapKeyValue *)Memory::realloc_static(elements, sizeof(MapKeyValue) * p_room);
		} else {
			// Keys and values with their own copy semantics (String, Variant) are moved one by one.
			MapKeyValue *new_elements = (MapKeyValue *)Memory::alloc_static(sizeof(MapKeyValue) * p_room);
			for (uint32_t i = 0; i < num_elements; i++) {
				::new ((void *)&new_elements[i]) MapKeyValue(std::move(elements[i]));
				elements[i].~MapKeyValue();
			}
			if (elements != nullptr) {
				Memory::free_static(elements);
			}
			elements = new_elements;
		}
	}

	void _resize_and_rehash(uint32_t p_new_capacity) {
		const uint32_t old_capacity = capacity + 1;
		Metadata *old_map_data = map_data;

		capacity = _mask_for(p_new_capacity);
		map_data = _alloc_free_metadata(capacity);
		_reallocate_elements(_element_room(capacity));

		// The stored hashes are placed again; keys are not hashed a second time.
		if (num_elements != 0) {
			for (uint32_t i = 0; i < old_capacity; i++) {
				if (old_map_data[i].hash != EMPTY_HASH) {
					_insert_metadata(old_map_data[i].hash, old_map_data[i].element_idx);
				}
			}
		}
		Memory::free_static(old_map_data);
	}

	// Appends a new element; the key must be absent. Returns its index.
	uint32_t _insert_element(const TKey &p_key, const TValue &p_value, uint32_t p_hash) {
		if (unlikely(elements == nullptr)) {
			map_data = _alloc_free_metadata(capacity);
			elements = (MapKeyValue *)Memory::alloc_static(sizeof(MapKeyValue) * _element_room(capacity));
		}
		if (num_elements > _resize_count(capacity)) {
			// The key or value may live in this map's element array, which growth moves: copy first.
			MapKeyValue pending(p_key, p_value);
			_resize_and_rehash((capacity + 1) * 2);
			::new ((void *)&elements[num_elements]) MapKeyValue(std::move(pending));
		} else {
			::new ((void *)&elements[num_elements]) MapKeyValue(p_key, p_value);
		}
		_insert_metadata(p_hash, num_elements);
		return num_elements++;
	}

	void _copy_from(const AHashMap &p_other) {
		capacity = p_other.capacity;
		if (p_other.num_elements == 0) {
			return;
		}
		map_data = (Metadata *)Memory::alloc_static(sizeof(Metadata) * ((size_t)capacity + 1));
		memcpy((void *)map_data, (const void *)p_other.map_data, sizeof(Metadata) * ((size_t)capacity + 1));
		elements = (MapKeyValue *)Memory::alloc_static(sizeof(MapKeyValue) * _element_room(capacity));
		for (uint32_t i = 0; i < p_other.num_elements; i++) {
			::new ((void *)&elements[i]) MapKeyValue(p_other.elements[i]);
		}
		num_elements = p_other.num_elements;
	}

	void _take_from(AHashMap &p_other) {
		elements = p_other.elements;
		map_data = p_other.map_data;
		capacity = p_other.capacity;
		num_elements = p_other.num_elements;
		// The moved-from map stays usable at capacity 1; its first insertion allocates again.
		p_other.elements = nullptr;
		p_other.map_data = nullptr;
		p_other.capacity = 0;
		p_other.num_elements = 0;
	}

public:
	// --- Iteration (dense array order) ---

	struct Iterator {
		_FORCE_INLINE_ MapKeyValue &operator*() const { return *pair; }
		_FORCE_INLINE_ MapKeyValue *operator->() const { return pair; }
		_FORCE_INLINE_ Iterator &operator++() {
			pair++;
			return *this;
		}
		// Stepping back from the first element gives the end iterator.
		_FORCE_INLINE_ Iterator &operator--() {
			if (pair == begin) {
				pair = end;
			} else {
				pair--;
			}
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const Iterator &p_it) const { return pair == p_it.pair; }
		_FORCE_INLINE_ bool operator!=(const Iterator &p_it) const { return pair != p_it.pair; }
		_FORCE_INLINE_ explicit operator bool() const { return pair != end; }

		_FORCE_INLINE_ Iterator(MapKeyValue *p_key, MapKeyValue *p_begin, MapKeyValue *p_end) :
				pair(p_key), begin(p_begin), end(p_end) {}
		_FORCE_INLINE_ Iterator() {}

	private:
		friend class AHashMap;
		MapKeyValue *pair = nullptr;
		MapKeyValue *begin = nullptr;
		MapKeyValue *end = nullptr;
	};

	struct ConstIterator {
		_FORCE_INLINE_ const MapKeyValue &operator*() const { return *pair; }
		_FORCE_INLINE_ const MapKeyValue *operator->() const { return pair; }
		_FORCE_INLINE_ ConstIterator &operator++() {
			pair++;
			return *this;
		}
		_FORCE_INLINE_ ConstIterator &operator--() {
			if (pair == begin) {
				pair = end;
			} else {
				pair--;
			}
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const ConstIterator &p_it) const { return pair == p_it.pair; }
		_FORCE_INLINE_ bool operator!=(const ConstIterator &p_it) const { return pair != p_it.pair; }
		_FORCE_INLINE_ explicit operator bool() const { return pair != end; }

		_FORCE_INLINE_ ConstIterator(const MapKeyValue *p_key, const MapKeyValue *p_begin, const MapKeyValue *p_end) :
				pair(p_key), begin(p_begin), end(p_end) {}
		_FORCE_INLINE_ ConstIterator(const Iterator &p_it) :
				pair(p_it.pair), begin(p_it.begin), end(p_it.end) {}
		_FORCE_INLINE_ ConstIterator() {}

	private:
		const MapKeyValue *pair = nullptr;
		const MapKeyValue *begin = nullptr;
		const MapKeyValue *end = nullptr;
	};

	_FORCE_INLINE_ Iterator begin() { return Iterator(elements, elements, _end_ptr()); }
	_FORCE_INLINE_ Iterator end() { return Iterator(_end_ptr(), elements, _end_ptr()); }
	// The last element, or an iterator of null pointers when the map is empty.
	_FORCE_INLINE_ Iterator last() {
		if (num_elements == 0) {
			return Iterator(nullptr, nullptr, nullptr);
		}
		return Iterator(elements + num_elements - 1, elements, _end_ptr());
	}
	_FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(elements, elements, _end_ptr()); }
	_FORCE_INLINE_ ConstIterator end() const { return ConstIterator(_end_ptr(), elements, _end_ptr()); }
	_FORCE_INLINE_ ConstIterator last() const { return const_cast<AHashMap *>(this)->last(); }

	// --- Queries ---

	_FORCE_INLINE_ uint32_t get_capacity() const { return capacity + 1; }
	_FORCE_INLINE_ uint32_t size() const { return num_elements; }
	_FORCE_INLINE_ bool is_empty() const { return num_elements == 0; }

	bool has(const TKey &p_key) const {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		return _lookup_idx(p_key, element_idx, meta_idx);
	}

	const TValue *getptr(const TKey &p_key) const {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		if (_lookup_idx(p_key, element_idx, meta_idx)) {
			return &elements[element_idx].value;
		}
		return nullptr;
	}
	TValue *getptr(const TKey &p_key) { return const_cast<TValue *>(const_cast<const AHashMap *>(this)->getptr(p_key)); }

	const TValue &get(const TKey &p_key) const {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		const bool exists = _lookup_idx(p_key, element_idx, meta_idx);
		CRASH_COND_MSG(!exists, "AHashMap key not found.");
		return elements[element_idx].value;
	}
	TValue &get(const TKey &p_key) { return const_cast<TValue &>(const_cast<const AHashMap *>(this)->get(p_key)); }

	const TValue &operator[](const TKey &p_key) const {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		const bool exists = _lookup_idx(p_key, element_idx, meta_idx);
		CRASH_COND(!exists);
		return elements[element_idx].value;
	}

	// The element's index in the dense array, or -1.
	int32_t get_index(const TKey &p_key) const {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		if (_lookup_idx(p_key, element_idx, meta_idx)) {
			return (int32_t)element_idx;
		}
		return -1;
	}

	Iterator find(const TKey &p_key) {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		if (_lookup_idx(p_key, element_idx, meta_idx)) {
			return Iterator(elements + element_idx, elements, _end_ptr());
		}
		return end();
	}
	ConstIterator find(const TKey &p_key) const { return const_cast<AHashMap *>(this)->find(p_key); }

	MapKeyValue &get_by_index(uint32_t p_index) {
		const uint32_t _size = num_elements;
		CRASH_BAD_UNSIGNED_INDEX(p_index, _size);
		return elements[p_index];
	}
	const MapKeyValue &get_by_index(uint32_t p_index) const { return const_cast<AHashMap *>(this)->get_by_index(p_index); }

	// The dense array itself, elements 0 to size() - 1.
	_FORCE_INLINE_ MapKeyValue *get_elements_ptr() { return elements; }
	_FORCE_INLINE_ const MapKeyValue *get_elements_ptr() const { return elements; }

	// --- Changes ---

	// The value of a key, inserting the key with a default value when absent.
	TValue &operator[](const TKey &p_key) {
		const uint32_t hash = _hash(p_key);
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		if (_lookup_idx_with_hash(p_key, element_idx, meta_idx, hash)) {
			return elements[element_idx].value;
		}
		element_idx = _insert_element(p_key, TValue(), hash);
		return elements[element_idx].value;
	}

	// Overwrites the value of a present key in place, else appends a new element.
	Iterator insert(const TKey &p_key, const TValue &p_value) {
		const uint32_t hash = _hash(p_key);
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		if (_lookup_idx_with_hash(p_key, element_idx, meta_idx, hash)) {
			elements[element_idx].value = p_value;
		} else {
			element_idx = _insert_element(p_key, p_value, hash);
		}
		return Iterator(elements + element_idx, elements, _end_ptr());
	}

	// Appends without looking the key up: the caller guarantees the key is absent.
	Iterator insert_new(const TKey &p_key, const TValue &p_value) {
		const uint32_t element_idx = _insert_element(p_key, p_value, _hash(p_key));
		return Iterator(elements + element_idx, elements, _end_ptr());
	}

	// Removes a key; the last element moves into its place in the dense array.
	bool erase(const TKey &p_key) {
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		if (!_lookup_idx(p_key, element_idx, meta_idx)) {
			return false;
		}
		// p_key may be the erased element's own key: it is not used past this point.
		_erase_metadata(meta_idx);

		const uint32_t last = num_elements - 1;
		if (element_idx < last) {
			// Find the last element's slot while its key is still alive, then move it into the hole.
			uint32_t last_element_idx = 0;
			uint32_t last_meta_idx = 0;
			const bool found = _lookup_idx(elements[last].key, last_element_idx, last_meta_idx);
			DEV_ASSERT(found && last_element_idx == last);
			(void)found;
			elements[element_idx].~MapKeyValue();
			::new ((void *)&elements[element_idx]) MapKeyValue(std::move(elements[last]));
			elements[last].~MapKeyValue();
			map_data[last_meta_idx].element_idx = element_idx;
		} else {
			elements[element_idx].~MapKeyValue();
		}
		num_elements--;
		return true;
	}

	bool erase_by_index(uint32_t p_index) {
		if (p_index >= num_elements) {
			return false;
		}
		return erase(elements[p_index].key);
	}

	void remove(const ConstIterator &p_iter) {
		if (p_iter) {
			erase(p_iter->key);
		}
	}

	// Gives an element a new key in place: same index, same value.
	bool replace_key(const TKey &p_old_key, const TKey &p_new_key) {
		if (Comparator::compare(p_old_key, p_new_key)) {
			return true;
		}
		uint32_t element_idx = 0;
		uint32_t meta_idx = 0;
		ERR_FAIL_COND_V(_lookup_idx(p_new_key, element_idx, meta_idx), false);
		ERR_FAIL_COND_V(!_lookup_idx(p_old_key, element_idx, meta_idx), false);

		// The key is constant in the element: rebuild the element around the new key.
		// p_old_key may be the element's own key and dies here; p_new_key cannot be (it is absent).
		MapKeyValue &element = elements[element_idx];
		TValue value = std::move(element.value);
		element.~MapKeyValue();
		::new ((void *)&element) MapKeyValue(p_new_key, std::move(value));

		_erase_metadata(meta_idx);
		_insert_metadata(_hash(p_new_key), element_idx);
		return true;
	}

	void reserve(uint32_t p_new_capacity) {
		if (elements == nullptr) {
			// Nothing allocated yet: only remember the capacity for the first insertion.
			capacity = _mask_for(p_new_capacity);
			return;
		}
		if (p_new_capacity <= get_capacity()) {
			if (p_new_capacity < size() && is_print_verbose_enabled()) {
				WARN_PRINT("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
			}
			return;
		}
		_resize_and_rehash(p_new_capacity);
	}

	// Empties the map but keeps its capacity and arrays.
	void clear() {
		if (elements == nullptr || num_elements == 0) {
			return;
		}
		memset((void *)map_data, 0, sizeof(Metadata) * ((size_t)capacity + 1));
		if constexpr (!std::is_trivially_destructible_v<MapKeyValue>) {
			for (uint32_t i = 0; i < num_elements; i++) {
				elements[i].~MapKeyValue();
			}
		}
		num_elements = 0;
	}

	// Empties the map, frees its arrays and returns to the default capacity.
	void reset() {
		if (elements != nullptr) {
			if constexpr (!std::is_trivially_destructible_v<MapKeyValue>) {
				for (uint32_t i = 0; i < num_elements; i++) {
					elements[i].~MapKeyValue();
				}
			}
			Memory::free_static(elements);
			elements = nullptr;
		}
		if (map_data != nullptr) {
			Memory::free_static(map_data);
			map_data = nullptr;
		}
		capacity = INITIAL_CAPACITY - 1;
		num_elements = 0;
	}

	// --- Construction ---

	AHashMap() {}
	explicit AHashMap(uint32_t p_initial_capacity) :
			capacity(_mask_for(p_initial_capacity)) {}
	AHashMap(std::initializer_list<KeyValue<TKey, TValue>> p_init) :
			capacity(_mask_for((uint32_t)p_init.size())) {
		for (const KeyValue<TKey, TValue> &kv : p_init) {
			insert(kv.key, kv.value);
		}
	}
	AHashMap(const AHashMap &p_other) { _copy_from(p_other); }
	AHashMap(AHashMap &&p_other) { _take_from(p_other); }

	AHashMap &operator=(const AHashMap &p_other) {
		if (this == &p_other) {
			return *this;
		}
		reset();
		_copy_from(p_other);
		return *this;
	}
	AHashMap &operator=(AHashMap &&p_other) {
		if (this == &p_other) {
			return *this;
		}
		reset();
		_take_from(p_other);
		return *this;
	}

	~AHashMap() { reset(); }
};
