// Character class tests on single code points, shared by the text operations.
#pragma once

#include "core/typedefs.h"

// A decimal digit 0 to 9 (only ASCII digits; other scripts' digits are letters to the orderings).
constexpr bool is_digit(char32_t p_char) {
	return p_char >= '0' && p_char <= '9';
}

// An ASCII letter A to Z or a to z.
constexpr bool is_ascii_alphabet_char(char32_t p_char) {
	return (p_char >= 'a' && p_char <= 'z') || (p_char >= 'A' && p_char <= 'Z');
}

// An ASCII letter or digit.
constexpr bool is_ascii_alphanumeric_char(char32_t p_char) {
	return is_ascii_alphabet_char(p_char) || is_digit(p_char);
}

// An ASCII letter, digit or "_": the characters of an ASCII identifier.
constexpr bool is_ascii_identifier_char(char32_t p_char) {
	return is_ascii_alphanumeric_char(p_char) || p_char == '_';
}

// The value of a hexadecimal digit in either case, or -1 for any other code point.
constexpr int hex_digit_value(char32_t p_char) {
	if (is_digit(p_char)) {
		return (int)(p_char - '0');
	}
	if (p_char >= 'a' && p_char <= 'f') {
		return (int)(p_char - 'a') + 10;
	}
	if (p_char >= 'A' && p_char <= 'F') {
		return (int)(p_char - 'A') + 10;
	}
	return -1;
}

// A closed range of code points, as the Unicode property tables list them.
struct CodePointRange {
	char32_t first;
	char32_t last;
};

// Whether p_char lies in one of p_ranges, which are sorted and do not overlap (bisection).
template <size_t N>
constexpr bool is_in_code_point_ranges(char32_t p_char, const CodePointRange (&p_ranges)[N]) {
	size_t lo = 0;
	size_t hi = N;
	while (lo < hi) {
		const size_t mid = lo + (hi - lo) / 2;
		if (p_char < p_ranges[mid].first) {
			hi = mid;
		} else if (p_char > p_ranges[mid].last) {
			lo = mid + 1;
		} else {
			return true;
		}
	}
	return false;
}
