// A pool of records of one type, carved from pages of a fixed number of records and reused after free.
//
// Usage:
//     PagedAllocator<Node> pool;    // Pages of 4096 records.
//     Node *n = pool.alloc(args...); // Constructed in a free slot.
//     pool.free(n);                  // Destroyed; the next alloc reuses the slot.
//
// Free slots are kept on a stack of pointers spread over one pointer array per page, so alloc and
// free take constant time and the most recently freed slot is handed out first. The thread-safe
// form guards the stack with a spin lock; records are constructed and destroyed outside it.
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"
#include "core/os/spin_lock.h"

#include <type_traits>
#include <typeinfo>

// Reports the records still in use when a pool is destroyed. Out of line so this header needs no String.
void _paged_allocator_report_leak(const char *p_function, const char *p_file, int p_line, const char *p_type_name);

template <typename T, bool thread_safe = false, uint32_t DEFAULT_PAGE_SIZE = 4096>
class PagedAllocator {
	struct NoLock {
		_FORCE_INLINE_ void lock() const {}
		_FORCE_INLINE_ void unlock() const {}
	};
	using Lock = std::conditional_t<thread_safe, SpinLock, NoLock>;

	T **page_pool = nullptr; // pages_allocated pages of page_size records.
	T ***available_pool = nullptr; // pages_allocated arrays of page_size free-slot pointers.
	uint32_t pages_allocated = 0;
	uint32_t allocs_available = 0; // Height of the free-slot stack.
	uint32_t page_shift = 0;
	uint32_t page_mask = 0;
	uint32_t page_size = 0;
	[[no_unique_address]] Lock pool_lock;

	_FORCE_INLINE_ uint64_t _capacity() const { return (uint64_t)pages_allocated * page_size; }
	_FORCE_INLINE_ T *&_free_slot(uint32_t p_index) { return available_pool[p_index >> page_shift][p_index & page_mask]; }

	static T *_alloc_page(uint32_t p_records) {
		if constexpr (alignof(T) > Memory::DATA_OFFSET) {
			return (T *)Memory::alloc_aligned_static(sizeof(T) * p_records, alignof(T));
		} else {
			return (T *)memalloc(sizeof(T) * p_records);
		}
	}

	static void _free_page(T *p_page) {
		if constexpr (alignof(T) > Memory::DATA_OFFSET) {
			Memory::free_aligned_static(p_page);
		} else {
			memfree(p_page);
		}
	}

	// Adds one page, all of whose slots go on the (empty) free stack. Call with the lock held.
	bool _add_page() {
		ERR_FAIL_COND_V_MSG(_capacity() + page_size > UINT32_MAX, false, "PagedAllocator cannot hold more records.");
		T **new_page_pool = (T **)memrealloc(page_pool, sizeof(T *) * (pages_allocated + 1));
		ERR_FAIL_NULL_V(new_page_pool, false);
		page_pool = new_page_pool;
		T ***new_available_pool = (T ***)memrealloc(available_pool, sizeof(T **) * (pages_allocated + 1));
		ERR_FAIL_NULL_V(new_available_pool, false);
		available_pool = new_available_pool;

		T *page = _alloc_page(page_size);
		ERR_FAIL_NULL_V(page, false);
		T **free_slots = (T **)memalloc(sizeof(T *) * page_size);
		if (unlikely(!free_slots)) {
			_free_page(page);
			ERR_FAIL_V_MSG(false, "Out of memory.");
		}
		page_pool[pages_allocated] = page;
		available_pool[pages_allocated] = free_slots;
		pages_allocated++;
		for (uint32_t i = 0; i < page_size; i++) {
			_free_slot(allocs_available++) = &page[i];
		}
		return true;
	}

	// Whether a pointer is the start of a slot of one of this pool's pages. Call with the lock held.
	bool _owns(const T *p_mem) const {
		for (uint32_t i = 0; i < pages_allocated; i++) {
			const uintptr_t offset = (uintptr_t)p_mem - (uintptr_t)page_pool[i];
			if ((uintptr_t)p_mem >= (uintptr_t)page_pool[i] && offset < (uintptr_t)sizeof(T) * page_size) {
				return offset % sizeof(T) == 0;
			}
		}
		return false;
	}

	// Releases every page without running any destructor. Call with the lock held.
	void _release_pages() {
		for (uint32_t i = 0; i < pages_allocated; i++) {
			_free_page(page_pool[i]);
			memfree(available_pool[i]);
		}
		if (page_pool) {
			memfree(page_pool);
			memfree(available_pool);
		}
		page_pool = nullptr;
		available_pool = nullptr;
		pages_allocated = 0;
		allocs_available = 0;
	}

public:
	// Constructs a record from the arguments in a free slot, adding a page when none is free.
	// Records made without arguments are value-initialised: plain data comes zero-filled.
	template <typename... Args>
	T *alloc(Args &&...p_args) {
		T *slot;
		{
			MutexLock guard(pool_lock);
			if (unlikely(allocs_available == 0) && !_add_page()) {
				return nullptr;
			}
			slot = _free_slot(--allocs_available);
		}
		return memnew_placement(slot, T(std::forward<Args>(p_args)...));
	}

	// Destroys a record of this pool and makes its slot free again.
	void free(T *p_mem) {
		ERR_FAIL_NULL(p_mem);
		{
			MutexLock guard(pool_lock);
			ERR_FAIL_COND_MSG(!_owns(p_mem), "The record does not belong to this PagedAllocator.");
			ERR_FAIL_COND_MSG(allocs_available >= _capacity(), "More records freed than allocated in PagedAllocator.");
		}
		p_mem->~T();
		MutexLock guard(pool_lock);
		// Checked again: a concurrent double free may have filled the stack since.
		ERR_FAIL_COND_MSG(allocs_available >= _capacity(), "More records freed than allocated in PagedAllocator.");
		_free_slot(allocs_available++) = p_mem;
	}

	// Releases every page. Refused while records are in use, unless p_allow_unfreed: then the
	// records still out are dropped without their destructors running.
	void reset(bool p_allow_unfreed = false) {
		MutexLock guard(pool_lock);
		if (!p_allow_unfreed) {
			ERR_FAIL_COND(allocs_available < pages_allocated * page_size);
		}
		_release_pages();
	}

	// Sets the number of records per page (rounded up to a power of two); only before the first page.
	void configure(uint32_t p_page_size) {
		MutexLock guard(pool_lock);
		ERR_FAIL_COND(page_pool != nullptr);
		ERR_FAIL_COND(p_page_size == 0 || p_page_size > (1u << 31));
		page_size = next_power_of_2(p_page_size);
		page_mask = page_size - 1;
		page_shift = get_shift_from_power_of_2(page_size);
	}

	explicit PagedAllocator(uint32_t p_page_size = DEFAULT_PAGE_SIZE) {
		configure(p_page_size);
	}

	// Records still in use may still be reached by their users: with leak reporting on the pool
	// reports them and keeps its pages; otherwise the pages go.
	~PagedAllocator() {
		if (allocs_available < _capacity() && CoreGlobals::leak_reporting_enabled) {
			_paged_allocator_report_leak(FUNCTION_STR, __FILE__, __LINE__, typeid(T).name());
			return;
		}
		_release_pages();
	}

	QN_NON_COPYABLE(PagedAllocator)
};
