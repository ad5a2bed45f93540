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

	CharString ascii(bool p_allow_extended = false) const;
	CharString utf8() const;
	Error append_ascii(const Span<char> &p_range);
	Error append_utf8(const char *p_utf8, int p_len = -1, bool p_skip_cr = false);
	static String utf8(const char *p_utf8, int p_len = -1) {
		String ret;
		ret.append_utf8(p_utf8, p_len);
		return ret;
	}

	// --- Case and ordering (ustring_compare.cpp) ---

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
	// Replaces placeholders (p_placeholder with "_" standing for the key) by the values of a list or map.
	String format(const FormatArg &p_values, const String &p_placeholder = "{_}") const;

	// --- Search and substrings (ustring_search.cpp) ---

	// --- Splitting, joining and editing (ustring_edit.cpp) ---

	// --- Word styles and similarity (ustring_words.cpp) ---

	// --- Paths and URLs (ustring_path.cpp) ---

	// --- Escaping and validation (ustring_escape.cpp) ---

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
