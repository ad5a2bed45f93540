// ObjectID: the 64-bit name of a registered object (slot, validator, reference-counted flag).
#pragma once

#include "core/templates/hashfuncs.h"
#include "core/typedefs.h"

// Layout, fixed because IDs cross the debugger protocol and reach scripts as integers:
// bits 0-23 slot in the object table, bits 24-62 validator stamped at registration,
// bit 63 set when the object is reference-counted. 0 is the null ID; no live object has it.
class ObjectID {
	uint64_t id = 0;

public:
	static constexpr uint64_t SLOT_BITS = 24;
	static constexpr uint64_t SLOT_MASK = (uint64_t(1) << SLOT_BITS) - 1;
	static constexpr uint64_t VALIDATOR_BITS = 39;
	static constexpr uint64_t VALIDATOR_MASK = (uint64_t(1) << VALIDATOR_BITS) - 1;
	static constexpr uint64_t REF_COUNTED_BIT = uint64_t(1) << 63;

	// Whether the named object is a RefCounted; readable without resolving the ID.
	_ALWAYS_INLINE_ bool is_ref_counted() const { return (id & REF_COUNTED_BIT) != 0; }
	_ALWAYS_INLINE_ bool is_valid() const { return id != 0; }
	_ALWAYS_INLINE_ bool is_null() const { return id == 0; }

	// Index into the object table.
	_ALWAYS_INLINE_ uint32_t get_slot() const { return uint32_t(id & SLOT_MASK); }
	// Validator the slot must still hold for the ID to resolve.
	_ALWAYS_INLINE_ uint64_t get_validator() const { return (id >> SLOT_BITS) & VALIDATOR_MASK; }

	// Lets HashMap/HashSet key on IDs with the default hasher.
	_ALWAYS_INLINE_ uint32_t hash() const { return hash_one_uint64(id); }

	_ALWAYS_INLINE_ operator uint64_t() const { return id; }
	_ALWAYS_INLINE_ operator int64_t() const { return (int64_t)id; }

	_ALWAYS_INLINE_ bool operator==(const ObjectID &p_id) const { return id == p_id.id; }
	_ALWAYS_INLINE_ bool operator!=(const ObjectID &p_id) const { return id != p_id.id; }
	_ALWAYS_INLINE_ bool operator<(const ObjectID &p_id) const { return id < p_id.id; }

	_ALWAYS_INLINE_ void operator=(int64_t p_int64) { id = (uint64_t)p_int64; }
	_ALWAYS_INLINE_ void operator=(uint64_t p_uint64) { id = p_uint64; }

	_ALWAYS_INLINE_ ObjectID() {}
	_ALWAYS_INLINE_ explicit ObjectID(const uint64_t p_id) { id = p_id; }
	_ALWAYS_INLINE_ explicit ObjectID(const int64_t p_id) { id = (uint64_t)p_id; }
};
