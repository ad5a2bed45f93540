// Red-black insertion and removal fix-ups over link records; never writes the shared nil sentinel.
#include "core/templates/rb_tree.h"

static void _rotate_left(_GlobalNil *p_node) {
	_GlobalNil *nil = RBTree::nil();
	_GlobalNil *r = p_node->right;
	p_node->right = r->left;
	if (r->left != nil) {
		r->left->parent = p_node;
	}
	r->parent = p_node->parent;
	if (p_node == p_node->parent->left) {
		p_node->parent->left = r;
	} else {
		p_node->parent->right = r;
	}
	r->left = p_node;
	p_node->parent = r;
}

static void _rotate_right(_GlobalNil *p_node) {
	_GlobalNil *nil = RBTree::nil();
	_GlobalNil *l = p_node->left;
	p_node->left = l->right;
	if (l->right != nil) {
		l->right->parent = p_node;
	}
	l->parent = p_node->parent;
	if (p_node == p_node->parent->right) {
		p_node->parent->right = l;
	} else {
		p_node->parent->left = l;
	}
	l->right = p_node;
	p_node->parent = l;
}

// Puts p_new (possibly nil) in the place of p_old under p_old's parent.
static void _replace(_GlobalNil *p_old, _GlobalNil *p_new) {
	if (p_old == p_old->parent->left) {
		p_old->parent->left = p_new;
	} else {
		p_old->parent->right = p_new;
	}
	if (p_new != RBTree::nil()) {
		p_new->parent = p_old->parent;
	}
}

void RBTree::insert(_GlobalNil *p_root, _GlobalNil *p_parent, _GlobalNil *p_node, bool p_as_left) {
	_GlobalNil *nil = RBTree::nil();
	p_node->color = RED;
	p_node->left = nil;
	p_node->right = nil;
	p_node->parent = p_parent;
	if (p_as_left) {
		p_parent->left = p_node;
	} else {
		p_parent->right = p_node;
	}

	// A red parent is never the top node (the top is black), so the grandparent is a real node.
	_GlobalNil *node = p_node;
	while (node->parent->color == RED) {
		_GlobalNil *parent = node->parent;
		_GlobalNil *grand = parent->parent;
		if (parent == grand->left) {
			_GlobalNil *uncle = grand->right;
			if (uncle->color == RED) {
				parent->color = BLACK;
				uncle->color = BLACK;
				grand->color = RED;
				node = grand;
			} else {
				if (node == parent->right) {
					node = parent;
					_rotate_left(node);
					parent = node->parent;
				}
				parent->color = BLACK;
				grand->color = RED;
				_rotate_right(grand);
			}
		} else {
			_GlobalNil *uncle = grand->left;
			if (uncle->color == RED) {
				parent->color = BLACK;
				uncle->color = BLACK;
				grand->color = RED;
				node = grand;
			} else {
				if (node == parent->left) {
					node = parent;
					_rotate_right(node);
					parent = node->parent;
				}
				parent->color = BLACK;
				grand->color = RED;
				_rotate_left(grand);
			}
		}
	}
	p_root->left->color = BLACK;
}

void RBTree::erase(_GlobalNil *p_root, _GlobalNil *p_node) {
	_GlobalNil *nil = RBTree::nil();

	// `x` takes the place of the node that leaves its position. It may be nil, whose parent link
	// cannot be written, so its parent is tracked on the side.
	_GlobalNil *x;
	_GlobalNil *x_parent;
	int removed_color = p_node->color;

	if (p_node->left == nil) {
		x = p_node->right;
		x_parent = p_node->parent;
		_replace(p_node, x);
	} else if (p_node->right == nil) {
		x = p_node->left;
		x_parent = p_node->parent;
		_replace(p_node, x);
	} else {
		// Two children: the successor node moves into p_node's position and takes its colour.
		_GlobalNil *succ = p_node->right;
		while (succ->left != nil) {
			succ = succ->left;
		}
		removed_color = succ->color;
		x = succ->right;
		if (succ->parent == p_node) {
			x_parent = succ;
		} else {
			x_parent = succ->parent;
			_replace(succ, x);
			succ->right = p_node->right;
			succ->right->parent = succ;
		}
		_replace(p_node, succ);
		succ->left = p_node->left;
		succ->left->parent = succ;
		succ->color = p_node->color;
	}

	if (removed_color == BLACK) {
		// x's side lost one black node. Its sibling is always a real node: before the removal it
		// had the same black height as a subtree holding a black node.
		while (x != p_root->left && x->color == BLACK) {
			if (x == x_parent->left) {
				_GlobalNil *w = x_parent->right;
				if (w->color == RED) {
					w->color = BLACK;
					x_parent->color = RED;
					_rotate_left(x_parent);
					w = x_parent->right;
				}
				if (w->left->color == BLACK && w->right->color == BLACK) {
					w->color = RED;
					x = x_parent;
					x_parent = x->parent;
				} else {
					if (w->right->color == BLACK) {
						w->left->color = BLACK;
						w->color = RED;
						_rotate_right(w);
						w = x_parent->right;
					}
					w->color = x_parent->color;
					x_parent->color = BLACK;
					w->right->color = BLACK;
					_rotate_left(x_parent);
					x = p_root->left;
					break;
				}
			} else {
				_GlobalNil *w = x_parent->left;
				if (w->color == RED) {
					w->color = BLACK;
					x_parent->color = RED;
					_rotate_right(x_parent);
					w = x_parent->left;
				}
				if (w->left->color == BLACK && w->right->color == BLACK) {
					w->color = RED;
					x = x_parent;
					x_parent = x->parent;
				} else {
					if (w->left->color == BLACK) {
						w->right->color = BLACK;
						w->color = RED;
						_rotate_left(w);
						w = x_parent->left;
					}
					w->color = x_parent->color;
					x_parent->color = BLACK;
					w->left->color = BLACK;
					_rotate_right(x_parent);
					x = p_root->left;
					break;
				}
			}
		}
		if (x != nil) {
			x->color = BLACK;
		}
	}

	p_node->left = nil;
	p_node->right = nil;
	p_node->parent = nil;
}

const _GlobalNil *RBTree::find_root(const _GlobalNil *p_node) {
	const _GlobalNil *nil = RBTree::nil();
	while (p_node->parent != nil) {
		p_node = p_node->parent;
	}
	return p_node;
}

_GlobalNil *RBTree::first(const _GlobalNil *p_root) {
	_GlobalNil *nil = RBTree::nil();
	_GlobalNil *node = p_root->left;
	if (node == nil) {
		return nil;
	}
	while (node->left != nil) {
		node = node->left;
	}
	return node;
}

_GlobalNil *RBTree::last(const _GlobalNil *p_root) {
	_GlobalNil *nil = RBTree::nil();
	_GlobalNil *node = p_root->left;
	if (node == nil) {
		return nil;
	}
	while (node->right != nil) {
		node = node->right;
	}
	return node;
}
