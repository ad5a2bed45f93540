// An ordered set (red-black tree) whose elements stay at one address until erased.
//
// Usage:
//     RBSet<String> names;
//     names.insert("b");
//     names.insert("a");
//     for (const String &name : names) { ... } // "a", then "b".
//
// Values are ordered by the strict less-than C; two values are the same when neither is less than
// the other, and inserting a value already present changes nothing. Each element is allocated on
// its own through A and also linked to its in-order neighbours, so next() and prev() take constant
// time. The tree's root record is created by the first insertion and released when the set empties.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/rb_tree.h"
#include "core/templates/sort_array.h"

#include <initializer_list>

struct RBTreeInspector; // Lets the tests check the tree structure; engine code never defines it.

template <typename T, typename C = _DefaultComparator<T>, typename A = DefaultAllocator>
class RBSet {
public:
	class Element : private _GlobalNil {
		friend class RBSet<T, C, A>;
		friend struct RBTreeInspector;

		Element *_next = nullptr;
		Element *_prev = nullptr;
		T value;

		explicit Element(const T &p_value) :
				_GlobalNil(RBTree::RED, RBTree::nil()), value(p_value) {}

	public:
		// The element with the next larger value, null after the last.
		_FORCE_INLINE_ Element *next() { return _next; }
		_FORCE_INLINE_ const Element *next() const { return _next; }
		// The element with the next smaller value, null before the first.
		_FORCE_INLINE_ Element *prev() { return _prev; }
		_FORCE_INLINE_ const Element *prev() const { return _prev; }

		// Read-only: the value decides the element's place in the set.
		_FORCE_INLINE_ const T &get() const { return value; }

		QN_NON_COPYABLE(Element)
	};

	class ConstIterator {
		const Element *e = nullptr;

	public:
		_FORCE_INLINE_ const T &operator*() const { return e->get(); }
		_FORCE_INLINE_ const T *operator->() const { return &e->get(); }
		_FORCE_INLINE_ ConstIterator &operator++() {
			e = e->next();
			return *this;
		}
		_FORCE_INLINE_ ConstIterator &operator--() {
			e = e->prev();
			return *this;
		}
		_FORCE_INLINE_ bool operator==(const ConstIterator &p_it) const { return e == p_it.e; }
		_FORCE_INLINE_ bool operator!=(const ConstIterator &p_it) const { return e != p_it.e; }

		ConstIterator() = default;
		explicit ConstIterator(const Element *p_e) :
				e(p_e) {}
	};

private:
	friend struct RBTreeInspector;

	_GlobalNil *_root = nullptr; // Root record; its left child is the top node.
	int _size = 0;
	[[no_unique_address]] C _less;

	_FORCE_INLINE_ static Element *_elem(_GlobalNil *p_node) { return static_cast<Element *>(p_node); }
	_FORCE_INLINE_ static _GlobalNil *_node(Element *p_elem) { return static_cast<_GlobalNil *>(p_elem); }
	_FORCE_INLINE_ static Element *_nullable(_GlobalNil *p_node) { return p_node == RBTree::nil() ? nullptr : _elem(p_node); }

	// The first element not below p_value, or with p_strict above it; null for none.
	Element *_bound(const T &p_value, bool p_strict) const {
		if (!_root) {
			return nullptr;
		}
		Element *best = nullptr;
		_GlobalNil *node = _root->left;
		while (node != RBTree::nil()) {
			Element *e = _elem(node);
			if (p_strict ? _less(p_value, e->value) : !_less(e->value, p_value)) {
				best = e;
				node = node->left;
			} else {
				node = node->right;
			}
		}
		return best;
	}

	Element *_find(const T &p_value) const {
		Element *e = _bound(p_value, false);
		return (e && !_less(p_value, e->value)) ? e : nullptr;
	}

	void _copy_from(const RBSet &p_set) {
		for (const Element *e = p_set.front(); e; e = e->_next) {
			insert(e->value);
		}
	}

public:
	// The element holding a value, or null.
	_FORCE_INLINE_ Element *find(const T &p_value) { return _find(p_value); }
	_FORCE_INLINE_ const Element *find(const T &p_value) const { return _find(p_value); }
	_FORCE_INLINE_ bool has(const T &p_value) const { return _find(p_value) != nullptr; }

	// The first element not below p_value, or null.
	_FORCE_INLINE_ Element *lower_bound(const T &p_value) { return _bound(p_value, false); }
	_FORCE_INLINE_ const Element *lower_bound(const T &p_value) const { return _bound(p_value, false); }
	// The first element above p_value, or null.
	_FORCE_INLINE_ Element *upper_bound(const T &p_value) { return _bound(p_value, true); }
	_FORCE_INLINE_ const Element *upper_bound(const T &p_value) const { return _bound(p_value, true); }

	// Inserts the value unless an equal one is present; returns the element holding it either way.
	Element *insert(const T &p_value) {
		if (!_root) {
			_root = memnew_allocator(_GlobalNil(RBTree::BLACK, RBTree::nil()), A);
		}
		_GlobalNil *parent = _root;
		_GlobalNil *node = _root->left;
		bool as_left = true;
		while (node != RBTree::nil()) {
			Element *e = _elem(node);
			parent = node;
			if (_less(p_value, e->value)) {
				as_left = true;
				node = node->left;
			} else if (_less(e->value, p_value)) {
				as_left = false;
				node = node->right;
			} else {
				return e;
			}
		}

		Element *n = memnew_allocator(Element(p_value), A);
		// A new leaf sits right before the parent it hangs left of, right after one it hangs right of.
		if (parent != _root) {
			Element *p = _elem(parent);
			n->_next = as_left ? p : p->_next;
			n->_prev = as_left ? p->_prev : p;
			if (n->_next) {
				n->_next->_prev = n;
			}
			if (n->_prev) {
				n->_prev->_next = n;
			}
		}
		RBTree::insert(_root, parent, _node(n), as_left);
		_size++;
		return n;
	}

	// Erases an element of this set; an element of another set is refused.
	bool erase(Element *p_element) {
		ERR_FAIL_NULL_V(p_element, false);
		ERR_FAIL_COND_V_MSG(!_root || RBTree::find_root(_node(p_element)) != _root, false, "The element belongs to another set.");
		if (p_element->_prev) {
			p_element->_prev->_next = p_element->_next;
		}
		if (p_element->_next) {
			p_element->_next->_prev = p_element->_prev;
		}
		RBTree::erase(_root, _node(p_element));
		memdelete_allocator<Element, A>(p_element);
		_size--;
		if (_size == 0) {
			memdelete_allocator<_GlobalNil, A>(_root);
			_root = nullptr;
		}
		return true;
	}

	// Erases the value; false when it is absent.
	bool erase(const T &p_value) {
		Element *e = _find(p_value);
		return e ? erase(e) : false;
	}

	// The element with the smallest value, null when empty.
	Element *front() { return _root ? _nullable(RBTree::first(_root)) : nullptr; }
	const Element *front() const { return const_cast<RBSet *>(this)->front(); }
	// The element with the largest value, null when empty.
	Element *back() { return _root ? _nullable(RBTree::last(_root)) : nullptr; }
	const Element *back() const { return const_cast<RBSet *>(this)->back(); }

	_FORCE_INLINE_ int size() const { return _size; }
	_FORCE_INLINE_ bool is_empty() const { return _size == 0; }

	// Erases every element and releases the root record.
	void clear() {
		Element *e = front();
		while (e) {
			Element *next = e->_next;
			memdelete_allocator<Element, A>(e);
			e = next;
		}
		if (_root) {
			memdelete_allocator<_GlobalNil, A>(_root);
			_root = nullptr;
		}
		_size = 0;
	}

	_FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(front()); }
	_FORCE_INLINE_ ConstIterator end() const { return ConstIterator(nullptr); }

	void operator=(const RBSet &p_set) {
		if (this == &p_set) {
			return;
		}
		clear();
		_less = p_set._less;
		_copy_from(p_set);
	}

	void operator=(RBSet &&p_set) {
		if (this == &p_set) {
			return;
		}
		clear();
		_root = p_set._root;
		_size = p_set._size;
		_less = p_set._less;
		p_set._root = nullptr;
		p_set._size = 0;
	}

	RBSet() = default;
	RBSet(const RBSet &p_set) :
			_less(p_set._less) { _copy_from(p_set); }
	RBSet(RBSet &&p_set) :
			_root(p_set._root), _size(p_set._size), _less(p_set._less) {
		p_set._root = nullptr;
		p_set._size = 0;
	}
	RBSet(std::initializer_list<T> p_init) {
		for (const T &v : p_init) {
			insert(v);
		}
	}
	~RBSet() { clear(); }
};
