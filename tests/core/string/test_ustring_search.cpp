#include "core/string/ustring.h"

#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum SearchOp {
	FIND,
	RFIND,
	FINDN,
	RFINDN,
};

int run_search(SearchOp p_op, const String &p_text, const char *p_needle, int p_from, bool p_byte_form) {
	const String needle = p_needle;
	switch (p_op) {
		case FIND:
			return p_byte_form ? p_text.find(p_needle, p_from) : p_text.find(needle, p_from);
		case RFIND:
			return p_byte_form ? p_text.rfind(p_needle, p_from) : p_text.rfind(needle, p_from);
		case FINDN:
			return p_byte_form ? p_text.findn(p_needle, p_from) : p_text.findn(needle, p_from);
		case RFINDN:
			return p_byte_form ? p_text.rfindn(p_needle, p_from) : p_text.rfindn(needle, p_from);
	}
	return -2;
}

TEST(StringSearch, FindAndRfindNormaliseTheStart) {
	struct Case {
		SearchOp op;
		const char *text;
		const char *needle;
		int from;
		int expected;
	};
	const Case cases[] = {
		// An empty needle is never found.
		{ FIND, "abc", "", 0, -1 },
		{ FIND, "abc", "", -1, -1 },
		{ RFIND, "abc", "", -1, -1 },
		{ FINDN, "abc", "", 0, -1 },
		{ RFINDN, "abc", "", -1, -1 },
		{ FIND, "", "a", 0, -1 },
		{ FIND, "ab", "abc", 0, -1 },
		{ FIND, "ab", "abc", -1, -1 },
		{ FIND, "abc", "abc", 0, 0 },
		// A negative start counts back from the last fitting position (4 for 'bc' in 'abcabc').
		{ FIND, "abcabc", "bc", 0, 1 },
		{ FIND, "abcabc", "bc", 2, 4 },
		{ FIND, "abcabc", "bc", -1, 4 },
		{ FIND, "abcabc", "bc", -3, 4 },
		{ FIND, "abcabc", "bc", -5, 1 },
		{ FIND, "abcabc", "bc", -6, -1 },
		{ FIND, "abcabc", "bc", 5, -1 },
		{ FIND, "abcabc", "c", -1, 5 },
		{ FIND, "abcabc", "c", 3, 5 },
		{ RFIND, "abcabc", "bc", -1, 4 },
		{ RFIND, "abcabc", "bc", 3, 1 },
		{ RFIND, "abcabc", "bc", 4, 4 },
		{ RFIND, "abcabc", "bc", 0, -1 },
		// A start past the last fitting position is not clamped.
		{ RFIND, "abcabc", "bc", 10, -1 },
		{ RFIND, "abcabc", "bc", 5, -1 },
		{ RFIND, "abcabc", "a", -1, 3 },
		{ RFIND, "abcabc", "a", 2, 0 },
		{ FINDN, "abcABC", "BC", 2, 4 },
		{ FINDN, "abcABC", "bc", 0, 1 },
		{ FINDN, "abcABC", "C", 3, 5 },
		{ FINDN, "abc", "x", 0, -1 },
		{ FIND, "abcABC", "BC", 0, 4 },
		{ RFINDN, "abcABC", "Bc", -1, 4 },
		{ RFINDN, "abcABC", "BC", 3, 1 },
	};
	for (const Case &c : cases) {
		for (bool byte_form : { false, true }) {
			EXPECT_EQ(run_search(c.op, c.text, c.needle, c.from, byte_form), c.expected)
			    << "op " << c.op << " text '" << c.text << "' needle '" << c.needle << "' from " << c.from << (byte_form ? " (bytes)" : "");
		}
	}
}

TEST(StringSearch, NullByteNeedleIsNotFound) {
	const String s = "abc";
	EXPECT_EQ(s.find((const char *)nullptr), -1);
	EXPECT_EQ(s.rfindn((const char *)nullptr), -1);
}

TEST(StringSearch, ByteNeedleComparesAsLatin1) {
	const String s = U"caf\u00E9";
	EXPECT_EQ(s.find("\xE9"), 3);
}

TEST(StringSearch, FindCharAndRfindChar) {
	struct Case {
		bool backward;
		const char *text;
		char32_t c;
		int from;
		int expected;
	};
	const Case cases[] = {
		{ false, "abca", 'a', 0, 0 },
		{ false, "abca", 'a', 1, 3 },
		// -1 looks only at the last code point.
		{ false, "abca", 'a', -1, 3 },
		{ false, "abca", 'b', -1, -1 },
		{ false, "abca", 'b', -3, 1 },
		{ false, "abca", 'a', 4, -1 },
		{ false, "abca", 'a', -5, -1 },
		{ false, "", 'a', 0, -1 },
		{ true, "abca", 'a', -1, 3 },
		{ true, "abca", 'a', 2, 0 },
		{ true, "abca", 'a', -2, 0 },
		{ true, "abca", 'a', 4, -1 },
		{ true, "abca", 'c', 1, -1 },
		{ true, "", 'a', -1, -1 },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		const int got = c.backward ? s.rfind_char(c.c, c.from) : s.find_char(c.c, c.from);
		EXPECT_EQ(got, c.expected) << (c.backward ? "rfind_char" : "find_char") << " '" << c.text << "' from " << c.from;
	}
}

TEST(StringSearch, FindmkTakesTheLowestPositionThenTheFirstKey) {
	const String s = "abba";
	int key = -7;
	EXPECT_EQ(s.findmk({ "bb", "b" }, 0, &key), 1);
	EXPECT_EQ(key, 0);
	EXPECT_EQ(s.findmk({ "a", "bb" }, 1, &key), 1);
	EXPECT_EQ(key, 1);
	EXPECT_EQ(s.findmk({ "x", "a" }, 1, &key), 3);
	EXPECT_EQ(key, 1);
	// A key that would run past the end does not match.
	EXPECT_EQ(s.findmk({ "ab" }, 3, &key), -1);
	EXPECT_EQ(s.findmk({ "b" }, 2), 2);
	// An empty key matches at once.
	EXPECT_EQ(s.findmk({ "a", "" }, 1, &key), 1);
	EXPECT_EQ(key, 1);

	key = -7;
	EXPECT_EQ(s.findmk({ "x" }, 0, &key), -1);
	EXPECT_EQ(s.findmk({ "a" }, -1, &key), -1);
	EXPECT_EQ(s.findmk({}, 0, &key), -1);
	EXPECT_EQ(String().findmk({ "a" }, 0, &key), -1);
	EXPECT_EQ(s.findmk({ "a" }, 4, &key), -1);
	EXPECT_EQ(key, -7);
}

TEST(StringSearch, CountAndCountn) {
	struct Case {
		bool nocase;
		const char *text;
		const char *needle;
		int from;
		int to;
		int expected;
	};
	const Case cases[] = {
		{ false, "aaaa", "aa", 0, 0, 2 },
		{ false, "aaaa", "a", 1, 1, 0 },
		{ false, "aaaa", "a", 0, 0, 4 },
		{ false, "aaaa", "a", 1, 3, 2 },
		{ false, "aaaa", "a", 2, 1, 0 },
		{ false, "aaaa", "a", 0, 100, 4 },
		{ false, "aaaa", "a", 4, 0, 0 },
		{ false, "aaaa", "a", -1, 0, 0 },
		{ false, "aaaa", "a", 0, -1, 0 },
		{ false, "aaaa", "", 0, 0, 0 },
		{ false, "a", "aa", 0, 0, 0 },
		// Occurrences must lie wholly inside the range.
		{ false, "abab", "ab", 0, 3, 1 },
		{ false, "abab", "ab", 1, 4, 1 },
		{ false, "aAa", "A", 0, 0, 1 },
		{ true, "aAa", "A", 0, 0, 3 },
		{ true, "aAbAB", "ab", 1, 0, 2 },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		const String needle = c.needle;
		const int got = c.nocase ? s.countn(needle, c.from, c.to) : s.count(needle, c.from, c.to);
		const int got_bytes = c.nocase ? s.countn(c.needle, c.from, c.to) : s.count(c.needle, c.from, c.to);
		EXPECT_EQ(got, c.expected) << "'" << c.text << "' needle '" << c.needle << "' " << c.from << ".." << c.to;
		EXPECT_EQ(got_bytes, c.expected) << "bytes: '" << c.text << "' needle '" << c.needle << "' " << c.from << ".." << c.to;
	}
}

TEST(StringSearch, PrefixSuffixAndEnclosure) {
	struct Case {
		const char *text;
		const char *affix;
		bool begins;
		bool ends;
	};
	const Case cases[] = {
		{ "", "", true, true },
		{ "abc", "", true, true },
		{ "abc", "ab", true, false },
		{ "abc", "bc", false, true },
		{ "abc", "abc", true, true },
		{ "ab", "abc", false, false },
		{ "", "a", false, false },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		EXPECT_EQ(s.begins_with(String(c.affix)), c.begins) << c.text << " / " << c.affix;
		EXPECT_EQ(s.begins_with(c.affix), c.begins) << c.text << " / " << c.affix;
		EXPECT_EQ(s.ends_with(String(c.affix)), c.ends) << c.text << " / " << c.affix;
		EXPECT_EQ(s.ends_with(c.affix), c.ends) << c.text << " / " << c.affix;
	}
	EXPECT_FALSE(String("abc").begins_with((const char *)nullptr));
	EXPECT_FALSE(String("abc").ends_with((const char *)nullptr));

	struct QuoteCase {
		const char *text;
		bool quoted;
	};
	const QuoteCase quotes[] = {
		{ "\"a\"", true },
		{ "'a'", true },
		{ "\"", true },
		{ "''", true },
		{ "\"a'", false },
		{ "a", false },
		{ "", false },
	};
	for (const QuoteCase &c : quotes) {
		EXPECT_EQ(String(c.text).is_quoted(), c.quoted) << c.text;
	}
	EXPECT_TRUE(String("--a--").is_enclosed_in("--"));
	EXPECT_FALSE(String("--a-").is_enclosed_in("--"));
}

TEST(StringSearch, Subsequence) {
	struct Case {
		const char *sub;
		const char *text;
		bool plain;
		bool nocase;
	};
	const Case cases[] = {
		{ "ab", "xaxb", true, true },
		{ "ba", "xaxb", false, false },
		{ "", "", true, true },
		{ "", "x", true, true },
		{ "abc", "ab", false, false },
		{ "AB", "xaxb", false, true },
		{ "aab", "ab", false, false },
		{ "aab", "axaxb", true, true },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.sub).is_subsequence_of(c.text), c.plain) << c.sub << " in " << c.text;
		EXPECT_EQ(String(c.sub).is_subsequence_ofn(c.text), c.nocase) << c.sub << " in " << c.text;
	}
}

TEST(StringSearch, WildcardMatch) {
	struct Case {
		const char *text;
		const char *pattern;
		bool match;
		bool matchn;
	};
	const Case cases[] = {
		{ "", "*", false, false },
		{ "abc", "", false, false },
		{ "abc", "*", true, true },
		{ "abc", "a?c", true, true },
		{ "a.c", "a?c", false, false },
		{ "ab", "a?c", false, false },
		{ "abc", "a?", false, false },
		{ "x.y.txt", "*.txt", true, true },
		{ "a.txt", "*.TXT", false, true },
		{ "A.TXT", "a*", false, true },
		{ "abc", "a*", true, true },
		{ "abc", "*c", true, true },
		{ "abc", "*b", false, false },
		{ "abc", "a*b*c", true, true },
		{ "abc", "a**c", true, true },
		{ "abc", "abc*", true, true },
		{ "ab", "a*?", true, true },
		{ "abcbd", "a*b?", true, true },
		{ "abcbde", "a*b?", false, false },
		{ "mississippi", "m*iss*ppi", true, true },
		{ "mississippi", "m*iss*x", false, false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).match(c.pattern), c.match) << c.text << " ~ " << c.pattern;
		EXPECT_EQ(String(c.text).matchn(c.pattern), c.matchn) << c.text << " ~ " << c.pattern << " (n)";
	}
}

TEST(StringSearch, ManyStarsOnALongTextFailFast) {
	// Backtracking at every star would take exponential time here.
	const String text = String("a").repeat(5000);
	EXPECT_FALSE(text.match("*a*a*a*a*a*a*a*a*a*a*a*a*b"));
	EXPECT_TRUE(text.match("*a*a*a*a*a*a*a*a*a*a*a*a"));
}

TEST(StringSearch, Substrings) {
	struct Case {
		const char *op;
		int a;
		int b;
		const char *expected;
	};
	const String s = "abcdef";
	const Case cases[] = {
		{ "substr", 2, -1, "cdef" },
		{ "substr", 2, -2, "" },
		{ "substr", -1, 3, "" },
		{ "substr", 1, 100, "bcdef" },
		{ "substr", 1, 2, "bc" },
		{ "substr", 6, 1, "" },
		{ "substr", 0, 0, "" },
		{ "substr", 5, -1, "f" },
		{ "left", 2, 0, "ab" },
		{ "left", -2, 0, "abcd" },
		{ "left", 0, 0, "" },
		{ "left", -6, 0, "" },
		{ "left", -10, 0, "" },
		{ "left", 100, 0, "abcdef" },
		{ "right", 2, 0, "ef" },
		{ "right", -2, 0, "cdef" },
		{ "right", 0, 0, "" },
		{ "right", -10, 0, "" },
		{ "right", 6, 0, "abcdef" },
	};
	for (const Case &c : cases) {
		const std::string op = c.op;
		String got;
		if (op == "substr") {
			got = s.substr(c.a, c.b);
		} else if (op == "left") {
			got = s.left(c.a);
		} else {
			got = s.right(c.a);
		}
		EXPECT_EQ(got, c.expected) << c.op << "(" << c.a << ", " << c.b << ")";
	}
	EXPECT_EQ(String().substr(0), "");
	EXPECT_EQ(String().left(3), "");
	EXPECT_EQ(String().right(-1), "");
}

TEST(StringSearch, WholeSubstringSharesTheBuffer) {
	const String s = "abcdef";
	EXPECT_EQ(s.substr(0).ptr(), s.ptr());
	EXPECT_EQ(s.substr(0, 100).ptr(), s.ptr());
	EXPECT_EQ(s.left(6).ptr(), s.ptr());
	EXPECT_EQ(s.right(10).ptr(), s.ptr());
	EXPECT_EQ(s.get_slice(",", 3).ptr(), s.ptr());
	EXPECT_EQ(s.get_slicec(',', 0).ptr(), s.ptr());
	EXPECT_NE(s.substr(0, 5).ptr(), s.ptr());
}

TEST(StringSearch, Slices) {
	struct Case {
		const char *text;
		const char *splitter;
		int slice;
		const char *expected;
	};
	const Case cases[] = {
		{ "abc", ",", 0, "abc" },
		// Without any splitter every slice is the whole text.
		{ "abc", ",", 5, "abc" },
		{ "a,b", ",", 5, "" },
		{ "a,b", ",", 0, "a" },
		{ "a,b", ",", 1, "b" },
		{ "a,b", ",", 2, "" },
		{ "a,,b", ",", 1, "" },
		{ "a,,b", ",", 2, "b" },
		{ "a,b,", ",", 2, "" },
		{ "a::b::c", "::", 2, "c" },
		{ "", ",", 0, "" },
		{ "abc", "", 0, "" },
		{ "a,b", ",", -1, "" },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		EXPECT_EQ(s.get_slice(String(c.splitter), c.slice), c.expected) << c.text << " [" << c.slice << "]";
		EXPECT_EQ(s.get_slice(c.splitter, c.slice), c.expected) << c.text << " [" << c.slice << "] (bytes)";
	}
	EXPECT_EQ(String("a,b").get_slice((const char *)nullptr, 0), "");

	struct CharCase {
		const char *text;
		int slice;
		const char *expected;
	};
	const CharCase char_cases[] = {
		{ "abc", 0, "abc" },
		// Unlike get_slice, a text without the splitter is only slice 0.
		{ "abc", 1, "" },
		{ "a,,b", 1, "" },
		{ "a,,b", 2, "b" },
		{ "a,,b", 3, "" },
		{ "a,b,", 2, "" },
		{ "", 0, "" },
		{ "a,b", -1, "" },
	};
	for (const CharCase &c : char_cases) {
		EXPECT_EQ(String(c.text).get_slicec(',', c.slice), c.expected) << c.text << " [" << c.slice << "]";
	}

	struct CountCase {
		const char *text;
		const char *splitter;
		int expected;
	};
	const CountCase counts[] = {
		{ "abc", ",", 1 },
		{ "a,,b", ",", 3 },
		{ "", ",", 0 },
		{ "abc", "", 0 },
		{ "a::b", "::", 2 },
		{ "aaa", "aa", 2 },
	};
	for (const CountCase &c : counts) {
		EXPECT_EQ(String(c.text).get_slice_count(String(c.splitter)), c.expected) << c.text;
		EXPECT_EQ(String(c.text).get_slice_count(c.splitter), c.expected) << c.text << " (bytes)";
	}
	EXPECT_EQ(String("a,b").get_slice_count((const char *)nullptr), 0);
}

} // namespace
