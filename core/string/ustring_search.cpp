// String searching, counting, prefix and wildcard tests, and substrings; all read-only.
#include "core/string/ustring.h"

#include <cwchar>
#include <type_traits>


// A needle unit as a code point: bytes of byte-string needles read as 0 to 255.
template <typename C>
static _FORCE_INLINE_ char32_t _code_point(C p_unit) {
	return (char32_t)(std::make_unsigned_t<C>)p_unit;
}

template <bool p_nocase>
static _FORCE_INLINE_ char32_t _fold(char32_t p_char) {
	if constexpr (p_nocase) {
		return String::char_lowercase(p_char);
	} else {
		return p_char;
	}
}

// Whether the p_len units of p_needle agree with the code points at p_src.
template <bool p_nocase, typename C>
static _FORCE_INLINE_ bool _agrees(const char32_t *p_src, const C *p_needle, int p_len) {
	if constexpr (!p_nocase && std::is_same_v<C, char32_t>) {
		return memcmp(p_src, p_needle, p_len * sizeof(char32_t)) == 0;
	} else {
		for (int i = 0; i < p_len; i++) {
			if (_fold<p_nocase>(p_src[i]) != _fold<p_nocase>(_code_point(p_needle[i]))) {
				return false;
			}
		}
		return true;
	}
}

// Applies the shared start rule of the needle searches: a negative start counts back from the
// last position where the needle fits (-1 is that position). False when there is nothing to test.
static _FORCE_INLINE_ bool _normalize_from(int p_len, int p_needle_len, int &r_from) {
	if (p_needle_len == 0) {
		return false;
	}
	const int limit = p_len - p_needle_len;
	if (limit < 0) {
		return false;
	}
	if (r_from < 0) {
		r_from += limit + 1;
	}
	// A start past the last fitting position is not clamped, for backward searches too.
	return r_from >= 0 && r_from <= limit;
}

template <bool p_nocase, typename C>
static int _search_forward(const char32_t *p_src, int p_len, const C *p_needle, int p_needle_len, int p_from) {
	if (!_normalize_from(p_len, p_needle_len, p_from)) {
		return -1;
	}
	const int limit = p_len - p_needle_len;
	if (p_needle_len == 1) {
		const char32_t c = _fold<p_nocase>(_code_point(p_needle[0]));
		for (int i = p_from; i <= limit; i++) {
			if (_fold<p_nocase>(p_src[i]) == c) {
				return i;
			}
		}
		return -1;
	}
	if constexpr (!p_nocase) {
		// Jump between candidates with the C library's vectorised scan for the first code point
		// (wchar_t is 32 bits here), then compare the rest.
		const wchar_t first = (wchar_t)_code_point(p_needle[0]);
		const char32_t *pos = p_src + p_from;
		const char32_t *last = p_src + limit;
		while (pos <= last) {
			pos = (const char32_t *)wmemchr((const wchar_t *)pos, first, (size_t)(last - pos) + 1);
			if (pos == nullptr) {
				return -1;
			}
			if (_agrees<false>(pos, p_needle, p_needle_len)) {
				return (int)(pos - p_src);
			}
			pos++;
		}
		return -1;
	}
	for (int i = p_from; i <= limit; i++) {
		if (_agrees<p_nocase>(p_src + i, p_needle, p_needle_len)) {
			return i;
		}
	}
	return -1;
}

template <bool p_nocase, typename C>
static int _search_backward(const char32_t *p_src, int p_len, const C *p_needle, int p_needle_len, int p_from) {
	if (!_normalize_from(p_len, p_needle_len, p_from)) {
		return -1;
	}
	if (p_needle_len == 1) {
		const char32_t c = _fold<p_nocase>(_code_point(p_needle[0]));
		for (int i = p_from; i >= 0; i--) {
			if (_fold<p_nocase>(p_src[i]) == c) {
				return i;
			}
		}
		return -1;
	}
	for (int i = p_from; i >= 0; i--) {
		if (_agrees<p_nocase>(p_src + i, p_needle, p_needle_len)) {
			return i;
		}
	}
	return -1;
}

static _FORCE_INLINE_ int _byte_len(const char *p_str) {
	return p_str ? (int)strlen(p_str) : 0;
}

int String::find(const String &p_str, int p_from) const {
	return _search_forward<false>(get_data(), length(), p_str.get_data(), p_str.length(), p_from);
}

int String::find(const char *p_str, int p_from) const {
	return _search_forward<false>(get_data(), length(), p_str, _byte_len(p_str), p_from);
}

int String::findn(const String &p_str, int p_from) const {
	return _search_forward<true>(get_data(), length(), p_str.get_data(), p_str.length(), p_from);
}

int String::findn(const char *p_str, int p_from) const {
	return _search_forward<true>(get_data(), length(), p_str, _byte_len(p_str), p_from);
}

int String::rfind(const String &p_str, int p_from) const {
	return _search_backward<false>(get_data(), length(), p_str.get_data(), p_str.length(), p_from);
}

int String::rfind(const char *p_str, int p_from) const {
	return _search_backward<false>(get_data(), length(), p_str, _byte_len(p_str), p_from);
}

int String::rfindn(const String &p_str, int p_from) const {
	return _search_backward<true>(get_data(), length(), p_str.get_data(), p_str.length(), p_from);
}

int String::rfindn(const char *p_str, int p_from) const {
	return _search_backward<true>(get_data(), length(), p_str, _byte_len(p_str), p_from);
}

int String::find_char(char32_t p_char, int p_from) const {
	const int len = length();
	if (p_from < 0) {
		p_from += len;
	}
	if (p_from < 0 || p_from >= len) {
		return -1;
	}
	const char32_t *src = ptr();
	for (int i = p_from; i < len; i++) {
		if (src[i] == p_char) {
			return i;
		}
	}
	return -1;
}

int String::rfind_char(char32_t p_char, int p_from) const {
	const int len = length();
	if (p_from < 0) {
		p_from += len;
	}
	if (p_from < 0 || p_from >= len) {
		return -1;
	}
	const char32_t *src = ptr();
	for (int i = p_from; i >= 0; i--) {
		if (src[i] == p_char) {
			return i;
		}
	}
	return -1;
}

int String::findmk(const Vector<String> &p_keys, int p_from, int *r_key) const {
	const int len = length();
	if (p_from < 0 || p_keys.is_empty() || len == 0) {
		return -1;
	}
	const char32_t *src = ptr();
	const int key_count = (int)p_keys.size();
	for (int i = p_from; i < len; i++) {
		for (int k = 0; k < key_count; k++) {
			const String &key = p_keys[k];
			const int key_len = key.length();
			// An empty key matches at once.
			if (key_len > len - i || !_agrees<false>(src + i, key.get_data(), key_len)) {
				continue;
			}
			if (r_key) {
				*r_key = k;
			}
			return i;
		}
	}
	return -1;
}

// Counts non-overlapping occurrences inside [p_from, p_to) without copying the range.
template <typename C>
static int _count_common(const char32_t *p_src, int p_len, const C *p_needle, int p_needle_len, int p_from, int p_to, bool p_case_insensitive) {
	if (p_needle_len == 0 || p_len < p_needle_len) {
		return 0;
	}
	if (p_from < 0 || p_to < 0) {
		return 0;
	}
	if (p_to == 0) {
		p_to = p_len;
	} else if (p_from >= p_to) {
		return 0;
	}
	if (p_from >= p_len) {
		return 0;
	}
	const char32_t *range = p_src + p_from;
	const int range_len = MIN(p_to, p_len) - p_from;
	int c = 0;
	int pos = 0;
	while (true) {
		pos = p_case_insensitive ? _search_forward<true>(range, range_len, p_needle, p_needle_len, pos) : _search_forward<false>(range, range_len, p_needle, p_needle_len, pos);
		if (pos < 0) {
			return c;
		}
		c++;
		pos += p_needle_len;
	}
}

int String::_count(const String &p_string, int p_from, int p_to, bool p_case_insensitive) const {
	return _count_common(get_data(), length(), p_string.get_data(), p_string.length(), p_from, p_to, p_case_insensitive);
}

int String::_count(const char *p_string, int p_from, int p_to, bool p_case_insensitive) const {
	return _count_common(get_data(), length(), p_string, _byte_len(p_string), p_from, p_to, p_case_insensitive);
}

int String::count(const String &p_string, int p_from, int p_to) const {
	return _count(p_string, p_from, p_to, false);
}

int String::count(const char *p_string, int p_from, int p_to) const {
	return _count(p_string, p_from, p_to, false);
}

int String::countn(const String &p_string, int p_from, int p_to) const {
	return _count(p_string, p_from, p_to, true);
}

int String::countn(const char *p_string, int p_from, int p_to) const {
	return _count(p_string, p_from, p_to, true);
}

bool String::begins_with(const String &p_string) const {
	const int l = p_string.length();
	if (l == 0) {
		return true;
	}
	return l <= length() && _agrees<false>(ptr(), p_string.ptr(), l);
}

bool String::begins_with(const char *p_string) const {
	if (!p_string) {
		return false;
	}
	const int l = _byte_len(p_string);
	if (l == 0) {
		return true;
	}
	return l <= length() && _agrees<false>(ptr(), p_string, l);
}

bool String::ends_with(const String &p_string) const {
	const int l = p_string.length();
	if (l == 0) {
		return true;
	}
	const int len = length();
	return l <= len && _agrees<false>(ptr() + len - l, p_string.ptr(), l);
}

bool String::ends_with(const char *p_string) const {
	if (!p_string) {
		return false;
	}
	const int l = _byte_len(p_string);
	if (l == 0) {
		return true;
	}
	const int len = length();
	return l <= len && _agrees<false>(ptr() + len - l, p_string, l);
}

bool String::is_enclosed_in(const String &p_string) const {
	return begins_with(p_string) && ends_with(p_string);
}

bool String::is_quoted() const {
	return is_enclosed_in("\"") || is_enclosed_in("'");
}

bool String::_base_is_subsequence_of(const String &p_string, bool p_case_insensitive) const {
	const int len = length();
	if (len == 0) {
		return true;
	}
	const int text_len = p_string.length();
	if (text_len < len) {
		return false;
	}
	const char32_t *src = ptr();
	const char32_t *text = p_string.ptr();
	int next = 0;
	for (int i = 0; i < text_len; i++) {
		const bool same = p_case_insensitive ? String::char_lowercase(src[next]) == String::char_lowercase(text[i]) : src[next] == text[i];
		if (same && ++next == len) {
			return true;
		}
	}
	return false;
}

bool String::is_subsequence_of(const String &p_string) const {
	return _base_is_subsequence_of(p_string, false);
}

bool String::is_subsequence_ofn(const String &p_string) const {
	return _base_is_subsequence_of(p_string, true);
}

// Wildcard match of the whole text. Instead of recursing at every "*", it remembers the last "*"
// and on a mismatch lets that star absorb one more code point: the same answers in O(n * m) time
// and constant stack, since every other pattern element matches exactly one code point.
template <bool p_nocase>
static bool _wildcard_match(const char32_t *p_pattern, int p_pattern_len, const char32_t *p_text, int p_text_len) {
	int p = 0;
	int t = 0;
	int star = -1;
	int star_text = 0;
	while (t < p_text_len) {
		if (p < p_pattern_len) {
			const char32_t pc = p_pattern[p];
			if (pc == '*') {
				star = p++;
				star_text = t;
				continue;
			}
			bool agrees;
			if (pc == '?') {
				agrees = p_text[t] != '.';
			} else if constexpr (p_nocase) {
				agrees = String::char_uppercase(pc) == String::char_uppercase(p_text[t]);
			} else {
				agrees = pc == p_text[t];
			}
			if (agrees) {
				p++;
				t++;
				continue;
			}
		}
		if (star < 0) {
			return false;
		}
		p = star + 1;
		t = ++star_text;
	}
	while (p < p_pattern_len && p_pattern[p] == '*') {
		p++;
	}
	return p == p_pattern_len;
}

bool String::match(const String &p_wildcard) const {
	if (p_wildcard.is_empty() || is_empty()) {
		return false;
	}
	return _wildcard_match<false>(p_wildcard.ptr(), p_wildcard.length(), ptr(), length());
}

bool String::matchn(const String &p_wildcard) const {
	if (p_wildcard.is_empty() || is_empty()) {
		return false;
	}
	return _wildcard_match<true>(p_wildcard.ptr(), p_wildcard.length(), ptr(), length());
}

// Substrings.

String String::substr(int p_from, int p_chars) const {
	const int len = length();
	if (len == 0 || p_from < 0 || p_from >= len) {
		return String();
	}
	if (p_chars == -1) {
		p_chars = len - p_from;
	}
	if (p_chars <= 0) {
		return String();
	}
	if (p_chars > len - p_from) {
		p_chars = len - p_from;
	}
	if (p_from == 0 && p_chars == len) {
		return *this;
	}
	String s;
	s.append_utf32_unchecked(Span(ptr() + p_from, (uint64_t)p_chars));
	return s;
}

String String::left(int p_len) const {
	if (p_len < 0) {
		p_len += length();
	}
	// substr gives the receiver itself when the count covers it all.
	return p_len < 1 ? String() : substr(0, p_len);
}

String String::right(int p_len) const {
	const int len = length();
	if (p_len < 0) {
		p_len += len;
	}
	return p_len < 1 ? String() : substr(MAX(len - p_len, 0));
}

template <typename C>
static String _get_slice_common(const String &p_string, const C *p_splitter, int p_splitter_len, int p_slice) {
	const int len = p_string.length();
	if (len == 0 || p_splitter_len == 0 || p_slice < 0) {
		return String();
	}
	const char32_t *src = p_string.ptr();
	int from = 0;
	int pos = _search_forward<false>(src, len, p_splitter, p_splitter_len, 0);
	if (pos < 0) {
		// No splitter at all: every slice is the whole text.
		return p_string;
	}
	while (true) {
		if (pos < 0) {
			pos = len;
		}
		if (p_slice == 0) {
			return p_string.substr(from, pos - from);
		}
		if (pos == len) {
			return String();
		}
		from = pos + p_splitter_len;
		p_slice--;
		pos = _search_forward<false>(src, len, p_splitter, p_splitter_len, from);
	}
}

String String::get_slice(const String &p_splitter, int p_slice) const {
	return _get_slice_common(*this, p_splitter.get_data(), p_splitter.length(), p_slice);
}

String String::get_slice(const char *p_splitter, int p_slice) const {
	return _get_slice_common(*this, p_splitter, _byte_len(p_splitter), p_slice);
}

String String::get_slicec(char32_t p_splitter, int p_slice) const {
	const int len = length();
	if (len == 0 || p_slice < 0) {
		return String();
	}
	const char32_t *src = ptr();
	int run = 0;
	int from = 0;
	for (int i = 0; i <= len; i++) {
		if (i < len && src[i] != p_splitter) {
			continue;
		}
		if (run == p_slice) {
			return substr(from, i - from);
		}
		run++;
		from = i + 1;
	}
	return String();
}

template <typename C>
static int _get_slice_count_common(const String &p_string, const C *p_splitter, int p_splitter_len) {
	const int len = p_string.length();
	if (len == 0 || p_splitter_len == 0) {
		return 0;
	}
	int slices = 1;
	int pos = 0;
	while ((pos = _search_forward<false>(p_string.ptr(), len, p_splitter, p_splitter_len, pos)) >= 0) {
		slices++;
		pos += p_splitter_len;
	}
	return slices;
}

int String::get_slice_count(const String &p_splitter) const {
	return _get_slice_count_common(*this, p_splitter.get_data(), p_splitter.length());
}

int String::get_slice_count(const char *p_splitter) const {
	return _get_slice_count_common(*this, p_splitter, _byte_len(p_splitter));
}
