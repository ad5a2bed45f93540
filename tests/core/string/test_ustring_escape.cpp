#include "core/string/ustring.h"

#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringEscape, CEscape) {
	const UnaryCase cases[] = {
		{ "tab\there", "tab\\there" },
		{ "it's", "it\\'s" },
		{ "say \"hi\"", "say \\\"hi\\\"" },
		{ "back\\slash", "back\\\\slash" },
		{ "\a\b\f\n\r\t\v", "\\a\\b\\f\\n\\r\\t\\v" },
		{ "\x01\x1b é", "\x01\x1b é" }, // No numeric escapes.
		{ "", "" },
	};
	expect_each(cases, &String::c_escape);
}

TEST(StringEscape, CEscapeRoundTripWithoutBackslashes) {
	const char *texts[] = { "plain", "tab\there", "it's \"quoted\"\n", "\a\b\f\n\r\t\v'\"", "é\x01z", "" };
	for (const char *text : texts) {
		const String s = S(text);
		EXPECT_EQ(U8(s.c_escape().c_unescape()), text);
	}
}

TEST(StringEscape, CUnescape) {
	const UnaryCase cases[] = {
		{ "a\\tb", "a\tb" },
		{ "\\'\\\"", "'\"" },
		{ "\\\\", "\\" },
		{ "\\x41\\0\\7", "\\x41\\0\\7" }, // Only the listed escapes are read.
		{ "\\", "\\" },
		{ "\\q", "\\q" },
		// The passes run one after another over the whole text, the doubled backslash last.
		{ "\\\\n", "\\\n" },
	};
	expect_each(cases, &String::c_unescape);
}

TEST(StringEscape, CEscapeMultilineAndPropertyNames) {
	EXPECT_EQ(U8(S("a\n\"b\\\"\t").c_escape_multiline()), "a\n\\\"b\\\\\\\"\t");

	const UnaryCase names[] = {
		{ "position", "position" },
		{ "a/b:c", "a/b:c" },
		{ "", "" },
		{ "my prop", "\"my prop\"" },
		{ "a=b", "\"a=b\"" },
		{ "a;b", "\"a;b\"" },
		{ "arr[0]", "\"arr[0]\"" },
		{ "q\"t", "\"q\\\"t\"" },
		{ "tab\tx", "\"tab\tx\"" },
		{ "é", "\"é\"" },
		{ "a\\b", "a\\b" },
	};
	expect_each(names, &String::property_name_encode);
}

TEST(StringEscape, JsonEscape) {
	const UnaryCase cases[] = {
		{ "\v", "\\v" },
		{ "\x01", "\x01" },
		{ "\b\f\n\r\t", "\\b\\f\\n\\r\\t" },
		{ "\"\\\"", "\\\"\\\\\\\"" },
		{ "a/b'é", "a/b'é" },
		{ "\a", "\a" },
	};
	expect_each(cases, &String::json_escape);
}

TEST(StringEscape, XmlEscape) {
	const String s = S("a<b & \"c\"");
	EXPECT_EQ(U8(s.xml_escape()), "a&lt;b &amp; \"c\"");
	EXPECT_EQ(U8(s.xml_escape(true)), "a&lt;b &amp; &quot;c&quot;");
	EXPECT_EQ(U8(S("'>'").xml_escape(true)), "&apos;&gt;&apos;");
	EXPECT_EQ(U8(S("&lt;").xml_escape()), "&amp;lt;");
}

TEST(StringEscape, XmlUnescape) {
	const UnaryCase cases[] = {
		{ "&#x41;&#66;&amp;&lt;", "AB&<" },
		{ "&gt;&apos;&quot;", ">'\"" },
		{ "&#xe9;&#xE9;&#233;", "ééé" },
		{ "&#x0000000041;", "A" }, // Leading zeros are not significant digits.
		{ "&#x1F600;", "😀" },
		// Invalid or unknown references stay as they are.
		{ "&#x0;", "&#x0;" },
		{ "&#X41;", "&#X41;" },
		{ "&#65", "&#65" },
		{ "&#;", "&#;" },
		{ "&#x;", "&#x;" },
		{ "&#0;", "&#0;" },
		{ "&#4294967296;", "&#4294967296;" },
		{ "&#99999999999999999999999;", "&#99999999999999999999999;" },
		{ "&bogus;", "&bogus;" },
		{ "&am", "&am" },
		{ "&amp", "&amp" },
		{ "&quot", "&quot" },
		{ "&#x100000000;", "&#x100000000;" },
		{ "&#x4g;", "&#x4g;" },
		// After a plain "&", reading goes on right behind it.
		{ "&&amp;", "&&" },
		{ "&#&#65;", "&#A" },
		{ "a & b", "a & b" },
		{ "", "" },
	};
	expect_each(cases, &String::xml_unescape);
}

TEST(StringEscape, XmlUnescapeKeepsNumericValuesUnchecked) {
	// Values outside Unicode are written as they are, so callers can tell what the text said.
	const String s = S("&#xFFFFFFFF;&#4294967295;").xml_unescape();
	ASSERT_EQ(s.length(), 2);
	EXPECT_EQ((uint32_t)s[0], 0xFFFFFFFFu);
	EXPECT_EQ((uint32_t)s[1], 0xFFFFFFFFu);
	EXPECT_EQ(S("&#xD800;").xml_unescape().length(), 1);
}

TEST(StringEscape, XmlRoundTrip) {
	const char *texts[] = { "a<b>&c", "'q' \"d\"", "&amp;", "é" };
	for (const char *text : texts) {
		EXPECT_EQ(U8(S(text).xml_escape(true).xml_unescape()), text);
	}
}

// A name, whether a validity test accepts it, and what the matching repair makes of it.
struct NameCase {
	const char *input;
	bool valid;
	const char *validated;
};

// Checks a validity test and its repair over a table. Where p_repair_is_valid is set, every
// repaired name must pass the test as well.
template <size_t N>
void expect_name_rules(const NameCase (&p_cases)[N], bool (String::*p_is_valid)() const, String (String::*p_validate)() const, bool p_repair_is_valid) {
	for (const NameCase &c : p_cases) {
		SCOPED_TRACE(c.input);
		const String s = S(c.input);
		EXPECT_EQ((s.*p_is_valid)(), c.valid);
		const String repaired = (s.*p_validate)();
		EXPECT_EQ(U8(repaired), c.validated);
		if (p_repair_is_valid) {
			EXPECT_TRUE((repaired.*p_is_valid)());
		}
	}
}

TEST(StringValidate, AsciiIdentifiers) {
	const NameCase cases[] = {
		{ "", false, "_" },
		{ "_", true, "_" },
		{ "abc_1", true, "abc_1" },
		{ "1abc", false, "_1abc" },
		{ "a-b c", false, "a_b_c" },
		{ "-a", false, "_a" },
		{ "été", false, "_t_" },
	};
	expect_name_rules(cases, &String::is_valid_ascii_identifier, &String::validate_ascii_identifier, true);
}

TEST(StringValidate, UnicodeIdentifiers) {
	const NameCase cases[] = {
		{ "", false, "_" },
		{ "été", true, "été" },
		{ "_x", true, "_x" },
		{ "1x", false, "_1x" },
		{ "-a", false, "__a" },
		{ "a b", false, "a_b" },
		{ "名前", true, "名前" },
		{ "x\u200Dy", true, "x\u200Dy" }, // Joiners may continue an identifier...
		{ "\u200Dx", false, "_\u200Dx" }, // ...but not start one.
		{ "a·b", true, "a·b" },
		{ "·a", false, "_·a" },
		{ "😀", false, "__" },
	};
	expect_name_rules(cases, &String::is_valid_unicode_identifier, &String::validate_unicode_identifier, true);
}

TEST(StringValidate, FileNames) {
	// An empty or all-blank name has no usable repair, so repairs are not all valid names.
	const NameCase cases[] = {
		{ "a.txt", true, "a.txt" },
		{ " a.txt", false, "a.txt" },
		{ "a.txt\t", false, "a.txt" },
		{ "", false, "" },
		{ " \n ", false, "" },
		{ "a:b", false, "a_b" },
		{ "a%b", false, "a_b" },
		{ " a/b?.txt ", false, "a_b_.txt" },
		{ ":/\\?*\"|%<>", false, "__________" },
		{ "a b.é", true, "a b.é" },
	};
	expect_name_rules(cases, &String::is_valid_filename, &String::validate_filename, false);
}

TEST(StringValidate, NodeNames) {
	const String all = String::get_invalid_node_name_characters();
	EXPECT_EQ(all.length(), 11);
	EXPECT_EQ(U8(all), ". : @ / \" %");
	const String internal = String::get_invalid_node_name_characters(true);
	EXPECT_EQ(internal.length(), 9);
	EXPECT_EQ(U8(internal), ". : / \" %");

	const UnaryCase cases[] = {
		{ "a.b:c", "a_b_c" },
		{ "@x/y\"z%", "_x_y_z_" },
		{ "a b-é", "a b-é" },
		{ "", "" },
	};
	expect_each(cases, &String::validate_node_name);

	// A valid name comes back as the receiver itself, sharing its buffer.
	const String valid = S("abc");
	EXPECT_EQ(valid.validate_node_name().ptr(), valid.ptr());
	const String invalid = S("a.c");
	const String fixed = invalid.validate_node_name();
	EXPECT_NE(fixed.ptr(), invalid.ptr());
	EXPECT_EQ(U8(invalid), "a.c");
}

} // namespace
