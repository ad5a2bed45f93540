// Test support: sets the Engine's frame counters and hints that only start-up writes otherwise.
#pragma once

#include "core/config/engine.h"

// Declared a friend by Engine.
class EngineTestAccess {
public:
	static void set_process_frames(Engine *p_engine, uint64_t p_frames) { p_engine->process_frames = p_frames; }
	static void set_physics(Engine *p_engine, uint64_t p_frames, bool p_in_step) {
		p_engine->physics_frames = p_frames;
		p_engine->in_physics_frame = p_in_step;
	}
	static void set_recovery_mode_hint(Engine *p_engine, bool p_enabled) { p_engine->recovery_mode_hint = p_enabled; }
};
