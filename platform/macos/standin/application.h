// Stand-in for the shared application object and its run loop entry.
#pragma once

#include <cstdio>

namespace standin {

// Callers expect the application's event loop to run until the program terminates, calling the
// delegate as the application launches. No window system exists here: the loop cannot start, so
// this says so on standard error and returns; callers then end with exit code 1.
inline void application_run() {
	fprintf(stderr, "No window system is available; run with --headless.\n");
	fflush(stderr);
}

} // namespace standin
