// Shared text helpers of the input event family's user-facing and log forms.
#pragma once

#include "core/math/vector2.h"
#include "core/string/translation_shorthands.h"
#include "core/string/ustring.h"

// User-facing event texts are seen in running projects and in the editor alike.
inline String input_rtr(const String &p_text) { return RTR(p_text); }
// Texts only the editor shows.
inline String input_ttr(const String &p_text) { return TTR(p_text); }

// "true" or "false", as every log form writes a flag.
inline const char *input_bool_text(bool p_value) { return p_value ? "true" : "false"; }
