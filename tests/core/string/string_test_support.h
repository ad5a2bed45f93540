// Test support for text: String to and from UTF-8, readable String values in test output, and a
// checker for tables of one-text operations.
#pragma once

#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// How test failures print a String: its UTF-8 text in double quotes.
inline void PrintTo(const String &p_string, std::ostream *r_os) {
	*r_os << '"' << p_string.utf8().get_data() << '"';
}

// A String from UTF-8 test text, so non-ASCII cases can be written as they read.
inline String S(const char *p_utf8) {
	return String::utf8(p_utf8);
}

// The UTF-8 form, for comparing with expected text and printing readably.
inline std::string U8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

inline std::vector<std::string> U8(const Vector<String> &p_parts) {
	std::vector<std::string> out;
	for (const String &s : p_parts) {
		out.push_back(U8(s));
	}
	return out;
}

// An input text and what an operation should make of it, both written as UTF-8.
struct UnaryCase {
	const char *input;
	const char *expected;
};

// Runs p_op on every case's input and compares the result with the expected text.
template <size_t N>
void expect_each(const UnaryCase (&p_cases)[N], String (String::*p_op)() const) {
	for (const UnaryCase &c : p_cases) {
		EXPECT_EQ(U8((S(c.input).*p_op)()), c.expected) << "input: " << c.input;
	}
}
