// Tests for named pipes and taken-over pipe descriptors: FIFO naming and ownership, non-blocking
// reads, a file in the way, one-sided objects, and writes to a pipe without a reader.
#include "drivers/unix/file_access_unix_pipe.h"

#include "tests/core/error/report_capture.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using quarn_test::OSUnixTest;

bool is_fifo(const char *p_path) {
	struct stat st;
	return stat(p_path, &st) == 0 && S_ISFIFO(st.st_mode);
}

using PipeTest = OSUnixTest;

TEST_F(PipeTest, NamedPipeLivesInTmpAndBelongsToItsMaker) {
	if (is_fifo("/tmp/my_chan")) {
		unlink("/tmp/my_chan"); // A leftover of an interrupted run.
	}
	Error err = FAILED;
	Ref<FileAccess> first = FileAccess::open("pipe://my/chan", FileAccess::READ, &err);
	ASSERT_EQ(err, OK);
	ASSERT_TRUE(first.is_valid());
	EXPECT_TRUE(is_fifo("/tmp/my_chan"));
	EXPECT_TRUE(first->is_open());
	EXPECT_EQ(first->get_path(), "pipe://my/chan");

	// A second object joins the same FIFO and sees what the first writes.
	Ref<FileAccess> second = FileAccess::open("pipe://my/chan", FileAccess::WRITE, &err);
	ASSERT_EQ(err, OK);
	const uint8_t data[10] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
	ASSERT_TRUE(first->store_buffer(data, 10));
	EXPECT_EQ(second->get_length(), 10u);
	uint8_t got[10] = {};
	EXPECT_EQ(second->get_buffer(got, 10), 10u);
	EXPECT_EQ(second->get_error(), OK);
	EXPECT_EQ(got[9], 10);

	// Only the maker removes the file.
	second->close();
	EXPECT_TRUE(is_fifo("/tmp/my_chan"));
	first->close();
	EXPECT_FALSE(is_fifo("/tmp/my_chan"));
}

TEST_F(PipeTest, EmptyPipeReadsNothingAtOnce) {
	Ref<FileAccess> pipe = FileAccess::open("pipe://quarn_test/empty_" + String::num_int64(getpid()), FileAccess::READ);
	ASSERT_TRUE(pipe.is_valid());
	uint8_t buf[4];
	EXPECT_EQ(pipe->get_buffer(buf, 4), 0u);
	EXPECT_EQ(pipe->get_error(), ERR_FILE_CANT_READ);
	// A pipe has no position, end or size on disk.
	pipe->seek(3);
	EXPECT_EQ(pipe->get_position(), 0u);
	EXPECT_FALSE(pipe->eof_reached());
	EXPECT_FALSE(pipe->file_exists("pipe://quarn_test/empty"));
	EXPECT_EQ(pipe->resize(3), ERR_UNAVAILABLE);
}

TEST_F(PipeTest, RegularFileInTheWayIsLeftAlone) {
	const std::string name = "quarn_test_file_" + std::to_string(getpid());
	const std::string host = "/tmp/" + name;
	FILE *f = fopen(host.c_str(), "w");
	ASSERT_NE(f, nullptr);
	fputs("keep", f);
	fclose(f);

	ReportCapture capture;
	Error err = OK;
	Ref<FileAccess> pipe = FileAccess::open("pipe://" + String::utf8(name.c_str()), FileAccess::READ, &err);
	EXPECT_EQ(err, ERR_ALREADY_IN_USE);
	EXPECT_TRUE(pipe.is_null());
	capture.expect_one("open_internal", "drivers/unix/file_access_unix_pipe.cpp", "Condition \"!(((st.st_mode) & 0170000) == 0010000)\" is true. Returning: ERR_ALREADY_IN_USE", "Pipe name is already used by file.");
	struct stat st;
	ASSERT_EQ(stat(host.c_str(), &st), 0);
	EXPECT_TRUE(S_ISREG(st.st_mode));
	EXPECT_EQ(st.st_size, 4);
	unlink(host.c_str());
}

TEST_F(PipeTest, ReadOnlySideAnswersNotOpenAndRefusesWrites) {
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	Ref<FileAccessUnixPipe> reader;
	reader.instantiate();
	ASSERT_EQ(reader->open_existing(fds[0], -1, false), OK);
	EXPECT_FALSE(reader->is_open());
	ASSERT_EQ(write(fds[1], "abc", 3), 3);
	uint8_t got[3] = {};
	EXPECT_EQ(reader->get_buffer(got, 3), 3u);
	EXPECT_EQ(got[2], 'c');

	ReportCapture capture;
	EXPECT_FALSE(reader->store_buffer(got, 3));
	capture.expect_one("store_buffer", "drivers/unix/file_access_unix_pipe.cpp", "Condition \"fd[1] < 0\" is true. Returning: false", "Pipe must be opened before use.");
	close(fds[1]);
}

TEST_F(PipeTest, WriteWithoutAReaderFailsAndTheProcessLives) {
	int to_nowhere[2];
	ASSERT_EQ(pipe(to_nowhere), 0);
	close(to_nowhere[0]);
	Ref<FileAccessUnixPipe> writer;
	writer.instantiate();
	ASSERT_EQ(writer->open_existing(-1, to_nowhere[1], false), OK);
	const uint8_t data[2] = { 1, 2 };
	EXPECT_FALSE(writer->store_buffer(data, 2));
	EXPECT_EQ(writer->get_error(), ERR_FILE_CANT_WRITE);
	// The write side is closed with the object even though it has no read side.
	writer->close();
	EXPECT_EQ(fcntl(to_nowhere[1], F_GETFD), -1);
}

TEST_F(PipeTest, ChecksBeforeOpening) {
	Ref<FileAccessUnixPipe> closed;
	closed.instantiate();
	ReportCapture capture;
	EXPECT_EQ(closed->get_length(), 0u);
	capture.expect_one("get_length", "drivers/unix/file_access_unix_pipe.cpp", "Condition \"fd[0] < 0\" is true. Returning: 0", "Pipe must be opened before use.");
	uint8_t b;
	EXPECT_EQ(closed->get_buffer(&b, 1), (uint64_t)-1);
	capture.expect_one("get_buffer", "drivers/unix/file_access_unix_pipe.cpp", "Condition \"fd[0] < 0\" is true. Returning: -1", "Pipe must be opened before use.");
}

} // namespace
