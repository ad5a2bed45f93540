// Tests for the remote debugging session: start-up, output and error budgets, batching, and routing of editor messages.
#include "core/debugger/remote_debugger.h"

#include "core/config/project_settings.h"
#include "core/core_globals.h"
#include "core/debugger/script_debugger.h"
#include "core/variant/variant.h"

#include "tests/core/debugger/memory_debugger_peer.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/script_language_test_support.h"
#include "tests/core/object/script_test_support.h"
#include "tests/core/os/capture_os.h"

#include <string>
#include <thread>

namespace {

using quarn_test::MemoryDebuggerPeer;

// An OS whose clock and process id the test sets.
class ClockOS : public quarn_test::TestOS {
public:
	uint64_t usec = 0;
	uint64_t get_ticks_usec() const override { return usec; }
	int get_process_id() const override { return 4242; }

	// The recording logger is for one thread; tests that print from several write nowhere.
	void log_nowhere() { _set_logger(memnew(CompositeLogger(Vector<Logger *>()))); }
};

MemoryDebuggerPeer *made_peer = nullptr;

RemoteDebuggerPeer *make_memory_peer(const String &) {
	made_peer = memnew(MemoryDebuggerPeer);
	return made_peer;
}

RemoteDebuggerPeer *refuse_peer(const String &) {
	return nullptr;
}

// Runs p_body on a thread that counts as the main thread. Messages from the editor are addressed to
// the main thread, and only that thread reads them while no break runs; the test's own thread is
// left as it is.
template <typename F>
void as_main_thread(F p_body) {
	std::thread main([&] {
		Thread::make_main_thread();
		p_body();
	});
	main.join();
}

std::string str_of(const String &p_text) {
	return p_text.utf8().get_data();
}

Array array_of(std::initializer_list<Variant> p_values) {
	Array arr;
	for (const Variant &v : p_values) {
		arr.push_back(v);
	}
	return arr;
}

// A session over a memory peer, with an OS, project settings and reporting as after start-up.
class RemoteSessionTest : public FreshObjectDBTest {
protected:
	ClockOS *os = nullptr;
	ProjectSettings *ps = nullptr;
	RemoteDebugger *session = nullptr;
	MemoryDebuggerPeer *peer = nullptr;
	bool saved_ready = false;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		saved_ready = CoreGlobals::print_ready;
		os = memnew(ClockOS);
		ps = memnew(ProjectSettings);
		CoreGlobals::print_ready = true;
		EngineDebugger::deinitialize();
	}
	void TearDown() override {
		EngineDebugger::deinitialize();
		CoreGlobals::print_ready = saved_ready;
		memdelete(ps);
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}

	// Starts the session with these budgets, from the URI "mem://game", and forgets what start-up sent.
	void start(int p_chars = 32768, int p_errors = 400, int p_warnings = 400, const Vector<String> &p_breakpoints = Vector<String>()) {
		ps->set_setting("network/limits/debugger/max_chars_per_second", p_chars);
		ps->set_setting("network/limits/debugger/max_errors_per_second", p_errors);
		ps->set_setting("network/limits/debugger/max_warnings_per_second", p_warnings);
		EngineDebugger::register_uri_handler("mem://", &make_memory_peer);
		EngineDebugger::initialize("mem://game", false, false, p_breakpoints, nullptr);
		ASSERT_TRUE(EngineDebugger::is_active());
		session = static_cast<RemoteDebugger *>(EngineDebugger::get_singleton());
		peer = made_peer;
		peer->sent.clear();
	}

	// The lines and types of the one "output" message the next flush sends, as text.
	std::vector<std::pair<std::string, int>> flush_lines() {
		peer->sent.clear();
		session->flush_output();
		const Vector<Array> outputs = peer->sent_data("output");
		std::vector<std::pair<std::string, int>> out;
		if (outputs.is_empty()) {
			return out;
		}
		EXPECT_EQ(outputs.size(), 1);
		const PackedStringArray lines = outputs[0][0];
		const PackedInt32Array types = outputs[0][1];
		EXPECT_EQ(lines.size(), types.size());
		for (int i = 0; i < lines.size(); i++) {
			out.push_back({ lines[i].utf8().get_data(), types[i] });
		}
		return out;
	}

	// The records of the "error" messages the next flush sends.
	std::vector<DebuggerMarshalls::OutputError> flush_error_records() {
		peer->sent.clear();
		session->flush_output();
		std::vector<DebuggerMarshalls::OutputError> out;
		for (const Array &data : peer->sent_data("error")) {
			DebuggerMarshalls::OutputError oe;
			EXPECT_TRUE(oe.deserialize(data));
			out.push_back(oe);
		}
		return out;
	}

	// The error field of every "error" message the next flush sends.
	std::vector<std::string> flush_errors() {
		std::vector<std::string> out;
		for (const DebuggerMarshalls::OutputError &oe : flush_error_records()) {
			out.push_back(oe.error.utf8().get_data());
		}
		return out;
	}
};

TEST_F(RemoteSessionTest, StartUpSendsThePidAndAppliesTheCommandLine) {
	ps->set_setting("network/limits/debugger/max_chars_per_second", 100);
	EngineDebugger::register_uri_handler("mem://", &make_memory_peer);
	Vector<String> breakpoints;
	breakpoints.push_back("res://scripts/a.qn:12");
	breakpoints.push_back("no_colon");
	breakpoints.push_back("res://b.qn:");
	ReportCapture reports;
	EngineDebugger::initialize("mem://127.0.0.1:7000", true, true, breakpoints, nullptr);
	reports.expect_one("initialize", "core/debugger/engine_debugger.cpp", "Condition \"sp == -1\" is true. Continuing.", "Invalid breakpoint: 'no_colon', expected file:line format.");

	ASSERT_TRUE(EngineDebugger::is_active());
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	EXPECT_TRUE(sd->is_breakpoint(12, "res://scripts/a.qn"));
	EXPECT_TRUE(sd->is_breakpoint(0, "res://b.qn"));
	EXPECT_EQ(sd->get_breakpoints().size(), 2u);
	EXPECT_TRUE(sd->is_skipping_breakpoints());
	EXPECT_TRUE(sd->is_ignoring_error_breaks());
	// The built-in URI handlers and the session's own captures are in place.
	EXPECT_TRUE(EngineDebugger::has_capture("core"));
	EXPECT_TRUE(EngineDebugger::has_capture("profiler"));
	// "set_pid" is the first message, from the main thread.
	ASSERT_GE(made_peer->sent.size(), 1);
	EXPECT_EQ(made_peer->sent[0], array_of({ "set_pid", (int64_t)Thread::get_caller_id(), array_of({ 4242 }) }));

	// Clean-up destroys session and script debugger together.
	EngineDebugger::deinitialize();
	EXPECT_EQ(EngineDebugger::get_singleton(), nullptr);
	EXPECT_EQ(EngineDebugger::get_script_debugger(), nullptr);
	EXPECT_FALSE(EngineDebugger::has_capture("core"));
}

TEST_F(RemoteSessionTest, AFactoryWithoutPeerStartsNoSession) {
	EngineDebugger::register_uri_handler("mem://", &refuse_peer);
	EngineDebugger::initialize("mem://game", false, false, Vector<String>(), nullptr);
	EXPECT_FALSE(EngineDebugger::is_active());
}

TEST_F(RemoteSessionTest, CharacterBudgetCutsTheCrossingLineAndDropsTheRest) {
	start(10);
	print_line("abcdefghijkl");
	EXPECT_EQ(flush_lines(), (std::vector<std::pair<std::string, int>>{ { "abcdefghij[...]", 0 }, { "[output overflow, print less text!]", 1 } }));
	// Same window: a non-empty line is dropped without trace...
	print_line("more");
	EXPECT_EQ(flush_lines(), (std::vector<std::pair<std::string, int>>{}));
	// ...while an empty one still carries the overflow marks.
	print_line("");
	EXPECT_EQ(flush_lines(), (std::vector<std::pair<std::string, int>>{ { "[...]", 0 }, { "[output overflow, print less text!]", 1 } }));

	// A flush more than a second after the window began opens a new one.
	os->usec = 1001 * 1000;
	session->flush_output();
	print_line("fresh");
	EXPECT_EQ(flush_lines(), (std::vector<std::pair<std::string, int>>{ { "fresh", 0 } }));
}

struct PrintStep {
	enum Kind {
		PLAIN,
		ERROR,
		RICH,
	} kind;
	const char *text;
};

struct BatchCase {
	const char *label;
	std::vector<PrintStep> prints;
	std::vector<std::pair<std::string, int>> expected;
};

TEST_F(RemoteSessionTest, PlainLinesAreJoinedBetweenErrorAndRichLines) {
	start();
	const BatchCase cases[] = {
		{ "three plain, an error, a plain", { { PrintStep::PLAIN, "a" }, { PrintStep::PLAIN, "b" }, { PrintStep::PLAIN, "c" }, { PrintStep::ERROR, "e" }, { PrintStep::PLAIN, "d" } }, { { "a\nb\nc", 0 }, { "e", 1 }, { "d", 0 } } },
		{ "two plain and a rich", { { PrintStep::PLAIN, "a" }, { PrintStep::PLAIN, "b" }, { PrintStep::RICH, "[b]r[/b]" } }, { { "a\nb", 0 }, { "[b]r[/b]", 2 } } },
		{ "starting with an error", { { PrintStep::ERROR, "e" }, { PrintStep::ERROR, "f" } }, { { "e", 1 }, { "f", 1 } } },
	};
	for (const BatchCase &c : cases) {
		SCOPED_TRACE(c.label);
		for (const PrintStep &step : c.prints) {
			switch (step.kind) {
				case PrintStep::PLAIN:
					print_line(step.text);
					break;
				case PrintStep::ERROR:
					print_error(step.text);
					break;
				case PrintStep::RICH:
					print_line_rich(step.text);
					break;
			}
		}
		EXPECT_EQ(flush_lines(), c.expected);
	}
}

TEST_F(RemoteSessionTest, ErrorAndWarningBudgetsQueueOneOverflowNoticeEach) {
	start(32768, 1, 2);
	ReportCapture reports;
	for (int i = 0; i < 4; i++) {
		WARN_PRINT("careful");
	}
	ERR_PRINT("first");
	ERR_PRINT("second");
	ERR_PRINT("third");
	EXPECT_EQ(flush_errors(), (std::vector<std::string>{ "careful", "careful", "TOO_MANY_WARNINGS", "first", "TOO_MANY_ERRORS" }));

	// The notices carry their descriptions and are not warnings themselves.
	WARN_PRINT("x");
	EXPECT_EQ(flush_errors(), (std::vector<std::string>{}));
	os->usec = 2000 * 1000;
	session->flush_output();
	WARN_PRINT("again");
	const std::vector<DebuggerMarshalls::OutputError> sent = flush_error_records();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].error, "again");
	EXPECT_TRUE(sent[0].is_warning);
	EXPECT_EQ(sent[0].second, 2);
}

TEST_F(RemoteSessionTest, ScriptErrorsCarryTheirBacktraceOnce) {
	start();
	Vector<ScriptLanguage::StackInfo> stack;
	ScriptLanguage::StackInfo frame;
	frame.file = "res://a.qn";
	frame.func = "f";
	frame.line = 9;
	stack.push_back(frame);
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	sd->send_error("f", "res://a.qn", 9, "bad", "worse", false, ERR_HANDLER_SCRIPT, stack);
	EXPECT_TRUE(sd->get_error_stack_info().is_empty());

	const std::vector<DebuggerMarshalls::OutputError> sent = flush_error_records();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].error_description, "worse");
	EXPECT_EQ(sent[0].source_line, 9);
	ASSERT_EQ(sent[0].call_stack.size(), 1);
	EXPECT_EQ(sent[0].call_stack[0].func, "f");
}

TEST_F(RemoteSessionTest, WhatTheFlushPrintsIsNotCaptured) {
	start();
	print_line("before");
	peer->print_while_sending = "from inside the transport";
	EXPECT_EQ(flush_lines(), (std::vector<std::pair<std::string, int>>{ { "before", 0 } }));
	peer->print_while_sending = String();
	EXPECT_EQ(flush_lines(), (std::vector<std::pair<std::string, int>>{}));
}

TEST_F(RemoteSessionTest, LinesPrintedByManyThreadsDuringFlushesAllArrive) {
	start(1 << 20);
	os->log_nowhere();
	const int threads = 4;
	const int lines = 200;
	std::vector<std::thread> printers;
	for (int t = 0; t < threads; t++) {
		printers.emplace_back([t] {
			for (int i = 0; i < lines; i++) {
				print_line(itos(t) + ":" + itos(i));
			}
		});
	}
	peer->sent.clear();
	for (int i = 0; i < 50; i++) {
		session->flush_output();
	}
	for (std::thread &printer : printers) {
		printer.join();
	}
	session->flush_output();

	// Every line once, and each thread's lines in the order printed.
	std::vector<int> next(threads, 0);
	int total = 0;
	for (const Array &data : peer->sent_data("output")) {
		const PackedStringArray entries = data[0];
		for (const String &entry : entries) {
			for (const String &line : entry.split("\n")) {
				const int t = line.get_slice(":", 0).to_int();
				ASSERT_TRUE(t >= 0 && t < threads) << str_of(line);
				EXPECT_EQ(line.get_slice(":", 1).to_int(), next[t]);
				next[t]++;
				total++;
			}
		}
	}
	EXPECT_EQ(total, threads * lines);
}

TEST_F(RemoteSessionTest, RefusedMessagesAreAnnouncedOnceThePeerAcceptsAgain) {
	start();
	peer->accept_limit = 0;
	session->send_message("a", Array());
	session->send_message("b", Array());
	EXPECT_TRUE(flush_errors().empty()); // The notice itself is refused too.
	peer->accept_limit = -1;
	const std::vector<DebuggerMarshalls::OutputError> sent = flush_error_records();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].error, "TOO_MANY_MESSAGES");
	// Two messages and the first notice were refused.
	EXPECT_EQ(sent[0].error_description, "Too many messages! 3 messages were dropped. Profiling might misbheave, try raising 'network/limits/debugger/max_queued_messages' in project setting.");
	EXPECT_TRUE(flush_errors().empty());
}

TEST_F(RemoteSessionTest, NothingIsQueuedOrSentWhileDisconnected) {
	start();
	peer->connected = false;
	print_line("lost");
	ERR_PRINT("lost too");
	session->send_message("x", Array());
	session->flush_output();
	EXPECT_TRUE(peer->sent.is_empty());
	peer->connected = true;
	EXPECT_TRUE(flush_lines().empty());
}

struct CaptureLog {
	Vector<String> messages;
	Vector<Array> data;
};

Error log_capture(void *p_user, const String &p_message, const Array &p_data, bool &r_captured) {
	CaptureLog *log = (CaptureLog *)p_user;
	log->messages.push_back(p_message);
	log->data.push_back(p_data);
	r_captured = true;
	return OK;
}

TEST_F(RemoteSessionTest, RequestsReachTheirCaptures) {
	start();
	CaptureLog log;
	EngineDebugger::register_message_capture("capture", EngineDebugger::Capture(&log, &log_capture));
	peer->receive("capture:message", (int64_t)Thread::MAIN_ID, array_of({ 7 }));
	// Only the first colon splits.
	peer->receive("capture:a:b", (int64_t)Thread::MAIN_ID, Array());
	// Core requests, with and without their prefix.
	peer->receive("breakpoint", (int64_t)Thread::MAIN_ID, array_of({ "res://a.qn", 5, true }));
	peer->receive("core:set_skip_breakpoints", (int64_t)Thread::MAIN_ID, array_of({ true }));
	peer->receive("set_ignore_error_breaks", (int64_t)Thread::MAIN_ID, array_of({ true }));
	// A prefix without a capture is ignored silently while running.
	peer->receive("nobody:here", (int64_t)Thread::MAIN_ID, Array());
	ReportCapture reports;
	// Polled from another thread, the requests move to the main thread's queue and wait there.
	session->poll_events(true);
	EXPECT_EQ(log.messages.size(), 0);
	as_main_thread([&] { session->poll_events(true); });
	reports.expect_none();

	ASSERT_EQ(log.messages.size(), 2);
	EXPECT_EQ(log.messages[0], "message");
	EXPECT_EQ(log.data[0], array_of({ 7 }));
	EXPECT_EQ(log.messages[1], "a:b");
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	EXPECT_TRUE(sd->is_breakpoint(5, "res://a.qn"));
	EXPECT_TRUE(sd->is_skipping_breakpoints());
	EXPECT_TRUE(sd->is_ignoring_error_breaks());

	peer->receive("breakpoint", (int64_t)Thread::MAIN_ID, array_of({ "res://a.qn", 5, false }));
	as_main_thread([&] { session->poll_events(false); });
	EXPECT_FALSE(sd->is_breakpoint(5, "res://a.qn"));
}

struct ProfilerLog {
	std::vector<std::string> calls;
};

void log_profiler_toggle(void *p_user, bool p_enable, const Array &p_options) {
	((ProfilerLog *)p_user)->calls.push_back(std::string(p_enable ? "on " : "off ") + std::to_string(p_options.size()));
}

TEST_F(RemoteSessionTest, ProfilerRequestsSwitchProfilers) {
	start();
	ProfilerLog log;
	EngineDebugger::register_profiler("p", EngineDebugger::Profiler(&log, &log_profiler_toggle, nullptr, nullptr));
	peer->receive("profiler:p", (int64_t)Thread::MAIN_ID, array_of({ true, array_of({ 1, 2 }) }));
	as_main_thread([&] { session->poll_events(true); });
	EXPECT_TRUE(EngineDebugger::is_profiling("p"));
	peer->receive("profiler:p", (int64_t)Thread::MAIN_ID, array_of({ false }));
	as_main_thread([&] { session->poll_events(true); });
	EXPECT_FALSE(EngineDebugger::is_profiling("p"));
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "on 2", "off 0" }));
}

// A language that records the reloads asked of it.
class ReloadLanguage : public quarn_test::TestLanguage {
public:
	int reload_all_calls = 0;
	std::vector<std::pair<Array, bool>> reloads;

	ReloadLanguage() :
			TestLanguage("Reload") {}
	void reload_all_scripts() override { reload_all_calls++; }
	void reload_scripts(const Array &p_scripts, bool p_soft_reload) override { reloads.push_back({ p_scripts, p_soft_reload }); }
};

TEST_F(RemoteSessionTest, ScriptReloadsWaitForTheNextIdlePoll) {
	start();
	ClassDB::register_class<FakeScript>();
	ReloadLanguage *language = memnew(ReloadLanguage);
	ASSERT_EQ(ScriptServer::register_language(language), OK);
	Ref<FakeScript> script;
	script.instantiate();
	script->set_path("res://player.qn");
	Ref<Gem> gem;
	gem.instantiate();
	gem->set_path("res://gem.tres");

	as_main_thread([&] {
		peer->receive("reload_all_scripts", (int64_t)Thread::MAIN_ID, Array());
		session->poll_events(false);
		EXPECT_EQ(language->reload_all_calls, 0);
		session->poll_events(true);
		EXPECT_EQ(language->reload_all_calls, 1);

		// Paths neither cached nor naming a resource file are skipped silently; a cached resource
		// that is no script, and a script file that fails to load, are reported; the other paths
		// still reload, softly.
		peer->receive("reload_scripts", (int64_t)Thread::MAIN_ID, array_of({ "res://gem.tres", "user data", "res://missing.qn", "res://player.qn" }));
		ReportCapture reports;
		session->poll_events(true);
		std::vector<std::string> ours;
		for (const ReportCapture::Report &r : reports.reports) {
			if (r.error.rfind("Could not reload script", 0) == 0) {
				ours.push_back(r.error);
			}
		}
		ASSERT_EQ(ours.size(), 2u);
		EXPECT_EQ(ours[0], "Could not reload script 'res://gem.tres': Not a script!");
		EXPECT_EQ(ours[1].rfind("Could not reload script 'res://missing.qn': ", 0), 0u) << ours[1];
	});
	ASSERT_EQ(language->reloads.size(), 1u);
	EXPECT_EQ(language->reloads[0].first.size(), 1);
	EXPECT_EQ(language->reloads[0].first[0].get_validated_object(), (Object *)script.ptr());
	EXPECT_TRUE(language->reloads[0].second);

	// The request is spent.
	as_main_thread([&] { session->poll_events(true); });
	EXPECT_EQ(language->reloads.size(), 1u);
	EXPECT_EQ(language->reload_all_calls, 1);

	ASSERT_EQ(ScriptServer::unregister_language(language), OK);
	memdelete(language);
}

// While a debugger is active, iterating over a freed object is caught by its id instead of calling
// into freed memory.
TEST_F(RemoteSessionTest, IteratingAFreedObjectFailsWhileDebugging) {
	start();
	Object *gone = memnew(Object);
	const Variant value = gone;
	memdelete(gone);
	Variant iter;
	bool valid = true;
	EXPECT_FALSE(value.iter_init(iter, valid));
	EXPECT_FALSE(valid);
}

struct MalformedCase {
	const char *label;
	Array message;
	// The condition text of the expected report, or empty for a silent drop.
	std::string error;
};

// Whatever the editor sends, the bad message is reported (or dropped silently where nobody could
// read it), the connection stays up, no capture sees data that is not an Array, and the next good
// message still arrives.
TEST_F(RemoteSessionTest, MalformedMessagesAreReportedAndDropped) {
	start();
	CaptureLog log;
	EngineDebugger::register_message_capture("probe", EngineDebugger::Capture(&log, &log_capture));
	const std::string envelope = "Condition \"arr.size() != 3 || arr[0].get_type() != Variant::STRING || arr[1].get_type() != Variant::INT || arr[2].get_type() != Variant::ARRAY\" is true. Continuing.";
	const MalformedCase cases[] = {
		{ "data that is not an Array", array_of({ "probe:msg", (int64_t)Thread::MAIN_ID, "text" }), envelope },
		{ "data that is a Dictionary", array_of({ "probe:msg", (int64_t)Thread::MAIN_ID, Dictionary() }), envelope },
		{ "two elements", array_of({ "probe:msg", (int64_t)Thread::MAIN_ID }), envelope },
		{ "four elements", array_of({ "probe:msg", (int64_t)Thread::MAIN_ID, Array(), 1 }), envelope },
		{ "empty", Array(), envelope },
		{ "name that is not a String", array_of({ 5, (int64_t)Thread::MAIN_ID, Array() }), envelope },
		{ "thread id that is not an integer", array_of({ "probe:msg", "1", Array() }), envelope },
		{ "thread without a queue", array_of({ "probe:msg", (int64_t)987654, Array() }), "" },
		{ "breakpoint with two elements", array_of({ "breakpoint", (int64_t)Thread::MAIN_ID, array_of({ "res://a.qn", 3 }) }), "Condition \"p_data.size() < 3\" is true. Returning: ERR_INVALID_DATA" },
		{ "empty set_skip_breakpoints", array_of({ "set_skip_breakpoints", (int64_t)Thread::MAIN_ID, Array() }), "Condition \"p_data.is_empty()\" is true. Returning: ERR_INVALID_DATA" },
		{ "profiler switch that is not a bool", array_of({ "profiler:p", (int64_t)Thread::MAIN_ID, array_of({ 1 }) }), "Condition \"p_data[0].get_type() != Variant::BOOL\" is true. Returning: ERR_INVALID_DATA" },
		{ "unknown profiler", array_of({ "profiler:none", (int64_t)Thread::MAIN_ID, array_of({ true }) }), "Condition \"!EngineDebugger::has_profiler(p_cmd)\" is true. Returning: ERR_UNAVAILABLE" },
	};
	EngineDebugger::register_profiler("p", EngineDebugger::Profiler());
	for (const MalformedCase &c : cases) {
		SCOPED_TRACE(c.label);
		log.messages.clear();
		peer->inbox.push_back(c.message);
		peer->receive("probe:after", (int64_t)Thread::MAIN_ID, array_of({ 1 }));
		ReportCapture reports;
		as_main_thread([&] { session->poll_events(true); });
		std::vector<std::string> errors;
		for (const ReportCapture::Report &r : reports.reports) {
			errors.push_back(r.error);
		}
		EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{ c.error });
		ASSERT_EQ(log.messages.size(), 1);
		EXPECT_EQ(log.messages[0], "after");
		EXPECT_TRUE(peer->is_peer_connected());
	}
	EXPECT_FALSE(EngineDebugger::is_profiling("p"));
}

} // namespace
