// Key and value stored side by side: the element type that maps hand out.
#pragma once

#include "core/typedefs.h"

template <typename K, typename V>
struct KeyValue {
	// Const: a stored key decides the element's place in its map and must not change under it.
	const K key;
	V value;

	void operator=(const KeyValue &p_kv) = delete;
	_FORCE_INLINE_ KeyValue(const KeyValue &p_kv) :
			key(p_kv.key), value(p_kv.value) {}
	_FORCE_INLINE_ KeyValue(const K &p_key, const V &p_value) :
			key(p_key), value(p_value) {}
};
