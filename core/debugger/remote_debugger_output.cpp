// RemoteDebugger: capturing printed lines and reports within the per-second budgets, and flushing them to the editor.
#include "core/debugger/remote_debugger.h"

#include "core/debugger/script_debugger.h"
#include "core/object/script_language.h"
#include "core/os/os.h"

void RemoteDebugger::_print_handler(void *p_this, const String &p_string, bool p_error, bool p_rich) {
	RemoteDebugger *self = (RemoteDebugger *)p_this;
	if (self->_is_flushing_thread()) {
		return; // Printed by the flush itself.
	}

	String line = p_string;
	const int len = p_string.length();
	int accepted = 0;
	if (len > 0) {
		const int budget = MAX(0, self->max_chars_per_second - self->chars_in_window.load());
		accepted = MIN(budget, len);
		if (accepted == 0) {
			return; // Over budget: dropped without trace.
		}
		if (accepted < len) {
			line = line.substr(0, accepted);
		}
	}

	MutexLock lock(self->debugger_lock);
	self->chars_in_window += accepted;
	if (!self->peer->is_peer_connected()) {
		return; // Still counted.
	}

	const bool overflowed = self->chars_in_window.load() >= self->max_chars_per_second;
	if (overflowed) {
		line += "[...]";
	}
	QueuedOutput output;
	output.line_text = line;
	output.line_type = p_error ? MESSAGE_TYPE_ERROR : (p_rich ? MESSAGE_TYPE_LOG_RICH : MESSAGE_TYPE_LOG);
	self->pending_output.push_back(output);
	if (overflowed) {
		QueuedOutput notice;
		notice.line_text = "[output overflow, print less text!]";
		notice.line_type = MESSAGE_TYPE_ERROR;
		self->pending_output.push_back(notice);
	}
}

void RemoteDebugger::_err_handler(void *p_this, const char *p_func, const char *p_file, int p_line, const char *p_err, const char *p_descr, bool p_editor_notify, ErrorHandlerType p_type) {
	RemoteDebugger *self = (RemoteDebugger *)p_this;
	if (self->_is_flushing_thread()) {
		return;
	}

	// The backtrace of the first language that is running a script on this thread.
	Vector<ScriptLanguage::StackInfo> stack;
	for (int i = 0; i < ScriptServer::get_language_count() && stack.is_empty(); i++) {
		ScriptLanguage *language = ScriptServer::get_language(i);
		if (language) {
			stack = language->debug_get_current_stack_info();
		}
	}

	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	if (!script_debugger) {
		return; // The session is being torn down.
	}
	script_debugger->send_error(String::utf8(p_func), String::utf8(p_file), p_line, String::utf8(p_err), String::utf8(p_descr), p_editor_notify, p_type, stack);
}

// The report time as hours, minutes, seconds and milliseconds of uptime.
static void _stamp(DebuggerMarshalls::OutputError &r_error) {
	const uint64_t time = OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
	r_error.hour = time / 3600000;
	r_error.minute = (time / 60000) % 60;
	r_error.second = (time / 1000) % 60;
	r_error.millisecond = time % 1000;
}

DebuggerMarshalls::OutputError RemoteDebugger::_create_overflow_error(const String &p_what, const String &p_descr) {
	DebuggerMarshalls::OutputError oe;
	oe.error = p_what;
	oe.error_description = p_descr;
	oe.is_warning = false;
	oe.source_line = -1;
	_stamp(oe);
	return oe;
}

void RemoteDebugger::send_error(const String &p_function, const String &p_file, int p_line, const String &p_error, const String &p_description, bool /*p_editor_notify*/, ErrorHandlerType p_type) {
	DebuggerMarshalls::OutputError oe;
	oe.error = p_error;
	oe.error_description = p_description;
	oe.source_file = p_file;
	oe.source_function = p_function;
	oe.source_line = p_line;
	oe.is_warning = p_type == ERR_HANDLER_WARNING;
	_stamp(oe);
	if (ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger()) {
		oe.call_stack = script_debugger->get_error_stack_info();
	}

	if (_is_flushing_thread()) {
		return;
	}

	MutexLock lock(debugger_lock);
	if (oe.is_warning) {
		warnings_in_window++;
	} else {
		errors_in_window++;
	}
	if (!peer->is_peer_connected()) {
		return;
	}

	if (oe.is_warning && warnings_in_window > max_warnings_per_second) {
		// One notice per window stands for every warning over the budget.
		if (warnings_dropped_in_window++ == 0) {
			pending_errors.push_back(_create_overflow_error("TOO_MANY_WARNINGS", "Too many warnings! Ignoring warnings for up to 1 second."));
		}
		return;
	}
	if (!oe.is_warning && errors_in_window > max_errors_per_second) {
		if (errors_dropped_in_window++ == 0) {
			pending_errors.push_back(_create_overflow_error("TOO_MANY_ERRORS", "Too many errors! Ignoring errors for up to 1 second."));
		}
		return;
	}
	pending_errors.push_back(oe);
}

void RemoteDebugger::flush_output() {
	MutexLock lock(debugger_lock);
	flush_thread_id = Thread::get_caller_id();
	flush_active = true;
	if (!peer->is_peer_connected()) {
		flush_active = false;
		return;
	}

	if (dropped_message_count > 0) {
		DebuggerMarshalls::OutputError oe = _create_overflow_error("TOO_MANY_MESSAGES", "Too many messages! " + String::num_int64(dropped_message_count) + " messages were dropped. Profiling might misbheave, try raising 'network/limits/debugger/max_queued_messages' in project setting.");
		if (_put_msg("error", oe.serialize()) == OK) {
			dropped_message_count = 0;
		}
	}

	if (!pending_output.is_empty()) {
		// Consecutive plain lines travel as one entry joined with line breaks.
		PackedStringArray lines;
		PackedInt32Array types;
		Vector<String> run;
		for (const QueuedOutput &output : pending_output) {
			if (output.line_type == MESSAGE_TYPE_LOG) {
				run.push_back(output.line_text);
				continue;
			}
			if (!run.is_empty()) {
				lines.push_back(String("\n").join(run));
				types.push_back(MESSAGE_TYPE_LOG);
				run.clear();
			}
			lines.push_back(output.line_text);
			types.push_back(output.line_type);
		}
		if (!run.is_empty()) {
			lines.push_back(String("\n").join(run));
			types.push_back(MESSAGE_TYPE_LOG);
		}
		Array data;
		data.push_back(lines);
		data.push_back(types);
		_put_msg("output", data);
		pending_output.clear();
	}

	while (!pending_errors.is_empty()) {
		_put_msg("error", pending_errors.front()->get().serialize());
		pending_errors.pop_front();
	}

	const int64_t now = OS::get_singleton() ? (int64_t)(OS::get_singleton()->get_ticks_usec() / 1000) : 0;
	if (now - (int64_t)window_start_msec > 1000) {
		window_start_msec = (int32_t)(uint32_t)now;
		errors_dropped_in_window = 0;
		warnings_dropped_in_window = 0;
		chars_in_window = 0;
		errors_in_window = 0;
		warnings_in_window = 0;
	}

	flush_active = false;
}
