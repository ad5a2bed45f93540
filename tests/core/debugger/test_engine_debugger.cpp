// Tests for the engine debugger's registries, per-frame ticking, line polling and start-up without a session.
#include "core/debugger/engine_debugger.h"
#include "core/variant/variant.h"

#include "tests/core/debugger/debugger_test_support.h"

#include <functional>
#include <string>

namespace {

using quarn_test::DebuggerRegistryTest;
using quarn_test::RecordingSession;

// What the callbacks of the profilers and captures below were called with, in order.
struct CallLog {
	std::vector<std::string> calls;
};

struct NamedProfiler {
	std::string name;
	CallLog *log = nullptr;
};

void log_toggle(void *p_user, bool p_enable, const Array &p_options) {
	NamedProfiler *p = (NamedProfiler *)p_user;
	p->log->calls.push_back(p->name + ".toggle(" + (p_enable ? "true" : "false") + ", " + std::to_string(p_options.size()) + ")");
}

void log_add(void *p_user, const Array &p_data) {
	NamedProfiler *p = (NamedProfiler *)p_user;
	p->log->calls.push_back(p->name + ".add(" + std::to_string(p_data.size()) + ")");
}

void log_tick(void *p_user, double p_frame, double p_process, double p_physics, double p_step) {
	NamedProfiler *p = (NamedProfiler *)p_user;
	p->log->calls.push_back(p->name + ".tick(" + std::to_string(p_frame) + ", " + std::to_string(p_process) + ", " + std::to_string(p_physics) + ", " + std::to_string(p_step) + ")");
}

EngineDebugger::Profiler full_profiler(NamedProfiler *p_profiler) {
	return EngineDebugger::Profiler(p_profiler, &log_toggle, &log_add, &log_tick);
}

struct ReportCase {
	const char *label;
	std::function<void()> call;
	const char *function;
	const char *error;
	const char *message;
};

// Every registry misuse is reported in the reporting function's name and otherwise ignored.
TEST_F(DebuggerRegistryTest, MisuseIsReportedAndIgnored) {
	CallLog log;
	NamedProfiler taken{ "taken", &log };
	EngineDebugger::register_profiler("taken", full_profiler(&taken));
	EngineDebugger::register_message_capture("cap", EngineDebugger::Capture(nullptr, [](void *, const String &, const Array &, bool &) { return OK; }));
	EngineDebugger::register_uri_handler("x://", [](const String &) -> RemoteDebuggerPeer * { return nullptr; });

	const ReportCase cases[] = {
		{ "duplicate profiler", [&] { EngineDebugger::register_profiler("taken", full_profiler(&taken)); }, "register_profiler", "Condition \"profilers.has(p_name)\" is true.", "Profiler already registered: 'taken'." },
		{ "unregister unknown profiler", [] { EngineDebugger::unregister_profiler("nope"); }, "unregister_profiler", "Condition \"!profilers.has(p_name)\" is true.", "Profiler not registered: 'nope'." },
		{ "enable unknown profiler", [] { EngineDebugger::profiler_enable("nope", true); }, "profiler_enable", "Condition \"!profilers.has(p_name)\" is true.", "Can't change profiler state, no profiler: 'nope'." },
		{ "frame data for unknown profiler", [] { EngineDebugger::profiler_add_frame_data("nope", Array()); }, "profiler_add_frame_data", "Condition \"!profilers.has(p_name)\" is true.", "Can't add frame data, no profiler: 'nope'." },
		{ "duplicate capture", [] { EngineDebugger::register_message_capture("cap", EngineDebugger::Capture()); }, "register_message_capture", "Condition \"captures.has(p_name)\" is true.", "Capture already registered: 'cap'." },
		{ "unregister unknown capture", [] { EngineDebugger::unregister_message_capture("nope"); }, "unregister_message_capture", "Condition \"!captures.has(p_name)\" is true.", "Capture not registered: 'nope'." },
		{ "duplicate URI handler", [] { EngineDebugger::register_uri_handler("x://", nullptr); }, "register_uri_handler", "Condition \"protocols.has(p_protocol)\" is true.", "Protocol handler already registered: 'x://'." },
	};
	for (const ReportCase &c : cases) {
		SCOPED_TRACE(c.label);
		ReportCapture capture;
		c.call();
		capture.expect_one(c.function, "core/debugger/engine_debugger.cpp", c.error, c.message);
	}
	// Nothing was replaced or toggled along the way.
	EXPECT_TRUE(log.calls.empty());
	EXPECT_TRUE(EngineDebugger::has_profiler("taken"));
	EXPECT_FALSE(EngineDebugger::is_profiling("nope"));
	EXPECT_FALSE(EngineDebugger::has_profiler("nope"));
}

TEST_F(DebuggerRegistryTest, ProfilerEnableToggleAndRemove) {
	CallLog log;
	NamedProfiler a{ "a", &log };
	EngineDebugger::register_profiler("a", full_profiler(&a));
	EXPECT_TRUE(EngineDebugger::has_profiler("a"));
	EXPECT_FALSE(EngineDebugger::is_profiling("a"));

	Array options;
	options.push_back(Variant(1));
	options.push_back(Variant(2));
	EngineDebugger::profiler_enable("a", true, options);
	EXPECT_TRUE(EngineDebugger::is_profiling("a"));
	// Enabling again toggles again; frame data goes through whatever the state.
	EngineDebugger::profiler_enable("a", true);
	EngineDebugger::profiler_add_frame_data("a", options);
	EngineDebugger::profiler_enable("a", false);
	EngineDebugger::profiler_add_frame_data("a", Array());
	EXPECT_FALSE(EngineDebugger::is_profiling("a"));
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "a.toggle(true, 2)", "a.toggle(true, 0)", "a.add(2)", "a.toggle(false, 0)", "a.add(0)" }));
}

TEST_F(DebuggerRegistryTest, UnregisterTurnsOnlyAnEnabledProfilerOff) {
	CallLog log;
	NamedProfiler on{ "on", &log };
	NamedProfiler off{ "off", &log };
	NamedProfiler quiet{ "quiet", &log };
	EngineDebugger::register_profiler("on", full_profiler(&on));
	EngineDebugger::register_profiler("off", full_profiler(&off));
	// Enabled but without a toggle callback: removed without a call.
	EngineDebugger::register_profiler("quiet", EngineDebugger::Profiler(&quiet, nullptr, nullptr, nullptr));
	EngineDebugger::profiler_enable("on", true);
	EngineDebugger::profiler_enable("quiet", true);
	log.calls.clear();

	EngineDebugger::unregister_profiler("on");
	EngineDebugger::unregister_profiler("off");
	EngineDebugger::unregister_profiler("quiet");
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "on.toggle(false, 0)" }));
	EXPECT_FALSE(EngineDebugger::has_profiler("on"));
	EXPECT_FALSE(EngineDebugger::has_profiler("off"));
	EXPECT_FALSE(EngineDebugger::has_profiler("quiet"));
}

TEST_F(DebuggerRegistryTest, IterationTicksEnabledProfilersInRegistrationOrderThenPolls) {
	CallLog log;
	NamedProfiler z{ "z", &log };
	NamedProfiler disabled{ "disabled", &log };
	NamedProfiler no_tick{ "no_tick", &log };
	NamedProfiler a{ "a", &log };
	// Registration order differs from name order and from enabling order.
	EngineDebugger::register_profiler("z", full_profiler(&z));
	EngineDebugger::register_profiler("disabled", full_profiler(&disabled));
	EngineDebugger::register_profiler("no_tick", EngineDebugger::Profiler(&no_tick, nullptr, nullptr, nullptr));
	EngineDebugger::register_profiler("a", full_profiler(&a));
	EngineDebugger::profiler_enable("a", true);
	EngineDebugger::profiler_enable("no_tick", true);
	EngineDebugger::profiler_enable("z", true);
	log.calls.clear();

	RecordingSession session;
	session.iteration(16000, 2500, 500000, 1.0 / 60.0);
	const std::string times = "(0.016000, 0.002500, 0.500000, 0.016667)";
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "z.tick" + times, "a.tick" + times }));
	EXPECT_EQ(session.polls, (std::vector<bool>{ true }));
	EXPECT_DOUBLE_EQ(session.get_frame_time(), 0.016);
	EXPECT_DOUBLE_EQ(session.get_physics_frame_time(), 1.0 / 60.0);
}

TEST_F(DebuggerRegistryTest, LinePollPollsOnceEvery2048Lines) {
	RecordingSession session;
	session.line_poll();
	EXPECT_EQ(session.polls, (std::vector<bool>{ false }));
	for (int i = 0; i < 2047; i++) {
		session.line_poll();
	}
	EXPECT_EQ(session.polls.size(), 1u);
	session.line_poll(); // The 2049th.
	EXPECT_EQ(session.polls, (std::vector<bool>{ false, false }));
}

struct CaptureRecord {
	String message;
	Array data;
	Error answer = OK;
	bool claim = false;
};

Error record_capture(void *p_user, const String &p_message, const Array &p_data, bool &r_captured) {
	CaptureRecord *record = (CaptureRecord *)p_user;
	record->message = p_message;
	record->data = p_data;
	r_captured = record->claim;
	return record->answer;
}

TEST_F(DebuggerRegistryTest, CaptureParseHandsTheMessageOverAndReturnsItsAnswer) {
	CaptureRecord record;
	record.answer = ERR_BUSY;
	record.claim = true;
	EngineDebugger::register_message_capture("scene", EngineDebugger::Capture(&record, &record_capture));
	EXPECT_TRUE(EngineDebugger::has_capture("scene"));

	Array data;
	data.push_back(Variant("x"));
	bool captured = false;
	EXPECT_EQ(EngineDebugger::capture_parse("scene", "inspect", data, captured), ERR_BUSY);
	EXPECT_TRUE(captured);
	EXPECT_EQ(record.message, "inspect");
	EXPECT_EQ(record.data, data);

	// An unknown name clears the flag and answers ERR_UNCONFIGURED.
	ReportCapture reports;
	EXPECT_EQ(EngineDebugger::capture_parse("other", "inspect", data, captured), ERR_UNCONFIGURED);
	EXPECT_FALSE(captured);
	reports.expect_one("capture_parse", "core/debugger/engine_debugger.cpp", "Condition \"!captures.has(p_name)\" is true. Returning: ERR_UNCONFIGURED", "Capture not registered: 'other'.");

	EngineDebugger::unregister_message_capture("scene");
	EXPECT_FALSE(EngineDebugger::has_capture("scene"));
}

struct StartCase {
	const char *uri;
	// The expected report's message, or null for none.
	const char *message;
};

TEST_F(DebuggerRegistryTest, StartUpWithoutASession) {
	const StartCase cases[] = {
		{ "", nullptr },
		{ "no-protocol-here", nullptr },
		{ "ws://127.0.0.1:6007", "Invalid protocol: ws://." },
		{ "a://b://c", "Invalid protocol: a://." },
	};
	for (const StartCase &c : cases) {
		SCOPED_TRACE(c.uri);
		ReportCapture reports;
		Vector<String> breakpoints;
		breakpoints.push_back("res://a.qn:3");
		EngineDebugger::initialize(c.uri, true, true, breakpoints, nullptr);
		if (c.message) {
			reports.expect_one("initialize", "core/debugger/engine_debugger.cpp", "Parameter \"create_fn\" is null.", c.message);
		} else {
			reports.expect_none();
		}
		EXPECT_FALSE(EngineDebugger::is_active());
		EXPECT_EQ(EngineDebugger::get_singleton(), nullptr);
		EXPECT_EQ(EngineDebugger::get_script_debugger(), nullptr);
		// Whatever the URI, the built-in transports are registered.
		EngineDebugger::register_uri_handler("tcp://", nullptr);
		EngineDebugger::register_uri_handler("unix://", nullptr);
		reports.expect({ { "register_uri_handler", "core/debugger/engine_debugger.cpp", "Condition \"protocols.has(p_protocol)\" is true.", "Protocol handler already registered: 'tcp://'." },
				{ "register_uri_handler", "core/debugger/engine_debugger.cpp", "Condition \"protocols.has(p_protocol)\" is true.", "Protocol handler already registered: 'unix://'." } });
		EngineDebugger::deinitialize();
	}
}

TEST_F(DebuggerRegistryTest, DeinitializeWithoutASessionEmptiesTheRegistriesSilently) {
	CallLog log;
	NamedProfiler a{ "a", &log };
	EngineDebugger::register_profiler("a", full_profiler(&a));
	EngineDebugger::profiler_enable("a", true);
	EngineDebugger::register_message_capture("cap", EngineDebugger::Capture(nullptr, &record_capture));
	EngineDebugger::register_uri_handler("x://", nullptr);
	log.calls.clear();

	EngineDebugger::deinitialize();
	EXPECT_FALSE(EngineDebugger::has_profiler("a"));
	EXPECT_FALSE(EngineDebugger::has_capture("cap"));
	// Without a session the profilers are dropped, not turned off.
	EXPECT_TRUE(log.calls.empty());
	// The protocol is free again.
	ReportCapture reports;
	EngineDebugger::register_uri_handler("x://", nullptr);
	reports.expect_none();
}

} // namespace
