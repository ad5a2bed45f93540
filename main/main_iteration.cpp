// provisional: a minimal frame until the frame iteration and its timer land: one process step per
// frame with the measured delta, the quit-after count, the once-a-second FPS print and the frame
// delay. The full iteration (physics steps, servers, monitors) replaces this file.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/ustring.h"
#include "core/string/vformat.h"
#include "servers/display/display_server.h"

bool Main::iteration() {
	OS *os = OS::get_singleton();
	iterating++;
	const uint64_t ticks = os->get_ticks_usec();
	engine->frame_ticks = ticks;
	const uint32_t elapsed = last_ticks == 0 ? 0 : (uint32_t)(ticks - last_ticks);
	const double step = fixed_fps > 0 ? 1.0 / fixed_fps : (last_ticks == 0 ? 1.0 / 60.0 : elapsed / 1000000.0);
	engine->process_step = step;
	frame += elapsed;
	last_ticks = ticks;

	bool exit = false;
	if (MainLoop *main_loop = os->get_main_loop()) {
		exit = main_loop->process(step * engine->get_effective_time_scale());
	}
	engine->process_frames++;
	frames++;

	if (frame > 1000000) {
		if (hide_print_fps_attempts == 0) {
			if (print_fps) {
				print_line(vformat("Project FPS: %d (%s mspf)", frames, rtos(1000.0 / frames).pad_decimals(2)));
			}
		} else {
			hide_print_fps_attempts--;
		}
		engine->fps = frames;
		frame %= 1000000;
		frames = 0;
	}
	iterating--;

	if (quit_after > 0 && (int64_t)engine->process_frames >= quit_after) {
		exit = true;
	}
	if (fixed_fps == -1) {
		const DisplayServer *display = DisplayServer::get_singleton();
		os->add_frame_delay(display && display->can_any_window_draw(), false);
	}
	return exit;
}
