// One frame of the engine: physics steps, the process step, rendering, the per-frame services, the
// once-a-second statistics and the quit decision.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/extension/qnextension_manager.h"
#include "core/error/error_macros.h"
#include "core/input/input.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "main/main_timer_sync.h"
#include "main/performance.h"
#include "servers/audio_server.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/rendering/rendering_server.h"
#include "servers/xr/xr_server.h"

#include <algorithm>
#include <cstdio>

namespace {

// The one frame timer of the program; start initialises it with the first frame's ticks.
MainTimerSync frame_timer;

// Largest durations since the last statistics point, in microseconds.
uint64_t max_process_usec = 0;
uint64_t max_physics_usec = 0;
uint64_t max_navigation_usec = 0;

void flush_agile_input() {
	Input *input = Input::get_singleton();
	if (input && input->is_agile_input_event_flushing()) {
		input->flush_buffered_events();
	}
}

void flush_message_queue() {
	if (CallQueue *queue = MessageQueue::get_main_singleton()) {
		queue->flush();
	}
}

// The servers of one frame, read once: set-up creates them all before the first frame, and a
// missing one (a bare test harness) is simply skipped.
struct FrameServers {
	PhysicsServer2D *physics_2d = PhysicsServer2D::get_singleton();
	PhysicsServer3D *physics_3d = PhysicsServer3D::get_singleton();
	NavigationServer2D *navigation_2d = NavigationServer2D::get_singleton();
	NavigationServer3D *navigation_3d = NavigationServer3D::get_singleton();
	RenderingServer *rendering = RenderingServer::get_singleton();
	AudioServer *audio = AudioServer::get_singleton();
};

String frames_per_second_line(const char *p_label, uint32_t p_frames) {
	char mspf[64];
	snprintf(mspf, sizeof(mspf), "%.2f", 1000.0 / p_frames);
	return vformat(String(p_label) + " FPS: %d (%s mspf)", (int64_t)p_frames, String(mspf));
}

} // namespace

MainTimerSync &Main::get_frame_timer() {
	return frame_timer;
}

bool Main::iteration() {
	iterating++;
	OS *os = OS::get_singleton();
	Engine *engine = Engine::get_singleton();

	const uint64_t ticks = os->get_ticks_usec();
	engine->frame_ticks = ticks;
	frame_timer.set_cpu_ticks_usec(ticks);
	frame_timer.set_fixed_fps(fixed_fps);
	const uint32_t ticks_elapsed = (uint32_t)(ticks - last_ticks);

	const int physics_ticks_per_second = engine->get_user_physics_ticks_per_second();
	const double physics_step = 1.0 / physics_ticks_per_second;
	const double time_scale = engine->get_effective_time_scale();

	const MainFrameTime advance = frame_timer.advance(physics_step, physics_ticks_per_second);
	double process_step = advance.process_step;
	const double scaled_step = process_step * time_scale;
	engine->process_step = process_step;
	engine->physics_interpolation_fraction = advance.interpolation_fraction;

	frame += ticks_elapsed;
	last_ticks = ticks;

	// Dropping steps keeps a slow machine from falling further behind every frame; the dropped
	// time is simply lost, not owed to the timer.
	const int max_physics_steps = engine->get_user_max_physics_steps_per_frame();
	int physics_steps = advance.physics_steps;
	if (fixed_fps == -1 && physics_steps > max_physics_steps) {
		process_step -= (physics_steps - max_physics_steps) * physics_step;
		physics_steps = max_physics_steps;
	}

	bool exit = false;

	if (XRServer *xr = XRServer::get_singleton()) {
		xr->_process();
	}

	const FrameServers servers;
	MainLoop *main_loop = os->get_main_loop();
	uint64_t physics_frame_usec = 0;
	for (int iters = 0; iters < physics_steps; ++iters) {
		const double step = physics_step * time_scale;
		flush_agile_input();

		engine->in_physics_frame = true;
		engine->physics_frames++;

		const uint64_t physics_begin = os->get_ticks_usec();

		if (main_loop) {
			main_loop->iteration_prepare();
		}

		if (servers.physics_3d) {
			servers.physics_3d->sync();
			servers.physics_3d->flush_queries();
		}
		if (servers.physics_2d) {
			servers.physics_2d->sync();
			servers.physics_2d->flush_queries();
		}

		if (main_loop && main_loop->physics_process(step)) {
			// The servers must leave their sync state even when the step is abandoned.
			if (servers.physics_3d) {
				servers.physics_3d->end_sync();
			}
			if (servers.physics_2d) {
				servers.physics_2d->end_sync();
			}
			engine->in_physics_frame = false;
			exit = true;
			break;
		}

		const uint64_t navigation_begin = os->get_ticks_usec();
		if (servers.navigation_2d) {
			servers.navigation_2d->physics_process(step);
		}
		if (servers.navigation_3d) {
			servers.navigation_3d->physics_process(step);
		}
		max_navigation_usec = std::max(os->get_ticks_usec() - navigation_begin, max_navigation_usec);

		flush_message_queue();

		if (servers.physics_3d) {
			servers.physics_3d->end_sync();
			servers.physics_3d->step((float)step);
		}
		if (servers.physics_2d) {
			servers.physics_2d->end_sync();
			servers.physics_2d->step((float)step);
		}

		flush_message_queue();

		if (main_loop) {
			main_loop->iteration_end();
		}

		const uint64_t physics_usec = os->get_ticks_usec() - physics_begin;
		physics_frame_usec = std::max(physics_frame_usec, physics_usec);
		max_physics_usec = std::max(max_physics_usec, physics_usec);

		engine->in_physics_frame = false;
	}

	flush_agile_input();
	const uint64_t process_begin = os->get_ticks_usec();
	const double scaled_process_step = process_step * time_scale;
	if (main_loop && main_loop->process(scaled_process_step)) {
		exit = true;
	}
	flush_message_queue();
	if (servers.navigation_2d) {
		servers.navigation_2d->process(scaled_process_step);
	}
	if (servers.navigation_3d) {
		servers.navigation_3d->process(scaled_process_step);
	}

	if (servers.rendering) {
		servers.rendering->sync();

		// provisional: also true while the rendering device holds freed resources awaiting
		// release, once the device keeps them; such a frame draws without presenting.
		const bool pending_gpu_work = false;
		const DisplayServer *display = DisplayServer::get_singleton();
		const bool wants_present = display && (display->can_any_window_draw() || display->has_additional_outputs()) && servers.rendering->is_render_loop_enabled();

		if (pending_gpu_work || wants_present) {
			const bool present = wants_present || force_redraw_requested;
			// Low-processor mode skips unchanged frames; a forced redraw draws regardless, once.
			if (force_redraw_requested || !os->is_in_low_processor_usage_mode()) {
				servers.rendering->draw(present, scaled_step);
				engine->increment_frames_drawn();
				force_redraw_requested = false;
			} else if (servers.rendering->has_changed()) {
				servers.rendering->draw(present, scaled_step);
				engine->increment_frames_drawn();
			}
		}
	}

	const uint64_t process_usec = os->get_ticks_usec() - process_begin;
	max_process_usec = std::max(process_usec, max_process_usec);
	const uint64_t frame_end = os->get_ticks_usec();

	// Frame-loop tests run iterations without the core extension layer.
	if (QNExtensionManager::get_singleton()) {
		QNExtensionManager::get_singleton()->frame();
	}
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptServer::get_language(i)->frame();
	}
	if (servers.audio) {
		servers.audio->update();
	}
	if (EngineDebugger::is_active()) {
		EngineDebugger::get_singleton()->iteration(frame_end - ticks, process_usec, physics_frame_usec, physics_step);
	}

	frames++;
	engine->process_frames++;

	if (frame > 1000000) {
		// The first points come while the engine is still warming up; their rates mislead.
		if (hide_print_fps_attempts != 0) {
			hide_print_fps_attempts--;
		} else if (editor || project_manager) {
			if (print_fps) {
				print_line(frames_per_second_line("Editor", frames));
			}
		} else if (print_fps || (ProjectSettings::get_singleton() && bool(ProjectSettings::get_singleton()->get_setting_with_override("debug/settings/stdout/print_fps")))) {
			print_line(frames_per_second_line("Project", frames));
		}

		engine->fps = frames;
		if (performance) {
			performance->set_process_time(max_process_usec / 1000000.0);
			performance->set_physics_process_time(max_physics_usec / 1000000.0);
			performance->set_navigation_process_time(max_navigation_usec / 1000000.0);
		}
		max_process_usec = 0;
		max_physics_usec = 0;
		max_navigation_usec = 0;

		frame %= 1000000;
		frames = 0;
	}

	iterating--;

	if (movie_writer) {
		movie_writer->add_frame();
	}

	const bool quit_after_reached = quit_after != 0 && engine->get_process_frames() >= (uint64_t)quit_after;
	if (quit_after_reached) {
		exit = true;
	}
	// provisional: when wait_for_import is set and the editor file system's first scan is still
	// running, exit = false (this also holds back a quit the main loop asked for).
	(void)wait_for_import;

	// A fixed frame rate runs as fast as it can: recording a movie must not wait for the clock.
	if (fixed_fps != -1) {
		return exit;
	}

	// provisional: wake for events while SceneTree::is_accessibility_enabled(), once the scene
	// tree exists.
	const bool wake_for_events = false;
	const DisplayServer *display = DisplayServer::get_singleton();
	os->add_frame_delay(display ? display->window_can_draw(DisplayServer::MAIN_WINDOW_ID) : false, wake_for_events);

	if (build_solutions) {
		build_solutions = false;
		if (!editor) {
			os->set_exit_code(EXIT_FAILURE);
			ERR_FAIL_V_MSG(true, "Command line option --build-solutions was passed, but no project is being edited. Aborting.");
		}
		// provisional: EditorNode::call_build(); on false set exit code 1 and report
		// "Command line option --build-solutions was passed, but the build callback failed.
		// Aborting." returning true.
	}

	// provisional: when exit and quit_after_reached and an EditorNode exists,
	// EditorNode::unload_editor_addons().
	(void)quit_after_reached;

	return exit;
}
