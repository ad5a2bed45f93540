// Runs the built program the way a user would: HOME and the working folder in a fresh temporary
// folder, the two output streams caught, the exit code and the wall time measured.
#pragma once

#include <string>
#include <vector>

struct QuarnRun {
	std::string out;
	std::string err;
	int exit_code = -1;
	double seconds = 0;
	// The child's process id, as the program itself would print it.
	int pid = 0;
};

// A temporary folder that is removed with everything in it when the object goes.
class TempFolder {
	std::string path;

public:
	const std::string &get() const { return path; }
	// Copies the boot fixture into the folder (as "project.quarn" of a sub-folder "F") and returns
	// that sub-folder.
	std::string copy_boot_fixture() const;
	// The user data folder of the fixture project under this folder used as HOME.
	std::string fixture_user_dir() const;

	TempFolder();
	~TempFolder();
	TempFolder(const TempFolder &) = delete;
	TempFolder &operator=(const TempFolder &) = delete;
};

struct QuarnRunOptions {
	// Keep the superuser warning quiet unless a test is about it.
	bool silence_root_warning = true;
	// Sets USER; empty leaves it unset.
	std::string user;
	// Further "NAME=value" entries of the environment.
	std::vector<std::string> env;
};

// Runs the program with p_args in p_home, which is both HOME and the working folder.
QuarnRun run_quarn(const TempFolder &p_home, const std::vector<std::string> &p_args, const QuarnRunOptions &p_options = QuarnRunOptions());

// The version text the program should print.
std::string expected_version_text();
// The header line a run prints before anything else; start-up follows it with an empty line.
std::string expected_header_line();

// The whole text of a file; empty when it cannot be read.
std::string read_text_file(const std::string &p_path);

// Fails the test when shut-down reported something that was not released.
void expect_clean_shutdown(const QuarnRun &p_run);
