// EngineDebugger: the registries, session start-up and clean-up, and the per-frame and per-line polling.
#include "core/debugger/engine_debugger.h"

#include "core/debugger/remote_debugger.h"
#include "core/debugger/remote_debugger_peer_tcp.h"
#include "core/debugger/script_debugger.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

EngineDebugger *EngineDebugger::singleton = nullptr;
ScriptDebugger *EngineDebugger::script_debugger = nullptr;
HashMap<StringName, EngineDebugger::Profiler> EngineDebugger::profilers;
HashMap<StringName, EngineDebugger::Capture> EngineDebugger::captures;
HashMap<String, EngineDebugger::PeerFactoryFn> EngineDebugger::protocols;
void (*EngineDebugger::allow_focus_steal_fn)() = nullptr;

void EngineDebugger::register_profiler(const StringName &p_name, const Profiler &p_profiler) {
	ERR_FAIL_COND_MSG(profilers.has(p_name), vformat("Profiler already registered: '%s'.", String(p_name)));
	profilers.insert(p_name, p_profiler);
}

void EngineDebugger::unregister_profiler(const StringName &p_name) {
	ERR_FAIL_COND_MSG(!profilers.has(p_name), vformat("Profiler not registered: '%s'.", String(p_name)));
	Profiler &profiler = profilers[p_name];
	if (profiler.enabled && profiler.on_toggle) {
		profiler.on_toggle(profiler.user_data, false, Array());
		profiler.enabled = false;
	}
	profilers.erase(p_name);
}

void EngineDebugger::profiler_enable(const StringName &p_name, bool p_enabled, const Array &p_options) {
	ERR_FAIL_COND_MSG(!profilers.has(p_name), vformat("Can't change profiler state, no profiler: '%s'.", String(p_name)));
	Profiler &profiler = profilers[p_name];
	if (profiler.on_toggle) {
		profiler.on_toggle(profiler.user_data, p_enabled, p_options);
	}
	profiler.enabled = p_enabled;
}

void EngineDebugger::profiler_add_frame_data(const StringName &p_name, const Array &p_data) {
	ERR_FAIL_COND_MSG(!profilers.has(p_name), vformat("Can't add frame data, no profiler: '%s'.", String(p_name)));
	Profiler &profiler = profilers[p_name];
	if (profiler.on_add) {
		profiler.on_add(profiler.user_data, p_data);
	}
}

bool EngineDebugger::is_profiling(const StringName &p_name) {
	HashMap<StringName, Profiler>::ConstIterator it = profilers.find(p_name);
	return it != profilers.end() && it->value.enabled;
}

bool EngineDebugger::has_profiler(const StringName &p_name) {
	return profilers.has(p_name);
}

void EngineDebugger::register_message_capture(const StringName &p_name, Capture p_capture) {
	ERR_FAIL_COND_MSG(captures.has(p_name), vformat("Capture already registered: '%s'.", String(p_name)));
	captures.insert(p_name, p_capture);
}

void EngineDebugger::unregister_message_capture(const StringName &p_name) {
	ERR_FAIL_COND_MSG(!captures.has(p_name), vformat("Capture not registered: '%s'.", String(p_name)));
	captures.erase(p_name);
}

bool EngineDebugger::has_capture(const StringName &p_name) {
	return captures.has(p_name);
}

Error EngineDebugger::capture_parse(const StringName &p_name, const String &p_message, const Array &p_data, bool &r_captured) {
	r_captured = false;
	ERR_FAIL_COND_V_MSG(!captures.has(p_name), ERR_UNCONFIGURED, vformat("Capture not registered: '%s'.", String(p_name)));
	// A copy: the capture may register or unregister captures while it runs.
	const Capture capture = captures[p_name];
	return capture.on_message(capture.user_data, p_message, p_data, r_captured);
}

void EngineDebugger::register_uri_handler(const String &p_protocol, PeerFactoryFn p_factory) {
	ERR_FAIL_COND_MSG(protocols.has(p_protocol), vformat("Protocol handler already registered: '%s'.", p_protocol));
	protocols.insert(p_protocol, p_factory);
}

void EngineDebugger::iteration(uint64_t p_frame_ticks, uint64_t p_process_ticks, uint64_t p_physics_ticks, double p_physics_frame_time) {
	frame_time = p_frame_ticks / 1000000.0;
	process_time = p_process_ticks / 1000000.0;
	physics_time = p_physics_ticks / 1000000.0;
	physics_frame_time = p_physics_frame_time;
	for (const KeyValue<StringName, Profiler> &E : profilers) {
		if (E.value.enabled && E.value.on_tick) {
			E.value.on_tick(E.value.user_data, frame_time, process_time, physics_time, physics_frame_time);
		}
	}
	poll_events(true);
}

void EngineDebugger::line_poll() {
	// Polling on every line would cost the interpreter far more than the messages are worth.
	if ((line_poll_count & 2047) == 0) {
		poll_events(false);
	}
	line_poll_count++;
}

void EngineDebugger::initialize(const String &p_uri, bool p_skip_breakpoints, bool p_ignore_error_breaks, const Vector<String> &p_breakpoints, void (*p_allow_focus_steal_fn)()) {
	register_uri_handler("tcp://", &RemoteDebuggerPeerTCP::create_tcp);
	register_uri_handler("unix://", &RemoteDebuggerPeerTCP::create_unix);

	if (p_uri.is_empty()) {
		return;
	}

	if (p_uri == "local://") {
		// provisional: the command-line debugger (LocalDebugger) becomes the session here, with a
		// new ScriptDebugger, followed by OS::initialize_debugging(); until it exists "local://"
		// starts no session.
	} else if (p_uri.find("://") != -1) {
		const String proto = p_uri.substr(0, p_uri.find("://") + 3);
		HashMap<String, PeerFactoryFn>::ConstIterator it = protocols.find(proto);
		const PeerFactoryFn create_fn = it == protocols.end() ? nullptr : it->value;
		ERR_FAIL_NULL_MSG(create_fn, vformat("Invalid protocol: %s.", proto));
		Ref<RemoteDebuggerPeer> peer = create_fn(p_uri);
		if (peer.is_null()) {
			return; // The factory has reported why.
		}
		singleton = memnew(RemoteDebugger(peer));
		script_debugger = memnew(ScriptDebugger);
		Array pid;
		pid.push_back(OS::get_singleton() ? OS::get_singleton()->get_process_id() : -1);
		singleton->send_message("set_pid", pid);
	}

	if (!singleton) {
		return;
	}

	script_debugger->set_skip_breakpoints(p_skip_breakpoints);
	script_debugger->set_ignore_error_breaks(p_ignore_error_breaks);

	for (const String &bp : p_breakpoints) {
		// The last colon: "res://" paths hold one of their own.
		const int sp = bp.rfind_char(':');
		ERR_CONTINUE_MSG(sp == -1, vformat("Invalid breakpoint: '%s', expected file:line format.", bp));
		script_debugger->insert_breakpoint(bp.substr(sp + 1).to_int(), bp.substr(0, sp));
	}

	allow_focus_steal_fn = p_allow_focus_steal_fn;
}

void EngineDebugger::deinitialize() {
	if (singleton) {
		// Collected first: turning one off must not disturb the walk.
		Vector<StringName> enabled;
		for (const KeyValue<StringName, Profiler> &E : profilers) {
			if (E.value.enabled) {
				enabled.push_back(E.key);
			}
		}
		for (const StringName &name : enabled) {
			profiler_enable(name, false);
		}
		// Lets pending output go out before the session is gone.
		singleton->poll_events(false);
		memdelete(singleton);
		singleton = nullptr;
	}
	profilers.clear();
	captures.clear();
	protocols.clear();
}

EngineDebugger::~EngineDebugger() {
	if (script_debugger) {
		memdelete(script_debugger);
	}
	script_debugger = nullptr;
}
