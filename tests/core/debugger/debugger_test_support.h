// Test support: a session that records its polls, and a fixture that leaves the debugger registries empty.
#pragma once

#include "core/debugger/engine_debugger.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarn_test {

// A session that only records what the engine debugger asks of it; not the singleton.
class RecordingSession : public EngineDebugger {
public:
	std::vector<bool> polls;

	void poll_events(bool p_is_idle) override { polls.push_back(p_is_idle); }
	void send_message(const String &, const Array &) override {}
	void send_error(const String &, const String &, int, const String &, const String &, bool, ErrorHandlerType) override {}
	void debug(bool, bool) override {}

	double get_frame_time() const { return frame_time; }
	double get_physics_frame_time() const { return physics_frame_time; }
};

// Each test starts and ends with no session and empty registries.
class DebuggerRegistryTest : public NameTableTest {
protected:
	void SetUp() override {
		NameTableTest::SetUp();
		EngineDebugger::deinitialize();
	}
	void TearDown() override {
		// The registries hold names: they go before the name table.
		EngineDebugger::deinitialize();
		NameTableTest::TearDown();
	}
};

} // namespace quarn_test
