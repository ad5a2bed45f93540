// Printing lines to the terminal and the OS logger.
#include "core/string/print_string.h"

#include "core/core_globals.h"
#include "core/os/os.h"

#include <cstdio>

bool is_print_verbose_enabled() {
	return OS::get_singleton() && OS::get_singleton()->is_stdout_verbose();
}

void _cowdata_print_verbose_warning(const char *p_text) {
	print_verbose(p_text);
}

void __print_line(const String &p_string) {
	if (!CoreGlobals::print_line_enabled) {
		return;
	}
	if (!CoreGlobals::print_ready || !OS::get_singleton()) {
		fprintf(stdout, "%s\n", p_string.utf8().get_data());
		return;
	}
	OS::get_singleton()->print("%s\n", p_string.utf8().get_data());
}

void print_error(const String &p_string) {
	if (!CoreGlobals::print_error_enabled) {
		return;
	}
	if (!CoreGlobals::print_ready || !OS::get_singleton()) {
		fprintf(stderr, "%s\n", p_string.utf8().get_data());
		return;
	}
	OS::get_singleton()->printerr("%s\n", p_string.utf8().get_data());
}

void print_verbose(const String &p_string) {
	if (is_print_verbose_enabled()) {
		print_line(p_string);
	}
}
