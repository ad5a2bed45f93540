// Tests for the directory accessor base: factories and path mapping by access type, recursive
// creation, the filtered and sorted listings, the current drive and the per-thread open error.
#include "core/io/dir_access.h"

#include "tests/core/io/file_access_fixture.h"

#include <thread>

namespace {

using quarn_test::str;

// A folder accessor over a scripted listing that records the folders it is asked to make.
class ScriptedDirAccess : public DirAccess {
	QNCLASS(ScriptedDirAccess, DirAccess);

public:
	struct Entry {
		std::string name;
		bool dir = false;
		bool hidden = false;
	};

	static inline std::vector<Entry> listing;
	static inline std::vector<std::string> existing;
	static inline std::vector<std::string> made;
	static inline std::vector<std::string> drives;
	static inline std::string current = "/tmp";

	size_t next = 0;
	const Entry *last = nullptr;

	Error list_dir_begin() override {
		next = 0;
		return OK;
	}
	String get_next() override {
		if (next >= listing.size()) {
			last = nullptr;
			return String();
		}
		last = &listing[next++];
		return String::utf8(last->name.c_str());
	}
	bool current_is_dir() const override { return last && last->dir; }
	bool current_is_hidden() const override { return last && last->hidden; }
	void list_dir_end() override {}
	int get_drive_count() override { return (int)drives.size(); }
	String get_drive(int p_drive) override { return String::utf8(drives[p_drive].c_str()); }
	Error change_dir(String p_dir) override {
		(void)p_dir;
		return OK;
	}
	String get_current_dir(bool) const override { return String::utf8(current.c_str()); }
	Error make_dir(String p_dir) override {
		const std::string dir = str(p_dir);
		made.push_back(dir);
		for (const std::string &e : existing) {
			if (e == dir) {
				return ERR_ALREADY_EXISTS;
			}
		}
		return dir == "/denied" ? ERR_CANT_CREATE : OK;
	}
	bool file_exists(String) override { return false; }
	bool dir_exists(String) override { return false; }
	uint64_t get_space_left() override { return 0; }
	Error rename(String, String) override { return FAILED; }
	Error remove(String) override { return FAILED; }
	bool is_link(String) override { return false; }
	String read_link(String) override { return String(); }
	Error create_link(String, String) override { return FAILED; }
	String get_filesystem_type() const override { return String(); }
};

class DirAccessTest : public quarn_test::FileAccessFixture {
protected:
	void SetUp() override {
		FileAccessFixture::SetUp();
		for (int i = 0; i < DirAccess::ACCESS_MAX; i++) {
			DirAccess::make_default<ScriptedDirAccess>(DirAccess::AccessType(i));
		}
		ScriptedDirAccess::listing.clear();
		ScriptedDirAccess::existing.clear();
		ScriptedDirAccess::made.clear();
		ScriptedDirAccess::drives.clear();
		ScriptedDirAccess::current = "/tmp";
	}
};

TEST_F(DirAccessTest, MakeDirRecursiveCreatesEachMissingPartBelowItsBase) {
	struct Case {
		const char *path;
		Error result;
		std::vector<std::string> made;
	};
	const Case cases[] = {
		{ "", OK, {} },
		{ "res://a/b", OK, { "res://a", "res://a/b" } },
		{ "user://saves/x/", OK, { "user://saves", "user://saves/x" } },
		{ "//server", ERR_INVALID_PARAMETER, {} },
		{ "//server/share", ERR_INVALID_PARAMETER, {} },
		{ "//server/share/x", OK, { "//server/share/x" } },
		{ "/tmp/a/./b/../c", OK, { "/tmp", "/tmp/a", "/tmp/a/c" } },
		{ "C:/a", OK, { "C:/a" } },
		{ "a\\b", OK, { "/tmp", "/tmp/a", "/tmp/a/b" } },
	};
	ScriptedDirAccess::existing = { "/tmp" };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		ScriptedDirAccess::made.clear();
		Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
		EXPECT_EQ(da->make_dir_recursive(c.path), c.result);
		EXPECT_EQ(ScriptedDirAccess::made, c.made);
		if (c.result != OK) {
			capture.expect_one("make_dir_recursive", "core/io/dir_access.cpp", "Condition \"pos < 0\" is true. Returning: ERR_INVALID_PARAMETER", "");
		}
	}
	capture.expect_none();

	// A path without a recognisable base, and a part that cannot be made.
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ScriptedDirAccess::current = "relative";
	EXPECT_EQ(da->make_dir_recursive("x"), ERR_INVALID_PARAMETER);
	capture.expect_one("make_dir_recursive", "core/io/dir_access.cpp", "Method/function failed. Returning: ERR_INVALID_PARAMETER", "");
	EXPECT_EQ(da->make_dir_recursive("/denied/x"), ERR_CANT_CREATE);
	capture.expect_one("make_dir_recursive", "core/io/dir_access.cpp", "Method/function failed. Returning: err", "Could not create directory: '/denied'.");
}

TEST_F(DirAccessTest, FixPathMapsIntoTheRootOfTheAccessType) {
	struct Case {
		DirAccess::AccessType type;
		const char *resource_path; // nullptr: no settings registry
		const char *user_dir;
		const char *path;
		const char *expected;
		bool refused;
	};
	const Case cases[] = {
		{ DirAccess::ACCESS_USERDATA, nullptr, "/home/u/data", "user://a/b", "/home/u/data/a/b", false },
		{ DirAccess::ACCESS_USERDATA, nullptr, "/home/u/data", "user://", "/home/u/data/", false },
		{ DirAccess::ACCESS_USERDATA, nullptr, "", "user://a", "a", false },
		{ DirAccess::ACCESS_USERDATA, nullptr, "/home/u/data", "res://x", "res://x", false },
		{ DirAccess::ACCESS_RESOURCES, "/p/game", "", "res://x", "/p/game/x", false },
		{ DirAccess::ACCESS_RESOURCES, nullptr, "", "res://x", "res://x", false },
		{ DirAccess::ACCESS_RESOURCES, "", "", "res://x", "x", false },
		{ DirAccess::ACCESS_FILESYSTEM, "/p/game", "", "res://x", "res://x", false },
		{ DirAccess::ACCESS_RESOURCES, "/p/game", "", "res://../x", "", true },
		{ DirAccess::ACCESS_USERDATA, nullptr, "/home/u/data", "user://a/../../x", "", true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		if (c.resource_path) {
			make_settings(c.resource_path);
		} else {
			remove_settings();
		}
		os->user_data_dir = c.user_dir;
		Ref<DirAccess> da = DirAccess::create(c.type);
		EXPECT_EQ(str(da->fix_path(c.path)), c.expected);
		if (c.refused) {
			EXPECT_TRUE(capture.contains(std::string("Path '") + c.path + "' leads outside its root folder."));
			capture.take();
		} else {
			capture.expect_none();
		}
	}
}

TEST_F(DirAccessTest, ListingsFilterAndSort) {
	ScriptedDirAccess::listing = {
		{ ".", true, false },
		{ "..", true, false },
		{ "b", false, false },
		{ "sub", true, false },
		{ "A", false, false },
		{ ".hidden", false, true },
		{ "a", false, false },
		{ ".git", true, true },
	};
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);

	auto names = [](const Vector<String> &p_list) {
		std::vector<std::string> out;
		for (const String &name : p_list) {
			out.push_back(str(name));
		}
		return out;
	};
	EXPECT_EQ(names(da->get_files()), (std::vector<std::string>{ "A", "a", "b" }));
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ "sub" }));

	da->set_include_navigational(true);
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ ".", "..", "sub" }));
	da->set_include_hidden(true);
	EXPECT_EQ(names(da->get_files()), (std::vector<std::string>{ ".hidden", "A", "a", "b" }));
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ ".", "..", ".git", "sub" }));

	// The filters are read on every call, so a change takes effect with the next entry.
	da->set_include_navigational(false);
	da->set_include_hidden(false);
	da->list_dir_begin();
	EXPECT_EQ(str(da->_get_next()), "b");
	da->set_include_hidden(true);
	EXPECT_EQ(str(da->_get_next()), "sub");
	EXPECT_EQ(str(da->_get_next()), "A");
	EXPECT_EQ(str(da->_get_next()), ".hidden");
}

TEST_F(DirAccessTest, CurrentDriveIsTheFirstPrefixOrZero) {
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	EXPECT_EQ(da->get_current_drive(), 0);
	ScriptedDirAccess::drives = { "C:", "D:" };
	ScriptedDirAccess::current = "d:/games";
	EXPECT_EQ(da->get_current_drive(), 1);
	ScriptedDirAccess::current = "/home";
	EXPECT_EQ(da->get_current_drive(), 0);
}

TEST_F(DirAccessTest, FactoriesAndTheOpenError) {
	DirAccessTestAccess::clear(DirAccess::ACCESS_FILESYSTEM);
	EXPECT_TRUE(DirAccess::create(DirAccess::ACCESS_FILESYSTEM).is_null());
	EXPECT_TRUE(DirAccess::create(DirAccess::AccessType(3)).is_null());
	capture.take();

	Error err = OK;
	EXPECT_TRUE(DirAccess::open("/x", &err).is_null());
	EXPECT_EQ(err, OK);
	capture.expect_one("open", "core/io/dir_access.cpp", "Condition \"da.is_null()\" is true. Returning: nullptr", "Cannot create DirAccess for path '/x'.");

	EXPECT_EQ(str(DirAccess::get_full_path("/x", DirAccess::ACCESS_FILESYSTEM)), "/x");
	EXPECT_TRUE(DirAccess::get_files_at("/x").is_empty());
	capture.take();

	EXPECT_TRUE(DirAccess::_open("/x").is_null());
	EXPECT_EQ(DirAccess::get_open_error(), OK);
	capture.take();

	Ref<DirAccess> res = DirAccess::_open("res://");
	EXPECT_TRUE(res.is_valid());
	EXPECT_EQ(res->get_access_type(), DirAccess::ACCESS_RESOURCES);
	Error other_thread = FAILED;
	std::thread([&other_thread]() { other_thread = DirAccess::get_open_error(); }).join();
	EXPECT_EQ(other_thread, OK);
}

} // namespace
