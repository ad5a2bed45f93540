// String splitting and joining, and the edited copies: insert, erase, remove, replace, strip, pad.
//
// Every operation that ends up changing nothing returns the receiver, which shares its buffer.
#include "core/string/ustring.h"

#include "core/string/vformat.h"

// A writable string of exactly p_len code points plus the terminator, for results whose final
// length is known before they are filled.
static String _alloc_result(int p_len, char32_t *&r_dst) {
	String s;
	s.resize_uninitialized((int64_t)p_len + 1);
	r_dst = s.ptrw();
	r_dst[p_len] = 0;
	return s;
}

// Splitting and joining.

Vector<String> String::split(const String &p_splitter, bool p_allow_empty, int p_maxsplit) const {
	Vector<String> ret;
	const int len = length();
	if (len == 0) {
		if (p_allow_empty) {
			ret.push_back(String());
		}
		return ret;
	}
	const int splitter_len = p_splitter.length();
	int from = 0;
	while (true) {
		int end = splitter_len == 0 ? from + 1 : find(p_splitter, from);
		if (end < 0) {
			end = len;
		}
		if (p_allow_empty || end > from) {
			// Skipped empty pieces do not count towards the limit.
			if (p_maxsplit > 0 && ret.size() == p_maxsplit) {
				ret.push_back(substr(from));
				break;
			}
			ret.push_back(substr(from, end - from));
		}
		if (end == len) {
			break;
		}
		from = end + splitter_len;
	}
	return ret;
}

Vector<String> String::split(const char *p_splitter, bool p_allow_empty, int p_maxsplit) const {
	return split(String(p_splitter), p_allow_empty, p_maxsplit);
}

Vector<String> String::rsplit(const String &p_splitter, bool p_allow_empty, int p_maxsplit) const {
	Vector<String> ret;
	const int splitter_len = p_splitter.length();
	int remaining = length();
	while (true) {
		if (remaining < splitter_len || (p_maxsplit > 0 && ret.size() == p_maxsplit)) {
			if (p_allow_empty || remaining > 0) {
				ret.push_back(substr(0, remaining));
			}
			break;
		}
		int edge;
		if (splitter_len == 0) {
			edge = remaining > 1 ? remaining - 1 : -1;
		} else {
			edge = rfind(p_splitter, remaining - splitter_len);
		}
		if (edge < 0) {
			ret.push_back(substr(0, remaining));
			break;
		}
		const int piece_from = edge + splitter_len;
		if (p_allow_empty || remaining > piece_from) {
			ret.push_back(substr(piece_from, remaining - piece_from));
		}
		remaining = edge;
	}
	ret.reverse();
	return ret;
}

Vector<String> String::rsplit(const char *p_splitter, bool p_allow_empty, int p_maxsplit) const {
	return rsplit(String(p_splitter), p_allow_empty, p_maxsplit);
}

Vector<String> String::split_spaces(int p_maxsplit) const {
	Vector<String> ret;
	const int len = length();
	const char32_t *src = get_data();
	int word_from = -1;
	for (int i = 0; i <= len; i++) {
		const bool separator = i == len || src[i] <= ' ';
		if (!separator) {
			if (word_from < 0) {
				word_from = i;
			}
			continue;
		}
		if (word_from < 0) {
			continue;
		}
		if (p_maxsplit > 0 && ret.size() == p_maxsplit) {
			ret.push_back(substr(word_from));
			break;
		}
		ret.push_back(substr(word_from, i - word_from));
		word_from = -1;
	}
	return ret;
}

// A piece p_from..p_end of p_string as a real number. The parser reads up to a terminator, so it is
// given the piece as a text of its own: "1e5" cut at "e" must give 1 and 5, not 100000 and 5.
static double _piece_to_float(const String &p_string, int p_from, int p_end) {
	return p_string.substr(p_from, p_end - p_from).to_float();
}

// A piece as an integer: the strict scanner over exactly its code points, reporting an overflow
// and yielding the limit value. Only the low 32 bits are kept; there is no clamping to 32 bits.
static int32_t _piece_to_int32(const String &p_string, int p_from, int p_end) {
	const int64_t value = String::to_int(p_string.get_data() + p_from, p_end - p_from);
	return (int32_t)(uint32_t)(uint64_t)value;
}

// Cuts p_string at the splitters p_next_cut finds and converts every kept piece. p_next_cut(from,
// r_splitter_len) gives the position of the next splitter at or after from and sets its length,
// or gives -1 when there is none.
template <typename T, typename C, typename F>
static Vector<T> _split_numbers(const String &p_string, bool p_allow_empty, C p_next_cut, F p_convert) {
	Vector<T> ret;
	const int len = p_string.length();
	if (len == 0) {
		return ret;
	}
	int from = 0;
	while (true) {
		int splitter_len = 0;
		int end = p_next_cut(from, splitter_len);
		if (end < 0) {
			end = len;
		}
		if (p_allow_empty || end > from) {
			ret.push_back(p_convert(p_string, from, end));
		}
		if (end == len) {
			break;
		}
		from = end + splitter_len;
	}
	return ret;
}

// The next occurrence of one splitter; an empty one never matches.
static auto _cut_at(const String &p_string, const String &p_splitter) {
	return [&p_string, &p_splitter](int p_from, int &r_splitter_len) {
		r_splitter_len = p_splitter.length();
		return p_splitter.is_empty() ? -1 : p_string.find(p_splitter, p_from);
	};
}

// The next occurrence of whichever splitter comes first. Empty splitters are dropped: one would
// match without advancing and the cut would never move forward.
static auto _cut_at_any(const String &p_string, const Vector<String> &p_splitters) {
	Vector<String> splitters;
	for (const String &s : p_splitters) {
		if (!s.is_empty()) {
			splitters.push_back(s);
		}
	}
	return [&p_string, splitters](int p_from, int &r_splitter_len) {
		int key = 0;
		const int end = splitters.is_empty() ? -1 : p_string.findmk(splitters, p_from, &key);
		if (end >= 0) {
			r_splitter_len = splitters[key].length();
		}
		return end;
	};
}

Vector<double> String::split_floats(const String &p_splitter, bool p_allow_empty) const {
	return _split_numbers<double>(*this, p_allow_empty, _cut_at(*this, p_splitter), _piece_to_float);
}

Vector<float> String::split_floats_mk(const Vector<String> &p_splitters, bool p_allow_empty) const {
	const auto to_float32 = [](const String &p_string, int p_from, int p_end) { return (float)_piece_to_float(p_string, p_from, p_end); };
	return _split_numbers<float>(*this, p_allow_empty, _cut_at_any(*this, p_splitters), to_float32);
}

Vector<int32_t> String::split_ints(const String &p_splitter, bool p_allow_empty) const {
	return _split_numbers<int32_t>(*this, p_allow_empty, _cut_at(*this, p_splitter), _piece_to_int32);
}

Vector<int32_t> String::split_ints_mk(const Vector<String> &p_splitters, bool p_allow_empty) const {
	return _split_numbers<int32_t>(*this, p_allow_empty, _cut_at_any(*this, p_splitters), _piece_to_int32);
}

String String::join(const Vector<String> &p_parts) const {
	const int64_t part_count = p_parts.size();
	if (part_count == 0) {
		return String();
	}
	if (part_count == 1) {
		return p_parts[0];
	}
	const int sep_len = length();
	int64_t total = (int64_t)sep_len * (part_count - 1);
	for (const String &part : p_parts) {
		total += part.length();
	}
	ERR_FAIL_COND_V(total >= INT32_MAX, String());
	if (total == 0) {
		return String();
	}
	char32_t *dst;
	String ret = _alloc_result((int)total, dst);
	for (int64_t i = 0; i < part_count; i++) {
		if (i > 0 && sep_len > 0) {
			memcpy(dst, ptr(), sep_len * sizeof(char32_t));
			dst += sep_len;
		}
		const int part_len = p_parts[i].length();
		if (part_len > 0) {
			memcpy(dst, p_parts[i].ptr(), part_len * sizeof(char32_t));
			dst += part_len;
		}
	}
	return ret;
}

// Editing.

String String::insert(int p_at_pos, const String &p_string) const {
	const int ins_len = p_string.length();
	if (ins_len == 0 || p_at_pos < 0) {
		return *this;
	}
	const int len = length();
	if (p_at_pos > len) {
		p_at_pos = len;
	}
	ERR_FAIL_COND_V((int64_t)len + ins_len >= INT32_MAX, *this);
	char32_t *dst;
	String ret = _alloc_result(len + ins_len, dst);
	const char32_t *src = get_data();
	memcpy(dst, src, p_at_pos * sizeof(char32_t));
	memcpy(dst + p_at_pos, p_string.ptr(), ins_len * sizeof(char32_t));
	memcpy(dst + p_at_pos + ins_len, src + p_at_pos, (len - p_at_pos) * sizeof(char32_t));
	return ret;
}

String String::erase(int p_pos, int p_chars) const {
	ERR_FAIL_COND_V_MSG(p_pos < 0, String(), "Invalid starting position for `String.erase()`: " + itos(p_pos) + ". Starting position must be positive or zero.");
	ERR_FAIL_COND_V_MSG(p_chars < 0, String(), "Invalid character count for `String.erase()`: " + itos(p_chars) + ". Character count must be positive or zero.");
	if (p_chars == 0 || p_pos >= length()) {
		return *this;
	}
	if ((int64_t)p_pos + p_chars >= length()) {
		return left(p_pos);
	}
	return left(p_pos) + substr(p_pos + p_chars);
}

// Copies p_src without the code points p_drop accepts; the untouched prefix [0, p_first) goes in one block.
template <typename F>
static String _copy_without(const char32_t *p_src, int p_len, int p_first, F p_drop) {
	int kept = p_first;
	for (int i = p_first; i < p_len; i++) {
		kept += p_drop(p_src[i]) ? 0 : 1;
	}
	if (kept == 0) {
		return String();
	}
	char32_t *dst;
	String ret = _alloc_result(kept, dst);
	memcpy(dst, p_src, p_first * sizeof(char32_t));
	dst += p_first;
	for (int i = p_first; i < p_len; i++) {
		if (!p_drop(p_src[i])) {
			*dst++ = p_src[i];
		}
	}
	return ret;
}

// Copies p_src replacing the code points p_hit accepts; the untouched prefix [0, p_first) goes in one block.
template <typename F>
static String _copy_replacing(const char32_t *p_src, int p_len, int p_first, char32_t p_with, F p_hit) {
	char32_t *dst;
	String ret = _alloc_result(p_len, dst);
	memcpy(dst, p_src, p_first * sizeof(char32_t));
	for (int i = p_first; i < p_len; i++) {
		dst[i] = p_hit(p_src[i]) ? p_with : p_src[i];
	}
	return ret;
}

template <typename F>
static int _first_where(const char32_t *p_src, int p_len, F p_hit) {
	for (int i = 0; i < p_len; i++) {
		if (p_hit(p_src[i])) {
			return i;
		}
	}
	return -1;
}

// Membership in a small set of code points given as a String or as ASCII bytes.
template <typename C>
static _FORCE_INLINE_ bool _in_set(char32_t p_char, const C *p_set, int p_set_len) {
	for (int i = 0; i < p_set_len; i++) {
		if ((char32_t)(std::make_unsigned_t<C>)p_set[i] == p_char) {
			return true;
		}
	}
	return false;
}

String String::remove_char(char32_t p_what) const {
	if (p_what == 0) {
		return *this;
	}
	const auto hit = [p_what](char32_t c) { return c == p_what; };
	const int first = _first_where(get_data(), length(), hit);
	if (first < 0) {
		return *this;
	}
	return _copy_without(ptr(), length(), first, hit);
}

template <typename C>
static String _remove_chars_common(const String &p_string, const C *p_set, int p_set_len) {
	if (p_set_len == 0) {
		return p_string;
	}
	if (p_set_len == 1) {
		return p_string.remove_char((char32_t)(std::make_unsigned_t<C>)p_set[0]);
	}
	const auto hit = [p_set, p_set_len](char32_t c) { return _in_set(c, p_set, p_set_len); };
	const int first = _first_where(p_string.get_data(), p_string.length(), hit);
	if (first < 0) {
		return p_string;
	}
	return _copy_without(p_string.ptr(), p_string.length(), first, hit);
}

String String::remove_chars(const String &p_chars) const {
	return _remove_chars_common(*this, p_chars.get_data(), p_chars.length());
}

String String::remove_chars(const char *p_chars) const {
	return _remove_chars_common(*this, p_chars, p_chars ? (int)strlen(p_chars) : 0);
}

// The common worker of replace and replacen. p_key is a String or ASCII bytes; p_with is a String
// or Latin-1 bytes.
template <typename K, typename W>
static String _replace_common(const String &p_string, const K &p_key, int p_key_len, const W *p_with, int p_with_len, bool p_case_insensitive) {
	const int len = p_string.length();
	if (p_key_len == 0 || len == 0) {
		return p_string;
	}
	Vector<int> matches;
	int pos = p_case_insensitive ? p_string.findn(p_key, 0) : p_string.find(p_key, 0);
	while (pos >= 0) {
		ERR_FAIL_COND_V_MSG(pos > INT32_MAX - p_key_len, p_string, "Key length too long");
		matches.push_back(pos);
		pos += p_key_len;
		pos = p_case_insensitive ? p_string.findn(p_key, pos) : p_string.find(p_key, pos);
	}
	if (matches.is_empty()) {
		return p_string;
	}
	const int64_t new_len = len + (int64_t)matches.size() * (p_with_len - p_key_len);
	ERR_FAIL_COND_V(new_len >= INT32_MAX, p_string);
	if (new_len == 0) {
		return String();
	}
	char32_t *dst;
	String ret = _alloc_result((int)new_len, dst);
	const char32_t *src = p_string.ptr();
	int from = 0;
	for (const int match : matches) {
		memcpy(dst, src + from, (match - from) * sizeof(char32_t));
		dst += match - from;
		for (int i = 0; i < p_with_len; i++) {
			*dst++ = (char32_t)(std::make_unsigned_t<W>)p_with[i];
		}
		from = match + p_key_len;
	}
	memcpy(dst, src + from, (len - from) * sizeof(char32_t));
	return ret;
}

String String::replace(const String &p_key, const String &p_with) const {
	return _replace_common(*this, p_key, p_key.length(), p_with.get_data(), p_with.length(), false);
}

String String::replace(const char *p_key, const char *p_with) const {
	return _replace_common(*this, p_key, p_key ? (int)strlen(p_key) : 0, p_with ? p_with : "", p_with ? (int)strlen(p_with) : 0, false);
}

String String::replacen(const String &p_key, const String &p_with) const {
	return _replace_common(*this, p_key, p_key.length(), p_with.get_data(), p_with.length(), true);
}

String String::replacen(const char *p_key, const char *p_with) const {
	return _replace_common(*this, p_key, p_key ? (int)strlen(p_key) : 0, p_with ? p_with : "", p_with ? (int)strlen(p_with) : 0, true);
}

String String::replace_first(const String &p_key, const String &p_with) const {
	const int pos = find(p_key);
	if (pos < 0) {
		return *this;
	}
	const int len = length();
	const int key_len = p_key.length();
	const int with_len = p_with.length();
	const int64_t new_len = (int64_t)len - key_len + with_len;
	ERR_FAIL_COND_V(new_len >= INT32_MAX, *this);
	if (new_len == 0) {
		return String();
	}
	char32_t *dst;
	String ret = _alloc_result((int)new_len, dst);
	memcpy(dst, ptr(), pos * sizeof(char32_t));
	memcpy(dst + pos, p_with.get_data(), with_len * sizeof(char32_t));
	memcpy(dst + pos + with_len, ptr() + pos + key_len, (len - pos - key_len) * sizeof(char32_t));
	return ret;
}

String String::replace_first(const char *p_key, const char *p_with) const {
	return replace_first(String(p_key), String(p_with));
}

String String::replace_char(char32_t p_key, char32_t p_with) const {
	ERR_FAIL_COND_V_MSG(p_with == 0, *this, "`with` must not be the NUL character.");
	if (p_key == 0) {
		return *this;
	}
	const auto hit = [p_key](char32_t c) { return c == p_key; };
	const int first = _first_where(get_data(), length(), hit);
	if (first < 0) {
		return *this;
	}
	return _copy_replacing(ptr(), length(), first, p_with, hit);
}

template <typename C>
static String _replace_chars_common(const String &p_string, const C *p_set, int p_set_len, char32_t p_with) {
	if (p_set_len == 0) {
		return p_string;
	}
	if (p_set_len == 1) {
		return p_string.replace_char((char32_t)(std::make_unsigned_t<C>)p_set[0], p_with);
	}
	const auto hit = [p_set, p_set_len](char32_t c) { return _in_set(c, p_set, p_set_len); };
	const int first = _first_where(p_string.get_data(), p_string.length(), hit);
	if (first < 0) {
		return p_string;
	}
	return _copy_replacing(p_string.ptr(), p_string.length(), first, p_with, hit);
}

String String::replace_chars(const String &p_keys, char32_t p_with) const {
	ERR_FAIL_COND_V_MSG(p_with == 0, *this, "`with` must not be the NUL character.");
	return _replace_chars_common(*this, p_keys.get_data(), p_keys.length(), p_with);
}

String String::replace_chars(const char *p_keys, char32_t p_with) const {
	ERR_FAIL_COND_V_MSG(p_with == 0, *this, "`with` must not be the NUL character.");
	return _replace_chars_common(*this, p_keys, p_keys ? (int)strlen(p_keys) : 0, p_with);
}

String String::repeat(int p_count) const {
	ERR_FAIL_COND_V_MSG(p_count < 0, String(), "Parameter count should be a positive number.");
	if (p_count == 0 || is_empty()) {
		return String();
	}
	if (p_count == 1) {
		return *this;
	}
	const int len = length();
	const int64_t total = (int64_t)len * p_count;
	ERR_FAIL_COND_V(total >= INT32_MAX, String());
	char32_t *dst;
	String ret = _alloc_result((int)total, dst);
	memcpy(dst, ptr(), len * sizeof(char32_t));
	// Double the filled part until it covers the whole; the last copy takes only what is missing.
	int64_t filled = len;
	while (filled < total) {
		const int64_t chunk = MIN(filled, total - filled);
		memcpy(dst + filled, dst, chunk * sizeof(char32_t));
		filled += chunk;
	}
	return ret;
}

String String::reverse() const {
	const int len = length();
	if (len < 2) {
		return *this;
	}
	char32_t *dst;
	String ret = _alloc_result(len, dst);
	const char32_t *src = ptr();
	for (int i = 0; i < len; i++) {
		dst[i] = src[len - 1 - i];
	}
	return ret;
}

// Trimming.

String String::strip_edges(bool p_left, bool p_right) const {
	const int len = length();
	const char32_t *src = get_data();
	int beg = 0;
	int end = len;
	if (p_left) {
		while (beg < len && src[beg] <= ' ') {
			beg++;
		}
	}
	if (p_right) {
		while (end > beg && src[end - 1] <= ' ') {
			end--;
		}
	}
	if (beg == 0 && end == len) {
		return *this;
	}
	return substr(beg, end - beg);
}

String String::lstrip(const String &p_chars) const {
	const int len = length();
	const int set_len = p_chars.length();
	if (len == 0 || set_len == 0) {
		return *this;
	}
	const char32_t *src = ptr();
	int beg = 0;
	while (beg < len && _in_set(src[beg], p_chars.ptr(), set_len)) {
		beg++;
	}
	return beg == 0 ? *this : substr(beg);
}

String String::rstrip(const String &p_chars) const {
	const int len = length();
	const int set_len = p_chars.length();
	if (len == 0 || set_len == 0) {
		return *this;
	}
	const char32_t *src = ptr();
	int end = len;
	while (end > 0 && _in_set(src[end - 1], p_chars.ptr(), set_len)) {
		end--;
	}
	return end == len ? *this : left(end);
}

String String::trim_prefix(const String &p_prefix) const {
	if (!p_prefix.is_empty() && begins_with(p_prefix)) {
		return substr(p_prefix.length());
	}
	return *this;
}

String String::trim_prefix(const char *p_prefix) const {
	const int prefix_len = p_prefix ? (int)strlen(p_prefix) : 0;
	if (prefix_len > 0 && begins_with(p_prefix)) {
		return substr(prefix_len);
	}
	return *this;
}

String String::trim_suffix(const String &p_suffix) const {
	if (!p_suffix.is_empty() && ends_with(p_suffix)) {
		return left(length() - p_suffix.length());
	}
	return *this;
}

String String::trim_suffix(const char *p_suffix) const {
	const int suffix_len = p_suffix ? (int)strlen(p_suffix) : 0;
	if (suffix_len > 0 && ends_with(p_suffix)) {
		return left(length() - suffix_len);
	}
	return *this;
}

String String::strip_escapes() const {
	const auto hit = [](char32_t c) { return c < ' '; };
	const int first = _first_where(get_data(), length(), hit);
	if (first < 0) {
		return *this;
	}
	return _copy_without(ptr(), length(), first, hit);
}

// Lines and layout.

String String::indent(const String &p_prefix) const {
	const int len = length();
	const int prefix_len = p_prefix.length();
	if (len == 0 || prefix_len == 0) {
		return *this;
	}
	const char32_t *src = ptr();
	// Every line but a bare line feed gets the prefix; so does text after the last line feed.
	int prefixed = 0;
	int line_start = 0;
	for (int i = 0; i < len; i++) {
		if (src[i] == '\n') {
			prefixed += i > line_start ? 1 : 0;
			line_start = i + 1;
		}
	}
	prefixed += line_start < len ? 1 : 0;
	const int64_t total = len + (int64_t)prefixed * prefix_len;
	ERR_FAIL_COND_V(total >= INT32_MAX, *this);
	char32_t *dst;
	String ret = _alloc_result((int)total, dst);
	line_start = 0;
	for (int i = 0; i <= len; i++) {
		if (i < len && src[i] != '\n') {
			continue;
		}
		const int line_end = i < len ? i + 1 : len;
		if (line_end == line_start) {
			break;
		}
		if (i > line_start) {
			memcpy(dst, p_prefix.ptr(), prefix_len * sizeof(char32_t));
			dst += prefix_len;
		}
		memcpy(dst, src + line_start, (line_end - line_start) * sizeof(char32_t));
		dst += line_end - line_start;
		line_start = line_end;
	}
	return ret;
}

String String::dedent() const {
	const int len = length();
	const char32_t *src = get_data();
	String new_string;
	String common_indent;
	bool has_indent = false;
	bool has_text = false;
	int line_start = 0;
	int indent_stop = -1;
	for (int i = 0; i < len; i++) {
		const char32_t c = src[i];
		if (c == '\n') {
			if (has_text) {
				new_string += substr(indent_stop, i - indent_stop);
			}
			new_string += U'\n';
			has_text = false;
			line_start = i + 1;
			indent_stop = -1;
			continue;
		}
		if (has_text) {
			continue;
		}
		if (c > ' ') {
			has_text = true;
			if (!has_indent) {
				// The first line with text sets the indentation the others are measured against.
				has_indent = true;
				common_indent = substr(line_start, i - line_start);
				indent_stop = i;
			}
		}
		if (has_indent && indent_stop < 0) {
			const int j = i - line_start;
			if (j >= common_indent.length() || c != common_indent[j]) {
				indent_stop = i;
			}
		}
	}
	if (has_text) {
		new_string += substr(indent_stop);
	}
	return new_string;
}

// Puts p_pad repeated p_count times before (or after) the receiver, in one allocation.
static String _pad(const String &p_string, int p_count, const String &p_pad, bool p_left) {
	const int len = p_string.length();
	const int pad_len = p_pad.length();
	const int64_t total = len + (int64_t)p_count * pad_len;
	ERR_FAIL_COND_V(total >= INT32_MAX, p_string);
	char32_t *dst;
	String ret = _alloc_result((int)total, dst);
	// An empty string has no buffer; memcpy must not be handed its null pointer, even for 0 bytes.
	if (!p_left && len > 0) {
		memcpy(dst, p_string.ptr(), len * sizeof(char32_t));
		dst += len;
	}
	for (int i = 0; i < p_count; i++) {
		memcpy(dst, p_pad.ptr(), pad_len * sizeof(char32_t));
		dst += pad_len;
	}
	if (p_left) {
		memcpy(dst, p_string.get_data(), len * sizeof(char32_t));
	}
	return ret;
}

String String::lpad(int p_min_length, const String &p_character) const {
	const int len = length();
	if (len >= p_min_length || p_character.is_empty()) {
		return *this;
	}
	return _pad(*this, p_min_length - len, p_character, true);
}

String String::rpad(int p_min_length, const String &p_character) const {
	const int len = length();
	if (len >= p_min_length || p_character.is_empty()) {
		return *this;
	}
	return _pad(*this, p_min_length - len, p_character, false);
}

String String::quote(const String &p_quotechar) const {
	return p_quotechar + *this + p_quotechar;
}

String String::unquote() const {
	if (!is_quoted()) {
		return *this;
	}
	// A lone quote mark both begins and ends the text: nothing is left between.
	return length() <= 2 ? String() : substr(1, length() - 2);
}

String String::get_with_code_lines() const {
	const Vector<String> lines = split("\n");
	Vector<String> numbered;
	numbered.resize(lines.size());
	for (int64_t i = 0; i < lines.size(); i++) {
		numbered.write[i] = vformat("%4d | %s", i + 1, lines[i]);
	}
	return String("\n").join(numbered);
}
