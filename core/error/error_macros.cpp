// The one path every failed check reports through: standard error before the OS is ready,
// else the OS logger, then every registered error handler.
#include "core/error/error_macros.h"

#include "core/core_globals.h"
#include "core/io/logger.h"
#include "core/object/script_language.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/ustring.h"

#include <cstdio>
#include <iterator>

static ErrorHandlerList *error_handler_list = nullptr;
// Set while this thread is inside the reporting path: a nested report goes to standard error, so a
// handler or logger that reports cannot recurse.
static thread_local bool is_printing_error = false;

static const char *const error_type_names[] = { "ERROR", "WARNING", "SCRIPT ERROR", "SHADER ERROR" };

const char *_error_handler_type_string(ErrorHandlerType p_type) {
	if ((int)p_type < 0 || (int)p_type >= (int)std::size(error_type_names)) {
		return "UNKNOWN ERROR";
	}
	return error_type_names[p_type];
}

static const char *const REENTRANCE_TEXT = "While attempting to print an error, another error was printed:\n";

// Straight to standard error, for reports made before the OS is ready or from inside a report.
static void _err_print_fallback(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, ErrorHandlerType p_type, bool p_reentrance) {
	if (p_reentrance) {
		fputs(REENTRANCE_TEXT, stderr);
	}
	const char *details = (p_message && *p_message) ? p_message : p_error;
	fprintf(stderr, "%s: %s\n", _error_handler_type_string(p_type), details ? details : "");
	if (p_function && p_file) {
		fprintf(stderr, "   at: %s (%s:%i)\n", p_function, p_file, p_line);
	}
}

static void _unlink_error_handler(const ErrorHandlerList *p_handler) {
	ErrorHandlerList *prev = nullptr;
	for (ErrorHandlerList *l = error_handler_list; l; prev = l, l = l->next) {
		if (l == p_handler) {
			if (prev) {
				prev->next = l->next;
			} else {
				error_handler_list = l->next;
			}
			return;
		}
	}
}

void add_error_handler(ErrorHandlerList *p_handler) {
	_global_lock();
	// A record listed twice would link to itself and hang the next report.
	_unlink_error_handler(p_handler);
	p_handler->next = error_handler_list;
	error_handler_list = p_handler;
	_global_unlock();
}

void remove_error_handler(const ErrorHandlerList *p_handler) {
	_global_lock();
	_unlink_error_handler(p_handler);
	_global_unlock();
}

// Everything from here to the loggers stays free of heap allocation (without script backtraces):
// an out-of-memory report takes this path.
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

	OS *os = OS::get_singleton();
	if (os) {
		// Outside the ready phase of the script languages this is empty and allocates nothing.
		const ScriptBacktraces backtraces = ScriptServer::capture_script_backtraces(false);
		os->print_error(p_function, p_file, p_line, p_error, p_message, p_editor_notify, (Logger::ErrorType)p_type, backtraces);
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
	const char *type_name = _error_handler_type_string(p_type);
	if (!CoreGlobals::print_ready) {
		fprintf(stderr, "%s: %s\n", type_name, err);
		return;
	}
	if (is_printing_error) {
		fputs(REENTRANCE_TEXT, stderr);
		fprintf(stderr, "%s: %s\n", type_name, err);
		return;
	}

	is_printing_error = true;
	if (OS::get_singleton()) {
		OS::get_singleton()->printerr("%s: %s\n", type_name, err);
	} else {
		fprintf(stderr, "%s: %s\n", type_name, err);
	}
	_global_lock();
	for (ErrorHandlerList *l = error_handler_list; l; l = l->next) {
		l->errfunc(l->userdata, "", "", 0, err, "", false, p_type);
	}
	_global_unlock();
	is_printing_error = false;
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const char *p_message, bool p_editor_notify, bool p_fatal) {
	String err(p_fatal ? "FATAL: Index " : "Index ");
	err += p_index_str;
	err += " = ";
	err += itos(p_index);
	err += " is out of bounds (";
	err += p_size_str;
	err += " = ";
	err += itos(p_size);
	err += ").";
	_err_print_error(p_function, p_file, p_line, err.utf8().get_data(), p_message, p_editor_notify, ERR_HANDLER_ERROR);
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const String &p_message, bool p_editor_notify, bool p_fatal) {
	_err_print_index_error(p_function, p_file, p_line, p_index, p_size, p_index_str, p_size_str, p_message.utf8().get_data(), p_editor_notify, p_fatal);
}

void _err_flush_stdout() {
	fflush(stdout);
}

// Physics-interpolation throttle: calls still to swallow, and the earliest second of the next
// warning. Threads may race on them; the limit only needs to hold approximately.
static constexpr uint32_t PHYSICS_WARNING_CALLS = 2048;
static constexpr uint32_t PHYSICS_WARNING_SECONDS = 15;
static std::atomic<uint32_t> physics_warning_calls_to_skip{ PHYSICS_WARNING_CALLS };
static std::atomic<uint32_t> physics_warning_earliest_second{ PHYSICS_WARNING_SECONDS };
static PhysicsInterpolationWarningHooks physics_warning_hooks;

void _set_physics_interpolation_warning_hooks(const PhysicsInterpolationWarningHooks &p_hooks) {
	physics_warning_hooks = p_hooks;
}

void _physics_interpolation_warning(const char *p_function, const char *p_file, int p_line, uint64_t p_id, const char *p_warning) {
	uint32_t calls_to_skip = physics_warning_calls_to_skip.load(std::memory_order_relaxed);
	if (calls_to_skip != 0) {
		calls_to_skip--;
		physics_warning_calls_to_skip.store(calls_to_skip, std::memory_order_relaxed);
		if (calls_to_skip != 0) {
			return;
		}
	}

	if (!physics_warning_hooks.get_ticks_msec) {
		return; // Without engine time the warning cannot be paced.
	}
	const uint32_t now_second = (uint32_t)(physics_warning_hooks.get_ticks_msec() / 1000);
	if (physics_warning_calls_to_skip.load(std::memory_order_relaxed) != 0 || physics_warning_earliest_second.load(std::memory_order_relaxed) > now_second) {
		return;
	}

	// The throttle restarts even when the warning is then switched off.
	physics_warning_calls_to_skip.store(PHYSICS_WARNING_CALLS, std::memory_order_relaxed);
	physics_warning_earliest_second.store(now_second + PHYSICS_WARNING_SECONDS, std::memory_order_relaxed);

	if (physics_warning_hooks.are_warnings_enabled && !physics_warning_hooks.are_warnings_enabled()) {
		return;
	}

	String text = "[Physics interpolation] ";
	text += String::utf8(p_warning);
	if (p_id != UINT64_MAX) {
		text += ": ";
		// Object id zero names nothing: the separator stays, followed directly by the tail.
		if (p_id != 0) {
			const String path = physics_warning_hooks.get_node_path_text ? physics_warning_hooks.get_node_path_text(p_id) : String();
			text += "\"";
			text += path.is_empty() ? String("unknown") : path;
			text += "\"";
		}
	}
	text += " (possibly benign).";
	_err_print_error(p_function, p_file, p_line, text, false, ERR_HANDLER_WARNING);
}
