#include "core/templates/self_list.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Item {
	int id;
	SelfList<Item> link;
	explicit Item(int p_id) :
			id(p_id), link(this) {}
};

using ItemList = SelfList<Item>::List;

std::vector<int> ids(const ItemList &p_list) {
	std::vector<int> out;
	const SelfList<Item> *prev = nullptr;
	for (const SelfList<Item> *e = p_list.first(); e; e = e->next()) {
		EXPECT_EQ(e->prev(), prev);
		out.push_back(e->self()->id);
		prev = e;
	}
	EXPECT_EQ(p_list.last(), prev);
	return out;
}

using Ids = std::vector<int>;

TEST(SelfList, AddLinksAtFrontAddLastAtBack) {
	Item a(1), b(2), c(3);
	ItemList list;
	EXPECT_EQ(list.first(), nullptr);
	list.add(&a.link);
	list.add(&b.link);
	list.add_last(&c.link);
	EXPECT_EQ(ids(list), (Ids{ 2, 1, 3 }));
	EXPECT_TRUE(a.link.in_list());
	EXPECT_EQ(list.first()->self(), &b);
}

TEST(SelfList, AddingLinkedElementIsRefused) {
	Item a(1), b(2);
	ItemList list, other;
	list.add(&a.link);
	list.add(&b.link);
	ReportCapture captured;
	list.add(&a.link);
	other.add(&a.link);
	other.add_last(&b.link);
	EXPECT_EQ(captured.count_containing("Condition \"p_elem->_root\" is true."), 3);
	EXPECT_EQ(ids(list), (Ids{ 2, 1 }));
	EXPECT_TRUE(other.is_empty());
}

TEST(SelfList, RemoveUnlinksOnlyFromItsOwnList) {
	Item a(1), b(2), c(3), d(4);
	ItemList list, other;
	list.add_last(&a.link);
	list.add_last(&b.link);
	list.add_last(&c.link);
	other.add(&d.link);

	ReportCapture captured;
	list.remove(&d.link); // In another list.
	Item loose(5);
	list.remove(&loose.link); // In no list.
	EXPECT_EQ(captured.count_containing("Condition \"p_elem->_root != this\" is true."), 2);
	EXPECT_EQ(ids(list), (Ids{ 1, 2, 3 }));
	EXPECT_EQ(ids(other), (Ids{ 4 }));

	list.remove(&b.link); // Middle.
	EXPECT_EQ(ids(list), (Ids{ 1, 3 }));
	EXPECT_FALSE(b.link.in_list());
	EXPECT_EQ(b.link.next(), nullptr);
	EXPECT_EQ(b.link.prev(), nullptr);
	list.remove(&a.link); // Front.
	list.remove(&c.link); // Back, and last.
	EXPECT_TRUE(list.is_empty());
	EXPECT_EQ(list.last(), nullptr);
	list.add(&b.link); // A removed element can join again.
	EXPECT_EQ(ids(list), (Ids{ 2 }));
}

TEST(SelfList, DestroyedElementUnlinksItself) {
	ItemList list;
	Item a(1), c(3);
	list.add_last(&a.link);
	{
		Item b(2);
		list.add_last(&b.link);
		list.add_last(&c.link);
	}
	EXPECT_EQ(ids(list), (Ids{ 1, 3 }));
	a.link.remove_from_list();
	EXPECT_EQ(ids(list), (Ids{ 3 }));
	a.link.remove_from_list(); // Not in a list: nothing happens.
}

TEST(SelfList, ClearAndDestroyedListLeaveElementsUnlinked) {
	auto a = std::make_unique<Item>(1);
	auto b = std::make_unique<Item>(2);
	{
		ItemList list;
		list.add(&a->link);
		list.add(&b->link);
		list.clear();
		EXPECT_TRUE(list.is_empty());
		EXPECT_FALSE(a->link.in_list());
		list.add(&a->link);
	}
	// The list is gone; the element must not point at it when it is destroyed.
	EXPECT_FALSE(a->link.in_list());
	a.reset();
	b.reset();
}

} // namespace
