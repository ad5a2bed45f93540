// String: UTF-32 text in a copy-on-write buffer, with its encodings, numbers and text operations.
//
// A non-empty string of length n holds n code points and a terminating 0 (n + 1 elements).
// The operations are split by concern over ustring_*.cpp; each section below names its file.
#pragma once

#include "core/error/error_list.h"
#include "core/templates/cowdata.h"
#include "core/templates/span.h"
#include "core/templates/vector.h"
#include "core/typedefs.h"

class Array;

// Encoded text: 8-bit (CharString) or 16-bit (Char16String) units with a terminating 0.
template <typename T>
class CharStringT {
	friend class String;

	CowData<T> _cowdata;
	static constexpr T _null = 0;

public:
	_FORCE_INLINE_ T *ptrw() { return _cowdata.ptrw(); }
	_FORCE_INLINE_ const T *ptr() const { return _cowdata.ptr(); }
	_FORCE_INLINE_ const T *get_data() const { return size() ? ptr() : &_null; }

	_FORCE_INLINE_ int64_t size() const { return _cowdata.size(); }
	_FORCE_INLINE_ int64_t length() const { return size() ? size() - 1 : 0; }
	_FORCE_INLINE_ bool is_empty() const { return length() == 0; }
	Error resize(int64_t p_size) { return _cowdata.resize(p_size); }
	Error resize_initialized(int64_t p_size) { return _cowdata.resize_initialized(p_size); }
	_FORCE_INLINE_ T get(int64_t p_index) const { return _cowdata.get(p_index); }
	_FORCE_INLINE_ void set(int64_t p_index, const T &p_elem) { _cowdata.set(p_index, p_elem); }
	_FORCE_INLINE_ const T &operator[](int64_t p_index) const {
		if (unlikely(p_index == _cowdata.size())) {
			return _null;
		}
		return _cowdata.get(p_index);
	}
	_FORCE_INLINE_ operator Span<T>() const { return Span(ptr(), length()); }
	_FORCE_INLINE_ Span<T> span() const { return Span(ptr(), length()); }

	bool operator==(const CharStringT<T> &p_other) const {
		if (length() != p_other.length()) {
			return false;
		}
		return length() == 0 || memcmp(ptr(), p_other.ptr(), length() * sizeof(T)) == 0;
	}
	bool operator!=(const CharStringT<T> &p_other) const { return !(*this == p_other); }
	bool operator<(const CharStringT<T> &p_other) const {
		const T *a = get_data();
		const T *b = p_other.get_data();
		while (*a && *a == *b) {
			a++;
			b++;
		}
		return (std::make_unsigned_t<T>)*a < (std::make_unsigned_t<T>)*b;
	}

	CharStringT<T> &operator+=(T p_char) {
		const int64_t len = length();
		resize(len + 2);
		T *dst = ptrw();
		dst[len] = p_char;
		dst[len + 1] = 0;
		return *this;
	}

	void copy_from(const T *p_cstr) {
		if (!p_cstr) {
			resize(0);
			return;
		}
		size_t len = std::char_traits<T>::length(p_cstr);
		if (len == 0) {
			resize(0);
			return;
		}
		if (resize(len + 1) != OK) {
			return;
		}
		memcpy(ptrw(), p_cstr, (len + 1) * sizeof(T));
	}

	_FORCE_INLINE_ CharStringT() {}
	_FORCE_INLINE_ CharStringT(const CharStringT<T> &p_str) = default;
	_FORCE_INLINE_ CharStringT(CharStringT<T> &&p_str) = default;
	_FORCE_INLINE_ CharStringT(const T *p_cstr) { copy_from(p_cstr); }
	CharStringT<T> &operator=(const CharStringT<T> &p_str) = default;
	CharStringT<T> &operator=(CharStringT<T> &&p_str) = default;
	CharStringT<T> &operator=(const T *p_cstr) {
		copy_from(p_cstr);
		return *this;
	}
};

class CharString : public CharStringT<char> {
public:
	using CharStringT<char>::CharStringT;
	using CharStringT<char>::operator=;
	CharString() {}
	CharString(const CharStringT<char> &p_str) :
			CharStringT<char>(p_str) {}
};

class Char16String : public CharStringT<char16_t> {
public:
	using CharStringT<char16_t>::CharStringT;
	using CharStringT<char16_t>::operator=;
	Char16String() {}
	Char16String(const CharStringT<char16_t> &p_str) :
			CharStringT<char16_t>(p_str) {}
};

class String {
	CowData<char32_t> _cowdata;
	static constexpr char32_t _null = 0;
	static constexpr char32_t _replacement_char = 0xfffd;

public:
	// --- Core (ustring.cpp) ---

	_FORCE_INLINE_ char32_t *ptrw() { return _cowdata.ptrw(); }
	_FORCE_INLINE_ const char32_t *ptr() const { return _cowdata.ptr(); }
	// Always a zero-terminated run, also for the empty string.
	_FORCE_INLINE_ const char32_t *get_data() const { return size() ? ptr() : &_null; }

	_FORCE_INLINE_ int64_t size() const { return _cowdata.size(); }
	_FORCE_INLINE_ int length() const {
		int s = (int)size();
		return s ? (s - 1) : 0;
	}
	_FORCE_INLINE_ bool is_empty() const { return length() == 0; }
	Error resize(int64_t p_size) { return _cowdata.resize(p_size); }
	Error resize_uninitialized(int64_t p_size) { return _cowdata.resize(p_size); }
	Error reserve(int64_t p_size) { return p_size < 0 ? ERR_INVALID_PARAMETER : _cowdata.reserve((uint64_t)p_size); }

	_FORCE_INLINE_ char32_t get(int64_t p_index) const { return _cowdata.get(p_index); }
	_FORCE_INLINE_ void set(int64_t p_index, const char32_t &p_elem) { _cowdata.set(p_index, p_elem); }
	_FORCE_INLINE_ const char32_t &operator[](int64_t p_index) const {
		if (unlikely(p_index == _cowdata.size())) {
			return _null;
		}
		return _cowdata.get(p_index);
	}
	_FORCE_INLINE_ operator Span<char32_t>() const { return Span(ptr(), length()); }
	_FORCE_INLINE_ Span<char32_t> span() const { return Span(ptr(), length()); }

	char32_t unicode_at(int p_idx) const;
	bool is_valid_string() const;

	void append_latin1(const Span<char> &p_cstr);
	Error append_utf32(const Span<char32_t> &p_cstr);
	void append_utf32_unchecked(const Span<char32_t> &p_cstr);
	void append_latin1(const char *p_cstr) { append_latin1(Span(p_cstr, p_cstr ? strlen(p_cstr) : 0)); }

	static String latin1(const Span<char> &p_string) {
		String s;
		s.append_latin1(p_string);
		return s;
	}
	static String utf32(const Span<char32_t> &p_span) {
		String s;
		s.append_utf32(p_span);
		return s;
	}

	bool operator==(const String &p_str) const;
	bool operator!=(const String &p_str) const { return !(*this == p_str); }
	bool operator==(const char *p_str) const;
	bool operator==(const wchar_t *p_str) const;
	bool operator==(const char32_t *p_str) const;
	bool operator==(const Span<char32_t> &p_strange) const;
	bool operator!=(const char *p_str) const { return !(*this == p_str); }
	bool operator!=(const wchar_t *p_str) const { return !(*this == p_str); }
	bool operator!=(const char32_t *p_str) const { return !(*this == p_str); }

	bool operator<(const char32_t *p_str) const;
	bool operator<(const char *p_str) const;
	bool operator<(const wchar_t *p_str) const;
	bool operator<(const String &p_str) const;
	bool operator<=(const String &p_str) const;
	bool operator>(const String &p_str) const;
	bool operator>=(const String &p_str) const;

	String operator+(const String &p_str) const;
	String operator+(const char *p_char) const;
	String operator+(const wchar_t *p_char) const;
	String operator+(const char32_t *p_char) const;
	String operator+(char32_t p_char) const;

	String &operator+=(const String &p_str);
	String &operator+=(char32_t p_char);
	String &operator+=(const char *p_str);
	String &operator+=(const wchar_t *p_str);
	String &operator+=(const char32_t *p_str);

	uint32_t hash() const;
	uint64_t hash64() const;
	static uint32_t hash(const char *p_cstr);
	static uint32_t hash(const char *p_cstr, int p_len);
	static uint32_t hash(const wchar_t *p_cstr);
	static uint32_t hash(const wchar_t *p_cstr, int p_len);
	static uint32_t hash(const char32_t *p_cstr);
	static uint32_t hash(const char32_t *p_cstr, int p_len);

	// Reports a text-decoding problem; critical ones say that characters were replaced.
	static void print_unicode_error(const String &p_message, bool p_critical = false);

	// --- Encodings (ustring_encoding.cpp) ---
	// Decoders never stop on bad input: each bad unit becomes U+FFFD, is reported, and the
	// result code (ERR_INVALID_DATA for 8-bit input, ERR_PARSE_ERROR for UTF-16) tells the caller.

	// Appends 7-bit ASCII; bytes of 0x80 and above become U+FFFD.
	Error append_ascii(const Span<char> &p_range);
	// Appends UTF-8 (a leading byte-order mark is skipped); a negative length reads up to the first 0 byte.
	Error append_utf8(const char *p_utf8, int p_len = -1);
	// Appends UTF-16; a leading FEFF/FFFE mark picks the byte order, else p_default_little_endian does.
	Error append_utf16(const char16_t *p_utf16, int p_len = -1, bool p_default_little_endian = true);
	static String utf8(const char *p_utf8, int p_len = -1) {
		String ret;
		ret.append_utf8(p_utf8, p_len);
		return ret;
	}

	// 8-bit form; code points that do not fit (above 0x7F, or 0xFF when extended) become spaces.
	CharString ascii(bool p_allow_extended = false) const;
	// UTF-8 form; r_ch_length_map, when given, receives the byte count of each character.
	CharString utf8(Vector<uint8_t> *r_ch_length_map = nullptr) const;
	// UTF-16 form in machine byte order.
	Char16String utf16() const;

	// The encoded forms as byte arrays without a terminator; empty for an empty string.
	Vector<uint8_t> to_ascii_buffer() const;
	Vector<uint8_t> to_utf8_buffer() const;
	Vector<uint8_t> to_utf16_buffer() const;
	Vector<uint8_t> to_utf32_buffer() const;
	Vector<uint8_t> to_wchar_buffer() const;
	// The text in the named system encoding, as the OS layer converts it.
	Vector<uint8_t> to_multibyte_char_buffer(const String &p_encoding = String()) const;

	// --- Case and ordering (ustring_compare.cpp) ---
	// Three-way comparisons: -1 when this string sorts first, 1 when after, 0 when equal.

	// Simple one-to-one Unicode case mappings; code points without one map to themselves.
	static char32_t char_uppercase(char32_t p_char);
	static char32_t char_lowercase(char32_t p_char);
	String to_upper() const;
	String to_lower() const;

	// Exact order by code point.
	signed char casecmp_to(const String &p_str) const;
	// Order of the upper-case forms.
	signed char nocasecmp_to(const String &p_str) const;
	// Natural order: runs of digits compare by value ("file2" before "file10"), leading dots first.
	signed char naturalcasecmp_to(const String &p_str) const;
	signed char naturalnocasecmp_to(const String &p_str) const;
	// File-name order: names starting with "." first, then "_", then the rest, each in natural order.
	signed char filecasecmp_to(const String &p_str) const;
	signed char filenocasecmp_to(const String &p_str) const;

	// --- Numbers in text (ustring_number.cpp) ---

	// Fixed-point text; p_decimals < 0 picks about 15 significant digits. Trailing zeros are dropped.
	static String num(double p_num, int p_decimals = -1);
	// Text of a real number: whole values as integers (with ".0" when p_trailing_zero), else fixed-point.
	static String num_real(double p_num, bool p_trailing_zero);
	static String num_real(float p_num, bool p_trailing_zero);
	// Shortest text that reads back to the same value, in exponent form when very large or small.
	static String num_scientific(double p_num);
	static String num_scientific(float p_num);
	static String num_int64(int64_t p_num, int p_base = 10, bool p_capitalize_hex = false);
	static String num_uint64(uint64_t p_num, int p_base = 10, bool p_capitalize_hex = false);
	// Length of the decimal text of p_num, minus sign included.
	static int num_characters(int64_t p_num);
	// A byte count with a binary unit ("1.50 KiB"); unit names go through the size-unit translator.
	static String humanize_size(uint64_t p_size);
	// Installs the translation of humanize_size's unit names; null keeps them as written.
	typedef String (*SizeUnitTranslator)(const String &p_text);
	static void set_size_unit_translator(SizeUnitTranslator p_func);

	// Cuts or extends the decimals (after the first ".") to exactly p_digits, without rounding.
	String pad_decimals(int p_digits) const;
	// Pads the integer part with leading zeros to at least p_digits digits, after any sign.
	String pad_zeros(int p_digits) const;

	// Lenient decimal parsers: skip non-digits, stop at "." (unless given a length), saturate on overflow with a report.
	int64_t to_int() const;
	static int64_t to_int(const char *p_str, int p_len = -1);
	static int64_t to_int(const wchar_t *p_str, int p_len = -1);
	// Strict scanner for tokenizers: the first non-digit after the number ends it.
	static int64_t to_int(const char32_t *p_str, int p_len = -1, bool p_clamp = false);
	int64_t hex_to_int() const;
	int64_t bin_to_int() const;

	double to_float() const;
	static double to_float(const char *p_str);
	static double to_float(const char32_t *p_str, const char32_t **r_end = nullptr);
	static double to_float(const wchar_t *p_str, const wchar_t **r_end = nullptr);

	bool is_valid_int() const;
	bool is_valid_float() const;
	bool is_valid_hex_number(bool p_with_prefix) const;
	bool is_numeric() const;

	// --- Formatting (ustring_format.cpp) ---

	// One value handed to sprintf and format (core/string/format_arg.h).
	class FormatArg;

	// printf-style formatting. On a bad format the result is the reason and *r_error stays true.
	String sprintf(const Span<FormatArg> &p_values, bool *r_error) const;
	// The same with the elements of an array as the values (core/variant/variant_format.cpp).
	String sprintf(const Array &p_values, bool *r_error) const;
	// Replaces placeholders (p_placeholder with "_" standing for the key) by the values of a list or map.
	String format(const FormatArg &p_values, const String &p_placeholder = "{_}") const;

	// --- Search and substrings (ustring_search.cpp) ---

	// A negative p_from counts back from the last position where the needle fits; -1 when not found.
	int find(const String &p_str, int p_from = 0) const;
	int find(const char *p_str, int p_from = 0) const;
	int find_char(char32_t p_char, int p_from = 0) const;
	bool contains_char(char32_t p_char) const { return find_char(p_char) != -1; }
	int findn(const String &p_str, int p_from = 0) const;
	int findn(const char *p_str, int p_from = 0) const;
	int rfind(const String &p_str, int p_from = -1) const;
	int rfind(const char *p_str, int p_from = -1) const;
	int rfind_char(char32_t p_char, int p_from = -1) const;
	int rfindn(const String &p_str, int p_from = -1) const;
	int rfindn(const char *p_str, int p_from = -1) const;
	// First position where any key occurs (earlier keys win a tie); the key's index goes to r_key.
	int findmk(const Vector<String> &p_keys, int p_from = 0, int *r_key = nullptr) const;

	// Non-overlapping occurrences inside [p_from, p_to); p_to 0 means to the end.
	int count(const String &p_string, int p_from = 0, int p_to = 0) const;
	int count(const char *p_string, int p_from = 0, int p_to = 0) const;
	int countn(const String &p_string, int p_from = 0, int p_to = 0) const;
	int countn(const char *p_string, int p_from = 0, int p_to = 0) const;
	int _count(const String &p_string, int p_from, int p_to, bool p_case_insensitive) const;
	int _count(const char *p_string, int p_from, int p_to, bool p_case_insensitive) const;

	bool begins_with(const String &p_string) const;
	bool begins_with(const char *p_string) const;
	bool ends_with(const String &p_string) const;
	bool ends_with(const char *p_string) const;
	bool is_enclosed_in(const String &p_string) const;
	bool is_quoted() const;
	bool is_subsequence_of(const String &p_string) const;
	bool is_subsequence_ofn(const String &p_string) const;
	bool _base_is_subsequence_of(const String &p_string, bool p_case_insensitive) const;
	// Wildcards: "*" matches any run, "?" any one code point except a full stop.
	bool match(const String &p_wildcard) const;
	bool matchn(const String &p_wildcard) const;

	// p_chars -1 means to the end; a substring covering the whole receiver shares its buffer.
	String substr(int p_from, int p_chars = -1) const;
	String left(int p_len) const;
	String right(int p_len) const;
	String get_slice(const String &p_splitter, int p_slice) const;
	String get_slice(const char *p_splitter, int p_slice) const;
	String get_slicec(char32_t p_splitter, int p_slice) const;
	int get_slice_count(const String &p_splitter) const;
	int get_slice_count(const char *p_splitter) const;

	// --- Splitting, joining and editing (ustring_edit.cpp) ---

	// An empty splitter cuts after every code point; p_maxsplit > 0 limits the pieces to p_maxsplit + 1.
	Vector<String> split(const String &p_splitter = "", bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> split(const char *p_splitter, bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> rsplit(const String &p_splitter = "", bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> rsplit(const char *p_splitter, bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> split_spaces(int p_maxsplit = 0) const;
	Vector<double> split_floats(const String &p_splitter, bool p_allow_empty = true) const;
	Vector<float> split_floats_mk(const Vector<String> &p_splitters, bool p_allow_empty = true) const;
	Vector<int32_t> split_ints(const String &p_splitter, bool p_allow_empty = true) const;
	Vector<int32_t> split_ints_mk(const Vector<String> &p_splitters, bool p_allow_empty = true) const;
	String join(const Vector<String> &p_parts) const;

	String insert(int p_at_pos, const String &p_string) const;
	String erase(int p_pos, int p_chars = 1) const;
	String remove_char(char32_t p_what) const;
	String remove_chars(const String &p_chars) const;
	String remove_chars(const char *p_chars) const;
	String replace(const String &p_key, const String &p_with) const;
	String replace(const char *p_key, const char *p_with) const;
	String replacen(const String &p_key, const String &p_with) const;
	String replacen(const char *p_key, const char *p_with) const;
	String replace_first(const String &p_key, const String &p_with) const;
	String replace_first(const char *p_key, const char *p_with) const;
	String replace_char(char32_t p_key, char32_t p_with) const;
	String replace_chars(const String &p_keys, char32_t p_with) const;
	String replace_chars(const char *p_keys, char32_t p_with) const;
	String repeat(int p_count) const;
	String reverse() const;

	// Whitespace here is every code point up to and including the space.
	String strip_edges(bool p_left = true, bool p_right = true) const;
	String lstrip(const String &p_chars) const;
	String rstrip(const String &p_chars) const;
	String trim_prefix(const String &p_prefix) const;
	String trim_prefix(const char *p_prefix) const;
	String trim_suffix(const String &p_suffix) const;
	String trim_suffix(const char *p_suffix) const;
	String strip_escapes() const;
	String indent(const String &p_prefix) const;
	String dedent() const;
	String lpad(int p_min_length, const String &p_character = " ") const;
	String rpad(int p_min_length, const String &p_character = " ") const;
	String quote(const String &p_quotechar = "\"") const;
	String unquote() const;
	// Every line prefixed with its number from 1, right-aligned in four columns, and " | ".
	String get_with_code_lines() const;

	// --- Word styles and similarity (ustring_words.cpp) ---

	// The words of an identifier in any spelling, lower case, one space at each word boundary.
	String _separate_compound_words() const;
	String capitalize() const;
	String to_camel_case() const;
	String to_pascal_case() const;
	String to_snake_case() const;
	String to_kebab_case() const;
	bool is_lowercase() const;
	// Every pair of adjacent code points, in order.
	Vector<String> bigrams() const;
	// Share of bigrams found in both strings: 1 for equal strings, 0 when either has none.
	float similarity(const String &p_string) const;

	// --- Paths and URLs (ustring_path.cpp) ---

	// True when it starts with a separator or holds ":/" or ":" and a backslash (so "res://x" and "C:/x").
	bool is_absolute_path() const;
	bool is_relative_path() const { return !is_absolute_path(); }
	// Begins with two slashes or two backslashes.
	bool is_network_share_path() const;
	// A "res://" path that names a whole file, not a "::" sub-resource.
	bool is_resource_file() const;
	// Normalised with "/" separators, "." and "dir/.." removed; the root prefix is kept as given.
	String simplify_path() const;
	// The directory part, keeping the root ("res://a/b.png" gives "res://a", "/a" gives "/").
	String get_base_dir() const;
	// The text after the last "/" or backslash.
	String get_file() const;
	// The path without the extension of its file name.
	String get_basename() const;
	// The extension of the file name, without its dot.
	String get_extension() const;
	// This path and p_file joined with one "/" (both kept when this ends and p_file begins with one).
	String path_join(const String &p_file) const;
	// Relative path from this directory to the directory p_path, ending in "/"; p_path itself when none exists.
	String path_to(const String &p_path) const;
	// Relative path from this directory to the file p_path; p_path itself when none exists.
	String path_to_file(const String &p_path) const;
	// Splits a URL; the scheme keeps its "://", the port is 0 when absent. ERR_INVALID_PARAMETER on a bad host or port.
	Error parse_url(String &r_scheme, String &r_host, int &r_port, String &r_path, String &r_fragment) const;
	// UTF-8 bytes other than letters, digits and "-._~" become "%XX".
	String uri_encode() const;
	// "%XX" becomes its byte and "+" a space; the bytes are read as UTF-8.
	String uri_decode() const;
	// As uri_decode, but "+" is kept (file names may contain it).
	String uri_file_decode() const;

	// --- Escaping and validation (ustring_escape.cpp) ---

	// C escapes (\a \b \f \n \r \t \v) for those controls, the backslash, the apostrophe and the double quote.
	String c_escape() const;
	// Only the backslash and the double quote escaped; line breaks stay.
	String c_escape_multiline() const;
	// Resolves the escapes of c_escape; any other backslash sequence stays as it is.
	String c_unescape() const;
	// Escaped for the body of a JSON string.
	String json_escape() const;
	// "&", "<" and ">" as entities, and the quotes too when p_escape_quotes is set.
	String xml_escape(bool p_escape_quotes = false) const;
	// Resolves the five named entities and numeric character references; invalid ones stay as text.
	String xml_unescape() const;
	// The name as it is when it needs no quoting in text formats, else c_escape_multiline'd in double quotes.
	String property_name_encode() const;
	// Non-empty, ASCII letters, digits and "_" only, not starting with a digit.
	bool is_valid_ascii_identifier() const;
	// A valid ASCII identifier made from this text; every other character becomes "_".
	String validate_ascii_identifier() const;
	// Non-empty, an identifier-start character followed by identifier-continue characters.
	bool is_valid_unicode_identifier() const;
	// A valid Unicode identifier made from this text; every other character becomes "_".
	String validate_unicode_identifier() const;
	// Non-empty, no edge whitespace and none of : / \ ? * " | % < >.
	bool is_valid_filename() const;
	// Stripped of edge whitespace, with every character not allowed in file names replaced by "_".
	String validate_filename() const;
	// The characters node names may not hold, for display, separated by spaces.
	static String get_invalid_node_name_characters(bool p_allow_internal = false);
	// Every character not allowed in node names replaced by "_"; this text itself when there is none.
	String validate_node_name() const;

	// --- Digests and hexadecimal text (ustring_digest.cpp) ---

	// Lower-case hexadecimal digests of the UTF-8 bytes (no terminator; "" hashes the empty input).
	String md5_text() const;
	String sha1_text() const;
	String sha256_text() const;
	// The raw digest bytes of the UTF-8 bytes: 16, 20 and 32 of them.
	Vector<uint8_t> md5_buffer() const;
	Vector<uint8_t> sha1_buffer() const;
	Vector<uint8_t> sha256_buffer() const;
	// 32 lower-case hexadecimal characters of an MD5 digest computed elsewhere.
	static String md5(const uint8_t *p_md5);
	// Two lower-case hexadecimal characters per byte, high nibble first, no separator.
	static String hex_encode_buffer(const uint8_t *p_buffer, int p_len);
	// The bytes of this hexadecimal text (either case); any error is reported and gives no bytes at all.
	Vector<uint8_t> hex_decode() const;

	// --- Construction ---

	_FORCE_INLINE_ String() {}
	_FORCE_INLINE_ String(const String &p_str) = default;
	_FORCE_INLINE_ String(String &&p_str) = default;
	void operator=(const String &p_str) { _cowdata._ref(p_str._cowdata); }
	void operator=(String &&p_str) { _cowdata = std::move(p_str._cowdata); }

	String(const char *p_cstr) { append_latin1(p_cstr); }
	String(const char *p_cstr, int p_clip_to_len);
	String(const wchar_t *p_wstr);
	String(const char32_t *p_cstr);
	String(const char32_t *p_cstr, int p_clip_to_len);
	String(const Span<char32_t> &p_span) { append_utf32(p_span); }

	void operator=(const char *p_str) {
		clear_str();
		append_latin1(p_str);
	}
	void operator=(const wchar_t *p_str) { *this = String(p_str); }
	void operator=(const char32_t *p_str) { *this = String(p_str); }

	_FORCE_INLINE_ void clear_str() { _cowdata.clear(); }
};

// --- Free operators (ustring.cpp) ---

bool operator==(const char *p_chr, const String &p_str);
bool operator==(const wchar_t *p_chr, const String &p_str);
bool operator!=(const char *p_chr, const String &p_str);
bool operator!=(const wchar_t *p_chr, const String &p_str);

String operator+(const char *p_chr, const String &p_str);
String operator+(const wchar_t *p_chr, const String &p_str);
String operator+(char32_t p_chr, const String &p_str);

// --- Free functions: numbers (ustring_number.cpp) ---

String itos(int64_t p_val);
String uitos(uint64_t p_val);
String rtos(double p_val);
String rtoss(double p_val);

// --- Free functions: formatting (ustring_format.cpp) ---

// --- Free functions: editing and paths (ustring_edit.cpp, ustring_path.cpp) ---

// --- Free functions: escaping (ustring_escape.cpp) ---
