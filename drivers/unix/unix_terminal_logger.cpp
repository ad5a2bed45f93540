// The terminal logger: a label line and an indented location line per report, ANSI-coloured on a terminal.
#include "drivers/unix/unix_terminal_logger.h"

#include "core/object/script_backtrace.h"

#include <unistd.h>

void UnixTerminalLogger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const ScriptBacktraces &p_script_backtraces) {
	(void)p_editor_notify;
	if (!should_log(true)) {
		return;
	}

	const char *err_details = (p_rationale && *p_rationale) ? p_rationale : p_code;

	// Escapes only reach a terminal: a redirected stream gets the same layout without them.
	const bool colored = isatty(fileno(stdout));
	const char *gray = colored ? "\E[0;90m" : "";
	const char *reset = colored ? "\E[0m" : "";

	// The indent lines "at:" up under the colon after the label.
	const char *label = "UNKNOWN ERROR";
	const char *bold = "\E[1;31m";
	const char *normal = "\E[0;91m";
	int indent = 11;
	switch (p_type) {
		case ERR_ERROR:
			label = "ERROR";
			indent = 3;
			break;
		case ERR_WARNING:
			label = "WARNING";
			bold = "\E[1;33m";
			normal = "\E[0;93m";
			indent = 5;
			break;
		case ERR_SCRIPT:
			label = "SCRIPT ERROR";
			bold = "\E[1;35m";
			normal = "\E[0;95m";
			indent = 10;
			break;
		case ERR_SHADER:
			label = "SHADER ERROR";
			bold = "\E[1;36m";
			normal = "\E[0;96m";
			indent = 10;
			break;
	}
	if (!colored) {
		bold = "";
		normal = "";
	}

	logf_error("%s%s:%s %s\n", bold, label, normal, err_details ? err_details : "");
	logf_error("%s%*sat: %s (%s:%i)%s\n", gray, indent, "", p_function ? p_function : "", p_file ? p_file : "", p_line, reset);

	for (int i = 0; i < p_script_backtraces.size(); i++) {
		const Ref<ScriptBacktrace> &backtrace = p_script_backtraces[i];
		if (backtrace.is_null() || backtrace->is_empty()) {
			continue;
		}
		logf_error("%s%s%s\n", gray, backtrace->format(indent, 4).utf8().get_data(), reset);
	}
}
