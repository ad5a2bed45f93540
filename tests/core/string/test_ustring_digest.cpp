#include "core/string/ustring.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> to_std(const Vector<uint8_t> &p_bytes) {
	return std::vector<uint8_t>(p_bytes.ptr(), p_bytes.ptr() + p_bytes.size());
}

struct TextDigestCase {
	const char *utf8;
	const char *md5;
	const char *sha1;
	const char *sha256;
};

TEST(StringDigest, TextDigestsMatchPublishedVectors) {
	const TextDigestCase cases[] = {
		{ "", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
				"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
		{ "abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
				"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
		{ "message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3",
				"f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650" },
		// U+00E9 is hashed as its two UTF-8 bytes C3 A9.
		{ "\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f", nullptr, nullptr },
	};
	for (const TextDigestCase &c : cases) {
		SCOPED_TRACE(c.utf8);
		const String s = S(c.utf8);
		EXPECT_EQ(U8(s.md5_text()), c.md5);
		const std::vector<uint8_t> md5 = to_std(s.md5_buffer());
		EXPECT_EQ(md5.size(), 16u);
		EXPECT_EQ(U8(String::md5(md5.data())), c.md5);
		if (c.sha1) {
			EXPECT_EQ(U8(s.sha1_text()), c.sha1);
			EXPECT_EQ(U8(s.sha256_text()), c.sha256);
		}
		EXPECT_EQ(s.sha1_buffer().size(), 20);
		EXPECT_EQ(s.sha256_buffer().size(), 32);
	}
}

TEST(StringDigest, HexEncodeBuffer) {
	const uint8_t data[] = { 0x00, 0xFF, 0x10 };
	EXPECT_EQ(U8(String::hex_encode_buffer(data, 3)), "00ff10");
	EXPECT_EQ(U8(String::hex_encode_buffer(data, 0)), "");
}

struct HexDecodeCase {
	const char *text;
	std::vector<uint8_t> bytes;
	const char *error; // Null when accepted.
	const char *message;
};

TEST(StringDigest, HexDecode) {
	const HexDecodeCase cases[] = {
		{ "00ff10", { 0x00, 0xFF, 0x10 }, nullptr, nullptr },
		{ "00FF10", { 0x00, 0xFF, 0x10 }, nullptr, nullptr },
		{ "aB9c", { 0xAB, 0x9C }, nullptr, nullptr },
		{ "", {}, nullptr, nullptr },
		{ "abc", {}, "Condition \"length() % 2 != 0\" is true. Returning: Vector<uint8_t>()", "Hexadecimal string of uneven length." },
		{ "0g", {}, "Method/function failed. Returning: Vector<uint8_t>()", "Invalid hexadecimal character \"g\" at index 1." },
		// A bad character late in the text still gives no bytes at all.
		{ "0011 2", {}, "Method/function failed. Returning: Vector<uint8_t>()", "Invalid hexadecimal character \" \" at index 4." },
		{ "001122x3", {}, "Method/function failed. Returning: Vector<uint8_t>()", "Invalid hexadecimal character \"x\" at index 6." },
	};
	for (const HexDecodeCase &c : cases) {
		SCOPED_TRACE(c.text);
		ReportCapture capture;
		EXPECT_EQ(to_std(S(c.text).hex_decode()), c.bytes);
		if (c.error) {
			capture.expect_one("hex_decode", "core/string/ustring_digest.cpp", c.error, c.message);
		} else {
			capture.expect_none();
		}
	}
}

} // namespace
