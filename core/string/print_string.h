// Printing lines to the terminal, the OS logger and the registered print handlers.
#pragma once

#include "core/string/ustring.h"

extern bool is_print_verbose_enabled();

void __print_line(const String &p_string);
void print_error(const String &p_string);
void print_verbose(const String &p_string);

_FORCE_INLINE_ void print_line(const String &p_string) {
	__print_line(p_string);
}
