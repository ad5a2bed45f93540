// Printing lines to the terminal, the OS logger and the print handlers; rich tags to terminal escapes.
#include "core/string/print_string.h"

#include "core/core_globals.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

#include <cstdio>

static PrintHandlerList *print_handler_list = nullptr;
// Set while this thread is printing: a line printed from inside a logger or a handler is diverted
// to a standard stream instead of recursing.
static thread_local bool is_printing = false;

static PrintRichColorParseFunc rich_color_parser = nullptr;

static const char *const REENTRANCE_TEXT = "While attempting to print an error, another error was printed:\n";

static void _unlink_print_handler(const PrintHandlerList *p_handler, bool &r_found) {
	r_found = false;
	PrintHandlerList *prev = nullptr;
	for (PrintHandlerList *l = print_handler_list; l; prev = l, l = l->next) {
		if (l == p_handler) {
			if (prev) {
				prev->next = l->next;
			} else {
				print_handler_list = l->next;
			}
			r_found = true;
			return;
		}
	}
}

void add_print_handler(PrintHandlerList *p_handler) {
	_global_lock();
	// Linking a listed record in again would point it at itself and hang the next line.
	bool found;
	_unlink_print_handler(p_handler, found);
	p_handler->next = print_handler_list;
	print_handler_list = p_handler;
	_global_unlock();
}

void remove_print_handler(const PrintHandlerList *p_handler) {
	_global_lock();
	bool found;
	_unlink_print_handler(p_handler, found);
	_global_unlock();
	const PrintHandlerList *l = found ? p_handler : nullptr;
	ERR_FAIL_NULL(l);
}

void set_print_rich_color_parser(PrintRichColorParseFunc p_func) {
	rich_color_parser = p_func;
}

// --- Rich text to terminal escapes ---

#define ESC "\x1b"

struct RichTag {
	const char *name;
	const char *replacement;
};

static const RichTag rich_plain_tags[] = {
	{ "b", ESC "[1m" },
	{ "/b", ESC "[22m" },
	{ "i", ESC "[3m" },
	{ "/i", ESC "[23m" },
	{ "u", ESC "[4m" },
	{ "/u", ESC "[24m" },
	{ "s", ESC "[9m" },
	{ "/s", ESC "[29m" },
	{ "code", ESC "[2m" },
	{ "/code", ESC "[22m" },
	{ "indent", "    " },
	{ "/indent", "" },
	{ "url", "" },
	{ "/url", "" },
	{ "center", "\n\t\t\t" },
	{ "/center", "" },
	{ "right", "\n\t\t\t\t\t\t" },
	{ "/right", "" },
	{ "/color", ESC "[39m" },
	{ "/bgcolor", ESC "[49m" },
	{ "/fgcolor", ESC "[39;49m" },
};

// Text and background codes of the named colours; fgcolor= uses both, hiding the text in a block.
struct RichColor {
	const char *name;
	const char *text_code;
	const char *background_code;
};

static const RichColor rich_named_colors[] = {
	{ "black", "30", "40" },
	{ "red", "91", "101" },
	{ "green", "92", "102" },
	{ "lime", "92", "102" },
	{ "yellow", "93", "103" },
	{ "blue", "94", "104" },
	{ "magenta", "95", "105" },
	{ "pink", "38;5;218", "48;5;218" },
	{ "purple", "38;5;98", "48;5;98" },
	{ "cyan", "96", "106" },
	{ "white", "97", "107" },
	{ "orange", "38;5;208", "48;5;208" },
	{ "gray", "90", "100" },
};

enum RichColorTarget {
	RICH_COLOR_TEXT,
	RICH_COLOR_BACKGROUND,
	RICH_COLOR_BOTH,
};

static void _append_colour_escape(String &r_out, const String &p_value, RichColorTarget p_target) {
	for (const RichColor &color : rich_named_colors) {
		if (p_value == color.name) {
			r_out += ESC "[";
			if (p_target != RICH_COLOR_BACKGROUND) {
				r_out += color.text_code;
			}
			if (p_target == RICH_COLOR_BOTH) {
				r_out += ";";
			}
			if (p_target != RICH_COLOR_TEXT) {
				r_out += color.background_code;
			}
			r_out += "m";
			return;
		}
	}

	// Any other value is a colour in text form, emitted as 24-bit; one that does not parse is black.
	float rgb[3] = { 0.0f, 0.0f, 0.0f };
	if (!rich_color_parser || !rich_color_parser(p_value, rgb)) {
		rgb[0] = rgb[1] = rgb[2] = 0.0f;
	}
	// %d truncates the scaled components.
	const float r = rgb[0] * 255.0f;
	const float g = rgb[1] * 255.0f;
	const float b = rgb[2] * 255.0f;
	switch (p_target) {
		case RICH_COLOR_TEXT:
			r_out += vformat(ESC "[38;2;%d;%d;%dm", r, g, b);
			break;
		case RICH_COLOR_BACKGROUND:
			r_out += vformat(ESC "[48;2;%d;%d;%dm", r, g, b);
			break;
		case RICH_COLOR_BOTH:
			r_out += vformat(ESC "[38;2;%d;%d;%d;48;2;%d;%d;%dm", r, g, b, r, g, b);
			break;
	}
}

// Appends the replacement of a known tag and returns true; returns false for an unknown one.
static bool _append_tag_replacement(String &r_out, const String &p_tag) {
	for (const RichTag &tag : rich_plain_tags) {
		if (p_tag == tag.name) {
			r_out += tag.replacement;
			return true;
		}
	}
	static const struct {
		const char *prefix;
		RichColorTarget target;
	} colour_tags[] = {
		{ "color=", RICH_COLOR_TEXT },
		{ "bgcolor=", RICH_COLOR_BACKGROUND },
		{ "fgcolor=", RICH_COLOR_BOTH },
	};
	for (const auto &colour_tag : colour_tags) {
		if (p_tag.begins_with(colour_tag.prefix)) {
			_append_colour_escape(r_out, p_tag.substr((int)strlen(colour_tag.prefix)), colour_tag.target);
			return true;
		}
	}
	return false;
}

static String _rich_to_terminal(const String &p_string) {
	const char32_t *src = p_string.get_data();
	const int len = p_string.length();
	String out;
	int pos = 0;
	while (pos <= len) {
		int open = p_string.find_char(U'[', pos);
		if (open < 0) {
			open = len;
		}
		const Span<char32_t> plain(src + pos, open > pos ? open - pos : 0);
		if (open == len) {
			out.append_utf32_unchecked(plain);
			break;
		}
		const int close = p_string.find_char(U']', open + 1);
		if (close < 0) {
			out.append_utf32_unchecked(Span<char32_t>(src + pos, len - pos));
			break;
		}
		out.append_utf32_unchecked(plain);
		pos = close + 1;
		if (!_append_tag_replacement(out, p_string.substr(open + 1, close - open - 1))) {
			// An unknown tag stays text; rescanning just after its "[" lets a known tag inside it open.
			out += "[";
			pos = open + 1;
		}
	}
	out += ESC "[0m";
	return out;
}

#undef ESC

// --- Output sequence ---

enum PrintKind {
	PRINT_PLAIN,
	PRINT_RICH,
	PRINT_ERROR,
};

// Writes p_text through the OS and hands p_handler_text to every handler.
static void _print_line_common(const String &p_text, const String &p_handler_text, PrintKind p_kind) {
	const bool is_error = p_kind == PRINT_ERROR;
	if (!(is_error ? CoreGlobals::print_error_enabled : CoreGlobals::print_line_enabled)) {
		return;
	}
	const CharString text = p_text.utf8();
	if (!CoreGlobals::print_ready) {
		// Before the OS layer is ready every line, error lines too, goes to standard output.
		fprintf(stdout, "%s\n", text.get_data());
		return;
	}
	FILE *stream = is_error ? stderr : stdout;
	if (is_printing) {
		fputs(REENTRANCE_TEXT, stream);
		fprintf(stream, "%s\n", text.get_data());
		return;
	}

	is_printing = true;
	OS *os = OS::get_singleton();
	if (!os) {
		fprintf(stream, "%s\n", text.get_data());
	} else if (p_kind == PRINT_PLAIN) {
		os->print("%s\n", text.get_data());
	} else if (p_kind == PRINT_RICH) {
		os->print_rich("%s\n", text.get_data());
	} else {
		os->printerr("%s\n", text.get_data());
	}

	_global_lock();
	for (PrintHandlerList *l = print_handler_list; l; l = l->next) {
		l->printfunc(l->userdata, p_handler_text, is_error, p_kind == PRINT_RICH);
	}
	_global_unlock();
	is_printing = false;
}

void __print_line(const String &p_string) {
	_print_line_common(p_string, p_string, PRINT_PLAIN);
}

void __print_line_rich(const String &p_string) {
	if (!CoreGlobals::print_line_enabled) {
		return; // Spare the conversion of a line that is dropped anyway.
	}
	_print_line_common(_rich_to_terminal(p_string), p_string, PRINT_RICH);
}

void print_error(const String &p_string) {
	_print_line_common(p_string, p_string, PRINT_ERROR);
}

void print_raw(const String &p_string) {
	const CharString text = p_string.utf8();
	if (!CoreGlobals::print_ready) {
		fprintf(stdout, "%s\n", text.get_data());
		return;
	}
	if (is_printing) {
		fputs(REENTRANCE_TEXT, stderr);
		fprintf(stderr, "%s\n", text.get_data());
		return;
	}
	is_printing = true;
	if (OS::get_singleton()) {
		OS::get_singleton()->print("%s", text.get_data());
	} else {
		fputs(text.get_data(), stdout);
	}
	is_printing = false;
}

bool is_print_verbose_enabled() {
	return OS::get_singleton() && OS::get_singleton()->is_stdout_verbose();
}

void print_verbose(const String &p_string) {
	if (is_print_verbose_enabled()) {
		print_line(p_string);
	}
}

void _cowdata_print_verbose_warning(const char *p_text) {
	print_verbose(p_text);
}
