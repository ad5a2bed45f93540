#include "core/string/ustring.h"

#include "core/string/ucaps.h"

#include <gtest/gtest.h>

namespace {

TEST(StringCase, CharacterMappings) {
	struct Case {
		char32_t in;
		char32_t upper;
		char32_t lower;
	};
	const Case cases[] = {
		{ U'a', U'A', U'a' },
		{ U'A', U'A', U'a' },
		{ U'1', U'1', U'1' },
		{ 0x00E9, 0x00C9, 0x00E9 },
		{ 0x00DF, 0x00DF, 0x00DF }, // Sharp s has only a multi-character upper case.
		{ 0x0130, 0x0130, 0x0069 }, // Dotted capital I lowers to plain i: no language rules.
		{ 0x0131, 0x0049, 0x0131 },
		{ 0x1F80, 0x1F88, 0x1F80 },    // Simple mapping, not the full one.
		{ 0x1E921, 0x1E921, 0x1E943 }, // Last entry of the lower-case table.
		{ 0x1E943, 0x1E921, 0x1E943 }, // Last entry of the upper-case table.
		{ 0x10D70, 0x10D50, 0x10D70 }, // A recent script.
		{ 0x0264, 0xA7CB, 0x0264 },
		{ 0x10FFFF, 0x10FFFF, 0x10FFFF },
		{ 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF }, // Negative as a signed key: still a clean miss.
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << std::hex << (uint32_t)c.in);
		EXPECT_EQ((uint32_t)String::char_uppercase(c.in), (uint32_t)c.upper);
		EXPECT_EQ((uint32_t)String::char_lowercase(c.in), (uint32_t)c.lower);
	}
}

// The lookup is a binary search: every entry must be found, which needs strictly rising keys.
TEST(StringCase, TablesAreSortedAndEveryEntryIsFound) {
	EXPECT_EQ(std::size(upper_case_table), 1477u);
	EXPECT_EQ(std::size(lower_case_table), 1460u);
	for (size_t i = 0; i < std::size(upper_case_table); i++) {
		if (i > 0) {
			ASSERT_LT(upper_case_table[i - 1][0], upper_case_table[i][0]);
		}
		ASSERT_EQ((int32_t)String::char_uppercase(upper_case_table[i][0]), upper_case_table[i][1]);
	}
	for (size_t i = 0; i < std::size(lower_case_table); i++) {
		if (i > 0) {
			ASSERT_LT(lower_case_table[i - 1][0], lower_case_table[i][0]);
		}
		ASSERT_EQ((int32_t)String::char_lowercase(lower_case_table[i][0]), lower_case_table[i][1]);
	}
}

TEST(StringCase, WholeStringMapping) {
	EXPECT_EQ(String().to_upper(), "");
	EXPECT_EQ(String().to_lower(), "");
	EXPECT_EQ(String("0123456789").to_upper(), "0123456789");
	EXPECT_EQ(String(U"Stra\u00DFe \u00E9t\u00E9").to_upper(), String(U"STRA\u00DFE \u00C9T\u00C9"));
	EXPECT_EQ(String(U"\u0130STANBUL").to_lower(), "istanbul");

	// Mapping leaves the source untouched even when the buffers started shared.
	const String source = "MiXeD";
	const String copy = source;
	EXPECT_EQ(copy.to_lower(), "mixed");
	EXPECT_EQ(source, "MiXeD");
}

using Ordering = signed char (String::*)(const String &) const;

struct OrderCase {
	const char *name;
	Ordering order;
	const char32_t *a;
	const char32_t *b;
	int expected;
};

// Each ordering must also answer the opposite way when the operands are swapped.
TEST(StringOrdering, ThreeWayComparisonsTable) {
	const Ordering exact = &String::casecmp_to;
	const Ordering nocase = &String::nocasecmp_to;
	const Ordering natural = &String::naturalcasecmp_to;
	const Ordering natural_nocase = &String::naturalnocasecmp_to;
	const Ordering file = &String::filecasecmp_to;
	const Ordering file_nocase = &String::filenocasecmp_to;
	const OrderCase cases[] = {
		{ "exact: lower after upper", exact, U"a", U"B", 1 },
		{ "exact: equal", exact, U"abc", U"abc", 0 },
		{ "exact: prefix first", exact, U"ab", U"abc", -1 },
		{ "exact: empty first", exact, U"", U"a", -1 },
		{ "exact: both empty", exact, U"", U"", 0 },
		{ "exact: beyond the basic plane after ASCII", exact, U"\U0010FFFF", U"a", 1 },
		{ "nocase: folded", nocase, U"a", U"B", -1 },
		{ "nocase: equal", nocase, U"abc", U"ABC", 0 },
		{ "nocase: prefix first", nocase, U"ab", U"abc", -1 },
		{ "nocase: non-ASCII", nocase, U"\u00E9t\u00E9", U"\u00C9T\u00C9", 0 },
		{ "natural: 2 before 10", natural, U"file2", U"file10", -1 },
		{ "natural: leading zeros", natural, U"file02", U"file2", 0 },
		{ "natural: 007 equals 7", natural, U"x007y", U"x7y", 0 },
		{ "natural: equal counts by digits", natural, U"a19", U"a21", -1 },
		{ "natural: longer after prefix", natural, U"a1b", U"a1", 1 },
		{ "natural: digit before letter", natural, U"x9", U"xa", -1 },
		{ "natural: case matters", natural, U"a", U"B", 1 },
		{ "natural: dot first", natural, U".hidden", U"alpha", -1 },
		{ "natural: two dots before one", natural, U"..a", U".a", -1 },
		{ "natural: dot alone before dotted name", natural, U".", U".a", -1 },
		{ "natural: same dotted name", natural, U".", U".", 0 },
		{ "natural: same dot-dot", natural, U"..", U"..", 0 },
		{ "natural: empty", natural, U"", U"", 0 },
		{ "natural: empty before name", natural, U"", U"a", -1 },
		{ "natural: huge numbers", natural, U"n123456789012345678901", U"n123456789012345678902", -1 },
		{ "natural nocase: folded", natural_nocase, U"a", U"B", -1 },
		{ "natural nocase: numbers", natural_nocase, U"IMG10", U"img9", 1 },
		{ "natural nocase: equal", natural_nocase, U"Img09", U"iMG9", 0 },
		{ "file: dot before underscore", file, U".git", U"_build", -1 },
		{ "file: underscore before letter", file, U"_build", U"Alpha", -1 },
		{ "file: code point order", file, U"Alpha", U"beta", -1 },
		{ "file: dot before letter", file, U".git", U"Alpha", -1 },
		{ "file: shared underscores skipped", file, U"_a2", U"_a10", -1 },
		{ "file: one underscore after two", file, U"_a", U"__a", 1 },
		{ "file: underscore after ended", file, U"", U"_", -1 },
		{ "file: same name", file, U"_x", U"_x", 0 },
		{ "file nocase: underscore first", file_nocase, U"_b", U"a", -1 },
		{ "file nocase: folded natural", file_nocase, U"A1", U"a2", -1 },
		{ "file nocase: equal", file_nocase, U"_Readme", U"_README", 0 },
	};
	for (const OrderCase &c : cases) {
		SCOPED_TRACE(c.name);
		const String a = c.a;
		const String b = c.b;
		EXPECT_EQ((a.*c.order)(b), c.expected);
		EXPECT_EQ((b.*c.order)(a), -c.expected);
	}
}

// Sorting a directory listing: the three groups, each in natural order.
TEST(StringOrdering, FileOrderSortsHiddenThenUnderscoreThenRest) {
	const char *expected[] = { "..", ".git", "_build", "_tmp2", "_tmp10", "Alpha", "beta", "file2", "file10" };
	const size_t n = std::size(expected);
	for (size_t i = 0; i < n; i++) {
		for (size_t j = 0; j < n; j++) {
			SCOPED_TRACE(testing::Message() << expected[i] << " vs " << expected[j]);
			const int want = i < j ? -1 : (i > j ? 1 : 0);
			EXPECT_EQ(String(expected[i]).filecasecmp_to(expected[j]), want);
		}
	}
}

} // namespace
