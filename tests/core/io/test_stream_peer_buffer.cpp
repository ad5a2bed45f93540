// Tests for the in-memory stream: the shared position, seeking, shrinking below the position,
// short reads and the sharing of contents between copies.
#include "core/io/stream_peer_buffer.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

namespace {

class StreamPeerBufferTest : public FreshObjectDBTest {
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

	void fill(int p_count) {
		for (int i = 0; i < p_count; i++) {
			buf->put_u8((uint8_t)(i + 1));
		}
	}
};

TEST_F(StreamPeerBufferTest, WritesAdvanceOnePositionThatReadsShare) {
	buf->put_u32(7);
	EXPECT_EQ(buf->get_size(), 4);
	EXPECT_EQ(buf->get_position(), 4);
	EXPECT_EQ(buf->get_available_bytes(), 0);
	buf->seek(0);
	EXPECT_EQ(buf->get_u32(), 7u);

	// Writing inside the contents overwrites without growing.
	buf->seek(1);
	const uint8_t b = 9;
	EXPECT_EQ(buf->put_data(&b, 1), OK);
	EXPECT_EQ(buf->get_size(), 4);
	EXPECT_EQ(buf->get_data_array()[1], 9);

	EXPECT_EQ(buf->put_data(&b, 0), OK);
	EXPECT_EQ(buf->put_data(&b, -3), OK);
	EXPECT_EQ(buf->get_position(), 2);
	capture.expect_none();
}

TEST_F(StreamPeerBufferTest, SeekOutsideTheContentsIsReportedAndIgnored) {
	fill(4);
	buf->seek(4);
	EXPECT_EQ(buf->get_position(), 4);
	capture.expect_none();

	buf->seek(2);
	buf->seek(5);
	capture.expect_one("seek", "core/io/stream_peer_buffer.cpp", "Condition \"p_pos > data.size()\" is true.", "");
	buf->seek(-1);
	capture.expect_one("seek", "core/io/stream_peer_buffer.cpp", "Condition \"p_pos < 0\" is true.", "");
	EXPECT_EQ(buf->get_position(), 2);
}

TEST_F(StreamPeerBufferTest, ShortReadsConsumeWhatIsThere) {
	fill(5);
	buf->seek(2);
	uint8_t out[5] = {};
	EXPECT_EQ(buf->get_data(out, 5), ERR_INVALID_PARAMETER);
	EXPECT_EQ(out[0], 3);
	EXPECT_EQ(out[2], 5);
	EXPECT_EQ(buf->get_position(), 5);

	buf->seek(2);
	int received = -1;
	EXPECT_EQ(buf->get_partial_data(out, 5, received), OK);
	EXPECT_EQ(received, 3);
	EXPECT_EQ(buf->get_partial_data(out, 5, received), OK);
	EXPECT_EQ(received, 0) << "reading at the end is not an error";
	capture.expect_none();
}

TEST_F(StreamPeerBufferTest, ShrinkingBelowThePositionLeavesAGapThatTheNextWriteZeroes) {
	fill(10);
	buf->seek(8);
	buf->resize(2);
	EXPECT_EQ(buf->get_available_bytes(), -6);
	uint8_t out[4];
	int received = -1;
	EXPECT_EQ(buf->get_partial_data(out, 4, received), OK);
	EXPECT_EQ(received, 0);

	const uint8_t b = 0xEE;
	EXPECT_EQ(buf->put_data(&b, 1), OK);
	const Vector<uint8_t> data = buf->get_data_array();
	ASSERT_EQ(data.size(), 9);
	EXPECT_EQ(data[0], 1);
	EXPECT_EQ(data[1], 2);
	for (int i = 2; i < 8; i++) {
		EXPECT_EQ(data[i], 0) << "byte " << i;
	}
	EXPECT_EQ(data[8], 0xEE);

	buf->resize(12);
	EXPECT_EQ(buf->get_data_array()[11], 0) << "growth adds zeros";
	EXPECT_EQ(buf->get_position(), 9);
}

TEST_F(StreamPeerBufferTest, CopiesShareContentsUntilOneWrites) {
	fill(3);
	buf->set_big_endian(true);
	Ref<StreamPeerBuffer> copy = buf->duplicate();
	EXPECT_EQ(copy->get_position(), 0);
	EXPECT_FALSE(copy->is_big_endian_enabled());
	copy->put_u8(0x77);
	EXPECT_EQ(buf->get_data_array()[0], 1) << "the original is untouched";
	EXPECT_EQ(copy->get_data_array()[0], 0x77);

	Vector<uint8_t> outside = buf->get_data_array();
	buf->seek(0);
	buf->put_u8(0x55);
	EXPECT_EQ(outside[0], 1) << "an array handed out keeps its bytes";

	buf->seek(3);
	buf->set("data_array", outside);
	EXPECT_EQ(buf->get_position(), 0) << "setting the contents rewinds";
	buf->seek(2);
	buf->clear();
	EXPECT_EQ(buf->get_size(), 0);
	EXPECT_EQ(buf->get_position(), 0);
	capture.expect_none();
}

} // namespace
