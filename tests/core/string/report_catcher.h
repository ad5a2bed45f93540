// Test helper: collects the error reports raised while it is alive, and String-to-std::string for assertions.
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/string/ustring.h"

#include <string>
#include <vector>

inline std::string to_std(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

struct CaughtReport {
	std::string function;
	std::string error;
	std::string message;
	ErrorHandlerType type;
};

// Reports only reach the handlers once printing is marked ready; this turns that on for its lifetime.
class ReportCatcher {
	ErrorHandlerList _handler;
	bool _was_ready;

	static void _catch(void *p_self, const char *p_function, const char *, int, const char *p_error, const char *p_message, bool, ErrorHandlerType p_type) {
		static_cast<ReportCatcher *>(p_self)->reports.push_back({ p_function, p_error, p_message, p_type });
	}

public:
	std::vector<CaughtReport> reports;

	ReportCatcher() {
		_was_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		_handler.errfunc = &_catch;
		_handler.userdata = this;
		add_error_handler(&_handler);
	}
	~ReportCatcher() {
		remove_error_handler(&_handler);
		CoreGlobals::print_ready = _was_ready;
	}
	QN_NON_COPYABLE(ReportCatcher)
};
