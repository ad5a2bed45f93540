// Tests for temporary files: their names, refused prefixes and extensions, the counter that
// separates names taken in the same tick, and removal with the last reference unless kept.
#include "core/io/file_access.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <filesystem>
#include <set>

namespace {

using quarn_test::str;

class FileAccessTempTest : public quarn_test::UnixFileSystemTest {
protected:
	std::set<std::string> temp_names() const {
		std::set<std::string> names;
		for (const auto &entry : std::filesystem::directory_iterator(temp)) {
			names.insert(entry.path().filename().string());
		}
		return names;
	}
};

TEST_F(FileAccessTempTest, NamesAreDigitsBetweenPrefixAndExtension) {
	// The test OS's clock stands still at zero: fourteen date digits, then the tick count 0.
	Error err = FAILED;
	Ref<FileAccess> plain = FileAccess::create_temp(FileAccess::WRITE_READ, "", "", false, &err);
	ASSERT_TRUE(plain.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(str(plain->get_path_absolute()), temp + "/000000000000000");
	plain->store_string("abc");
	plain->seek(0);
	EXPECT_EQ(str(plain->get_as_text()), "abc");

	Ref<FileAccess> named = FileAccess::create_temp(FileAccess::WRITE, "log", ".txt", false, &err);
	ASSERT_TRUE(named.is_valid());
	EXPECT_EQ(str(named->get_path_absolute()), temp + "/log-000000000000000.txt");

	// A name already taken gets the attempt counter at the end of its digits.
	Ref<FileAccess> second = FileAccess::create_temp(FileAccess::WRITE, "", "", false, &err);
	Ref<FileAccess> third = FileAccess::create_temp(FileAccess::WRITE, "", "", false, &err);
	ASSERT_TRUE(second.is_valid() && third.is_valid());
	EXPECT_EQ(str(second->get_path_absolute()), temp + "/0000000000000001");
	EXPECT_EQ(str(third->get_path_absolute()), temp + "/0000000000000002");
	capture.expect_none();
}

TEST_F(FileAccessTempTest, InvalidPrefixOrExtensionCreatesNothing) {
	struct Case {
		const char *prefix;
		const char *extension;
		const char *message;
	};
	const Case cases[] = {
		{ "a/b", "", "Error while creating temporary file: \"a/b\" is not a valid prefix." },
		{ " log", "", "Error while creating temporary file: \" log\" is not a valid prefix." },
		{ "", "t:x", "Error while creating temporary file: \"t:x\" is not a valid extension." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		Error err = OK;
		EXPECT_TRUE(FileAccess::create_temp(FileAccess::WRITE, c.prefix, c.extension, false, &err).is_null());
		EXPECT_EQ(err, ERR_FILE_BAD_PATH);
		capture.expect_one("create_temp", "core/io/file_access_temp.cpp", "Method/function failed. Returning: Ref<FileAccess>()", c.message);
	}
	EXPECT_TRUE(temp_names().empty());

	// The script form leaves the error where get_open_error finds it.
	EXPECT_TRUE(FileAccess::_create_temp(FileAccess::WRITE, "a/b").is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_BAD_PATH);
	capture.take();
}

TEST_F(FileAccessTempTest, FileGoesWithItsLastReferenceUnlessKept) {
	Error err = OK;
	Ref<FileAccess> dropped = FileAccess::create_temp(FileAccess::WRITE, "drop", "", false, &err);
	Ref<FileAccess> kept = FileAccess::create_temp(FileAccess::WRITE, "keep", "", true, &err);
	ASSERT_TRUE(dropped.is_valid() && kept.is_valid());
	EXPECT_TRUE(FileAccessTestAccess::is_temp_file(dropped));
	EXPECT_EQ(temp_names(), (std::set<std::string>{ "drop-000000000000000", "keep-000000000000000" }));

	dropped.unref();
	kept.unref();
	EXPECT_EQ(temp_names(), (std::set<std::string>{ "keep-000000000000000" }));

	// Removal on demand, while the accessor lives.
	Ref<FileAccess> early = FileAccess::create_temp(FileAccess::WRITE, "early", "", false, &err);
	ASSERT_TRUE(early.is_valid());
	early->_delete_temp();
	EXPECT_EQ(temp_names(), (std::set<std::string>{ "keep-000000000000000" }));
	capture.expect_none();
}

TEST_F(FileAccessTempTest, UnwritableFolderIsReported) {
	os->temp_path = s(root + "/no/such/folder");
	Error err = OK;
	EXPECT_TRUE(FileAccess::create_temp(FileAccess::WRITE, "", "", false, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	capture.expect_one("create_temp", "core/io/file_access_temp.cpp", "Method/function failed. Returning: Ref<FileAccess>()", "Error while creating temporary file: could not create \"" + root + "/no/such/folder/000000000000000\".");
}

} // namespace
