// Test helper: collects the error reports raised while it lives.
//
//     ReportCapture capture;
//     String().erase(-1);
//     ASSERT_EQ(capture.reports.size(), 1u);
//     EXPECT_EQ(capture.reports[0].function, "erase");
//
// or, checking every text of the report at once and clearing the list for the next step:
//
//     Basis(Vector3(), Vector3(), Vector3()).inverse();
//     capture.expect_one("invert", "core/math/basis.cpp", "Condition \"det == 0\" is true.", "");
//     capture.expect_none();
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

class ReportCapture {
public:
	// One report as the handlers receive it; null texts are kept as empty strings.
	struct Report {
		std::string function;
		std::string file;
		int line = 0;
		std::string error;
		std::string message;
		bool editor_notify = false;
		ErrorHandlerType type = ERR_HANDLER_ERROR;

		// What a reader is shown: the message, or the error text when there is no message.
		const std::string &text() const { return message.empty() ? error : message; }
	};

	std::vector<Report> reports;

	// The shown text of every report, in order.
	std::vector<std::string> texts() const {
		std::vector<std::string> out;
		for (const Report &r : reports) {
			out.push_back(r.text());
		}
		return out;
	}

	// A report a test expects; the line is left out so tests survive edits to the source.
	struct Expected {
		std::string function;
		std::string file;
		std::string error;
		std::string message;
		ErrorHandlerType type = ERR_HANDLER_ERROR;
	};

	// The reports so far, clearing the list for the next step.
	std::vector<Report> take() {
		std::vector<Report> out;
		out.swap(reports);
		return out;
	}

	// Exactly these reports were made since the last check, in order; the list is then cleared.
	// A failure names the caller's line.
	void expect(const std::vector<Expected> &p_expected, const std::source_location &p_where = std::source_location::current()) {
		const testing::ScopedTrace trace(p_where.file_name(), (int)p_where.line(), "reports checked here");
		std::vector<std::string> expected;
		for (const Expected &e : p_expected) {
			expected.push_back(_describe(e.function, e.file, e.type, e.error, e.message));
		}
		std::vector<std::string> seen;
		for (const Report &r : take()) {
			seen.push_back(_describe(r.function, r.file, r.type, r.error, r.message));
		}
		EXPECT_EQ(seen, expected);
	}

	// Exactly one report was made since the last check, and it is this one.
	void expect_one(const std::string &p_function, const std::string &p_file, const std::string &p_error, const std::string &p_message, ErrorHandlerType p_type = ERR_HANDLER_ERROR, const std::source_location &p_where = std::source_location::current()) {
		expect({ { p_function, p_file, p_error, p_message, p_type } }, p_where);
	}

	// Nothing was reported since the last check.
	void expect_none(const std::source_location &p_where = std::source_location::current()) {
		expect({}, p_where);
	}

	// How many reports hold p_text somewhere in their error or message text.
	int count_containing(const std::string &p_text) const {
		int n = 0;
		for (const Report &r : reports) {
			if (r.error.find(p_text) != std::string::npos || r.message.find(p_text) != std::string::npos) {
				n++;
			}
		}
		return n;
	}
	bool contains(const std::string &p_text) const { return count_containing(p_text) > 0; }

	bool has_error(const std::string &p_error) const {
		for (const Report &r : reports) {
			if (r.error == p_error) {
				return true;
			}
		}
		return false;
	}

	ReportCapture() {
		// Handlers are only called once reporting is ready; that switch is raised while this lives.
		was_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		handler.errfunc = &_collect;
		handler.userdata = this;
		add_error_handler(&handler);
	}

	~ReportCapture() {
		remove_error_handler(&handler);
		CoreGlobals::print_ready = was_ready;
	}

	ReportCapture(const ReportCapture &) = delete;
	ReportCapture &operator=(const ReportCapture &) = delete;

private:
	ErrorHandlerList handler;
	bool was_ready = false;

	static std::string _text(const char *p_text) { return p_text ? p_text : ""; }

	// One line per report, so a mismatch shows every text side by side.
	static std::string _describe(const std::string &p_function, const std::string &p_file, ErrorHandlerType p_type, const std::string &p_error, const std::string &p_message) {
		return p_function + " (" + p_file + ") " + _error_handler_type_string(p_type) + ": " + p_error + " | " + p_message;
	}

	static void _collect(void *p_self, const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		((ReportCapture *)p_self)->reports.push_back({ _text(p_function), _text(p_file), p_line, _text(p_error), _text(p_message), p_editor_notify, p_type });
	}
};
