// The engine's shared growable array: a CowData with a fatal-checked write proxy.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/cowdata.h"
#include "core/templates/sort_array.h"

#include <initializer_list>

template <typename T>
class VectorWriteProxy {
public:
	_FORCE_INLINE_ T &operator[](typename CowData<T>::Size p_index) {
		CRASH_BAD_INDEX(p_index, ((Vector<T> *)(this))->_cowdata.size());
		return ((Vector<T> *)(this))->_cowdata.ptrw()[p_index];
	}
};

template <typename T>
class Vector {
	friend class VectorWriteProxy<T>;

public:
	VectorWriteProxy<T> write;
	typedef typename CowData<T>::Size Size;

private:
	CowData<T> _cowdata;

public:
	// Takes the element type's equality; a vector of types without one may still be built.
	bool push_back(T p_elem) { return _cowdata.push_back(std::move(p_elem)) != OK; } // True on failure.
	_FORCE_INLINE_ bool append(const T &p_elem) { return push_back(p_elem); }
	void fill(const T &p_elem) {
		T *p = ptrw();
		for (Size i = 0; i < size(); i++) {
			p[i] = p_elem;
		}
	}

	void remove_at(Size p_index) { _cowdata.remove_at(p_index); }
	_FORCE_INLINE_ bool erase(const T &p_val) {
		Size idx = find(p_val);
		if (idx >= 0) {
			remove_at(idx);
			return true;
		}
		return false;
	}

	void reverse();

	_FORCE_INLINE_ T *ptrw() { return _cowdata.ptrw(); }
	_FORCE_INLINE_ const T *ptr() const { return _cowdata.ptr(); }
	_FORCE_INLINE_ void clear() { _cowdata.clear(); }
	_FORCE_INLINE_ bool is_empty() const { return _cowdata.is_empty(); }

	_FORCE_INLINE_ T get(Size p_index) { return _cowdata.get(p_index); }
	_FORCE_INLINE_ const T &get(Size p_index) const { return _cowdata.get(p_index); }
	_FORCE_INLINE_ void set(Size p_index, const T &p_elem) { _cowdata.set(p_index, p_elem); }
	_FORCE_INLINE_ Size size() const { return _cowdata.size(); }
	_FORCE_INLINE_ typename CowData<T>::USize capacity() const { return _cowdata.capacity(); }
	_FORCE_INLINE_ const T &operator[](Size p_index) const { return _cowdata.get(p_index); }

	Error resize(Size p_size) { return _cowdata.resize(p_size); }
	Error resize_initialized(Size p_size) { return _cowdata.resize_initialized(p_size); }
	Error reserve(Size p_size) {
		ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
		return _cowdata.reserve((typename CowData<T>::USize)p_size);
	}

	Error insert(Size p_pos, T p_val) { return _cowdata.insert(p_pos, std::move(p_val)); }
	Size find(const T &p_val, Size p_from = 0) const { return _cowdata.find(p_val, p_from); }
	Size rfind(const T &p_val, Size p_from = -1) const { return _cowdata.rfind(p_val, p_from); }
	Size count(const T &p_val) const { return _cowdata.count(p_val); }
	bool has(const T &p_val) const { return find(p_val) != -1; }

	void append_array(const Vector<T> &p_other);

	template <typename C>
	void sort_custom() {
		Size len = _cowdata.size();
		if (len == 0) {
			return;
		}
		T *data = ptrw();
		SortArray<T, C> sorter;
		sorter.sort(data, len);
	}

	void sort() { sort_custom<_DefaultComparator<T>>(); }

	template <typename C = _DefaultComparator<T>>
	Size bsearch(const T &p_value, bool p_before) const {
		Size lo = 0;
		Size hi = size();
		C less;
		const T *p = ptr();
		if (p_before) {
			while (lo < hi) {
				const Size mid = (lo + hi) / 2;
				if (less(p[mid], p_value)) {
					lo = mid + 1;
				} else {
					hi = mid;
				}
			}
		} else {
			while (lo < hi) {
				const Size mid = (lo + hi) / 2;
				if (less(p_value, p[mid])) {
					hi = mid;
				} else {
					lo = mid + 1;
				}
			}
		}
		return lo;
	}

	Vector<T> duplicate() const { return *this; }

	void ordered_insert(const T &p_val) {
		Size i;
		for (i = 0; i < _cowdata.size(); i++) {
			if (p_val < operator[](i)) {
				break;
			}
		}
		insert(i, p_val);
	}

	// Elements from p_begin up to but excluding p_end; negative positions count from the end.
	Vector<T> slice(Size p_begin, Size p_end = CowData<T>::MAX_INT) const {
		Vector<T> result;
		const Size s = size();
		Size begin = CLAMP(p_begin, -s, s);
		if (begin < 0) {
			begin += s;
		}
		Size end = CLAMP(p_end, -s, s);
		if (end < 0) {
			end += s;
		}
		ERR_FAIL_COND_V(begin > end, result);
		if (end == begin) {
			return result;
		}
		const Size result_size = end - begin;
		if (result.resize(result_size) != OK) {
			return result; // Already reported; nothing may be written into a buffer that did not grow.
		}
		const T *r = ptr();
		T *w = result.ptrw();
		for (Size i = 0; i < result_size; ++i) {
			w[i] = r[begin + i];
		}
		return result;
	}

	// The elements' bytes as they lie in memory; not meaningful for types that own memory.
	Vector<uint8_t> to_byte_array() const {
		Vector<uint8_t> ret;
		if (is_empty()) {
			return ret;
		}
		const Size byte_size = size() * Size(sizeof(T));
		if (ret.resize(byte_size) != OK) {
			return Vector<uint8_t>();
		}
		memcpy(ret.ptrw(), ptr(), byte_size);
		return ret;
	}

	bool operator==(const Vector<T> &p_arr) const {
		Size s = size();
		if (s != p_arr.size()) {
			return false;
		}
		for (Size i = 0; i < s; i++) {
			if (operator[](i) != p_arr[i]) {
				return false;
			}
		}
		return true;
	}
	bool operator!=(const Vector<T> &p_arr) const { return !(*this == p_arr); }

	struct Iterator {
		_FORCE_INLINE_ T &operator*() const { return *elem_ptr; }
		_FORCE_INLINE_ T *operator->() const { return elem_ptr; }
		_FORCE_INLINE_ Iterator &operator++() {
			elem_ptr++;
			return *this;
		}
		_FORCE_INLINE_ Iterator &operator--() {
			elem_ptr--;
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const Iterator &b) const { return elem_ptr == b.elem_ptr; }
		_FORCE_INLINE_ bool operator!=(const Iterator &b) const { return elem_ptr != b.elem_ptr; }
		Iterator(T *p_ptr) { elem_ptr = p_ptr; }
		Iterator() {}
		Iterator(const Iterator &p_it) { elem_ptr = p_it.elem_ptr; }
		Iterator &operator=(const Iterator &p_it) = default;

	private:
		T *elem_ptr = nullptr;
	};

	struct ConstIterator {
		_FORCE_INLINE_ const T &operator*() const { return *elem_ptr; }
		_FORCE_INLINE_ const T *operator->() const { return elem_ptr; }
		_FORCE_INLINE_ ConstIterator &operator++() {
			elem_ptr++;
			return *this;
		}
		_FORCE_INLINE_ ConstIterator &operator--() {
			elem_ptr--;
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const ConstIterator &b) const { return elem_ptr == b.elem_ptr; }
		_FORCE_INLINE_ bool operator!=(const ConstIterator &b) const { return elem_ptr != b.elem_ptr; }
		ConstIterator(const T *p_ptr) { elem_ptr = p_ptr; }
		ConstIterator() {}
		ConstIterator(const ConstIterator &p_it) { elem_ptr = p_it.elem_ptr; }
		ConstIterator &operator=(const ConstIterator &p_it) = default;

	private:
		const T *elem_ptr = nullptr;
	};

	_FORCE_INLINE_ Iterator begin() { return Iterator(ptrw()); }
	_FORCE_INLINE_ Iterator end() { return Iterator(ptrw() + size()); }
	_FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(ptr()); }
	_FORCE_INLINE_ ConstIterator end() const { return ConstIterator(ptr() + size()); }

	void operator=(const Vector &p_from) { _cowdata._ref(p_from._cowdata); }
	void operator=(Vector &&p_from) { _cowdata = std::move(p_from._cowdata); }

	_FORCE_INLINE_ Vector() {}
	_FORCE_INLINE_ Vector(std::initializer_list<T> p_init) :
			_cowdata(p_init) {}
	_FORCE_INLINE_ Vector(const Vector &p_from) { _cowdata._ref(p_from._cowdata); }
	_FORCE_INLINE_ Vector(Vector &&p_from) :
			_cowdata(std::move(p_from._cowdata)) {}

	_FORCE_INLINE_ ~Vector() {}
};

template <typename T>
void Vector<T>::reverse() {
	T *p = ptrw();
	for (Size i = 0; i < size() / 2; i++) {
		SWAP(p[i], p[size() - i - 1]);
	}
}

template <typename T>
void Vector<T>::append_array(const Vector<T> &p_other) {
	const Size ds = p_other.size();
	if (ds == 0) {
		return;
	}
	// Read through a copy: p_other may be this very vector.
	const Vector<T> other = p_other;
	const Size bs = size();
	if (resize(bs + ds) != OK) {
		return; // Already reported; the vector is unchanged.
	}
	T *w = ptrw();
	for (Size i = 0; i < ds; ++i) {
		w[bs + i] = other[i];
	}
}
