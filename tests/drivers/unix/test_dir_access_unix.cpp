// Tests for the host directory accessor: listing, the confined current folder, making, renaming
// and removing entries and links, recursive erasure, and the drive list.
#include "drivers/unix/dir_access_unix.h"

#include "core/os/os.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

using quarn_test::str;

class DirAccessUnixTest : public quarn_test::UnixFileSystemTest {
protected:
	std::vector<std::string> listing(const Ref<DirAccess> &p_da) {
		std::vector<std::string> names;
		p_da->list_dir_begin();
		for (String name = p_da->get_next(); !name.is_empty(); name = p_da->get_next()) {
			names.push_back(str(name));
		}
		names.push_back(str(p_da->get_next()));
		return names;
	}
};

TEST_F(DirAccessUnixTest, EmptyFolderListsItsTwoNavigationalEntries) {
	Ref<DirAccess> da = DirAccess::open(s(root + "/tmp"));
	ASSERT_TRUE(da.is_valid());
	da->list_dir_begin();
	std::vector<std::string> names;
	for (int i = 0; i < 2; i++) {
		names.push_back(str(da->get_next()));
		EXPECT_TRUE(da->current_is_dir());
		EXPECT_FALSE(da->current_is_hidden());
	}
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{ ".", ".." }));
	EXPECT_EQ(str(da->get_next()), "");
	EXPECT_EQ(str(da->get_next()), "");
}

TEST_F(DirAccessUnixTest, FilesAndFoldersAreSortedAndFiltered) {
	for (const char *name : { "b", "A", "a", ".hidden" }) {
		write_file(project + "/" + name, "x");
	}
	std::filesystem::create_directory(project + "/sub");
	std::filesystem::create_directory(project + "/.cache");
	std::filesystem::create_directory_symlink(project + "/sub", project + "/link_to_sub");
	std::filesystem::create_symlink(project + "/gone", project + "/broken");

	Ref<DirAccess> da = DirAccess::open("res://");
	ASSERT_TRUE(da.is_valid());
	auto names = [](const Vector<String> &p_list) {
		std::vector<std::string> out;
		for (const String &name : p_list) {
			out.push_back(str(name));
		}
		return out;
	};
	EXPECT_EQ(names(da->get_files()), (std::vector<std::string>{ "A", "a", "b", "broken" }));
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ "link_to_sub", "sub" }));
	da->set_include_hidden(true);
	da->set_include_navigational(true);
	EXPECT_EQ(names(da->get_files()), (std::vector<std::string>{ ".hidden", "A", "a", "b", "broken" }));
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ ".", "..", ".cache", "link_to_sub", "sub" }));
	EXPECT_EQ(names(DirAccess::get_files_at("res://")), (std::vector<std::string>{ "A", "a", "b", "broken" }));
}

TEST_F(DirAccessUnixTest, ConfinedAccessorNeverLeavesItsRoot) {
	std::filesystem::create_directory(project + "/scenes");
	char before[2048];
	ASSERT_NE(getcwd(before, sizeof(before)), nullptr);

	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_RESOURCES);
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(str(da->get_current_dir()), "res://");
	EXPECT_EQ(da->change_dir(".."), OK);
	EXPECT_EQ(str(da->get_current_dir()), "res://");
	EXPECT_EQ(da->change_dir("res://.."), OK);
	EXPECT_EQ(str(da->get_current_dir()), "res://");
	capture.take();

	EXPECT_EQ(da->change_dir("scenes"), OK);
	EXPECT_EQ(str(da->get_current_dir()), "res://scenes");
	EXPECT_EQ(da->change_dir("missing"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(str(da->get_current_dir()), "res://scenes");

	char after[2048];
	ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
	EXPECT_STREQ(before, after);

	// The other operations refuse scheme paths that climb out as well.
	write_file(root + "/outside.txt", "x");
	EXPECT_FALSE(da->file_exists("res://../outside.txt"));
	EXPECT_EQ(da->remove("res://../outside.txt"), FAILED);
	EXPECT_EQ(DirAccess::remove_absolute("user://../outside.txt"), FAILED);
	EXPECT_TRUE(exists(root + "/outside.txt"));
	EXPECT_EQ(da->make_dir("res://../made"), ERR_CANT_CREATE);
	EXPECT_FALSE(exists(root + "/made"));
	capture.take();

	// Renaming globalizes both paths for an unconfined accessor: the scheme paths are checked first.
	EXPECT_EQ(DirAccess::rename_absolute("res://../outside.txt", "res://inside.txt"), FAILED);
	EXPECT_EQ(DirAccess::rename_absolute("user://x", "user://../../stolen"), FAILED);
	EXPECT_TRUE(exists(root + "/outside.txt"));
	EXPECT_EQ(capture.count_containing("leads outside its root folder."), 2);
	capture.take();
}

TEST_F(DirAccessUnixTest, MakeRenameAndRemove) {
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_USERDATA);
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(da->make_dir("saves"), OK);
	EXPECT_EQ(da->make_dir("saves"), ERR_ALREADY_EXISTS);
	EXPECT_TRUE(da->dir_exists("user://saves"));
	EXPECT_EQ(da->make_dir_recursive("user://a/b/c"), OK);
	EXPECT_TRUE(std::filesystem::is_directory(user + "/a/b/c"));

	write_file(user + "/saves/one.dat", "1");
	EXPECT_TRUE(da->file_exists("saves/one.dat"));
	EXPECT_FALSE(DirAccess::exists(s(user + "/saves/one.dat")));
	EXPECT_TRUE(DirAccess::exists("user://saves"));
	EXPECT_EQ(da->rename("saves/one.dat", "saves/two.dat"), OK);
	EXPECT_EQ(read_file(user + "/saves/two.dat"), "1");
	EXPECT_EQ(DirAccess::rename_absolute("user://saves/two.dat", "res://moved.dat"), OK);
	EXPECT_EQ(read_file(project + "/moved.dat"), "1");
	EXPECT_EQ(da->copy("res://moved.dat", "user://copy.dat"), OK);
	EXPECT_EQ(read_file(user + "/copy.dat"), "1");

	// A link to a folder is removed as a link.
	std::filesystem::create_directory_symlink(user + "/a", user + "/link");
	EXPECT_TRUE(da->is_link("link/"));
	EXPECT_EQ(str(da->read_link("link")), user + "/a");
	EXPECT_EQ(da->remove("link"), OK);
	EXPECT_TRUE(std::filesystem::is_directory(user + "/a/b"));
	EXPECT_EQ(da->remove("missing"), FAILED);

	EXPECT_EQ(da->create_link("a", "rel_link"), OK);
	EXPECT_EQ(std::filesystem::read_symlink(user + "/rel_link").string(), "a");
	EXPECT_TRUE(da->is_equivalent(s(user + "/rel_link"), s(user + "/a")));
	EXPECT_GT(da->get_space_left(), 0u);
	capture.expect_none();
}

TEST_F(DirAccessUnixTest, EraseContentsLeavesTheTargetsOfLinks) {
	write_file(user + "/keep/k.txt", "k");
	write_file(project + "/doomed/deep/x.txt", "x");
	write_file(project + "/doomed/top.txt", "t");
	std::filesystem::create_directory_symlink(user + "/keep", project + "/doomed/link");

	Ref<DirAccess> da = DirAccess::open("res://doomed");
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(da->erase_contents_recursive(), OK);
	EXPECT_EQ(str(da->get_current_dir()), "res://doomed");
	EXPECT_TRUE(std::filesystem::is_empty(project + "/doomed"));
	EXPECT_EQ(read_file(user + "/keep/k.txt"), "k");
}

TEST_F(DirAccessUnixTest, DrivesComeFromHomeAndItsBookmarks) {
	const char *saved_home = getenv("HOME");
	const std::string saved = saved_home ? saved_home : "";
	const std::string home = root + "/home";
	write_file(home + "/.config/gtk-3.0/bookmarks", "file://" + root + "/My%20Files Files\nsmb://server/share\nfile://   \nfile://" + root + "/b\n");
	setenv("HOME", home.c_str(), 1);

	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	std::vector<std::string> drives;
	for (int i = 0; i < da->get_drive_count(); i++) {
		drives.push_back(str(da->get_drive(i)));
	}
	// The test OS reports "." as the desktop folder.
	std::vector<std::string> expected = { "/", home, root + "/My Files", root + "/b", "." };
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(drives, expected);
	EXPECT_TRUE(da->drives_are_shortcuts());

	EXPECT_EQ(da->change_dir(s(home)), OK);
	EXPECT_EQ(str(da->get_drive(da->get_current_drive())), home);

	EXPECT_EQ(str(da->get_drive(-1)), "");
	capture.expect_one("get_drive", "drivers/unix/dir_access_unix_drives.cpp", "Index p_drive = -1 is out of bounds (list.size() = 5).", "");

	if (saved_home) {
		setenv("HOME", saved.c_str(), 1);
	} else {
		unsetenv("HOME");
	}
}

TEST_F(DirAccessUnixTest, UserDataFolderIsMadeWithItsParents) {
	os->user_data_dir = s(root + "/deep/er/user");
	os->ensure_user_data_dir();
	EXPECT_TRUE(std::filesystem::is_directory(root + "/deep/er/user"));
	os->ensure_user_data_dir();

	os->create_lock_file();
	EXPECT_TRUE(exists(root + "/deep/er/user/.recovery_mode_lock"));
	os->remove_lock_file();
	EXPECT_FALSE(exists(root + "/deep/er/user/.recovery_mode_lock"));
	capture.expect_none();

	// A folder that cannot be made is reported.
	write_file(root + "/blocker", "x");
	os->user_data_dir = s(root + "/blocker/user");
	os->ensure_user_data_dir();
	EXPECT_TRUE(capture.contains("Error attempting to create data dir: " + root + "/blocker/user."));
	capture.take();
}

} // namespace
