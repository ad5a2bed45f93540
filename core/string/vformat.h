// vformat: an engine message built with String::sprintf from any values.
#pragma once

#include "core/string/format_arg.h"

// Formats p_text with the values; a format that does not fit them is reported and gives "".
//
//     vformat("Cannot open \"%s\" (error %d).", path, err);
template <typename... VarArgs>
String vformat(const String &p_text, const VarArgs... p_args) {
	// One spare element keeps the array valid when there are no values.
	const String::FormatArg args[sizeof...(p_args) + 1] = { p_args..., String::FormatArg() };
	bool error = false;
	const String fmt = p_text.sprintf(Span<String::FormatArg>(args, sizeof...(p_args)), &error);
	ERR_FAIL_COND_V_MSG(error, String(), String("Formatting error in string \"") + p_text + "\": " + fmt + ".");
	return fmt;
}
