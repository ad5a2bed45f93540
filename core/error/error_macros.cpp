// The one path every failed check reports through: standard error before the OS is ready,
// else the OS logger, then every registered error handler.
#include "core/error/error_macros.h"

#include "core/core_globals.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/ustring.h"

#include <cstdio>

static ErrorHandlerList *error_handler_list = nullptr;
// Set while this thread is inside the reporting path: a nested report goes to standard error.
static thread_local bool is_printing_error = false;

static const char *const error_type_names[] = { "ERROR", "WARNING", "SCRIPT ERROR", "SHADER ERROR" };

const char *_error_handler_type_string(ErrorHandlerType p_type) {
	if ((int)p_type < 0 || (int)p_type >= 4) {
		return "UNKNOWN ERROR";
	}
	return error_type_names[p_type];
}

static void _err_print_fallback(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, ErrorHandlerType p_type, bool p_reentrance) {
	if (p_reentrance) {
		fprintf(stderr, "While attempting to print an error, another error was printed:\n");
	}
	const char *details = (p_message && *p_message) ? p_message : p_error;
	fprintf(stderr, "%s: %s\n", _error_handler_type_string(p_type), details);
	if (p_function && p_file) {
		fprintf(stderr, "   at: %s (%s:%i)\n", p_function, p_file, p_line);
	}
}

void add_error_handler(ErrorHandlerList *p_handler) {
	// A record listed twice would link to itself and hang the next report.
	remove_error_handler(p_handler);
	_global_lock();
	p_handler->next = error_handler_list;
	error_handler_list = p_handler;
	_global_unlock();
}

void remove_error_handler(const ErrorHandlerList *p_handler) {
	_global_lock();
	ErrorHandlerList *prev = nullptr;
	ErrorHandlerList *l = error_handler_list;
	while (l) {
		if (l == p_handler) {
			if (prev) {
				prev->next = l->next;
			} else {
				error_handler_list = l->next;
			}
			break;
		}
		prev = l;
		l = l->next;
	}
	_global_unlock();
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	if (!CoreGlobals::print_ready) {
		_err_print_fallback(p_function, p_file, p_line, p_error, p_message, p_type, false);
		return;
	}
	if (is_printing_error) {
		_err_print_fallback(p_function, p_file, p_line, p_error, p_message, p_type, true);
		return;
	}

	is_printing_error = true;

	if (OS::get_singleton()) {
		OS::get_singleton()->print_error(p_function, p_file, p_line, p_error, p_message, p_editor_notify, (Logger::ErrorType)p_type);
	} else {
		_err_print_fallback(p_function, p_file, p_line, p_error, p_message, p_type, false);
	}

	_global_lock();
	for (ErrorHandlerList *l = error_handler_list; l; l = l->next) {
		l->errfunc(l->userdata, p_function, p_file, p_line, p_error, p_message, p_editor_notify, p_type);
	}
	_global_unlock();

	is_printing_error = false;
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_function, p_file, p_line, p_error, "", p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_function, p_file, p_line, p_error.utf8().get_data(), "", p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_function, p_file, p_line, p_error.utf8().get_data(), p_message, p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, const String &p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_function, p_file, p_line, p_error, p_message.utf8().get_data(), p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, const String &p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_function, p_file, p_line, p_error.utf8().get_data(), p_message.utf8().get_data(), p_editor_notify, p_type);
}

void _err_print_error_asap(const String &p_error, ErrorHandlerType p_type) {
	const CharString err_str = p_error.utf8();
	const char *err = err_str.get_data();
	if (!CoreGlobals::print_ready) {
		fprintf(stderr, "%s: %s\n", _error_handler_type_string(p_type), err);
		return;
	}
	if (is_printing_error) {
		fprintf(stderr, "While attempting to print an error, another error was printed:\n");
		fprintf(stderr, "%s: %s\n", _error_handler_type_string(p_type), err);
		return;
	}
	is_printing_error = true;
	if (OS::get_singleton()) {
		OS::get_singleton()->printerr("%s: %s\n", _error_handler_type_string(p_type), err);
	} else {
		fprintf(stderr, "%s: %s\n", _error_handler_type_string(p_type), err);
	}
	_global_lock();
	for (ErrorHandlerList *l = error_handler_list; l; l = l->next) {
		l->errfunc(l->userdata, "", "", 0, err, "", false, p_type);
	}
	_global_unlock();
	is_printing_error = false;
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const char *p_message, bool p_editor_notify, bool p_fatal) {
	String fstr(p_fatal ? "FATAL: " : "");
	String err(fstr + "Index " + p_index_str + " = " + itos(p_index) + " is out of bounds (" + p_size_str + " = " + itos(p_size) + ").");
	_err_print_error(p_function, p_file, p_line, err.utf8().get_data(), p_message, p_editor_notify, ERR_HANDLER_ERROR);
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const String &p_message, bool p_editor_notify, bool p_fatal) {
	_err_print_index_error(p_function, p_file, p_line, p_index, p_size, p_index_str, p_size_str, p_message.utf8().get_data(), p_editor_notify, p_fatal);
}

void _err_flush_stdout() {
	fflush(stdout);
}
