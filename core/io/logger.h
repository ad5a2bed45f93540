// Loggers: the sinks behind the OS's output (terminal, log files, system log), and their fan-out.
#pragma once

#include "core/object/script_backtrace.h"
#include "core/os/mutex.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

#include <cstdarg>

// Script backtraces attached to an error report, one per script language, in language order.
typedef Vector<Ref<ScriptBacktrace>> ScriptBacktraces;

// A sink for printed pieces of text and for structured error reports.
//
// Pieces arrive as a printf-style format with its arguments and an error flag; the format carries
// its own line breaks. Loggers are called from whatever thread prints, without a lock of their own.
class Logger {
protected:
	static inline bool _flush_stdout_on_print = true;

public:
	// Same values and order as ErrorHandlerType; printed names come from the same table.
	enum ErrorType : int32_t {
		ERR_ERROR,
		ERR_WARNING,
		ERR_SCRIPT,
		ERR_SHADER,
	};

	// Writes one formatted piece; p_err marks a piece of an error report.
	virtual void logv(const char *p_format, va_list p_list, bool p_err) __attribute__((format(printf, 2, 0))) = 0;
	// Writes one error report: the type and detail, the location, then each non-empty backtrace.
	// p_code is the report's error text, p_rationale its message (preferred as the detail when set).
	virtual void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces);

	// logv with the error flag false, unless ordinary lines are switched off.
	void logf(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// logv with the error flag true, unless error lines are switched off.
	void logf_error(const char *p_format, ...) __attribute__((format(printf, 2, 3)));

	// Whether a piece of this kind is printed at all (the process-wide print switches).
	static bool should_log(bool p_err);
	// When set, standard output (and a log file) is flushed after every ordinary piece.
	static void set_flush_stdout_on_print(bool p_value) { _flush_stdout_on_print = p_value; }

	virtual ~Logger() {}
};

// Writes ordinary pieces to standard output and error pieces to standard error.
class StdLogger : public Logger {
public:
	void logv(const char *p_format, va_list p_list, bool p_err) override __attribute__((format(printf, 2, 0)));
	virtual ~StdLogger() {}
};

class FileAccess;

// Writes every piece to a log file without terminal colour and style escapes.
//
// The file is rotated once, when the logger is made: an existing log is copied to a backup named
// after the local time ("quarn.log" -> "quarn2024-05-01T13.45.10.log"), the oldest backups beyond
// the kept count are removed, and a fresh file is started. It never rotates while running.
//
//     os->add_logger(memnew(RotatedFileLogger("user://logs/quarn.log", 5)));
//
// A log file that cannot be opened leaves the logger silent; other loggers go on.
class RotatedFileLogger : public Logger {
	String base_path;
	// How many files are kept, the current one included; at least 1.
	int max_files = 1;
	Ref<FileAccess> file;
	// Pieces of several threads reach the one file whole and in some order.
	Mutex file_mutex;

	void close_file();
	void clear_old_backups();
	void rotate_file();

public:
	RotatedFileLogger(const String &p_base_path, int p_max_files = 10);

	void logv(const char *p_format, va_list p_list, bool p_err) override __attribute__((format(printf, 2, 0)));

	// p_text without ESC "[" digits-and-semicolons letter sequences; any other text stays.
	static String strip_escapes(const String &p_text);

	~RotatedFileLogger() override;
};

// Hands every piece and report to each logger it owns, in order.
//
// The composite owns its loggers: it deletes them, in order, when it is deleted.
class CompositeLogger : public Logger {
	Vector<Logger *> loggers;

public:
	// Takes ownership of every logger in p_loggers.
	explicit CompositeLogger(const Vector<Logger *> &p_loggers);

	void logv(const char *p_format, va_list p_list, bool p_err) override __attribute__((format(printf, 2, 0)));
	void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces) override;

	// Appends a logger and takes ownership of it.
	void add_logger(Logger *p_logger);

	virtual ~CompositeLogger();
};
