// String core: construction, appending, comparison and hashing.
#include "core/string/ustring.h"

#include "core/string/print_string.h"
#include "core/string/vformat.h"

static_assert(sizeof(wchar_t) == 4, "wchar_t text is read as UTF-32.");

char32_t String::unicode_at(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, length(), 0);
	return ptr()[p_idx];
}

bool String::is_valid_string() const {
	const int l = length();
	const char32_t *src = get_data();
	for (int i = 0; i < l; i++) {
		const char32_t c = src[i];
		if (!((c > 0 && c < 0xd800) || (c >= 0xe000 && c <= 0x10ffff))) {
			return false;
		}
	}
	return true;
}

void String::print_unicode_error(const String &p_message, bool p_critical) {
	if (p_critical) {
		print_error(vformat(U"Unicode parsing error, some characters were replaced with \uFFFD (U+FFFD): %s", p_message));
	} else {
		print_error(vformat("Unicode parsing error: %s", p_message));
	}
}

// Grows the buffer for p_count more code points plus the terminator and returns where they go.
static char32_t *_append_room(CowData<char32_t> &p_cowdata, int64_t p_count) {
	const int64_t len = p_cowdata.size() ? p_cowdata.size() - 1 : 0;
	p_cowdata.resize(len + p_count + 1);
	char32_t *dst = p_cowdata.ptrw();
	dst[len + p_count] = 0;
	return dst + len;
}

void String::append_latin1(const Span<char> &p_cstr) {
	if (p_cstr.size() == 0) {
		return;
	}
	char32_t *dst = _append_room(_cowdata, p_cstr.size());
	const char *src = p_cstr.ptr();
	for (uint64_t i = 0; i < p_cstr.size(); i++) {
		const uint8_t c = (uint8_t)src[i];
		if (unlikely(c == 0)) {
			print_unicode_error("Unexpected NUL character", true);
			dst[i] = _replacement_char;
		} else {
			dst[i] = c;
		}
	}
}

Error String::append_utf32(const Span<char32_t> &p_cstr) {
	if (p_cstr.size() == 0) {
		return OK;
	}
	char32_t *dst = _append_room(_cowdata, p_cstr.size());
	const char32_t *src = p_cstr.ptr();
	Error error = OK;
	for (uint64_t i = 0; i < p_cstr.size(); i++) {
		const char32_t c = src[i];
		if (unlikely(c == 0)) {
			print_unicode_error("Unexpected NUL character", true);
			dst[i] = _replacement_char;
			error = ERR_PARSE_ERROR;
		} else if (unlikely(c >= 0xd800 && c <= 0xdfff)) {
			print_unicode_error("Unpaired surrogate (" + num_uint64(c, 16) + ")", true);
			dst[i] = _replacement_char;
			error = ERR_PARSE_ERROR;
		} else if (unlikely(c > 0x10ffff)) {
			print_unicode_error("Invalid unicode codepoint (" + num_uint64(c, 16) + ")", true);
			dst[i] = _replacement_char;
			error = ERR_PARSE_ERROR;
		} else {
			dst[i] = c;
		}
	}
	return error;
}

void String::append_utf32_unchecked(const Span<char32_t> &p_cstr) {
	if (p_cstr.size() == 0) {
		return;
	}
	char32_t *dst = _append_room(_cowdata, p_cstr.size());
	memcpy(dst, p_cstr.ptr(), p_cstr.size() * sizeof(char32_t));
}

String::String(const char *p_cstr, int p_clip_to_len) {
	if (!p_cstr) {
		return;
	}
	int64_t len = 0;
	while ((p_clip_to_len < 0 || len < p_clip_to_len) && p_cstr[len]) {
		len++;
	}
	append_latin1(Span(p_cstr, len));
}

String::String(const wchar_t *p_wstr) {
	if (!p_wstr) {
		return;
	}
	append_utf32(Span((const char32_t *)p_wstr, std::char_traits<wchar_t>::length(p_wstr)));
}

String::String(const char32_t *p_cstr) {
	if (!p_cstr) {
		return;
	}
	append_utf32(Span(p_cstr, std::char_traits<char32_t>::length(p_cstr)));
}

String::String(const char32_t *p_cstr, int p_clip_to_len) {
	if (!p_cstr) {
		return;
	}
	int64_t len = 0;
	while ((p_clip_to_len < 0 || len < p_clip_to_len) && p_cstr[len]) {
		len++;
	}
	append_utf32(Span(p_cstr, len));
}

// Comparison.

bool String::operator==(const String &p_str) const {
	if (length() != p_str.length()) {
		return false;
	}
	if (is_empty()) {
		return true;
	}
	return memcmp(ptr(), p_str.ptr(), length() * sizeof(char32_t)) == 0;
}

bool String::operator==(const Span<char32_t> &p_strange) const {
	if ((uint64_t)length() != p_strange.size()) {
		return false;
	}
	return p_strange.size() == 0 || memcmp(ptr(), p_strange.ptr(), p_strange.size() * sizeof(char32_t)) == 0;
}

bool String::operator==(const char *p_str) const {
	if (!p_str) {
		return is_empty();
	}
	const int len = length();
	const char32_t *a = get_data();
	for (int i = 0; i < len; i++) {
		if (p_str[i] == 0 || a[i] != (char32_t)(uint8_t)p_str[i]) {
			return false;
		}
	}
	return p_str[len] == 0;
}

bool String::operator==(const wchar_t *p_str) const {
	return *this == (const char32_t *)p_str;
}

bool String::operator==(const char32_t *p_str) const {
	if (!p_str) {
		return is_empty();
	}
	const int len = length();
	const char32_t *a = get_data();
	for (int i = 0; i < len; i++) {
		if (p_str[i] == 0 || a[i] != p_str[i]) {
			return false;
		}
	}
	return p_str[len] == 0;
}

// Walks both runs while equal; the first differing unit (as unsigned) decides.
template <typename L, typename R>
static bool _less_than(const L *p_a, const R *p_b) {
	while (true) {
		const uint32_t a = (uint32_t)*p_a;
		const uint32_t b = (uint32_t)*p_b;
		if (a != b || a == 0) {
			return a < b;
		}
		p_a++;
		p_b++;
	}
}

bool String::operator<(const char32_t *p_str) const {
	static const char32_t empty = 0;
	return _less_than(get_data(), p_str ? p_str : &empty);
}

bool String::operator<(const char *p_str) const {
	const uint8_t *b = (const uint8_t *)(p_str ? p_str : "");
	return _less_than(get_data(), b);
}

bool String::operator<(const wchar_t *p_str) const {
	return *this < (const char32_t *)p_str;
}

bool String::operator<(const String &p_str) const {
	return _less_than(get_data(), p_str.get_data());
}

bool String::operator<=(const String &p_str) const {
	return !(p_str < *this);
}

bool String::operator>(const String &p_str) const {
	return p_str < *this;
}

bool String::operator>=(const String &p_str) const {
	return !(*this < p_str);
}

bool operator==(const char *p_chr, const String &p_str) {
	return p_str == p_chr;
}

bool operator==(const wchar_t *p_chr, const String &p_str) {
	return p_str == p_chr;
}

bool operator!=(const char *p_chr, const String &p_str) {
	return !(p_str == p_chr);
}

bool operator!=(const wchar_t *p_chr, const String &p_str) {
	return !(p_str == p_chr);
}

// Concatenation.

String &String::operator+=(const String &p_str) {
	if (is_empty()) {
		// Share the right operand's buffer instead of copying it.
		*this = p_str;
		return *this;
	}
	append_utf32_unchecked(p_str.span());
	return *this;
}

String &String::operator+=(const char *p_str) {
	append_latin1(p_str);
	return *this;
}

String &String::operator+=(const wchar_t *p_str) {
	*this += String(p_str);
	return *this;
}

String &String::operator+=(const char32_t *p_str) {
	if (p_str) {
		append_utf32(Span(p_str, std::char_traits<char32_t>::length(p_str)));
	}
	return *this;
}

String &String::operator+=(char32_t p_char) {
	if (unlikely(p_char == 0 || (p_char >= 0xd800 && p_char <= 0xdfff) || p_char > 0x10ffff)) {
		append_utf32(Span(&p_char, 1)); // Reports and stores U+FFFD.
		return *this;
	}
	// Appending one character to a unique buffer with room is the common case of text building:
	// write in place instead of going through the general resize.
	char32_t *data = _cowdata._ptr;
	if (data != nullptr && CowData<char32_t>::_refc_of(data)->load(std::memory_order_relaxed) == 1) {
		CowData<char32_t>::USize *size = CowData<char32_t>::_size_of(data);
		// A reserved but empty block has no terminator yet (size 0): leave that to the general path.
		if (*size != 0 && *size < *CowData<char32_t>::_capacity_of(data)) {
			data[*size - 1] = p_char;
			data[*size] = 0;
			(*size)++;
			return *this;
		}
	}
	append_utf32_unchecked(Span(&p_char, 1));
	return *this;
}

String String::operator+(const String &p_str) const {
	String res = *this;
	res += p_str;
	return res;
}

String String::operator+(const char *p_char) const {
	String res = *this;
	res += p_char;
	return res;
}

String String::operator+(const wchar_t *p_char) const {
	String res = *this;
	res += p_char;
	return res;
}

String String::operator+(const char32_t *p_char) const {
	String res = *this;
	res += p_char;
	return res;
}

String String::operator+(char32_t p_char) const {
	String res = *this;
	res += p_char;
	return res;
}

String operator+(const char *p_chr, const String &p_str) {
	String tmp = p_chr;
	tmp += p_str;
	return tmp;
}

String operator+(const wchar_t *p_chr, const String &p_str) {
	String tmp = p_chr;
	tmp += p_str;
	return tmp;
}

String operator+(char32_t p_chr, const String &p_str) {
	return (String() + p_chr) + p_str;
}

// Hashing: djb2 over the code points (or unsigned bytes).

template <typename H, typename C>
static _FORCE_INLINE_ H _djb2(const C *p_str) {
	H h = 5381;
	for (; *p_str; p_str++) {
		h = h * 33 + (H)(std::make_unsigned_t<C>)*p_str;
	}
	return h;
}

template <typename H, typename C>
static _FORCE_INLINE_ H _djb2(const C *p_str, int p_len) {
	H h = 5381;
	for (int i = 0; i < p_len; i++) {
		h = h * 33 + (H)(std::make_unsigned_t<C>)p_str[i];
	}
	return h;
}

uint32_t String::hash() const {
	return _djb2<uint32_t>(get_data(), length());
}

uint64_t String::hash64() const {
	return _djb2<uint64_t>(get_data(), length());
}

uint32_t String::hash(const char *p_cstr) {
	return _djb2<uint32_t>(p_cstr ? p_cstr : "");
}

uint32_t String::hash(const char *p_cstr, int p_len) {
	return p_cstr ? _djb2<uint32_t>(p_cstr, p_len) : 5381;
}

uint32_t String::hash(const wchar_t *p_cstr) {
	return p_cstr ? _djb2<uint32_t>((const char32_t *)p_cstr) : 5381;
}

uint32_t String::hash(const wchar_t *p_cstr, int p_len) {
	return p_cstr ? _djb2<uint32_t>((const char32_t *)p_cstr, p_len) : 5381;
}

uint32_t String::hash(const char32_t *p_cstr) {
	return p_cstr ? _djb2<uint32_t>(p_cstr) : 5381;
}

uint32_t String::hash(const char32_t *p_cstr, int p_len) {
	return p_cstr ? _djb2<uint32_t>(p_cstr, p_len) : 5381;
}
