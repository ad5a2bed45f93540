// A doubly linked list whose elements stay at one address until erased, so they serve as handles.
//
// Usage:
//     List<int> list;
//     List<int>::Element *e = list.push_back(5); // Keep e to erase or move it in constant time.
//     for (int v : list) { ... }
//     list.erase(e);
//
// Each element is allocated on its own through the allocator A. The first, last and count live in a
// header that every element points to; it is created by the first insertion and released when the
// list becomes empty, so an empty list owns no memory. The header pointer also lets erase() refuse
// an element that belongs to another list.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/sort_array.h"

#include <initializer_list>

template <typename T, typename A = DefaultAllocator>
class List {
	struct _Data;

public:
	class Element {
		friend class List<T, A>;

		T value;
		Element *next_ptr = nullptr;
		Element *prev_ptr = nullptr;
		_Data *data = nullptr;

		template <typename... Args>
		Element(Args &&...p_args) :
				value(std::forward<Args>(p_args)...) {}

	public:
		// The following element, null after the last.
		_FORCE_INLINE_ Element *next() { return next_ptr; }
		_FORCE_INLINE_ const Element *next() const { return next_ptr; }
		// The preceding element, null before the first.
		_FORCE_INLINE_ Element *prev() { return prev_ptr; }
		_FORCE_INLINE_ const Element *prev() const { return prev_ptr; }

		_FORCE_INLINE_ T &get() { return value; }
		_FORCE_INLINE_ const T &get() const { return value; }
		_FORCE_INLINE_ void set(const T &p_value) { value = p_value; }

		_FORCE_INLINE_ T &operator*() { return value; }
		_FORCE_INLINE_ const T &operator*() const { return value; }
		_FORCE_INLINE_ T *operator->() { return &value; }
		_FORCE_INLINE_ const T *operator->() const { return &value; }

		QN_NON_COPYABLE(Element)
	};

	template <typename E, typename V>
	class IteratorT {
		E *e = nullptr;

	public:
		_FORCE_INLINE_ V &operator*() const { return e->get(); }
		_FORCE_INLINE_ V *operator->() const { return &e->get(); }
		_FORCE_INLINE_ IteratorT &operator++() {
			e = e->next();
			return *this;
		}
		_FORCE_INLINE_ IteratorT &operator--() {
			e = e->prev();
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const IteratorT &p_it) const { return e == p_it.e; }
		_FORCE_INLINE_ bool operator!=(const IteratorT &p_it) const { return e != p_it.e; }

		IteratorT() = default;
		explicit IteratorT(E *p_e) :
				e(p_e) {}
	};
	using Iterator = IteratorT<Element, T>;
	using ConstIterator = IteratorT<const Element, const T>;

private:
	struct _Data {
		Element *first = nullptr;
		Element *last = nullptr;
		int size_cache = 0;

		// Unlinks and destroys an element of this list; refuses any other element.
		bool erase(Element *p_I) {
			ERR_FAIL_NULL_V(p_I, false);
			ERR_FAIL_COND_V(p_I->data != this, false);
			if (first == p_I) {
				first = p_I->next_ptr;
			}
			if (last == p_I) {
				last = p_I->prev_ptr;
			}
			if (p_I->prev_ptr) {
				p_I->prev_ptr->next_ptr = p_I->next_ptr;
			}
			if (p_I->next_ptr) {
				p_I->next_ptr->prev_ptr = p_I->prev_ptr;
			}
			memdelete_allocator<Element, A>(p_I);
			size_cache--;
			return true;
		}
	};

	_Data *_data = nullptr;

	_Data *_ensure_data() {
		if (!_data) {
			_data = memnew_allocator(_Data, A);
		}
		return _data;
	}

	void _release_data_if_empty() {
		if (_data && _data->size_cache == 0) {
			memdelete_allocator<_Data, A>(_data);
			_data = nullptr;
		}
	}

	// Links an unlinked element of this list between p_prev and p_next (either may be null).
	void _link(Element *p_e, Element *p_prev, Element *p_next) {
		p_e->prev_ptr = p_prev;
		p_e->next_ptr = p_next;
		if (p_prev) {
			p_prev->next_ptr = p_e;
		} else {
			_data->first = p_e;
		}
		if (p_next) {
			p_next->prev_ptr = p_e;
		} else {
			_data->last = p_e;
		}
	}

	// Takes an element out of the chain without destroying it or changing the count.
	void _unlink(Element *p_e) {
		if (p_e->prev_ptr) {
			p_e->prev_ptr->next_ptr = p_e->next_ptr;
		} else {
			_data->first = p_e->next_ptr;
		}
		if (p_e->next_ptr) {
			p_e->next_ptr->prev_ptr = p_e->prev_ptr;
		} else {
			_data->last = p_e->prev_ptr;
		}
	}

	_FORCE_INLINE_ bool _owns(const Element *p_e) const { return p_e && _data && p_e->data == _data; }

	template <typename... Args>
	Element *_insert(Element *p_prev, Element *p_next, Args &&...p_args) {
		_ensure_data();
		Element *n = memnew_allocator(Element(std::forward<Args>(p_args)...), A);
		n->data = _data;
		_link(n, p_prev, p_next);
		_data->size_cache++;
		return n;
	}

public:
	// The first element, null when the list is empty.
	_FORCE_INLINE_ Element *front() { return _data ? _data->first : nullptr; }
	_FORCE_INLINE_ const Element *front() const { return _data ? _data->first : nullptr; }
	// The last element, null when the list is empty.
	_FORCE_INLINE_ Element *back() { return _data ? _data->last : nullptr; }
	_FORCE_INLINE_ const Element *back() const { return _data ? _data->last : nullptr; }

	_FORCE_INLINE_ int size() const { return _data ? _data->size_cache : 0; }
	_FORCE_INLINE_ bool is_empty() const { return size() == 0; }

	// Appends a copy of the value; the returned element stays valid until it is erased.
	Element *push_back(const T &p_value) { return _insert(back(), nullptr, p_value); }
	Element *push_back(T &&p_value) { return _insert(back(), nullptr, std::move(p_value)); }
	// Prepends a copy of the value.
	Element *push_front(const T &p_value) { return _insert(nullptr, front(), p_value); }
	Element *push_front(T &&p_value) { return _insert(nullptr, front(), std::move(p_value)); }

	// Erases the last or first element, if any.
	void pop_back() {
		if (_data && _data->last) {
			erase(_data->last);
		}
	}
	void pop_front() {
		if (_data && _data->first) {
			erase(_data->first);
		}
	}

	// Inserts a copy of the value right after p_element, or at the front when p_element is null.
	Element *insert_after(Element *p_element, const T &p_value) {
		if (!p_element) {
			return push_front(p_value);
		}
		ERR_FAIL_COND_V_MSG(!_owns(p_element), nullptr, "The element belongs to another list.");
		return _insert(p_element, p_element->next_ptr, p_value);
	}

	// Inserts a copy of the value right before p_element, or at the back when p_element is null.
	Element *insert_before(Element *p_element, const T &p_value) {
		if (!p_element) {
			return push_back(p_value);
		}
		ERR_FAIL_COND_V_MSG(!_owns(p_element), nullptr, "The element belongs to another list.");
		return _insert(p_element->prev_ptr, p_element, p_value);
	}

	// The first element equal to the value, or null.
	template <typename V>
	Element *find(const V &p_value) {
		for (Element *e = front(); e; e = e->next_ptr) {
			if (e->value == p_value) {
				return e;
			}
		}
		return nullptr;
	}
	template <typename V>
	const Element *find(const V &p_value) const {
		return const_cast<List *>(this)->find(p_value);
	}

	// Unlinks and destroys one element of this list. An element of another list is refused.
	bool erase(const Element *p_I) {
		ERR_FAIL_NULL_V(p_I, false);
		if (unlikely(!_data)) {
			// An empty list owns no header, so the element cannot be ours: let a stand-in header
			// refuse it with the same report as a non-empty list would give.
			_Data none;
			return none.erase(const_cast<Element *>(p_I));
		}
		const bool erased = _data->erase(const_cast<Element *>(p_I));
		_release_data_if_empty();
		return erased;
	}

	// Erases the first element equal to the value; false when there is none.
	bool erase(const T &p_value) {
		Element *e = find(p_value);
		return e ? erase(e) : false;
	}

	// Erases every element, front to back, then releases the header.
	void clear() {
		while (_data && _data->first) {
			erase(_data->first);
		}
	}

	// Moves an element of this list to the back, keeping its address.
	void move_to_back(Element *p_I) {
		ERR_FAIL_COND_MSG(!_owns(p_I), "The element belongs to another list.");
		if (_data->last == p_I) {
			return;
		}
		_unlink(p_I);
		_link(p_I, _data->last, nullptr);
	}

	// Moves an element of this list to the front, keeping its address.
	void move_to_front(Element *p_I) {
		ERR_FAIL_COND_MSG(!_owns(p_I), "The element belongs to another list.");
		if (_data->first == p_I) {
			return;
		}
		_unlink(p_I);
		_link(p_I, nullptr, _data->first);
	}

	// Moves p_value right before p_where (to the back when p_where is null); both must be of this list.
	void move_before(Element *p_value, Element *p_where) {
		ERR_FAIL_COND_MSG(!_owns(p_value), "The element belongs to another list.");
		ERR_FAIL_COND_MSG(p_where && !_owns(p_where), "The element belongs to another list.");
		if (p_value == p_where || p_value->next_ptr == p_where) {
			return;
		}
		_unlink(p_value);
		_link(p_value, p_where ? p_where->prev_ptr : _data->last, p_where);
	}

	// Reverses the order by exchanging values pairwise from both ends; elements keep their places.
	void reverse() {
		int half = size() / 2;
		Element *a = front();
		Element *b = back();
		for (int i = 0; i < half; i++) {
			SWAP(a->value, b->value);
			a = a->next_ptr;
			b = b->prev_ptr;
		}
	}

	// Sorts ascending by the value's <. Stable; elements keep their addresses.
	void sort() { sort_custom<_DefaultComparator<T>>(); }

	// Sorts with a strict less-than comparator C by a bottom-up merge sort of the links: stable,
	// O(n log n), no allocation. An inconsistent comparator gives an unspecified order, never a fault.
	template <typename C>
	void sort_custom() {
		if (size() < 2) {
			return;
		}
		C less;
		Element *head = _data->first;
		Element *tail = nullptr;
		for (int run = 1;; run *= 2) {
			Element *p = head;
			head = nullptr;
			tail = nullptr;
			int merges = 0;
			while (p) {
				merges++;
				// p starts a run of up to `run` elements, q the run that follows it.
				Element *q = p;
				int p_size = 0;
				while (p_size < run && q) {
					p_size++;
					q = q->next_ptr;
				}
				int q_size = run;
				while (p_size > 0 || (q_size > 0 && q)) {
					Element *e;
					// Take from q only when strictly less: equal values keep their order.
					if (p_size > 0 && (q_size == 0 || !q || !less(q->value, p->value))) {
						e = p;
						p = p->next_ptr;
						p_size--;
					} else {
						e = q;
						q = q->next_ptr;
						q_size--;
					}
					if (tail) {
						tail->next_ptr = e;
					} else {
						head = e;
					}
					e->prev_ptr = tail;
					tail = e;
				}
				p = q;
			}
			tail->next_ptr = nullptr;
			if (merges <= 1) {
				break;
			}
		}
		_data->first = head;
		_data->last = tail;
	}

	// The value at an index, walking from the front; an index out of range is fatal.
	T &operator[](int p_index) {
		CRASH_BAD_INDEX(p_index, size());
		Element *e = _data->first;
		for (int i = 0; i < p_index; i++) {
			e = e->next_ptr;
		}
		return e->value;
	}
	const T &operator[](int p_index) const {
		return const_cast<List *>(this)->operator[](p_index);
	}

	_FORCE_INLINE_ Iterator begin() { return Iterator(front()); }
	_FORCE_INLINE_ Iterator end() { return Iterator(nullptr); }
	_FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(front()); }
	_FORCE_INLINE_ ConstIterator end() const { return ConstIterator(nullptr); }

	// Clears this list, then appends copies of the other's values in order.
	void operator=(const List &p_list) {
		if (this == &p_list) {
			return;
		}
		clear();
		for (const Element *e = p_list.front(); e; e = e->next_ptr) {
			push_back(e->value);
		}
	}

	void operator=(List &&p_list) {
		if (this == &p_list) {
			return;
		}
		clear();
		_data = p_list._data;
		p_list._data = nullptr;
	}

	List() = default;
	List(const List &p_list) { *this = p_list; }
	List(List &&p_list) :
			_data(p_list._data) { p_list._data = nullptr; }
	List(std::initializer_list<T> p_init) {
		for (const T &v : p_init) {
			push_back(v);
		}
	}
	~List() { clear(); }
};
