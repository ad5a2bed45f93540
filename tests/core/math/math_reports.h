// Test helper: records the error reports (function, file, condition, message) raised while it lives.
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MathReports {
public:
	struct Report {
		std::string function;
		std::string file;
		std::string condition;
		std::string message;
		ErrorHandlerType type;
	};
	std::vector<Report> reports;

	MathReports() {
		// Handlers only hear reports once printing is set up; the fallback copy on stderr is swallowed.
		was_print_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		handler.errfunc = _record;
		handler.userdata = this;
		add_error_handler(&handler);
		testing::internal::CaptureStderr();
	}
	~MathReports() {
		testing::internal::GetCapturedStderr();
		remove_error_handler(&handler);
		CoreGlobals::print_ready = was_print_ready;
	}
	MathReports(const MathReports &) = delete;
	MathReports &operator=(const MathReports &) = delete;

	// Exactly one report was made, and it is this one (line numbers are not compared).
	void expect_one(const char *p_function, const char *p_file, const std::string &p_condition, const std::string &p_message, ErrorHandlerType p_type = ERR_HANDLER_ERROR) {
		ASSERT_EQ(reports.size(), 1u) << describe();
		const Report &r = reports[0];
		EXPECT_EQ(r.function, p_function);
		EXPECT_EQ(r.file, p_file);
		EXPECT_EQ(r.condition, p_condition);
		EXPECT_EQ(r.message, p_message);
		EXPECT_EQ(r.type, p_type);
		reports.clear();
	}
	void expect_none() {
		EXPECT_TRUE(reports.empty()) << describe();
	}

private:
	ErrorHandlerList handler;
	bool was_print_ready = false;

	std::string describe() const {
		std::string s;
		for (const Report &r : reports) {
			s += r.function + " (" + r.file + "): " + r.condition + " | " + r.message + "\n";
		}
		return s;
	}

	static void _record(void *p_self, const char *p_function, const char *p_file, int, const char *p_error, const char *p_message, bool, ErrorHandlerType p_type) {
		((MathReports *)p_self)->reports.push_back({ p_function ? p_function : "", p_file ? p_file : "", p_error ? p_error : "", p_message ? p_message : "", p_type });
	}
};
