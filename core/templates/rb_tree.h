// Red-black balancing shared by RBMap and RBSet, over bare link records (_GlobalNil).
//
// A tree is reached through a root record of its own: the record's left child is the top node, so
// every real node has a parent and rotations need no special case at the top. Absent children are
// the shared sentinel _GlobalNilClass::_nil, which is only ever read: trees used on different
// threads share it, and it must stay black.
#pragma once

#include "core/os/memory.h"

class RBTree {
public:
	static constexpr int RED = 0;
	static constexpr int BLACK = 1;

	_FORCE_INLINE_ static _GlobalNil *nil() { return &_GlobalNilClass::_nil; }

	// Links a fresh node as the left (p_as_left) or right child of p_parent, whose slot must be
	// free, and rebalances. p_parent is the root record when the tree is empty.
	static void insert(_GlobalNil *p_root, _GlobalNil *p_parent, _GlobalNil *p_node, bool p_as_left);

	// Unlinks a node of the tree and rebalances; the node itself is left to the caller to free.
	// Other nodes keep their addresses: a node with two children is replaced by its successor's
	// node, not by a copy of the successor's contents.
	static void erase(_GlobalNil *p_root, _GlobalNil *p_node);

	// The record at the top of the ancestor chain of a node: the root record of its tree.
	static const _GlobalNil *find_root(const _GlobalNil *p_node);

	// The leftmost or rightmost node under the root record, or nil for an empty tree.
	static _GlobalNil *first(const _GlobalNil *p_root);
	static _GlobalNil *last(const _GlobalNil *p_root);
};
