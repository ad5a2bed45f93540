// Tests for the host file accessor: opening modes and refusals, reads at the end, safe saving
// through a temporary file (also through a link), confinement of "res://" and "user://" paths,
// the per-path queries and a closed accessor.
#include "drivers/unix/file_access_unix.h"

#include "tests/drivers/unix/file_size_limit.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <algorithm>
#include <filesystem>

namespace {

using quarn_test::str;

class FileAccessUnixTest : public quarn_test::UnixFileSystemTest {
protected:
	void TearDown() override {
		FileAccess::set_backup_save(false);
		UnixFileSystemTest::TearDown();
	}

	// The names in the folder other than the given one.
	std::vector<std::string> others_in(const std::string &p_dir, const std::string &p_name) {
		std::vector<std::string> names;
		for (const auto &entry : std::filesystem::directory_iterator(p_dir)) {
			const std::string name = entry.path().filename().string();
			if (name != p_name) {
				names.push_back(name);
			}
		}
		return names;
	}
};

TEST_F(FileAccessUnixTest, OpeningRefusesBadModesFoldersAndMissingFiles) {
	write_file(root + "/a.txt", "abc");
	Ref<FileAccessUnix> fa;
	fa.instantiate();

	for (int mode : { 0, 4, 5, 6, 8 }) {
		SCOPED_TRACE(mode);
		EXPECT_EQ(fa->reopen(s(root + "/a.txt"), mode), ERR_INVALID_PARAMETER);
		EXPECT_EQ(fa->get_error(), OK);
		EXPECT_FALSE(fa->is_open());
	}
	EXPECT_EQ(fa->reopen(s(root), FileAccess::READ), ERR_FILE_CANT_OPEN);
	EXPECT_EQ(fa->reopen(s(root + "/missing"), FileAccess::READ), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(fa->get_error(), ERR_FILE_NOT_FOUND);

	Error err = OK;
	EXPECT_TRUE(FileAccess::open(s(root + "/missing"), FileAccess::READ, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	capture.expect_none();
}

TEST_F(FileAccessUnixTest, ReadingPastTheEndGivesWhatIsThere) {
	write_file(root + "/a.bin", "12345");
	Ref<FileAccess> f = FileAccess::open(s(root + "/a.bin"), FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	f->seek(2);
	EXPECT_EQ(f->get_length(), 5u);
	EXPECT_EQ(f->get_position(), 2u);

	uint8_t buf[8] = {};
	EXPECT_EQ(f->get_buffer(buf, 8), 3u);
	EXPECT_EQ(std::string((const char *)buf, 3), "345");
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
	EXPECT_TRUE(f->eof_reached());
}

TEST_F(FileAccessUnixTest, ModesCreateTruncateAndKeep) {
	const String path = s(root + "/m.txt");
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE_READ);
		ASSERT_TRUE(f.is_valid());
		f->store_string("hello");
		f->seek(0);
		EXPECT_EQ(str(f->get_line()), "hello");
	}
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ_WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_8('j');
		EXPECT_EQ(f->resize(3), OK);
	}
	EXPECT_EQ(read_file(root + "/m.txt"), "jel");
	EXPECT_EQ(FileAccess::open(s(root + "/none"), FileAccess::READ_WRITE).is_null(), true);
}

TEST_F(FileAccessUnixTest, SafeSaveReplacesTheTargetOnClose) {
	write_file(root + "/a.txt", "old");
	chmod((root + "/a.txt").c_str(), 0600);
	FileAccess::set_backup_save(true);

	Ref<FileAccess> f = FileAccess::open(s(root + "/a.txt"), FileAccess::WRITE);
	ASSERT_TRUE(f.is_valid());
	f->store_string("new");
	f->flush();

	// Meanwhile the target is untouched and the bytes sit in "a.txt-XXXXXX" beside it.
	const std::vector<std::string> temps = others_in(root, "a.txt");
	std::vector<std::string> temp_names;
	for (const std::string &name : temps) {
		if (name.rfind("a.txt-", 0) == 0) {
			temp_names.push_back(name);
		}
	}
	ASSERT_EQ(temp_names.size(), 1u);
	EXPECT_EQ(temp_names[0].size(), std::string("a.txt-XXXXXX").size());
	EXPECT_EQ(read_file(root + "/a.txt"), "old");
	EXPECT_EQ(str(f->get_path()), root + "/a.txt");
	EXPECT_EQ(str(f->get_path_absolute()), root + "/" + temp_names[0]);
	struct stat st = {};
	ASSERT_EQ(stat((root + "/" + temp_names[0]).c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 07777, 0600u);

	f->close();
	EXPECT_EQ(read_file(root + "/a.txt"), "new");
	EXPECT_FALSE(exists(root + "/" + temp_names[0]));

	// A new file gets 0644; the other writing modes write in place.
	{
		Ref<FileAccess> g = FileAccess::open(s(root + "/fresh.txt"), FileAccess::WRITE);
		ASSERT_TRUE(g.is_valid());
		ASSERT_EQ(stat(str(g->get_path_absolute()).c_str(), &st), 0);
		EXPECT_EQ(st.st_mode & 07777, 0644u);
	}
	{
		Ref<FileAccess> g = FileAccess::open(s(root + "/a.txt"), FileAccess::WRITE_READ);
		ASSERT_TRUE(g.is_valid());
		EXPECT_EQ(str(g->get_path_absolute()), root + "/a.txt");
	}
}

TEST_F(FileAccessUnixTest, SafeSaveThroughALinkReplacesItsDestination) {
	write_file(root + "/b.txt", "old");
	std::filesystem::create_symlink("b.txt", root + "/a.txt");
	FileAccess::set_backup_save(true);
	{
		Ref<FileAccess> f = FileAccess::open(s(root + "/a.txt"), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		EXPECT_EQ(str(f->get_path_absolute()).rfind(root + "/a.txt-", 0), 0u);
		f->store_string("new");
	}
	EXPECT_TRUE(std::filesystem::is_symlink(root + "/a.txt"));
	EXPECT_EQ(read_file(root + "/b.txt"), "new");
}

// A safe save whose bytes did not all reach the disk is not committed: the target keeps its
// content, the temporary file goes, and the failure is reported and kept as the error.
TEST_F(FileAccessUnixTest, ASafeSaveThatCouldNotWriteEverythingKeepsTheOldFile) {
	static std::vector<std::string> notified;
	notified.clear();
	FileAccess::close_fail_notify = [](const String &p_path) { notified.push_back(str(p_path)); };
	struct Case {
		const char *name;
		rlim_t limit;
		size_t bytes;
		bool flush_first;
		Error error_before_close;
	};
	const Case cases[] = {
		{ "a store refused on the way", 1024, 64 * 1024, false, ERR_FILE_CANT_WRITE },
		{ "buffered bytes refused by an explicit flush", 16, 100, true, ERR_FILE_CANT_WRITE },
		{ "buffered bytes refused by the flush at close", 16, 100, false, OK },
	};
	FileAccess::set_backup_save(true);
	const std::string target = root + "/a.txt";
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		write_file(target, "old");
		notified.clear();
		Ref<FileAccess> f = FileAccess::open(s(target), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		{
			quarn_test::FileSizeLimit limit(c.limit);
			f->store_string(String(std::string(c.bytes, 'x').c_str()));
			if (c.flush_first) {
				f->flush();
			}
			EXPECT_EQ(f->get_error(), c.error_before_close);
			f->close();
		}
		EXPECT_EQ(f->get_error(), ERR_FILE_CANT_WRITE);
		EXPECT_EQ(read_file(target), "old");
		std::vector<std::string> others = others_in(root, "a.txt");
		std::sort(others.begin(), others.end());
		EXPECT_EQ(others, (std::vector<std::string>{ "project", "tmp", "user" })) << "no temporary file is left";
		EXPECT_EQ(notified, std::vector<std::string>{ target });
		EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Failed to write \"" + target + "\"; the previous file is kept." });
		capture.take();
	}
	FileAccess::close_fail_notify = nullptr;

	// Without the safe save the bytes go in place; the lost ones still show as the error.
	FileAccess::set_backup_save(false);
	Ref<FileAccess> f = FileAccess::open(s(root + "/b.txt"), FileAccess::WRITE);
	ASSERT_TRUE(f.is_valid());
	{
		quarn_test::FileSizeLimit limit(16);
		f->store_string(String(std::string(100, 'x').c_str()));
		f->close();
	}
	EXPECT_EQ(f->get_error(), ERR_FILE_CANT_WRITE);
	capture.expect_none();
}

TEST_F(FileAccessUnixTest, SchemePathsStayInsideTheirRoots) {
	write_file(root + "/x", "outside");
	write_file(project + "/inside.txt", "inside");
	std::filesystem::create_directory(project + "/sub");

	struct Case {
		const char *path;
		int mode;
	};
	const Case refused[] = {
		{ "res://../x", FileAccess::READ },
		{ "res://../x", FileAccess::WRITE },
		{ "res://sub/../../x", FileAccess::READ_WRITE },
		{ "user://../x", FileAccess::READ },
		{ "user://../../x", FileAccess::WRITE_READ },
	};
	for (bool safe_save : { false, true }) {
		FileAccess::set_backup_save(safe_save);
		for (const Case &c : refused) {
			SCOPED_TRACE(c.path);
			Error err = OK;
			EXPECT_TRUE(FileAccess::open(c.path, c.mode, &err).is_null());
			EXPECT_EQ(err, ERR_FILE_BAD_PATH);
			EXPECT_FALSE(FileAccess::exists(c.path));
			EXPECT_EQ(capture.count_containing("leads outside its root folder."), 2);
			capture.take();
		}
	}
	// Nothing outside was read, replaced or created.
	EXPECT_EQ(read_file(root + "/x"), "outside");
	std::vector<std::string> others = others_in(root, "x");
	std::sort(others.begin(), others.end());
	EXPECT_EQ(others, (std::vector<std::string>{ "project", "tmp", "user" }));

	// Paths that stay inside open as usual.
	Ref<FileAccess> f = FileAccess::open("res://sub/../inside.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(str(f->get_as_text()), "inside");
	EXPECT_TRUE(FileAccess::exists("res://inside.txt"));
	capture.expect_none();
}

TEST_F(FileAccessUnixTest, PerPathQueries) {
	write_file(root + "/f.txt", "12345");
	const String file = s(root + "/f.txt");
	const String dir = s(root);
	const String missing = s(root + "/missing");

	EXPECT_EQ(FileAccess::get_size(file), 5);
	EXPECT_GT(FileAccess::get_modified_time(file), 0u);
	EXPECT_GT(FileAccess::get_modified_time(dir), 0u);
	EXPECT_EQ(FileAccess::get_modified_time(missing), 0u);
	EXPECT_GT(FileAccess::get_access_time(file), 0u);
	EXPECT_TRUE(FileAccess::exists(file));
	EXPECT_FALSE(FileAccess::exists(dir));
	capture.expect_none();

	EXPECT_EQ(FileAccess::get_size(dir), -1);
	capture.expect_one("_get_size", "drivers/unix/file_access_unix.cpp", "Method/function failed. Returning: -1", "Failed to get size for: " + root);
	EXPECT_EQ(FileAccess::get_access_time(missing), 0u);
	capture.expect_one("_get_access_time", "drivers/unix/file_access_unix.cpp", "Method/function failed. Returning: 0", "Failed to get access time for: " + root + "/missing");

	EXPECT_EQ(FileAccess::set_unix_permissions(file, 0640), OK);
	EXPECT_EQ((int64_t)FileAccess::get_unix_permissions(file), 0640);
	EXPECT_EQ((int64_t)FileAccess::get_unix_permissions(missing), 0);
	capture.expect_one("_get_unix_permissions", "drivers/unix/file_access_unix.cpp", "Method/function failed. Returning: 0", "Failed to get unix permissions for: " + root + "/missing.");
	EXPECT_EQ(FileAccess::set_unix_permissions(missing, 0640), FAILED);

	// The file flags: none is kept here, and setting one is refused with a report.
	EXPECT_FALSE(FileAccess::get_hidden_attribute(file));
	EXPECT_FALSE(FileAccess::get_read_only_attribute(file));
	EXPECT_EQ(FileAccess::set_hidden_attribute(file, false), OK);
	capture.expect_none();
	EXPECT_EQ(FileAccess::set_hidden_attribute(file, true), FAILED);
	capture.expect_one("_change_file_flag", "drivers/unix/file_access_unix.cpp", "Condition \"err\" is true. Returning: FAILED", "Failed to set attributes for: " + root + "/f.txt");
	EXPECT_FALSE(FileAccess::get_hidden_attribute(missing));
	capture.expect_one("_has_file_flag", "drivers/unix/file_access_unix.cpp", "Condition \"err\" is true. Returning: false", "Failed to get attributes for: " + root + "/missing");
}

TEST_F(FileAccessUnixTest, ExtendedAttributes) {
	write_file(root + "/f.txt", "x");
	const String file = s(root + "/f.txt");

	EXPECT_TRUE(FileAccess::get_extended_attributes_list(file).is_empty());
	EXPECT_TRUE(FileAccess::get_extended_attributes_list(s(root + "/missing")).is_empty());
	capture.expect_none();

	ASSERT_EQ(FileAccess::set_extended_attribute_string(file, "com.example.tag", "abc"), OK);
	EXPECT_EQ(FileAccess::get_extended_attribute(file, "com.example.tag"), (PackedByteArray{ 97, 98, 99, 0 }));
	EXPECT_EQ(str(FileAccess::get_extended_attribute_string(file, "com.example.tag")), "abc");
	const PackedStringArray names = FileAccess::get_extended_attributes_list(file);
	ASSERT_EQ(names.size(), 1);
	EXPECT_EQ(str(names[0]), "com.example.tag");

	EXPECT_EQ(FileAccess::remove_extended_attribute(file, "com.example.tag"), OK);
	EXPECT_TRUE(FileAccess::get_extended_attribute(file, "com.example.tag").is_empty());
	EXPECT_EQ(FileAccess::remove_extended_attribute(file, "com.example.tag"), FAILED);
	capture.expect_none();

	EXPECT_EQ(FileAccess::set_extended_attribute(file, "", PackedByteArray()), FAILED);
	capture.expect_one("_set_extended_attribute", "drivers/unix/file_access_unix.cpp", "Condition \"p_attribute_name.is_empty()\" is true. Returning: FAILED", "");
}

TEST_F(FileAccessUnixTest, ClosedAccessorReportsInsteadOfFaulting) {
	Ref<FileAccessUnix> fa;
	fa.instantiate();
	uint8_t byte = 0;
	EXPECT_EQ(fa->get_buffer(&byte, 1), (uint64_t)-1);
	EXPECT_FALSE(fa->store_buffer(&byte, 1));
	EXPECT_EQ(fa->get_length(), 0u);
	EXPECT_EQ(fa->resize(0), FAILED);
	EXPECT_TRUE(fa->eof_reached());
	// Readers that loop to the end stop at once.
	EXPECT_EQ(str(fa->get_token()), "");
	EXPECT_EQ(str(fa->get_line()), "");
	for (const ReportCapture::Report &r : capture.take()) {
		EXPECT_EQ(r.error, "Parameter \"f\" is null.");
		EXPECT_EQ(r.message, "File must be opened before use.");
	}
}

} // namespace
