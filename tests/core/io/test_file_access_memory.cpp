// In-memory files: the fixed window's reads, writes and seeks at its edges, and named buffers.
#include "core/io/file_access_memory.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/io/file_access_fixture.h"

#include <gtest/gtest.h>

namespace {

class FileAccessMemoryTest : public quarn_test::FileAccessFixture {
protected:
	uint8_t window[10] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
	Ref<FileAccessMemory> f;

	void SetUp() override {
		FileAccessFixture::SetUp();
		f.instantiate();
		ASSERT_EQ(f->open_custom(window, sizeof(window)), OK);
	}
	void TearDown() override {
		f.unref();
		FileAccessMemory::cleanup();
		FileAccessFixture::TearDown();
	}
};

} // namespace

TEST_F(FileAccessMemoryTest, ShortReadsAndWritesAtTheEndOfTheWindow) {
	ReportCapture capture;
	uint8_t out[4] = {};
	f->seek(8);
	EXPECT_EQ(f->get_buffer(out, 4), 2u);
	EXPECT_EQ(out[0], 8);
	EXPECT_EQ(out[1], 9);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.reports[0].text(), "Reading less data than requested");
	capture.take();

	const uint8_t in[4] = { 0xA, 0xB, 0xC, 0xD };
	f->seek(8);
	EXPECT_FALSE(f->store_buffer(in, 4));
	capture.expect_one("store_buffer", "core/io/file_access_memory.cpp", "Condition \"write < p_length\" is true. Returning: false", "Writing less data than requested.");
	EXPECT_EQ(window[8], 0xA);
	EXPECT_EQ(window[9], 0xB);
	EXPECT_EQ(f->get_position(), 10u);
}

TEST_F(FileAccessMemoryTest, SeeksStayInsideTheWindow) {
	ReportCapture capture;
	f->seek(10);
	EXPECT_EQ(f->get_position(), 10u);
	f->seek(11);
	capture.expect_one("seek", "core/io/file_access_memory.cpp", "Condition \"p_position > length\" is true.", "");
	EXPECT_EQ(f->get_position(), 10u);
	f->seek_end(-10);
	EXPECT_EQ(f->get_position(), 0u);
	f->seek_end(-11);
	capture.expect_one("seek_end", "core/io/file_access_memory.cpp", "Condition \"(int64_t)length + p_position < 0\" is true.", "");
	EXPECT_EQ(f->get_position(), 0u);
}

TEST_F(FileAccessMemoryTest, EmptyAndUnopenedWindows) {
	Ref<FileAccessMemory> empty;
	empty.instantiate();
	ReportCapture capture;
	EXPECT_FALSE(empty->is_open());
	EXPECT_EQ(empty->get_length(), 0u);
	capture.expect_one("get_length", "core/io/file_access_memory.cpp", "Parameter \"data\" is null.", "");

	const uint8_t nothing[1] = {};
	ASSERT_EQ(empty->open_custom(nothing, 0), OK);
	EXPECT_TRUE(empty->is_open());
	EXPECT_TRUE(empty->eof_reached());
	uint8_t out[2];
	EXPECT_EQ(empty->get_buffer(out, 2), 0u);
}

TEST_F(FileAccessMemoryTest, NamedBuffersOpenByPath) {
	make_settings("/p/game");
	ReportCapture capture;
	Ref<FileAccessMemory> by_name;
	by_name.instantiate();
	Vector<uint8_t> bytes;
	for (uint8_t b : { 7, 8, 9 }) {
		bytes.push_back(b);
	}
	// Registered under the project's global form of the name, and found by it.
	EXPECT_FALSE(by_name->file_exists("/p/game/data.bin"));
	FileAccessMemory::register_file("res://data.bin", bytes);
	EXPECT_TRUE(by_name->file_exists("/p/game/data.bin"));
	EXPECT_FALSE(by_name->file_exists("/p/game/other.bin"));

	ASSERT_EQ(by_name->reopen("/p/game/data.bin", FileAccess::READ), OK);
	EXPECT_EQ(by_name->get_length(), 3u);
	EXPECT_EQ(by_name->get_8(), 7);
	EXPECT_EQ(by_name->reopen("/p/game/other.bin", FileAccess::READ), ERR_FILE_NOT_FOUND);
	capture.expect_one("open_internal", "core/io/file_access_memory.cpp", "Condition \"!E\" is true. Returning: ERR_FILE_NOT_FOUND", "Can't find file '/p/game/other.bin'.");
	by_name.unref();
	FileAccessMemory::cleanup();
	EXPECT_FALSE(f->file_exists("/p/game/data.bin"));
	EXPECT_EQ(f->reopen("/p/game/data.bin", FileAccess::READ), ERR_FILE_NOT_FOUND);
	capture.expect_one("open_internal", "core/io/file_access_memory.cpp", "Parameter \"files\" is null.", "");
}
