// Tests for the whole-file readers, the digests of file contents and the per-path queries, over an
// in-memory accessor.
#include "core/io/file_access.h"

#include "tests/core/io/file_access_fixture.h"
#include "tests/core/io/memory_file_access.h"

namespace {

using quarn_test::str;

class FileAccessHelpersTest : public quarn_test::FileAccessFixture {
protected:
	void SetUp() override {
		FileAccessFixture::SetUp();
		for (int i = 0; i < FileAccess::ACCESS_MAX; i++) {
			FileAccess::make_default<MemoryFileAccess>(FileAccess::AccessType(i));
		}
		MemoryFileAccess::disk.clear();
		MemoryFileAccess::disk_reads.clear();
	}
	void TearDown() override {
		MemoryFileAccess::disk.clear();
		FileAccessFixture::TearDown();
	}

	static void put(const std::string &p_path, const std::string &p_content) {
		MemoryFileAccess::disk[p_path] = std::vector<uint8_t>(p_content.begin(), p_content.end());
	}
};

TEST_F(FileAccessHelpersTest, WholeFileBytesReportOnlyWithoutAnErrorPointer) {
	EXPECT_TRUE(FileAccess::get_file_as_bytes("/missing").is_empty());
	capture.expect_one("get_file_as_bytes", "core/io/file_access_helpers.cpp", "Method/function failed. Returning: Vector<uint8_t>()", "Can't open file from path '/missing'.");

	Error err = OK;
	EXPECT_TRUE(FileAccess::get_file_as_bytes("/missing", &err).is_empty());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	capture.expect_none();

	put("/empty", "");
	err = FAILED;
	EXPECT_TRUE(FileAccess::get_file_as_bytes("/empty", &err).is_empty());
	EXPECT_EQ(err, OK);

	put("/abc", "abc");
	EXPECT_EQ(FileAccess::get_file_as_bytes("/abc"), (PackedByteArray{ 'a', 'b', 'c' }));
	EXPECT_EQ(MemoryFileAccess::disk_reads, (std::vector<uint64_t>{ 0, 3 }));
}

TEST_F(FileAccessHelpersTest, WholeFileTextDecodesUtf8) {
	put("/bom", "\xEF\xBB\xBFtext");
	put("/zero", std::string("ab\0cd", 5));
	EXPECT_EQ(str(FileAccess::get_file_as_string("/bom")), "text");
	EXPECT_EQ(str(FileAccess::get_file_as_string("/zero")), "ab");

	Error err = OK;
	EXPECT_EQ(str(FileAccess::get_file_as_string("/missing", &err)), "");
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	capture.expect_none();
	EXPECT_EQ(str(FileAccess::get_file_as_string("/missing")), "");
	capture.expect_one("get_file_as_string", "core/io/file_access_helpers.cpp", "Method/function failed. Returning: String()", "Can't get file as string from path '/missing'.");
}

TEST_F(FileAccessHelpersTest, PerPathQueriesWithoutAnAccessorGiveTheirFailureValues) {
	FileAccessTestAccess::clear(FileAccess::ACCESS_FILESYSTEM);
	const std::string message = "Cannot create FileAccess for path '/x'.";
	const std::string condition = "Condition \"fa.is_null()\" is true. Returning: ";
	// The factory reports the missing entry first, then the query its failure value.
	auto expect_reports = [&](const std::string &p_function, const std::string &p_returning) {
		capture.expect({ { "create", "core/io/file_access.cpp", "Parameter \"create_func[p_access]\" is null.", "" }, { p_function, "core/io/file_access_helpers.cpp", condition + p_returning, message } });
	};

	EXPECT_EQ(FileAccess::get_modified_time("/x"), 0u);
	expect_reports("get_modified_time", "0");
	EXPECT_EQ(FileAccess::get_size("/x"), -1);
	expect_reports("get_size", "-1");
	EXPECT_EQ(FileAccess::set_read_only_attribute("/x", true), ERR_CANT_CREATE);
	expect_reports("set_read_only_attribute", "ERR_CANT_CREATE");
	EXPECT_TRUE(FileAccess::get_extended_attribute("/x", "a").is_empty());
	expect_reports("get_extended_attribute", "PackedByteArray()");
	EXPECT_TRUE(FileAccess::get_extended_attributes_list("/x").is_empty());
	expect_reports("get_extended_attributes_list", "PackedStringArray()");

	// The base answers of an accessor without extended attributes.
	EXPECT_EQ(FileAccess::set_extended_attribute("res://x", "a", PackedByteArray()), ERR_UNAVAILABLE);
	EXPECT_EQ(str(FileAccess::get_extended_attribute_string("res://x", "a")), "");
	capture.expect_none();
}

TEST_F(FileAccessHelpersTest, DigestsStreamTheFileInBoundedReads) {
	put("/empty", "");
	EXPECT_EQ(str(FileAccess::get_md5("/empty")), "d41d8cd98f00b204e9800998ecf8427e");
	EXPECT_EQ(str(FileAccess::get_sha256("/empty")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
	put("/abc", "abc");
	EXPECT_EQ(str(FileAccess::get_md5("/abc")), "900150983cd24fb0d6963f7d28e17f72");
	EXPECT_EQ(str(FileAccess::get_sha256("/abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
	EXPECT_EQ(str(FileAccess::get_md5("/missing")), "");
	EXPECT_EQ(str(FileAccess::get_sha256("/missing")), "");
	capture.expect_none();

	// A read of at least 4 KiB asks for more; a shorter one ends the file.
	struct Case {
		size_t size;
		std::vector<uint64_t> reads;
	};
	const Case cases[] = {
		{ 40000, { 32768, 7232, 0 } },
		{ 35000, { 32768, 2232 } },
		{ 0, { 0 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.size);
		put("/big", std::string(c.size, 'q'));
		MemoryFileAccess::disk_reads.clear();
		const String digest = FileAccess::get_md5("/big");
		EXPECT_EQ(MemoryFileAccess::disk_reads, c.reads);
		EXPECT_EQ(digest, String(std::string(c.size, 'q').c_str()).md5_text());
	}
}

TEST_F(FileAccessHelpersTest, MultipleDigestCoversTheFilesInOrder) {
	put("/a", "first part, ");
	put("/b", "second part");
	put("/ab", "first part, second part");
	const String joined = FileAccess::get_md5("/ab");
	EXPECT_EQ(FileAccess::get_multiple_md5({ "/a", "/b" }), joined);
	EXPECT_NE(FileAccess::get_multiple_md5({ "/b", "/a" }), joined);
	capture.expect_none();

	EXPECT_EQ(FileAccess::get_multiple_md5({ "/a", "/missing", "/b" }), joined);
	capture.expect_one("get_multiple_md5", "core/io/file_access_digest.cpp", "Condition \"f.is_null()\" is true. Continuing.", "");
	EXPECT_EQ(str(FileAccess::get_multiple_md5({})), "d41d8cd98f00b204e9800998ecf8427e");
}

} // namespace
