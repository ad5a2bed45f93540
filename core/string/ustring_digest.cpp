// Digests and hexadecimal text: MD5/SHA-1/SHA-256 of a string's UTF-8 bytes, hex encoding and decoding.
#include "core/string/ustring.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"

namespace {

// The digest of the UTF-8 bytes, without the terminating zero.
template <size_t N, Error (*Digest)(const uint8_t *, size_t, unsigned char *)>
Vector<uint8_t> utf8_digest(const String &p_text) {
	const CharString cs = p_text.utf8();
	Vector<uint8_t> out;
	out.resize(N);
	Digest(reinterpret_cast<const uint8_t *>(cs.get_data()), cs.length(), out.ptrw());
	return out;
}

// The value of a hexadecimal digit, or -1.
int hex_digit_value(char32_t p_c) {
	if (p_c >= '0' && p_c <= '9') {
		return int(p_c - '0');
	}
	if (p_c >= 'a' && p_c <= 'f') {
		return int(p_c - 'a') + 10;
	}
	if (p_c >= 'A' && p_c <= 'F') {
		return int(p_c - 'A') + 10;
	}
	return -1;
}

} // namespace

String String::hex_encode_buffer(const uint8_t *p_buffer, int p_len) {
	static const char hex[] = "0123456789abcdef";
	String ret;
	if (p_len <= 0) {
		return ret;
	}
	ret.resize_uninitialized(p_len * 2 + 1);
	char32_t *dst = ret.ptrw();
	for (int i = 0; i < p_len; i++) {
		dst[i * 2] = hex[p_buffer[i] >> 4];
		dst[i * 2 + 1] = hex[p_buffer[i] & 0xF];
	}
	dst[p_len * 2] = 0;
	return ret;
}

String String::md5(const uint8_t *p_md5) {
	return hex_encode_buffer(p_md5, 16);
}

String String::md5_text() const {
	const Vector<uint8_t> digest = md5_buffer();
	return hex_encode_buffer(digest.ptr(), digest.size());
}

String String::sha1_text() const {
	const Vector<uint8_t> digest = sha1_buffer();
	return hex_encode_buffer(digest.ptr(), digest.size());
}

String String::sha256_text() const {
	const Vector<uint8_t> digest = sha256_buffer();
	return hex_encode_buffer(digest.ptr(), digest.size());
}

Vector<uint8_t> String::md5_buffer() const {
	return utf8_digest<16, &CryptoCore::md5>(*this);
}

Vector<uint8_t> String::sha1_buffer() const {
	return utf8_digest<20, &CryptoCore::sha1>(*this);
}

Vector<uint8_t> String::sha256_buffer() const {
	return utf8_digest<32, &CryptoCore::sha256>(*this);
}

Vector<uint8_t> String::hex_decode() const {
	ERR_FAIL_COND_V_MSG(length() % 2 != 0, Vector<uint8_t>(), "Hexadecimal string of uneven length.");
	Vector<uint8_t> out;
	if (is_empty()) {
		return out;
	}
	const int count = length() / 2;
	out.resize(count);
	uint8_t *dst = out.ptrw();
	const char32_t *src = get_data();
	for (int i = 0; i < length(); i++) {
		const int v = hex_digit_value(src[i]);
		if (v < 0) {
			// Never hand back partial data.
			ERR_FAIL_V_MSG(Vector<uint8_t>(), String("Invalid hexadecimal character \"") + String(Span<char32_t>(src + i, 1)) + "\" at index " + itos(i) + ".");
		}
		if (i % 2 == 0) {
			dst[i / 2] = uint8_t(v << 4);
		} else {
			dst[i / 2] |= uint8_t(v);
		}
	}
	return out;
}
