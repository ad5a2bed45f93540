// ZIP archives as packs: which archives mount, members read through FileAccess with seeking
// inside compressed members, member lookup with and without case, and unsafe member names.
#include "core/io/file_access_zip.h"

#include "tests/core/io/pack_fixture.h"

#include <gtest/gtest.h>

#include <zip.h>

namespace {

class ZipPackTest : public quarn_test::PackTest {
protected:
	void SetUp() override {
		PackTest::SetUp();
		packs->add_pack_source(ZipArchive::get_singleton());
	}

	struct Member {
		std::string name;
		std::string content;
		bool compressed = true;
	};

	// Writes an archive with minizip's own writer.
	static void write_zip(const std::string &p_path, const std::vector<Member> &p_members) {
		zipFile zf = zipOpen(p_path.c_str(), APPEND_STATUS_CREATE);
		ASSERT_NE(zf, nullptr);
		for (const Member &m : p_members) {
			ASSERT_EQ(zipOpenNewFileInZip(zf, m.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, m.compressed ? Z_DEFLATED : 0, m.compressed ? Z_DEFAULT_COMPRESSION : 0), ZIP_OK);
			ASSERT_EQ(zipWriteInFileInZip(zf, m.content.data(), unsigned(m.content.size())), ZIP_OK);
			ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
		}
		ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
	}

	static std::string long_text() {
		std::string text;
		for (int i = 0; i < 2000; i++) {
			text += "line " + std::to_string(i) + " of a member that deflates well\n";
		}
		return text;
	}
};

TEST_F(ZipPackTest, WhichArchivesMount) {
	const std::vector<Member> members = { { "dir/a.txt", "alpha" } };
	struct Case {
		const char *name;
		uint64_t offset;
		Error result;
	};
	for (const Case &c : { Case{ "data.ZIP", 0, OK }, Case{ "data.pcz", 0, OK }, Case{ "data.pck", 0, ERR_FILE_UNRECOGNIZED }, Case{ "data.zip", 4, ERR_FILE_UNRECOGNIZED } }) {
		SCOPED_TRACE(c.name);
		packs->clear();
		write_zip(root + "/" + c.name, members);
		EXPECT_EQ(packs->add_pack(s(root + "/" + c.name), false, c.offset), c.result);
		EXPECT_EQ(FileAccess::exists("res://dir/a.txt"), c.result == OK);
	}
	EXPECT_TRUE(capture.contains("Invalid PCK data. Note that loading files with a non-zero offset isn't supported with ZIP archives."));
}

TEST_F(ZipPackTest, MembersReadThroughFileAccess) {
	const std::string text = long_text();
	write_zip(root + "/data.zip", { { "dir/a.txt", text }, { "stored.bin", "0123456789", false }, { "../evil.txt", "x" }, { "/abs.txt", "y" } });
	ASSERT_EQ(packs->add_pack(s(root + "/data.zip"), false, 0), OK);
	EXPECT_EQ(capture.count_containing("which is skipped because it leads outside the project"), 2);
	capture.take();
	EXPECT_EQ(packs->get_file_paths().size(), 2u);

	Ref<FileAccess> f = FileAccess::open("res://dir/a.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), text.size());
	EXPECT_EQ(read_res("res://dir/a.txt"), text);
	EXPECT_EQ(read_res("res://stored.bin"), "0123456789");

	// Seeking forward and back inside the compressed member.
	std::string got(10, '\0');
	for (uint64_t pos : { uint64_t(5000), uint64_t(12), text.size() - 10 }) {
		SCOPED_TRACE(pos);
		f->seek(pos);
		EXPECT_EQ(f->get_position(), pos);
		EXPECT_EQ(f->get_buffer((uint8_t *)got.data(), 10), 10u);
		EXPECT_EQ(got, text.substr(pos, 10));
	}

	// A read past the end returns the rest and sets eof; the next read returns 0.
	f->seek(text.size() - 4);
	std::string tail(16, '\0');
	EXPECT_EQ(f->get_buffer((uint8_t *)tail.data(), 16), 4u);
	EXPECT_EQ(tail.substr(0, 4), text.substr(text.size() - 4));
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
	EXPECT_EQ(f->get_buffer((uint8_t *)tail.data(), 16), 0u);

	EXPECT_FALSE(f->store_8(1));
	f->close();
	EXPECT_EQ(f->get_error(), ERR_UNCONFIGURED);
	capture.take();
}

TEST_F(ZipPackTest, LocateMemberWithAndWithoutCase) {
	write_zip(root + "/data.zip", { { "first.txt", "1" }, { "a.txt", "2" } });
	Ref<FileAccess> holder;
	zlib_filefunc_def io = zipio_create_io(&holder);
	unzFile zf = unzOpen2(s(root + "/data.zip").utf8().get_data(), &io);
	ASSERT_NE(zf, nullptr);

	EXPECT_EQ(quarn_unzip_locate_file(zf, "A.TXT", false), UNZ_OK);
	unz_file_info64 info;
	String name;
	EXPECT_EQ(quarn_unzip_get_current_file_info(zf, info, name), UNZ_OK);
	EXPECT_EQ(name, "a.txt");
	EXPECT_NE(quarn_unzip_locate_file(zf, "A.TXT", true), UNZ_OK);
	EXPECT_EQ(quarn_unzip_locate_file(zf, "a.txt", true), UNZ_OK);
	EXPECT_EQ(unzClose(zf), UNZ_OK);
	EXPECT_TRUE(holder.is_null());
}

} // namespace
