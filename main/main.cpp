// Start-up entry points: the test refusal, the version text, the start-up unit's reports and the
// queries other subsystems make of the start-up state.
#include "main/main.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/version.h"
#include "main/main_internal.h"

#include <cstring>

// Every report of the start-up files names this file, so logs stay stable across the split.
static const char *const MAIN_SOURCE_FILE = "main/main.cpp";

void main_report_error(const char *p_function, const String &p_condition, const String &p_message) {
	if (p_message.is_empty()) {
		_err_print_error(p_function, MAIN_SOURCE_FILE, __LINE__, p_condition);
	} else {
		_err_print_error(p_function, MAIN_SOURCE_FILE, __LINE__, p_condition, p_message);
	}
}

void main_report_warning(const char *p_function, const String &p_message) {
	_err_print_error(p_function, MAIN_SOURCE_FILE, __LINE__, p_message, false, ERR_HANDLER_WARNING);
}

String main_quoted_choice_list(const Vector<String> &p_names) {
	String list;
	for (int i = 0; i < p_names.size(); i++) {
		if (i > 0) {
			list += (i == p_names.size() - 1) ? " and " : ", ";
		}
		list += "'" + p_names[i] + "'";
	}
	return list;
}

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

const Vector<String> &Main::get_forwardable_cli_arguments(CLIScope p_scope) {
	if (!forwardable_cli_arguments.has(p_scope)) {
		forwardable_cli_arguments.insert(p_scope, Vector<String>());
	}
	return forwardable_cli_arguments[p_scope];
}
