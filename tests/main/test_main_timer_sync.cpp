// Tests for frame timing: step distribution, fixed frame rates, the time balance and the delta
// smoother with its refresh-rate estimator.
#include "main/main_timer_sync.h"

#include "servers/display/display_server_headless.h"

#include "tests/main/main_test_support.h"

#include <cmath>
#include <vector>

namespace {

using TA = MainTimerSyncTestAccess;

constexpr double STEP_60 = 1.0 / 60.0;

// Runs frames whose start ticks are given, after an init at p_ticks[0].
std::vector<MainFrameTime> run_frames(MainTimerSync &p_timer, const std::vector<uint64_t> &p_ticks, int p_fixed_fps = -1) {
	std::vector<MainFrameTime> out;
	p_timer.init(p_ticks[0]);
	for (size_t i = 1; i < p_ticks.size(); i++) {
		p_timer.set_cpu_ticks_usec(p_ticks[i]);
		p_timer.set_fixed_fps(p_fixed_fps);
		out.push_back(p_timer.advance(STEP_60, 60));
	}
	return out;
}

std::vector<uint64_t> ticks_at_rate(double p_hz, int p_frames, uint64_t p_start = 1000000) {
	std::vector<uint64_t> ticks;
	for (int i = 0; i <= p_frames; i++) {
		ticks.push_back(p_start + (uint64_t)std::llround(i * 1000000.0 / p_hz));
	}
	return ticks;
}

using MainTimerSyncTest = FrameLoopTest;

TEST_F(MainTimerSyncTest, SteadyClockAtThePhysicsRateGivesOneStepPerFrame) {
	ASSERT_EQ(engine->get_physics_jitter_fix(), 0.5);
	struct Case {
		const char *name;
		uint64_t delta_usec;
		int ticks_per_second;
	};
	const Case cases[] = {
		// 60 and 120 Hz displays as the microsecond clock sees them: rounded up, never short of
		// the step.
		{ "60 Hz", 16667, 60 },
		{ "50 Hz", 20000, 50 },
		{ "120 Hz", 8334, 120 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const double step = 1.0 / c.ticks_per_second;
		MainTimerSync timer;
		uint64_t tick = 5000;
		timer.init(tick);
		for (int i = 0; i < 300; i++) {
			tick += c.delta_usec;
			timer.set_cpu_ticks_usec(tick);
			timer.set_fixed_fps(-1);
			const MainFrameTime t = timer.advance(step, c.ticks_per_second);
			ASSERT_EQ(t.physics_steps, 1) << "frame " << i;
			ASSERT_DOUBLE_EQ(t.process_step, step) << "frame " << i;
		}
	}
}

TEST_F(MainTimerSyncTest, FixedThirtyFpsIgnoresTheClockAndRunsTwoStepsPerFrame) {
	// Wildly uneven wall-clock deltas: a fixed rate must not see them.
	const std::vector<uint64_t> uneven = { 1000, 1500, 90000, 91000, 400000, 400001, 401000, 900000, 900500, 2000000, 2000001, 2100000, 2100001, 2200000, 5000000 };
	const std::vector<uint64_t> steady = ticks_at_rate(30.0, (int)uneven.size() - 1);
	for (const std::vector<uint64_t> *ticks : { &uneven, &steady }) {
		MainTimerSync timer;
		const std::vector<MainFrameTime> frames = run_frames(timer, *ticks, 30);
		ASSERT_EQ(frames[0].physics_steps, 1);
		for (size_t i = 1; i < frames.size(); i++) {
			SCOPED_TRACE(i);
			EXPECT_EQ(frames[i].physics_steps, 2);
			if (i >= 6) {
				EXPECT_DOUBLE_EQ(frames[i].process_step, 1.0 / 30.0);
			}
		}
	}
	// Both runs hand out the same steps.
	MainTimerSync a;
	MainTimerSync b;
	const std::vector<MainFrameTime> fa = run_frames(a, uneven, 30);
	const std::vector<MainFrameTime> fb = run_frames(b, steady, 30);
	for (size_t i = 0; i < fa.size(); i++) {
		EXPECT_EQ(fa[i].process_step, fb[i].process_step);
	}
}

TEST_F(MainTimerSyncTest, ProcessTimeBalancesPhysicsTimePlusAccumulator) {
	struct Case {
		const char *name;
		std::vector<uint64_t> deltas;
	};
	const Case cases[] = {
		{ "jittery 60", { 16000, 17500, 16700, 15900, 18000, 16666, 16667, 14000, 19000, 16666, 16000, 17333 } },
		{ "slow 20", { 50000, 50000, 49000, 51000, 50000, 50000, 50000, 52000, 48000 } },
		{ "fast 144", { 6944, 6944, 6945, 6944, 6944, 6945, 6944, 6944, 6944, 6945, 6944, 6944, 6944 } },
		{ "stall", { 16666, 16666, 250000, 16666, 16666, 900, 1, 16666, 16666, 33333 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		MainTimerSync timer;
		uint64_t tick = 10;
		timer.init(tick);
		double process_sum = 0.0;
		int64_t steps = 0;
		for (uint64_t delta : c.deltas) {
			tick += delta;
			timer.set_cpu_ticks_usec(tick);
			timer.set_fixed_fps(-1);
			const MainFrameTime t = timer.advance(STEP_60, 60);
			EXPECT_GE(t.physics_steps, 0);
			process_sum += t.process_step;
			steps += t.physics_steps;
			const double accum = TA::time_accum(timer);
			EXPECT_GE(accum, -1e-7);
			EXPECT_LE(accum, STEP_60 + 1e-7);
			EXPECT_NEAR(t.interpolation_fraction, accum / STEP_60, 1e-12);
			EXPECT_NEAR(process_sum, steps * STEP_60 + accum, 1e-9);
		}
	}
}

TEST(MainFrameTime, ClampPrefersTheMinimum) {
	struct Case {
		double value, min, max, expected;
	};
	const Case cases[] = {
		{ 0.5, 0.0, 1.0, 0.5 },
		{ -1.0, 0.0, 1.0, 0.0 },
		{ 2.0, 0.0, 1.0, 1.0 },
		// An empty range: the lower bound wins.
		{ 0.5, 0.7, 0.2, 0.7 },
	};
	for (const Case &c : cases) {
		MainFrameTime t;
		t.process_step = c.value;
		t.clamp_process_step(c.min, c.max);
		EXPECT_EQ(t.process_step, c.expected);
	}
}

// The smoother only acts with delta smoothing on, outside the editor, with a display in plain
// v-sync mode.
class DeltaSmootherTest : public FrameLoopTest {
protected:
	DisplayServerHeadless *display = nullptr;

	void SetUp() override {
		FrameLoopTest::SetUp();
		os->set_delta_smoothing(true);
		display = memnew(DisplayServerHeadless);
	}
	void TearDown() override {
		memdelete(display);
		FrameLoopTest::TearDown();
	}
};

TEST_F(DeltaSmootherTest, SnapsToWholeRefreshIntervalsAndKeepsTheRest) {
	MainTimerSync timer;
	MainTimerSync::DeltaSmoother &smoother = TA::smoother(timer);
	TA::complete_60hz(smoother);
	EXPECT_EQ(smoother.smooth_delta(25000), 16666);
	EXPECT_EQ(TA::leftover_usec(smoother), 8334);
	EXPECT_EQ(smoother.smooth_delta(25000), 33332);
	EXPECT_EQ(TA::leftover_usec(smoother), 2);
}

TEST_F(DeltaSmootherTest, PassesDeltasThroughWhenSmoothingDoesNotApply) {
	struct Case {
		const char *name;
		int64_t delta;
		bool smoothing_on;
		bool editor;
	};
	const Case cases[] = {
		{ "longer than a second", 1500000, true, false },
		{ "shorter than a millisecond", 999, true, false },
		{ "smoothing off", 25000, false, false },
		{ "editor", 25000, true, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		os->set_delta_smoothing(c.smoothing_on);
		engine->set_editor_hint(c.editor);
		MainTimerSync timer;
		MainTimerSync::DeltaSmoother &smoother = TA::smoother(timer);
		TA::complete_60hz(smoother);
		EXPECT_EQ(smoother.smooth_delta(c.delta), c.delta);
		EXPECT_EQ(TA::leftover_usec(smoother), 0);
	}
	engine->set_editor_hint(false);
	os->set_delta_smoothing(true);

	// Adaptive v-sync is not smoothed either.
	display->window_set_vsync_mode(DisplayServer::VSYNC_ADAPTIVE);
	if (display->window_get_vsync_mode() == DisplayServer::VSYNC_ADAPTIVE) {
		MainTimerSync timer;
		TA::complete_60hz(TA::smoother(timer));
		EXPECT_EQ(TA::smoother(timer).smooth_delta(25000), 25000);
	}
}

TEST_F(DeltaSmootherTest, EstimatorIgnoresSlowReadingsThenCompletesAfterThreeAgreeing) {
	MainTimerSync timer;
	MainTimerSync::DeltaSmoother &smoother = TA::smoother(timer);
	const auto reading = [&](int64_t p_delta) {
		for (int i = 0; i < 60; i++) {
			smoother.update_refresh_rate_estimator(p_delta);
		}
	};
	reading(22222); // 45 fps
	EXPECT_EQ(TA::estimated_fps(smoother), 0);
	reading(16667); // 60 fps
	EXPECT_EQ(TA::estimated_fps(smoother), 60);
	EXPECT_FALSE(TA::estimate_complete(smoother));
	reading(16667);
	EXPECT_FALSE(TA::estimate_complete(smoother));
	reading(16667);
	EXPECT_TRUE(TA::estimate_complete(smoother));
	EXPECT_EQ(TA::vsync_delta_usec(smoother), 16666);
}

TEST_F(DeltaSmootherTest, SmoothedRunStillBalancesTime) {
	// Enough steady 60 Hz frames for the estimate to complete, then jitter around it: the
	// snapped deltas must still add up with the physics time.
	MainTimerSync timer;
	uint64_t tick = 0;
	timer.init(tick);
	double process_sum = 0.0;
	int64_t steps = 0;
	for (int i = 0; i < 400; i++) {
		tick += (i < 240) ? 16667 : ((i % 2) ? 15000 : 18333);
		timer.set_cpu_ticks_usec(tick);
		timer.set_fixed_fps(-1);
		const MainFrameTime t = timer.advance(STEP_60, 60);
		process_sum += t.process_step;
		steps += t.physics_steps;
	}
	EXPECT_TRUE(TA::estimate_complete(TA::smoother(timer)));
	EXPECT_NEAR(process_sum, steps * STEP_60 + TA::time_accum(timer), 1e-9);
}

} // namespace
