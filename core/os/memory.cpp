// Headered and aligned allocation with atomic usage counters, and the engine-wide recursive lock.
#include "core/os/memory.h"

#include "core/os/mutex.h"

#include <atomic>
#include <cstdlib>

static std::atomic<uint64_t> mem_usage{ 0 };
static std::atomic<uint64_t> mem_max_usage{ 0 };

static void _raise_peak(uint64_t p_value) {
	uint64_t peak = mem_max_usage.load(std::memory_order_relaxed);
	while (p_value > peak && !mem_max_usage.compare_exchange_weak(peak, p_value, std::memory_order_relaxed)) {
	}
}

template <bool p_ensure_zero>
void *Memory::alloc_static(size_t p_bytes, bool p_pad_align) {
	(void)p_pad_align; // Every block carries the header, whatever the caller asks.
	uint8_t *mem = p_ensure_zero ? (uint8_t *)calloc(1, p_bytes + DATA_OFFSET) : (uint8_t *)malloc(p_bytes + DATA_OFFSET);
	if (unlikely(mem == nullptr)) {
		// Reported with static texts only: the report must not need the allocator that just failed.
		_err_print_error("alloc_static", "core/os/memory.cpp", __LINE__, "Parameter \"mem\" is null.");
		return nullptr;
	}
	*(uint64_t *)(mem + SIZE_OFFSET) = p_bytes;
	_raise_peak(mem_usage.fetch_add(p_bytes, std::memory_order_relaxed) + p_bytes);
	return mem + DATA_OFFSET;
}

template void *Memory::alloc_static<false>(size_t, bool);
template void *Memory::alloc_static<true>(size_t, bool);

void *Memory::realloc_static(void *p_memory, size_t p_bytes, bool p_pad_align) {
	if (p_memory == nullptr) {
		return alloc_static<false>(p_bytes, p_pad_align);
	}
	uint8_t *mem = (uint8_t *)p_memory - DATA_OFFSET;
	uint64_t *s = (uint64_t *)(mem + SIZE_OFFSET);
	const uint64_t old_size = *s;
	if (p_bytes > old_size) {
		_raise_peak(mem_usage.fetch_add(p_bytes - old_size, std::memory_order_relaxed) + (p_bytes - old_size));
	} else {
		mem_usage.fetch_sub(old_size - p_bytes, std::memory_order_relaxed);
	}

	if (p_bytes == 0) {
		free(mem);
		return nullptr;
	}

	// The old header already holds the new size, so a caller that keeps the old block after a
	// failed reallocation still frees it with the counters balanced.
	*s = p_bytes;
	uint8_t *new_mem = (uint8_t *)realloc(mem, p_bytes + DATA_OFFSET);
	if (unlikely(new_mem == nullptr)) {
		_err_print_error("realloc_static", "core/os/memory.cpp", __LINE__, "Parameter \"mem\" is null.");
		return nullptr;
	}
	*(uint64_t *)(new_mem + SIZE_OFFSET) = p_bytes;
	return new_mem + DATA_OFFSET;
}

void Memory::free_static(void *p_ptr, bool p_pad_align) {
	(void)p_pad_align;
	if (unlikely(p_ptr == nullptr)) {
		_err_print_error("free_static", "core/os/memory.cpp", __LINE__, "Parameter \"p_ptr\" is null.");
		return;
	}
	uint8_t *mem = (uint8_t *)p_ptr - DATA_OFFSET;
	mem_usage.fetch_sub(*(uint64_t *)(mem + SIZE_OFFSET), std::memory_order_relaxed);
	free(mem);
}

void *Memory::alloc_aligned_static(size_t p_bytes, size_t p_alignment) {
	DEV_ASSERT(is_power_of_2(p_alignment));
	uint8_t *p1 = (uint8_t *)malloc(p_bytes + p_alignment + 3);
	if (p1 == nullptr) {
		return nullptr;
	}
	uint8_t *p2 = (uint8_t *)(((uintptr_t)(p1 + p_alignment + 3)) & -(uintptr_t)p_alignment);
	const uint32_t offset = (uint32_t)(p2 - p1);
	memcpy(p2 - 4, &offset, sizeof(offset));
	return p2;
}

void *Memory::realloc_aligned_static(void *p_memory, size_t p_bytes, size_t p_prev_bytes, size_t p_alignment) {
	if (p_memory == nullptr) {
		return alloc_aligned_static(p_bytes, p_alignment);
	}
	void *ret = alloc_aligned_static(p_bytes, p_alignment);
	if (ret) {
		memcpy(ret, p_memory, MIN(p_prev_bytes, p_bytes));
	}
	free_aligned_static(p_memory);
	return ret;
}

void Memory::free_aligned_static(void *p_memory) {
	if (p_memory == nullptr) {
		return;
	}
	uint32_t offset;
	memcpy(&offset, (uint8_t *)p_memory - 4, sizeof(offset));
	free((uint8_t *)p_memory - offset);
}

uint64_t Memory::get_mem_available() {
	return UINT64_MAX;
}

uint64_t Memory::get_mem_usage() {
	return mem_usage.load(std::memory_order_relaxed);
}

uint64_t Memory::get_mem_max_usage() {
	return mem_max_usage.load(std::memory_order_relaxed);
}

void *operator new(size_t p_size, const char *p_description) {
	(void)p_description;
	return Memory::alloc_static(p_size, false);
}

void *operator new(size_t p_size, void *(*p_allocfunc)(size_t p_size)) {
	return p_allocfunc(p_size);
}

void operator delete(void *p_mem, const char *p_description) {
	(void)p_description;
	Memory::free_static(p_mem, false);
}

void operator delete(void *p_mem, void *(*p_allocfunc)(size_t p_size)) {
	(void)p_mem;
	(void)p_allocfunc;
}

constinit _GlobalNil _GlobalNilClass::_nil(1, &_GlobalNilClass::_nil);

_GlobalNil::_GlobalNil() {
	color = 1;
	left = this;
	right = this;
	parent = this;
}

static Mutex &_global_mutex() {
	static Mutex mutex;
	return mutex;
}

// Taken once here so the mutex exists before any thread can race to create it.
static Mutex &_global_mutex_init = _global_mutex();

void _global_lock() {
	_global_mutex().lock();
}

void _global_unlock() {
	_global_mutex().unlock();
}

void quarn_init_profiler() {}
void quarn_cleanup_profiler() {}
