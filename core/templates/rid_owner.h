// RID pools: the one counter from which every resource identifier in the process is taken, and
// the pools of records that servers name by RIDs.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"
#include "core/string/print_string.h"
#include "core/string/ustring.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/templates/safe_refcount.h"

#include <atomic>
#include <new>
#include <typeinfo>

// Every RID pool and the scripts' rid_allocate_id draw from the same counter, so an identifier is
// never handed out twice, whoever asks.
class RID_AllocBase {
	static inline SafeNumeric<uint64_t> base_id{ 0 };

public:
	// The next identifier, safe from any thread; the first is 1, since 0 names nothing.
	static uint64_t _gen_id() { return base_id.increment(); }
	static RID _make_from_id(uint64_t p_id) { return RID::from_uint64(p_id); }
};

// RID_Alloc: a pool of records named by RIDs. An RID holds the slot index in its low 32 bits and
// the slot's validator in the high 32, so a stale RID (its slot freed and reused) never matches.
// Records live in fixed chunks and never move while allocated.
//
//     RID_Owner<Mesh> owner;
//     RID rid = owner.allocate_rid();      // reserve on any thread
//     owner.initialize_rid(rid, Mesh());   // build the record, possibly later
//     Mesh *mesh = owner.get_or_null(rid);
//     owner.free(rid);
//
// With THREAD_SAFE, allocation, initialisation, ownership tests, freeing and listing take one
// recursive lock; lookups never lock, since records never move.
template <typename T, bool THREAD_SAFE = false>
class RID_Alloc : public RID_AllocBase {
	// A reserved slot that has no record yet carries this bit in its validator.
	static constexpr uint32_t UNINITIALIZED_BIT = 0x80000000u;
	static constexpr uint32_t FREE_VALIDATOR = 0xFFFFFFFFu;

	struct Slot {
		alignas(T) unsigned char data[sizeof(T)];
		uint32_t validator = FREE_VALIDATOR;
	};

	// The chunk table is sized once, so lock-free lookups never see it move; slot_count is
	// published only after a new chunk is in place.
	Slot **chunks = nullptr;
	LocalVector<uint32_t> free_slots;
	uint32_t elements_in_chunk = 0;
	uint32_t max_elements = 0;
	uint32_t alloc_count = 0;
	std::atomic<uint32_t> slot_count{ 0 };
	const char *description = nullptr;
	mutable Mutex mutex;

	void _lock() const {
		if constexpr (THREAD_SAFE) {
			mutex.lock();
		}
	}
	void _unlock() const {
		if constexpr (THREAD_SAFE) {
			mutex.unlock();
		}
	}

	Slot *_slot(uint32_t p_index) const { return &chunks[p_index / elements_in_chunk][p_index % elements_in_chunk]; }

	// The slot an RID names when its validator matches, whatever the initialised state.
	Slot *_find(const RID &p_rid, bool &r_uninitialized) const {
		r_uninitialized = false;
		if (p_rid.is_null()) {
			return nullptr;
		}
		const uint64_t id = p_rid.get_id();
		const uint32_t index = uint32_t(id & 0xFFFFFFFFu);
		const uint32_t validator = uint32_t(id >> 32);
		if (index >= slot_count.load(std::memory_order_acquire)) {
			return nullptr;
		}
		Slot *slot = _slot(index);
		if (slot->validator == FREE_VALIDATOR || (slot->validator & ~UNINITIALIZED_BIT) != validator) {
			return nullptr;
		}
		r_uninitialized = (slot->validator & UNINITIALIZED_BIT) != 0;
		return slot;
	}

	RID _allocate() {
		if (free_slots.is_empty()) {
			if (slot_count >= max_elements) {
				if (description) {
					ERR_FAIL_V_MSG(RID(), "Element limit for RID of type '" + String(description) + "' reached.");
				}
				ERR_FAIL_V_MSG(RID(), "Element limit reached.");
			}
			const uint32_t first = slot_count.load(std::memory_order_relaxed);
			chunks[first / elements_in_chunk] = memnew_arr(Slot, elements_in_chunk);
			for (uint32_t i = elements_in_chunk; i > 0; i--) {
				free_slots.push_back(first + i - 1);
			}
			slot_count.store(first + elements_in_chunk, std::memory_order_release);
		}
		const uint32_t index = free_slots[free_slots.size() - 1];
		free_slots.resize(free_slots.size() - 1);
		// The validator keeps its top bit clear (that bit marks the reserved state) and is never
		// 0x7FFFFFFF, which with the bit set would read as a free slot.
		const uint32_t validator = uint32_t(_gen_id() % 0x7FFFFFFEu) + 1;
		_slot(index)->validator = validator | UNINITIALIZED_BIT;
		alloc_count++;
		return _make_from_id((uint64_t(validator) << 32) | index);
	}

public:
	// p_target_chunk_byte_size sets how many records share one chunk; p_maximum_number_of_elements
	// is rounded up to whole chunks.
	RID_Alloc(uint32_t p_target_chunk_byte_size = 65536, uint32_t p_maximum_number_of_elements = 262144) {
		elements_in_chunk = sizeof(T) > p_target_chunk_byte_size ? 1 : p_target_chunk_byte_size / uint32_t(sizeof(T));
		const uint32_t chunk_count = (p_maximum_number_of_elements + elements_in_chunk - 1) / elements_in_chunk;
		max_elements = chunk_count * elements_in_chunk;
		chunks = memnew_arr(Slot *, chunk_count);
	}

	~RID_Alloc() {
		if (alloc_count) {
			print_error("ERROR: " + itos(alloc_count) + " RID allocations of type '" + (description ? String(description) : String(typeid(T).name())) + "' were leaked at exit.");
			for (uint32_t i = 0; i < slot_count.load(); i++) {
				Slot *slot = _slot(i);
				if (slot->validator != FREE_VALIDATOR && !(slot->validator & UNINITIALIZED_BIT)) {
					reinterpret_cast<T *>(slot->data)->~T();
				}
			}
		}
		const uint32_t used_chunks = slot_count.load() / elements_in_chunk;
		for (uint32_t i = 0; i < used_chunks; i++) {
			memdelete_arr(chunks[i]);
		}
		if (chunks) {
			memdelete_arr(chunks);
		}
	}

	RID_Alloc(const RID_Alloc &) = delete;
	RID_Alloc &operator=(const RID_Alloc &) = delete;

	// Reserves a slot; the record is built later by initialize_rid.
	RID allocate_rid() {
		_lock();
		RID rid = _allocate();
		_unlock();
		return rid;
	}

	// Reserves a slot and builds its record at once.
	RID make_rid() { return make_rid(T()); }
	RID make_rid(const T &p_value) {
		_lock();
		RID rid = _allocate();
		if (rid.is_valid()) {
			bool uninitialized;
			Slot *slot = _find(rid, uninitialized);
			new (slot->data) T(p_value);
			slot->validator &= ~UNINITIALIZED_BIT;
		}
		_unlock();
		return rid;
	}

	void initialize_rid(const RID &p_rid) { initialize_rid(p_rid, T()); }
	void initialize_rid(const RID &p_rid, const T &p_value) {
		_lock();
		bool uninitialized;
		Slot *slot = _find(p_rid, uninitialized);
		if (!slot || !uninitialized) {
			_unlock();
			ERR_FAIL_MSG("Attempting to initialize the wrong RID");
		}
		new (slot->data) T(p_value);
		slot->validator &= ~UNINITIALIZED_BIT;
		_unlock();
	}

	// The record, or null for an empty, out-of-range or stale RID; a reserved slot whose record
	// was never built is reported.
	T *get_or_null(const RID &p_rid) const {
		bool uninitialized;
		Slot *slot = _find(p_rid, uninitialized);
		if (!slot) {
			return nullptr;
		}
		if (uninitialized) {
			ERR_FAIL_V_MSG(nullptr, "Attempting to use an uninitialized RID");
		}
		return reinterpret_cast<T *>(slot->data);
	}

	bool owns(const RID &p_rid) const {
		_lock();
		bool uninitialized;
		const bool found = _find(p_rid, uninitialized) != nullptr;
		_unlock();
		return found;
	}

	// Destroys the record and releases the slot.
	void free(const RID &p_rid) {
		_lock();
		bool uninitialized;
		Slot *slot = _find(p_rid, uninitialized);
		if (!slot) {
			_unlock();
			ERR_FAIL_MSG("Attempted to free an uninitialized or invalid RID");
		}
		if (!uninitialized) {
			reinterpret_cast<T *>(slot->data)->~T();
		}
		slot->validator = FREE_VALIDATOR;
		free_slots.push_back(uint32_t(p_rid.get_id() & 0xFFFFFFFFu));
		alloc_count--;
		_unlock();
	}

	uint32_t get_rid_count() const { return alloc_count; }

	// Appends every RID whose record exists, in slot order.
	void get_owned_list(List<RID> *p_owned) const {
		_lock();
		for (uint32_t i = 0; i < slot_count.load(); i++) {
			const Slot *slot = _slot(i);
			if (slot->validator != FREE_VALIDATOR && !(slot->validator & UNINITIALIZED_BIT)) {
				p_owned->push_back(_make_from_id((uint64_t(slot->validator) << 32) | i));
			}
		}
		_unlock();
	}

	// Names the record type in the limit and leak reports.
	void set_description(const char *p_description) { description = p_description; }
};

template <typename T, bool THREAD_SAFE = false>
using RID_Owner = RID_Alloc<T, THREAD_SAFE>;

// A pool of pointers: the records are owned by the caller, who deletes them when freeing.
template <typename T, bool THREAD_SAFE = false>
class RID_PtrOwner {
	RID_Alloc<T *, THREAD_SAFE> alloc;

public:
	RID_PtrOwner(uint32_t p_target_chunk_byte_size = 65536, uint32_t p_maximum_number_of_elements = 262144) :
			alloc(p_target_chunk_byte_size, p_maximum_number_of_elements) {}

	RID make_rid(T *p_ptr) { return alloc.make_rid(p_ptr); }
	RID allocate_rid() { return alloc.allocate_rid(); }
	void initialize_rid(const RID &p_rid, T *p_ptr) { alloc.initialize_rid(p_rid, p_ptr); }
	T *get_or_null(const RID &p_rid) const {
		T **ptr = alloc.get_or_null(p_rid);
		return ptr ? *ptr : nullptr;
	}
	bool owns(const RID &p_rid) const { return alloc.owns(p_rid); }
	void free(const RID &p_rid) { alloc.free(p_rid); }
	uint32_t get_rid_count() const { return alloc.get_rid_count(); }
	void get_owned_list(List<RID> *p_owned) const { alloc.get_owned_list(p_owned); }
	void set_description(const char *p_description) { alloc.set_description(p_description); }
};
