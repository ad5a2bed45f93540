// Test helper: collects the error reports raised while it lives.
//
//     ReportCapture capture;
//     String().erase(-1);
//     ASSERT_EQ(capture.reports.size(), 1u);
//     EXPECT_EQ(capture.reports[0].function, "erase");
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"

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

	static void _collect(void *p_self, const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		((ReportCapture *)p_self)->reports.push_back({ _text(p_function), _text(p_file), p_line, _text(p_error), _text(p_message), p_editor_notify, p_type });
	}
};
