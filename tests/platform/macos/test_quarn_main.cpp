// Tests for the program's entry point: the built binary run with a table of command lines.
#include "core/version.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
	std::string out;
	std::string err;
	int exit_code = -1;
	double seconds = 0;
	pid_t pid = 0;
};

std::string read_all(const std::string &p_path) {
	std::ifstream in(p_path);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

// Runs the program with the arguments, HOME set to a fresh folder, LANG and TZ fixed, and the
// two output streams caught in files of that folder.
RunResult run_quarn(const std::vector<std::string> &p_args) {
	char templ[] = "/tmp/quarn_main_test_XXXXXX";
	const std::string home = mkdtemp(templ);
	const std::string out_path = home + "/stdout.txt";
	const std::string err_path = home + "/stderr.txt";

	std::vector<std::string> env_texts = { "HOME=" + home, "LANG=C", "TZ=UTC", "PATH=/usr/bin:/bin" };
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

	RunResult result;
	const auto start = std::chrono::steady_clock::now();
	const pid_t pid = fork();
	if (pid == 0) {
		const int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		const int null_fd = open("/dev/null", O_RDONLY);
		dup2(out_fd, 1);
		dup2(err_fd, 2);
		dup2(null_fd, 0);
		execve(argv[0], argv.data(), envp.data());
		_exit(127);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	result.pid = pid;
	result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	result.out = read_all(out_path);
	result.err = read_all(err_path);
	const std::string cleanup = "rm -rf '" + home + "'";
	(void)!system(cleanup.c_str());
	return result;
}

std::string version_text() {
	const std::string hash = QUARN_VERSION_HASH;
	return std::string("4.6.3.stable.official") + (hash.empty() ? "" : "." + hash.substr(0, 9));
}

TEST(QuarnMain, CommandLineTable) {
	struct Case {
		std::vector<std::string> args;
		std::string out;
		std::string err;
		int exit_code;
	};
	const Case cases[] = {
		{ { "--version" }, version_text() + "\n", "", 0 },
		{ { "--headless", "--resolution", "0x5" }, "Invalid resolution '0x5', width and height must be above 0.\n", "", 1 },
		{ { "--display-driver", "headless", "--path", "/nonexistent" }, "Invalid project path specified: \"/nonexistent\", aborting.\n", "", 1 },
		{ {}, "", "No window system is available; run with --headless.\n", 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
		const RunResult r = run_quarn(c.args);
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.exit_code, c.exit_code);
	}
}

TEST(QuarnMain, TestRunsAreRefused) {
	const RunResult r = run_quarn({ "--test" });
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.exit_code, 1);
	std::vector<std::string> lines;
	std::stringstream ss(r.err);
	for (std::string line; std::getline(ss, line);) {
		lines.push_back(line);
	}
	ASSERT_EQ(lines.size(), 3u) << r.err;
	EXPECT_EQ(lines[0], "ERROR: `--test` was specified on the command line, but this Quarn binary was compiled without support for unit tests. Aborting.");
	EXPECT_NE(lines[1].find("QUARN_TESTS"), std::string::npos);
	EXPECT_EQ(lines[2].rfind("   at: test_entrypoint (", 0), 0u);
}

TEST(QuarnMain, DebuggerWaitShowsThePidThenContinues) {
	const RunResult r = run_quarn({ "--os-debug", "300", "--version" });
	EXPECT_EQ(r.out, "continue...\n" + version_text() + "\n");
	EXPECT_EQ(r.err, "ALERT!: Attach debugger to pid: " + std::to_string(r.pid) + "\n");
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_GE(r.seconds, 0.3);
}

} // namespace
