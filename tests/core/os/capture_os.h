// Test support: a concrete OS whose logger records every piece, and fixtures that install it and
// restore the process-wide print switches afterwards.
#pragma once

#include "core/core_globals.h"
#include "core/io/logger.h"
#include "core/os/memory.h"
#include "core/os/os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quarn_test {

struct LoggedPiece {
	std::string text;
	bool error = false;

	bool operator==(const LoggedPiece &p_other) const { return text == p_other.text && error == p_other.error; }
};

inline std::string format_va(const char *p_format, va_list p_list) {
	va_list copy;
	va_copy(copy, p_list);
	const int len = vsnprintf(nullptr, 0, p_format, copy);
	va_end(copy);
	std::string out(len > 0 ? len : 0, '\0');
	vsnprintf(out.data(), out.size() + 1, p_format, p_list);
	return out;
}

// Records every formatted piece into a list owned by the test.
class CaptureLogger : public Logger {
	std::vector<LoggedPiece> *pieces;

public:
	explicit CaptureLogger(std::vector<LoggedPiece> *p_pieces) :
			pieces(p_pieces) {}

	void logv(const char *p_format, va_list p_list, bool p_err) override __attribute__((format(printf, 2, 0))) {
		pieces->push_back({ format_va(p_format, p_list), p_err });
	}
};

// The smallest concrete OS: its only logger records into `pieces`.
class TestOS : public OS {
public:
	std::vector<LoggedPiece> pieces;

	TestOS() {
		Vector<Logger *> loggers;
		loggers.push_back(memnew(CaptureLogger(&pieces)));
		_set_logger(memnew(CompositeLogger(loggers)));
	}

	void initialize() override {}
	void finalize() override {}
	void finalize_core() override {}
	String get_name() const override { return "Test"; }

	// Every recorded piece concatenated, ordinary and error alike.
	std::string text() const {
		std::string out;
		for (const LoggedPiece &piece : pieces) {
			out += piece.text;
		}
		return out;
	}
};

// Saves the process-wide print switches and restores them when the test ends.
class PrintGlobalsTest : public testing::Test {
	bool saved_ready = false;
	bool saved_line = true;
	bool saved_error = true;

protected:
	void SetUp() override {
		saved_ready = CoreGlobals::print_ready;
		saved_line = CoreGlobals::print_line_enabled;
		saved_error = CoreGlobals::print_error_enabled;
	}
	void TearDown() override {
		CoreGlobals::print_ready = saved_ready;
		CoreGlobals::print_line_enabled = saved_line;
		CoreGlobals::print_error_enabled = saved_error;
	}
};

// The OS layer as after start-up: a TestOS installed and print_ready set.
class ReadyOSTest : public PrintGlobalsTest {
protected:
	TestOS *os = nullptr;

	void SetUp() override {
		PrintGlobalsTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		os = memnew(TestOS);
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		CoreGlobals::print_ready = false;
		if (os) {
			memdelete(os);
		}
		PrintGlobalsTest::TearDown();
	}
};

} // namespace quarn_test
