#include "core/error/error_macros.h"

#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "tests/core/object/script_language_test_support.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn_test::LoggedPiece;
using quarn_test::PrintGlobalsTest;
using quarn_test::ReadyOSTest;

std::string text_or_null(const char *p_text) {
	return p_text ? std::string(p_text) : std::string("<null>");
}

struct ErrorCall {
	std::string handler;
	std::string function;
	std::string file;
	int line = 0;
	std::string error;
	std::string message;
	bool editor_notify = false;
	ErrorHandlerType type = ERR_HANDLER_ERROR;
};

// Registers itself for its lifetime and appends every call to a log shared by several handlers.
class RecordingErrorHandler {
	ErrorHandlerList record;

	static void _handle(void *p_self, const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		RecordingErrorHandler *self = (RecordingErrorHandler *)p_self;
		self->calls->push_back({ self->name, text_or_null(p_function), text_or_null(p_file), p_line, text_or_null(p_error), text_or_null(p_message), p_editor_notify, p_type });
	}

public:
	std::vector<ErrorCall> *calls;
	std::string name;

	RecordingErrorHandler(std::vector<ErrorCall> *p_calls, const std::string &p_name) :
			calls(p_calls), name(p_name) {
		record.errfunc = &_handle;
		record.userdata = this;
		add_error_handler(&record);
	}
	~RecordingErrorHandler() { remove_error_handler(&record); }

	ErrorHandlerList *get_record() { return &record; }
};

using ErrorBeforeReadyTest = PrintGlobalsTest;

TEST_F(ErrorBeforeReadyTest, GoesToStandardErrorOnly) {
	CoreGlobals::print_ready = false;
	struct Case {
		const char *function;
		const char *file;
		const char *error;
		const char *message;
		int type;
		const char *expected;
	};
	const Case cases[] = {
		{ "f", "file.cpp", "Condition \"x\" is true.", "", ERR_HANDLER_ERROR, "ERROR: Condition \"x\" is true.\n   at: f (file.cpp:12)\n" },
		{ "f", "file.cpp", "Condition \"x\" is true.", "explained", ERR_HANDLER_ERROR, "ERROR: explained\n   at: f (file.cpp:12)\n" },
		{ "f", "file.cpp", "the error", nullptr, ERR_HANDLER_WARNING, "WARNING: the error\n   at: f (file.cpp:12)\n" },
		{ nullptr, "file.cpp", "no function", "", ERR_HANDLER_SCRIPT, "SCRIPT ERROR: no function\n" },
		{ "f", nullptr, "no file", "", ERR_HANDLER_SHADER, "SHADER ERROR: no file\n" },
		{ "f", "file.cpp", "odd type", "", 7, "UNKNOWN ERROR: odd type\n   at: f (file.cpp:12)\n" },
		{ "f", "file.cpp", "negative type", "", -1, "UNKNOWN ERROR: negative type\n   at: f (file.cpp:12)\n" },
	};
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	for (const Case &c : cases) {
		testing::internal::CaptureStderr();
		_err_print_error(c.function, c.file, 12, c.error, c.message, false, (ErrorHandlerType)c.type);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.error;
	}
	EXPECT_TRUE(calls.empty());
}

TEST_F(ErrorBeforeReadyTest, AsapReportHasNoLocation) {
	CoreGlobals::print_ready = false;
	testing::internal::CaptureStderr();
	_err_print_error_asap(String("device lost"), ERR_HANDLER_WARNING);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: device lost\n");
}

TEST_F(ErrorBeforeReadyTest, ReadyWithoutAnOSFallsBackButStillCallsHandlers) {
	ASSERT_EQ(OS::get_singleton(), nullptr);
	CoreGlobals::print_ready = true;
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	testing::internal::CaptureStderr();
	_err_print_error("f", "x.cpp", 2, "no os");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: no os\n   at: f (x.cpp:2)\n");
	EXPECT_EQ(calls.size(), 1u);
}

using ErrorReportTest = ReadyOSTest;

TEST_F(ErrorReportTest, LoggerThenHandlersNewestFirstWithExactArguments) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler older(&calls, "older");
	RecordingErrorHandler newer(&calls, "newer");

	_err_print_error("do_thing", "core/thing.cpp", 42, "Condition \"a\" is true.", "", true, ERR_HANDLER_WARNING);

	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].handler, "newer");
	EXPECT_EQ(calls[1].handler, "older");
	for (const ErrorCall &call : calls) {
		EXPECT_EQ(call.function, "do_thing");
		EXPECT_EQ(call.file, "core/thing.cpp");
		EXPECT_EQ(call.line, 42);
		EXPECT_EQ(call.error, "Condition \"a\" is true.");
		EXPECT_EQ(call.message, ""); // Passed as given, even when empty.
		EXPECT_TRUE(call.editor_notify);
		EXPECT_EQ(call.type, ERR_HANDLER_WARNING);
	}
	const std::vector<LoggedPiece> expected = {
		{ "WARNING: Condition \"a\" is true.\n", true },
		{ "   at: do_thing (core/thing.cpp:42)\n", true },
	};
	EXPECT_EQ(os->pieces, expected);
}

TEST_F(ErrorReportTest, StringFormsPassUtf8AndNeverNull) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	_err_print_error("f", "x.cpp", 1, String(U"caf\u00e9"), String());
	_err_print_error("f", "x.cpp", 2, String(), String(U"\u00fcber"));
	_err_print_error("f", "x.cpp", 3, "plain", String());
	ASSERT_EQ(calls.size(), 3u);
	EXPECT_EQ(calls[0].error, "caf\xc3\xa9");
	EXPECT_EQ(calls[0].message, "");
	EXPECT_EQ(calls[1].error, "");
	EXPECT_EQ(calls[1].message, "\xc3\xbc"
								"ber");
	EXPECT_EQ(calls[2].message, "");
}

TEST_F(ErrorReportTest, SameRecordAddedTwiceIsListedOnceAtHead) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler first(&calls, "first");
	RecordingErrorHandler second(&calls, "second");
	add_error_handler(first.get_record());

	_err_print_error("f", "x.cpp", 1, "once");
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].handler, "first");
	EXPECT_EQ(calls[1].handler, "second");
}

TEST_F(ErrorReportTest, RemovingAnUnknownRecordChangesNothing) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	ErrorHandlerList stranger;
	testing::internal::CaptureStderr();
	remove_error_handler(&stranger);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_TRUE(os->pieces.empty());
	_err_print_error("f", "x.cpp", 1, "still listed");
	EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ErrorReportTest, ReportFromInsideAHandlerGoesToStandardError) {
	static int entries = 0;
	entries = 0;
	ErrorHandlerList reentrant;
	reentrant.errfunc = [](void *, const char *, const char *, int, const char *, const char *, bool, ErrorHandlerType) {
		entries++;
		_err_print_error("inner_func", "inner.cpp", 7, "inner error");
	};
	add_error_handler(&reentrant);

	testing::internal::CaptureStderr();
	_err_print_error("outer_func", "outer.cpp", 3, "outer error");
	const std::string err = testing::internal::GetCapturedStderr();
	remove_error_handler(&reentrant);

	EXPECT_EQ(entries, 1);
	EXPECT_EQ(err, "While attempting to print an error, another error was printed:\n"
				   "ERROR: inner error\n"
				   "   at: inner_func (inner.cpp:7)\n");
	EXPECT_EQ(os->text(), "ERROR: outer error\n   at: outer_func (outer.cpp:3)\n");

	// The guard is released afterwards: the next report takes the normal path again.
	os->pieces.clear();
	_err_print_error("f", "x.cpp", 1, "after");
	EXPECT_EQ(os->text(), "ERROR: after\n   at: f (x.cpp:1)\n");
}

TEST_F(ErrorReportTest, StandardErrorSwitchSilencesLoggerButNotHandlers) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	os->set_stderr_enabled(false);
	_err_print_error("f", "x.cpp", 1, "quiet");
	EXPECT_TRUE(os->pieces.empty());
	EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ErrorReportTest, AsapReportGoesThroughPrinterrWithoutLocation) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	_err_print_error_asap(String("device lost"), ERR_HANDLER_SHADER);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].function, "");
	EXPECT_EQ(calls[0].file, "");
	EXPECT_EQ(calls[0].line, 0);
	EXPECT_EQ(calls[0].error, "device lost");
	EXPECT_EQ(calls[0].message, "");
	EXPECT_FALSE(calls[0].editor_notify);
	EXPECT_EQ(calls[0].type, ERR_HANDLER_SHADER);
	const std::vector<LoggedPiece> expected = { { "SHADER ERROR: device lost\n", true } };
	EXPECT_EQ(os->pieces, expected);
}

TEST_F(ErrorReportTest, IndexErrorText) {
	struct Case {
		int64_t index;
		int64_t size;
		bool fatal;
		const char *message;
		const char *expected;
	};
	const Case cases[] = {
		{ 5, 3, false, "", "Index p_index = 5 is out of bounds (size() = 3)." },
		{ -1, 0, false, "why", "Index p_index = -1 is out of bounds (size() = 0)." },
		{ 5, 3, true, "", "FATAL: Index p_index = 5 is out of bounds (size() = 3)." },
		{ INT64_MIN, INT64_MAX, false, "", "Index p_index = -9223372036854775808 is out of bounds (size() = 9223372036854775807)." },
	};
	for (const Case &c : cases) {
		std::vector<ErrorCall> calls;
		RecordingErrorHandler handler(&calls, "h");
		// Returns even when fatal: stopping is the caller's step.
		_err_print_index_error("get", "v.h", 9, c.index, c.size, "p_index", "size()", c.message, false, c.fatal);
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_EQ(calls[0].error, c.expected);
		EXPECT_EQ(calls[0].message, c.message);
		EXPECT_EQ(calls[0].type, ERR_HANDLER_ERROR);
	}
}

// Helpers whose checks fail, one per kind of check message.
int fail_cond_v(int v) {
	ERR_FAIL_COND_V(v < 0, -1);
	return v;
}
void fail_null(const int *p) {
	ERR_FAIL_NULL_MSG(p, "need a pointer");
}
int fail_v() {
	ERR_FAIL_V(3);
}
void fail_loops() {
	for (int i = 0; i < 2; i++) {
		ERR_CONTINUE(i == 0);
	}
	for (int i = 0; i < 2; i++) {
		ERR_BREAK(i == 1);
	}
}
void fail_index(int i) {
	ERR_FAIL_INDEX(i, 2);
}
void warn() {
	WARN_PRINT("careful");
}

TEST_F(ErrorReportTest, CheckMacrosComposeTheirMessages) {
	std::vector<ErrorCall> calls;
	RecordingErrorHandler handler(&calls, "h");
	EXPECT_EQ(fail_cond_v(-5), -1);
	fail_null(nullptr);
	EXPECT_EQ(fail_v(), 3);
	fail_loops();
	fail_index(2);
	warn();

	struct Expected {
		const char *function;
		const char *error;
		const char *message;
		ErrorHandlerType type;
	};
	const Expected expected[] = {
		{ "fail_cond_v", "Condition \"v < 0\" is true. Returning: -1", "", ERR_HANDLER_ERROR },
		{ "fail_null", "Parameter \"p\" is null.", "need a pointer", ERR_HANDLER_ERROR },
		{ "fail_v", "Method/function failed. Returning: 3", "", ERR_HANDLER_ERROR },
		{ "fail_loops", "Condition \"i == 0\" is true. Continuing.", "", ERR_HANDLER_ERROR },
		{ "fail_loops", "Condition \"i == 1\" is true. Breaking.", "", ERR_HANDLER_ERROR },
		{ "fail_index", "Index i = 2 is out of bounds (2 = 2).", "", ERR_HANDLER_ERROR },
		{ "warn", "careful", "", ERR_HANDLER_WARNING },
	};
	ASSERT_EQ(calls.size(), std::size(expected));
	for (size_t i = 0; i < std::size(expected); i++) {
		EXPECT_EQ(calls[i].function, expected[i].function);
		EXPECT_EQ(calls[i].error, expected[i].error);
		EXPECT_EQ(calls[i].message, expected[i].message);
		EXPECT_EQ(calls[i].type, expected[i].type);
	}
}

TEST(ErrorMacrosDeathTest, FatalIndexCheckStopsTheProcess) {
	auto crash_bad_index = [] {
		int index = 5;
		CRASH_BAD_INDEX(index, 3);
	};
	EXPECT_DEATH(crash_bad_index(), "ERROR: FATAL: Index index = 5 is out of bounds \\(3 = 3\\)\\.");

	auto vector_out_of_range = [] {
		Vector<int> v;
		v.push_back(1);
		volatile int sink = v[4];
		(void)sink;
	};
	EXPECT_DEATH(vector_out_of_range(), "FATAL: Index p_index = 4 is out of bounds \\(size\\(\\) = 1\\)\\.");
}

TEST_F(ErrorReportTest, ScriptBacktracesFollowTheLocation) {
	// One language in a function, one running nothing: only the first writes its backtrace.
	quarn_test::TestLanguage running("Running", "qr", "QR");
	running.stack.push_back({ "a.qs", "f", 3 });
	quarn_test::TestLanguage idle("Idle", "qi", "QI");
	ASSERT_EQ(ScriptServer::register_language(&running), OK);
	ASSERT_EQ(ScriptServer::register_language(&idle), OK);

	_err_print_error("f", "x.cpp", 1, "before");
	ScriptServer::init_languages();
	_err_print_error("f", "x.cpp", 2, "with scripts");
	ScriptServer::finish_languages();
	_err_print_error("f", "x.cpp", 3, "after");

	ScriptServer::unregister_language(&running);
	ScriptServer::unregister_language(&idle);
	EXPECT_EQ(os->text(), "ERROR: before\n   at: f (x.cpp:1)\n"
						  "ERROR: with scripts\n   at: f (x.cpp:2)\n   Running backtrace (most recent call first):\n       [0] f (a.qs:3)\n"
						  "ERROR: after\n   at: f (x.cpp:3)\n");
}

// Records the engine heap in use whenever it writes: anything the report path allocated would
// still be alive while the logger runs.
class HeapWatchLogger : public Logger {
public:
	uint64_t *peak;
	explicit HeapWatchLogger(uint64_t *p_peak) :
			peak(p_peak) {}
	void logv(const char *, va_list, bool) override {
		*peak = MAX(*peak, Memory::get_mem_usage());
	}
};

TEST_F(ErrorReportTest, CStringReportAllocatesNothingOnTheWayToTheLogger) {
	uint64_t peak = 0;
	os->add_logger(memnew(HeapWatchLogger(&peak)));
	const uint64_t before = Memory::get_mem_usage();
	_err_print_error("alloc_static", "core/os/memory.cpp", 1, "Parameter \"mem\" is null.");
	EXPECT_EQ(peak, before);
	EXPECT_EQ(Memory::get_mem_usage(), before);
}

// --- Physics-interpolation throttle ---

uint64_t fake_msec = 0;
bool fake_warnings_enabled = true;

class PhysicsWarningTest : public ReadyOSTest {
protected:
	std::vector<ErrorCall> calls;
	RecordingErrorHandler *handler = nullptr;

	void SetUp() override {
		ReadyOSTest::SetUp();
		PhysicsInterpolationWarningHooks hooks;
		hooks.get_ticks_msec = [] { return fake_msec; };
		hooks.are_warnings_enabled = [] { return fake_warnings_enabled; };
		hooks.get_node_path_text = [](uint64_t p_id) { return p_id == 77 ? String("/root/Player") : String(); };
		_set_physics_interpolation_warning_hooks(hooks);
		handler = new RecordingErrorHandler(&calls, "h");
	}
	void TearDown() override {
		delete handler;
		_set_physics_interpolation_warning_hooks(PhysicsInterpolationWarningHooks());
		fake_warnings_enabled = true;
		ReadyOSTest::TearDown();
	}

	// Calls until a warning comes out (or the limit is reached); returns the number of calls made.
	int call_until_warning(uint64_t p_id, int p_limit = 5000) {
		const size_t start = calls.size();
		for (int i = 1; i <= p_limit; i++) {
			_physics_interpolation_warning("physics_step", "node.cpp", 5, p_id, "jitter");
			if (calls.size() != start) {
				return i;
			}
		}
		return -1;
	}

	// Brings the throttle to a known state: a warning was just printed at the current time.
	void drain() {
		ASSERT_GT(call_until_warning(UINT64_MAX), 0);
		calls.clear();
	}
};

TEST_F(PhysicsWarningTest, ThrottleNeedsBothCallsAndSeconds) {
	fake_msec += 1000000; // Time only moves forward: the throttle state outlives each test.
	drain();

	// 2048 calls later a warning comes, but only once 15 seconds have passed.
	fake_msec += 14999;
	EXPECT_EQ(call_until_warning(UINT64_MAX, 3000), -1);
	fake_msec += 1;
	EXPECT_EQ(call_until_warning(UINT64_MAX), 1);
	// Seconds alone are not enough either.
	fake_msec += 100000;
	EXPECT_EQ(call_until_warning(UINT64_MAX), 2048);
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].error, "[Physics interpolation] jitter (possibly benign).");
	EXPECT_EQ(calls[0].function, "physics_step");
	EXPECT_EQ(calls[0].type, ERR_HANDLER_WARNING);
}

TEST_F(PhysicsWarningTest, DisabledSettingStillRestartsTheThrottle) {
	fake_msec += 2000000;
	drain();
	fake_msec += 20000;
	fake_warnings_enabled = false;
	for (int i = 0; i < 2048; i++) {
		_physics_interpolation_warning("f", "x.cpp", 1, UINT64_MAX, "quiet");
	}
	EXPECT_TRUE(calls.empty());
	fake_warnings_enabled = true;
	fake_msec += 20000;
	EXPECT_EQ(call_until_warning(UINT64_MAX), 2048);
}

TEST_F(PhysicsWarningTest, ObjectNames) {
	struct Case {
		uint64_t id;
		const char *expected;
	};
	const Case cases[] = {
		{ 0, "[Physics interpolation] jitter:  (possibly benign)." },
		{ 77, "[Physics interpolation] jitter: \"/root/Player\" (possibly benign)." },
		{ 12, "[Physics interpolation] jitter: \"unknown\" (possibly benign)." },
	};
	fake_msec += 3000000;
	drain();
	for (const Case &c : cases) {
		fake_msec += 15000;
		calls.clear();
		ASSERT_GT(call_until_warning(c.id), 0);
		EXPECT_EQ(calls[0].error, c.expected);
	}
}

} // namespace
