// The unified-log logger: every message and error report goes to the host's system log.
#pragma once

#include "core/io/logger.h"
#include "platform/macos/standin/os_log.h"

class OsLogLogger : public Logger {
	standin::os_log_t log;
	standin::os_log_t error_log;
	standin::os_log_t warning_log;
	standin::os_log_t script_log;
	standin::os_log_t shader_log;

public:
	void logv(const char *p_format, va_list p_list, bool p_err) override __attribute__((format(printf, 2, 0)));
	void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces) override;

	// p_subsystem names the log's subsystem; null takes the engine's default name.
	explicit OsLogLogger(const char *p_subsystem);
};
