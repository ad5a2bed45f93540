// Start-up entry points: the test refusal, the version text and the start-up steps built so far.
#include "main/main.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/version.h"

#include <cstring>

String make_version_string() {
	String version_text = QUARN_VERSION_FULL_BUILD;
	const String hash = String(QUARN_VERSION_HASH);
	if (!hash.is_empty()) {
		version_text += "." + hash.left(9);
	}
	return version_text;
}

int Main::test_entrypoint(int argc, char *argv[], bool &r_tests_need_run) {
	for (int x = 0; x < argc; x++) {
		// "--" and "++" end the engine's own arguments: what follows belongs to the project.
		if ((strlen(argv[x]) == 2) && ((strncmp(argv[x], "--", 2) == 0) || (strncmp(argv[x], "++", 2) == 0))) {
			break;
		}
		if (strncmp(argv[x], "--test", 7) == 0) {
			r_tests_need_run = true;
			ERR_PRINT("`--test` was specified on the command line, but this Quarn binary was compiled without support for unit tests. Aborting.\n"
					  "To be able to run unit tests, use the `QUARN_TESTS=ON` build option when compiling Quarn.");
			return EXIT_FAILURE;
		}
	}
	r_tests_need_run = false;
	return 0;
}

Error Main::setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase) {
	(void)p_execpath;
	(void)p_second_phase;
	// Interim: the full command line and engine start-up come with the start-up code. Until then
	// only the version query is answered.
	for (int i = 0; i < p_argc; i++) {
		if (strcmp(p_argv[i], "--version") == 0) {
			print_line(make_version_string());
			return ERR_HELP;
		}
	}
	fprintf(stderr, "Start-up is not built yet.\n");
	return ERR_UNAVAILABLE;
}

int Main::start() {
	// Interim: nothing to start until setup brings the engine up.
	return 0;
}

void Main::cleanup(bool p_force) {
	(void)p_force;
}
