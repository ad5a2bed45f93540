// Tests for the macOS directory accessor: composed names in listings, hidden items, volumes,
// file-system type, case sensitivity and packages.
#include "platform/macos/dir_access_macos.h"

#include "platform/macos/os_macos.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using quarn_test::TempFolder;

char exec_path[] = "/bin/quarn";

class DirAccessMacOSTest : public FreshObjectDBTest {
protected:
	OS_MacOS_Headless *os = nullptr;
	TempFolder folder;
	Ref<DirAccess> da;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		os = memnew(OS_MacOS_Headless(exec_path, 0, nullptr));
		os->initialize_core();
		da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
		ASSERT_TRUE(da.is_valid());
		ASSERT_EQ(da->change_dir(String::utf8(folder.get().c_str())), OK);
	}
	void TearDown() override {
		da.unref();
		os->finalize_core();
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}

	void touch(const std::string &p_name) {
		FILE *f = fopen(folder.file(p_name).c_str(), "w");
		ASSERT_NE(f, nullptr);
		fclose(f);
	}
};

TEST_F(DirAccessMacOSTest, IsTheAccessorOfEveryKind) {
	for (DirAccess::AccessType type : { DirAccess::ACCESS_RESOURCES, DirAccess::ACCESS_USERDATA, DirAccess::ACCESS_FILESYSTEM }) {
		Ref<DirAccess> made = DirAccess::create(type);
		ASSERT_TRUE(made.is_valid());
		EXPECT_TRUE(made->is_class_ptr(DirAccessMacOS::get_class_ptr_static()));
	}
}

TEST_F(DirAccessMacOSTest, ListsNamesComposedAndDotNamesHidden) {
	touch("e\xcc\x81t\xc3\xa9.txt"); // Stored with a combining accent.
	touch(".secret");
	ASSERT_EQ(da->list_dir_begin(), OK);
	std::vector<std::string> names;
	std::vector<bool> hidden;
	for (String name = da->get_next(); !name.is_empty(); name = da->get_next()) {
		if (name == "." || name == "..") {
			continue;
		}
		names.push_back(name.utf8().get_data());
		hidden.push_back(da->current_is_hidden());
	}
	da->list_dir_end();
	ASSERT_EQ(names.size(), 2u);
	for (size_t i = 0; i < names.size(); i++) {
		if (names[i] == ".secret") {
			EXPECT_TRUE(hidden[i]);
		} else {
			EXPECT_EQ(names[i], "\xc3\xa9t\xc3\xa9.txt");
			EXPECT_FALSE(hidden[i]);
		}
	}
}

TEST_F(DirAccessMacOSTest, DrivesAreTheMountedVolumes) {
	const int count = da->get_drive_count();
	ASSERT_GT(count, 0);
	bool has_root = false;
	for (int i = 0; i < count; i++) {
		has_root = has_root || da->get_drive(i) == "/";
	}
	EXPECT_TRUE(has_root);

	ReportCapture capture;
	EXPECT_EQ(da->get_drive(-1), "");
	EXPECT_EQ(da->get_drive(count), "");
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].function, "get_drive");
	EXPECT_EQ(capture.reports[0].error, "Index p_drive = -1 is out of bounds (count = " + std::to_string(count) + ").");
}

TEST_F(DirAccessMacOSTest, VolumeQueries) {
	const String type = da->get_filesystem_type();
	EXPECT_FALSE(type.is_empty());
	EXPECT_EQ(type, type.to_upper());

	EXPECT_TRUE(da->is_case_sensitive("."));
	EXPECT_FALSE(da->is_case_sensitive("/quarn/no/such/volume/path"));

	// A package folder is recognised by a relative path, resolved against the current folder.
	ASSERT_EQ(mkdir(folder.file("Game.app").c_str(), 0700), 0);
	ASSERT_EQ(mkdir(folder.file("plain").c_str(), 0700), 0);
	EXPECT_TRUE(da->is_bundle("Game.app"));
	EXPECT_FALSE(da->is_bundle("plain"));
}

} // namespace
