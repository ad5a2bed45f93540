// SafeList: a singly linked list that one thread may iterate while others insert and erase,
// without a lock.
//
// Insertion pushes at the head. Erasing hides an element from every later step of every
// iteration at once and parks it with its deleter; maybe_cleanup, called on one thread only,
// unlinks the parked elements and runs their deleters once no iteration that could still hold
// them is running. Iterators count themselves in while they live:
//
//     for (Item *item : list) { ... }          // safe beside insert and erase on other threads
//     list.erase(list.find(item), [](Item *p) { memdelete(p); });
//     list.maybe_cleanup();                     // the owning thread, when no step is mixing
#pragma once

#include "core/os/memory.h"

#include <atomic>
#include <cstdint>
#include <functional>

template <typename T>
class SafeList {
	struct Node {
		std::atomic<Node *> next = nullptr;
		// Claimed by the first erase; erased once its deleter is in place.
		std::atomic<bool> claimed = false;
		std::atomic<bool> erased = false;
		// Parked elements: unlinked from the list, waiting until no iteration can reach them.
		Node *parked_next = nullptr;
		std::function<void(T)> deleter;
		T value;
	};

	std::atomic<Node *> head = nullptr;
	std::atomic<uint32_t> active_iterators = 0;
	// Unlinked by a cleanup that found iterations still running; freed by a later cleanup.
	Node *parked = nullptr;

	static void _free(Node *p_node) {
		if (p_node->deleter) {
			p_node->deleter(p_node->value);
		}
		memdelete(p_node);
	}

	// Removes erased nodes from the chain and moves them to the parked list.
	void _unlink_erased() {
		bool restart = true;
		while (restart) {
			restart = false;
			std::atomic<Node *> *link = &head;
			Node *node = link->load(std::memory_order_acquire);
			while (node) {
				Node *next = node->next.load(std::memory_order_acquire);
				if (!node->erased.load(std::memory_order_acquire)) {
					link = &node->next;
					node = next;
					continue;
				}
				if (link == &head) {
					Node *expected = node;
					// An insertion at the head races only with this exchange; walk again if it won.
					if (!head.compare_exchange_strong(expected, next, std::memory_order_acq_rel)) {
						restart = true;
						break;
					}
				} else {
					link->store(next, std::memory_order_release);
				}
				node->parked_next = parked;
				parked = node;
				node = next;
			}
		}
	}

public:
	class Iterator {
		friend class SafeList;
		SafeList *list = nullptr;
		Node *cursor = nullptr;

		void _skip_erased() {
			while (cursor && cursor->erased.load(std::memory_order_acquire)) {
				cursor = cursor->next.load(std::memory_order_acquire);
			}
		}

		Iterator(SafeList *p_list, Node *p_cursor) :
				list(p_list), cursor(p_cursor) {
			list->active_iterators.fetch_add(1, std::memory_order_acq_rel);
			_skip_erased();
		}

	public:
		Iterator(const Iterator &p_other) :
				list(p_other.list), cursor(p_other.cursor) {
			list->active_iterators.fetch_add(1, std::memory_order_acq_rel);
		}
		Iterator &operator=(const Iterator &p_other) {
			if (this != &p_other) {
				p_other.list->active_iterators.fetch_add(1, std::memory_order_acq_rel);
				list->active_iterators.fetch_sub(1, std::memory_order_acq_rel);
				list = p_other.list;
				cursor = p_other.cursor;
			}
			return *this;
		}
		~Iterator() { list->active_iterators.fetch_sub(1, std::memory_order_acq_rel); }

		T &operator*() { return cursor->value; }
		Iterator &operator++() {
			if (cursor) {
				cursor = cursor->next.load(std::memory_order_acquire);
				_skip_erased();
			}
			return *this;
		}
		bool operator==(const Iterator &p_other) const { return cursor == p_other.cursor; }
		bool operator!=(const Iterator &p_other) const { return cursor != p_other.cursor; }
	};

	Iterator begin() { return Iterator(this, head.load(std::memory_order_acquire)); }
	Iterator end() { return Iterator(this, nullptr); }

	// The first element equal to p_value, or end().
	Iterator find(const T &p_value) {
		for (Iterator it = begin(); it != end(); ++it) {
			if (*it == p_value) {
				return it;
			}
		}
		return end();
	}

	void insert(const T &p_value) {
		Node *node = memnew(Node);
		node->value = p_value;
		Node *expected = head.load(std::memory_order_acquire);
		do {
			node->next.store(expected, std::memory_order_relaxed);
		} while (!head.compare_exchange_weak(expected, node, std::memory_order_acq_rel));
	}

	// Hides the element at p_iterator; p_deleter runs on its value when the element is freed.
	// Erasing an element twice, or end(), does nothing.
	void erase(const Iterator &p_iterator, std::function<void(T)> p_deleter = {}) {
		Node *node = p_iterator.cursor;
		if (!node) {
			return;
		}
		if (node->claimed.exchange(true, std::memory_order_acq_rel)) {
			return;
		}
		// The deleter is stored before the flag is published, so the cleanup sees it.
		node->deleter = std::move(p_deleter);
		node->erased.store(true, std::memory_order_release);
	}

	// Owning thread only: unlinks erased elements and frees them once no iteration runs.
	void maybe_cleanup() {
		_unlink_erased();
		// An iteration that begins after the unlinking cannot reach the parked nodes, so a moment
		// without iterations makes all of them unreachable.
		if (active_iterators.load(std::memory_order_acquire) != 0) {
			return;
		}
		Node *node = parked;
		parked = nullptr;
		while (node) {
			Node *next = node->parked_next;
			_free(node);
			node = next;
		}
	}

	bool is_iterating() const { return active_iterators.load(std::memory_order_acquire) != 0; }

	SafeList() = default;
	SafeList(const SafeList &) = delete;
	SafeList &operator=(const SafeList &) = delete;

	// Frees every node; the deleters of erased elements run, listed values are left to the owner.
	~SafeList() {
		_unlink_erased();
		Node *node = parked;
		while (node) {
			Node *next = node->parked_next;
			_free(node);
			node = next;
		}
		node = head.load();
		while (node) {
			Node *next = node->next.load();
			memdelete(node);
			node = next;
		}
	}
};
