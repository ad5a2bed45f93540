// The operating-system layer's base class: one instance per process, made by the platform entry point.
//
// This holds the output half (loggers, print, printerr, print_error, the stdout/stderr switches and
// verbosity); the platform subclass adds the rest.
#pragma once

#include "core/io/logger.h"
#include "core/string/ustring.h"

class OS {
	static OS *singleton;

	bool _verbose_stdout = false;
	bool _stdout_enabled = true;
	bool _stderr_enabled = true;

protected:
	CompositeLogger *_logger = nullptr;

	void _set_logger(CompositeLogger *p_logger);

public:
	static OS *get_singleton() { return singleton; }

	void print(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	void printerr(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	virtual void print_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, Logger::ErrorType p_type = Logger::ERR_ERROR);

	void add_logger(Logger *p_logger);

	bool is_stdout_verbose() const { return _verbose_stdout; }
	void set_stdout_verbose(bool p_enabled) { _verbose_stdout = p_enabled; }
	bool is_stdout_enabled() const { return _stdout_enabled; }
	void set_stdout_enabled(bool p_enabled) { _stdout_enabled = p_enabled; }
	bool is_stderr_enabled() const { return _stderr_enabled; }
	void set_stderr_enabled(bool p_enabled) { _stderr_enabled = p_enabled; }

	OS();
	virtual ~OS();
};
