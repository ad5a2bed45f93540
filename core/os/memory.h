// Engine allocation: headered blocks with usage counters, aligned blocks, memnew/memdelete, the global lock.
//
// Every headered block starts 16 bytes before the caller's pointer: the requested size (u64) at
// offset 0 and an element count (u64) at offset 8, written only by memnew_arr.
#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

#include <new>
#include <type_traits>

class Memory {
public:
	static constexpr size_t SIZE_OFFSET = 0;
	static constexpr size_t ELEMENT_OFFSET = 8;
	static constexpr size_t DATA_OFFSET = 16;

	template <bool p_ensure_zero = false>
	static void *alloc_static(size_t p_bytes, bool p_pad_align = false);
	static void *realloc_static(void *p_memory, size_t p_bytes, bool p_pad_align = false);
	static void free_static(void *p_ptr, bool p_pad_align = false);

	static void *alloc_aligned_static(size_t p_bytes, size_t p_alignment);
	static void *realloc_aligned_static(void *p_memory, size_t p_bytes, size_t p_prev_bytes, size_t p_alignment);
	static void free_aligned_static(void *p_memory);

	static uint64_t get_mem_available();
	static uint64_t get_mem_usage();
	static uint64_t get_mem_max_usage();

	// The element-count word of a headered block.
	_FORCE_INLINE_ static uint64_t *get_element_count_ptr(void *p_ptr) {
		return (uint64_t *)((uint8_t *)p_ptr - DATA_OFFSET + ELEMENT_OFFSET);
	}
};

extern template void *Memory::alloc_static<false>(size_t, bool);
extern template void *Memory::alloc_static<true>(size_t, bool);

class DefaultAllocator {
public:
	_FORCE_INLINE_ static void *alloc(size_t p_memory) { return Memory::alloc_static(p_memory); }
	_FORCE_INLINE_ static void free(void *p_ptr) { Memory::free_static(p_ptr); }
};

void *operator new(size_t p_size, const char *p_description);
void *operator new(size_t p_size, void *(*p_allocfunc)(size_t p_size));
// Matching deletes, only called by the compiler when a constructor throws (never in engine code).
void operator delete(void *p_mem, const char *p_description);
void operator delete(void *p_mem, void *(*p_allocfunc)(size_t p_size));

void _global_lock();
void _global_unlock();

void quarn_init_profiler();
void quarn_cleanup_profiler();

#define memalloc(m_size) Memory::alloc_static(m_size)
#define memalloc_zeroed(m_size) Memory::alloc_static<true>(m_size)
#define memrealloc(m_mem, m_size) Memory::realloc_static(m_mem, m_size)
#define memfree(m_mem) Memory::free_static(m_mem)

// Construction and destruction hooks: objects may react to being created or about to be deleted.
_FORCE_INLINE_ void postinitialize_handler(void *) {}
_FORCE_INLINE_ bool predelete_handler(void *) { return true; }

template <typename T>
_FORCE_INLINE_ T *_post_initialize(T *p_obj) {
	postinitialize_handler(p_obj);
	return p_obj;
}

#define memnew(m_class) _post_initialize(::new ("") m_class)
#define memnew_allocator(m_class, m_allocator) _post_initialize(::new (m_allocator::alloc) m_class)
#define memnew_placement(m_placement, m_class) _post_initialize(::new (m_placement) m_class)

template <typename T>
void memdelete(T *p_class) {
	if (!predelete_handler(p_class)) {
		return;
	}
	if constexpr (!std::is_trivially_destructible_v<T>) {
		p_class->~T();
	}
	Memory::free_static(p_class, false);
}

template <typename T, typename A>
void memdelete_allocator(T *p_class) {
	if (!predelete_handler(p_class)) {
		return;
	}
	if constexpr (!std::is_trivially_destructible_v<T>) {
		p_class->~T();
	}
	A::free(p_class);
}

#define memdelete_notnull(m_v) \
	{                          \
		if (m_v) {             \
			memdelete(m_v);    \
		}                      \
	}

#define memnew_arr(m_class, m_count) memnew_arr_template<m_class>(m_count)

// Allocates p_elements default-constructed objects and records the count in the block header.
// A count of zero allocates nothing and yields null.
template <typename T>
T *memnew_arr_template(size_t p_elements) {
	if (p_elements == 0) {
		return nullptr;
	}
	uint64_t *mem = (uint64_t *)Memory::alloc_static(sizeof(T) * p_elements);
	ERR_FAIL_NULL_V(mem, nullptr);
	*Memory::get_element_count_ptr(mem) = p_elements;
	T *elems = (T *)mem;
	if constexpr (!std::is_trivially_constructible_v<T>) {
		for (size_t i = 0; i < p_elements; i++) {
			::new ((void *)&elems[i]) T;
		}
	}
	return elems;
}

// The number of elements of an array made by memnew_arr.
template <typename T>
size_t memarr_len(const T *p_class) {
	return *Memory::get_element_count_ptr((void *)p_class);
}

template <typename T>
void memdelete_arr(T *p_class) {
	if constexpr (!std::is_trivially_destructible_v<T>) {
		uint64_t elem_count = *Memory::get_element_count_ptr(p_class);
		for (uint64_t i = 0; i < elem_count; i++) {
			p_class[i].~T();
		}
	}
	Memory::free_static(p_class, false);
}

// The shared nil node of every red-black tree: black, with all three links pointing at itself.
struct _GlobalNil {
	int color = 1;
	_GlobalNil *right = nullptr;
	_GlobalNil *left = nullptr;
	_GlobalNil *parent = nullptr;

	_GlobalNil();
	constexpr _GlobalNil(int p_color, _GlobalNil *p_self) :
			color(p_color), right(p_self), left(p_self), parent(p_self) {}
};

struct _GlobalNilClass {
	static _GlobalNil _nil;
};
