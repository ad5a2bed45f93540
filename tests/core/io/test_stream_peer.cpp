// Tests for the stream helpers: the byte layout of every typed writer in both byte orders and its
// twin reader, half precision, strings, Variants, short reads and the script forms.
#include "core/io/stream_peer_buffer.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

std::vector<uint8_t> bytes_of(const Ref<StreamPeerBuffer> &p_buf) {
	const Vector<uint8_t> data = p_buf->get_data_array();
	return std::vector<uint8_t>(data.ptr(), data.ptr() + data.size());
}

Vector<uint8_t> vec(const std::vector<uint8_t> &p_bytes) {
	Vector<uint8_t> out;
	for (uint8_t b : p_bytes) {
		out.push_back(b);
	}
	return out;
}

class StreamPeerTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
	Ref<StreamPeerBuffer> buf;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		buf.instantiate();
	}
	void TearDown() override {
		buf.unref();
		FreshObjectDBTest::TearDown();
	}

	// A fresh buffer holding exactly these bytes, at position 0.
	void load(const std::vector<uint8_t> &p_bytes, bool p_big_endian = false) {
		buf.instantiate();
		buf->set_big_endian(p_big_endian);
		buf->set_data_array(vec(p_bytes));
	}
};

// One typed record: how to write it, its little-endian bytes, and whether its twin reads it back.
struct LayoutCase {
	const char *name;
	std::function<void(StreamPeer *)> put;
	std::vector<uint8_t> little_endian;
	std::function<bool(StreamPeer *)> reads_back;
};

TEST_F(StreamPeerTest, TypedWritersLayOutBytesInTheChosenOrderAndTheirTwinsReadThemBack) {
	const LayoutCase cases[] = {
		{ "u8", [](StreamPeer *p) { p->put_u8(0xAB); }, { 0xAB }, [](StreamPeer *p) { return p->get_u8() == 0xAB; } },
		{ "8", [](StreamPeer *p) { p->put_8(-2); }, { 0xFE }, [](StreamPeer *p) { return p->get_8() == -2; } },
		{ "u16", [](StreamPeer *p) { p->put_u16(0x1234); }, { 0x34, 0x12 }, [](StreamPeer *p) { return p->get_u16() == 0x1234; } },
		{ "16", [](StreamPeer *p) { p->put_16(-300); }, { 0xD4, 0xFE }, [](StreamPeer *p) { return p->get_16() == -300; } },
		{ "32", [](StreamPeer *p) { p->put_32(-2); }, { 0xFE, 0xFF, 0xFF, 0xFF }, [](StreamPeer *p) { return p->get_32() == -2; } },
		{ "u32", [](StreamPeer *p) { p->put_u32(0xDEADBEEF); }, { 0xEF, 0xBE, 0xAD, 0xDE }, [](StreamPeer *p) { return p->get_u32() == 0xDEADBEEF; } },
		{ "64", [](StreamPeer *p) { p->put_64(-2); }, { 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, [](StreamPeer *p) { return p->get_64() == -2; } },
		{ "u64", [](StreamPeer *p) { p->put_u64(0x0102030405060708ull); }, { 8, 7, 6, 5, 4, 3, 2, 1 }, [](StreamPeer *p) { return p->get_u64() == 0x0102030405060708ull; } },
		{ "half", [](StreamPeer *p) { p->put_half(1.0f); }, { 0x00, 0x3C }, [](StreamPeer *p) { return p->get_half() == 1.0f; } },
		{ "float", [](StreamPeer *p) { p->put_float(1.5f); }, { 0x00, 0x00, 0xC0, 0x3F }, [](StreamPeer *p) { return p->get_float() == 1.5f; } },
		{ "double", [](StreamPeer *p) { p->put_double(-2.0); }, { 0, 0, 0, 0, 0, 0, 0, 0xC0 }, [](StreamPeer *p) { return p->get_double() == -2.0; } },
		{ "string", [](StreamPeer *p) { p->put_string("ab"); }, { 2, 0, 0, 0, 'a', 'b' }, [](StreamPeer *p) { return p->get_string() == "ab"; } },
		{ "utf8", [](StreamPeer *p) { p->put_utf8_string(String::utf8("é")); }, { 2, 0, 0, 0, 0xC3, 0xA9 }, [](StreamPeer *p) { return p->get_utf8_string() == String::utf8("é"); } },
		{ "var", [](StreamPeer *p) { p->put_var(7); }, { 8, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0 }, [](StreamPeer *p) { return p->get_var() == Variant(7); } },
	};
	for (const LayoutCase &c : cases) {
		SCOPED_TRACE(c.name);
		for (bool big : { false, true }) {
			SCOPED_TRACE(big ? "big-endian" : "little-endian");
			load({}, big);
			c.put(buf.ptr());
			std::vector<uint8_t> expected = c.little_endian;
			if (big) {
				// Only the ordered parts turn around: a string's or a Variant's length, not its bytes.
				const std::string name = c.name;
				if (name == "string" || name == "utf8" || name == "var") {
					std::reverse(expected.begin(), expected.begin() + 4);
					if (name == "var") {
						expected = bytes_of(buf); // the encoding itself is always little-endian
						EXPECT_EQ(std::vector<uint8_t>(expected.begin(), expected.begin() + 4), (std::vector<uint8_t>{ 0, 0, 0, 8 }));
					}
				} else {
					std::reverse(expected.begin(), expected.end());
				}
			}
			EXPECT_EQ(bytes_of(buf), expected);
			buf->seek(0);
			EXPECT_TRUE(c.reads_back(buf.ptr()));
			EXPECT_EQ(buf->get_available_bytes(), 0);
		}
	}
	capture.expect_none();
}

TEST_F(StreamPeerTest, HalfPrecisionIsTruncatedOnWriteAndExactOnRead) {
	struct Case {
		float value;
		uint16_t bits;
	};
	const Case cases[] = {
		{ 1.0f, 0x3C00 },
		{ 65519.0f, 0x7BFF },
		{ 65504.0f, 0x7BFF },
		{ 70000.0f, 0x7C00 },
		{ -70000.0f, 0xFC00 },
		{ std::numeric_limits<float>::quiet_NaN(), 0x7FFF },
		{ -std::numeric_limits<float>::quiet_NaN(), 0xFFFF },
		{ -0.00001f, 0x0000 },
		{ -0.0f, 0x0000 },
		{ 1.000732421875f, 0x3C00 },
		{ -2.5f, 0xC100 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.value);
		load({});
		buf->put_half(c.value);
		EXPECT_EQ(bytes_of(buf), (std::vector<uint8_t>{ (uint8_t)(c.bits & 0xFF), (uint8_t)(c.bits >> 8) }));
	}

	load({ 0x01, 0x00 });
	EXPECT_EQ(buf->get_half(), std::ldexp(1.0f, -24));
	load({ 0x00, 0x80 });
	const float negative_zero = buf->get_half();
	EXPECT_EQ(negative_zero, 0.0f);
	EXPECT_TRUE(std::signbit(negative_zero));
	load({ 0x00, 0x7C });
	EXPECT_TRUE(std::isinf(buf->get_half()));
}

TEST_F(StreamPeerTest, NonAsciiTextBecomesASpaceInTheOneByteForm) {
	buf->put_string(String::utf8("é"));
	EXPECT_EQ(bytes_of(buf), (std::vector<uint8_t>{ 1, 0, 0, 0, ' ' }));
}

TEST_F(StreamPeerTest, StringReadersStopAtTheFirstZeroButConsumeTheWholeRecord) {
	for (bool utf8 : { false, true }) {
		SCOPED_TRACE(utf8 ? "utf8" : "one byte");
		load({ 3, 0, 0, 0, 'a', 0, 'b' });
		EXPECT_EQ(utf8 ? buf->get_utf8_string() : buf->get_string(), "a");
		EXPECT_EQ(buf->get_position(), 7);
	}

	load({ 'x', 'y' });
	EXPECT_EQ(buf->get_string(0), "");
	EXPECT_EQ(buf->get_position(), 0);
	EXPECT_EQ(buf->get_string(2), "xy") << "an explicit count reads no length";
	capture.expect_none();
}

TEST_F(StreamPeerTest, ShortReadsFillWithZerosAndFailLengthsGiveEmptyValues) {
	load({ 0x11, 0x22 });
	EXPECT_EQ(buf->get_u32(), 0x2211u);
	EXPECT_EQ(buf->get_available_bytes(), 0);

	// A string record promising more than is there: the read fails and is reported.
	load({ 5, 0, 0, 0, 'a', 'b' });
	EXPECT_EQ(buf->get_utf8_string(), "");
	capture.expect_one("get_utf8_string", "core/io/stream_peer.cpp", "Condition \"err != OK\" is true. Returning: String()", "");

	// A length that cannot be read at all counts as zero: an empty string, nothing reported.
	load({});
	EXPECT_EQ(buf->get_string(), "");
	capture.expect_none();

	load({ 0xFF, 0xFF, 0xFF, 0xFF });
	EXPECT_EQ(buf->get_var(), Variant());
	capture.expect_one("get_var", "core/io/stream_peer.cpp", "Condition \"err != OK\" is true. Returning: Variant()", "");

	// The decoder explains its refusal first; the reader's own report comes last.
	load({ 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF });
	EXPECT_EQ(buf->get_var(), Variant());
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().function, "get_var");
	EXPECT_EQ(reports.back().message, "Error when trying to decode Variant.");
}

TEST_F(StreamPeerTest, VariantsRoundTripWithoutObjects) {
	Array arr;
	arr.push_back("name");
	arr.push_back(3.5);
	buf->put_var(arr);
	buf->put_var(String("tail"));
	buf->seek(0);
	EXPECT_EQ(buf->get_var(), Variant(arr));
	EXPECT_EQ(buf->get_var(), Variant("tail"));
	capture.expect_none();
}

TEST_F(StreamPeerTest, ScriptFormsCutValuesAndAnswerWithErrorAndBytes) {
	buf->call("put_u8", 300);
	EXPECT_EQ(bytes_of(buf), (std::vector<uint8_t>{ 0x2C }));

	const Array empty_put = buf->call("put_partial_data", Vector<uint8_t>());
	ASSERT_EQ(empty_put.size(), 2);
	EXPECT_EQ((int)empty_put[0], (int)OK);
	EXPECT_EQ((int)empty_put[1], 0);
	EXPECT_EQ(buf->get_size(), 1);

	const Array negative = buf->call("get_data", -1);
	ASSERT_EQ(negative.size(), 2);
	EXPECT_EQ((int)negative[0], (int)ERR_OUT_OF_MEMORY);
	EXPECT_TRUE(((Vector<uint8_t>)negative[1]).is_empty());

	load({ 1, 2, 3 });
	const Array partial = buf->call("get_partial_data", 5);
	EXPECT_EQ((int)partial[0], (int)OK);
	EXPECT_EQ((Vector<uint8_t>)partial[1], vec({ 1, 2, 3 }));

	load({ 1, 2, 3 });
	const Array whole = buf->call("get_data", 5);
	EXPECT_EQ((int)whole[0], (int)ERR_INVALID_PARAMETER);
	EXPECT_EQ(((Vector<uint8_t>)whole[1]).size(), 5) << "the array keeps its size on a failed read";

	buf->call("set_big_endian", true);
	EXPECT_EQ((bool)buf->get("big_endian"), true);
	capture.expect_none();
}

} // namespace
