// OS frame pacing: the fixed frame delay, low-processor sleep and frame-rate cap between frames.
#include "core/os/os.h"

#include "core/config/engine.h"

#include <algorithm>
#include <cstdint>

uint64_t OS::_get_dynamic_frame_delay(bool p_can_draw) const {
	uint64_t dynamic = 0;
	if (low_processor_usage_mode || !p_can_draw) {
		// A negative setting would turn into an endless sleep; it means no sleep.
		dynamic = (uint64_t)std::max(low_processor_usage_mode_sleep_usec, 0);
	}
	const Engine *engine = Engine::get_singleton();
	// The editor never caps its own frame rate with the project's limit.
	if (engine && engine->get_max_fps() > 0 && !engine->is_editor_hint()) {
		dynamic = std::max(dynamic, (uint64_t)(1000000 / engine->get_max_fps()));
	}
	return dynamic;
}

uint64_t OS::get_frame_delay(bool p_can_draw) const {
	const Engine *engine = Engine::get_singleton();
	const uint64_t fixed = engine ? (uint64_t)engine->get_frame_delay() * 1000 : 0;
	return fixed + _get_dynamic_frame_delay(p_can_draw);
}

void OS::add_frame_delay(bool p_can_draw, bool p_wake_for_events) {
	// Only a platform run loop can wake early for events; the base always sleeps.
	(void)p_wake_for_events;

	const Engine *engine = Engine::get_singleton();
	const uint64_t fixed = engine ? (uint64_t)engine->get_frame_delay() * 1000 : 0;
	if (fixed) {
		delay_usec((uint32_t)std::min<uint64_t>(fixed, UINT32_MAX));
	}

	const uint64_t dynamic = _get_dynamic_frame_delay(p_can_draw);
	if (dynamic == 0) {
		return;
	}

	target_ticks += dynamic;
	uint64_t now = get_ticks_usec();
	if (now < target_ticks) {
		delay_usec((uint32_t)std::min<uint64_t>(target_ticks - now, UINT32_MAX));
	}

	// Keep the target within one delay of the present: a long frame must not be followed by a
	// burst of frames without sleep, and a long sleep must not pile up.
	now = get_ticks_usec();
	const uint64_t earliest = now > dynamic ? now - dynamic : 0;
	target_ticks = std::min(std::max(target_ticks, earliest), now + dynamic);
}
