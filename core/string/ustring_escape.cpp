// Escaping and validation: C, JSON and XML escapes, property-name quoting, identifier, file and node names.
#include "core/string/ustring.h"

#include "core/string/identifier_chars.h"

// provisional: stands in for the public replace() until it is available here. Every non-overlapping
// occurrence of p_key, left to right, is replaced; the receiver is shared back when there is none.
static String _replace_all(const String &p_str, const char32_t *p_key, const char32_t *p_with) {
	const int key_len = (int)std::char_traits<char32_t>::length(p_key);
	const int with_len = (int)std::char_traits<char32_t>::length(p_with);
	const int len = p_str.length();
	const char32_t *src = p_str.get_data();

	String res;
	int copied = 0; // Everything before this position is already in res.
	for (int i = 0; i + key_len <= len;) {
		if (std::char_traits<char32_t>::compare(src + i, p_key, key_len) != 0) {
			i++;
			continue;
		}
		res.append_utf32_unchecked(Span(src + copied, (uint64_t)(i - copied)));
		res.append_utf32_unchecked(Span(p_with, (uint64_t)with_len));
		i += key_len;
		copied = i;
	}
	if (copied == 0) {
		return p_str;
	}
	res.append_utf32_unchecked(Span(src + copied, (uint64_t)(len - copied)));
	return res;
}

// provisional: stands in for strip_edges(); every code point up to U+0020 counts as whitespace.
static String _strip_edges(const String &p_str) {
	const int len = p_str.length();
	const char32_t *src = p_str.get_data();
	int begin = 0;
	while (begin < len && src[begin] <= ' ') {
		begin++;
	}
	int end = len;
	while (end > begin && src[end - 1] <= ' ') {
		end--;
	}
	if (begin == 0 && end == len) {
		return p_str;
	}
	String res;
	res.append_utf32_unchecked(Span(src + begin, (uint64_t)(end - begin)));
	return res;
}

static bool _is_ascii_digit(char32_t p_char) {
	return p_char >= '0' && p_char <= '9';
}

static bool _is_ascii_identifier_char(char32_t p_char) {
	return (p_char >= 'a' && p_char <= 'z') || (p_char >= 'A' && p_char <= 'Z') || _is_ascii_digit(p_char) || p_char == '_';
}

static int _hex_digit_value(char32_t p_char) {
	if (p_char >= '0' && p_char <= '9') {
		return (int)(p_char - '0');
	}
	if (p_char >= 'a' && p_char <= 'f') {
		return (int)(p_char - 'a' + 10);
	}
	if (p_char >= 'A' && p_char <= 'F') {
		return (int)(p_char - 'A' + 10);
	}
	return -1;
}

// Escapes.

String String::c_escape() const {
	// The backslash goes first so the escapes added after it are not doubled.
	String escaped = _replace_all(*this, U"\\", U"\\\\");
	escaped = _replace_all(escaped, U"\a", U"\\a");
	escaped = _replace_all(escaped, U"\b", U"\\b");
	escaped = _replace_all(escaped, U"\f", U"\\f");
	escaped = _replace_all(escaped, U"\n", U"\\n");
	escaped = _replace_all(escaped, U"\r", U"\\r");
	escaped = _replace_all(escaped, U"\t", U"\\t");
	escaped = _replace_all(escaped, U"\v", U"\\v");
	escaped = _replace_all(escaped, U"'", U"\\'");
	escaped = _replace_all(escaped, U"\"", U"\\\"");
	return escaped;
}

String String::c_escape_multiline() const {
	String escaped = _replace_all(*this, U"\\", U"\\\\");
	escaped = _replace_all(escaped, U"\"", U"\\\"");
	return escaped;
}

String String::c_unescape() const {
	// Whole-text passes, the doubled backslash last: text that held backslashes of its own may not
	// come back exactly, which the writers of escaped text accept.
	String escaped = _replace_all(*this, U"\\a", U"\a");
	escaped = _replace_all(escaped, U"\\b", U"\b");
	escaped = _replace_all(escaped, U"\\f", U"\f");
	escaped = _replace_all(escaped, U"\\n", U"\n");
	escaped = _replace_all(escaped, U"\\r", U"\r");
	escaped = _replace_all(escaped, U"\\t", U"\t");
	escaped = _replace_all(escaped, U"\\v", U"\v");
	escaped = _replace_all(escaped, U"\\'", U"'");
	escaped = _replace_all(escaped, U"\\\"", U"\"");
	escaped = _replace_all(escaped, U"\\\\", U"\\");
	return escaped;
}

String String::json_escape() const {
	String escaped = _replace_all(*this, U"\\", U"\\\\");
	escaped = _replace_all(escaped, U"\b", U"\\b");
	escaped = _replace_all(escaped, U"\f", U"\\f");
	escaped = _replace_all(escaped, U"\n", U"\\n");
	escaped = _replace_all(escaped, U"\r", U"\\r");
	escaped = _replace_all(escaped, U"\t", U"\\t");
	escaped = _replace_all(escaped, U"\v", U"\\v");
	escaped = _replace_all(escaped, U"\"", U"\\\"");
	return escaped;
}

String String::xml_escape(bool p_escape_quotes) const {
	// "&" first, or the entities written below would be escaped again.
	String escaped = _replace_all(*this, U"&", U"&amp;");
	escaped = _replace_all(escaped, U"<", U"&lt;");
	escaped = _replace_all(escaped, U">", U"&gt;");
	if (p_escape_quotes) {
		escaped = _replace_all(escaped, U"'", U"&apos;");
		escaped = _replace_all(escaped, U"\"", U"&quot;");
	}
	return escaped;
}

static bool _matches(const char32_t *p_src, const char32_t *p_text) {
	return std::char_traits<char32_t>::compare(p_src, p_text, std::char_traits<char32_t>::length(p_text)) == 0;
}

// Reads the reference starting at the "&" of p_src, which has p_left code points (the "&" included).
// Returns the code points it spans and its value in r_char, or 0 when it is not a valid reference.
static int _read_xml_reference(const char32_t *p_src, int p_left, char32_t &r_char) {
	if (p_left < 4) {
		return 0;
	}
	if (p_src[1] == '#' && p_src[2] == 'x') {
		uint32_t value = 0;
		int significant = 0;
		int i = 3;
		for (; i < p_left; i++) {
			const int digit = _hex_digit_value(p_src[i]);
			if (digit < 0) {
				break;
			}
			if (value != 0 || digit != 0) {
				// Leading zeros do not count; a ninth significant digit would not fit 32 bits.
				if (++significant > 8) {
					return 0;
				}
			}
			value = value * 16 + (uint32_t)digit;
		}
		if (i == p_left || p_src[i] != ';' || value == 0) {
			return 0;
		}
		r_char = (char32_t)value;
		return i + 1;
	}
	if (p_src[1] == '#') {
		uint64_t value = 0;
		int i = 2;
		for (; i < p_left && _is_ascii_digit(p_src[i]); i++) {
			// Saturate above the largest accepted value instead of overflowing.
			value = MIN(value * 10 + (p_src[i] - '0'), (uint64_t)UINT32_MAX + 1);
		}
		if (i == 2 || i == p_left || p_src[i] != ';' || value < 1 || value > UINT32_MAX) {
			return 0;
		}
		r_char = (char32_t)value;
		return i + 1;
	}
	if (_matches(p_src, U"&gt;")) {
		r_char = '>';
		return 4;
	}
	if (_matches(p_src, U"&lt;")) {
		r_char = '<';
		return 4;
	}
	if (p_left >= 5 && _matches(p_src, U"&amp;")) {
		r_char = '&';
		return 5;
	}
	if (p_left >= 6 && _matches(p_src, U"&apos;")) {
		r_char = '\'';
		return 6;
	}
	if (p_left >= 6 && _matches(p_src, U"&quot;")) {
		r_char = '"';
		return 6;
	}
	return 0;
}

// One walk of xml_unescape: counts the output when p_dst is null, writes it otherwise.
static int _xml_unescape(const char32_t *p_src, int p_len, char32_t *p_dst) {
	int out = 0;
	for (int i = 0; i < p_len;) {
		char32_t c = p_src[i];
		int span = 1;
		if (c == '&') {
			const int ref_span = _read_xml_reference(p_src + i, p_len - i, c);
			if (ref_span > 0) {
				span = ref_span;
			} else {
				c = '&';
			}
		}
		if (p_dst) {
			p_dst[out] = c;
		}
		out++;
		i += span;
	}
	return out;
}

String String::xml_unescape() const {
	const int len = length();
	const int out_len = _xml_unescape(get_data(), len, nullptr);
	if (out_len == len) {
		return *this; // Every reference spans several code points, so nothing was resolved.
	}
	String res;
	res.resize(out_len + 1);
	char32_t *dst = res.ptrw();
	_xml_unescape(get_data(), len, dst);
	dst[out_len] = 0;
	return res;
}

String String::property_name_encode() const {
	// Names made only of visible ASCII, without the characters the text formats use as syntax,
	// are written bare.
	const char32_t *src = get_data();
	bool bare = true;
	for (int i = 0; i < length() && bare; i++) {
		const char32_t c = src[i];
		bare = c >= '!' && c <= '~' && c != '"' && c != ';' && c != '=' && c != '[' && c != ']';
	}
	if (bare) {
		return *this;
	}
	return "\"" + c_escape_multiline() + "\"";
}

// Identifiers.

bool String::is_valid_ascii_identifier() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *src = get_data();
	if (_is_ascii_digit(src[0])) {
		return false;
	}
	for (int i = 0; i < len; i++) {
		if (!_is_ascii_identifier_char(src[i])) {
			return false;
		}
	}
	return true;
}

String String::validate_ascii_identifier() const {
	if (is_empty()) {
		return "_";
	}
	String res = _is_ascii_digit(get_data()[0]) ? "_" + *this : *this;
	char32_t *dst = res.ptrw();
	for (int i = 0; i < res.length(); i++) {
		if (!_is_ascii_identifier_char(dst[i])) {
			dst[i] = '_';
		}
	}
	return res;
}

bool String::is_valid_unicode_identifier() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *src = get_data();
	if (!is_unicode_identifier_start(src[0])) {
		return false;
	}
	for (int i = 1; i < len; i++) {
		if (!is_unicode_identifier_continue(src[i])) {
			return false;
		}
	}
	return true;
}

String String::validate_unicode_identifier() const {
	if (is_empty()) {
		return "_";
	}
	String res = is_unicode_identifier_start(get_data()[0]) ? *this : "_" + *this;
	char32_t *dst = res.ptrw();
	for (int i = 0; i < res.length(); i++) {
		if (!is_unicode_identifier_continue(dst[i])) {
			dst[i] = '_';
		}
	}
	return res;
}

// File names.

// Characters file systems refuse in names, or that the engine reads as path or pattern syntax.
static constexpr char32_t _invalid_filename_chars[] = U":/\\?*\"|%<>";

static bool _is_invalid_filename_char(char32_t p_char) {
	for (const char32_t *c = _invalid_filename_chars; *c; c++) {
		if (*c == p_char) {
			return true;
		}
	}
	return false;
}

bool String::is_valid_filename() const {
	const String stripped = _strip_edges(*this);
	if (stripped != *this || stripped.is_empty()) {
		return false;
	}
	const char32_t *src = get_data();
	for (int i = 0; i < length(); i++) {
		if (_is_invalid_filename_char(src[i])) {
			return false;
		}
	}
	return true;
}

String String::validate_filename() const {
	String res = _strip_edges(*this);
	for (int i = 0; i < res.length(); i++) {
		if (_is_invalid_filename_char(res[i])) {
			res.ptrw()[i] = '_';
		}
	}
	return res;
}

// Node names.

// "." and "/" would be read as path syntax, ":" as a property path, "%" as a unique name and the
// at sign marks names the engine makes for its internal nodes.
static constexpr char32_t _invalid_node_name_chars[] = U".:@/\"%";

String String::get_invalid_node_name_characters(bool p_allow_internal) {
	String res;
	for (const char32_t *c = _invalid_node_name_chars; *c; c++) {
		if (p_allow_internal && *c == '@') {
			continue;
		}
		if (!res.is_empty()) {
			res += " ";
		}
		res += *c;
	}
	return res;
}

static bool _is_invalid_node_name_char(char32_t p_char) {
	for (const char32_t *c = _invalid_node_name_chars; *c; c++) {
		if (*c == p_char) {
			return true;
		}
	}
	return false;
}

String String::validate_node_name() const {
	const int len = length();
	const char32_t *src = get_data();
	int first = 0;
	while (first < len && !_is_invalid_node_name_char(src[first])) {
		first++;
	}
	if (first == len) {
		return *this;
	}
	String res = *this;
	char32_t *dst = res.ptrw();
	for (int i = first; i < len; i++) {
		if (_is_invalid_node_name_char(dst[i])) {
			dst[i] = '_';
		}
	}
	return res;
}
