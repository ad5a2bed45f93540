// Test support for text: String to and from UTF-8, and readable String values in test output.
#pragma once

#include "core/string/ustring.h"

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
