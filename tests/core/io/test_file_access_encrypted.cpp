// Encrypted files: round trips with the stored layout, wrong keys and damage, hostile lengths,
// initialisation vectors, and the FileAccess entry points.
#include "core/io/file_access_encrypted.h"

#include "tests/core/error/report_capture.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

class FileAccessEncryptedTest : public quarn_test::UnixFileSystemTest {
protected:
	Vector<uint8_t> key = bytes(32, 5);

	static Vector<uint8_t> bytes(int p_count, uint8_t p_first) {
		Vector<uint8_t> out;
		for (int i = 0; i < p_count; i++) {
			out.push_back(uint8_t(p_first + i));
		}
		return out;
	}

	std::string write_encrypted(const std::string &p_name, const std::string &p_plain, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv = Vector<uint8_t>()) {
		const std::string path = project + "/" + p_name;
		Ref<FileAccess> f = FileAccess::open_encrypted(s(path), FileAccess::WRITE, p_key, p_iv);
		EXPECT_TRUE(f.is_valid()) << FileAccess::get_open_error();
		if (f.is_null()) {
			return "<null>";
		}
		f->store_buffer((const uint8_t *)p_plain.data(), p_plain.size());
		f->close();
		return read_file(path);
	}

	std::string read_back(const std::string &p_name, const Vector<uint8_t> &p_key, Error *r_error = nullptr) {
		Ref<FileAccess> f = FileAccess::open_encrypted(s(project + "/" + p_name), FileAccess::READ, p_key);
		if (r_error) {
			*r_error = FileAccess::get_open_error();
		}
		if (f.is_null()) {
			return "<null>";
		}
		std::string out(f->get_length(), '\0');
		f->get_buffer((uint8_t *)out.data(), out.size());
		return out;
	}
};

} // namespace

TEST_F(FileAccessEncryptedTest, RoundTripsWithTheStoredLayout) {
	struct Case {
		std::string plain;
		size_t ciphertext;
	};
	for (const Case &c : { Case{ "", 0 }, Case{ "seventeen bytes!!", 32 }, Case{ std::string(16, 'x'), 16 } }) {
		SCOPED_TRACE(c.plain.size());
		const std::string raw = write_encrypted("e.bin", c.plain, key);
		EXPECT_EQ(raw.substr(0, 4), "QNEC");
		ASSERT_EQ(raw.size(), 4 + 16 + 8 + 16 + c.ciphertext);
		uint64_t length;
		memcpy(&length, raw.data() + 20, 8);
		EXPECT_EQ(length, c.plain.size());
		EXPECT_EQ(read_back("e.bin", key), c.plain);
	}
}

TEST_F(FileAccessEncryptedTest, WrongKeysAndDamageAreDetected) {
	const std::string raw = write_encrypted("e.bin", "some secret text", key);
	ReportCapture capture;
	const std::string md5_message = "The MD5 sum of the decrypted file does not match the expected value. It could be that the file is corrupt, or that the provided decryption key is invalid.";

	Error err;
	EXPECT_EQ(read_back("e.bin", bytes(32, 6), &err), "<null>");
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ md5_message });
	capture.take();

	std::string flipped = raw;
	flipped[45] ^= 1;
	write_file(project + "/flipped.bin", flipped);
	EXPECT_EQ(read_back("flipped.bin", key, &err), "<null>");
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ md5_message });
	capture.take();

	// A stored length beyond the file, including one that would wrap when added to the position.
	for (uint64_t length : { uint64_t(1000), ~uint64_t(0) - 10 }) {
		std::string hostile = raw;
		memcpy(hostile.data() + 20, &length, 8);
		write_file(project + "/long.bin", hostile);
		EXPECT_EQ(read_back("long.bin", key, &err), "<null>");
		EXPECT_EQ(err, ERR_FILE_CORRUPT);
		EXPECT_FALSE(capture.contains("MD5")) << "refused before decrypting";
		capture.take();
	}

	write_file(project + "/plain.bin", "not encrypted at all, just text");
	EXPECT_EQ(read_back("plain.bin", key, &err), "<null>");
	EXPECT_EQ(err, ERR_FILE_UNRECOGNIZED);
	capture.take();

	EXPECT_EQ(read_back("e.bin", bytes(31, 0), &err), "<null>");
	EXPECT_EQ(err, ERR_INVALID_PARAMETER);
	capture.take();
}

TEST_F(FileAccessEncryptedTest, InitialisationVectors) {
	const Vector<uint8_t> iv = bytes(16, 100);
	EXPECT_EQ(write_encrypted("a.bin", "same data", key, iv), write_encrypted("b.bin", "same data", key, iv));
	EXPECT_NE(write_encrypted("c.bin", "same data", key), write_encrypted("d.bin", "same data", key));

	ReportCapture capture;
	EXPECT_TRUE(FileAccess::open_encrypted(s(project + "/e.bin"), FileAccess::WRITE, key, bytes(15, 0)).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_INVALID_PARAMETER);
	capture.take();
}

TEST_F(FileAccessEncryptedTest, PassPhrasesSeeksAndMisuse) {
	{
		Ref<FileAccess> f = FileAccess::open_encrypted_pass(s(project + "/p.bin"), FileAccess::WRITE, "pass phrase");
		ASSERT_TRUE(f.is_valid());
		f->store_string("0123456789");
	}
	Ref<FileAccess> f = FileAccess::open_encrypted_pass(s(project + "/p.bin"), FileAccess::READ, "pass phrase");
	ASSERT_TRUE(f.is_valid());
	f->seek(100);
	EXPECT_EQ(f->get_position(), 10u) << "a seek past the end lands on the end";
	EXPECT_EQ(f->get_8(), 0);
	EXPECT_TRUE(f->eof_reached());
	f->seek(3);
	EXPECT_EQ(f->get_8(), '3');

	ReportCapture capture;
	EXPECT_FALSE(f->store_8(1));
	capture.expect_one("store_buffer", "core/io/file_access_encrypted.cpp", "Condition \"!writing\" is true. Returning: false", "File has not been opened in write mode.");
	EXPECT_TRUE(FileAccess::open_encrypted_pass(s(project + "/p.bin"), FileAccess::READ, "other").is_null());
	capture.take();

	Ref<FileAccessEncrypted> again;
	again.instantiate();
	Ref<FileAccess> base = FileAccess::open(s(project + "/p.bin"), FileAccess::READ);
	ASSERT_EQ(again->open_and_parse_password(base, "pass phrase", FileAccessEncrypted::MODE_READ), OK);
	base->seek(0);
	EXPECT_EQ(again->open_and_parse(base, key, FileAccessEncrypted::MODE_READ), ERR_ALREADY_IN_USE);
	EXPECT_TRUE(capture.contains("Can't open file while another file from path '"));
	FileAccessEncrypted::deinitialize();
}
