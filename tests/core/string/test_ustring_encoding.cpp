#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Report {
	bool critical;
	const char *message;
};

// The exact lines the decoders print to standard error before the OS layer is up.
std::string report_lines(const std::vector<Report> &p_reports) {
	std::string out;
	for (const Report &r : p_reports) {
		out += r.critical ? "Unicode parsing error, some characters were replaced with \xEF\xBF\xBD (U+FFFD): " : "Unicode parsing error: ";
		out += r.message;
		out += "\n";
	}
	return out;
}

String code_points(const std::u32string &p_cps) {
	String s;
	s.append_utf32_unchecked(Span(p_cps.data(), p_cps.size()));
	return s;
}

std::u32string to_u32(const String &p_str) {
	return std::u32string(p_str.get_data(), p_str.length());
}

std::vector<uint8_t> to_bytes(const Vector<uint8_t> &p_vec) {
	return std::vector<uint8_t>(p_vec.ptr(), p_vec.ptr() + p_vec.size());
}

// --- UTF-8 decoding ---

struct Utf8Case {
	const char *name;
	std::string bytes;
	int length; // -2: pass the size of bytes.
	std::u32string expected;
	Error result;
	std::vector<Report> reports;
};

TEST(StringEncoding, Utf8DecodingTable) {
	const char32_t R = 0xfffd;
	const Utf8Case cases[] = {
		{ "two-byte", "\xC3\xA9", -2, U"\u00E9", OK, {} },
		{ "four-byte", "\xF0\x9F\x98\x80", -2, U"\U0001F600", OK, {} },
		{ "byte order mark skipped", "\xEF\xBB\xBF\x41", -2, U"A", OK, {} },
		{ "byte order mark, zero-terminated", "\xEF\xBB\xBF\x41", -1, U"A", OK, {} },
		{ "only a byte order mark", "\xEF\xBB\xBF", -2, U"", OK, {} },
		{ "overlong", "\xC0\x80", -2, { R, R }, ERR_INVALID_DATA, { { false, "Overlong encoding (c0 80)" }, { true, "Invalid UTF-8 leading byte (80)" } } },
		{ "truncated three-byte", "\xE2\x82", -2, { R, R }, ERR_INVALID_DATA, { { true, "Missing e2 82 UTF-8 continuation byte" }, { true, "Invalid UTF-8 leading byte (82)" } } },
		{ "encoded surrogate", "\xED\xA0\x80", -2, { R, R, R }, ERR_INVALID_DATA, { { false, "Byte a0 is not a correct continuation byte after ed" }, { true, "Invalid UTF-8 leading byte (a0)" }, { true, "Invalid UTF-8 leading byte (80)" } } },
		{ "above U+10FFFF after F4", "\xF4\x90\x80\x80", -2, { R, R, R, R }, ERR_INVALID_DATA, { { false, "Byte 90 is not a correct continuation byte after f4" }, { true, "Invalid UTF-8 leading byte (90)" }, { true, "Invalid UTF-8 leading byte (80)" }, { true, "Invalid UTF-8 leading byte (80)" } } },
		{ "lead F5", "\xF5\x80\x80\x80", -2, { R, R, R, R }, ERR_INVALID_DATA, { { true, "Invalid unicode codepoint (1310720)" }, { true, "Invalid UTF-8 leading byte (80)" }, { true, "Invalid UTF-8 leading byte (80)" }, { true, "Invalid UTF-8 leading byte (80)" } } },
		{ "lone two-byte lead", "\xC3", -2, { R }, ERR_INVALID_DATA, { { true, "Missing c3 UTF-8 continuation byte" } } },
		{ "two-byte lead before ASCII", "\xC3\x41", -2, { R, U'A' }, ERR_INVALID_DATA, { { false, "Byte 41 is not a correct continuation byte after c3" } } },
		{ "bad third byte", "\xE2\x82\x41", -2, { R, U'A' }, ERR_INVALID_DATA, { { false, "Byte 41 is not a correct continuation byte after e2 82" } } },
		{ "truncated four-byte", "\xF0\x9F\x98", -2, { R, R, R }, ERR_INVALID_DATA, { { true, "Missing f0 9f 98 UTF-8 continuation byte" }, { true, "Invalid UTF-8 leading byte (9f)" }, { true, "Invalid UTF-8 leading byte (98)" } } },
		{ "bad fourth byte", "\xF0\x9F\x98\x41", -2, { R, U'A' }, ERR_INVALID_DATA, { { false, "Byte 41 is not a correct continuation byte after f0 9f 98" } } },
		{ "invalid lead", "\xFF", -2, { R }, ERR_INVALID_DATA, { { true, "Invalid UTF-8 leading byte (ff)" } } },
		{ "stops at a 0 byte despite the length", std::string("A\0B", 3), -2, U"A", OK, {} },
		{ "a 0 byte ends a sequence", std::string("\xC3\0", 2), -2, { R }, ERR_INVALID_DATA, { { true, "Missing c3 UTF-8 continuation byte" } } },
		{ "U+FFFD itself is valid", "\xEF\xBF\xBD", -2, { R }, OK, {} },
	};
	for (const Utf8Case &c : cases) {
		SCOPED_TRACE(c.name);
		String s;
		testing::internal::CaptureStdout();
		const Error err = s.append_utf8(c.bytes.data(), c.length == -2 ? (int)c.bytes.size() : c.length);
		const std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_EQ(to_u32(s), c.expected);
		EXPECT_EQ(err, c.result);
		EXPECT_EQ(printed, report_lines(c.reports));
	}
}

TEST(StringEncoding, Utf8AppendKeepsExistingTextAndRejectsNull) {
	String s = "x";
	EXPECT_EQ(s.append_utf8("\xC3\xA9"), OK);
	EXPECT_EQ(to_u32(s), U"x\u00E9");

	testing::internal::CaptureStdout();
	EXPECT_EQ(s.append_utf8(nullptr), ERR_INVALID_DATA);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(to_u32(s), U"x\u00E9");

	EXPECT_EQ(s.append_utf8("abc", 0), OK);
	EXPECT_EQ(to_u32(s), U"x\u00E9");

	// Appending to a copy must not write through the shared buffer.
	const String before = s;
	testing::internal::CaptureStdout();
	EXPECT_EQ(s.append_utf8("\xC3"), ERR_INVALID_DATA);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(to_u32(before), U"x\u00E9");
	EXPECT_EQ(to_u32(s), U"x\u00E9\uFFFD");
	EXPECT_EQ(String::utf8("\xE2\x82\xAC"), String(U"\u20AC"));
}

// --- UTF-16 decoding ---

struct Utf16Case {
	const char *name;
	std::u16string units;
	bool default_little_endian;
	std::u32string expected;
	Error result;
	std::vector<Report> reports;
};

TEST(StringEncoding, Utf16DecodingTable) {
	const char32_t R = 0xfffd;
	const Utf16Case cases[] = {
		{ "machine order", u"A\u00E9", true, U"A\u00E9", OK, {} },
		{ "surrogate pair", { 0xD83D, 0xDE00 }, true, U"\U0001F600", OK, {} },
		{ "byte-swapped with mark", { 0xFFFE, 0x4100 }, true, U"A", OK, {} },
		{ "byte-swapped pair with mark", { 0xFFFE, 0x3DD8, 0x00DE }, true, U"\U0001F600", OK, {} },
		{ "machine-order mark beats the default", { 0xFEFF, 0x0041 }, false, U"A", OK, {} },
		{ "big-endian by default", { 0x4100, 0xE900 }, false, U"A\u00E9", OK, {} },
		{ "lone trail", { 0xDC00 }, true, { R }, ERR_PARSE_ERROR, { { true, "Unpaired trail surrogate (0 [lead?] dc00)" } } },
		{ "trail after a letter", { 0x0041, 0xDC00 }, true, { U'A', R }, ERR_PARSE_ERROR, { { true, "Unpaired trail surrogate (41 [lead?] dc00)" } } },
		{ "lead at the end", { 0x0041, 0xD800 }, true, { U'A', R }, ERR_PARSE_ERROR, { { true, "Unpaired lead surrogate (d800 [eol])" } } },
		{ "lead after a lead", { 0xD800, 0xD800, 0xDC00 }, true, { R, 0x10000 }, ERR_PARSE_ERROR, { { true, "Unpaired lead surrogate (d800 [trail?] d800)" } } },
		{ "lead before a letter", { 0xD800, 0x0041 }, true, { R, U'A' }, ERR_PARSE_ERROR, { { true, "Unpaired lead surrogate (d800 [trail?] 41)" } } },
		{ "lead before a 0 unit", { 0xD800, 0x0000, 0xDC00 }, true, { R }, ERR_PARSE_ERROR, { { true, "Unpaired lead surrogate (d800 [eol])" } } },
		{ "stops at a 0 unit", { 0x0041, 0x0000, 0x0042 }, true, U"A", OK, {} },
		{ "only a mark", { 0xFEFF }, true, U"", OK, {} },
	};
	for (const Utf16Case &c : cases) {
		SCOPED_TRACE(c.name);
		String s;
		testing::internal::CaptureStdout();
		const Error err = s.append_utf16(c.units.data(), (int)c.units.size(), c.default_little_endian);
		const std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_EQ(to_u32(s), c.expected);
		EXPECT_EQ(err, c.result);
		EXPECT_EQ(printed, report_lines(c.reports));
		EXPECT_TRUE(s.is_valid_string());
	}
}

TEST(StringEncoding, Utf16LengthZeroNegativeAndNull) {
	const char16_t text[] = u"hi";
	String s = "keep";
	EXPECT_EQ(s.append_utf16(text, 0), OK);
	EXPECT_EQ(s, "keep");
	EXPECT_EQ(s.append_utf16(text), OK);
	EXPECT_EQ(s, "keephi");
	EXPECT_EQ(s.append_utf16(nullptr), ERR_INVALID_DATA);
	EXPECT_EQ(s, "keephi");
}

// --- ASCII ---

TEST(StringEncoding, AppendAsciiReplacesHighAndNulBytes) {
	struct Case {
		const char *name;
		std::string bytes;
		std::u32string expected;
		Error result;
		std::vector<Report> reports;
	};
	const Case cases[] = {
		{ "plain", "Hi!", U"Hi!", OK, {} },
		{ "high byte", "A\x80", { U'A', 0xfffd }, ERR_INVALID_DATA, { { true, "Invalid ASCII codepoint (80)" } } },
		{ "NUL alone does not damage the result", std::string("A\0B", 3), { U'A', 0xfffd, U'B' }, OK, { { true, "Unexpected NUL character" } } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		String s;
		testing::internal::CaptureStdout();
		const Error err = s.append_ascii(Span(c.bytes.data(), c.bytes.size()));
		EXPECT_EQ(testing::internal::GetCapturedStdout(), report_lines(c.reports));
		EXPECT_EQ(to_u32(s), c.expected);
		EXPECT_EQ(err, c.result);
	}
}

TEST(StringEncoding, AsciiFormReplacesWhatDoesNotFit) {
	const String e_acute = U"\u00E9";
	testing::internal::CaptureStdout();
	const CharString narrow = e_acute.ascii(false);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), report_lines({ { false, "Invalid unicode codepoint (e9), cannot represent as ASCII/Latin-1" } }));
	EXPECT_EQ(std::string(narrow.get_data()), " ");

	EXPECT_EQ(std::string(e_acute.ascii(true).get_data()), "\xE9");

	testing::internal::CaptureStdout();
	EXPECT_EQ(std::string(String(U"a\u0100").ascii(true).get_data()), "a ");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), report_lines({ { false, "Invalid unicode codepoint (100), cannot represent as ASCII/Latin-1" } }));

	EXPECT_EQ(String().ascii().length(), 0);
}

// --- Encoding to UTF-8 and UTF-16 ---

TEST(StringEncoding, Utf8EncodingTable) {
	struct Case {
		char32_t cp;
		std::string bytes;
		std::vector<Report> reports;
	};
	const Case cases[] = {
		{ 0x41, "A", {} },
		{ 0xE9, "\xC3\xA9", {} },
		{ 0x20AC, "\xE2\x82\xAC", {} },
		{ 0x1F600, "\xF0\x9F\x98\x80", {} },
		// Text built unchecked keeps its values as far as some UTF-8 form can hold them.
		{ 0xD800, "\xED\xA0\x80", {} },
		{ 0x110000, "\xF4\x90\x80\x80", {} },
		{ 0x200000, "\xF8\x88\x80\x80\x80", { { false, "Invalid unicode codepoint (200000)" } } },
		{ 0x4000000, "\xFC\x84\x80\x80\x80\x80", { { false, "Invalid unicode codepoint (4000000)" } } },
		{ 0x80000000, "\xEF\xBF\xBD", { { true, "Invalid unicode codepoint (80000000), cannot represent as UTF-8" }, { true, "Non scalar value (80000000)" } } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << std::hex << (uint32_t)c.cp);
		const String s = code_points({ c.cp });
		testing::internal::CaptureStdout();
		const CharString cs = s.utf8();
		EXPECT_EQ(testing::internal::GetCapturedStdout(), report_lines(c.reports));
		EXPECT_EQ(std::string(cs.get_data(), cs.length()), c.bytes);
	}
}

TEST(StringEncoding, Utf8CharacterLengthMap) {
	Vector<uint8_t> lengths;
	const CharString cs = String(U"a\u00E9\u20AC\U0001F600").utf8(&lengths);
	EXPECT_EQ(cs.length(), 10);
	EXPECT_EQ(to_bytes(lengths), (std::vector<uint8_t>{ 1, 2, 3, 4 }));

	String().utf8(&lengths);
	EXPECT_EQ(lengths.size(), 0);
}

TEST(StringEncoding, Utf16EncodingTable) {
	struct Case {
		char32_t cp;
		std::u16string units;
		std::vector<Report> reports;
	};
	const Case cases[] = {
		{ 0x41, u"A", {} },
		{ 0xFFFF, { 0xFFFF }, {} },
		{ 0x1F600, { 0xD83D, 0xDE00 }, {} },
		{ 0x10FFFF, { 0xDBFF, 0xDFFF }, {} },
		{ 0xD800, { 0xD800 }, { { false, "Unpaired surrogate (d800)" } } },
		{ 0x110000, { 0xFFFD }, { { true, "Invalid unicode codepoint (110000), cannot represent as UTF-16" } } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << std::hex << (uint32_t)c.cp);
		const String s = code_points({ c.cp });
		testing::internal::CaptureStdout();
		const Char16String cs = s.utf16();
		EXPECT_EQ(testing::internal::GetCapturedStdout(), report_lines(c.reports));
		EXPECT_EQ(std::u16string(cs.get_data(), cs.length()), c.units);
	}
}

// Every boundary value of both forms decodes back to itself.
TEST(StringEncoding, RoundTripsAtEncodingBoundaries) {
	const std::u32string cps = { 0x1, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF };
	const String s = code_points(cps);
	ASSERT_TRUE(s.is_valid_string());

	const CharString u8 = s.utf8();
	String from_utf8;
	EXPECT_EQ(from_utf8.append_utf8(u8.get_data(), (int)u8.length()), OK);
	EXPECT_EQ(from_utf8, s);

	const Char16String u16 = s.utf16();
	String from_utf16;
	EXPECT_EQ(from_utf16.append_utf16(u16.get_data(), (int)u16.length()), OK);
	EXPECT_EQ(from_utf16, s);
}

// Arbitrary input never yields an invalid string, and what it yields survives re-encoding.
TEST(StringEncoding, RandomInputDecodesToValidText) {
	std::mt19937 rng(1234);
	testing::internal::CaptureStdout();
	for (int round = 0; round < 2000; round++) {
		const int len = (int)(rng() % 12);
		// Bias towards the bytes and units that start or continue sequences.
		std::string bytes;
		std::u16string units;
		for (int i = 0; i < len; i++) {
			const uint32_t r = rng();
			bytes += (char)((r & 1) ? 0x80 + (r >> 8) % 0x80 : (r >> 8) % 0x100);
			units += (char16_t)((r & 1) ? 0xD800 + (r >> 8) % 0x800 : (r >> 8) % 0x10000);
		}
		String from_utf8;
		from_utf8.append_utf8(bytes.data(), len);
		String from_utf16;
		from_utf16.append_utf16(units.data(), len);
		for (const String &s : { from_utf8, from_utf16 }) {
			ASSERT_TRUE(s.is_valid_string()) << "round " << round;
			String again;
			ASSERT_EQ(again.append_utf8(s.utf8().get_data()), OK) << "round " << round;
			ASSERT_EQ(again, s) << "round " << round;
		}
	}
	testing::internal::GetCapturedStdout();
}

// --- Byte arrays ---

TEST(StringEncoding, ByteArraysHaveNoTerminator) {
	const String empty;
	EXPECT_TRUE(empty.to_ascii_buffer().is_empty());
	EXPECT_TRUE(empty.to_utf8_buffer().is_empty());
	EXPECT_TRUE(empty.to_utf16_buffer().is_empty());
	EXPECT_TRUE(empty.to_utf32_buffer().is_empty());
	EXPECT_TRUE(empty.to_wchar_buffer().is_empty());

	EXPECT_EQ(to_bytes(String(U"\u00E9").to_utf8_buffer()), (std::vector<uint8_t>{ 0xC3, 0xA9 }));
	EXPECT_EQ(to_bytes(String(U"A\U0001F600").to_utf16_buffer()), (std::vector<uint8_t>{ 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE }));
	EXPECT_EQ(to_bytes(String("A").to_utf32_buffer()), (std::vector<uint8_t>{ 0x41, 0, 0, 0 }));
	EXPECT_EQ(to_bytes(String(U"\U0001F600").to_wchar_buffer()), (std::vector<uint8_t>{ 0x00, 0xF6, 0x01, 0x00 }));

	testing::internal::CaptureStdout();
	EXPECT_EQ(to_bytes(String(U"A\u00E9").to_ascii_buffer()), (std::vector<uint8_t>{ 0x41, 0x20 }));
	testing::internal::GetCapturedStdout();
}

} // namespace
