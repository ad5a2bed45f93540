// Identifier word styles (snake, kebab, camel, Pascal, capitalised words) and bigram similarity.
#include "core/string/ustring.h"

#include "core/string/char_utils.h"
#include "core/string/letter_case_ranges.inc"

static _FORCE_INLINE_ bool _is_upper(char32_t p_char) {
	return is_in_code_point_ranges(p_char, letter_upper_ranges);
}

static _FORCE_INLINE_ bool _is_lower(char32_t p_char) {
	return is_in_code_point_ranges(p_char, letter_lower_ranges);
}

// Blanks and joiners both become the space that separates words.
static bool _is_word_separator(char32_t p_char) {
	switch (p_char) {
		case 0x0085:
		case 0x00A0:
		case 0x1680:
		case 0x2028:
		case 0x2029:
		case 0x202F:
		case 0x205F:
		case 0x3000:
		case '-':
		case '_':
		case 0x2010:
		case 0x2011:
			return true;
		default:
			return (p_char >= 0x0009 && p_char <= 0x000D) || p_char == ' ' || (p_char >= 0x2000 && p_char <= 0x200B);
	}
}

String String::_separate_compound_words() const {
	const int len = length();
	if (len == 0) {
		return *this;
	}
	const char32_t *src = ptr();
	String new_string;
	int start = 0;
	bool prev_upper = _is_upper(src[0]);
	bool prev_lower = _is_lower(src[0]);
	bool prev_digit = is_digit(src[0]);
	for (int i = 1; i < len; i++) {
		const bool cur_upper = _is_upper(src[i]);
		const bool cur_lower = _is_lower(src[i]);
		const bool cur_digit = is_digit(src[i]);
		const bool next_lower = i + 1 < len && _is_lower(src[i + 1]);
		// 'aA', 'AAa' and '2Aa' (the last capital of a run starts the next word), '2aa', 'A2' and 'a2'.
		const bool boundary = (prev_lower && cur_upper) ||
		                      ((prev_upper || prev_digit) && cur_upper && next_lower) ||
		                      (prev_digit && cur_lower && next_lower) ||
		                      ((prev_upper || prev_lower) && cur_digit);
		if (boundary) {
			new_string += substr(start, i - start) + " ";
			start = i;
		}
		prev_upper = cur_upper;
		prev_lower = cur_lower;
		prev_digit = cur_digit;
	}
	new_string += substr(start);

	// Runs of separators are not merged and the ends are not trimmed: the styles decide.
	const int new_len = new_string.length();
	for (int i = 0; i < new_len; i++) {
		if (new_string[i] != ' ' && _is_word_separator(new_string[i])) {
			new_string.set(i, ' ');
		}
	}
	return new_string.to_lower();
}

// The words of the receiver, cut at every space, empty pieces included.
static Vector<String> _words(const String &p_string) {
	return p_string._separate_compound_words().strip_edges().split(" ");
}

// The piece with its first code point mapped through p_map.
template <typename F>
static String _with_first(const String &p_piece, F p_map) {
	String ret = p_piece;
	ret.set(0, p_map(ret[0]));
	return ret;
}

String String::capitalize() const {
	String ret;
	for (const String &word : _words(*this)) {
		if (word.is_empty()) {
			continue;
		}
		if (!ret.is_empty()) {
			ret += " ";
		}
		ret += _with_first(word, String::char_uppercase);
	}
	return ret;
}

String String::to_camel_case() const {
	String ret;
	const Vector<String> words = _words(*this);
	for (int64_t i = 0; i < words.size(); i++) {
		if (!words[i].is_empty()) {
			ret += _with_first(words[i], i == 0 ? String::char_lowercase : String::char_uppercase);
		}
	}
	return ret;
}

String String::to_pascal_case() const {
	String ret;
	for (const String &word : _words(*this)) {
		if (!word.is_empty()) {
			ret += _with_first(word, String::char_uppercase);
		}
	}
	return ret;
}

String String::to_snake_case() const {
	return _separate_compound_words().replace_char(' ', '_');
}

String String::to_kebab_case() const {
	return _separate_compound_words().replace_char(' ', '-');
}

bool String::is_lowercase() const {
	const int len = length();
	const char32_t *src = get_data();
	for (int i = 0; i < len; i++) {
		if (_is_upper(src[i])) {
			return false;
		}
	}
	return true;
}

Vector<String> String::bigrams() const {
	Vector<String> ret;
	const int len = length();
	if (len < 2) {
		return ret;
	}
	ret.resize(len - 1);
	for (int i = 0; i < len - 1; i++) {
		ret.write[i] = substr(i, 2);
	}
	return ret;
}

float String::similarity(const String &p_string) const {
	if (*this == p_string) {
		return 1.0f;
	}
	const int len = length();
	const int other_len = p_string.length();
	if (len < 2 || other_len < 2) {
		return 0.0f;
	}
	// Bigrams are compared in place rather than built as strings; the other's are never used up,
	// so a repeated bigram of the receiver counts each time.
	const char32_t *src = ptr();
	const char32_t *other = p_string.ptr();
	const int src_size = len - 1;
	const int other_size = other_len - 1;
	int inter = 0;
	for (int i = 0; i < src_size; i++) {
		for (int j = 0; j < other_size; j++) {
			if (src[i] == other[j] && src[i + 1] == other[j + 1]) {
				inter++;
				break;
			}
		}
	}
	return (2.0f * (float)inter) / (float)(src_size + other_size);
}
