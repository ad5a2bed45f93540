#include "core/templates/sort_array.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

enum Pattern {
	RANDOM,
	ASCENDING,
	DESCENDING,
	ALL_EQUAL,
	ORGAN_PIPE,
	FEW_VALUES,
};

std::vector<int> make(Pattern p_pattern, int p_size, uint32_t p_seed) {
	std::mt19937 rng(p_seed);
	std::vector<int> v(p_size);
	for (int i = 0; i < p_size; i++) {
		switch (p_pattern) {
			case RANDOM:
				v[i] = (int)(rng() % 100000);
				break;
			case ASCENDING:
				v[i] = i;
				break;
			case DESCENDING:
				v[i] = p_size - i;
				break;
			case ALL_EQUAL:
				v[i] = 7;
				break;
			case ORGAN_PIPE:
				v[i] = std::min(i, p_size - i);
				break;
			case FEW_VALUES:
				v[i] = (int)(rng() % 3);
				break;
		}
	}
	return v;
}

TEST(SortArray, SortsEveryPatternAndSizeLikeTheReference) {
	const int sizes[] = { 0, 1, 2, 3, 15, 16, 17, 33, 100, 1000, 5000 };
	for (Pattern pattern : { RANDOM, ASCENDING, DESCENDING, ALL_EQUAL, ORGAN_PIPE, FEW_VALUES }) {
		for (int size : sizes) {
			std::vector<int> v = make(pattern, size, size);
			std::vector<int> ref = v;
			std::sort(ref.begin(), ref.end());
			ReportCapture captured;
			SortArray<int>().sort(v.data(), size);
			EXPECT_EQ(v, ref) << "pattern " << pattern << ", size " << size;
			EXPECT_TRUE(captured.reports.empty()) << "pattern " << pattern << ", size " << size;
		}
	}
}

TEST(SortArray, HeapSortFallbackSortsWhenDepthIsSpent) {
	std::vector<int> v = make(RANDOM, 500, 3);
	std::vector<int> ref = v;
	std::sort(ref.begin(), ref.end());
	SortArray<int> sorter;
	sorter.introsort(0, 500, v.data(), 0); // No depth left: the whole range is heap-sorted.
	EXPECT_EQ(v, ref);
}

TEST(SortArray, CustomComparatorOrders) {
	struct Greater {
		bool operator()(int a, int b) const { return a > b; }
	};
	std::vector<int> v = make(RANDOM, 300, 8);
	std::vector<int> ref = v;
	std::sort(ref.begin(), ref.end(), Greater());
	SortArray<int, Greater>().sort(v.data(), (int64_t)v.size());
	EXPECT_EQ(v, ref);
}

TEST(SortArray, SubRangeSortLeavesNeighboursAlone) {
	std::vector<int> v = make(RANDOM, 200, 5);
	std::vector<int> expected = v;
	std::sort(expected.begin() + 50, expected.begin() + 150);
	SortArray<int>().sort_range(50, 150, v.data());
	EXPECT_EQ(v, expected);
}

// Comparators that are not strict weak orders. Each must stay inside the range and leave a
// permutation of the input behind; a scan that reaches the end of the range is reported.
struct AlwaysTrue {
	bool operator()(int, int) const { return true; }
};
struct LessOrEqual {
	bool operator()(int a, int b) const { return a <= b; }
};
struct Coin {
	bool operator()(int a, int b) const { return ((a * 31 + b * 17) ^ (a >> 3)) & 1; }
};

template <typename C>
void expect_bad_comparator_contained(const char *p_name, std::vector<int> p_values, bool p_reported) {
	// Fences around the range: a scan that leaves the range would disturb them.
	constexpr int FENCE = 40;
	const int n = (int)p_values.size();
	std::vector<int> v(FENCE, -1);
	v.insert(v.end(), p_values.begin(), p_values.end());
	v.insert(v.end(), FENCE, 1000000);

	ReportCapture captured;
	SortArray<int, C>().sort_range(FENCE, FENCE + n, v.data());
	EXPECT_EQ(captured.contains(SORT_ARRAY_BAD_COMPARE_TEXT), p_reported) << p_name;
	for (const ReportCapture::Report &r : captured.reports) {
		EXPECT_TRUE(r.function == "partitioner" || r.function == "unguarded_linear_insert") << p_name << ": " << r.function;
	}
	for (int i = 0; i < FENCE; i++) {
		ASSERT_EQ(v[i], -1) << p_name << ": fence before the range touched at " << i;
		ASSERT_EQ(v[FENCE + n + i], 1000000) << p_name << ": fence after the range touched at " << i;
	}
	std::vector<int> got(v.begin() + FENCE, v.begin() + FENCE + n);
	std::sort(got.begin(), got.end());
	std::sort(p_values.begin(), p_values.end());
	EXPECT_EQ(got, p_values) << p_name << ": elements lost or duplicated";
}

TEST(SortArray, BadComparatorIsReportedAndContained) {
	expect_bad_comparator_contained<AlwaysTrue>("always true", make(RANDOM, 300, 1), true);
	expect_bad_comparator_contained<LessOrEqual>("less or equal on equal values", make(ALL_EQUAL, 100, 1), true);
	expect_bad_comparator_contained<Coin>("inconsistent", make(RANDOM, 2000, 4), true);
	// Up to 16 elements only the guarded insertion sort runs: nothing can leave the range.
	expect_bad_comparator_contained<AlwaysTrue>("always true, short", make(RANDOM, 16, 1), false);
}

TEST(SortArray, NotANumberAmongFloatsDoesNotBreakMemory) {
	std::vector<float> v;
	for (int i = 0; i < 200; i++) {
		v.push_back(i % 7 == 0 ? NAN : (float)((i * 37) % 101));
	}
	ReportCapture captured;
	SortArray<float>().sort(v.data(), (int64_t)v.size());
	EXPECT_EQ(v.size(), 200u);
	EXPECT_EQ(std::count_if(v.begin(), v.end(), [](float f) { return std::isnan(f); }), 29);
}

TEST(SortArray, NthElementPlacesTheNthAndPartitionsAroundIt) {
	for (int size : { 1, 2, 5, 17, 100, 1000 }) {
		for (int nth : { 0, size / 3, size - 1 }) {
			std::vector<int> v = make(FEW_VALUES, size, size + nth);
			if (size > 50) {
				v = make(RANDOM, size, size + nth);
			}
			std::vector<int> ref = v;
			std::sort(ref.begin(), ref.end());
			SortArray<int>().nth_element(0, size, nth, v.data());
			ASSERT_EQ(v[nth], ref[nth]) << size << "/" << nth;
			for (int i = 0; i < size; i++) {
				if (i < nth) {
					ASSERT_LE(v[i], v[nth]);
				} else {
					ASSERT_GE(v[i], v[nth]);
				}
			}
		}
	}
}

TEST(SortArray, InvalidRangesAreRefused) {
	int v[4] = { 4, 3, 2, 1 };
	ReportCapture captured;
	SortArray<int>().sort(v, -1);
	SortArray<int>().sort_range(3, 1, v);
	SortArray<int>().nth_element(0, 4, 7, v);
	EXPECT_EQ(captured.reports.size(), 3u);
	EXPECT_EQ(v[0], 4);
	EXPECT_EQ(v[3], 1);
}

} // namespace
