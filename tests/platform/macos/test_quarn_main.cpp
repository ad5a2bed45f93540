// Tests for the program's entry point: the built binary run with a table of command lines.
#include "tests/main/quarn_process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each run gets its own HOME, which is also its working folder.
QuarnRun run_quarn(const std::vector<std::string> &p_args) {
	TempFolder home;
	return run_quarn(home, p_args);
}

TEST(QuarnMain, CommandLineTable) {
	struct Case {
		std::vector<std::string> args;
		std::string out;
		std::string err;
		int exit_code;
	};
	const Case cases[] = {
		{ { "--version" }, expected_version_text() + "\n", "", 0 },
		{ { "--headless", "--resolution", "0x5" }, "Invalid resolution '0x5', width and height must be above 0.\n", "", 1 },
		{ { "--display-driver", "headless", "--path", "/nonexistent" }, "Invalid project path specified: \"/nonexistent\", aborting.\n", "", 1 },
		{ {}, "", "No window system is available; run with --headless.\n", 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
		const QuarnRun r = run_quarn(c.args);
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.exit_code, c.exit_code);
	}
}

TEST(QuarnMain, TestRunsAreRefused) {
	const QuarnRun r = run_quarn({ "--test" });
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
	const QuarnRun r = run_quarn({ "--os-debug", "300", "--version" });
	EXPECT_EQ(r.out, "continue...\n" + expected_version_text() + "\n");
	EXPECT_EQ(r.err, "ALERT!: Attach debugger to pid: " + std::to_string(r.pid) + "\n");
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_GE(r.seconds, 0.3);
}

} // namespace
