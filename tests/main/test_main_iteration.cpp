// Tests for the frame iteration, driven through a controlled clock, a recording main loop and the
// engine's frame fields.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/os/main_loop.h"
#include "main/main_timer_sync.h"
#include "main/performance.h"

#include "tests/main/frame_servers_test_support.h"
#include "tests/main/main_test_support.h"
#include "tests/servers/xr/xr_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

// Declared a friend by Main.
struct MainIterationTestAccess {
	static void reset(uint64_t p_start_ticks) {
		Main::iterating = 0;
		Main::last_ticks = p_start_ticks;
		Main::frame = 0;
		Main::frames = 0;
		Main::force_redraw_requested = false;
		Main::hide_print_fps_attempts = 3;
		Main::fixed_fps = -1;
		Main::quit_after = 0;
		Main::print_fps = false;
		Main::editor = false;
		Main::project_manager = false;
		Main::build_solutions = false;
		Main::wait_for_import = false;
		Main::performance = nullptr;
		Main::get_frame_timer() = MainTimerSync();
		Main::get_frame_timer().init(p_start_ticks);
	}
	static void set_fixed_fps(int p_fps) { Main::fixed_fps = p_fps; }
	static void set_quit_after(int64_t p_frames) { Main::quit_after = p_frames; }
	static void set_print_fps(bool p_enabled) { Main::print_fps = p_enabled; }
	static void set_build_solutions(bool p_enabled) { Main::build_solutions = p_enabled; }
	static void set_performance(Performance *p_performance) { Main::performance = p_performance; }
	static bool force_redraw_pending() { return Main::force_redraw_requested; }
};

namespace {

using MA = MainIterationTestAccess;

// Records the frame loop's calls; physics_process asks to quit on the given call.
class RecordingMainLoop : public MainLoop {
	QNCLASS(RecordingMainLoop, MainLoop);

public:
	std::vector<std::string> calls;
	std::vector<double> process_deltas;
	int physics_calls = 0;
	int quit_on_physics_call = 0;

	void iteration_prepare() override { calls.push_back("prepare"); }
	bool physics_process(double) override {
		calls.push_back("physics");
		return ++physics_calls == quit_on_physics_call;
	}
	void iteration_end() override { calls.push_back("end"); }
	bool process(double p_time) override {
		calls.push_back("process");
		process_deltas.push_back(p_time);
		return false;
	}

	int count(const std::string &p_call) const {
		int n = 0;
		for (const std::string &c : calls) {
			n += c == p_call;
		}
		return n;
	}
};

class MainIterationTest : public FrameLoopTest {
protected:
	RecordingMainLoop *loop = nullptr;
	bool saved_print_ready = false;

	void SetUp() override {
		FrameLoopTest::SetUp();
		loop = memnew(RecordingMainLoop);
		os->main_loop = loop;
		os->ticks = 1000;
		MA::reset(os->ticks);
		saved_print_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		CoreGlobals::print_ready = saved_print_ready;
		MA::reset(0);
		os->main_loop = nullptr;
		memdelete(loop);
		FrameLoopTest::TearDown();
	}

	// The first-frame delay for which the frame timer asks for p_steps steps at 60 ticks: the
	// timer's step-count hysteresis makes the plain multiple of the step not always enough.
	uint64_t first_frame_delta_for(int p_steps, MainFrameTime &r_asked) const {
		for (uint64_t delta = 16667u * p_steps; delta < 16667u * (p_steps + 3); delta += 100) {
			MainTimerSync twin;
			twin.init(os->ticks);
			twin.set_cpu_ticks_usec(os->ticks + delta);
			twin.set_fixed_fps(-1);
			r_asked = twin.advance(1.0 / 60.0, 60);
			if (r_asked.physics_steps == p_steps) {
				return delta;
			}
		}
		ADD_FAILURE() << "no delay gives " << p_steps << " steps";
		return 0;
	}

	// Advances the clock and runs one frame.
	bool run_frame(uint64_t p_delta_usec) {
		os->ticks += p_delta_usec;
		return Main::iteration();
	}

	std::vector<std::string> printed_lines() const {
		std::vector<std::string> lines;
		for (const quarn_test::LoggedPiece &piece : os->pieces) {
			if (!piece.error) {
				lines.push_back(piece.text);
			}
		}
		return lines;
	}
};

TEST_F(MainIterationTest, StepsBeyondTheLimitAreDroppedFromTheProcessStep) {
	engine->set_max_physics_steps_per_frame(2);
	MainFrameTime asked;
	const uint64_t delta = first_frame_delta_for(5, asked);
	ASSERT_EQ(asked.physics_steps, 5);

	EXPECT_FALSE(run_frame(delta));
	EXPECT_EQ(loop->count("physics"), 2);
	ASSERT_EQ(loop->process_deltas.size(), 1u);
	EXPECT_NEAR(loop->process_deltas[0], asked.process_step - 3.0 / 60.0, 1e-12);
	// The engine keeps the step the timer gave.
	EXPECT_DOUBLE_EQ(engine->get_process_step(), asked.process_step);
	EXPECT_EQ(engine->get_physics_frames(), 2u);
	EXPECT_EQ(engine->get_process_frames(), 1u);
	EXPECT_FALSE(Main::is_iterating());
}

TEST_F(MainIterationTest, FixedFrameRateRunsEveryStepAndNeverDelays) {
	struct Case {
		const char *name;
		int fixed_fps;
		int max_steps;
		int steps_per_frame;
	};
	const Case cases[] = {
		{ "60 fps, as when recording a movie", 60, 8, 1 },
		// Six steps per frame at 60 ticks, above the limit of two: all run.
		{ "10 fps over the step limit", 10, 2, 6 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		MA::reset(os->ticks);
		loop->calls.clear();
		loop->process_deltas.clear();
		os->frame_delays = 0;
		EngineTestAccess::set_process_frames(engine, 0);
		engine->set_max_physics_steps_per_frame(c.max_steps);
		MA::set_fixed_fps(c.fixed_fps);
		MA::set_quit_after(30);
		int quit_frame = 0;
		for (int i = 1; i <= 40 && !quit_frame; i++) {
			// The wall clock barely moves: a fixed rate does not look at it.
			if (run_frame(1000)) {
				quit_frame = i;
			}
		}
		EXPECT_EQ(quit_frame, 30);
		EXPECT_EQ(os->frame_delays, 0);
		// After the first frames every frame runs all its steps.
		EXPECT_GE(loop->count("physics"), c.steps_per_frame * 28);
		EXPECT_LE(loop->count("physics"), c.steps_per_frame * 30);
		EXPECT_EQ(loop->count("process"), 30);
		for (size_t i = 6; i < loop->process_deltas.size(); i++) {
			EXPECT_DOUBLE_EQ(loop->process_deltas[i], 1.0 / c.fixed_fps);
		}
	}
}

TEST_F(MainIterationTest, FrameWithoutPhysicsStepsOnlyProcesses) {
	MainFrameTime asked;
	const uint64_t delta = 2000;
	MainTimerSync twin;
	twin.init(os->ticks);
	twin.set_cpu_ticks_usec(os->ticks + delta);
	twin.set_fixed_fps(-1);
	asked = twin.advance(1.0 / 60.0, 60);
	ASSERT_EQ(asked.physics_steps, 0);

	EXPECT_FALSE(run_frame(delta));
	const std::vector<std::string> expected = { "process" };
	EXPECT_EQ(loop->calls, expected);
	EXPECT_EQ(engine->get_physics_frames(), 0u);
	EXPECT_DOUBLE_EQ(engine->get_physics_interpolation_fraction(), asked.interpolation_fraction);
}

TEST_F(MainIterationTest, QuitDuringPhysicsSkipsTheRestButStillProcesses) {
	loop->quit_on_physics_call = 2;
	MainFrameTime asked;
	const uint64_t delta = first_frame_delta_for(3, asked);
	ASSERT_EQ(asked.physics_steps, 3);

	EXPECT_TRUE(run_frame(delta));
	const std::vector<std::string> expected = { "prepare", "physics", "end", "prepare", "physics", "process" };
	EXPECT_EQ(loop->calls, expected);
	EXPECT_FALSE(engine->is_in_physics_frame());
	EXPECT_EQ(engine->get_process_frames(), 1u);
	EXPECT_EQ(os->frame_delays, 1);
}

// The frame with every server it reaches, all logging into the main loop's call list.
class MainIterationServersTest : public MainIterationTest {
protected:
	FrameServersFixture servers;
	XRServer *xr = nullptr;

	void SetUp() override {
		MainIterationTest::SetUp();
		servers.create(&loop->calls);
		xr = memnew(XRServer);
		Ref<TestInterface> interface;
		interface.instantiate("xr", true);
		interface->calls = &loop->calls;
		xr->add_interface(interface);
	}
	void TearDown() override {
		memdelete(xr);
		servers.destroy();
		MainIterationTest::TearDown();
	}
};

TEST_F(MainIterationServersTest, PhysicsStepsReachTheServersInOrder) {
	MainFrameTime asked;
	const uint64_t delta = first_frame_delta_for(1, asked);
	ASSERT_EQ(asked.physics_steps, 1);

	EXPECT_FALSE(run_frame(delta));
	const std::vector<std::string> expected = {
		"xr process",
		"prepare",
		"3d sync", "3d flush_queries", "2d sync", "2d flush_queries",
		"physics",
		"nav2d physics_process", "nav3d physics_process",
		"3d end_sync", "3d step", "2d end_sync", "2d step",
		"end",
		"process",
		"nav2d process", "nav3d process"
	};
	EXPECT_EQ(loop->calls, expected);
}

TEST_F(MainIterationServersTest, QuitInAPhysicsStepStillEndsTheServersSync) {
	loop->quit_on_physics_call = 2;
	MainFrameTime asked;
	const uint64_t delta = first_frame_delta_for(3, asked);
	ASSERT_EQ(asked.physics_steps, 3);

	EXPECT_TRUE(run_frame(delta));
	const std::vector<std::string> step = {
		"prepare",
		"3d sync", "3d flush_queries", "2d sync", "2d flush_queries",
		"physics",
		"nav2d physics_process", "nav3d physics_process",
		"3d end_sync", "3d step", "2d end_sync", "2d step",
		"end"
	};
	std::vector<std::string> expected = { "xr process" };
	expected.insert(expected.end(), step.begin(), step.end());
	// The abandoned second step: no navigation, no server step, no iteration end; no third step.
	const std::vector<std::string> abandoned = {
		"prepare",
		"3d sync", "3d flush_queries", "2d sync", "2d flush_queries",
		"physics",
		"3d end_sync", "2d end_sync",
		"process",
		"nav2d process", "nav3d process"
	};
	expected.insert(expected.end(), abandoned.begin(), abandoned.end());
	EXPECT_EQ(loop->calls, expected);
	EXPECT_FALSE(engine->is_in_physics_frame());
}

// The frame with the rendering, display and audio servers as well.
class MainIterationRenderingTest : public MainIterationServersTest {
protected:
	FrameRenderingFixture frame_servers;

	void SetUp() override {
		MainIterationServersTest::SetUp();
		frame_servers.create(&loop->calls);
	}
	void TearDown() override {
		os->set_low_processor_usage_mode(false);
		frame_servers.destroy();
		MainIterationServersTest::TearDown();
	}

	RecordingRenderingServer *rendering() const { return frame_servers.rendering; }
	static uint64_t rasterizer_frame() { return RendererCompositor::get_singleton()->get_frame_number(); }
};

TEST_F(MainIterationRenderingTest, FrameDrawsAfterProcessingAndUpdatesAudioOnce) {
	frame_servers.display->windows_can_draw = true;
	MainFrameTime asked;
	const uint64_t delta = first_frame_delta_for(1, asked);
	ASSERT_EQ(asked.physics_steps, 1);

	EXPECT_FALSE(run_frame(delta));
	const std::vector<std::string> expected = {
		"xr process",
		"prepare",
		"3d sync", "3d flush_queries", "2d sync", "2d flush_queries",
		"physics",
		"nav2d physics_process", "nav3d physics_process",
		"3d end_sync", "3d step", "2d end_sync", "2d step",
		"end",
		"process",
		"nav2d process", "nav3d process",
		"rs sync", "rs draw", "xr pre_render", "xr end_frame",
		"audio update"
	};
	EXPECT_EQ(loop->calls, expected);
	EXPECT_EQ(rendering()->presents, std::vector<bool>{ true });
	EXPECT_EQ(engine->get_frames_drawn(), 1u);
	EXPECT_EQ(rasterizer_frame(), 2u);
}

TEST_F(MainIterationRenderingTest, DrawStepIsTheTimersUnreducedStepScaled) {
	frame_servers.display->windows_can_draw = true;
	engine->set_max_physics_steps_per_frame(2);
	engine->set_time_scale(0.5);
	MainFrameTime asked;
	const uint64_t delta = first_frame_delta_for(5, asked);
	ASSERT_EQ(asked.physics_steps, 5);

	run_frame(delta);
	ASSERT_EQ(rendering()->draw_steps.size(), 1u);
	// The process step lost the three dropped steps; the drawn frame still covers the whole time.
	EXPECT_NEAR(loop->process_deltas[0], (asked.process_step - 3.0 / 60.0) * 0.5, 1e-12);
	EXPECT_DOUBLE_EQ(rendering()->draw_steps[0], asked.process_step * 0.5);
	engine->set_time_scale(1.0);
}

TEST_F(MainIterationRenderingTest, DrawDecision) {
	struct Case {
		const char *name;
		bool window_can_draw;
		bool additional_output;
		bool render_loop;
		bool low_processor;
		bool changed;
		bool forced;
		bool draws;
	};
	const Case cases[] = {
		{ "a window can draw", true, false, true, false, false, false, true },
		{ "headless: no window, no output", false, false, true, false, true, false, false },
		{ "an additional output keeps frames coming", false, true, true, false, false, false, true },
		{ "render loop switched off", true, false, false, false, true, false, false },
		{ "low-processor mode, nothing changed", true, false, true, true, false, false, false },
		{ "low-processor mode, something changed", true, false, true, true, true, false, true },
		{ "low-processor mode, forced redraw", true, false, true, true, false, true, true },
		{ "forced redraw with nowhere to present", false, false, true, false, true, true, false },
	};
	Object *output = memnew(Object);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		MA::reset(os->ticks);
		loop->calls.clear();
		rendering()->presents.clear();
		const uint64_t drawn_before = engine->get_frames_drawn();
		frame_servers.display->windows_can_draw = c.window_can_draw;
		if (c.additional_output) {
			frame_servers.display->register_additional_output(output);
		} else {
			frame_servers.display->unregister_additional_output(output);
		}
		rendering()->set_render_loop_enabled(c.render_loop);
		os->set_low_processor_usage_mode(c.low_processor);
		if (c.forced) {
			Main::force_redraw();
		}
		RenderingServerDefault::changes = c.changed ? 1 : 0;

		run_frame(2000);
		const int draws = (int)std::count(loop->calls.begin(), loop->calls.end(), std::string("rs draw"));
		EXPECT_EQ(draws, c.draws ? 1 : 0);
		EXPECT_EQ(engine->get_frames_drawn() - drawn_before, c.draws ? 1u : 0u);
		if (c.draws) {
			EXPECT_EQ(rendering()->presents, std::vector<bool>{ true });
		}
		// Only a frame that draws uses up a forced redraw.
		EXPECT_EQ(MA::force_redraw_pending(), c.forced && !c.draws);
		// Whatever is drawn, the queued calls run and the audio server updates once a frame.
		EXPECT_EQ(std::count(loop->calls.begin(), loop->calls.end(), std::string("rs sync")), 1);
		EXPECT_EQ(std::count(loop->calls.begin(), loop->calls.end(), std::string("audio update")), 1);
	}
	frame_servers.display->unregister_additional_output(output);
	memdelete(output);
}

TEST_F(MainIterationRenderingTest, ForcedRedrawDrawsOneUnchangedFrameInLowProcessorMode) {
	frame_servers.display->windows_can_draw = true;
	os->set_low_processor_usage_mode(true);
	std::vector<int> drawn;
	for (int i = 0; i < 4; i++) {
		if (i == 1) {
			Main::force_redraw();
		}
		RenderingServerDefault::changes = 0;
		const uint64_t before = engine->get_frames_drawn();
		run_frame(16667);
		drawn.push_back(int(engine->get_frames_drawn() - before));
	}
	EXPECT_EQ(drawn, (std::vector<int>{ 0, 1, 0, 0 }));
}

TEST_F(MainIterationTest, QuitAfterEndsInTheFrameThatReachesTheCount) {
	MA::set_quit_after(10);
	for (int i = 1; i <= 10; i++) {
		const bool quit = run_frame(16667);
		EXPECT_EQ(quit, i == 10) << "frame " << i;
		EXPECT_EQ(engine->get_process_frames(), (uint64_t)i);
	}
	// Each frame without a fixed rate leaves the pacing to the OS once.
	EXPECT_EQ(os->frame_delays, 10);
}

TEST_F(MainIterationTest, StatisticsPointsPrintFromTheFourthOn) {
	Performance *performance = memnew(Performance);
	MA::set_performance(performance);
	MA::set_print_fps(true);
	// 120 frames of 8,334 us pass one second: one statistics point per 120 frames.
	for (int point = 1; point <= 4; point++) {
		for (int i = 0; i < 120; i++) {
			run_frame(8334);
		}
		EXPECT_EQ(engine->get_frames_per_second(), 120.0) << "point " << point;
		if (point < 4) {
			EXPECT_TRUE(printed_lines().empty()) << "point " << point;
		}
	}
	const std::vector<std::string> expected = { "Project FPS: 120 (8.33 mspf)\n" };
	EXPECT_EQ(printed_lines(), expected);
	// The timings handed over are seconds, never negative, and restart every point.
	EXPECT_GE(performance->get_monitor(Performance::TIME_PROCESS), 0.0);
	EXPECT_LT(performance->get_monitor(Performance::TIME_PROCESS), 1.0);
	MA::set_performance(nullptr);
	memdelete(performance);
}

TEST_F(MainIterationTest, BuildSolutionsWithoutAnEditedProjectQuits) {
	MA::set_build_solutions(true);
	ReportCapture capture;
	EXPECT_TRUE(run_frame(16667));
	EXPECT_EQ(os->get_exit_code(), 1);
	capture.expect_one("iteration", "main/main_iteration.cpp", "Method/function failed. Returning: true", "Command line option --build-solutions was passed, but no project is being edited. Aborting.");
	// The option is consumed: the next frame runs normally.
	EXPECT_FALSE(run_frame(16667));
	capture.expect_none();
}

} // namespace
