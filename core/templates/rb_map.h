// An ordered map (red-black tree) whose elements stay at one address until erased.
//
// Usage:
//     RBMap<int, String> map;
//     map[3] = "three";                                 // Inserts a default value, then assigns.
//     map.insert(1, "one");                             // Inserts, or replaces the value of key 1.
//     for (const KeyValue<int, String> &kv : map) { ... } // Ascending key order.
//     RBMap<int, String>::Element *e = map.find_closest(2); // Key 1: the largest key not above 2.
//
// Keys are ordered by the strict less-than C; two keys are the same key when neither is less than
// the other. Each element is allocated on its own through A and also linked to its in-order
// neighbours, so next() and prev() take constant time. The tree's root record is created by the
// first insertion and released when the map becomes empty.
#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/key_value.h"
#include "core/templates/rb_tree.h"
#include "core/templates/sort_array.h"

#include <initializer_list>

struct RBTreeInspector; // Lets the tests check the tree structure; engine code never defines it.

template <typename K, typename V, typename C = _DefaultComparator<K>, typename A = DefaultAllocator>
class RBMap {
public:
	class Element : private _GlobalNil {
		friend class RBMap<K, V, C, A>;
		friend struct RBTreeInspector;

		Element *_next = nullptr;
		Element *_prev = nullptr;
		KeyValue<K, V> _data;

		Element(const K &p_key, const V &p_value) :
				_GlobalNil(RBTree::RED, RBTree::nil()), _data(p_key, p_value) {}

	public:
		// The element with the next larger key, null after the last.
		_FORCE_INLINE_ Element *next() { return _next; }
		_FORCE_INLINE_ const Element *next() const { return _next; }
		// The element with the next smaller key, null before the first.
		_FORCE_INLINE_ Element *prev() { return _prev; }
		_FORCE_INLINE_ const Element *prev() const { return _prev; }

		_FORCE_INLINE_ const K &key() const { return _data.key; }
		_FORCE_INLINE_ V &value() { return _data.value; }
		_FORCE_INLINE_ const V &value() const { return _data.value; }
		_FORCE_INLINE_ V &get() { return _data.value; }
		_FORCE_INLINE_ const V &get() const { return _data.value; }
		_FORCE_INLINE_ KeyValue<K, V> &key_value() { return _data; }
		_FORCE_INLINE_ const KeyValue<K, V> &key_value() const { return _data; }

		QN_NON_COPYABLE(Element)
	};

	template <typename E, typename KV>
	class IteratorT {
		E *e = nullptr;

	public:
		_FORCE_INLINE_ KV &operator*() const { return e->key_value(); }
		_FORCE_INLINE_ KV *operator->() const { return &e->key_value(); }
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
	using Iterator = IteratorT<Element, KeyValue<K, V>>;
	using ConstIterator = IteratorT<const Element, const KeyValue<K, V>>;

private:
	friend struct RBTreeInspector;

	_GlobalNil *_root = nullptr; // Root record; its left child is the top node.
	int _size = 0;
	[[no_unique_address]] C _less;

	_FORCE_INLINE_ static Element *_elem(_GlobalNil *p_node) { return static_cast<Element *>(p_node); }
	_FORCE_INLINE_ static _GlobalNil *_node(Element *p_elem) { return static_cast<_GlobalNil *>(p_elem); }

	// The first element whose key is not below p_key, or with p_strict above it; null for none.
	Element *_bound(const K &p_key, bool p_strict) const {
		if (!_root) {
			return nullptr;
		}
		Element *best = nullptr;
		_GlobalNil *node = _root->left;
		while (node != RBTree::nil()) {
			Element *e = _elem(node);
			if (p_strict ? _less(p_key, e->_data.key) : !_less(e->_data.key, p_key)) {
				best = e;
				node = node->left;
			} else {
				node = node->right;
			}
		}
		return best;
	}

	Element *_find(const K &p_key) const {
		Element *e = _bound(p_key, false);
		return (e && !_less(p_key, e->_data.key)) ? e : nullptr;
	}

	// The element of the key; a new one holding the value when absent. p_assign also replaces the
	// value of a present key.
	Element *_insert(const K &p_key, const V &p_value, bool p_assign) {
		if (!_root) {
			_root = memnew_allocator(_GlobalNil(RBTree::BLACK, RBTree::nil()), A);
		}
		_GlobalNil *parent = _root;
		_GlobalNil *node = _root->left;
		bool as_left = true;
		while (node != RBTree::nil()) {
			Element *e = _elem(node);
			parent = node;
			if (_less(p_key, e->_data.key)) {
				as_left = true;
				node = node->left;
			} else if (_less(e->_data.key, p_key)) {
				as_left = false;
				node = node->right;
			} else {
				if (p_assign) {
					e->_data.value = p_value;
				}
				return e;
			}
		}

		Element *n = memnew_allocator(Element(p_key, p_value), A);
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

	void _copy_from(const RBMap &p_map) {
		for (const Element *e = p_map.front(); e; e = e->_next) {
			_insert(e->_data.key, e->_data.value, false);
		}
	}

public:
	// The element of a key, or null.
	_FORCE_INLINE_ Element *find(const K &p_key) { return _find(p_key); }
	_FORCE_INLINE_ const Element *find(const K &p_key) const { return _find(p_key); }
	_FORCE_INLINE_ bool has(const K &p_key) const { return _find(p_key) != nullptr; }

	// The value of a key, or null.
	V *getptr(const K &p_key) {
		Element *e = _find(p_key);
		return e ? &e->_data.value : nullptr;
	}
	const V *getptr(const K &p_key) const {
		const Element *e = _find(p_key);
		return e ? &e->_data.value : nullptr;
	}

	// The element with the largest key not above p_key, or null when every key is larger.
	Element *find_closest(const K &p_key) {
		Element *above = _bound(p_key, true);
		return above ? above->_prev : back();
	}
	const Element *find_closest(const K &p_key) const {
		return const_cast<RBMap *>(this)->find_closest(p_key);
	}

	// The first element whose key is not below p_key, or null.
	_FORCE_INLINE_ Element *lower_bound(const K &p_key) { return _bound(p_key, false); }
	_FORCE_INLINE_ const Element *lower_bound(const K &p_key) const { return _bound(p_key, false); }
	// The first element whose key is above p_key, or null.
	_FORCE_INLINE_ Element *upper_bound(const K &p_key) { return _bound(p_key, true); }
	_FORCE_INLINE_ const Element *upper_bound(const K &p_key) const { return _bound(p_key, true); }

	// Inserts the key with the value, or replaces the value of a present key; returns its element.
	Element *insert(const K &p_key, const V &p_value) { return _insert(p_key, p_value, true); }

	// Erases an element of this map; an element of another map is refused.
	bool erase(Element *p_element) {
		ERR_FAIL_NULL_V(p_element, false);
		ERR_FAIL_COND_V_MSG(!_root || RBTree::find_root(_node(p_element)) != _root, false, "The element belongs to another map.");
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

	// Erases the element of a key; false when the key is absent.
	bool erase(const K &p_key) {
		Element *e = _find(p_key);
		return e ? erase(e) : false;
	}

	// The element with the smallest key, null when empty.
	Element *front() { return _root ? _nullable(RBTree::first(_root)) : nullptr; }
	const Element *front() const { return const_cast<RBMap *>(this)->front(); }
	// The element with the largest key, null when empty.
	Element *back() { return _root ? _nullable(RBTree::last(_root)) : nullptr; }
	const Element *back() const { return const_cast<RBMap *>(this)->back(); }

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

	// The value of a key, inserting a default value when the key is absent.
	V &operator[](const K &p_key) { return _insert(p_key, V(), false)->_data.value; }
	// The value of a present key; reading an absent key is fatal, so test with has() first.
	const V &operator[](const K &p_key) const {
		const Element *e = _find(p_key);
		CRASH_COND(!e);
		return e->_data.value;
	}

	_FORCE_INLINE_ Iterator begin() { return Iterator(front()); }
	_FORCE_INLINE_ Iterator end() { return Iterator(nullptr); }
	_FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(front()); }
	_FORCE_INLINE_ ConstIterator end() const { return ConstIterator(nullptr); }

	void operator=(const RBMap &p_map) {
		if (this == &p_map) {
			return;
		}
		clear();
		_less = p_map._less;
		_copy_from(p_map);
	}

	void operator=(RBMap &&p_map) {
		if (this == &p_map) {
			return;
		}
		clear();
		_root = p_map._root;
		_size = p_map._size;
		_less = p_map._less;
		p_map._root = nullptr;
		p_map._size = 0;
	}

	RBMap() = default;
	RBMap(const RBMap &p_map) :
			_less(p_map._less) { _copy_from(p_map); }
	RBMap(RBMap &&p_map) :
			_root(p_map._root), _size(p_map._size), _less(p_map._less) {
		p_map._root = nullptr;
		p_map._size = 0;
	}
	RBMap(std::initializer_list<KeyValue<K, V>> p_init) {
		for (const KeyValue<K, V> &kv : p_init) {
			insert(kv.key, kv.value);
		}
	}
	~RBMap() { clear(); }

private:
	_FORCE_INLINE_ static Element *_nullable(_GlobalNil *p_node) { return p_node == RBTree::nil() ? nullptr : _elem(p_node); }
};
