#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

TEST(String, EmptyForms) {
	const String a;
	const String b("");
	EXPECT_EQ(a, b);
	EXPECT_EQ(a.length(), 0);
	EXPECT_EQ(b.length(), 0);
	EXPECT_EQ(a.hash(), 5381u);
	EXPECT_EQ(b.hash(), 5381u);
	EXPECT_EQ(a.get_data()[0], 0u);
}

TEST(String, Latin1Bytes) {
	const char bytes[] = { 0x41, (char)0xE9, 0 };
	const String s(bytes);
	ASSERT_EQ(s.length(), 2);
	EXPECT_EQ(s[0], 0x41u);
	EXPECT_EQ(s[1], 0xE9u);
	EXPECT_TRUE(s == bytes);
	EXPECT_FALSE(s < bytes);
}

struct Utf32Case {
	char32_t input;
	const char *report; // Substring expected on standard error; null when accepted.
};

TEST(String, AppendUtf32ValidatesEachCodePoint) {
	const Utf32Case cases[] = {
		{ U'a', nullptr },
		{ 0x10FFFF, nullptr },
		{ 0, "Unicode parsing error, some characters were replaced with \xef\xbf\xbd (U+FFFD): Unexpected NUL character" },
		{ 0xD800, "Unpaired surrogate (d800)" },
		{ 0xDFFF, "Unpaired surrogate (dfff)" },
		{ 0x110000, "Invalid unicode codepoint (110000)" },
	};
	for (const Utf32Case &c : cases) {
		testing::internal::CaptureStdout();
		String s;
		const Error err = s.append_utf32(Span(&c.input, 1));
		const std::string out = testing::internal::GetCapturedStdout();
		ASSERT_EQ(s.length(), 1);
		if (c.report) {
			EXPECT_EQ(err, ERR_PARSE_ERROR);
			EXPECT_EQ(s[0], 0xFFFDu);
			EXPECT_NE(out.find(c.report), std::string::npos) << out;
		} else {
			EXPECT_EQ(err, OK);
			EXPECT_EQ(s[0], c.input);
			EXPECT_TRUE(out.empty()) << out;
		}
	}
}

TEST(String, Latin1NulIsReplaced) {
	testing::internal::CaptureStdout();
	String s;
	const char run[] = { 'a', 0, 'b' };
	s.append_latin1(Span(run, 3));
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(s, String(U"a\uFFFDb"));
	EXPECT_NE(out.find("Unexpected NUL character"), std::string::npos);
}

TEST(String, Ordering) {
	struct OrderCase {
		const char *a;
		const char *b;
	};
	// Each a sorts strictly before b.
	const OrderCase cases[] = { { "abc", "abd" }, { "ab", "abc" }, { "", "a" }, { "abc", "b" }, { "Z", "a" } };
	for (const OrderCase &c : cases) {
		const String a(c.a), b(c.b);
		EXPECT_TRUE(a < b) << c.a << " < " << c.b;
		EXPECT_FALSE(b < a);
		EXPECT_TRUE(a <= b);
		EXPECT_TRUE(b > a);
		EXPECT_TRUE(b >= a);
		EXPECT_TRUE(a < c.b);
		EXPECT_NE(a, b);
	}
	EXPECT_TRUE(String("x") <= String("x"));
	EXPECT_TRUE(String("x") >= String("x"));
	EXPECT_FALSE(String("x") < String("x"));
	// Code points compare as unsigned: U+00E9 sorts after every ASCII letter.
	EXPECT_TRUE(String("z") < String(U"\u00e9"));
}

TEST(String, ConcatenationShapes) {
	String s = "ab";
	s += U'c';
	s += "d";
	s += U"e";
	s += L"f";
	s += String("g");
	EXPECT_EQ(s, "abcdefg");
	EXPECT_EQ("x" + String("y"), "xy");
	EXPECT_EQ(U'x' + String("y"), "xy");
	EXPECT_EQ(L"x" + String("y"), "xy");
	EXPECT_EQ(String("x") + U'y', "xy");

	// Characters appended to a reserved empty buffer and to one with room land in order.
	String reserved;
	reserved.reserve(8);
	reserved += U'p';
	reserved += U'q';
	EXPECT_EQ(reserved, "pq");

	// Appending to an empty string shares the right operand's buffer.
	const String right = "shared";
	String empty;
	empty += right;
	EXPECT_EQ(empty.ptr(), right.ptr());
}

TEST(String, Hashes) {
	EXPECT_EQ(String("a").hash(), 177670u);
	EXPECT_EQ(String::hash("a"), 177670u);
	EXPECT_EQ(String::hash(U"a"), 177670u);
	EXPECT_EQ(String::hash("ab", 0), 5381u);
	const char with_zero[] = { 'a', 0, 'b' };
	EXPECT_NE(String::hash(with_zero, 3), String::hash("a"));
	EXPECT_EQ(String("hello").hash64() & 0xffffffffu, String("hello").hash());
}

TEST(String, UnicodeAtAndValidity) {
	testing::internal::CaptureStderr();
	const String s = "abc";
	EXPECT_EQ(s.unicode_at(1), U'b');
	EXPECT_EQ(s.unicode_at(3), 0u);
	const std::string out = testing::internal::GetCapturedStderr();
	EXPECT_NE(out.find("Index p_idx = 3 is out of bounds (length() = 3)."), std::string::npos) << out;

	EXPECT_TRUE(String().is_valid_string());
	EXPECT_TRUE(s.is_valid_string());
	String bad;
	const char32_t surrogate = 0xD800;
	bad.append_utf32_unchecked(Span(&surrogate, 1));
	EXPECT_FALSE(bad.is_valid_string());
}

} // namespace
