// An intrusive doubly linked list: the link lives inside the object it stands for.
//
// Usage:
//     struct Instance {
//         SelfList<Instance> update_item;
//         Instance() : update_item(this) {}
//     };
//     SelfList<Instance>::List dirty;
//     dirty.add(&instance->update_item); // Constant time, no allocation.
//     for (SelfList<Instance> *e = dirty.first(); e; e = e->next()) { e->self()->update(); }
//
// A link is in at most one list at a time and knows which one, so membership is a pointer test and
// unlinking takes constant time. A link unlinks itself when destroyed. Nothing here locks.
#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

template <typename T>
class SelfList {
public:
	class List {
		SelfList<T> *_first = nullptr;
		SelfList<T> *_last = nullptr;

	public:
		// Links an unlisted element at the front; an element already in a list is refused.
		void add(SelfList<T> *p_elem) {
			ERR_FAIL_NULL(p_elem);
			ERR_FAIL_COND(p_elem->_root);
			p_elem->_root = this;
			p_elem->_next = _first;
			p_elem->_prev = nullptr;
			if (_first) {
				_first->_prev = p_elem;
			} else {
				_last = p_elem;
			}
			_first = p_elem;
		}

		// Links an unlisted element at the back; an element already in a list is refused.
		void add_last(SelfList<T> *p_elem) {
			ERR_FAIL_NULL(p_elem);
			ERR_FAIL_COND(p_elem->_root);
			p_elem->_root = this;
			p_elem->_next = nullptr;
			p_elem->_prev = _last;
			if (_last) {
				_last->_next = p_elem;
			} else {
				_first = p_elem;
			}
			_last = p_elem;
		}

		// Unlinks an element of this list and marks it unlisted; any other element is refused.
		void remove(SelfList<T> *p_elem) {
			ERR_FAIL_NULL(p_elem);
			ERR_FAIL_COND(p_elem->_root != this);
			if (p_elem->_next) {
				p_elem->_next->_prev = p_elem->_prev;
			} else {
				_last = p_elem->_prev;
			}
			if (p_elem->_prev) {
				p_elem->_prev->_next = p_elem->_next;
			} else {
				_first = p_elem->_next;
			}
			p_elem->_next = nullptr;
			p_elem->_prev = nullptr;
			p_elem->_root = nullptr;
		}

		// Unlinks every element, front first.
		void clear() {
			while (_first) {
				remove(_first);
			}
		}

		// The first element, or null.
		_FORCE_INLINE_ SelfList<T> *first() { return _first; }
		_FORCE_INLINE_ const SelfList<T> *first() const { return _first; }
		// The last element, or null.
		_FORCE_INLINE_ SelfList<T> *last() { return _last; }
		_FORCE_INLINE_ const SelfList<T> *last() const { return _last; }

		_FORCE_INLINE_ bool is_empty() const { return _first == nullptr; }

		List() = default;
		// The elements outlive their list: leave none pointing at it.
		~List() { clear(); }
		QN_NON_COPYABLE(List)
	};

private:
	List *_root = nullptr;
	T *_self = nullptr;
	SelfList<T> *_next = nullptr;
	SelfList<T> *_prev = nullptr;

public:
	// Whether the element is linked into a list.
	_FORCE_INLINE_ bool in_list() const { return _root != nullptr; }
	// Unlinks the element from whatever list holds it; nothing when it is in none.
	_FORCE_INLINE_ void remove_from_list() {
		if (_root) {
			_root->remove(this);
		}
	}
	_FORCE_INLINE_ SelfList<T> *next() { return _next; }
	_FORCE_INLINE_ const SelfList<T> *next() const { return _next; }
	_FORCE_INLINE_ SelfList<T> *prev() { return _prev; }
	_FORCE_INLINE_ const SelfList<T> *prev() const { return _prev; }
	// The object this element stands for.
	_FORCE_INLINE_ T *self() const { return _self; }

	_FORCE_INLINE_ explicit SelfList(T *p_self) :
			_self(p_self) {}
	_FORCE_INLINE_ ~SelfList() { remove_from_list(); }
	QN_NON_COPYABLE(SelfList)
};
