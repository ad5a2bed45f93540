// RID_AllocBase: the one counter from which every resource identifier in the process is taken;
// RID_Alloc: a pool of records named by those identifiers.
#pragma once

#include "core/templates/hash_map.h"
#include "core/templates/rid.h"
#include "core/templates/safe_refcount.h"

// Every RID pool and the scripts' rid_allocate_id draw from the same counter, so an identifier is
// never handed out twice, whoever asks.
class RID_AllocBase {
	static inline SafeNumeric<uint64_t> base_id{ 0 };

public:
	// The next identifier, safe from any thread; the first is 1, since 0 names nothing.
	static uint64_t _gen_id() { return base_id.increment(); }
	static RID _make_from_id(uint64_t p_id) { return RID::from_uint64(p_id); }
};

// RID_Alloc: a pool of records of type T named by RIDs. This form does no locking of its own, so
// every use must be guarded by its owner's lock.
//
//     RID_Alloc<Parser> parsers;
//     RID rid = parsers.make_rid();
//     Parser *parser = parsers.get_or_null(rid);
//     parsers.free(rid);
template <typename T>
class RID_Alloc : public RID_AllocBase {
	HashMap<uint64_t, T *> records;

public:
	// A new default-constructed record under a fresh RID.
	RID make_rid() {
		const uint64_t id = _gen_id();
		records.insert(id, memnew(T));
		return _make_from_id(id);
	}
	// Null for an RID this pool does not hold, including the empty one.
	T *get_or_null(const RID &p_rid) const {
		T *const *record = records.getptr(p_rid.get_id());
		return record ? *record : nullptr;
	}
	bool owns(const RID &p_rid) const { return records.has(p_rid.get_id()); }
	// Destroys the record; an RID this pool does not hold is ignored.
	void free(const RID &p_rid) {
		// Copied first: the RID may live inside the record being destroyed.
		const uint64_t id = p_rid.get_id();
		T *const *record = records.getptr(id);
		if (record == nullptr) {
			return;
		}
		T *doomed = *record;
		records.erase(id);
		memdelete(doomed);
	}
	uint32_t get_rid_count() const { return records.size(); }

	RID_Alloc() = default;
	~RID_Alloc() {
		for (KeyValue<uint64_t, T *> &entry : records) {
			memdelete(entry.value);
		}
	}
	QN_NON_COPYABLE(RID_Alloc)
};
