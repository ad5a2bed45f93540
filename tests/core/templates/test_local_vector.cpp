#include "core/templates/local_vector.h"

#include "core/os/os.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"

#include "core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename T>
std::vector<T> items_of(const LocalVector<T> &p_vector) {
	return std::vector<T>(p_vector.begin(), p_vector.end());
}

LocalVector<int> make(std::initializer_list<int> p_values) {
	LocalVector<int> v;
	for (int x : p_values) {
		v.push_back(x);
	}
	return v;
}

TEST(LocalVector, GrowthByHalfTheCapacity) {
	// Capacity after each push_back, from empty.
	const uint32_t expected[] = { 2, 2, 3, 5, 5, 8, 8, 8, 12, 12, 12, 12, 18 };
	LocalVector<int> v;
	EXPECT_EQ(v.get_capacity(), 0u);
	for (uint32_t i = 0; i < std::size(expected); i++) {
		v.push_back((int)i);
		EXPECT_EQ(v.get_capacity(), expected[i]) << "after push_back " << i + 1;
	}
	for (uint32_t i = 0; i < v.size(); i++) {
		EXPECT_EQ(v[i], (int)i);
	}

	// A request above the growth step is taken as it is.
	LocalVector<int> r;
	r.reserve(1);
	EXPECT_EQ(r.get_capacity(), 2u);
	r.reserve(10);
	EXPECT_EQ(r.get_capacity(), 10u);
	r.reserve(11);
	EXPECT_EQ(r.get_capacity(), 15u);
	r.reserve(4); // Never shrinks.
	EXPECT_EQ(r.get_capacity(), 15u);
}

TEST(LocalVector, ReserveBelowSizeWarnsOnlyWhenVerbose) {
	LocalVector<int> v = make({ 1, 2, 3, 4 });
	testing::internal::CaptureStdout();
	v.reserve(2);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

	ReportCapture capture; // Reporting ready: printed lines go through the OS.
	quarn_test::TestOS os;
	os.set_stdout_verbose(true);
	v.reserve(4); // Below the capacity, not below the size.
	v.reserve(2);
	EXPECT_EQ(os.text(), "reserve() called with a capacity smaller than the current size. This is likely a mistake.\n");
	EXPECT_EQ(items_of(v), (std::vector<int>{ 1, 2, 3, 4 }));
}

TEST(LocalVector, RemovalKeepsOrOverwritesOrder) {
	LocalVector<int> v = make({ 1, 2, 3 });
	v.remove_at_unordered(0);
	EXPECT_EQ(items_of(v), (std::vector<int>{ 3, 2 }));
	v.remove_at_unordered(1); // The last element: nothing moves.
	EXPECT_EQ(items_of(v), (std::vector<int>{ 3 }));

	LocalVector<int> w = make({ 1, 2, 3, 4 });
	w.remove_at(1);
	EXPECT_EQ(items_of(w), (std::vector<int>{ 1, 3, 4 }));
	w.remove_at(2);
	EXPECT_EQ(items_of(w), (std::vector<int>{ 1, 3 }));

	const struct {
		std::vector<int> before;
		int value;
		uint32_t removed;
		std::vector<int> after;
	} cases[] = {
		{ { 2, 1, 2, 2 }, 2, 3, { 1 } },
		{ { 2, 2, 2 }, 2, 3, {} },
		{ { 1, 3 }, 2, 0, { 1, 3 } },
		{ { 5, 2, 6, 2 }, 2, 2, { 5, 6 } },
	};
	for (const auto &c : cases) {
		LocalVector<int> u;
		for (int x : c.before) {
			u.push_back(x);
		}
		EXPECT_EQ(u.erase_multiple_unordered(c.value), c.removed);
		EXPECT_EQ(items_of(u), c.after);
	}

	// The value may be an element of the vector itself.
	LocalVector<int> self = make({ 2, 1, 2 });
	EXPECT_EQ(self.erase_multiple_unordered(self[0]), 2u);
	EXPECT_EQ(items_of(self), (std::vector<int>{ 1 }));
}

TEST(LocalVector, BadIndicesAreReportedAndChangeNothing) {
	LocalVector<int> v = make({ 1, 2, 3 });
	ReportCapture capture;
	v.insert(4, 9);
	v.remove_at(3);
	v.remove_at_unordered(7);
	ASSERT_EQ(capture.reports.size(), 3u);
	EXPECT_EQ(capture.reports[0].error, "Index p_pos = 4 is out of bounds (count + 1 = 4).");
	EXPECT_EQ(capture.reports[1].error, "Index p_index = 3 is out of bounds (count = 3).");
	EXPECT_EQ(capture.reports[2].error, "Index p_index = 7 is out of bounds (count = 3).");
	EXPECT_EQ(items_of(v), (std::vector<int>{ 1, 2, 3 }));
}

TEST(LocalVectorDeathTest, IndexingOutsideIsFatal) {
	LocalVector<int> v = make({ 1 });
	EXPECT_DEATH(v[1], "FATAL: Index p_index = 1 is out of bounds \\(count = 1\\).");
	const LocalVector<int> empty;
	EXPECT_DEATH(empty[0], "out of bounds");
}

TEST(LocalVector, Insert) {
	LocalVector<int> v;
	v.insert(0, 2); // Into an empty vector.
	v.insert(0, 1);
	v.insert(2, 4); // At the count: appends.
	v.insert(2, 3);
	EXPECT_EQ(items_of(v), (std::vector<int>{ 1, 2, 3, 4 }));
}

TEST(LocalVector, ResizeConstructsAndDestroys) {
	LocalVector<double> v;
	v.resize(3);
	EXPECT_EQ(items_of(v), (std::vector<double>{ 0.0, 0.0, 0.0 }));
	EXPECT_EQ(v.get_capacity(), 3u);
	v[1] = 5.0;
	v.resize(1);
	v.resize(2);
	EXPECT_EQ(items_of(v), (std::vector<double>{ 0.0, 0.0 })); // Regrown elements start at zero again.
	EXPECT_EQ(v.get_capacity(), 3u);

	LocalVector<String> s;
	s.resize(2);
	EXPECT_TRUE(s[0].is_empty());
	s[0] = "kept";
	s[1] = "dropped";
	s.resize(1);
	EXPECT_EQ(s.size(), 1u);
	EXPECT_EQ(s[0], String("kept"));
}

// An element that knows its own address: a raw memory move leaves it pointing at the old place.
struct Anchored {
	const Anchored *self = this;
	int v = 0;
	Anchored(int p_v = 0) :
			v(p_v) {}
	Anchored(const Anchored &p_other) :
			v(p_other.v) {}
	Anchored &operator=(const Anchored &p_other) {
		v = p_other.v;
		return *this;
	}
	bool operator==(const Anchored &p_other) const { return v == p_other.v; }
	bool intact() const { return self == this; }
};

TEST(LocalVector, NonTrivialElementsMoveWithTheirOwnOperations) {
	LocalVector<Anchored> v;
	for (int i = 0; i < 20; i++) {
		v.push_back(Anchored(i));
	}
	v.insert(3, Anchored(100));
	v.remove_at(0);
	v.remove_at_unordered(1);
	v.erase_multiple_unordered(Anchored(7));
	for (const Anchored &a : v) {
		EXPECT_TRUE(a.intact());
	}
	LocalVector<Anchored> copy = v;
	for (const Anchored &a : copy) {
		EXPECT_TRUE(a.intact());
	}
	Vector<Anchored> out = copy;
	ASSERT_EQ((uint32_t)out.size(), copy.size());
	for (int64_t i = 0; i < out.size(); i++) {
		EXPECT_EQ(out[i].v, copy[(uint32_t)i].v);
	}
}

// Strings share reference-counted buffers: a raw copy would leave two owners of one count.
TEST(LocalVector, StringElementsAcrossGrowthRemovalAndConversion) {
	LocalVector<String> v;
	for (int i = 0; i < 40; i++) {
		v.push_back(String("element number ") + itos(i));
	}
	v.push_back(v[0]); // A reference into the vector while it grows.
	v.insert(1, v[2]);
	v.remove_at(5);
	v.remove_at_unordered(0);
	EXPECT_EQ(v.erase_multiple_unordered(String("element number 2")), 2u);

	Vector<String> converted;
	{
		LocalVector<String> temporary = v;
		converted = temporary;
	} // The temporary's strings die here; the Vector must hold references of its own.
	ASSERT_EQ((uint32_t)converted.size(), v.size());
	for (uint32_t i = 0; i < v.size(); i++) {
		EXPECT_EQ(converted[i], v[i]);
	}
	EXPECT_EQ(converted[0], String("element number 0")); // The appended copy of element 0, moved to the front.

	converted.write[1] = "changed";
	EXPECT_NE(v[1], String("changed"));
}

TEST(LocalVector, CopyMoveClearAndReset) {
	LocalVector<String> v;
	v.push_back("a");
	v.push_back("b");
	LocalVector<String> copy(v);
	copy[0] = "z";
	EXPECT_EQ(v[0], String("a"));

	LocalVector<String> moved(std::move(copy));
	EXPECT_EQ(moved.size(), 2u);
	EXPECT_EQ(copy.size(), 0u);
	copy.push_back("again");
	EXPECT_EQ(copy[0], String("again"));

	copy = v;
	EXPECT_EQ(copy.size(), 2u);
	copy = copy;
	EXPECT_EQ(copy[1], String("b"));
	copy = std::move(moved);
	EXPECT_EQ(copy[0], String("z"));

	const uint32_t capacity = v.get_capacity();
	v.clear();
	EXPECT_TRUE(v.is_empty());
	EXPECT_EQ(v.get_capacity(), capacity);
	v.reset();
	EXPECT_EQ(v.get_capacity(), 0u);
	EXPECT_EQ(v.ptr(), nullptr);

	Vector<int> none = LocalVector<int>();
	EXPECT_TRUE(none.is_empty());
}

} // namespace

// Elements of type char are built in the buffer itself: a placement on a char pointer must not be
// taken for an allocation with a description.
TEST(LocalVector, CharElementsLiveInTheBuffer) {
	LocalVector<char> chars;
	chars.push_back('q');
	chars.push_back('n');
	chars.resize(4);
	EXPECT_EQ(chars[0], 'q');
	EXPECT_EQ(chars[1], 'n');
	EXPECT_EQ(chars[2], '\0');
	EXPECT_EQ(chars[3], '\0');
}
