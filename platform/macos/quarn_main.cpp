// The process entry point.
#include "core/os/memory.h"
#include "core/string/print_string.h"

#include <cstring>

int main(int argc, char *argv[]) {
	quarn_init_profiler();
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "--version") == 0) {
			print_line("0.1.dev");
			quarn_cleanup_profiler();
			return 0;
		}
	}
	print_line("Quarn Engine v0.1.dev - start-up beyond the core is not built yet.");
	quarn_cleanup_profiler();
	return 0;
}
