// Start-up and shut-down of the engine: command-line handling, the frame loop's iteration, clean-up.
#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"

class Main {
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
	// Shuts down what setup brought up.
	static void cleanup(bool p_force = false);
};

// The full version text: "4.6.3.stable.official", with "." and the first nine characters of the
// source revision when the build has one.
String make_version_string();
