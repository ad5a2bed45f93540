// RID: the opaque 64-bit name of an object owned by a server; callers never see the object itself.
#pragma once

#include "core/templates/hashfuncs.h"
#include "core/typedefs.h"

// 0 names nothing. Servers hand out the ids and resolve them; everyone else only stores,
// compares and hashes them, so a stale RID can never be dereferenced by mistake.
class RID {
	uint64_t _id = 0;

public:
	_ALWAYS_INLINE_ bool operator==(const RID &p_rid) const { return _id == p_rid._id; }
	_ALWAYS_INLINE_ bool operator!=(const RID &p_rid) const { return _id != p_rid._id; }
	// Ids order as unsigned numbers.
	_ALWAYS_INLINE_ bool operator<(const RID &p_rid) const { return _id < p_rid._id; }
	_ALWAYS_INLINE_ bool operator<=(const RID &p_rid) const { return _id <= p_rid._id; }
	_ALWAYS_INLINE_ bool operator>(const RID &p_rid) const { return _id > p_rid._id; }
	_ALWAYS_INLINE_ bool operator>=(const RID &p_rid) const { return _id >= p_rid._id; }

	_ALWAYS_INLINE_ bool is_valid() const { return _id != 0; }
	_ALWAYS_INLINE_ bool is_null() const { return _id == 0; }
	_ALWAYS_INLINE_ uint64_t get_id() const { return _id; }
	_ALWAYS_INLINE_ uint32_t hash() const { return hash_one_uint64(_id); }

	// Wraps an id unchecked: only servers and deserialisers should need this.
	_ALWAYS_INLINE_ static RID from_uint64(uint64_t p_id) {
		RID rid;
		rid._id = p_id;
		return rid;
	}

	_ALWAYS_INLINE_ RID() {}
};
