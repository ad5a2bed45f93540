// Tests for the unified-log logger: long messages are formatted whole, and every report type
// and a missing subsystem name are accepted.
#include "drivers/apple/os_log_logger.h"

#include "core/object/script_backtrace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OsLogLogger, LongMessagesAndEveryReportType) {
	// The log keeps nothing here; the sanitizers watch the two formatting passes.
	OsLogLogger logger(nullptr);
	const std::string long_text(5000, 'x');
	logger.logf("%s-%d\n", long_text.c_str(), 7);
	logger.logf_error("%s\n", long_text.c_str());
	ScriptBacktraces backtraces;
	backtraces.push_back(Ref<ScriptBacktrace>());
	for (int type : { 0, 1, 2, 3, 9 }) {
		logger.log_error("fn", "file.cpp", 3, "code", "", false, (Logger::ErrorType)type, backtraces);
		logger.log_error("fn", "file.cpp", 3, "code", "why", false, (Logger::ErrorType)type, ScriptBacktraces());
	}
	OsLogLogger named("org.example.game");
	named.logf("short\n");
}

} // namespace
