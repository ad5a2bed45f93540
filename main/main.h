// Start-up and shut-down of the engine: command-line handling, the frame loop's iteration, clean-up.
#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"

#include <cstdint>

class MainTimerSync;
class Performance;

class Main {
	friend struct MainIterationTestAccess;

	// Objects the first phase creates; shut-down or the set-up's error exit deletes them.
	static inline Performance *performance = nullptr;

	// The start-up state the command line fills; read by every later phase.
	static inline bool editor = false;
	static inline bool project_manager = false;
	static inline bool build_solutions = false;
	static inline bool wait_for_import = false;
	static inline int64_t quit_after = 0;
	static inline int fixed_fps = -1;
	static inline bool print_fps = false;

	// The frame loop's state (written by iteration).
	static inline int iterating = 0;
	static inline uint64_t last_ticks = 0;
	static inline uint32_t frame = 0;
	static inline uint32_t frames = 0;
	static inline bool force_redraw_requested = false;
	static inline int hide_print_fps_attempts = 3;

	// The program's frame timer; start initialises it and every iteration advances it.
	static MainTimerSync &get_frame_timer();

public:
	// Called with the whole process argument vector before any engine object exists; when it sets
	// r_tests_need_run the process ends at once with the returned code.
	static int test_entrypoint(int argc, char *argv[], bool &r_tests_need_run);

	// Reads the command line and brings up the engine; ERR_HELP after help or version output.
	static Error setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase = true);
	// Starts the main loop's content; 0 on success.
	static int start();
	// One frame; true when the engine asks to quit.
	static bool iteration();
	static bool is_iterating() { return iterating > 0; }
	// The next frame draws even in low-processor mode.
	static void force_redraw() { force_redraw_requested = true; }
	// Shows the boot splash on the main window; the second set-up phase calls it once.
	static void setup_boot_logo();
	// Shuts down what setup brought up.
	static void cleanup(bool p_force = false);
};

// The full version text: "4.6.3.stable.official", with "." and the first nine characters of the
// source revision when the build has one.
String make_version_string();
