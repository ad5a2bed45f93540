// Test support for the frame loop: reaches into the frame timer and the engine's frame fields, and
// a fixture with fresh object tables, an Engine and a quiet OS.
#pragma once

#include "core/config/engine.h"
#include "main/main_timer_sync.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

// Declared a friend by Engine.
class EngineTestAccess {
public:
	static void set_process_frames(Engine *p_engine, uint64_t p_frames) { p_engine->process_frames = p_frames; }
	static void set_fps(Engine *p_engine, double p_fps) { p_engine->fps = p_fps; }
};

// Declared a friend by MainTimerSync and its smoother.
struct MainTimerSyncTestAccess {
	static double time_accum(const MainTimerSync &p_timer) { return p_timer.time_accum; }
	static MainTimerSync::DeltaSmoother &smoother(MainTimerSync &p_timer) { return p_timer.smoother; }
	static int64_t leftover_usec(const MainTimerSync::DeltaSmoother &p_smoother) { return p_smoother.leftover_usec; }
	static int64_t vsync_delta_usec(const MainTimerSync::DeltaSmoother &p_smoother) { return p_smoother.vsync_delta_usec; }
	static int32_t estimated_fps(const MainTimerSync::DeltaSmoother &p_smoother) { return p_smoother.estimated_fps; }
	static bool estimate_complete(const MainTimerSync::DeltaSmoother &p_smoother) { return p_smoother.estimate_complete; }
	// A smoother that trusts a 60 Hz estimate with nothing left over.
	static void complete_60hz(MainTimerSync::DeltaSmoother &p_smoother) {
		p_smoother.estimated_fps = 60;
		p_smoother.vsync_delta_usec = 16666;
		p_smoother.estimate_complete = true;
		p_smoother.smoothing_allowed = true;
		p_smoother.leftover_usec = 0;
	}
};

// An OS whose clock the test sets, which records frame delays instead of sleeping and hands
// out the main loop the test gives it.
class TickOS : public quarn_test::TestOS {
public:
	uint64_t ticks = 0;
	int frame_delays = 0;
	MainLoop *main_loop = nullptr;

	uint64_t get_ticks_usec() const override { return ticks; }
	void add_frame_delay(bool, bool) override { frame_delays++; }
	MainLoop *get_main_loop() const override { return main_loop; }
};

// Fresh object tables, an Engine and an OS whose ticks and prints the test controls.
class FrameLoopTest : public VariantRegistryTest {
protected:
	Engine *engine = nullptr;
	TickOS *os = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(TickOS);
		engine = memnew(Engine);
	}
	void TearDown() override {
		memdelete(engine);
		memdelete(os);
		VariantRegistryTest::TearDown();
	}
};
