// Test support: the Unix accessors registered over a fresh temporary folder that holds the
// project ("res://"), the user data folder ("user://") and the system temporary folder; the
// folder and everything in it goes when the test ends.
#pragma once

#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"

#include "tests/core/io/file_access_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quarn_test {

class UnixFileSystemTest : public FileAccessFixture {
protected:
	std::string root;
	std::string project;
	std::string user;
	std::string temp;

	void SetUp() override {
		FileAccessFixture::SetUp();
		std::string pattern = (std::filesystem::temp_directory_path() / "quarn_files_XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		root = pattern;
		project = root + "/project";
		user = root + "/user";
		temp = root + "/tmp";
		for (const std::string &dir : { project, user, temp }) {
			std::filesystem::create_directory(dir);
		}

		for (int i = 0; i < FileAccess::ACCESS_PIPE; i++) {
			FileAccess::make_default<FileAccessUnix>(FileAccess::AccessType(i));
		}
		for (int i = 0; i < DirAccess::ACCESS_MAX; i++) {
			DirAccess::make_default<DirAccessUnix>(DirAccess::AccessType(i));
		}
		make_settings(project.c_str());
		os->user_data_dir = String::utf8(user.c_str());
		os->temp_path = String::utf8(temp.c_str());
	}

	void TearDown() override {
		FileAccessFixture::TearDown();
		if (!root.empty()) {
			std::filesystem::remove_all(root);
		}
	}

	static void write_file(const std::string &p_path, const std::string &p_content) {
		std::filesystem::create_directories(std::filesystem::path(p_path).parent_path());
		std::ofstream out(p_path, std::ios::binary);
		out << p_content;
	}

	static std::string read_file(const std::string &p_path) {
		std::ifstream in(p_path, std::ios::binary);
		std::stringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}

	static bool exists(const std::string &p_path) {
		std::error_code ec;
		return std::filesystem::exists(std::filesystem::symlink_status(p_path, ec));
	}

	static String s(const std::string &p_text) { return String::utf8(p_text.c_str()); }
};

} // namespace quarn_test
