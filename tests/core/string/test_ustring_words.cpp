#include "core/string/ustring.h"

#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringWords, SeparateCompoundWords) {
	struct Case {
		const char32_t *text;
		const char32_t *expected;
	};
	const Case cases[] = {
		{ U"", U"" },
		{ U"XMLParser", U"xml parser" },
		{ U"Node2D", U"node 2d" },
		{ U"Vector3i", U"vector 3i" },
		{ U"2DAnimation", U"2d animation" },
		{ U"snake_case-name", U"snake case name" },
		{ U"area51b", U"area 51b" },
		{ U"aA", U"a a" },
		{ U"A2", U"a 2" },
		{ U"2aa", U"2 aa" },
		{ U"2a", U"2a" },
		// Separators become spaces one for one; the ends are kept.
		{ U"  a__b  ", U"  a  b  " },
		{ U"a\tb\u00A0c\u3000d", U"a b c d" },
		{ U"a\u2010b\u2011c", U"a b c" },
		// Letters outside ASCII take part through the letter tables.
		{ U"\u00E9A", U"\u00E9 a" },
		{ U"\u02B0A", U"\u02B0 a" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text)._separate_compound_words(), String(c.expected)) << String(c.text).utf8().get_data();
	}
}

TEST(StringWords, Styles) {
	struct Case {
		const char *text;
		const char *snake;
		const char *kebab;
		const char *camel;
		const char *pascal;
		const char *capitalized;
	};
	const Case cases[] = {
		{ "XMLParser", "xml_parser", "xml-parser", "xmlParser", "XmlParser", "Xml Parser" },
		{ "Node2D", "node_2d", "node-2d", "node2d", "Node2d", "Node 2d" },
		{ "my_var_name", "my_var_name", "my-var-name", "myVarName", "MyVarName", "My Var Name" },
		{ "MyVarName", "my_var_name", "my-var-name", "myVarName", "MyVarName", "My Var Name" },
		{ "snake_case_name", "snake_case_name", "snake-case-name", "snakeCaseName", "SnakeCaseName", "Snake Case Name" },
		// Separators at the ends survive in snake and kebab case only.
		{ "_private", "_private", "-private", "private", "Private", "Private" },
		{ " x", "_x", "-x", "x", "X", "X" },
		{ "  a__b  ", "__a__b__", "--a--b--", "aB", "AB", "A B" },
		{ "", "", "", "", "", "" },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		EXPECT_EQ(s.to_snake_case(), c.snake) << c.text;
		EXPECT_EQ(s.to_kebab_case(), c.kebab) << c.text;
		EXPECT_EQ(s.to_camel_case(), c.camel) << c.text;
		EXPECT_EQ(s.to_pascal_case(), c.pascal) << c.text;
		EXPECT_EQ(s.capitalize(), c.capitalized) << c.text;
	}
	EXPECT_EQ(String(U"a\u00A0b").to_snake_case(), "a_b");
	EXPECT_EQ(String(U"a\u2010b").to_kebab_case(), "a-b");
}

TEST(StringWords, IsLowercase) {
	struct Case {
		const char32_t *text;
		bool expected;
	};
	const Case cases[] = {
		{ U"", true },
		{ U"123", true },
		{ U"abc", true },
		{ U"a_b-c d", true },
		{ U"aBc", false },
		{ U"\u00E9", true },
		{ U"\u00C9", false },
		// Circled capitals and Roman numerals count as upper case, modifier letters as lower.
		{ U"\u24B6", false },
		{ U"\u216B", false },
		{ U"\u24D0\u02B0", true },
		{ U"\U0001E921", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).is_lowercase(), c.expected) << String(c.text).utf8().get_data();
	}
}

TEST(StringWords, BigramsAndSimilarity) {
	const Vector<String> bigrams = String("abc").bigrams();
	ASSERT_EQ(bigrams.size(), 2);
	EXPECT_EQ(bigrams[0], "ab");
	EXPECT_EQ(bigrams[1], "bc");
	EXPECT_TRUE(String("a").bigrams().is_empty());
	EXPECT_TRUE(String().bigrams().is_empty());

	struct Case {
		const char *a;
		const char *b;
		float expected;
	};
	const Case cases[] = {
		{ "abc", "abc", 1.0f },
		{ "", "", 1.0f },
		{ "a", "ab", 0.0f },
		{ "ab", "a", 0.0f },
		{ "", "ab", 0.0f },
		{ "ab", "cd", 0.0f },
		{ "abcd", "abce", 2.0f * 2.0f / 6.0f },
		// The other's bigrams are not used up, so the score can pass 1.
		{ "aaa", "aa", 2.0f * 2.0f / 3.0f },
		{ "aa", "aaa", 2.0f * 1.0f / 3.0f },
	};
	for (const Case &c : cases) {
		EXPECT_FLOAT_EQ(String(c.a).similarity(c.b), c.expected) << c.a << " ~ " << c.b;
	}
}

} // namespace
