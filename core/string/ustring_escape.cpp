// Escaping and validation: C, JSON and XML escapes, property-name quoting, identifier, file and node names.
#include "core/string/ustring.h"

#include "core/string/char_utils.h"
#include "core/string/identifier_chars.h"

// Escapes.

namespace {

// One whole-text replacement of an escaping table.
struct Replacement {
	const char *key;
	const char *with;
};

} // namespace

// Applies the replacements in table order, each to the whole result of the one before.
template <size_t N>
static String _replace_in_order(const String &p_str, const Replacement (&p_table)[N]) {
	String res = p_str;
	for (const Replacement &r : p_table) {
		res = res.replace(r.key, r.with);
	}
	return res;
}

String String::c_escape() const {
	// The backslash goes first so the escapes added after it are not doubled.
	static constexpr Replacement table[] = {
		{ "\\", "\\\\" },
		{ "\a", "\\a" },
		{ "\b", "\\b" },
		{ "\f", "\\f" },
		{ "\n", "\\n" },
		{ "\r", "\\r" },
		{ "\t", "\\t" },
		{ "\v", "\\v" },
		{ "'", "\\'" },
		{ "\"", "\\\"" },
	};
	return _replace_in_order(*this, table);
}

String String::c_escape_multiline() const {
	static constexpr Replacement table[] = {
		{ "\\", "\\\\" },
		{ "\"", "\\\"" },
	};
	return _replace_in_order(*this, table);
}

String String::c_unescape() const {
	// Whole-text passes, the doubled backslash last: text that held backslashes of its own may not
	// come back exactly, which the writers of escaped text accept.
	static constexpr Replacement table[] = {
		{ "\\a", "\a" },
		{ "\\b", "\b" },
		{ "\\f", "\f" },
		{ "\\n", "\n" },
		{ "\\r", "\r" },
		{ "\\t", "\t" },
		{ "\\v", "\v" },
		{ "\\'", "'" },
		{ "\\\"", "\"" },
		{ "\\\\", "\\" },
	};
	return _replace_in_order(*this, table);
}

String String::json_escape() const {
	static constexpr Replacement table[] = {
		{ "\\", "\\\\" },
		{ "\b", "\\b" },
		{ "\f", "\\f" },
		{ "\n", "\\n" },
		{ "\r", "\\r" },
		{ "\t", "\\t" },
		{ "\v", "\\v" },
		{ "\"", "\\\"" },
	};
	return _replace_in_order(*this, table);
}

String String::xml_escape(bool p_escape_quotes) const {
	// "&" first, or the entities written after it would be escaped again.
	static constexpr Replacement table[] = {
		{ "&", "&amp;" },
		{ "<", "&lt;" },
		{ ">", "&gt;" },
	};
	static constexpr Replacement quotes[] = {
		{ "'", "&apos;" },
		{ "\"", "&quot;" },
	};
	const String escaped = _replace_in_order(*this, table);
	return p_escape_quotes ? _replace_in_order(escaped, quotes) : escaped;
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
			const int digit = hex_digit_value(p_src[i]);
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
		for (; i < p_left && is_digit(p_src[i]); i++) {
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
	if (is_digit(src[0])) {
		return false;
	}
	for (int i = 0; i < len; i++) {
		if (!is_ascii_identifier_char(src[i])) {
			return false;
		}
	}
	return true;
}

String String::validate_ascii_identifier() const {
	if (is_empty()) {
		return "_";
	}
	String res = is_digit(get_data()[0]) ? "_" + *this : *this;
	char32_t *dst = res.ptrw();
	for (int i = 0; i < res.length(); i++) {
		if (!is_ascii_identifier_char(dst[i])) {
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

// Whether p_char is one of the ASCII characters of p_set.
static bool _in_set(char32_t p_char, const char *p_set) {
	for (const char *c = p_set; *c; c++) {
		if ((char32_t)*c == p_char) {
			return true;
		}
	}
	return false;
}

// Characters file systems refuse in names, or that the engine reads as path or pattern syntax.
static constexpr char _invalid_filename_chars[] = ":/\\?*\"|%<>";

bool String::is_valid_filename() const {
	const String stripped = strip_edges();
	if (stripped != *this || stripped.is_empty()) {
		return false;
	}
	const char32_t *src = get_data();
	for (int i = 0; i < length(); i++) {
		if (_in_set(src[i], _invalid_filename_chars)) {
			return false;
		}
	}
	return true;
}

String String::validate_filename() const {
	return strip_edges().replace_chars(_invalid_filename_chars, '_');
}

// Node names.

// "." and "/" would be read as path syntax, ":" as a property path, "%" as a unique name and the
// at sign marks names the engine makes for its internal nodes.
static constexpr char _invalid_node_name_chars[] = ".:@/\"%";

String String::get_invalid_node_name_characters(bool p_allow_internal) {
	String res;
	for (const char *c = _invalid_node_name_chars; *c; c++) {
		if (p_allow_internal && *c == '@') {
			continue;
		}
		if (!res.is_empty()) {
			res += " ";
		}
		res += (char32_t)*c;
	}
	return res;
}

String String::validate_node_name() const {
	// Scans for the first character to replace and shares this text when there is none.
	return replace_chars(_invalid_node_name_chars, '_');
}
