// Test support: a fixture that records every error report of the math value types (function,
// condition text and message), so tests compare report texts rather than printed lines.
#pragma once

#include "tests/core/os/capture_os.h"

#include "core/error/error_macros.h"

#include <string>
#include <vector>

namespace quarn_test {

struct Report {
	std::string function;
	std::string error;
	std::string message;

	bool operator==(const Report &p_other) const {
		return function == p_other.function && error == p_other.error && message == p_other.message;
	}
};

inline std::ostream &operator<<(std::ostream &p_stream, const Report &p_report) {
	return p_stream << "{" << p_report.function << " | " << p_report.error << " | " << p_report.message << "}";
}

// With the OS ready, reports reach the error handlers; this one keeps them in `reports`.
class ReportRecorderTest : public ReadyOSTest {
	ErrorHandlerList record;

	static void _handle(void *p_self, const char *p_function, const char *, int, const char *p_error, const char *p_message, bool, ErrorHandlerType) {
		ReportRecorderTest *self = (ReportRecorderTest *)p_self;
		self->reports.push_back({ p_function ? p_function : "", p_error ? p_error : "", p_message ? p_message : "" });
	}

protected:
	std::vector<Report> reports;

	void SetUp() override {
		ReadyOSTest::SetUp();
		record.errfunc = &_handle;
		record.userdata = this;
		add_error_handler(&record);
	}
	void TearDown() override {
		remove_error_handler(&record);
		ReadyOSTest::TearDown();
	}

	// The reports so far, clearing the list for the next step.
	std::vector<Report> take() {
		std::vector<Report> out;
		out.swap(reports);
		os->pieces.clear();
		return out;
	}
};

} // namespace quarn_test
