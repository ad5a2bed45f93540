#include "core/templates/list.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

template <typename T>
std::vector<T> values(const List<T> &p_list) {
	std::vector<T> out;
	for (const T &v : p_list) {
		out.push_back(v);
	}
	// The backward links must tell the same story.
	std::vector<T> backward;
	for (const typename List<T>::Element *e = p_list.back(); e; e = e->prev()) {
		backward.insert(backward.begin(), e->get());
	}
	EXPECT_EQ(out, backward);
	EXPECT_EQ((int)out.size(), p_list.size());
	return out;
}

using Ints = std::vector<int>;

TEST(List, PushKeepsOrderAndReturnsElement) {
	List<int> list;
	EXPECT_EQ(list.front(), nullptr);
	EXPECT_EQ(list.back(), nullptr);
	List<int>::Element *two = list.push_back(2);
	list.push_back(3);
	list.push_front(1);
	EXPECT_EQ(two->get(), 2);
	EXPECT_EQ(two->prev(), list.front());
	EXPECT_EQ(two->next(), list.back());
	EXPECT_EQ(values(list), (Ints{ 1, 2, 3 }));
	EXPECT_EQ(list[2], 3);
	list.pop_front();
	list.pop_back();
	EXPECT_EQ(values(list), (Ints{ 2 }));
}

TEST(List, HeaderLivesOnlyWhileListHasElements) {
	const uint64_t start = Memory::get_mem_usage();
	List<int> list;
	EXPECT_EQ(Memory::get_mem_usage(), start);
	List<int>::Element *a = list.push_back(1);
	List<int>::Element *b = list.push_back(2);
	EXPECT_TRUE(list.erase(a));
	EXPECT_TRUE(list.erase(b));
	EXPECT_EQ(list.size(), 0);
	EXPECT_EQ(Memory::get_mem_usage(), start);
	for (int i = 0; i < 10; i++) {
		list.push_back(i);
	}
	list.clear();
	EXPECT_EQ(Memory::get_mem_usage(), start);
	list.push_back(1); // Usable again after emptying.
	EXPECT_EQ(values(list), (Ints{ 1 }));
}

TEST(List, EraseRefusesElementOfAnotherList) {
	List<int> a = { 1, 2 };
	List<int> b = { 3 };
	List<int> empty;
	ReportCapture captured;
	EXPECT_FALSE(b.erase(a.front()));
	EXPECT_FALSE(empty.erase(a.front()));
	EXPECT_EQ(captured.count_containing("Condition \"p_I->data != this\" is true. Returning: false"), 2);
	EXPECT_EQ(values(a), (Ints{ 1, 2 }));
	EXPECT_EQ(values(b), (Ints{ 3 }));
	EXPECT_EQ(empty.size(), 0);
}

TEST(List, EraseByValueAndFind) {
	List<int> list = { 4, 5, 4 };
	EXPECT_EQ(list.find(5), list.front()->next());
	EXPECT_EQ(list.find(9), nullptr);
	EXPECT_TRUE(list.erase(4)); // The first equal value only.
	EXPECT_EQ(values(list), (Ints{ 5, 4 }));
	EXPECT_FALSE(list.erase(9));
}

TEST(List, InsertBeforeAndAfter) {
	List<int> list;
	List<int>::Element *mid = list.push_back(5);
	list.insert_before(mid, 4);
	list.insert_after(mid, 6);
	list.insert_after(nullptr, 1); // Front.
	list.insert_before(nullptr, 9); // Back.
	EXPECT_EQ(values(list), (Ints{ 1, 4, 5, 6, 9 }));

	List<int> other = { 0 };
	ReportCapture captured;
	EXPECT_EQ(list.insert_after(other.front(), 7), nullptr);
	EXPECT_TRUE(captured.contains("The element belongs to another list."));
	EXPECT_EQ(list.size(), 5);
}

TEST(List, ReverseExchangesValuesFromBothEnds) {
	for (int n = 0; n <= 5; n++) {
		List<int> list;
		std::vector<List<int>::Element *> elements;
		Ints expected;
		for (int i = 0; i < n; i++) {
			elements.push_back(list.push_back(i));
			expected.insert(expected.begin(), i);
		}
		list.reverse();
		EXPECT_EQ(values(list), expected) << n << " elements";
		// Elements keep their places; their values move.
		for (int i = 0; i < n; i++) {
			EXPECT_EQ(elements[i]->get(), n - 1 - i);
		}
	}
}

// A move, then the order expected after it, over the list 0 1 2 3 4.
struct MoveCase {
	const char *name;
	void (*apply)(List<int> &, std::vector<List<int>::Element *> &);
	Ints expected;
};

TEST(List, MovesRelinkElementsInPlace) {
	using E = std::vector<List<int>::Element *>;
	const MoveCase cases[] = {
		{ "to front", [](List<int> &l, E &e) { l.move_to_front(e[3]); }, { 3, 0, 1, 2, 4 } },
		{ "front to front", [](List<int> &l, E &e) { l.move_to_front(e[0]); }, { 0, 1, 2, 3, 4 } },
		{ "to back", [](List<int> &l, E &e) { l.move_to_back(e[0]); }, { 1, 2, 3, 4, 0 } },
		{ "back to back", [](List<int> &l, E &e) { l.move_to_back(e[4]); }, { 0, 1, 2, 3, 4 } },
		{ "before earlier", [](List<int> &l, E &e) { l.move_before(e[4], e[1]); }, { 0, 4, 1, 2, 3 } },
		{ "before later", [](List<int> &l, E &e) { l.move_before(e[0], e[3]); }, { 1, 2, 0, 3, 4 } },
		{ "before front", [](List<int> &l, E &e) { l.move_before(e[2], e[0]); }, { 2, 0, 1, 3, 4 } },
		{ "before null is back", [](List<int> &l, E &e) { l.move_before(e[1], nullptr); }, { 0, 2, 3, 4, 1 } },
		{ "before itself", [](List<int> &l, E &e) { l.move_before(e[2], e[2]); }, { 0, 1, 2, 3, 4 } },
		{ "before its successor", [](List<int> &l, E &e) { l.move_before(e[2], e[3]); }, { 0, 1, 2, 3, 4 } },
	};
	for (const MoveCase &c : cases) {
		List<int> list;
		E elements;
		for (int i = 0; i < 5; i++) {
			elements.push_back(list.push_back(i));
		}
		c.apply(list, elements);
		EXPECT_EQ(values(list), c.expected) << c.name;
		for (int i = 0; i < 5; i++) {
			EXPECT_EQ(elements[i]->get(), i) << c.name; // Same elements, relinked.
		}
	}
}

TEST(List, MovesRefuseElementsOfAnotherList) {
	List<int> a = { 1, 2 };
	List<int> b = { 3 };
	ReportCapture captured;
	a.move_to_front(b.front());
	a.move_to_back(b.front());
	a.move_before(a.front(), b.front());
	EXPECT_EQ(captured.count_containing("The element belongs to another list."), 3);
	EXPECT_EQ(values(a), (Ints{ 1, 2 }));
	EXPECT_EQ(values(b), (Ints{ 3 }));
}

TEST(List, SortIsStableAndKeepsElements) {
	struct Item {
		int key;
		int seq;
		bool operator==(const Item &o) const { return key == o.key && seq == o.seq; }
	};
	struct ByKey {
		bool operator()(const Item &a, const Item &b) const { return a.key < b.key; }
	};
	for (int n : { 0, 1, 2, 3, 7, 64, 1000 }) {
		std::mt19937 rng(n);
		List<Item> list;
		std::vector<Item> ref;
		std::vector<List<Item>::Element *> elements;
		for (int i = 0; i < n; i++) {
			const Item item = { (int)(rng() % 10), i };
			elements.push_back(list.push_back(item));
			ref.push_back(item);
		}
		list.sort_custom<ByKey>();
		std::stable_sort(ref.begin(), ref.end(), ByKey());
		EXPECT_EQ(values(list), ref) << n << " elements";
		for (int i = 0; i < n; i++) {
			EXPECT_EQ(elements[i]->get().seq, i); // Each element still holds its own item.
		}
	}
}

TEST(List, SortAscendingByLess) {
	List<int> list = { 5, -1, 3, 3, 0 };
	list.sort();
	EXPECT_EQ(values(list), (Ints{ -1, 0, 3, 3, 5 }));
	list.push_back(-7); // The links at both ends are intact after sorting.
	list.push_front(9);
	EXPECT_EQ(values(list), (Ints{ 9, -1, 0, 3, 3, 5, -7 }));
}

TEST(List, SortWithInconsistentComparatorKeepsEveryElement) {
	struct Random {
		bool operator()(int, int) const { return rand() % 2; }
	};
	List<int> list;
	for (int i = 0; i < 300; i++) {
		list.push_back(i);
	}
	list.sort_custom<Random>();
	Ints got = values(list);
	std::sort(got.begin(), got.end());
	for (int i = 0; i < 300; i++) {
		ASSERT_EQ(got[i], i);
	}
}

TEST(List, CopyClearsThenAppendsInOrder) {
	List<int> a = { 1, 2, 3 };
	List<int> b = { 9, 9 };
	b = a;
	EXPECT_EQ(values(b), (Ints{ 1, 2, 3 }));
	b.front()->set(7);
	EXPECT_EQ(values(a), (Ints{ 1, 2, 3 }));
	b = b;
	EXPECT_EQ(values(b), (Ints{ 7, 2, 3 }));
	List<int> c = std::move(b);
	EXPECT_TRUE(b.is_empty());
	EXPECT_EQ(values(c), (Ints{ 7, 2, 3 }));
	c = std::move(a);
	EXPECT_EQ(values(c), (Ints{ 1, 2, 3 }));
	List<int>::Element *moved = c.front();
	EXPECT_TRUE(c.erase(moved)); // Elements follow the header to the new owner.
}

TEST(ListDeathTest, IndexOutOfRangeIsFatal) {
	List<int> list = { 1, 2 };
	EXPECT_DEATH((void)list[2], "FATAL: Index p_index = 2 is out of bounds");
}

} // namespace
