// String encodings: decoding ASCII, UTF-8 and UTF-16 into a String, and encoding back into buffers.
#include "core/string/ustring.h"

#include "core/string/vformat.h"

#include <bit>

static constexpr char32_t REPLACEMENT_CHAR = 0xfffd;

// Reports a decoding problem; "%x" in the format writes a value in lower-case hexadecimal.
template <typename... Values>
static void _report(bool p_critical, const char *p_format, const Values... p_values) {
	String::print_unicode_error(vformat(p_format, p_values...), p_critical);
}

// Appending: grow once for the worst case, decode straight into the buffer, shrink once.
// Returns where the new code points go, or nullptr when the buffer cannot grow.
static char32_t *_begin_append(String &p_str, int64_t p_old_len, int64_t p_max) {
	ERR_FAIL_COND_V(p_str.resize_uninitialized(p_old_len + p_max + 1) != OK, nullptr);
	return p_str.ptrw() + p_old_len;
}

static void _end_append(String &p_str, char32_t *p_dst, int64_t p_old_len, int64_t p_max, int64_t p_written) {
	p_dst[p_written] = 0;
	if (p_written < p_max) {
		p_str.resize_uninitialized(p_old_len + p_written + 1);
	}
}

Error String::append_ascii(const Span<char> &p_range) {
	if (p_range.size() == 0) {
		return OK;
	}
	const int64_t old_len = length();
	const int64_t count = (int64_t)p_range.size();
	char32_t *dst = _begin_append(*this, old_len, count);
	ERR_FAIL_NULL_V(dst, ERR_OUT_OF_MEMORY);
	Error err = OK;
	for (int64_t i = 0; i < count; i++) {
		const uint8_t c = (uint8_t)p_range[i];
		if (unlikely(c == 0)) {
			// A stray NUL is replaced but is not counted as damaged ASCII.
			print_unicode_error("Unexpected NUL character", true);
			dst[i] = REPLACEMENT_CHAR;
		} else if (unlikely(c >= 0x80)) {
			_report(true, "Invalid ASCII codepoint (%x)", c);
			dst[i] = REPLACEMENT_CHAR;
			err = ERR_INVALID_DATA;
		} else {
			dst[i] = c;
		}
	}
	_end_append(*this, dst, old_len, count, count);
	return err;
}

static _FORCE_INLINE_ bool _is_continuation(uint8_t p_byte) {
	return p_byte >= 0x80 && p_byte <= 0xbf;
}

Error String::append_utf8(const char *p_utf8, int p_len) {
	if (!p_utf8) {
		return ERR_INVALID_DATA;
	}
	const uint8_t *src = (const uint8_t *)p_utf8;
	// The byte-order mark is checked byte by byte so a shorter zero-terminated text is never overread.
	if ((p_len < 0 || p_len >= 3) && src[0] == 0xef && src[1] == 0xbb && src[2] == 0xbf) {
		src += 3;
		if (p_len >= 0) {
			p_len -= 3;
		}
	}
	// Decoding stops at the first 0 byte, so the input ends there whatever length was given.
	int64_t len;
	if (p_len < 0) {
		len = (int64_t)strlen((const char *)src);
	} else {
		const void *zero = memchr(src, 0, (size_t)p_len);
		len = zero ? (const uint8_t *)zero - src : p_len;
	}
	if (len == 0) {
		return OK;
	}

	const int64_t old_len = length();
	char32_t *dst = _begin_append(*this, old_len, len);
	ERR_FAIL_NULL_V(dst, ERR_OUT_OF_MEMORY);
	int64_t written = 0;
	bool damaged = false;
	// A bad sequence stores one U+FFFD and moves past only the bytes known to belong to it,
	// so a valid lead byte hidden behind a damaged one is still decoded.
	auto fail = [&](bool p_critical, const char *p_format, const auto... p_values) {
		_report(p_critical, p_format, p_values...);
		damaged = true;
	};

	int64_t i = 0;
	while (i < len) {
		const uint8_t b = src[i];
		if (b < 0x80) {
			dst[written++] = b;
			i++;
			continue;
		}
		// Bytes past the end read as 0, which is never a continuation byte.
		const uint8_t c1 = i + 1 < len ? src[i + 1] : 0;
		const uint8_t c2 = i + 2 < len ? src[i + 2] : 0;
		const uint8_t c3 = i + 3 < len ? src[i + 3] : 0;
		char32_t cp = REPLACEMENT_CHAR;
		int advance = 1;

		if (b >= 0xc0 && b <= 0xdf) {
			if (c1 == 0) {
				fail(true, "Missing %x UTF-8 continuation byte", b);
			} else if (!_is_continuation(c1)) {
				fail(false, "Byte %x is not a correct continuation byte after %x", c1, b);
			} else if (b < 0xc2) {
				fail(false, "Overlong encoding (%x %x)", b, c1);
			} else {
				cp = ((b & 0x1fu) << 6) | (c1 & 0x3fu);
				advance = 2;
			}
		} else if (b >= 0xe0 && b <= 0xef) {
			// These second-byte ranges exclude overlong forms and encoded surrogates.
			const uint8_t lo = b == 0xe0 ? 0xa0 : 0x80;
			const uint8_t hi = b == 0xed ? 0x9f : 0xbf;
			if (c1 == 0) {
				fail(true, "Missing %x UTF-8 continuation byte", b);
			} else if (c1 < lo || c1 > hi) {
				fail(false, "Byte %x is not a correct continuation byte after %x", c1, b);
			} else if (c2 == 0) {
				fail(true, "Missing %x %x UTF-8 continuation byte", b, c1);
			} else if (!_is_continuation(c2)) {
				fail(false, "Byte %x is not a correct continuation byte after %x %x", c2, b, c1);
				advance = 2;
			} else {
				cp = ((b & 0x0fu) << 12) | ((c1 & 0x3fu) << 6) | (c2 & 0x3fu);
				advance = 3;
			}
		} else if (b >= 0xf0 && b <= 0xf7) {
			// These second-byte ranges exclude overlong forms and values above U+10FFFF after F4.
			const uint8_t lo = b == 0xf0 ? 0x90 : 0x80;
			const uint8_t hi = b == 0xf4 ? 0x8f : 0xbf;
			if (c1 == 0) {
				fail(true, "Missing %x UTF-8 continuation byte", b);
			} else if (c1 < lo || c1 > hi) {
				fail(false, "Byte %x is not a correct continuation byte after %x", c1, b);
			} else if (c2 == 0) {
				fail(true, "Missing %x %x UTF-8 continuation byte", b, c1);
			} else if (!_is_continuation(c2)) {
				fail(false, "Byte %x is not a correct continuation byte after %x %x", c2, b, c1);
				advance = 2;
			} else if (c3 == 0) {
				fail(true, "Missing %x %x %x UTF-8 continuation byte", b, c1, c2);
			} else if (!_is_continuation(c3)) {
				fail(false, "Byte %x is not a correct continuation byte after %x %x %x", c3, b, c1, c2);
				advance = 3;
			} else {
				const uint32_t value = ((b & 0x07u) << 18) | ((c1 & 0x3fu) << 12) | ((c2 & 0x3fu) << 6) | (c3 & 0x3fu);
				if (value > 0x10ffff) {
					// Only the leads F5 to F7 get here; their continuation bytes are then read as leads.
					fail(true, "Invalid unicode codepoint (%d)", value);
				} else {
					cp = value;
					advance = 4;
				}
			}
		} else {
			fail(true, "Invalid UTF-8 leading byte (%x)", b);
		}
		dst[written++] = cp;
		i += advance;
	}

	_end_append(*this, dst, old_len, len, written);
	return damaged ? ERR_INVALID_DATA : OK;
}

static _FORCE_INLINE_ bool _is_lead_surrogate(char32_t p_unit) {
	return (p_unit & 0xfffffc00) == 0xd800;
}

static _FORCE_INLINE_ bool _is_trail_surrogate(char32_t p_unit) {
	return (p_unit & 0xfffffc00) == 0xdc00;
}

Error String::append_utf16(const char16_t *p_utf16, int p_len, bool p_default_little_endian) {
	if (!p_utf16) {
		return ERR_INVALID_DATA;
	}
	const char16_t *src = p_utf16;
	constexpr bool machine_little_endian = std::endian::native == std::endian::little;
	bool swap = p_default_little_endian != machine_little_endian;
	if (p_len != 0) {
		// A byte-order mark overrides the default; FFFE is FEFF written in the other order.
		if (src[0] == 0xfeff || src[0] == 0xfffe) {
			swap = src[0] == 0xfffe;
			src++;
			if (p_len > 0) {
				p_len--;
			}
		}
	}
	int64_t len = 0;
	while ((p_len < 0 || len < p_len) && src[len] != 0) {
		len++;
	}
	if (len == 0) {
		return OK;
	}

	auto unit_at = [&](int64_t p_idx) -> char32_t {
		const char16_t u = src[p_idx];
		return swap ? (char16_t)((u << 8) | (u >> 8)) : u;
	};

	const int64_t old_len = length();
	char32_t *dst = _begin_append(*this, old_len, len);
	ERR_FAIL_NULL_V(dst, ERR_OUT_OF_MEMORY);
	int64_t written = 0;
	bool damaged = false;
	// A surrogate that is not half of a pair is not a code point: it is replaced like any other
	// damaged unit, so a decoded string never holds surrogates.
	int64_t i = 0;
	while (i < len) {
		const char32_t u = unit_at(i);
		if (_is_lead_surrogate(u)) {
			if (i + 1 == len) {
				_report(true, "Unpaired lead surrogate (%x [eol])", u);
				dst[written++] = REPLACEMENT_CHAR;
				damaged = true;
				i++;
				continue;
			}
			const char32_t next = unit_at(i + 1);
			if (_is_trail_surrogate(next)) {
				dst[written++] = ((u - 0xd800) << 10) + (next - 0xdc00) + 0x10000;
				i += 2;
				continue;
			}
			_report(true, "Unpaired lead surrogate (%x [trail?] %x)", u, next);
			dst[written++] = REPLACEMENT_CHAR;
			damaged = true;
			i++;
		} else if (_is_trail_surrogate(u)) {
			_report(true, "Unpaired trail surrogate (%x [lead?] %x)", i > 0 ? unit_at(i - 1) : 0, u);
			dst[written++] = REPLACEMENT_CHAR;
			damaged = true;
			i++;
		} else {
			dst[written++] = u;
			i++;
		}
	}

	_end_append(*this, dst, old_len, len, written);
	return damaged ? ERR_PARSE_ERROR : OK;
}

CharString String::ascii(bool p_allow_extended) const {
	const int len = length();
	if (!len) {
		return CharString();
	}
	const char32_t limit = p_allow_extended ? 0x100 : 0x80;
	CharString cs;
	cs.resize(len + 1);
	char *out = cs.ptrw();
	const char32_t *src = ptr();
	for (int i = 0; i < len; i++) {
		const char32_t c = src[i];
		if (c < limit) {
			out[i] = (char)(uint8_t)c;
		} else {
			_report(false, "Invalid unicode codepoint (%x), cannot represent as ASCII/Latin-1", c);
			out[i] = ' ';
		}
	}
	out[len] = 0;
	return cs;
}

// Bytes needed for one code point. Values beyond U+10FFFF still get the long forms so that text
// built unchecked survives a round trip; only those no form can hold fall back to U+FFFD.
static int _utf8_length(char32_t p_char) {
	if (p_char < 0x80) {
		return 1;
	} else if (p_char < 0x800) {
		return 2;
	} else if (p_char < 0x10000) {
		return 3;
	} else if (p_char < 0x200000) {
		return 4;
	} else if (p_char < 0x80000000) {
		_report(false, "Invalid unicode codepoint (%x)", p_char);
		return p_char < 0x4000000 ? 5 : 6;
	}
	_report(true, "Invalid unicode codepoint (%x), cannot represent as UTF-8", p_char);
	return 3;
}

CharString String::utf8(Vector<uint8_t> *r_ch_length_map) const {
	const int len = length();
	if (r_ch_length_map) {
		r_ch_length_map->resize(len);
	}
	if (!len) {
		return CharString();
	}
	const char32_t *src = ptr();
	uint8_t *lengths = r_ch_length_map ? r_ch_length_map->ptrw() : nullptr;
	int64_t total = 0;
	for (int i = 0; i < len; i++) {
		const int l = _utf8_length(src[i]);
		if (lengths) {
			lengths[i] = (uint8_t)l;
		}
		total += l;
	}

	CharString cs;
	ERR_FAIL_COND_V(cs.resize(total + 1) != OK, CharString());
	uint8_t *out = (uint8_t *)cs.ptrw();
	for (int i = 0; i < len; i++) {
		const char32_t c = src[i];
		int tail;
		if (c < 0x80) {
			*out++ = (uint8_t)c;
			continue;
		} else if (c < 0x800) {
			*out++ = (uint8_t)(0xc0 | (c >> 6));
			tail = 1;
		} else if (c < 0x10000) {
			*out++ = (uint8_t)(0xe0 | (c >> 12));
			tail = 2;
		} else if (c < 0x200000) {
			*out++ = (uint8_t)(0xf0 | (c >> 18));
			tail = 3;
		} else if (c < 0x4000000) {
			*out++ = (uint8_t)(0xf8 | (c >> 24));
			tail = 4;
		} else if (c < 0x80000000) {
			*out++ = (uint8_t)(0xfc | (c >> 30));
			tail = 5;
		} else {
			_report(true, "Non scalar value (%x)", c);
			*out++ = 0xef;
			*out++ = 0xbf;
			*out++ = 0xbd;
			continue;
		}
		for (int k = tail - 1; k >= 0; k--) {
			*out++ = (uint8_t)(0x80 | ((c >> (6 * k)) & 0x3f));
		}
	}
	*out = 0;
	return cs;
}

Char16String String::utf16() const {
	const int len = length();
	if (!len) {
		return Char16String();
	}
	const char32_t *src = ptr();
	int64_t units = 0;
	for (int i = 0; i < len; i++) {
		const char32_t c = src[i];
		if (c <= 0xffff) {
			if (c >= 0xd800 && c <= 0xdfff) {
				// Kept as the single unit it is, so unchecked text survives a round trip.
				_report(false, "Unpaired surrogate (%x)", c);
			}
			units += 1;
		} else if (c <= 0x10ffff) {
			units += 2;
		} else {
			_report(true, "Invalid unicode codepoint (%x), cannot represent as UTF-16", c);
			units += 1;
		}
	}

	Char16String cs;
	ERR_FAIL_COND_V(cs.resize(units + 1) != OK, Char16String());
	char16_t *out = cs.ptrw();
	for (int i = 0; i < len; i++) {
		const char32_t c = src[i];
		if (c <= 0xffff) {
			*out++ = (char16_t)c;
		} else if (c <= 0x10ffff) {
			*out++ = (char16_t)((c >> 10) + 0xd7c0);
			*out++ = (char16_t)((c & 0x3ff) | 0xdc00);
		} else {
			*out++ = (char16_t)REPLACEMENT_CHAR;
		}
	}
	*out = 0;
	return cs;
}

// The bytes of a run, copied into a new array; empty input gives an empty array.
static Vector<uint8_t> _to_byte_array(const void *p_data, int64_t p_bytes) {
	Vector<uint8_t> bytes;
	if (p_bytes <= 0) {
		return bytes;
	}
	ERR_FAIL_COND_V(bytes.resize(p_bytes) != OK, Vector<uint8_t>());
	memcpy(bytes.ptrw(), p_data, (size_t)p_bytes);
	return bytes;
}

Vector<uint8_t> String::to_ascii_buffer() const {
	const CharString cs = ascii(false);
	return _to_byte_array(cs.get_data(), cs.length());
}

Vector<uint8_t> String::to_utf8_buffer() const {
	const CharString cs = utf8();
	return _to_byte_array(cs.get_data(), cs.length());
}

Vector<uint8_t> String::to_utf16_buffer() const {
	const Char16String cs = utf16();
	return _to_byte_array(cs.get_data(), cs.length() * (int64_t)sizeof(char16_t));
}

Vector<uint8_t> String::to_utf32_buffer() const {
	return _to_byte_array(get_data(), length() * (int64_t)sizeof(char32_t));
}

Vector<uint8_t> String::to_wchar_buffer() const {
	static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide text is UTF-32 on every supported platform.");
	return to_utf32_buffer();
}

// provisional: stands in for OS::string_to_multibyte until the OS layer provides it. The OS base
// class answers with an empty array, as this does.
static Vector<uint8_t> _os_string_to_multibyte(const String &p_encoding, const String &p_text) {
	(void)p_encoding;
	(void)p_text;
	return Vector<uint8_t>();
}

Vector<uint8_t> String::to_multibyte_char_buffer(const String &p_encoding) const {
	return _os_string_to_multibyte(p_encoding, *this);
}
