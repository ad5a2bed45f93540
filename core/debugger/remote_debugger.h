// RemoteDebugger: the debugging session of a game that talks to an editor through a transport peer.
#pragma once

#include "core/debugger/debugger_marshalls.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/remote_debugger_peer.h"
#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/string/print_string.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"

#include <atomic>

// The session captures every printed line and every report of the process, keeps within per-second
// budgets of characters, errors and warnings, and sends what it queued at each flush. Messages from
// the editor are routed to the queue of the thread they are addressed to; while running, the main
// thread hands them to the registered message captures ("core" and "profiler" are its own).
//
// Lock order: the process-wide print/report lock before `debugger_lock`, never the reverse, so
// nothing here reports while it holds `debugger_lock`.
class RemoteDebugger : public EngineDebugger {
public:
	// The kind of one output line.
	enum MessageType : int32_t {
		MESSAGE_TYPE_LOG,
		MESSAGE_TYPE_ERROR,
		MESSAGE_TYPE_LOG_RICH,
	};

private:
	struct QueuedOutput {
		String line_text;
		MessageType line_type = MESSAGE_TYPE_LOG;
	};

	struct QueuedMessage {
		String message_name;
		Array message_data;
	};

	Ref<RemoteDebuggerPeer> peer;

	List<QueuedOutput> pending_output;
	List<DebuggerMarshalls::OutputError> pending_errors;
	int32_t dropped_message_count = 0;

	int32_t max_errors_per_second = 0;
	int32_t max_chars_per_second = 0;
	int32_t max_warnings_per_second = 0;
	int32_t errors_dropped_in_window = 0;
	int32_t warnings_dropped_in_window = 0;
	// Read without the lock by the print handler for its budget; changed only under the lock.
	std::atomic<int32_t> chars_in_window = 0;
	int32_t errors_in_window = 0;
	int32_t warnings_in_window = 0;
	// Uptime in milliseconds, truncated to 32 bits, at which the rate window began.
	int32_t window_start_msec = 0;

	bool reload_all_requested = false;
	Array reload_paths;

	Mutex debugger_lock;
	// Both read by the handlers of other threads without the lock.
	std::atomic<bool> flush_active = false;
	std::atomic<Thread::ID> flush_thread_id = Thread::UNASSIGNED_ID;

	// The main thread always has a queue; another thread only while it is inside the break loop.
	HashMap<Thread::ID, List<QueuedMessage>> thread_queues;
	HashSet<Thread::ID> threads_in_break;

	PrintHandlerList print_record;
	ErrorHandlerList error_record;

	// Whether output and errors raised now are the flush's own (sending must not capture itself).
	bool _is_flushing_thread() const { return flush_active.load() && flush_thread_id.load() == Thread::get_caller_id(); }

	// Wraps [message, caller's thread id, data] and hands it to the peer; counts a refusal.
	// Called with debugger_lock held.
	Error _put_msg(const String &p_message, const Array &p_data);

	static void _print_handler(void *p_this, const String &p_string, bool p_error, bool p_rich);
	static void _err_handler(void *p_this, const char *p_func, const char *p_file, int p_line, const char *p_err, const char *p_descr, bool p_editor_notify, ErrorHandlerType p_type);
	// A notice that stands for the reports dropped over a budget.
	DebuggerMarshalls::OutputError _create_overflow_error(const String &p_what, const String &p_descr);

	// Moves every message the peer received into the queue of its addressed thread.
	void _poll_messages();
	bool _has_messages();
	// [name, data] of the caller's oldest message, or an empty Array (reported).
	Array _get_message();
	// Performs the script reloads requested since the last idle poll.
	void _reload_requested_scripts();

	static Error _core_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured);
	static Error _profiler_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured);

public:
	// Reads the three budgets from the project settings and installs the print and report handlers.
	explicit RemoteDebugger(Ref<RemoteDebuggerPeer> p_peer);
	~RemoteDebugger() override;

	// Sends now when the peer is connected, else drops the message silently. Any thread.
	void send_message(const String &p_message, const Array &p_data) override;
	// Queues one error or warning record within the per-second budgets.
	void send_error(const String &p_function, const String &p_file, int p_line, const String &p_error, const String &p_description, bool p_editor_notify, ErrorHandlerType p_type) override;
	// Sends the queued output and errors, then renews the rate window when a second has passed.
	void flush_output();
	void poll_events(bool p_is_idle) override;
	void debug(bool p_can_continue = true, bool p_is_error_breakpoint = false) override;
};
