// Test support: reads what a Variant's public interface hides (payload words, packed-array holders).
#pragma once

#include "core/variant/variant.h"

// Declared a friend by Variant.
struct VariantTestAccess {
	static Variant::PackedArrayRefBase *holder(const Variant &p_variant) { return p_variant._data.packed_array; }
	static uint32_t holder_count(const Variant &p_variant) { return p_variant._data.packed_array->refcount.get(); }
	static uint64_t word(const Variant &p_variant, int p_index) { return p_variant._data._words[p_index]; }
	// Makes a holder look like one another thread is destroying (count 0) and returns its old count.
	static uint32_t kill_holder(const Variant &p_variant) {
		const uint32_t count = p_variant._data.packed_array->refcount.get();
		p_variant._data.packed_array->refcount.init(0);
		return count;
	}
	// Points an OBJECT value at another id, as a value whose object slot was never allocated.
	static void set_object_id(Variant &p_variant, ObjectID p_id) { p_variant._get_obj().id = p_id; }
	static void revive_holder(const Variant &p_variant, uint32_t p_count) { p_variant._data.packed_array->refcount.init(p_count); }
};
