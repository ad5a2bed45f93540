// Character class tests on single code points, shared by the text operations.
#pragma once

#include "core/typedefs.h"

// A decimal digit 0 to 9 (only ASCII digits; other scripts' digits are letters to the orderings).
constexpr bool is_digit(char32_t p_char) {
	return p_char >= '0' && p_char <= '9';
}
