// Test helper: collects the error reports raised while it lives.
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"

#include <string>
#include <vector>

class ReportCapture {
public:
	struct Report {
		std::string function;
		std::string error;
		std::string message;
		ErrorHandlerType type;
	};

	std::vector<Report> reports;

	ReportCapture() {
		// Handlers are only called once reporting is ready.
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

	static void _collect(void *p_self, const char *p_function, const char *, int, const char *p_error, const char *p_message, bool, ErrorHandlerType p_type) {
		((ReportCapture *)p_self)->reports.push_back({ p_function, p_error, p_message ? p_message : "", p_type });
	}
};
