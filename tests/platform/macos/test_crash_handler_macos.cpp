// Tests for the crash handler: the report printed on a fault, the silent exit, and disabling.
#include "platform/macos/crash_handler_macos.h"

#include "platform/macos/os_macos.h"

#include "core/core_globals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

char exec_path[] = "/bin/quarn";

// In the death test's child: an OS object with its crash handler, then a fault.
void crash_with_handler(bool p_silent) {
	// Reports reach the OS loggers, on standard error, once printing is ready.
	CoreGlobals::print_ready = true;
	OS_MacOS_Headless *os = memnew(OS_MacOS_Headless(exec_path, 0, nullptr));
	if (p_silent) {
		os->set_silent_crash_exit();
	}
	os->initialize();
	raise(SIGSEGV);
}

TEST(CrashHandlerDeathTest, FaultPrintsTheReportAndAborts) {
	// The lines come in order; there is no symboliser here, so the raw frames start at index 0.
	EXPECT_DEATH(crash_with_handler(false),
			"================================================================\n"
			"handle_crash: Program crashed with signal 11\n"
			"Engine version: Quarn Engine v4\\.6\\.3\\.stable\\.official.*\n"
			"Dumping the backtrace\\. \n"
			"\\[0\\] .*"
			"-- END OF C\\+\\+ BACKTRACE --\n"
			"================================================================");
}

TEST(CrashHandlerDeathTest, SilentCrashExitEndsWithStatusZeroAndNoOutput) {
	EXPECT_EXIT(crash_with_handler(true), testing::ExitedWithCode(0), "^$");
}

TEST(CrashHandlerDeathTest, FaultWithoutAnOSAborts) {
	EXPECT_DEATH(
			{
				CrashHandler handler;
				handler.initialize();
				raise(SIGSEGV);
			},
			"");
}

void fault_after_disable() {
	CrashHandler handler;
	handler.initialize();
	handler.disable();
	raise(SIGSEGV);
}

TEST(CrashHandlerDeathTest, DisabledHandlerLeavesTheDefaultAction) {
	EXPECT_EXIT(fault_after_disable(), testing::KilledBySignal(SIGSEGV), "");
}

TEST(CrashHandler, DisableOnlyOnce) {
	CrashHandler handler;
	EXPECT_FALSE(handler.is_disabled());
	handler.initialize();
	handler.disable();
	EXPECT_TRUE(handler.is_disabled());
	// A handler installed by someone else after the first disable stays in place.
	void (*previous)(int) = signal(SIGTRAP, SIG_IGN);
	handler.disable();
	EXPECT_EQ(signal(SIGTRAP, previous), SIG_IGN);
}

} // namespace
