#include "core/io/logger.h"

#include "tests/core/object/script_language_test_support.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn_test::CaptureLogger;
using quarn_test::LoggedPiece;
using quarn_test::PrintGlobalsTest;
using quarn_test::TestLanguage;

std::string joined(const std::vector<LoggedPiece> &p_pieces) {
	std::string out;
	for (const LoggedPiece &piece : p_pieces) {
		EXPECT_TRUE(piece.error) << piece.text;
		out += piece.text;
	}
	return out;
}

using LoggerTest = PrintGlobalsTest;

TEST_F(LoggerTest, DefaultErrorLayout) {
	struct Case {
		const char *function;
		const char *file;
		const char *code;
		const char *rationale;
		Logger::ErrorType type;
		std::vector<const char32_t *> backtraces;
		const char *expected;
	};
	const Case cases[] = {
		{ "f", "a.cpp", "code", nullptr, Logger::ERR_ERROR, {}, "ERROR: code\n   at: f (a.cpp:3)\n" },
		{ "f", "a.cpp", "code", "", Logger::ERR_WARNING, {}, "WARNING: code\n   at: f (a.cpp:3)\n" },
		{ "f", "a.cpp", "code", "why", Logger::ERR_SCRIPT, {}, "SCRIPT ERROR: why\n   at: f (a.cpp:3)\n" },
		// The location line is written whatever function and file were given.
		{ nullptr, nullptr, "code", "", Logger::ERR_SHADER, {}, "SHADER ERROR: code\n   at:  (:3)\n" },
		{ "", "", "code", "", (Logger::ErrorType)9, {}, "UNKNOWN ERROR: code\n   at:  (:3)\n" },
		// Each backtrace is indented by three blanks and its frames by four more; one without
		// frames writes nothing.
		{ "f", "a.cpp", "code", "", Logger::ERR_ERROR, { U"f", U"", U"\u00e9" }, "ERROR: code\n   at: f (a.cpp:3)\n   f backtrace (most recent call first):\n       [0] f (a.qs:7)\n   \xc3\xa9 backtrace (most recent call first):\n       [0] \xc3\xa9 (a.qs:7)\n" },
	};
	for (const Case &c : cases) {
		std::vector<LoggedPiece> pieces;
		CaptureLogger logger(&pieces);
		ScriptBacktraces backtraces;
		for (const char32_t *function : c.backtraces) {
			// A language named after the function it runs; with an empty name it runs none.
			TestLanguage language(String(function), "qs", "QS");
			if (!String(function).is_empty()) {
				language.stack.push_back({ "a.qs", function, 7 });
			}
			backtraces.push_back(memnew(ScriptBacktrace(&language, false)));
		}
		logger.log_error(c.function, c.file, 3, c.code, c.rationale, false, c.type, backtraces);
		EXPECT_EQ(joined(pieces), c.expected);
	}
}

TEST_F(LoggerTest, PrintSwitchesGateTheirPieces) {
	std::vector<LoggedPiece> pieces;
	CaptureLogger logger(&pieces);

	CoreGlobals::print_error_enabled = false;
	logger.log_error("f", "a.cpp", 1, "code", "", false, Logger::ERR_ERROR, ScriptBacktraces());
	logger.logf_error("e%d", 1);
	logger.logf("line%d", 2);
	CoreGlobals::print_error_enabled = true;
	CoreGlobals::print_line_enabled = false;
	logger.logf("line%d", 3);
	logger.logf_error("e%d", 4);

	const std::vector<LoggedPiece> expected = { { "line2", false }, { "e4", true } };
	EXPECT_EQ(pieces, expected);
}

// Counts reports and records its own destruction in a shared list.
class TracingLogger : public CaptureLogger {
public:
	std::vector<int> *destroyed;
	int id;
	int reports = 0;

	TracingLogger(std::vector<LoggedPiece> *p_pieces, std::vector<int> *p_destroyed, int p_id) :
			CaptureLogger(p_pieces), destroyed(p_destroyed), id(p_id) {}
	void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_backtraces) override {
		reports++;
		Logger::log_error(p_function, p_file, p_line, p_code, p_rationale, p_editor_notify, p_type, p_backtraces);
	}
	~TracingLogger() override { destroyed->push_back(id); }
};

class CompositeLoggerTest : public PrintGlobalsTest {
protected:
	std::vector<LoggedPiece> first_pieces;
	std::vector<LoggedPiece> second_pieces;
	std::vector<int> destroyed;
	TracingLogger *first = nullptr;
	TracingLogger *second = nullptr;
	CompositeLogger *composite = nullptr;

	void SetUp() override {
		PrintGlobalsTest::SetUp();
		first = memnew(TracingLogger(&first_pieces, &destroyed, 1));
		second = memnew(TracingLogger(&second_pieces, &destroyed, 2));
		Vector<Logger *> loggers;
		loggers.push_back(first);
		composite = memnew(CompositeLogger(loggers));
		composite->add_logger(second);
	}
	void TearDown() override {
		if (composite) {
			memdelete(composite);
		}
		PrintGlobalsTest::TearDown();
	}
};

TEST_F(CompositeLoggerTest, EveryLoggerGetsEveryPieceWithItsOwnArguments) {
	// Each logger must read the arguments afresh: a shared va_list would be spent by the first.
	composite->logf("%d-%s-%.1f", 7, "x", 2.5);
	composite->logf_error("%s", "err");
	composite->log_error("f", "a.cpp", 4, "code", "why", true, Logger::ERR_WARNING, ScriptBacktraces());

	const std::vector<LoggedPiece> expected = {
		{ "7-x-2.5", false },
		{ "err", true },
		{ "WARNING: why\n", true },
		{ "   at: f (a.cpp:4)\n", true },
	};
	EXPECT_EQ(first_pieces, expected);
	EXPECT_EQ(second_pieces, expected);
}

TEST_F(CompositeLoggerTest, SwitchesStopTheFanOut) {
	CoreGlobals::print_line_enabled = false;
	composite->logf("dropped");
	composite->logf_error("kept");
	CoreGlobals::print_error_enabled = false;
	composite->log_error("f", "a.cpp", 4, "code", "", false, Logger::ERR_ERROR, ScriptBacktraces());

	const std::vector<LoggedPiece> expected = { { "kept", true } };
	EXPECT_EQ(first_pieces, expected);
	EXPECT_EQ(second_pieces, expected);
	EXPECT_EQ(first->reports, 0);
	EXPECT_EQ(second->reports, 0);
}

TEST_F(CompositeLoggerTest, DeletesItsLoggersInOrder) {
	memdelete(composite);
	composite = nullptr;
	EXPECT_EQ(destroyed, (std::vector<int>{ 1, 2 }));
}

// Calls logv directly, past the gates of logf and logf_error.
void call_logv(Logger &p_logger, bool p_err, const char *p_format, ...) {
	va_list list;
	va_start(list, p_format);
	p_logger.logv(p_format, list, p_err);
	va_end(list);
}

TEST_F(LoggerTest, StdLoggerWritesToTheStandardStreams) {
	StdLogger logger;
	struct Case {
		bool line_enabled;
		bool error_enabled;
		const char *out;
		const char *err;
	};
	const Case cases[] = {
		{ true, true, "out 1\n", "err 2\n" },
		{ false, true, "", "err 2\n" },
		{ true, false, "out 1\n", "" },
	};
	for (const Case &c : cases) {
		CoreGlobals::print_line_enabled = c.line_enabled;
		CoreGlobals::print_error_enabled = c.error_enabled;
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		call_logv(logger, false, "out %d\n", 1);
		call_logv(logger, true, "err %d\n", 2);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
	}
}

} // namespace
