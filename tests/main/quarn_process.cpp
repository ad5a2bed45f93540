// The helper that runs the built program for the start-up tests.
#include "tests/main/quarn_process.h"

#include "core/version.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

std::string read_text_file(const std::string &p_path) {
	std::ifstream in(p_path);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

TempFolder::TempFolder() {
	char templ[] = "/tmp/quarn_startup_test_XXXXXX";
	const char *made = mkdtemp(templ);
	path = made ? made : "";
}

TempFolder::~TempFolder() {
	if (!path.empty()) {
		const std::string command = "rm -rf '" + path + "'";
		(void)!system(command.c_str());
	}
}

std::string TempFolder::copy_boot_fixture() const {
	const std::string folder = path + "/F";
	mkdir(folder.c_str(), 0700);
	std::ofstream(folder + "/project.quarn") << read_text_file(std::string(QUARN_FIXTURES_DIR) + "/boot/project.quarn");
	return folder;
}

std::string TempFolder::fixture_user_dir() const {
	return path + "/Library/Application Support/Quarn/app_userdata/Boot Fixture";
}

QuarnRun run_quarn(const TempFolder &p_home, const std::vector<std::string> &p_args, const QuarnRunOptions &p_options) {
	const std::string home = p_home.get();
	const std::string out_path = home + "/.stdout.txt";
	const std::string err_path = home + "/.stderr.txt";

	std::vector<std::string> env_texts = { "HOME=" + home, "LANG=C", "TZ=UTC", "PATH=/usr/bin:/bin" };
	if (p_options.silence_root_warning) {
		env_texts.push_back("QUARN_SILENCE_ROOT_WARNING=1");
	}
	if (!p_options.user.empty()) {
		env_texts.push_back("USER=" + p_options.user);
	}
	env_texts.insert(env_texts.end(), p_options.env.begin(), p_options.env.end());
	// The sanitizers read their options from the environment; keep them.
	for (const char *name : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" }) {
		if (getenv(name)) {
			env_texts.push_back(std::string(name) + "=" + getenv(name));
		}
	}
	std::vector<char *> envp;
	for (std::string &e : env_texts) {
		envp.push_back(e.data());
	}
	envp.push_back(nullptr);
	std::vector<std::string> arg_texts = { QUARN_BINARY_PATH };
	arg_texts.insert(arg_texts.end(), p_args.begin(), p_args.end());
	std::vector<char *> argv;
	for (std::string &a : arg_texts) {
		argv.push_back(a.data());
	}
	argv.push_back(nullptr);

	QuarnRun result;
	const auto start = std::chrono::steady_clock::now();
	const pid_t pid = fork();
	if (pid == 0) {
		const int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		const int null_fd = open("/dev/null", O_RDONLY);
		dup2(out_fd, 1);
		dup2(err_fd, 2);
		dup2(null_fd, 0);
		if (chdir(home.c_str()) != 0) {
			_exit(126);
		}
		execve(argv[0], argv.data(), envp.data());
		_exit(127);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	result.pid = pid;
	result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	result.out = read_text_file(out_path);
	result.err = read_text_file(err_path);
	unlink(out_path.c_str());
	unlink(err_path.c_str());
	return result;
}

std::string expected_version_text() {
	const std::string hash = QUARN_VERSION_HASH;
	return std::string("4.6.3.stable.official") + (hash.empty() ? "" : "." + hash.substr(0, 9));
}

std::string expected_header_line() {
	return "Quarn Engine v" + expected_version_text() + " - https://quarnengine.org\n";
}

void expect_clean_shutdown(const QuarnRun &p_run) {
	for (const char *leak : { "leaked", "still in use", "Pages in use" }) {
		EXPECT_EQ(p_run.err.find(leak), std::string::npos) << p_run.err;
	}
}
