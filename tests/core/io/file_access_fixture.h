// Test support: a fixture with an OS whose user data folder the test sets, an optional settings
// registry whose project folder the test sets, captured reports, and the accessor factory tables
// put back afterwards.
#pragma once

#include "core/config/project_settings.h"
#include "core/io/file_access.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/io/file_access_test_access.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn_test {

inline std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

// An OS whose folders the test chooses.
class FolderOS : public TestOS {
public:
	String user_data_dir;
	String temp_path = ".";
	String bundle_resource_dir = ".";

	String get_user_data_dir() const override { return user_data_dir; }
	String get_temp_path() const override { return temp_path; }
	String get_bundle_resource_dir() const override { return bundle_resource_dir; }
};

class FileAccessFixture : public FreshObjectDBTest {
	FileAccessTestAccess::Saved saved_files;
	DirAccessTestAccess::Saved saved_dirs;

protected:
	ReportCapture capture;
	FolderOS *os = nullptr;
	ProjectSettings *settings = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		saved_files = FileAccessTestAccess::save();
		saved_dirs = DirAccessTestAccess::save();
		os = memnew(FolderOS);
	}
	void TearDown() override {
		remove_settings();
		memdelete(os);
		FileAccessTestAccess::restore(saved_files);
		DirAccessTestAccess::restore(saved_dirs);
		FreshObjectDBTest::TearDown();
	}

	// A registry whose "res://" is p_resource_path.
	void make_settings(const String &p_resource_path) {
		remove_settings();
		settings = memnew(ProjectSettings);
		ProjectSettingsTestAccess::set_resource_path(settings, p_resource_path);
	}
	void remove_settings() {
		if (settings) {
			memdelete(settings);
			settings = nullptr;
		}
	}
};

} // namespace quarn_test
