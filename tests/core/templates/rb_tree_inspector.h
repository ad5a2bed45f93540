// Checks the structure behind RBMap and RBSet: colours, links, black heights, order and threading.
#pragma once

#include "core/templates/rb_map.h"
#include "core/templates/rb_set.h"

#include <string>

struct RBTreeInspector {
	// Empty when the tree of the container is sound, else what is wrong with it. p_key reads the
	// ordering key of an element.
	template <typename TContainer, typename KeyOf>
	static std::string check(const TContainer &p_container, KeyOf p_key) {
		using Element = typename TContainer::Element;
		const _GlobalNil *nil = RBTree::nil();
		if (nil->color != RBTree::BLACK || nil->left != nil || nil->right != nil || nil->parent != nil) {
			return "the shared nil sentinel was modified";
		}
		const _GlobalNil *root = p_container._root;
		if (!root) {
			return p_container._size == 0 ? "" : "no root record but a non-zero size";
		}
		if (root->color != RBTree::BLACK || root->parent != nil || root->right != nil) {
			return "bad root record";
		}
		if (root->left == nil) {
			return "a root record kept for an empty tree";
		}
		if (root->left->color != RBTree::BLACK) {
			return "red top node";
		}
		if (root->left->parent != root) {
			return "top node not linked to the root record";
		}
		std::string error;
		int count = 0;
		_black_height(root->left, &error, &count);
		if (!error.empty()) {
			return error;
		}
		if (count != p_container.size()) {
			return "node count differs from size()";
		}

		// In-order walk of the links must visit exactly the next() chain, in strictly rising order.
		const Element *chained = p_container.front();
		const Element *prev = nullptr;
		std::string order_error;
		_in_order(root->left, [&](const _GlobalNil *p_node) {
			const Element *e = static_cast<const Element *>(p_node);
			if (!order_error.empty()) {
				return;
			}
			if (e != chained) {
				order_error = "next() chain differs from the tree order";
				return;
			}
			if (e->prev() != prev) {
				order_error = "prev() link differs from the tree order";
				return;
			}
			if (prev && !(p_key(prev) < p_key(e))) {
				order_error = "keys not strictly rising";
				return;
			}
			prev = e;
			chained = e->next();
		});
		if (!order_error.empty()) {
			return order_error;
		}
		return chained == nullptr ? "" : "next() chain longer than the tree";
	}

private:
	static int _black_height(const _GlobalNil *p_node, std::string *r_error, int *r_count) {
		const _GlobalNil *nil = RBTree::nil();
		if (p_node == nil) {
			return 1;
		}
		(*r_count)++;
		for (const _GlobalNil *child : { p_node->left, p_node->right }) {
			if (child != nil && child->parent != p_node) {
				*r_error = "child with a wrong parent link";
			}
			if (p_node->color == RBTree::RED && child->color == RBTree::RED) {
				*r_error = "red node with a red child";
			}
		}
		const int left = _black_height(p_node->left, r_error, r_count);
		const int right = _black_height(p_node->right, r_error, r_count);
		if (left != right) {
			*r_error = "unequal black heights";
		}
		return left + (p_node->color == RBTree::BLACK ? 1 : 0);
	}

	template <typename F>
	static void _in_order(const _GlobalNil *p_node, const F &p_visit) {
		if (p_node == RBTree::nil()) {
			return;
		}
		_in_order(p_node->left, p_visit);
		p_visit(p_node);
		_in_order(p_node->right, p_visit);
	}
};
