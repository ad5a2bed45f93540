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

// Every platform operation answered with a neutral value; the base's default logger is kept.
class NeutralOS : public OS {
public:
	void initialize() override {}
	void initialize_joypads() override {}
	void set_main_loop(MainLoop *) override {}
	void delete_main_loop() override {}
	void finalize() override {}
	void finalize_core() override {}
	bool _check_internal_feature_support(const String &) override { return false; }
	Vector<String> get_video_adapter_driver_info() const override { return Vector<String>(); }
	String get_stdin_string(int64_t) override { return String(); }
	Vector<uint8_t> get_stdin_buffer(int64_t) override { return Vector<uint8_t>(); }
	// A counter, not randomness: enough for code that seeds a generator from the OS.
	Error get_entropy(uint8_t *r_buffer, int p_bytes) override {
		for (int i = 0; i < p_bytes; i++) {
			r_buffer[i] = entropy_counter++;
		}
		return OK;
	}
	uint8_t entropy_counter = 1;
	Error execute(const String &, const List<String> &, String *, int *, bool, Mutex *, bool) override { return ERR_UNAVAILABLE; }
	Error create_process(const String &, const List<String> &, ProcessID *, bool) override { return ERR_UNAVAILABLE; }
	Error kill(const ProcessID &) override { return ERR_UNAVAILABLE; }
	bool is_process_running(const ProcessID &) const override { return false; }
	int get_process_exit_code(const ProcessID &) const override { return -1; }
	bool has_environment(const String &) const override { return false; }
	String get_environment(const String &) const override { return String(); }
	void set_environment(const String &, const String &) const override {}
	void unset_environment(const String &) const override {}
	String get_name() const override { return "Test"; }
	String get_distribution_name() const override { return String(); }
	String get_version() const override { return String(); }
	MainLoop *get_main_loop() const override { return nullptr; }
	DateTime get_datetime(bool) const override { return DateTime(); }
	TimeZoneInfo get_time_zone_info() const override { return TimeZoneInfo(); }
	void delay_usec(uint32_t) const override {}
	uint64_t get_ticks_usec() const override { return 0; }
};

// The smallest concrete OS: its only logger records into `pieces`.
class TestOS : public NeutralOS {
public:
	std::vector<LoggedPiece> pieces;

	TestOS() {
		Vector<Logger *> loggers;
		loggers.push_back(memnew(CaptureLogger(&pieces)));
		_set_logger(memnew(CompositeLogger(loggers)));
	}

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
