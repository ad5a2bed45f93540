// Loggers: the default error layout, the terminal logger and the composite that fans out.
#include "core/io/logger.h"

#include "core/core_globals.h"
#include "core/error/error_macros.h"

#include <cstdio>

bool Logger::should_log(bool p_err) {
	return p_err ? CoreGlobals::print_error_enabled : CoreGlobals::print_line_enabled;
}

void Logger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces) {
	(void)p_editor_notify;
	if (!CoreGlobals::print_error_enabled) {
		return;
	}
	// Nothing here may allocate: this is also the path of an out-of-memory report.
	const char *err_type = _error_handler_type_string((ErrorHandlerType)p_type);
	const char *err_details = (p_rationale && *p_rationale) ? p_rationale : p_code;
	logf_error("%s: %s\n", err_type, err_details ? err_details : "");
	// Unlike the early fallback, the location line is always written; a missing text reads empty.
	logf_error("   at: %s (%s:%i)\n", p_function ? p_function : "", p_file ? p_file : "", p_line);
	for (int i = 0; i < p_script_backtraces.size(); i++) {
		const Ref<ScriptBacktrace> &backtrace = p_script_backtraces[i];
		if (backtrace.is_null() || backtrace->is_empty()) {
			continue; // A backtrace without frames writes nothing.
		}
		logf_error("%s\n", backtrace->format(3, 4).utf8().get_data());
	}
}

void Logger::logf(const char *p_format, ...) {
	if (!should_log(false)) {
		return;
	}
	va_list argp;
	va_start(argp, p_format);
	logv(p_format, argp, false);
	va_end(argp);
}

void Logger::logf_error(const char *p_format, ...) {
	if (!should_log(true)) {
		return;
	}
	va_list argp;
	va_start(argp, p_format);
	logv(p_format, argp, true);
	va_end(argp);
}

void StdLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	// One vfprintf per piece: the stream's own lock keeps pieces of different threads whole.
	if (p_err) {
		if (CoreGlobals::print_error_enabled) {
			vfprintf(stderr, p_format, p_list);
		}
	} else if (CoreGlobals::print_line_enabled) {
		vprintf(p_format, p_list);
		if (_flush_stdout_on_print) {
			fflush(stdout);
		}
	}
}

CompositeLogger::CompositeLogger(const Vector<Logger *> &p_loggers) :
		loggers(p_loggers) {}

void CompositeLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	if (!should_log(p_err)) {
		return;
	}
	for (int i = 0; i < loggers.size(); ++i) {
		// Each logger consumes its own copy: a va_list can be walked only once.
		va_list list_copy;
		va_copy(list_copy, p_list);
		loggers[i]->logv(p_format, list_copy, p_err);
		va_end(list_copy);
	}
}

void CompositeLogger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces) {
	if (!CoreGlobals::print_error_enabled) {
		return;
	}
	for (int i = 0; i < loggers.size(); ++i) {
		loggers[i]->log_error(p_function, p_file, p_line, p_code, p_rationale, p_editor_notify, p_type, p_script_backtraces);
	}
}

void CompositeLogger::add_logger(Logger *p_logger) {
	loggers.push_back(p_logger);
}

CompositeLogger::~CompositeLogger() {
	for (int i = 0; i < loggers.size(); ++i) {
		memdelete(loggers[i]);
	}
}
