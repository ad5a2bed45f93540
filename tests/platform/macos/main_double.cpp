// Test support: the start-up code's entry points as a recording stand-in.
#include "main/main.h"

#include "tests/platform/macos/main_double.h"

Error Main::setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase) {
	(void)p_execpath;
	(void)p_argc;
	(void)p_argv;
	(void)p_second_phase;
	main_double::calls.push_back("setup");
	return main_double::setup_result;
}

int Main::start() {
	main_double::calls.push_back("start");
	if (main_double::on_start) {
		main_double::on_start();
	}
	return main_double::start_result;
}

bool Main::iteration() {
	main_double::calls.push_back("iteration");
	if (main_double::frames_before_quit > 0) {
		main_double::frames_before_quit--;
		return false;
	}
	return true;
}

void Main::cleanup(bool p_force) {
	(void)p_force;
	main_double::calls.push_back("cleanup");
}
