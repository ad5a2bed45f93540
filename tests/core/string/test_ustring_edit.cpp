#include "core/string/ustring.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(StringEdit, SplitAndRsplit) {
	struct Case {
		bool right;
		const char *text;
		const char *splitter;
		bool allow_empty;
		int maxsplit;
		Pieces expected;
	};
	const Case cases[] = {
		{ false, "", ",", true, 0, { "" } },
		{ false, "", ",", false, 0, {} },
		{ false, "a,,b", ",", true, 0, { "a", "", "b" } },
		{ false, "a,,b", ",", false, 0, { "a", "b" } },
		// The skipped empty piece does not count towards the limit.
		{ false, "a,,b", ",", false, 1, { "a", "b" } },
		{ false, "a,,b", ",", true, 1, { "a", ",b" } },
		{ false, "a,b,c", ",", true, 1, { "a", "b,c" } },
		{ false, "a,b,c", ",", true, -1, { "a", "b", "c" } },
		{ false, "a,", ",", true, 0, { "a", "" } },
		{ false, "a,", ",", false, 0, { "a" } },
		{ false, ",", ",", true, 0, { "", "" } },
		{ false, ",", ",", false, 0, {} },
		{ false, "a::b::c", "::", true, 0, { "a", "b", "c" } },
		{ false, "abc", ",", true, 0, { "abc" } },
		{ false, "abc", "", true, 0, { "a", "b", "c" } },
		{ false, "abc", "", true, 1, { "a", "bc" } },
		{ true, "a,b,c", ",", true, 1, { "a,b", "c" } },
		{ true, "a,b,c", ",", true, 0, { "a", "b", "c" } },
		{ true, "a,,b", ",", false, 0, { "a", "b" } },
		{ true, "a,,b", ",", true, 0, { "a", "", "b" } },
		{ true, "a,,b", ",", false, 1, { "a,", "b" } },
		{ true, ",a", ",", false, 0, { "a" } },
		{ true, ",a", ",", true, 0, { "", "a" } },
		{ true, "", ",", true, 0, { "" } },
		{ true, "", ",", false, 0, {} },
		// An empty text with an empty splitter is one empty piece, whatever allow_empty says.
		{ true, "", "", true, 0, { "" } },
		{ true, "", "", false, 0, { "" } },
		{ true, "abc", "", true, 0, { "a", "b", "c" } },
		{ true, "abc", "", true, 1, { "ab", "c" } },
		{ true, "a::b::c", "::", true, 1, { "a::b", "c" } },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		const Vector<String> got = c.right ? s.rsplit(String(c.splitter), c.allow_empty, c.maxsplit) : s.split(String(c.splitter), c.allow_empty, c.maxsplit);
		const Vector<String> got_bytes = c.right ? s.rsplit(c.splitter, c.allow_empty, c.maxsplit) : s.split(c.splitter, c.allow_empty, c.maxsplit);
		EXPECT_EQ(U8(got), c.expected) << (c.right ? "rsplit '" : "split '") << c.text << "' on '" << c.splitter << "' allow_empty " << c.allow_empty << " maxsplit " << c.maxsplit;
		EXPECT_EQ(U8(got_bytes), c.expected) << "bytes: '" << c.text << "' on '" << c.splitter << "'";
	}
}

TEST(StringEdit, SplitSpaces) {
	struct Case {
		const char *text;
		int maxsplit;
		Pieces expected;
	};
	const Case cases[] = {
		{ "  a b\tc  ", 0, { "a", "b", "c" } },
		// The last piece keeps the separators that follow.
		{ "  a b\tc  ", 1, { "a", "b\tc  " } },
		{ "a\nb\001c", 0, { "a", "b", "c" } },
		{ "", 0, {} },
		{ " \t ", 0, {} },
		{ "a", 1, { "a" } },
		{ "a b", 5, { "a", "b" } },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(String(c.text).split_spaces(c.maxsplit)), c.expected) << "'" << c.text << "' maxsplit " << c.maxsplit;
	}
	EXPECT_EQ(U8(String(U"a\u00A0b").split_spaces()), Pieces({ "a\u00A0b" }));
}

TEST(StringEdit, SplitNumbers) {
	EXPECT_EQ(String("1,,2").split_floats(",", false), Vector<double>({ 1.0, 2.0 }));
	EXPECT_EQ(String("1,,2").split_floats(",", true), Vector<double>({ 1.0, 0.0, 2.0 }));
	EXPECT_EQ(String("1,2,").split_floats(","), Vector<double>({ 1.0, 2.0, 0.0 }));
	EXPECT_EQ(String("-1.5,2.25").split_floats(","), Vector<double>({ -1.5, 2.25 }));
	// An empty splitter never matches: the whole text is one number.
	EXPECT_EQ(String("3.5").split_floats(""), Vector<double>({ 3.5 }));
	EXPECT_TRUE(String("").split_floats(",").is_empty());

	EXPECT_EQ(String("1,2;3").split_floats_mk({ ",", ";" }), Vector<float>({ 1.0f, 2.0f, 3.0f }));
	EXPECT_EQ(String("1;;2").split_floats_mk({ ";" }, false), Vector<float>({ 1.0f, 2.0f }));
	EXPECT_EQ(String("0.5").split_floats_mk({}), Vector<float>({ 0.5f }));

	// Only the low 32 bits of the parsed value are kept.
	EXPECT_EQ(String("4294967297,5").split_ints(","), Vector<int32_t>({ 1, 5 }));
	EXPECT_EQ(String("1,,2").split_ints(",", true), Vector<int32_t>({ 1, 0, 2 }));
	EXPECT_EQ(String("1,,2").split_ints(",", false), Vector<int32_t>({ 1, 2 }));
	EXPECT_EQ(String("-3").split_ints(","), Vector<int32_t>({ -3 }));
	EXPECT_TRUE(String("").split_ints(",").is_empty());

	EXPECT_EQ(String("1 2,3").split_ints_mk({ " ", "," }), Vector<int32_t>({ 1, 2, 3 }));
	// At one position the first listed splitter wins: ",," here, so no empty piece appears.
	EXPECT_EQ(String("1,,2").split_ints_mk({ ",,", "," }), Vector<int32_t>({ 1, 2 }));
	EXPECT_EQ(String("1,,2").split_ints_mk({ ",", ",," }), Vector<int32_t>({ 1, 0, 2 }));
	// An empty splitter would never move the cut forward; it is ignored.
	EXPECT_EQ(String("1,2").split_ints_mk({ "", "," }), Vector<int32_t>({ 1, 2 }));
	EXPECT_EQ(String("1,2").split_floats_mk({ "" }), Vector<float>({ 1.0f }));

	// Each piece is read on its own: a splitter is never taken into the number before it.
	EXPECT_EQ(String("1e5e2").split_floats("e"), Vector<double>({ 1.0, 5.0, 2.0 }));
	EXPECT_EQ(String("2.5E1x3").split_floats_mk({ "E", "x" }), Vector<float>({ 2.5f, 1.0f, 3.0f }));
	// The engine's parsers: text before an integer's digits is skipped, a hexadecimal prefix is no number.
	EXPECT_EQ(String("x7, 12abc").split_ints(","), Vector<int32_t>({ 7, 12 }));
	EXPECT_EQ(String("0x10").split_floats(","), Vector<double>({ 0.0 }));
}

TEST(StringEdit, SplitIntsReportsAnOverflowingPiece) {
	ReportCapture capture;
	// The largest 64-bit value, of which only the low 32 bits (all ones) are kept.
	EXPECT_EQ(String("5,99999999999999999999").split_ints(","), Vector<int32_t>({ 5, -1 }));
	EXPECT_EQ(capture.texts(), std::vector<std::string>({ "Cannot represent 99999999999999999999 as a 64-bit signed integer, since the value is too large." }));
}

TEST(StringEdit, Join) {
	EXPECT_EQ(String(",").join({}), "");
	EXPECT_EQ(String(", ").join({ "a", "b", "c" }), "a, b, c");
	EXPECT_EQ(String().join({ "a", "b" }), "ab");
	EXPECT_EQ(String("-").join({ "", "" }), "-");
	EXPECT_EQ(String().join({ "", "" }), "");
	EXPECT_EQ(String(U"\u00E9").join({ "a", "b" }), U"a\u00E9b");
	// One part is returned as it is, whatever the separator.
	const Vector<String> one = { "only" };
	EXPECT_EQ(String("sep").join(one).ptr(), one[0].ptr());
}

TEST(StringEdit, InsertAndErase) {
	struct Case {
		const char *text;
		int pos;
		const char *what;
		const char *expected;
	};
	const Case inserts[] = {
		{ "abc", 1, "X", "aXbc" },
		{ "abc", 0, "x", "xabc" },
		{ "abc", 3, "x", "abcx" },
		{ "abc", 100, "x", "abcx" },
		{ "abc", -1, "x", "abc" },
		{ "abc", 1, "", "abc" },
		{ "", 0, "x", "x" },
	};
	for (const Case &c : inserts) {
		EXPECT_EQ(String(c.text).insert(c.pos, c.what), c.expected) << "insert(" << c.pos << ", '" << c.what << "') into '" << c.text << "'";
	}

	struct EraseCase {
		const char *text;
		int pos;
		int chars;
		const char *expected;
	};
	const EraseCase erases[] = {
		{ "abc", 1, 100, "a" },
		{ "abc", 1, 1, "ac" },
		{ "abc", 0, 3, "" },
		{ "abc", 0, 0, "abc" },
		{ "abc", 5, 1, "abc" },
		{ "abc", 2, 1, "ab" },
	};
	for (const EraseCase &c : erases) {
		EXPECT_EQ(String(c.text).erase(c.pos, c.chars), c.expected) << "erase(" << c.pos << ", " << c.chars << ") of '" << c.text << "'";
	}
}

TEST(StringEdit, EraseReportsBadArguments) {
	struct Case {
		int pos;
		int chars;
		const char *message;
	};
	const Case cases[] = {
		{ -1, 1, "Invalid starting position for `String.erase()`: -1. Starting position must be positive or zero." },
		{ 0, -2, "Invalid character count for `String.erase()`: -2. Character count must be positive or zero." },
		// The position is checked first.
		{ -3, -1, "Invalid starting position for `String.erase()`: -3. Starting position must be positive or zero." },
	};
	for (const Case &c : cases) {
		ReportCapture capture;
		EXPECT_EQ(String("abc").erase(c.pos, c.chars), "");
		EXPECT_EQ(capture.texts(), std::vector<std::string>({ c.message }));
	}
}

TEST(StringEdit, RemoveAndReplaceCharacters) {
	EXPECT_EQ(String("abcb").remove_char('b'), "ac");
	EXPECT_EQ(String("bbb").remove_char('b'), "");
	EXPECT_EQ(String("a-b_c").remove_chars(String("-_")), "abc");
	EXPECT_EQ(String("a-b_c").remove_chars("-_"), "abc");
	EXPECT_EQ(String("abc").remove_chars("b"), "ac");
	EXPECT_EQ(String(U"x\u00E9y").remove_chars(String(U"\u00E9x")), "y");

	EXPECT_EQ(String("a.b.c").replace_char('.', '/'), "a/b/c");
	EXPECT_EQ(String("a-b_c").replace_chars(String("-_"), ' '), "a b c");
	EXPECT_EQ(String("a-b_c").replace_chars("-_", ' '), "a b c");
	EXPECT_EQ(String("a-b").replace_chars("-", '+'), "a+b");
}

TEST(StringEdit, ReplaceSubstrings) {
	struct Case {
		char op; // 'r' replace, 'n' replacen, 'f' replace_first
		const char *text;
		const char *key;
		const char *with;
		const char *expected;
	};
	const Case cases[] = {
		{ 'r', "aaa", "aa", "b", "ba" },
		{ 'r', "a.b.c", ".", "::", "a::b::c" },
		{ 'r', "abab", "ab", "", "" },
		{ 'r', "xabx", "ab", "", "xx" },
		{ 'r', "abc", "", "x", "abc" },
		{ 'r', "", "a", "b", "" },
		{ 'r', "abc", "x", "y", "abc" },
		{ 'r', "aA", "A", "b", "ab" },
		{ 'n', "aA", "A", "b", "bb" },
		{ 'n', "Hello", "hELLO", "x", "x" },
		{ 'n', "abc", "", "x", "abc" },
		{ 'f', "abab", "ab", "x", "xab" },
		{ 'f', "abc", "abc", "", "" },
		{ 'f', "abc", "", "x", "abc" },
		{ 'f', "abc", "z", "x", "abc" },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		String got;
		String got_bytes;
		switch (c.op) {
			case 'r':
				got = s.replace(String(c.key), String(c.with));
				got_bytes = s.replace(c.key, c.with);
				break;
			case 'n':
				got = s.replacen(String(c.key), String(c.with));
				got_bytes = s.replacen(c.key, c.with);
				break;
			default:
				got = s.replace_first(String(c.key), String(c.with));
				got_bytes = s.replace_first(c.key, c.with);
				break;
		}
		EXPECT_EQ(got, c.expected) << c.op << ": '" << c.text << "' '" << c.key << "' -> '" << c.with << "'";
		EXPECT_EQ(got_bytes, c.expected) << c.op << " bytes: '" << c.text << "' '" << c.key << "' -> '" << c.with << "'";
	}
	// The bytes of a byte-string replacement are Latin-1.
	EXPECT_EQ(String("abc").replace("b", "\xE9"), U"a\u00E9c");
}

TEST(StringEdit, NulReplacementAndNegativeRepeatAreReported) {
	{
		ReportCapture capture;
		const String s = "abc";
		EXPECT_EQ(s.replace_char('a', 0).ptr(), s.ptr());
		EXPECT_EQ(s.replace_chars("ab", 0).ptr(), s.ptr());
		EXPECT_EQ(s.replace_chars(String("ab"), 0).ptr(), s.ptr());
		EXPECT_EQ(capture.texts(), std::vector<std::string>(3, "`with` must not be the NUL character."));
	}
	{
		ReportCapture capture;
		EXPECT_EQ(String("abc").repeat(-1), "");
		EXPECT_EQ(capture.texts(), std::vector<std::string>({ "Parameter count should be a positive number." }));
	}
}

TEST(StringEdit, RepeatAndReverse) {
	struct Case {
		const char *text;
		int count;
		const char *expected;
	};
	const Case cases[] = {
		{ "ab", 3, "ababab" },
		{ "abc", 5, "abcabcabcabcabc" },
		{ "x", 7, "xxxxxxx" },
		{ "ab", 0, "" },
		{ "", 3, "" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).repeat(c.count), c.expected) << "'" << c.text << "' x " << c.count;
	}
	EXPECT_EQ(String("abc").reverse(), "cba");
	EXPECT_EQ(String("ab").reverse(), "ba");
	EXPECT_EQ(String().reverse(), "");
}

TEST(StringEdit, StripAndTrim) {
	EXPECT_EQ(String("\t\n\r a \x01\x1f").strip_edges(), "a");
	EXPECT_EQ(String("  a  ").strip_edges(true, false), "a  ");
	EXPECT_EQ(String("  a  ").strip_edges(false, true), "  a");
	EXPECT_EQ(String(" \t\n ").strip_edges(), "");
	EXPECT_EQ(String(U"\u00A0a\u00A0").strip_edges(), U"\u00A0a\u00A0");

	EXPECT_EQ(String("xxaxx").lstrip("x"), "axx");
	EXPECT_EQ(String("xxaxx").rstrip("x"), "xxa");
	EXPECT_EQ(String("-_a_-").lstrip("_-"), "a_-");
	EXPECT_EQ(String("-_a_-").rstrip("_-"), "-_a");
	EXPECT_EQ(String("xxx").lstrip("x"), "");
	EXPECT_EQ(String("xxx").rstrip("x"), "");

	EXPECT_EQ(String("foobar").trim_prefix("foo"), "bar");
	EXPECT_EQ(String("foobar").trim_prefix(String("foo")), "bar");
	EXPECT_EQ(String("foobar").trim_suffix("bar"), "foo");
	EXPECT_EQ(String("foobar").trim_suffix(String("bar")), "foo");
	EXPECT_EQ(String("foo").trim_prefix("foo"), "");
	EXPECT_EQ(String("foofoo").trim_suffix("foo"), "foo");
	EXPECT_EQ(String("foobar").trim_suffix("foo"), "foobar");

	EXPECT_EQ(String("a\tb\nc\x1b[0m").strip_escapes(), "abc[0m");
	EXPECT_EQ(String("a\x7f").strip_escapes(), "a\x7f");
	EXPECT_EQ(String("\n\n").strip_escapes(), "");
}

TEST(StringEdit, IndentAndDedent) {
	struct Case {
		const char *text;
		const char *expected;
	};
	const Case indents[] = {
		{ "a\n\nb", "> a\n\n> b" },
		{ "a\n", "> a\n" },
		// A line of spaces is not empty and gets the prefix.
		{ "  \nb", ">   \n> b" },
		{ "\n", "\n" },
		{ "", "" },
	};
	for (const Case &c : indents) {
		EXPECT_EQ(String(c.text).indent("> "), c.expected) << "indent of '" << c.text << "'";
	}

	const Case dedents[] = {
		{ "  a\n    b\n  c", "a\n  b\nc" },
		{ "\n  a\n  b", "\na\nb" },
		{ "  a\n \n  b\n  ", "a\n\nb\n" },
		// Indentation stops where a line stops agreeing with the first line's.
		{ "\ta\n  b", "a\n  b" },
		{ "    a\n  b", "a\nb" },
		{ "a\n  b", "a\n  b" },
		{ "  \n  a", "\na" },
		{ "", "" },
	};
	for (const Case &c : dedents) {
		EXPECT_EQ(String(c.text).dedent(), c.expected) << "dedent of '" << c.text << "'";
	}
}

TEST(StringEdit, PadAndQuote) {
	EXPECT_EQ(String("x").lpad(5, "ab"), "ababababx");
	EXPECT_EQ(String("x").rpad(3), "x  ");
	EXPECT_EQ(String("7").lpad(3, "0"), "007");
	EXPECT_EQ(String("abc").rpad(5, "."), "abc..");
	// An empty string has no buffer to copy from.
	EXPECT_EQ(String().rpad(3), "   ");
	EXPECT_EQ(String().lpad(2, "0"), "00");

	EXPECT_EQ(String("a").quote(), "\"a\"");
	EXPECT_EQ(String("a").quote("'"), "'a'");
	EXPECT_EQ(String("a\"b").quote(), "\"a\"b\"");
	EXPECT_EQ(String("\"a\"").unquote(), "a");
	EXPECT_EQ(String("'a'").unquote(), "a");
	EXPECT_EQ(String("\"").unquote(), "");
	EXPECT_EQ(String("\"\"").unquote(), "");
	EXPECT_EQ(String("\"a'").unquote(), "\"a'");
}

TEST(StringEdit, CodeLines) {
	EXPECT_EQ(String("a\nb").get_with_code_lines(), "   1 | a\n   2 | b");
	EXPECT_EQ(String("a\n").get_with_code_lines(), "   1 | a\n   2 | ");
	EXPECT_EQ(String("x").repeat(0).get_with_code_lines(), "   1 | ");
	const String many = String("\n").repeat(10000);
	EXPECT_TRUE(many.get_with_code_lines().ends_with("\n10001 | "));
}

TEST(StringEdit, UnchangedResultSharesTheBuffer) {
	struct Case {
		const char *name;
		const char *text;
		String (*op)(const String &);
	};
	const Case cases[] = {
		{ "insert empty", "abc", [](const String &s) { return s.insert(1, ""); } },
		{ "insert negative", "abc", [](const String &s) { return s.insert(-1, "x"); } },
		{ "erase none", "abc", [](const String &s) { return s.erase(1, 0); } },
		{ "erase past end", "abc", [](const String &s) { return s.erase(3, 2); } },
		{ "remove_char absent", "abc", [](const String &s) { return s.remove_char('x'); } },
		{ "remove_char nul", "abc", [](const String &s) { return s.remove_char(0); } },
		{ "remove_chars empty", "abc", [](const String &s) { return s.remove_chars(""); } },
		{ "remove_chars absent", "abc", [](const String &s) { return s.remove_chars("xy"); } },
		{ "replace absent", "abc", [](const String &s) { return s.replace("x", "y"); } },
		{ "replace empty key", "abc", [](const String &s) { return s.replace(String(), String("y")); } },
		{ "replacen absent", "abc", [](const String &s) { return s.replacen("X", "y"); } },
		{ "replace_first absent", "abc", [](const String &s) { return s.replace_first("x", "y"); } },
		{ "replace_char absent", "abc", [](const String &s) { return s.replace_char('x', 'y'); } },
		{ "replace_char nul key", "abc", [](const String &s) { return s.replace_char(0, 'y'); } },
		{ "replace_chars absent", "abc", [](const String &s) { return s.replace_chars("xy", 'z'); } },
		{ "replace_chars empty", "abc", [](const String &s) { return s.replace_chars("", 'z'); } },
		{ "repeat 1", "abc", [](const String &s) { return s.repeat(1); } },
		{ "reverse one", "a", [](const String &s) { return s.reverse(); } },
		{ "strip_edges nothing", "abc", [](const String &s) { return s.strip_edges(); } },
		{ "strip_edges off", "  a  ", [](const String &s) { return s.strip_edges(false, false); } },
		{ "lstrip absent", "abc", [](const String &s) { return s.lstrip("x"); } },
		{ "lstrip empty set", "abc", [](const String &s) { return s.lstrip(""); } },
		{ "rstrip absent", "abc", [](const String &s) { return s.rstrip("x"); } },
		{ "trim_prefix absent", "abc", [](const String &s) { return s.trim_prefix("x"); } },
		{ "trim_prefix empty", "abc", [](const String &s) { return s.trim_prefix(""); } },
		{ "trim_suffix absent", "abc", [](const String &s) { return s.trim_suffix("x"); } },
		{ "strip_escapes nothing", "abc", [](const String &s) { return s.strip_escapes(); } },
		{ "indent empty prefix", "abc", [](const String &s) { return s.indent(""); } },
		{ "lpad not needed", "abc", [](const String &s) { return s.lpad(3, "x"); } },
		{ "rpad not needed", "abc", [](const String &s) { return s.rpad(2, "x"); } },
		{ "lpad empty pad", "abc", [](const String &s) { return s.lpad(10, ""); } },
		{ "unquote unquoted", "abc", [](const String &s) { return s.unquote(); } },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		EXPECT_EQ(c.op(s).ptr(), s.ptr()) << c.name;
	}
}

} // namespace
