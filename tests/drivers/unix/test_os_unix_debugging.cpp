// Tests for the Unix OS layer's debugging hook: an interrupt stops the running script at its next line.
#include "drivers/unix/os_unix.h"

#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"

#include "tests/core/debugger/memory_debugger_peer.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

RemoteDebuggerPeer *make_peer(const String &) {
	return memnew(quarn_test::MemoryDebuggerPeer);
}

// Leaves SIGINT and the debugger as they were.
class OSUnixDebuggingTest : public quarn_test::OSUnixTest {
	struct sigaction saved;

protected:
	void SetUp() override {
		OSUnixTest::SetUp();
		sigaction(SIGINT, nullptr, &saved);
		EngineDebugger::deinitialize();
	}
	void TearDown() override {
		EngineDebugger::deinitialize();
		sigaction(SIGINT, &saved, nullptr);
		OSUnixTest::TearDown();
	}

	// Whether SIGINT still has the handler it had before the test (which need not be the default:
	// a shell ignores it for background jobs).
	bool sigint_unchanged() const {
		struct sigaction current;
		sigaction(SIGINT, nullptr, &current);
		return current.sa_handler == saved.sa_handler;
	}
};

TEST_F(OSUnixDebuggingTest, WithoutASessionNothingIsInstalled) {
	os->initialize_debugging();
	EXPECT_TRUE(sigint_unchanged());
}

TEST_F(OSUnixDebuggingTest, AnInterruptStepsTheInterruptedThread) {
	EngineDebugger::register_uri_handler("mem://", &make_peer);
	EngineDebugger::initialize("mem://game", false, false, Vector<String>(), nullptr);
	ASSERT_TRUE(EngineDebugger::is_active());
	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	script_debugger->set_depth(2);
	script_debugger->set_lines_left(-1);

	os->initialize_debugging();
	EXPECT_FALSE(sigint_unchanged());
	// raise() runs the handler on this thread before it returns.
	ASSERT_EQ(raise(SIGINT), 0);
	EXPECT_EQ(script_debugger->get_depth(), -1);
	EXPECT_EQ(script_debugger->get_lines_left(), 1);
	script_debugger->set_lines_left(-1);
}

} // namespace
