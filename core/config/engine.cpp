// Engine: rate and time-scale setters, frame counters, print switches and the singleton registry.
#include "core/config/engine.h"

#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"

#include <algorithm>

Engine::Singleton::Singleton(const StringName &p_name, Object *p_ptr, const StringName &p_class_name) :
		name(p_name), ptr(p_ptr), class_name(p_class_name) {
	// provisional: a RefCounted published before any Ref adopted it should warn here, but the
	// object layer does not yet expose whether its initial reference is still pending.
}

void Engine::_update_time_scale() {
	const double user_scale = user_time_scale.load(std::memory_order_relaxed);
	effective_time_scale.store(time_scale.load(std::memory_order_relaxed) * user_scale, std::memory_order_relaxed);

	// Never below one tick per second, however small the user scale.
	const int ips = physics_ticks_per_second.load(std::memory_order_relaxed);
	user_physics_ticks_per_second.store((int)std::max(1.0, ips * user_scale), std::memory_order_relaxed);

	// A fast-forwarded game may need more steps per frame; a slowed one keeps the project limit.
	const int steps = max_physics_steps_per_frame.load(std::memory_order_relaxed);
	user_max_physics_steps_per_frame.store((int)std::max((double)steps, steps * user_scale), std::memory_order_relaxed);
}

void Engine::set_physics_ticks_per_second(int p_ips) {
	ERR_FAIL_COND_MSG(p_ips <= 0, "Engine iterations per second must be greater than 0.");
	physics_ticks_per_second.store(p_ips, std::memory_order_relaxed);
	_update_time_scale();
}

void Engine::set_max_physics_steps_per_frame(int p_max_physics_steps) {
	ERR_FAIL_COND_MSG(p_max_physics_steps <= 0, "Maximum number of physics steps per frame must be greater than 0.");
	max_physics_steps_per_frame.store(p_max_physics_steps, std::memory_order_relaxed);
	_update_time_scale();
}

void Engine::set_max_fps(int p_fps) {
	max_fps = std::max(p_fps, 0);
	// provisional: the rendering device's frame-rate limiter is told the stored value once the
	// rendering device exists.
}

void Engine::set_audio_output_latency(int p_msec) {
	audio_output_latency = std::max(p_msec, 1);
}

void Engine::set_physics_jitter_fix(double p_threshold) {
	physics_jitter_fix = std::max(0.0, p_threshold);
}

void Engine::increment_frames_drawn() {
	if (frame_server_synced) {
		server_syncs++;
	} else {
		server_syncs = 0;
	}
	frame_server_synced = false;
	frames_drawn.fetch_add(1, std::memory_order_relaxed);
}

bool Engine::notify_frame_server_synced() {
	frame_server_synced = true;
	return server_syncs > 5;
}

void Engine::set_time_scale(double p_scale) {
	time_scale.store(p_scale, std::memory_order_relaxed);
	_update_time_scale();
}

void Engine::set_user_time_scale(double p_scale) {
	user_time_scale.store(p_scale, std::memory_order_relaxed);
	_update_time_scale();
}

double Engine::get_time_scale() const {
	return freeze_time_scale.load(std::memory_order_relaxed) ? 0.0 : time_scale.load(std::memory_order_relaxed);
}

double Engine::get_effective_time_scale() const {
	return freeze_time_scale.load(std::memory_order_relaxed) ? 0.0 : effective_time_scale.load(std::memory_order_relaxed);
}

void Engine::set_print_to_stdout(bool p_enabled) {
	CoreGlobals::print_line_enabled = p_enabled;
}

bool Engine::is_printing_to_stdout() const {
	return CoreGlobals::print_line_enabled;
}

void Engine::set_print_error_messages(bool p_enabled) {
	CoreGlobals::print_error_enabled = p_enabled;
}

bool Engine::is_printing_error_messages() const {
	return CoreGlobals::print_error_enabled;
}

void Engine::print_header(const String &p_string) const {
	if (print_header_enabled) {
		print_line(p_string);
	}
}

void Engine::print_header_rich(const String &p_string) const {
	if (print_header_enabled) {
		print_line_rich(p_string);
	}
}

void Engine::add_singleton(const Singleton &p_singleton) {
	ERR_FAIL_COND_MSG(singleton_ptrs.has(p_singleton.name), vformat("Can't register singleton '%s' because it already exists.", String(p_singleton.name)));
	singletons.push_back(p_singleton);
	singleton_ptrs[p_singleton.name] = p_singleton.ptr;
}

bool Engine::has_singleton(const StringName &p_name) const {
	return singleton_ptrs.has(p_name);
}

Object *Engine::get_singleton_object(const StringName &p_name) const {
	const Object *const *E = singleton_ptrs.getptr(p_name);
	ERR_FAIL_COND_V_MSG(!E, nullptr, vformat("Failed to retrieve non-existent singleton '%s'.", String(p_name)));
	if (!editor_hint && is_singleton_editor_only(p_name)) {
		ERR_FAIL_V_MSG(nullptr, vformat("Can't retrieve singleton '%s' outside of editor.", String(p_name)));
	}
	return const_cast<Object *>(*E);
}

bool Engine::is_singleton_editor_only(const StringName &p_name) const {
	ERR_FAIL_COND_V(!singleton_ptrs.has(p_name), false);
	for (const Singleton &E : singletons) {
		if (E.name == p_name) {
			return E.editor_only;
		}
	}
	return false;
}

bool Engine::is_singleton_user_created(const StringName &p_name) const {
	ERR_FAIL_COND_V(!singleton_ptrs.has(p_name), false);
	for (const Singleton &E : singletons) {
		if (E.name == p_name) {
			return E.user_created;
		}
	}
	return false;
}

void Engine::remove_singleton(const StringName &p_name) {
	ERR_FAIL_COND(!singleton_ptrs.has(p_name));
	for (List<Singleton>::Element *E = singletons.front(); E; E = E->next()) {
		if (E->get().name == p_name) {
			singletons.erase(E);
			break;
		}
	}
	singleton_ptrs.erase(p_name);
}

void Engine::get_singletons(List<Singleton> *p_singletons) const {
	for (const Singleton &E : singletons) {
		if (!editor_hint && E.editor_only) {
			continue;
		}
		p_singletons->push_back(E);
	}
}

String Engine::get_architecture_name() const {
	return "x86_64";
}

Engine::Engine() {
	singleton = this;
}

Engine::~Engine() {
	// A newer Engine may have replaced this one; leave it in place.
	if (singleton == this) {
		singleton = nullptr;
	}
}
