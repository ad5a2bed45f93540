// Block-compressed files: layouts at the block boundaries, reads and seeks across blocks, the
// end-of-file rules, refused modes and damaged or hostile headers.
#include "core/io/file_access_compressed.h"

#include "tests/core/error/report_capture.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FileAccessCompressedTest : public quarn_test::UnixFileSystemTest {
protected:
	// Writes p_size bytes (byte i is i * 7 mod 251) through a compressed file and returns the path.
	std::string write_compressed(const std::string &p_name, uint64_t p_size, const String &p_magic = "QCPF", Compression::Mode p_mode = Compression::MODE_ZSTD) {
		const std::string path = project + "/" + p_name;
		Ref<FileAccessCompressed> fac;
		fac.instantiate();
		fac->configure(p_magic, p_mode, 4096);
		EXPECT_EQ(fac->reopen(s(path), FileAccess::WRITE), OK);
		std::vector<uint8_t> bytes(p_size);
		for (uint64_t i = 0; i < p_size; i++) {
			bytes[i] = uint8_t(i * 7 % 251);
		}
		// Two writes, the second rewriting a span inside the first, as a seeking writer does.
		fac->store_buffer(bytes.data(), p_size);
		if (p_size > 10) {
			fac->seek(5);
			fac->store_buffer(bytes.data() + 5, 5);
			fac->seek_end();
		}
		EXPECT_EQ(fac->get_length(), p_size);
		fac->close();
		return path;
	}

	Ref<FileAccessCompressed> open_compressed(const std::string &p_path, Error *r_error = nullptr) {
		Ref<FileAccessCompressed> fac;
		fac.instantiate();
		fac->configure("QCPF");
		const Error err = fac->reopen(s(p_path), FileAccess::READ);
		if (r_error) {
			*r_error = err;
		}
		return err == OK ? fac : Ref<FileAccessCompressed>();
	}

	static uint32_t word_at(const std::string &p_bytes, size_t p_offset) {
		uint32_t w;
		memcpy(&w, p_bytes.data() + p_offset, 4);
		return w;
	}
};

} // namespace

TEST_F(FileAccessCompressedTest, LayoutAtBlockBoundaries) {
	struct Case {
		uint64_t total;
		uint32_t blocks;
	};
	for (const Case &c : { Case{ 0, 1 }, Case{ 4096, 2 }, Case{ 5000, 2 } }) {
		SCOPED_TRACE(c.total);
		const std::string raw = read_file(write_compressed("f.bin", c.total));
		ASSERT_GE(raw.size(), 16u + 4 * c.blocks + 4);
		EXPECT_EQ(raw.substr(0, 4), "QCPF");
		EXPECT_EQ(word_at(raw, 4), uint32_t(Compression::MODE_ZSTD));
		EXPECT_EQ(word_at(raw, 8), 4096u);
		EXPECT_EQ(word_at(raw, 12), c.total);
		uint64_t sum = 0;
		for (uint32_t i = 0; i < c.blocks; i++) {
			sum += word_at(raw, 16 + 4 * i);
		}
		EXPECT_EQ(raw.size(), 16 + 4 * c.blocks + sum + 4) << "header, table, blocks and the closing magic, nothing else";
		EXPECT_EQ(raw.substr(raw.size() - 4), "QCPF");

		Ref<FileAccessCompressed> f = open_compressed(project + "/f.bin");
		ASSERT_TRUE(f.is_valid());
		EXPECT_EQ(f->get_length(), c.total);
		std::vector<uint8_t> back(c.total + 1);
		EXPECT_EQ(f->get_buffer(back.data(), c.total), c.total);
		for (uint64_t i = 0; i < c.total; i++) {
			ASSERT_EQ(back[i], uint8_t(i * 7 % 251)) << i;
		}
	}
}

TEST_F(FileAccessCompressedTest, SeeksAndTheEndOfFileRules) {
	write_compressed("f.bin", 5000);
	Ref<FileAccessCompressed> f = open_compressed(project + "/f.bin");
	ASSERT_TRUE(f.is_valid());
	f->seek(4100);
	EXPECT_EQ(f->get_position(), 4100u);
	EXPECT_EQ(f->get_8(), uint8_t(4100 * 7 % 251));

	uint8_t buf[1024];
	f->seek(4096);
	EXPECT_EQ(f->get_buffer(buf, 905), 904u);
	EXPECT_FALSE(f->eof_reached()) << "falling short by one byte leaves the flag to the next read";
	EXPECT_EQ(f->get_buffer(buf, 1), 0u);
	EXPECT_TRUE(f->eof_reached());

	f->seek(4096);
	EXPECT_FALSE(f->eof_reached());
	EXPECT_EQ(f->get_buffer(buf, 906), 904u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);

	f->seek(5000);
	EXPECT_EQ(f->get_buffer(buf, 1), 0u);
	EXPECT_TRUE(f->eof_reached());

	ReportCapture capture;
	f->seek(0);
	f->seek(5001);
	capture.expect_one("seek", "core/io/file_access_compressed.cpp", "Condition \"p_position > read_total\" is true.", "");
	EXPECT_EQ(f->get_position(), 0u);
}

TEST_F(FileAccessCompressedTest, EveryCompressingModeRoundTrips) {
	for (Compression::Mode mode : { Compression::MODE_FASTLZ, Compression::MODE_DEFLATE, Compression::MODE_ZSTD, Compression::MODE_GZIP }) {
		SCOPED_TRACE(int(mode));
		const std::string path = write_compressed("m.bin", 9000, "QCPF", mode);
		Ref<FileAccessCompressed> f = open_compressed(path);
		ASSERT_TRUE(f.is_valid());
		f->seek(8999);
		EXPECT_EQ(f->get_8(), uint8_t(8999 * 7 % 251));
	}
}

TEST_F(FileAccessCompressedTest, MagicModesAndMisuse) {
	// A short magic is padded with spaces on both sides of the format.
	const std::string raw = read_file(write_compressed("ab.bin", 10, "AB"));
	EXPECT_EQ(raw.substr(0, 4), "AB  ");
	Error err;
	EXPECT_TRUE(open_compressed(project + "/ab.bin", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_UNRECOGNIZED);

	ReportCapture capture;
	Ref<FileAccessCompressed> fac;
	fac.instantiate();
	EXPECT_EQ(fac->reopen(s(project + "/ab.bin"), FileAccess::READ_WRITE), ERR_UNAVAILABLE);
	capture.expect_one("open_internal", "core/io/file_access_compressed.cpp", "Condition \"p_mode_flags == READ_WRITE\" is true. Returning: ERR_UNAVAILABLE", "");
	fac->seek(0);
	capture.expect_one("seek", "core/io/file_access_compressed.cpp", "Condition \"f.is_null()\" is true.", "File must be opened before use.");

	write_compressed("f.bin", 100);
	Ref<FileAccessCompressed> f = open_compressed(project + "/f.bin");
	ASSERT_TRUE(f.is_valid());
	EXPECT_FALSE(f->store_8(1));
	capture.expect_one("store_buffer", "core/io/file_access_compressed.cpp", "Condition \"!writing\" is true. Returning: false", "File has not been opened in write mode.");

	// The wrappers through FileAccess.
	Ref<FileAccess> w = FileAccess::open_compressed(s(project + "/w.bin"), FileAccess::WRITE, FileAccess::COMPRESSION_DEFLATE);
	ASSERT_TRUE(w.is_valid());
	w->store_string("hello");
	w->close();
	Ref<FileAccess> r = FileAccess::open_compressed(s(project + "/w.bin"), FileAccess::READ, FileAccess::COMPRESSION_DEFLATE);
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ(r->get_as_utf8_string(), "hello");
	EXPECT_TRUE(FileAccess::open_compressed(s(project + "/missing.bin"), FileAccess::READ).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_NOT_FOUND);
	capture.take();
}

TEST_F(FileAccessCompressedTest, DamagedAndHostileHeadersAreRefused) {
	const auto header = [](uint32_t p_mode, uint32_t p_block, uint32_t p_total, const std::vector<uint32_t> &p_sizes, size_t p_tail) {
		std::string out = "QCPF";
		for (uint32_t w : { p_mode, p_block, p_total }) {
			out.append((const char *)&w, 4);
		}
		for (uint32_t w : p_sizes) {
			out.append((const char *)&w, 4);
		}
		out.append(p_tail, '\0');
		return out;
	};
	struct Case {
		const char *name;
		std::string bytes;
		const char *message;
	};
	const Case cases[] = {
		{ "block size 0", header(2, 0, 10, { 10 }, 10), "with block size 0, it is corrupted." },
		{ "block size beyond the maximum", header(2, 0x80000000u, 10, { 10 }, 10), "with block size 2147483648, it is corrupted." },
		{ "a table larger than the file", header(2, 1, 0xFFFFFFFFu, {}, 64), "its block table is larger than the file" },
		{ "a block larger than the file", header(2, 4096, 10, { 0x7FFFFFFFu }, 16), "its blocks extend past the end of the file" },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		write_file(project + "/bad.bin", c.bytes);
		Error err;
		EXPECT_TRUE(open_compressed(project + "/bad.bin", &err).is_null());
		EXPECT_EQ(err, ERR_FILE_CORRUPT);
		EXPECT_TRUE(capture.contains(c.message)) << testing::PrintToString(capture.texts());
		capture.take();
	}

	// A real file cut short: its block table now points past the end.
	const std::string good = read_file(write_compressed("whole.bin", 20000));
	write_file(project + "/cut.bin", good.substr(0, good.size() / 2));
	Error cut_err;
	EXPECT_TRUE(open_compressed(project + "/cut.bin", &cut_err).is_null());
	EXPECT_EQ(cut_err, ERR_FILE_CORRUPT);
	EXPECT_TRUE(capture.contains("its blocks extend past the end of the file")) << testing::PrintToString(capture.texts());
	capture.take();

	// A first block that does not decompress.
	write_file(project + "/bad.bin", header(2, 4096, 10, { 8 }, 8));
	Error err;
	EXPECT_TRUE(open_compressed(project + "/bad.bin", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
}
