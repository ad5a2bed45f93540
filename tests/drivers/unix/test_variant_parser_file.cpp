// Tests for the text value reader over real files: how far the file stream reads ahead, and UTF-8
// text decoded from the file's bytes.
#include "core/variant/variant_parser.h"

#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

class VariantParserFileTest : public quarn_test::UnixFileSystemTest {
protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }
};

// A reader that hands the rest of a file to another reader needs the unbuffered stream to have
// read nothing past what it handed out.
TEST_F(VariantParserFileTest, AnUnbufferedStreamReadsNothingAhead) {
	write_file(project + "/v.txt", "[1, 2] rest");
	for (bool buffered : { false, true }) {
		VariantParser::StreamFile stream;
		stream.file = FileAccess::open("res://v.txt", FileAccess::READ);
		ASSERT_TRUE(stream.file.is_valid());
		stream.buffered = buffered;
		Variant value;
		String message;
		int line = 0;
		ASSERT_EQ(VariantParser::parse(&stream, value, message, line), OK) << quarn_test::str(message);
		EXPECT_EQ(value, Variant(Array{ 1, 2 }));
		EXPECT_EQ(stream.file->get_position(), buffered ? 11u : 6u);
	}
}

TEST_F(VariantParserFileTest, StringsAndHeadersAreDecodedFromUtf8) {
	write_file(project + "/u.cfg", "[caf\xc3\xa9]\n\"cl\xc3\xa9\" = \"\xe2\x82\xac \\u00C3\\u00A9\"\n");
	VariantParser::StreamFile stream;
	stream.file = FileAccess::open("res://u.cfg", FileAccess::READ);
	ASSERT_TRUE(stream.file.is_valid());
	VariantParser::Tag tag;
	String key;
	Variant value;
	String message;
	int line = 0;
	ASSERT_EQ(VariantParser::parse_tag_assign_eof(&stream, line, message, tag, key, value, nullptr, true), OK);
	EXPECT_EQ(tag.name, String(U"caf\u00e9"));
	ASSERT_EQ(VariantParser::parse_tag_assign_eof(&stream, line, message, tag, key, value, nullptr, true), OK);
	EXPECT_EQ(key, String(U"cl\u00e9"));
	// Escapes up to 255 are bytes of the UTF-8 text in a file.
	EXPECT_EQ(value, Variant(String(U"\u20ac \u00e9")));
	EXPECT_EQ(VariantParser::parse_tag_assign_eof(&stream, line, message, tag, key, value, nullptr, true), ERR_FILE_EOF);
	EXPECT_EQ(line, 2);
}

} // namespace
