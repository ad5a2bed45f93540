// One key and its value: the element of the hash maps.
#pragma once

#include <utility>

// The key is constant: an element's key decides where a map keeps it, so changing it in place
// through an iterator would lose the element. Maps that re-key an element rebuild it instead.
template <typename K, typename V>
struct KeyValue {
	const K key;
	V value;

	KeyValue(const KeyValue &p_kv) = default;
	KeyValue(KeyValue &&p_kv) = default;
	KeyValue(const K &p_key, const V &p_value) :
			key(p_key), value(p_value) {}
	KeyValue(const K &p_key, V &&p_value) :
			key(p_key), value(std::move(p_value)) {}
	KeyValue &operator=(const KeyValue &p_kv) = delete;
	KeyValue &operator=(KeyValue &&p_kv) = delete;
};
