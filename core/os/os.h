// The operating-system layer's abstract base: one instance per process, made by the platform entry point.
//
// The base owns what is the same on every platform. So far that is the output side: the composite
// logger every printed line and error report flows through, the printf-style print entry points,
// the standard-output and standard-error switches and the verbose flag. A platform subclass
// implements the pure operations and may replace the logger:
//
//     class OS_Platform : public OS {
//     public:
//         OS_Platform() { _set_logger(memnew(CompositeLogger(platform_loggers))); }
//         void initialize() override;
//         ...
//     };
#pragma once

#include "core/io/logger.h"
#include "core/string/ustring.h"

class OS {
	static inline OS *singleton = nullptr;

	bool stdout_verbose = false;
	bool stdout_enabled = true;
	bool stderr_enabled = true;

	CompositeLogger *logger = nullptr;

protected:
	// Deletes the current composite (and its loggers) and takes ownership of the new one.
	void _set_logger(CompositeLogger *p_logger);

public:
	static OS *get_singleton() { return singleton; }

	// Platform start-up and shut-down.
	virtual void initialize() = 0;
	virtual void finalize() = 0;
	virtual void finalize_core() = 0;
	virtual String get_name() const = 0;

	// Writes a formatted piece to the loggers, unless standard output is switched off.
	void print(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// The same as print: callers have already turned rich markup into terminal escapes.
	void print_rich(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// Writes a formatted error piece to the loggers, unless standard error is switched off.
	void printerr(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// Hands one error report to the loggers, unless standard error is switched off.
	void print_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, Logger::ErrorType p_type = Logger::ERR_ERROR, const ScriptBacktraces &p_script_backtraces = ScriptBacktraces());

	// Shows a message the user must see; the base writes "title: text" to standard error,
	// bypassing the loggers and the output switches. Platforms show a dialog instead.
	virtual void alert(const String &p_alert, const String &p_title);

	// Adds a logger to the composite (creating one if needed); the composite takes ownership.
	void add_logger(Logger *p_logger);

	bool is_stdout_verbose() const { return stdout_verbose; }
	void set_stdout_verbose(bool p_enabled) { stdout_verbose = p_enabled; }
	bool is_stdout_enabled() const { return stdout_enabled; }
	void set_stdout_enabled(bool p_enabled) { stdout_enabled = p_enabled; }
	bool is_stderr_enabled() const { return stderr_enabled; }
	void set_stderr_enabled(bool p_enabled) { stderr_enabled = p_enabled; }

	OS();
	virtual ~OS();
};
