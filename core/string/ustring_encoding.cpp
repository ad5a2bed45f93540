// String encodings: UTF-8, ASCII. (Provisional decoder: replaced by the full validating one.)
#include "core/string/ustring.h"

CharString String::utf8() const {
	const int l = length();
	if (!l) {
		return CharString();
	}
	const char32_t *d = ptr();
	int64_t fl = 0;
	for (int i = 0; i < l; i++) {
		const uint32_t c = d[i];
		fl += c <= 0x7f ? 1 : c <= 0x7ff ? 2 : c <= 0xffff ? 3 : c <= 0x10ffff ? 4 : 3;
	}
	CharString utf8s;
	utf8s.resize(fl + 1);
	uint8_t *cdst = (uint8_t *)utf8s.ptrw();
	for (int i = 0; i < l; i++) {
		uint32_t c = d[i];
		if (c > 0x10ffff) {
			c = 0xfffd;
		}
		if (c <= 0x7f) {
			*cdst++ = (uint8_t)c;
		} else if (c <= 0x7ff) {
			*cdst++ = (uint8_t)(0xc0 | (c >> 6));
			*cdst++ = (uint8_t)(0x80 | (c & 0x3f));
		} else if (c <= 0xffff) {
			*cdst++ = (uint8_t)(0xe0 | (c >> 12));
			*cdst++ = (uint8_t)(0x80 | ((c >> 6) & 0x3f));
			*cdst++ = (uint8_t)(0x80 | (c & 0x3f));
		} else {
			*cdst++ = (uint8_t)(0xf0 | (c >> 18));
			*cdst++ = (uint8_t)(0x80 | ((c >> 12) & 0x3f));
			*cdst++ = (uint8_t)(0x80 | ((c >> 6) & 0x3f));
			*cdst++ = (uint8_t)(0x80 | (c & 0x3f));
		}
	}
	*cdst = 0;
	return utf8s;
}

Error String::append_utf8(const char *p_utf8, int p_len, bool p_skip_cr) {
	if (!p_utf8) {
		return ERR_INVALID_DATA;
	}
	const uint8_t *s = (const uint8_t *)p_utf8;
	const int64_t len = p_len < 0 ? (int64_t)strlen(p_utf8) : p_len;
	String out;
	out.resize(len + 1);
	char32_t *dst = out.ptrw();
	int64_t n = 0;
	Error err = OK;
	for (int64_t i = 0; i < len;) {
		uint32_t c = s[i];
		int extra = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
		if (extra < 0 || i + extra >= len) {
			dst[n++] = _replacement_char;
			err = ERR_INVALID_DATA;
			i++;
			continue;
		}
		c = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
		bool ok = true;
		for (int k = 1; k <= extra; k++) {
			if ((s[i + k] & 0xc0) != 0x80) {
				ok = false;
				break;
			}
			c = (c << 6) | (s[i + k] & 0x3f);
		}
		if (!ok) {
			dst[n++] = _replacement_char;
			err = ERR_INVALID_DATA;
			i++;
			continue;
		}
		i += extra + 1;
		if (p_skip_cr && c == '\r') {
			continue;
		}
		if (c == 0) {
			break;
		}
		dst[n++] = c;
	}
	dst[n] = 0;
	out.resize(n + 1);
	append_utf32_unchecked(Span(out.ptr(), n));
	return err;
}

CharString String::ascii(bool p_allow_extended) const {
	if (!length()) {
		return CharString();
	}
	CharString cs;
	cs.resize(size());
	char *dst = cs.ptrw();
	for (int i = 0; i < length(); i++) {
		const char32_t c = ptr()[i];
		dst[i] = (c <= (p_allow_extended ? 0xffu : 0x7fu)) ? (char)c : '?';
	}
	dst[length()] = 0;
	return cs;
}

Error String::append_ascii(const Span<char> &p_range) {
	if (p_range.size() == 0) {
		return OK;
	}
	String tmp;
	tmp.resize(p_range.size() + 1);
	char32_t *dst = tmp.ptrw();
	Error err = OK;
	for (uint64_t i = 0; i < p_range.size(); i++) {
		const uint8_t c = (uint8_t)p_range[i];
		if (c > 0x7f || c == 0) {
			dst[i] = _replacement_char;
			err = ERR_PARSE_ERROR;
		} else {
			dst[i] = c;
		}
	}
	append_utf32_unchecked(Span(tmp.ptr(), p_range.size()));
	return err;
}
