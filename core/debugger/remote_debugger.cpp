// RemoteDebugger: construction, message routing from the editor, the "core" and "profiler" captures and script reloads.
#include "core/debugger/remote_debugger.h"

#include "core/config/project_settings.h"
#include "core/debugger/script_debugger.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/object/script.h"
#include "core/object/script_language.h"
#include "core/string/vformat.h"

// A missing budget setting would read as 0 and silence the session; start-up declares these with
// the defaults below, which stand in when the settings are not there.
static int32_t _debugger_limit(const char *p_name, int32_t p_default) {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings || !settings->has_setting(p_name)) {
		return p_default;
	}
	return settings->get_setting_with_override(p_name);
}

RemoteDebugger::RemoteDebugger(Ref<RemoteDebuggerPeer> p_peer) {
	peer = p_peer;

	max_chars_per_second = _debugger_limit("network/limits/debugger/max_chars_per_second", 32768);
	max_errors_per_second = _debugger_limit("network/limits/debugger/max_errors_per_second", 400);
	max_warnings_per_second = _debugger_limit("network/limits/debugger/max_warnings_per_second", 400);

	// provisional: when the engine has a "Performance" singleton, a RemoteDebugger::PerformanceProfiler
	// over it is created here, bound as the profiler "performance" and enabled at once; it comes
	// with the scriptable profiler base (EngineProfiler).

	EngineDebugger::register_message_capture("core", EngineDebugger::Capture(this, &RemoteDebugger::_core_capture));
	EngineDebugger::register_message_capture("profiler", EngineDebugger::Capture(this, &RemoteDebugger::_profiler_capture));

	print_record.printfunc = &RemoteDebugger::_print_handler;
	print_record.userdata = this;
	add_print_handler(&print_record);
	error_record.errfunc = &RemoteDebugger::_err_handler;
	error_record.userdata = this;
	add_error_handler(&error_record);

	thread_queues.insert(Thread::MAIN_ID, List<QueuedMessage>());
}

RemoteDebugger::~RemoteDebugger() {
	remove_print_handler(&print_record);
	remove_error_handler(&error_record);
	// The captures stay: the engine debugger's shutdown empties its registries.
}

Error RemoteDebugger::_put_msg(const String &p_message, const Array &p_data) {
	Array msg;
	msg.push_back(p_message);
	msg.push_back(Thread::get_caller_id());
	msg.push_back(p_data);
	const Error err = peer->put_message(msg);
	if (err != OK) {
		dropped_message_count++;
	}
	return err;
}

void RemoteDebugger::send_message(const String &p_message, const Array &p_data) {
	MutexLock lock(debugger_lock);
	if (peer->is_peer_connected()) {
		_put_msg(p_message, p_data);
	}
}

void RemoteDebugger::_poll_messages() {
	// Taken under the lock, checked after it: a report made while holding debugger_lock would take
	// the process-wide report lock in the wrong order.
	List<Array> received;
	{
		MutexLock lock(debugger_lock);
		peer->poll();
		while (peer->has_message()) {
			received.push_back(peer->get_message());
		}
	}
	for (const Array &arr : received) {
		ERR_CONTINUE(arr.size() != 3 || arr[0].get_type() != Variant::STRING || arr[1].get_type() != Variant::INT || arr[2].get_type() != Variant::ARRAY);
		const Thread::ID thread = arr[1];
		MutexLock lock(debugger_lock);
		HashMap<Thread::ID, List<QueuedMessage>>::Iterator it = thread_queues.find(thread);
		if (it == thread_queues.end()) {
			continue; // Not the main thread and not in a break: nobody to read it.
		}
		QueuedMessage msg;
		msg.message_name = arr[0];
		msg.message_data = arr[2];
		it->value.push_back(msg);
	}
}

bool RemoteDebugger::_has_messages() {
	MutexLock lock(debugger_lock);
	HashMap<Thread::ID, List<QueuedMessage>>::ConstIterator it = thread_queues.find(Thread::get_caller_id());
	return it != thread_queues.end() && !it->value.is_empty();
}

Array RemoteDebugger::_get_message() {
	bool has_queue = false;
	QueuedMessage msg;
	bool found = false;
	{
		MutexLock lock(debugger_lock);
		HashMap<Thread::ID, List<QueuedMessage>>::Iterator it = thread_queues.find(Thread::get_caller_id());
		has_queue = it != thread_queues.end();
		if (has_queue && !it->value.is_empty()) {
			msg = it->value.front()->get();
			it->value.pop_front();
			found = true;
		}
	}
	// Reported after the lock is released, for the lock order.
	ERR_FAIL_COND_V(!has_queue, Array());
	ERR_FAIL_COND_V(!found, Array());
	Array out;
	out.push_back(msg.message_name);
	out.push_back(msg.message_data);
	return out;
}

void RemoteDebugger::poll_events(bool p_is_idle) {
	{
		MutexLock lock(debugger_lock);
		if (threads_in_break.has(Thread::get_caller_id())) {
			return; // The break loop serves this thread's messages itself.
		}
	}

	flush_output();
	_poll_messages();

	while (_has_messages()) {
		const Array arr = _get_message();
		ERR_CONTINUE(arr.size() != 2 || arr[0].get_type() != Variant::STRING || arr[1].get_type() != Variant::ARRAY);
		const String cmd = arr[0];
		const Array data = arr[1];
		const int colon = cmd.find(":");
		bool captured = false;
		if (colon == -1) {
			EngineDebugger::capture_parse("core", cmd, data, captured);
		} else {
			const String cap = cmd.substr(0, colon);
			if (EngineDebugger::has_capture(cap)) {
				EngineDebugger::capture_parse(cap, cmd.substr(colon + 1), data, captured);
			}
			// A prefix without a capture is ignored while running.
		}
	}

	if (p_is_idle) {
		_reload_requested_scripts();
	}
}

void RemoteDebugger::_reload_requested_scripts() {
	bool reload_all = false;
	Array paths;
	{
		MutexLock lock(debugger_lock);
		reload_all = reload_all_requested;
		reload_all_requested = false;
		paths = reload_paths;
		reload_paths = Array();
	}

	if (reload_all) {
		for (int i = 0; i < ScriptServer::get_language_count(); i++) {
			ScriptLanguage *language = ScriptServer::get_language(i);
			if (language) {
				language->reload_all_scripts();
			}
		}
		return;
	}
	if (paths.is_empty()) {
		return;
	}

	Array scripts;
	for (const Variant &v : paths) {
		const String path = v;
		Ref<Script> script;
		if (ResourceCache::has(path)) {
			script = ResourceCache::get_ref(path);
		} else if (path.is_resource_file()) {
			Error err = OK;
			script = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
			if (err != OK) {
				ERR_PRINT(vformat("Could not reload script '%s': %s", path, error_names[err]));
				continue;
			}
		} else {
			continue; // Neither cached nor a resource file: nothing to reload.
		}
		if (script.is_null()) {
			ERR_PRINT(vformat("Could not reload script '%s': Not a script!", path));
			continue;
		}
		scripts.push_back(script);
	}
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptLanguage *language = ScriptServer::get_language(i);
		if (language) {
			language->reload_scripts(scripts, true);
		}
	}
}

Error RemoteDebugger::_core_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured) {
	RemoteDebugger *self = (RemoteDebugger *)p_user;
	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	r_captured = true;
	if (p_cmd == "reload_scripts") {
		MutexLock lock(self->debugger_lock);
		self->reload_paths = p_data;
	} else if (p_cmd == "reload_all_scripts") {
		MutexLock lock(self->debugger_lock);
		self->reload_all_requested = true;
	} else if (p_cmd == "breakpoint") {
		ERR_FAIL_COND_V(p_data.size() < 3, ERR_INVALID_DATA);
		ERR_FAIL_NULL_V(script_debugger, ERR_UNCONFIGURED);
		const bool set = p_data[2];
		if (set) {
			script_debugger->insert_breakpoint(p_data[1], p_data[0]);
		} else {
			script_debugger->remove_breakpoint(p_data[1], p_data[0]);
		}
	} else if (p_cmd == "set_skip_breakpoints") {
		ERR_FAIL_COND_V(p_data.is_empty(), ERR_INVALID_DATA);
		ERR_FAIL_NULL_V(script_debugger, ERR_UNCONFIGURED);
		script_debugger->set_skip_breakpoints(p_data[0]);
	} else if (p_cmd == "set_ignore_error_breaks") {
		ERR_FAIL_COND_V(p_data.is_empty(), ERR_INVALID_DATA);
		ERR_FAIL_NULL_V(script_debugger, ERR_UNCONFIGURED);
		script_debugger->set_ignore_error_breaks(p_data[0]);
	} else if (p_cmd == "break") {
		ERR_FAIL_NULL_V(script_debugger, ERR_UNCONFIGURED);
		script_debugger->debug(script_debugger->get_break_language(), true, false);
	} else {
		r_captured = false;
	}
	return OK;
}

Error RemoteDebugger::_profiler_capture(void * /*p_user*/, const String &p_cmd, const Array &p_data, bool &r_captured) {
	r_captured = false;
	ERR_FAIL_COND_V(p_data.is_empty(), ERR_INVALID_DATA);
	ERR_FAIL_COND_V(p_data[0].get_type() != Variant::BOOL, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(!EngineDebugger::has_profiler(p_cmd), ERR_UNAVAILABLE);
	Array options;
	if (p_data.size() > 1) {
		ERR_FAIL_COND_V(p_data[1].get_type() != Variant::ARRAY, ERR_INVALID_DATA);
		options = p_data[1];
	}
	r_captured = true;
	EngineDebugger::profiler_enable(p_cmd, p_data[0], options);
	return OK;
}

void RemoteDebugger::debug(bool /*p_can_continue*/, bool /*p_is_error_breakpoint*/) {
	// provisional: the break loop (tell the editor, serve its stack, variable, evaluation and
	// stepping requests until it lets the script go on) comes with the remote break loop; until
	// then a break returns at once and the script runs on.
}
