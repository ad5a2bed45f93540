// Shared text helpers of the input event family's user-facing and log forms.
#pragma once

#include "core/math/vector2.h"
#include "core/string/ustring.h"

// provisional: user-facing event texts go through the runtime translation shorthand once the
// translation server offers it; until then they read as written.
inline String input_rtr(const String &p_text) { return p_text; }
// provisional: the editor translation shorthand, likewise.
inline String input_ttr(const String &p_text) { return p_text; }

// "true" or "false", as every log form writes a flag.
inline const char *input_bool_text(bool p_value) { return p_value ? "true" : "false"; }
