// String case mapping and the three-way orderings: exact, case-insensitive, natural and file-name.
#include "core/string/ustring.h"

#include "core/string/char_utils.h"
#include "core/string/ucaps.h"

// Binary search over a (from, to) table sorted by from; a miss maps the code point to itself.
template <int N>
static _FORCE_INLINE_ char32_t _map_case(const int32_t (&p_table)[N][2], char32_t p_char) {
	const int32_t key = (int32_t)p_char;
	int low = 0;
	int high = N - 1;
	while (low <= high) {
		const int mid = (low + high) / 2;
		if (key < p_table[mid][0]) {
			high = mid - 1;
		} else if (key > p_table[mid][0]) {
			low = mid + 1;
		} else {
			return (char32_t)p_table[mid][1];
		}
	}
	return p_char;
}

char32_t String::char_uppercase(char32_t p_char) {
	return _map_case(upper_case_table, p_char);
}

char32_t String::char_lowercase(char32_t p_char) {
	return _map_case(lower_case_table, p_char);
}

template <char32_t (*MAP)(char32_t)>
static String _map_string(const String &p_str) {
	if (p_str.is_empty()) {
		return p_str;
	}
	const int len = p_str.length();
	String out;
	out.resize_uninitialized(len + 1);
	const char32_t *src = p_str.ptr();
	char32_t *dst = out.ptrw();
	for (int i = 0; i < len; i++) {
		dst[i] = MAP(src[i]);
	}
	dst[len] = 0;
	return out;
}

String String::to_upper() const {
	return _map_string<char_uppercase>(*this);
}

String String::to_lower() const {
	return _map_string<char_lowercase>(*this);
}

// Exact comparison needs no folding; the case-insensitive orderings fold each character as they
// walk instead of building upper-case copies.
static _FORCE_INLINE_ char32_t _same_case(char32_t p_char) {
	return p_char;
}

template <char32_t (*FOLD)(char32_t)>
static signed char _compare(const String &p_a, const String &p_b) {
	if (p_a.is_empty()) {
		return p_b.is_empty() ? 0 : -1;
	}
	if (p_b.is_empty()) {
		return 1;
	}
	const char32_t *a = p_a.ptr();
	const char32_t *b = p_b.ptr();
	while (true) {
		if (!*b) {
			return *a ? 1 : 0;
		}
		if (!*a) {
			return -1;
		}
		const uint32_t ca = FOLD(*a);
		const uint32_t cb = FOLD(*b);
		if (ca < cb) {
			return -1;
		}
		if (ca > cb) {
			return 1;
		}
		a++;
		b++;
	}
}

signed char String::casecmp_to(const String &p_str) const {
	return _compare<_same_case>(*this, p_str);
}

signed char String::nocasecmp_to(const String &p_str) const {
	return _compare<char_uppercase>(*this, p_str);
}

// The natural order after its leading-dot step: runs of digits compare by value.
template <char32_t (*FOLD)(char32_t)>
static signed char _natural_body(const char32_t *a, const char32_t *b) {
	while (*a) {
		if (!*b) {
			return 1;
		}
		const bool a_digit = is_digit(*a);
		const bool b_digit = is_digit(*b);
		if (a_digit && !b_digit) {
			return -1;
		}
		if (b_digit && !a_digit) {
			return 1;
		}
		if (a_digit) {
			const char32_t *a_end = a;
			while (is_digit(*a_end)) {
				a_end++;
			}
			const char32_t *b_end = b;
			while (is_digit(*b_end)) {
				b_end++;
			}
			// Leading zeros carry no value: "007" and "7" are the same number.
			while (a < a_end && *a == '0') {
				a++;
			}
			while (b < b_end && *b == '0') {
				b++;
			}
			if (a_end - a != b_end - b) {
				return a_end - a < b_end - b ? -1 : 1;
			}
			for (; a < a_end; a++, b++) {
				if (*a != *b) {
					return *a < *b ? -1 : 1;
				}
			}
			continue;
		}
		const uint32_t ca = FOLD(*a);
		const uint32_t cb = FOLD(*b);
		if (ca != cb) {
			return ca < cb ? -1 : 1;
		}
		a++;
		b++;
	}
	return *b ? -1 : 0;
}

// Names starting with dots sort before others; each leading dot is matched against one in the other.
template <char32_t (*FOLD)(char32_t)>
static signed char _natural(const char32_t *a, const char32_t *b) {
	while (*a == '.') {
		if (*b != '.') {
			return -1;
		}
		a++;
		b++;
		if (!*a && !*b) {
			// Equal names (such as "." and ".") must compare equal, whatever their dots.
			return 0;
		}
		if (!*b) {
			return 1;
		}
		if (!*a) {
			return -1;
		}
	}
	if (*b == '.') {
		return 1;
	}
	return _natural_body<FOLD>(a, b);
}

// Names starting with "." first, then those starting with "_", then the rest, each in natural order.
template <char32_t (*FOLD)(char32_t)>
static signed char _file_order(const char32_t *a, const char32_t *b) {
	while (*a == '_') {
		if (*b == '_') {
			a++;
			b++;
			continue;
		}
		if (!*b) {
			return 1;
		}
		return *b == '.' ? 1 : -1;
	}
	if (*b == '_') {
		if (*a == '.') {
			return -1;
		}
		// A name that ended sorts first; any other character sorts after the underscore.
		return *a ? 1 : -1;
	}
	return _natural<FOLD>(a, b);
}

signed char String::naturalcasecmp_to(const String &p_str) const {
	return _natural<_same_case>(get_data(), p_str.get_data());
}

signed char String::naturalnocasecmp_to(const String &p_str) const {
	return _natural<char_uppercase>(get_data(), p_str.get_data());
}

signed char String::filecasecmp_to(const String &p_str) const {
	return _file_order<_same_case>(get_data(), p_str.get_data());
}

signed char String::filenocasecmp_to(const String &p_str) const {
	return _file_order<char_uppercase>(get_data(), p_str.get_data());
}
