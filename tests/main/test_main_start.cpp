// Tests for the start phase's failures: its own options, the main-loop choice and the script
// main loop; each ends the run with 1 after the whole set-up ran.
#include "tests/main/quarn_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MainStart, FailuresOfTheMainLoopChoice) {
	struct Case {
		std::vector<std::string> extra;
		std::string err_start; // The first line of standard error.
	};
	const Case cases[] = {
		{ { "--scene" }, "ERROR: Missing scene path, aborting.\n" },
		// Not a registered class and not a global script class: an alert and nothing else.
		{ { "--main-loop", "Nope" }, "ALERT!: Error: MainLoop type doesn't exist: Nope\n" },
		{ { "--main-loop", "Object" }, "ERROR: Invalid MainLoop type.\n" },
		{ { "--script", "missing.qn" }, "ERROR: Resource file not found: res://missing.qn" },
	};
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const std::string header = expected_header_line() + "\n";
	for (const Case &c : cases) {
		SCOPED_TRACE(c.extra[0]);
		std::vector<std::string> args = { "--headless", "--path", f, "--quit" };
		args.insert(args.end(), c.extra.begin(), c.extra.end());
		const QuarnRun r = run_quarn(home, args);
		EXPECT_EQ(r.out, header);
		EXPECT_EQ(r.err.rfind(c.err_start, 0), 0u) << r.err;
		EXPECT_EQ(r.exit_code, 1);
	}
}

TEST(MainStart, AScriptThatCannotLoadIsNamed) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--quit", "--check-only", "--script", "missing.qn" });
	EXPECT_NE(r.err.find("ERROR: Can't load script: missing.qn\n"), std::string::npos) << r.err;
	EXPECT_EQ(r.exit_code, 1);
}

} // namespace
