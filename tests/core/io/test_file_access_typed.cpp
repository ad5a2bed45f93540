// Tests for the typed reads and writes every file accessor shares: byte order, half precision,
// reals, lines, tokens, CSV records, counted strings, whole-file text, byte vectors and engine
// values.
#include "core/io/file_access.h"

#include "tests/core/io/file_access_fixture.h"
#include "tests/core/io/memory_file_access.h"

#include <cmath>
#include <limits>

namespace {

using quarn_test::str;

std::vector<uint8_t> bytes_of(const std::string &p_text) {
	return std::vector<uint8_t>(p_text.begin(), p_text.end());
}

class FileAccessTypedTest : public quarn_test::FileAccessFixture {
protected:
	Ref<MemoryFileAccess> f;

	void SetUp() override {
		FileAccessFixture::SetUp();
		f.instantiate();
		f->path = "mem://test.txt";
	}
	void TearDown() override {
		f.unref();
		FileAccessFixture::TearDown();
	}

	void reading(const std::string &p_text) { f->set_bytes(bytes_of(p_text)); }
	std::string written() const { return std::string(f->bytes.begin(), f->bytes.end()); }
};

TEST_F(FileAccessTypedTest, IntegersFollowTheByteOrderFlag) {
	f->set_big_endian(true);
	EXPECT_TRUE(f->store_16(258));
	EXPECT_EQ(f->bytes, (std::vector<uint8_t>{ 1, 2 }));
	f->seek(0);
	EXPECT_EQ(f->get_16(), 258);

	f->set_bytes({});
	f->set_big_endian(false);
	EXPECT_TRUE(f->store_16(258));
	EXPECT_EQ(f->bytes, (std::vector<uint8_t>{ 2, 1 }));
	f->seek(0);
	EXPECT_EQ(f->get_16(), 258);

	f->set_bytes({});
	f->store_64(0x0102030405060708ull);
	f->seek(0);
	EXPECT_EQ(f->get_64(), 0x0102030405060708ull);
	EXPECT_EQ(f->bytes[0], 8);
}

TEST_F(FileAccessTypedTest, ShortReadLeavesZeroInTheMissingBytes) {
	f->set_bytes({ 0x34, 0x12 });
	EXPECT_EQ(f->get_32(), 0x1234u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
}

TEST_F(FileAccessTypedTest, HalfPrecisionNarrowsByTruncationAndWidensExactly) {
	struct Case {
		float value;
		uint16_t bits;
	};
	const Case cases[] = {
		{ 65504.0f, 0x7BFF },
		{ 65536.0f, 0x7C00 },
		{ -1e-5f, 0x0000 },
		{ std::numeric_limits<float>::quiet_NaN(), 0x7FFF },
		{ -std::numeric_limits<float>::infinity(), 0xFC00 },
		{ 1.5f, 0x3E00 },
		{ -2.0f, 0xC000 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.value);
		f->set_bytes({});
		EXPECT_TRUE(f->store_half(c.value));
		f->seek(0);
		EXPECT_EQ(f->get_16(), c.bits);
	}

	// The smallest subnormal half widens to 2^-24.
	f->set_bytes({ 0x01, 0x00 });
	EXPECT_EQ(f->get_half(), std::ldexp(1.0f, -24));
	f->set_bytes({ 0x00, 0x3E });
	EXPECT_EQ(f->get_half(), 1.5f);
}

TEST_F(FileAccessTypedTest, RealsAreWrittenAsFloatsAndReadAsTheFlagSays) {
	f->real_is_double = true;
	EXPECT_TRUE(f->store_real(2.5f));
	EXPECT_EQ(f->bytes.size(), 4u);

	f->set_bytes({});
	f->store_double(2.5);
	f->seek(0);
	EXPECT_EQ(f->get_real(), 2.5f);
	EXPECT_EQ(f->get_position(), 8u);
}

TEST_F(FileAccessTypedTest, LinesEndAtLfCrOrCrLf) {
	struct Case {
		const char *name;
		std::string bytes;
		std::vector<std::string> lines;
	};
	const Case cases[] = {
		{ "lone CR", "a\rb", { "a", "b", "" } },
		{ "CR LF", "a\r\nb", { "a", "b", "" } },
		{ "no final break", "a\nlast", { "a", "last", "" } },
		{ "empty lines", "\n\nx\n", { "", "", "x", "" } },
		{ "byte order mark", "\xEF\xBB\xBFx\ny", { "x", "y" } },
		{ "zero byte", std::string("a\0b", 3), { "a", "b" } },
		{ "empty file", "", { "" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		reading(c.bytes);
		for (const std::string &line : c.lines) {
			EXPECT_EQ(str(f->get_line()), line);
		}
	}

	// A lone CR leaves the next byte unread.
	reading("a\rb");
	f->get_line();
	EXPECT_EQ(f->get_8(), 'b');

	// Lines longer than the call's own buffer move to the heap.
	const std::string long_line(1000, 'x');
	reading(long_line + "\nz");
	EXPECT_EQ(str(f->get_line()), long_line);
	EXPECT_EQ(str(f->get_line()), "z");
}

TEST_F(FileAccessTypedTest, TokensAreSeparatedByControlsAndSpaces) {
	reading("  ab\tc");
	EXPECT_EQ(str(f->get_token()), "ab");
	EXPECT_EQ(str(f->get_token()), "c");
	EXPECT_EQ(str(f->get_token()), "");
}

TEST_F(FileAccessTypedTest, CsvRecordsSplitOutsideQuotes) {
	struct Case {
		const char *name;
		std::string bytes;
		std::vector<std::string> fields;
		bool unclosed;
	};
	const Case cases[] = {
		{ "quoted delimiter and doubled quote", "a,\"b,c\",\"d\"\"e\"\n", { "a", "b,c", "d\"e" }, false },
		{ "field spanning lines", "\"x\r\ny\",z\n", { "x\ny", "z" }, false },
		{ "delimiters only", ",,", { "", "", "" }, false },
		{ "empty file", "", { "" }, false },
		{ "unclosed quote", "a,\"bc\nd", { "a", "bc\nd" }, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		reading(c.bytes);
		const Vector<String> fields = f->get_csv_line(",");
		std::vector<std::string> got;
		for (const String &field : fields) {
			got.push_back(str(field));
		}
		EXPECT_EQ(got, c.fields);
		if (c.unclosed) {
			capture.expect_one("get_csv_line", "core/io/file_access_typed.cpp", "Reached end of file before closing '\"' in CSV file 'mem://test.txt'.", "", ERR_HANDLER_WARNING);
		} else {
			capture.expect_none();
		}
	}

	reading("a;b\n");
	EXPECT_EQ(f->get_csv_line(";").size(), 2);

	EXPECT_TRUE(f->get_csv_line(",,").is_empty());
	capture.expect_one("get_csv_line", "core/io/file_access_typed.cpp", "Condition \"p_delim.length() != 1\" is true. Returning: Vector<String>()", "Only single character delimiters are supported to parse CSV lines.");
	EXPECT_TRUE(f->get_csv_line("\"").is_empty());
	capture.expect_one("get_csv_line", "core/io/file_access_typed.cpp", "Condition \"p_delim[0] == '\"'\" is true. Returning: Vector<String>()", "The double quotation mark character (\") is not supported as a delimiter for CSV lines.");
}

TEST_F(FileAccessTypedTest, CsvValuesAreQuotedOnlyWhenTheyMustBe) {
	struct Case {
		std::vector<const char *> values;
		std::string line;
	};
	const Case cases[] = {
		{ { "a", "b\"c", "d;e" }, "a;\"b\"\"c\";\"d;e\"\n" },
		{ { "x\ny" }, "\"x\ny\"\n" },
		{ { "\r" }, "\r\n" },
		{ {}, "\n" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.line);
		f->set_bytes({});
		Vector<String> values;
		for (const char *v : c.values) {
			values.push_back(v);
		}
		EXPECT_TRUE(f->store_csv_line(values, ";"));
		EXPECT_EQ(written(), c.line);
	}

	f->set_bytes({});
	EXPECT_FALSE(f->store_csv_line({ "a" }, ";;"));
	EXPECT_TRUE(f->bytes.empty());
	capture.expect_one("store_csv_line", "core/io/file_access_typed.cpp", "Condition \"p_delim.length() != 1\" is true. Returning: false", "");
}

TEST_F(FileAccessTypedTest, StringsAndCountedStrings) {
	EXPECT_TRUE(f->store_string(""));
	EXPECT_TRUE(f->bytes.empty());

	EXPECT_TRUE(f->store_pascal_string(""));
	EXPECT_EQ(f->bytes, (std::vector<uint8_t>{ 0, 0, 0, 0 }));

	f->set_bytes({});
	EXPECT_TRUE(f->store_pascal_string(String::utf8("h\xC3\xA9llo")));
	EXPECT_TRUE(f->store_line("next"));
	f->seek(0);
	EXPECT_EQ(f->get_32(), 6u);
	f->seek(0);
	EXPECT_EQ(str(f->get_pascal_string()), "h\xC3\xA9llo");
	EXPECT_EQ(str(f->get_line()), "next");

	// A count larger than the file decodes what is there.
	f->set_bytes({ 0xff, 0xff, 0xff, 0x7f, 'a', 'b' });
	EXPECT_EQ(str(f->get_pascal_string()), "ab");
	capture.expect_none();
}

TEST_F(FileAccessTypedTest, WholeFileTextNeedsTheStartOfTheFile) {
	reading("hello");
	f->get_8();
	EXPECT_EQ(str(f->get_as_utf8_string()), "");
	capture.expect_one("get_as_utf8_string", "core/io/file_access_typed.cpp", "Condition \"r != len\" is true. Returning: String()", "");

	f->seek(2);
	EXPECT_EQ(str(f->get_as_text()), "hello");
	EXPECT_EQ(f->get_position(), 2u);
}

TEST_F(FileAccessTypedTest, ByteVectors) {
	reading("abc");
	EXPECT_TRUE(f->get_buffer(-1).is_empty());
	capture.expect_one("get_buffer", "core/io/file_access_typed.cpp", "Condition \"p_length < 0\" is true. Returning: data", "Length of buffer cannot be smaller than 0.");
	EXPECT_TRUE(f->get_buffer(0).is_empty());
	EXPECT_EQ(f->get_buffer(10).size(), 3);

	f->set_bytes({});
	EXPECT_TRUE(f->store_buffer(PackedByteArray()));
	const PackedByteArray data = { 1, 2, 3 };
	EXPECT_TRUE(f->store_buffer(data));
	EXPECT_EQ(f->bytes, (std::vector<uint8_t>{ 1, 2, 3 }));
}

TEST_F(FileAccessTypedTest, ValuesRoundTripBehindTheirLength) {
	Dictionary dict;
	dict["n"] = 42;
	dict["pi"] = 3.5;
	dict["name"] = "quarn";
	EXPECT_TRUE(f->store_var(dict));
	EXPECT_TRUE(f->store_var(String("tail")));
	f->seek(0);
	EXPECT_EQ(f->get_var(), Variant(dict));
	EXPECT_EQ(f->get_var(), Variant("tail"));
	capture.expect_none();

	// "abc" encodes to 12 bytes; the length in front follows the byte order flag.
	f->set_bytes({});
	f->set_big_endian(true);
	EXPECT_TRUE(f->store_var("abc"));
	EXPECT_EQ(std::vector<uint8_t>(f->bytes.begin(), f->bytes.begin() + 4), (std::vector<uint8_t>{ 0, 0, 0, 12 }));
	f->seek(0);
	EXPECT_EQ(f->get_var(), Variant("abc"));
}

TEST_F(FileAccessTypedTest, CorruptValueLengthsGiveNilWithAReport) {
	f->store_var(Array());
	// A length far past the end of the file is refused before anything is allocated.
	f->bytes[0] = 0xff;
	f->bytes[1] = 0xff;
	f->bytes[2] = 0xff;
	f->bytes[3] = 0x7f;
	f->seek(0);
	EXPECT_EQ(f->get_var(), Variant());
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].function, "get_var");
	EXPECT_EQ(reports[0].message, "Stored value length 2147483647 is larger than the 8 bytes left in the file.");

	// A length that fits but bytes that do not decode.
	f->set_bytes({ 4, 0, 0, 0, 0xff, 0xff, 0xff, 0xff });
	EXPECT_EQ(f->get_var(), Variant());
	EXPECT_TRUE(capture.contains("Error when trying to decode Variant."));
	capture.take();
}

} // namespace
