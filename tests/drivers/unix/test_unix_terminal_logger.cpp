// Tests for the terminal logger: the two-line layout, the indents per report type, no escapes
// when standard output is not a terminal.
#include "drivers/unix/unix_terminal_logger.h"

#include "core/core_globals.h"
#include "core/object/script_backtrace.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/script_language_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Runs one report with standard output on /dev/null, or on a terminal when asked, and returns
// what went to standard error.
std::string report(const char *p_code, const char *p_rationale, Logger::ErrorType p_type, const ScriptBacktraces &p_backtraces = ScriptBacktraces(), bool p_terminal = false) {
	fflush(stdout);
	const int saved_stdout = dup(1);
	int master = -1;
	int target = -1;
	if (p_terminal) {
		master = posix_openpt(O_RDWR | O_NOCTTY);
		grantpt(master);
		unlockpt(master);
		target = open(ptsname(master), O_RDWR | O_NOCTTY);
	} else {
		target = open("/dev/null", O_WRONLY);
	}
	dup2(target, 1);
	close(target);

	testing::internal::CaptureStderr();
	UnixTerminalLogger logger;
	logger.log_error("fn", "file.cpp", 12, p_code, p_rationale, false, p_type, p_backtraces);
	const std::string out = testing::internal::GetCapturedStderr();

	fflush(stdout);
	dup2(saved_stdout, 1);
	close(saved_stdout);
	if (master >= 0) {
		close(master);
	}
	return out;
}

TEST(UnixTerminalLogger, LayoutPerReportType) {
	struct Case {
		int type;
		const char *expected;
	};
	const Case cases[] = {
		{ Logger::ERR_ERROR, "ERROR: msg\n   at: fn (file.cpp:12)\n" },
		{ Logger::ERR_WARNING, "WARNING: msg\n     at: fn (file.cpp:12)\n" },
		{ Logger::ERR_SCRIPT, "SCRIPT ERROR: msg\n          at: fn (file.cpp:12)\n" },
		{ Logger::ERR_SHADER, "SHADER ERROR: msg\n          at: fn (file.cpp:12)\n" },
		{ 7, "UNKNOWN ERROR: msg\n           at: fn (file.cpp:12)\n" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.type);
		EXPECT_EQ(report("code", "msg", (Logger::ErrorType)c.type), c.expected);
	}
}

TEST(UnixTerminalLogger, TerminalGetsColours) {
	EXPECT_EQ(report("code", "msg", Logger::ERR_ERROR, ScriptBacktraces(), true), "\x1b[1;31mERROR:\x1b[0;91m msg\n\x1b[0;90m   at: fn (file.cpp:12)\x1b[0m\n");
	EXPECT_EQ(report("code", "msg", Logger::ERR_WARNING, ScriptBacktraces(), true), "\x1b[1;33mWARNING:\x1b[0;93m msg\n\x1b[0;90m     at: fn (file.cpp:12)\x1b[0m\n");
}

TEST(UnixTerminalLogger, EmptyRationaleShowsTheCode) {
	EXPECT_EQ(report("Condition \"x\" is true.", "", Logger::ERR_ERROR), "ERROR: Condition \"x\" is true.\n   at: fn (file.cpp:12)\n");
	EXPECT_EQ(report("code", nullptr, Logger::ERR_ERROR), "ERROR: code\n   at: fn (file.cpp:12)\n");
}

using quarn_test::TestLanguage;
using UnixTerminalLoggerBacktraces = FreshObjectDBTest;

// Backtraces line up with "at:" by the type's indent, their frames four further in; one without
// frames (or none at all) prints nothing.
TEST_F(UnixTerminalLoggerBacktraces, FollowTheReportIndentedByType) {
	TestLanguage language("QS", "qs", "QS");
	language.stack.push_back({ "a.qs", "f", 7 });
	TestLanguage idle("Idle", "id", "ID");
	ScriptBacktraces backtraces;
	backtraces.push_back(Ref<ScriptBacktrace>());
	backtraces.push_back(memnew(ScriptBacktrace(&idle, false)));
	backtraces.push_back(memnew(ScriptBacktrace(&language, false)));
	EXPECT_EQ(report("code", "msg", Logger::ERR_WARNING, backtraces), "WARNING: msg\n     at: fn (file.cpp:12)\n     QS backtrace (most recent call first):\n         [0] f (a.qs:7)\n");
}

TEST(UnixTerminalLogger, SilentWhenErrorsAreSwitchedOff) {
	const bool saved = CoreGlobals::print_error_enabled;
	CoreGlobals::print_error_enabled = false;
	const std::string out = report("code", "msg", Logger::ERR_ERROR);
	CoreGlobals::print_error_enabled = saved;
	EXPECT_EQ(out, "");
}

} // namespace
