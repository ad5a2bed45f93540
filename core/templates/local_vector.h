// LocalVector: a growable array with a single owner: no reference count, no copy-on-write.
//
// For working sets inside algorithms and servers. Convert to Vector to hand the data out.
// Growing and removing move elements with their own move operations, so any element type works.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/vector.h"

#include <new>
#include <type_traits>

template <typename T, typename U = uint32_t>
class LocalVector {
	U count = 0;
	U capacity = 0;
	T *data = nullptr;

	// Moves the elements into a block of exactly p_capacity slots.
	void _reallocate(U p_capacity) {
		if constexpr (std::is_trivially_copyable_v<T>) {
			data = (T *)Memory::realloc_static(data, (size_t)p_capacity * sizeof(T));
			CRASH_COND_MSG(!data, "Out of memory");
		} else {
			// Element types with their own copy semantics (String, Vector) must never be moved
			// as raw bytes: each is move-constructed into the new block.
			T *old_data = data;
			data = (T *)Memory::alloc_static((size_t)p_capacity * sizeof(T));
			CRASH_COND_MSG(!data, "Out of memory");
			for (U i = 0; i < count; i++) {
				::new ((void *)&data[i]) T(std::move(old_data[i]));
				old_data[i].~T();
			}
			if (old_data != nullptr) {
				Memory::free_static(old_data);
			}
		}
		capacity = p_capacity;
	}

	void _destroy_range(U p_from, U p_to) {
		if constexpr (!std::is_trivially_destructible_v<T>) {
			for (U i = p_from; i < p_to; i++) {
				data[i].~T();
			}
		}
	}

public:
	_FORCE_INLINE_ U size() const { return count; }
	_FORCE_INLINE_ bool is_empty() const { return count == 0; }
	_FORCE_INLINE_ U get_capacity() const { return capacity; }
	_FORCE_INLINE_ T *ptr() { return data; }
	_FORCE_INLINE_ const T *ptr() const { return data; }

	_FORCE_INLINE_ T &operator[](U p_index) {
		CRASH_BAD_UNSIGNED_INDEX(p_index, count);
		return data[p_index];
	}
	_FORCE_INLINE_ const T &operator[](U p_index) const {
		CRASH_BAD_UNSIGNED_INDEX(p_index, count);
		return data[p_index];
	}

	// Grows by at least half the capacity, to at least 2; never shrinks.
	void reserve(U p_size) {
		if (p_size > capacity) {
			U new_capacity = capacity + (capacity + 1) / 2;
			if (new_capacity < p_size) {
				new_capacity = p_size;
			}
			if (new_capacity < 2) {
				new_capacity = 2;
			}
			_reallocate(new_capacity);
		} else if (p_size < count && is_print_verbose_enabled()) {
			_cowdata_print_verbose_warning("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
		}
	}

	// Taken by value: the value may be an element of this vector, which growth would move.
	void push_back(T p_elem) {
		reserve(count + 1);
		::new ((void *)&data[count]) T(std::move(p_elem));
		count++;
	}

	// Shrinking destroys the dropped elements; growing value-initialises the new ones.
	void resize(U p_size) {
		if (p_size < count) {
			_destroy_range(p_size, count);
			count = p_size;
		} else if (p_size > count) {
			reserve(p_size);
			for (U i = count; i < p_size; i++) {
				::new ((void *)&data[i]) T();
			}
			count = p_size;
		}
	}

	// Inserts before p_pos (0 to size(); size() appends); later elements move up by one.
	void insert(U p_pos, T p_val) {
		ERR_FAIL_UNSIGNED_INDEX(p_pos, count + 1);
		if (p_pos == count) {
			push_back(std::move(p_val));
			return;
		}
		reserve(count + 1);
		::new ((void *)&data[count]) T(std::move(data[count - 1]));
		for (U i = count - 1; i > p_pos; i--) {
			data[i] = std::move(data[i - 1]);
		}
		data[p_pos] = std::move(p_val);
		count++;
	}

	// Removes one element keeping the order of the others.
	void remove_at(U p_index) {
		ERR_FAIL_UNSIGNED_INDEX(p_index, count);
		for (U i = p_index; i + 1 < count; i++) {
			data[i] = std::move(data[i + 1]);
		}
		count--;
		_destroy_range(count, count + 1);
	}

	// Removes one element by moving the last one into its place.
	void remove_at_unordered(U p_index) {
		ERR_FAIL_UNSIGNED_INDEX(p_index, count);
		count--;
		if (p_index < count) {
			data[p_index] = std::move(data[count]);
		}
		_destroy_range(count, count + 1);
	}

	// Removes every element equal to p_val as remove_at_unordered does; returns how many.
	U erase_multiple_unordered(const T &p_val) {
		// p_val may be an element of this vector, which the removals overwrite.
		const T val = p_val;
		U removed = 0;
		U i = 0;
		while (i < count) {
			if (data[i] == val) {
				remove_at_unordered(i);
				removed++;
			} else {
				i++;
			}
		}
		return removed;
	}

	// Destroys every element; the capacity is kept.
	void clear() {
		_destroy_range(0, count);
		count = 0;
	}

	// Destroys every element and frees the storage.
	void reset() {
		clear();
		if (data != nullptr) {
			Memory::free_static(data);
			data = nullptr;
		}
		capacity = 0;
	}

	// A new Vector holding copies of the elements.
	operator Vector<T>() const {
		Vector<T> ret;
		if (count == 0) {
			return ret;
		}
		ret.resize(count);
		T *w = ret.ptrw();
		if constexpr (std::is_trivially_copyable_v<T>) {
			memcpy((void *)w, (const void *)data, (size_t)count * sizeof(T));
		} else {
			// Vector::resize constructed the elements; assign copies so each takes its own reference.
			for (U i = 0; i < count; i++) {
				w[i] = data[i];
			}
		}
		return ret;
	}

	_FORCE_INLINE_ T *begin() { return data; }
	_FORCE_INLINE_ T *end() { return data + count; }
	_FORCE_INLINE_ const T *begin() const { return data; }
	_FORCE_INLINE_ const T *end() const { return data + count; }

	LocalVector() {}
	LocalVector(const LocalVector &p_from) {
		reserve(p_from.count);
		for (U i = 0; i < p_from.count; i++) {
			::new ((void *)&data[i]) T(p_from.data[i]);
		}
		count = p_from.count;
	}
	LocalVector(LocalVector &&p_from) :
			count(p_from.count), capacity(p_from.capacity), data(p_from.data) {
		p_from.count = 0;
		p_from.capacity = 0;
		p_from.data = nullptr;
	}
	LocalVector &operator=(const LocalVector &p_from) {
		if (this == &p_from) {
			return *this;
		}
		clear();
		reserve(p_from.count);
		for (U i = 0; i < p_from.count; i++) {
			::new ((void *)&data[i]) T(p_from.data[i]);
		}
		count = p_from.count;
		return *this;
	}
	LocalVector &operator=(LocalVector &&p_from) {
		if (this == &p_from) {
			return *this;
		}
		reset();
		count = p_from.count;
		capacity = p_from.capacity;
		data = p_from.data;
		p_from.count = 0;
		p_from.capacity = 0;
		p_from.data = nullptr;
		return *this;
	}
	~LocalVector() { reset(); }
};
