// Tests for the file accessor base: the factory table, choosing the accessor for a path, path
// rewriting and its confinement to the "res://" and "user://" roots, and the per-thread open error.
#include "core/io/file_access.h"

#include "tests/core/io/file_access_fixture.h"
#include "tests/core/io/memory_file_access.h"

#include <thread>

namespace {

using quarn_test::str;

class FileAccessCoreTest : public quarn_test::FileAccessFixture {
protected:
	void register_memory_accessors() {
		for (int i = 0; i < FileAccess::ACCESS_MAX; i++) {
			FileAccess::make_default<MemoryFileAccess>(FileAccess::AccessType(i));
		}
	}
};

TEST_F(FileAccessCoreTest, PathSchemeChoosesTheAccessType) {
	register_memory_accessors();
	struct Case {
		const char *path;
		FileAccess::AccessType type;
	};
	const Case cases[] = {
		{ "res://a.png", FileAccess::ACCESS_RESOURCES },
		{ "uid://abc", FileAccess::ACCESS_RESOURCES },
		{ "user://save.dat", FileAccess::ACCESS_USERDATA },
		{ "pipe://x", FileAccess::ACCESS_PIPE },
		{ "/tmp/x", FileAccess::ACCESS_FILESYSTEM },
		{ "C:/x", FileAccess::ACCESS_FILESYSTEM },
		{ "relative/x", FileAccess::ACCESS_FILESYSTEM },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		Ref<FileAccess> f = FileAccess::create_for_path(c.path);
		ASSERT_TRUE(f.is_valid());
		EXPECT_EQ(f->get_access_type(), c.type);
		EXPECT_TRUE(dynamic_cast<MemoryFileAccess *>(f.ptr()));
	}
	capture.expect_none();
}

TEST_F(FileAccessCoreTest, MissingFactoriesAndBadTypesAreReported) {
	register_memory_accessors();
	EXPECT_TRUE(FileAccess::create(FileAccess::AccessType(4)).is_null());
	EXPECT_TRUE(FileAccess::create(FileAccess::AccessType(-1)).is_null());
	std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[0].error, "Index p_access = 4 is out of bounds (ACCESS_MAX = 4).");

	FileAccessTestAccess::clear(FileAccess::ACCESS_PIPE);
	EXPECT_TRUE(FileAccess::create_for_path("pipe://x").is_null());
	capture.expect_one("create", "core/io/file_access.cpp", "Parameter \"create_func[p_access]\" is null.", "");

	// Opening and the existence test fail cleanly without an accessor to ask.
	Error err = OK;
	EXPECT_TRUE(FileAccess::open("pipe://x", FileAccess::READ, &err).is_null());
	EXPECT_EQ(err, ERR_CANT_CREATE);
	EXPECT_FALSE(FileAccess::exists("pipe://x"));
	EXPECT_EQ(capture.take().size(), 2u);
}

TEST_F(FileAccessCoreTest, OpenStripsBypassPacksAndRecordsTheScriptError) {
	register_memory_accessors();
	MemoryFileAccess::disk["/x"] = {};
	Error err = FAILED;
	Ref<FileAccess> f = FileAccess::open("/x", FileAccess::READ | FileAccess::BYPASS_PACKS, &err);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(str(f->get_path()), "/x");

	// A thread that never opened anything sees OK, whatever this one did.
	FileAccessTestAccess::clear(FileAccess::ACCESS_FILESYSTEM);
	EXPECT_TRUE(FileAccess::_open("/y", FileAccess::READ).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_CANT_CREATE);
	Error other_thread = FAILED;
	std::thread([&other_thread]() { other_thread = FileAccess::get_open_error(); }).join();
	EXPECT_EQ(other_thread, OK);
	capture.take();
	MemoryFileAccess::disk.clear();
}

// fix_path of each access type, with and without a project, and the confinement to the roots.
TEST_F(FileAccessCoreTest, FixPathMapsSchemesIntoTheirRoots) {
	register_memory_accessors();
	struct Case {
		FileAccess::AccessType type;
		const char *resource_path; // nullptr: no settings registry
		const char *user_dir;
		const char *path;
		const char *expected;
		bool refused;
	};
	const Case cases[] = {
		{ FileAccess::ACCESS_FILESYSTEM, "/srv/project", "", "dir\\sub\\f.txt", "dir/sub/f.txt", false },
		{ FileAccess::ACCESS_FILESYSTEM, "/srv/project", "", "res://x", "res://x", false },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "res://a/b.png", "/srv/project/a/b.png", false },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "res://a\\b.png", "/srv/project/a/b.png", false },
		{ FileAccess::ACCESS_RESOURCES, "", "", "res://a.txt", "a.txt", false },
		{ FileAccess::ACCESS_RESOURCES, nullptr, "", "res://x", "res://x", false },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "uid://abc", "", false },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "/abs/x", "/abs/x", false },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "res://a/../b", "/srv/project/a/../b", false },
		{ FileAccess::ACCESS_USERDATA, "", "/home/u/data", "user://saves/a", "/home/u/data/saves/a", false },
		{ FileAccess::ACCESS_USERDATA, "", "", "user://a", "a", false },
		{ FileAccess::ACCESS_USERDATA, "", "/home/u/data", "res://a", "res://a", false },
		// Climbing out of a root is refused, whatever the separators.
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "res://../x", "", true },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "res://a/../../x", "", true },
		{ FileAccess::ACCESS_RESOURCES, "/srv/project", "", "res://a\\..\\..\\x", "", true },
		{ FileAccess::ACCESS_RESOURCES, "", "", "res://../x", "", true },
		{ FileAccess::ACCESS_USERDATA, "", "/home/u/data", "user://../../x", "", true },
		{ FileAccess::ACCESS_USERDATA, "", "", "user://../x", "", true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		if (c.resource_path) {
			make_settings(c.resource_path);
		} else {
			remove_settings();
		}
		os->user_data_dir = c.user_dir;
		Ref<FileAccess> f = FileAccess::create(c.type);
		EXPECT_EQ(str(f->fix_path(c.path)), c.expected);
		if (c.refused) {
			capture.expect_one("_map_into_root", "core/io/file_access.cpp", "Condition \"path_climbs_above_root(mapped.substr(root.length()))\" is true. Returning: String()", std::string("Path '") + str(String(c.path).replace("\\", "/")) + "' leads outside its root folder.");
		} else {
			capture.expect_none();
		}
	}
}

} // namespace
