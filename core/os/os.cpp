// The OS base class: the singleton, logger ownership, the print entry points and MIDI forwarding.
#include "core/os/os.h"

#include "core/error/error_macros.h"
#include "core/os/midi_driver.h"
#include "core/string/vformat.h"

#include <cstdarg>
#include <cstdio>

// Hands one printf-style piece to the logger, when its stream is enabled and a logger is installed.
static void _log_piece(CompositeLogger *p_logger, bool p_enabled, bool p_err, const char *p_format, va_list p_list) {
	if (p_enabled && p_logger) {
		p_logger->logv(p_format, p_list, p_err);
	}
}

void OS::print(const char *p_format, ...) {
	va_list argp;
	va_start(argp, p_format);
	_log_piece(logger, stdout_enabled, false, p_format, argp);
	va_end(argp);
}

void OS::print_rich(const char *p_format, ...) {
	va_list argp;
	va_start(argp, p_format);
	_log_piece(logger, stdout_enabled, false, p_format, argp);
	va_end(argp);
}

void OS::printerr(const char *p_format, ...) {
	va_list argp;
	va_start(argp, p_format);
	_log_piece(logger, stderr_enabled, true, p_format, argp);
	va_end(argp);
}

void OS::print_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, Logger::ErrorType p_type, const ScriptBacktraces &p_script_backtraces) {
	if (!stderr_enabled || !logger) {
		return;
	}
	logger->log_error(p_function, p_file, p_line, p_code, p_rationale, p_editor_notify, p_type, p_script_backtraces);
}

void OS::alert(const String &p_alert, const String &p_title) {
	fprintf(stderr, "%s: %s\n", p_title.utf8().get_data(), p_alert.utf8().get_data());
}

Vector<String> OS::get_connected_midi_inputs() {
	if (!MIDIDriver::get_singleton()) {
		Vector<String> list;
		ERR_FAIL_V_MSG(list, vformat("MIDI input isn't supported on %s.", get_name()));
	}
	return MIDIDriver::get_singleton()->get_connected_inputs();
}

void OS::open_midi_inputs() {
	if (MIDIDriver::get_singleton()) {
		MIDIDriver::get_singleton()->open();
	} else {
		ERR_PRINT(vformat("MIDI input isn't supported on %s.", get_name()));
	}
}

void OS::close_midi_inputs() {
	if (MIDIDriver::get_singleton()) {
		MIDIDriver::get_singleton()->close();
	} else {
		ERR_PRINT(vformat("MIDI input isn't supported on %s.", get_name()));
	}
}

void OS::_set_logger(CompositeLogger *p_logger) {
	if (logger) {
		memdelete(logger);
	}
	logger = p_logger;
}

void OS::add_logger(Logger *p_logger) {
	if (!logger) {
		Vector<Logger *> loggers;
		loggers.push_back(p_logger);
		logger = memnew(CompositeLogger(loggers));
	} else {
		logger->add_logger(p_logger);
	}
}

OS::OS() {
	singleton = this;
	Vector<Logger *> loggers;
	loggers.push_back(memnew(StdLogger));
	_set_logger(memnew(CompositeLogger(loggers)));
}

OS::~OS() {
	_set_logger(nullptr);
	singleton = nullptr;
}
