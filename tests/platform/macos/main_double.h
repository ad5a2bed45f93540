// Test support: a stand-in for the start-up code that the OS objects call, recording each call.
//
//     main_double::reset();
//     main_double::setup_result = ERR_HELP;
//     os->run();
//     EXPECT_EQ(main_double::calls, std::vector<std::string>({ "setup" }));
#pragma once

#include "core/error/error_list.h"

#include <string>
#include <vector>

namespace main_double {

// What the next calls answer.
inline Error setup_result = OK;
inline int start_result = 0;
// Main::iteration answers false this many times, then true.
inline int frames_before_quit = 0;
// Called by Main::start, so a test can install a main loop at the moment the start-up code would.
inline void (*on_start)() = nullptr;

// Every call in order: "setup", "start", "iteration", "cleanup".
inline std::vector<std::string> calls;

inline void reset() {
	setup_result = OK;
	start_result = 0;
	frames_before_quit = 0;
	on_start = nullptr;
	calls.clear();
}

} // namespace main_double
