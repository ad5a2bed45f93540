// Printing lines to the terminal, the OS logger and the registered print handlers.
//
// A line goes to standard output before the OS is ready; afterwards through the OS logger and then
// to every print handler. Rich lines carry bracketed tags that become terminal escapes for the
// loggers while the handlers receive the tagged text.
#pragma once

#include "core/string/ustring.h"

// Receives every printed line: the text as given, whether it came from print_error, and whether it
// is a rich line that still holds its tags.
typedef void (*PrintHandlerFunc)(void *p_userdata, const String &p_string, bool p_error, bool p_rich);

// One registered print handler. The owner keeps the record alive, at a fixed address, until it
// removes it:
//
//     static PrintHandlerList handler = { my_print_func, my_data };
//     add_print_handler(&handler);
//     ...
//     remove_print_handler(&handler);
struct PrintHandlerList {
	PrintHandlerFunc printfunc = nullptr;
	void *userdata = nullptr;
	PrintHandlerList *next = nullptr;
};

// Links the record in at the head of the handler list (newest first); a record already listed is
// moved to the head, so it is never listed twice.
void add_print_handler(PrintHandlerList *p_handler);
// Unlinks the record; reports an error when it is not listed.
void remove_print_handler(const PrintHandlerList *p_handler);

// Parses the value of a color= tag that is not a colour name into red, green and blue (0 to 1).
// Returns false when the value does not parse. The colour type installs it; until then every such
// value prints as black.
typedef bool (*PrintRichColorParseFunc)(const String &p_value, float r_rgb[3]);
void set_print_rich_color_parser(PrintRichColorParseFunc p_func);

// Prints one line.
void __print_line(const String &p_string);
// Prints one line of tagged text, converted to terminal escapes for the loggers.
void __print_line_rich(const String &p_string);
// Prints the text unchanged, without an added line break, to the loggers only.
void print_raw(const String &p_string);
// Prints one line to the error stream.
void print_error(const String &p_string);

// True when the OS reports verbose standard output.
extern bool is_print_verbose_enabled();
// Prints one ordinary line, only in verbose mode.
void print_verbose(const String &p_string);

_FORCE_INLINE_ void print_line(const String &p_string) {
	__print_line(p_string);
}

_FORCE_INLINE_ void print_line_rich(const String &p_string) {
	__print_line_rich(p_string);
}
