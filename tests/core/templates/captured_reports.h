// Collects the error reports raised while it lives, for tests that check what a failure reports.
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"

#include <string>
#include <vector>

class CapturedReports {
public:
	struct Report {
		std::string function;
		std::string error;
		std::string message;
	};

	// Reports arrive under the engine's global lock, so threads may report at the same time.
	std::vector<Report> reports;

	// How many reports hold the text in their error or message part.
	int count(const char *p_text) const {
		int n = 0;
		for (const Report &r : reports) {
			if (r.error.find(p_text) != std::string::npos || r.message.find(p_text) != std::string::npos) {
				n++;
			}
		}
		return n;
	}
	bool has(const char *p_text) const { return count(p_text) > 0; }

	CapturedReports() {
		// Handlers only hear reports once printing is set up.
		was_print_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		handler.errfunc = _capture;
		handler.userdata = this;
		add_error_handler(&handler);
	}
	~CapturedReports() {
		remove_error_handler(&handler);
		CoreGlobals::print_ready = was_print_ready;
	}
	CapturedReports(const CapturedReports &) = delete;
	CapturedReports &operator=(const CapturedReports &) = delete;

private:
	ErrorHandlerList handler;
	bool was_print_ready = false;

	static void _capture(void *p_self, const char *p_function, const char *, int, const char *p_error, const char *p_message, bool, ErrorHandlerType) {
		((CapturedReports *)p_self)->reports.push_back({ p_function ? p_function : "", p_error ? p_error : "", p_message ? p_message : "" });
	}
};
