// The unified-log logger: one log category per report type, messages written unredacted.
#include "drivers/apple/os_log_logger.h"

#include "core/object/script_backtrace.h"
#include "core/os/memory.h"

#include <cstdio>
#include <cstring>

// The subsystem name used when the program has no bundle identifier.
static const char *const DEFAULT_SUBSYSTEM = "org.quarnengine.quarn";

void OsLogLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	char buf[1024] = {};
	// A second pass needs its own copy of the list: the first pass walks the original.
	va_list list_copy;
	va_copy(list_copy, p_list);
	const int len = vsnprintf(buf, sizeof(buf), p_format, p_list);
	char *text = buf;
	char *big = nullptr;
	if (len >= (int)sizeof(buf)) {
		big = (char *)memalloc((size_t)len + 1);
		vsnprintf(big, (size_t)len + 1, p_format, list_copy);
		text = big;
	}
	va_end(list_copy);

	const standin::os_log_type_t type = p_err ? standin::OS_LOG_TYPE_ERROR : standin::OS_LOG_TYPE_INFO;
	if (standin::os_log_type_enabled(log, type)) {
		standin::os_log_with_type(log, type, "%{public}s", text);
	}
	if (big) {
		memfree(big);
	}
}

void OsLogLogger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces) {
	(void)p_editor_notify;
	standin::os_log_t selected = error_log;
	standin::os_log_type_t type = standin::OS_LOG_TYPE_ERROR;
	switch (p_type) {
		case ERR_WARNING:
			selected = warning_log;
			type = standin::OS_LOG_TYPE_DEFAULT;
			break;
		case ERR_SCRIPT:
			selected = script_log;
			break;
		case ERR_SHADER:
			selected = shader_log;
			break;
		default:
			break;
	}

	const char *err_details = (p_rationale && *p_rationale) ? p_rationale : p_code;

	// The indent lines "at:" up in the terminal; the log keeps the same layout.
	int indent = 11;
	switch (p_type) {
		case ERR_ERROR:
			indent = 3;
			break;
		case ERR_WARNING:
			indent = 5;
			break;
		case ERR_SCRIPT:
		case ERR_SHADER:
			indent = 10;
			break;
	}
	String backtraces;
	for (int i = 0; i < p_script_backtraces.size(); i++) {
		const Ref<ScriptBacktrace> &backtrace = p_script_backtraces[i];
		if (backtrace.is_null() || backtrace->is_empty()) {
			continue;
		}
		backtraces += "\n";
		backtraces += backtrace->format(indent, 4);
	}

	if (standin::os_log_type_enabled(selected, type)) {
		if (!backtraces.is_empty()) {
			standin::os_log_with_type(selected, type, "%{public}s:%d:%{public}s(): %{public}s %{public}s%{public}s", p_file, p_line, p_function, err_details, p_code, backtraces.utf8().get_data());
		} else {
			standin::os_log_with_type(selected, type, "%{public}s:%d:%{public}s(): %{public}s %{public}s", p_file, p_line, p_function, err_details, p_code);
		}
	}
}

OsLogLogger::OsLogLogger(const char *p_subsystem) {
	const char *subsystem = p_subsystem;
	if (!subsystem) {
		if (standin::os_log_type_enabled(standin::os_log_default(), standin::OS_LOG_TYPE_INFO)) {
			standin::os_log_with_type(standin::os_log_default(), standin::OS_LOG_TYPE_INFO, "Missing subsystem for os_log logging; using %{public}s", DEFAULT_SUBSYSTEM);
		}
		subsystem = DEFAULT_SUBSYSTEM;
	}
	log = standin::os_log_create(subsystem, "engine");
	error_log = standin::os_log_create(subsystem, "ERROR");
	warning_log = standin::os_log_create(subsystem, "WARNING");
	script_log = standin::os_log_create(subsystem, "SCRIPT ERROR");
	shader_log = standin::os_log_create(subsystem, "SHADER ERROR");
}
