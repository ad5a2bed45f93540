// EngineDebugger: the process-wide front of debugging, with its profiler, capture and URI registries and at most one session.
#pragma once

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"

class RemoteDebuggerPeer;
class ScriptDebugger;

// Two layers: registries that live for the whole process (profilers by name, message captures by
// prefix, transport factories by URI protocol), and the session, a subclass that sends messages and
// runs the break loop. Start-up makes the session once:
//
//     EngineDebugger::initialize(uri, skip_breakpoints, ignore_error_breaks, breakpoints, nullptr);
//     ...
//     if (EngineDebugger::is_active()) {
//         EngineDebugger::get_singleton()->iteration(frame_usec, process_usec, physics_usec, step_sec);
//     }
//     ...
//     EngineDebugger::deinitialize();
//
// Nothing here fails hard: a duplicate or unknown name is reported and the call does nothing.
// No lock is taken; the registries change on the main thread.
class EngineDebugger {
public:
	typedef void (*ProfilingToggle)(void *p_user, bool p_enable, const Array &p_options);
	typedef void (*ProfilingAdd)(void *p_user, const Array &p_data);
	typedef void (*ProfilingTick)(void *p_user, double p_frame_time, double p_process_time, double p_physics_time, double p_physics_frame_time);
	typedef Error (*CaptureFunc)(void *p_user, const String &p_message, const Array &p_data, bool &r_captured);
	// Builds a connected transport from the whole URI, or null (having reported why).
	typedef RemoteDebuggerPeer *(*PeerFactoryFn)(const String &p_uri);

	// One registered profiler; every callback may be null and gets user_data back.
	struct Profiler {
		ProfilingToggle on_toggle = nullptr;
		ProfilingAdd on_add = nullptr;
		ProfilingTick on_tick = nullptr;
		void *user_data = nullptr;
		// True only between a successful enable and the next disable.
		bool enabled = false;

		Profiler() {}
		Profiler(void *p_user_data, ProfilingToggle p_toggle, ProfilingAdd p_add, ProfilingTick p_tick) :
				on_toggle(p_toggle), on_add(p_add), on_tick(p_tick), user_data(p_user_data) {}
	};

	// One message capture: on_message sets r_captured when it handled the message.
	struct Capture {
		CaptureFunc on_message = nullptr;
		void *user_data = nullptr;

		Capture() {}
		Capture(void *p_user_data, CaptureFunc p_capture) :
				on_message(p_capture), user_data(p_user_data) {}
	};

private:
	static EngineDebugger *singleton;
	static ScriptDebugger *script_debugger;
	// Insertion-ordered, so profilers tick in registration order.
	static HashMap<StringName, Profiler> profilers;
	static HashMap<StringName, Capture> captures;
	static HashMap<String, PeerFactoryFn> protocols;
	static void (*allow_focus_steal_fn)();

protected:
	double frame_time = 0.0;
	double process_time = 0.0;
	double physics_time = 0.0;
	double physics_frame_time = 0.0;
	uint32_t line_poll_count = 0;

public:
	static EngineDebugger *get_singleton() { return singleton; }
	static ScriptDebugger *get_script_debugger() { return script_debugger; }
	// True while a session and its script debugger exist.
	static bool is_active() { return singleton != nullptr && script_debugger != nullptr; }

	// The function a session calls before it tells the debugging editor that the game stopped, so
	// that the editor may take the input focus; null when start-up gave none.
	static void (*get_allow_focus_steal_fn())() { return allow_focus_steal_fn; }

	static void register_profiler(const StringName &p_name, const Profiler &p_profiler);
	// Turns an enabled profiler off (through its toggle) before removing it.
	static void unregister_profiler(const StringName &p_name);
	// Calls the toggle callback even when the state does not change.
	static void profiler_enable(const StringName &p_name, bool p_enabled, const Array &p_options = Array());
	// Does not look at `enabled`: callers ask is_profiling first.
	static void profiler_add_frame_data(const StringName &p_name, const Array &p_data);
	static bool is_profiling(const StringName &p_name);
	static bool has_profiler(const StringName &p_name);

	static void register_message_capture(const StringName &p_name, Capture p_capture);
	static void unregister_message_capture(const StringName &p_name);
	static bool has_capture(const StringName &p_name);
	// Clears r_captured, then asks the capture; an unknown name answers ERR_UNCONFIGURED.
	static Error capture_parse(const StringName &p_name, const String &p_message, const Array &p_data, bool &r_captured);

	// p_protocol includes "://", e.g. "tcp://".
	static void register_uri_handler(const String &p_protocol, PeerFactoryFn p_factory);

	// Start-up: registers the built-in URI handlers, then creates the session for p_uri (none for an
	// empty URI) and applies the switches and "file:line" breakpoints to its script debugger.
	static void initialize(const String &p_uri, bool p_skip_breakpoints, bool p_ignore_error_breaks, const Vector<String> &p_breakpoints, void (*p_allow_focus_steal_fn)());
	// Clean-up: disables the enabled profilers, lets the session send what it holds, destroys it and
	// empties the three registries.
	static void deinitialize();

	// Once per frame while active: the three tick counts are microseconds, the physics step seconds.
	void iteration(uint64_t p_frame_ticks, uint64_t p_process_ticks, uint64_t p_physics_ticks, double p_physics_frame_time);
	// Called by interpreters on every executed line; polls once every 2048 calls, starting with the first.
	void line_poll();

	// Lets the session handle what arrived; p_is_idle is true once per frame, false from line polling.
	virtual void poll_events(bool /*p_is_idle*/) {}
	virtual void send_message(const String &p_message, const Array &p_data) = 0;
	virtual void send_error(const String &p_function, const String &p_file, int p_line, const String &p_error, const String &p_description, bool p_editor_notify, ErrorHandlerType p_type) = 0;
	// The session's break loop; returns when the user lets the script go on.
	virtual void debug(bool p_can_continue = true, bool p_is_error_breakpoint = false) = 0;

	// Destroys the script debugger along with the session.
	virtual ~EngineDebugger();
};
