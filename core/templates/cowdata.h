// The copy-on-write element buffer behind String, Vector and every packed array.
//
// A holder is one pointer to the first element of a shared block, or null for the empty array.
// The block starts 32 bytes before the elements with an atomic reference count, the capacity and
// the size. Copies share the block; the first write through a shared holder gives it a private copy.
#pragma once

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/span.h"

#include <initializer_list>
#include <new>
#include <type_traits>

template <typename T>
class Vector;
class String;
class CharString;
class Char16String;
template <typename T, typename V>
class VMap;

// Printing is declared here rather than included: print_string.h needs String, which needs CowData.
bool is_print_verbose_enabled();
void _cowdata_print_verbose_warning(const char *p_text);

template <typename T>
class CowData {
	template <typename TV>
	friend class Vector;
	friend class String;
	friend class CharString;
	friend class Char16String;
	template <typename TV, typename VV>
	friend class VMap;

public:
	typedef int64_t Size;
	typedef uint64_t USize;
	static constexpr USize MAX_INT = INT64_MAX;

private:
	// Header layout in front of the elements; 32 bytes keeps the elements 16-byte aligned.
	static constexpr size_t REF_COUNT_OFFSET = 0;
	static constexpr size_t CAPACITY_OFFSET = 8;
	static constexpr size_t SIZE_OFFSET = 16;
	static constexpr size_t DATA_OFFSET = 32;

	static_assert(alignof(T) <= 16, "CowData elements must not need more than 16-byte alignment.");

	mutable T *_ptr = nullptr;

	_FORCE_INLINE_ static uint8_t *_block_of(const T *p_ptr) { return (uint8_t *)p_ptr - DATA_OFFSET; }
	_FORCE_INLINE_ static std::atomic<uint64_t> *_refc_of(const T *p_ptr) { return (std::atomic<uint64_t> *)(_block_of(p_ptr) + REF_COUNT_OFFSET); }
	_FORCE_INLINE_ static USize *_capacity_of(const T *p_ptr) { return (USize *)(_block_of(p_ptr) + CAPACITY_OFFSET); }
	_FORCE_INLINE_ static USize *_size_of(const T *p_ptr) { return (USize *)(_block_of(p_ptr) + SIZE_OFFSET); }

	_FORCE_INLINE_ std::atomic<uint64_t> *_get_refcount() const { return _ptr ? _refc_of(_ptr) : nullptr; }
	_FORCE_INLINE_ USize _get_capacity() const { return _ptr ? *_capacity_of(_ptr) : 0; }
	_FORCE_INLINE_ USize *_get_size() const { return _ptr ? _size_of(_ptr) : nullptr; }

	// Growth: at least half again the capacity, at least the request, at least 2.
	_FORCE_INLINE_ static USize _grow_capacity(USize p_capacity, USize p_size) {
		USize c = p_capacity + (p_capacity + 1) / 2;
		if (c < p_size) {
			c = p_size;
		}
		return c < 2 ? 2 : c;
	}

	// Shrinking keeps the block until the size falls below a quarter of the capacity.
	_FORCE_INLINE_ static USize _shrink_capacity(USize p_capacity, USize p_size) {
		if (p_size < p_capacity / 4) {
			USize c = p_size + (p_size + 1) / 2;
			return c < 2 ? 2 : c;
		}
		return p_capacity;
	}

	static constexpr bool _relocate_bytes = std::is_trivially_copyable_v<T>;

	static void _destroy(T *p_ptr, USize p_from, USize p_to) {
		if constexpr (!std::is_trivially_destructible_v<T>) {
			for (USize i = p_from; i < p_to; i++) {
				p_ptr[i].~T();
			}
		}
	}

	static void _copy_construct(T *p_dst, const T *p_src, USize p_count) {
		if constexpr (std::is_trivially_copyable_v<T>) {
			if (p_count) {
				memcpy((void *)p_dst, (const void *)p_src, p_count * sizeof(T));
			}
		} else {
			for (USize i = 0; i < p_count; i++) {
				::new ((void *)&p_dst[i]) T(p_src[i]);
			}
		}
	}

	// Moves p_count elements within one block (regions may overlap).
	static void _relocate(T *p_dst, T *p_src, USize p_count) {
		if (p_count == 0 || p_dst == p_src) {
			return;
		}
		if constexpr (_relocate_bytes) {
			memmove((void *)p_dst, (const void *)p_src, p_count * sizeof(T));
		} else if (p_dst < p_src) {
			for (USize i = 0; i < p_count; i++) {
				::new ((void *)&p_dst[i]) T(std::move(p_src[i]));
				p_src[i].~T();
			}
		} else {
			for (USize i = p_count; i-- > 0;) {
				::new ((void *)&p_dst[i]) T(std::move(p_src[i]));
				p_src[i].~T();
			}
		}
	}

	static void _construct_new(T *p_ptr, USize p_from, USize p_to, bool p_zero) {
		if (p_from >= p_to) {
			return;
		}
		if constexpr (std::is_trivially_constructible_v<T>) {
			if (p_zero) {
				memset((void *)(p_ptr + p_from), 0, (p_to - p_from) * sizeof(T));
			}
		} else {
			for (USize i = p_from; i < p_to; i++) {
				::new ((void *)&p_ptr[i]) T();
			}
		}
	}

	// A new block of exactly p_capacity slots, count 1, size 0; null on failure (reported).
	static T *_alloc_exact(USize p_capacity) {
		uint8_t *mem_new = (uint8_t *)Memory::alloc_static(DATA_OFFSET + p_capacity * sizeof(T), false);
		ERR_FAIL_NULL_V(mem_new, nullptr);
		T *ptr = (T *)(mem_new + DATA_OFFSET);
		::new (_refc_of(ptr)) std::atomic<uint64_t>(1);
		*_capacity_of(ptr) = p_capacity;
		*_size_of(ptr) = 0;
		return ptr;
	}

	// Resizes this holder's unique block to p_capacity slots. Elements must be byte-relocatable.
	Error _realloc_exact(USize p_capacity) {
		if constexpr (_relocate_bytes) {
			uint8_t *mem_new = (uint8_t *)Memory::realloc_static(_block_of(_ptr), DATA_OFFSET + p_capacity * sizeof(T), false);
			ERR_FAIL_NULL_V(mem_new, ERR_OUT_OF_MEMORY);
			_ptr = (T *)(mem_new + DATA_OFFSET);
			*_capacity_of(_ptr) = p_capacity;
			return OK;
		} else {
			// Elements with their own move semantics are moved one by one into a fresh block.
			T *mem_new = _alloc_exact(p_capacity);
			if (mem_new == nullptr) {
				return ERR_OUT_OF_MEMORY;
			}
			const USize size = *_size_of(_ptr);
			for (USize i = 0; i < size; i++) {
				::new ((void *)&mem_new[i]) T(std::move(_ptr[i]));
				_ptr[i].~T();
			}
			*_size_of(mem_new) = size;
			Memory::free_static(_block_of(_ptr), false);
			_ptr = mem_new;
			return OK;
		}
	}

	// The one routine behind every copy of a shared block: copies p_prefix leading and p_suffix
	// trailing elements into a new block of p_capacity, leaving a gap of p_gap slots between them.
	Error _copy_to_new_buffer(USize p_capacity, USize p_prefix, USize p_gap, USize p_suffix) {
		T *old = _ptr;
		T *mem_new = _alloc_exact(p_capacity);
		if (mem_new == nullptr) {
			return ERR_OUT_OF_MEMORY;
		}
		const USize old_size = old ? *_size_of(old) : 0;
		_copy_construct(mem_new, old, p_prefix);
		_copy_construct(mem_new + p_prefix + p_gap, old + old_size - p_suffix, p_suffix);
		*_size_of(mem_new) = p_prefix + p_gap + p_suffix;
		_ptr = mem_new;
		_release(old);
		return OK;
	}

	// Drops one reference on a block, destroying its elements when it was the last.
	void _release(T *p_ptr) {
		if (p_ptr == nullptr) {
			return;
		}
		if (_refc_of(p_ptr)->fetch_sub(1, std::memory_order_acq_rel) != 1) {
			return;
		}
		_destroy(p_ptr, 0, *_size_of(p_ptr));
		Memory::free_static(_block_of(p_ptr), false);
	}

	void _unref() {
		if (_ptr == nullptr) {
			return;
		}
		T *prev = _ptr;
		_ptr = nullptr;
		_release(prev);
		if (unlikely(_ptr != nullptr)) {
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"_ptr != nullptr\" is true.", "Internal bug, please report: CowData was modified during destruction.");
		}
	}

	void _ref(const CowData *p_from) { _ref(*p_from); }

	void _ref(const CowData &p_from) {
		if (_ptr == p_from._ptr) {
			return;
		}
		_unref();
		if (p_from._ptr == nullptr) {
			return;
		}
		std::atomic<uint64_t> *rc = _refc_of(p_from._ptr);
		uint64_t c = rc->load(std::memory_order_acquire);
		// A block whose count already reached zero is being destroyed: never revive it.
		while (c != 0) {
			if (rc->compare_exchange_weak(c, c + 1, std::memory_order_acq_rel)) {
				_ptr = p_from._ptr;
				return;
			}
		}
	}

	Error _copy_on_write() {
		if (_ptr == nullptr || _refc_of(_ptr)->load(std::memory_order_acquire) == 1) {
			return OK;
		}
		const USize size = *_size_of(_ptr);
		return _copy_to_new_buffer(*_capacity_of(_ptr), size, 0, 0);
	}

	template <bool p_initialize>
	Error _resize(Size p_size);

public:
	void operator=(const CowData<T> &p_from) { _ref(p_from); }
	void operator=(CowData<T> &&p_from) {
		if (_ptr == p_from._ptr) {
			return;
		}
		_unref();
		_ptr = p_from._ptr;
		p_from._ptr = nullptr;
	}

	_FORCE_INLINE_ T *ptrw() {
		CRASH_COND(_copy_on_write());
		return _ptr;
	}

	_FORCE_INLINE_ const T *ptr() const { return _ptr; }

	_FORCE_INLINE_ Size size() const {
		USize *size = _get_size();
		return size ? (Size)*size : 0;
	}

	_FORCE_INLINE_ USize capacity() const { return _get_capacity(); }
	_FORCE_INLINE_ uint64_t refcount() const {
		std::atomic<uint64_t> *rc = _get_refcount();
		return rc ? rc->load(std::memory_order_acquire) : 0;
	}

	_FORCE_INLINE_ void clear() { _unref(); }
	_FORCE_INLINE_ bool is_empty() const { return _ptr == nullptr || *_size_of(_ptr) == 0; }

	_FORCE_INLINE_ void set(Size p_index, const T &p_elem) {
		ERR_FAIL_INDEX(p_index, size());
		CRASH_COND(_copy_on_write());
		_ptr[p_index] = p_elem;
	}

	_FORCE_INLINE_ T &get_m(Size p_index) {
		CRASH_BAD_INDEX(p_index, size());
		CRASH_COND(_copy_on_write());
		return _ptr[p_index];
	}

	_FORCE_INLINE_ const T &get(Size p_index) const {
		CRASH_BAD_INDEX(p_index, size());
		return _ptr[p_index];
	}

	// New elements of plain types are left uninitialised; types with a constructor are constructed.
	Error resize(Size p_size) { return _resize<false>(p_size); }
	// New elements are always zero-filled (or default-constructed).
	Error resize_initialized(Size p_size) { return _resize<true>(p_size); }

	Error reserve(USize p_min_capacity);

	Error remove_at(Size p_index);
	Error insert(Size p_pos, const T &p_val);
	Error push_back(const T &p_val) { return insert(size(), p_val); }

	Size find(const T &p_val, Size p_from = 0) const;
	Size rfind(const T &p_val, Size p_from = -1) const;
	Size count(const T &p_val) const;

	_FORCE_INLINE_ CowData() {}
	_FORCE_INLINE_ ~CowData() { _unref(); }
	_FORCE_INLINE_ CowData(std::initializer_list<T> p_init);
	_FORCE_INLINE_ CowData(const CowData<T> &p_from) { _ref(p_from); }
	_FORCE_INLINE_ CowData(CowData<T> &&p_from) {
		_ptr = p_from._ptr;
		p_from._ptr = nullptr;
	}
};

template <typename T>
template <bool p_initialize>
Error CowData<T>::_resize(Size p_size) {
	ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
	const USize new_size = (USize)p_size;
	const USize cur_size = (USize)size();
	if (new_size == cur_size) {
		return OK;
	}
	if (new_size == 0) {
		_unref();
		return OK;
	}

	if (new_size > cur_size) {
		if (_ptr == nullptr) {
			T *mem_new = _alloc_exact(_grow_capacity(0, new_size));
			if (mem_new == nullptr) {
				return ERR_OUT_OF_MEMORY;
			}
			_ptr = mem_new;
		} else if (_refc_of(_ptr)->load(std::memory_order_acquire) == 1) {
			const USize capacity = *_capacity_of(_ptr);
			if (new_size > capacity) {
				Error err = _realloc_exact(_grow_capacity(capacity, new_size));
				if (err) {
					return ERR_OUT_OF_MEMORY;
				}
			}
		} else {
			const USize capacity = *_capacity_of(_ptr);
			const USize new_capacity = new_size > capacity ? _grow_capacity(capacity, new_size) : capacity;
			Error err = _copy_to_new_buffer(new_capacity, cur_size, 0, 0);
			if (err) {
				return err;
			}
		}
		_construct_new(_ptr, cur_size, new_size, p_initialize);
		*_size_of(_ptr) = new_size;
		return OK;
	}

	// Shrinking.
	const USize capacity = *_capacity_of(_ptr);
	const USize new_capacity = _shrink_capacity(capacity, new_size);
	if (_refc_of(_ptr)->load(std::memory_order_acquire) == 1) {
		_destroy(_ptr, new_size, cur_size);
		*_size_of(_ptr) = new_size;
		if (new_capacity != capacity) {
			Error err = _realloc_exact(new_capacity);
			CRASH_COND(err);
		}
		return OK;
	}
	return _copy_to_new_buffer(new_capacity, new_size, 0, 0);
}

template <typename T>
Error CowData<T>::reserve(USize p_min_capacity) {
	ERR_FAIL_COND_V(p_min_capacity > MAX_INT, ERR_OUT_OF_MEMORY);
	const USize cur_size = (USize)size();
	if (p_min_capacity < cur_size) {
		if (is_print_verbose_enabled()) {
			_cowdata_print_verbose_warning("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
		}
		return OK;
	}
	if (p_min_capacity <= _get_capacity()) {
		return OK;
	}
	if (_ptr == nullptr) {
		T *mem_new = _alloc_exact(p_min_capacity);
		if (mem_new == nullptr) {
			return ERR_OUT_OF_MEMORY;
		}
		_ptr = mem_new;
		return OK;
	}
	if (_refc_of(_ptr)->load(std::memory_order_acquire) == 1) {
		return _realloc_exact(p_min_capacity);
	}
	return _copy_to_new_buffer(p_min_capacity, cur_size, 0, 0);
}

template <typename T>
Error CowData<T>::remove_at(Size p_index) {
	const Size prev_size = size();
	ERR_FAIL_INDEX_V(p_index, prev_size, ERR_INVALID_PARAMETER);

	if (prev_size == 1) {
		_unref();
		return OK;
	}

	const USize new_size = (USize)prev_size - 1;
	const USize capacity = *_capacity_of(_ptr);
	const USize new_capacity = _shrink_capacity(capacity, new_size);

	if (_refc_of(_ptr)->load(std::memory_order_acquire) == 1) {
		_destroy(_ptr, p_index, p_index + 1);
		_relocate(_ptr + p_index, _ptr + p_index + 1, new_size - p_index);
		*_size_of(_ptr) = new_size;
		if (new_capacity != capacity) {
			Error err = _realloc_exact(new_capacity);
			CRASH_COND(err);
		}
		return OK;
	}

	Error err = _copy_to_new_buffer(new_capacity, p_index, 0, prev_size - p_index - 1);
	CRASH_COND(err);
	return OK;
}

template <typename T>
Error CowData<T>::insert(Size p_pos, const T &p_val) {
	const Size new_size = size() + 1;
	ERR_FAIL_INDEX_V(p_pos, new_size, ERR_INVALID_PARAMETER);

	// The value may live inside this very buffer: copy it before the buffer moves.
	T val = p_val;

	if (_ptr == nullptr) {
		T *mem_new = _alloc_exact(_grow_capacity(0, 1));
		if (mem_new == nullptr) {
			return ERR_OUT_OF_MEMORY;
		}
		_ptr = mem_new;
	} else if (_refc_of(_ptr)->load(std::memory_order_acquire) == 1) {
		const USize capacity = *_capacity_of(_ptr);
		if ((USize)new_size > capacity) {
			Error err = _realloc_exact(_grow_capacity(capacity, new_size));
			if (err) {
				return err;
			}
		}
		_relocate(_ptr + p_pos + 1, _ptr + p_pos, new_size - 1 - p_pos);
	} else {
		const USize capacity = *_capacity_of(_ptr);
		const USize new_capacity = (USize)new_size > capacity ? _grow_capacity(capacity, new_size) : capacity;
		Error err = _copy_to_new_buffer(new_capacity, p_pos, 1, new_size - 1 - p_pos);
		if (err) {
			return err;
		}
		::new ((void *)&_ptr[p_pos]) T(std::move(val));
		return OK;
	}

	::new ((void *)&_ptr[p_pos]) T(std::move(val));
	*_size_of(_ptr) = new_size;
	return OK;
}

template <typename T>
typename CowData<T>::Size CowData<T>::find(const T &p_val, Size p_from) const {
	const Size s = size();
	if (p_from < 0) {
		p_from += s; // Counted from the end.
	}
	if (p_from < 0 || p_from >= s) {
		return -1;
	}
	for (Size i = p_from; i < s; i++) {
		if (_ptr[i] == p_val) {
			return i;
		}
	}
	return -1;
}

template <typename T>
typename CowData<T>::Size CowData<T>::rfind(const T &p_val, Size p_from) const {
	const Size s = size();
	if (p_from < 0) {
		p_from += s; // Counted from the end.
	}
	// A start past either end is not clamped: nothing is searched.
	if (p_from < 0 || p_from >= s) {
		return -1;
	}
	for (Size i = p_from; i >= 0; i--) {
		if (_ptr[i] == p_val) {
			return i;
		}
	}
	return -1;
}

template <typename T>
typename CowData<T>::Size CowData<T>::count(const T &p_val) const {
	Size amount = 0;
	for (Size i = 0; i < size(); i++) {
		if (_ptr[i] == p_val) {
			amount++;
		}
	}
	return amount;
}

template <typename T>
CowData<T>::CowData(std::initializer_list<T> p_init) {
	if (p_init.size() == 0) {
		return;
	}
	_ptr = _alloc_exact(p_init.size());
	if (unlikely(_ptr == nullptr)) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Condition \"_alloc_exact(p_init.size())\" is true.");
		_err_flush_stdout();
		GENERATE_TRAP();
	}
	_copy_construct(_ptr, p_init.begin(), p_init.size());
	*_size_of(_ptr) = p_init.size();
}
