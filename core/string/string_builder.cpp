// StringBuilder: recording pieces and joining them into one buffer of the final size.
#include "core/string/string_builder.h"

StringBuilder &StringBuilder::append(const String &p_string) {
	if (p_string.is_empty()) {
		return *this;
	}
	ERR_FAIL_COND_V_MSG(p_string.length() > INT32_MAX - 1 - string_length, *this, "The text would exceed the longest String.");
	strings.push_back(p_string);
	appended_strings.push_back(-1);
	string_length += p_string.length();
	return *this;
}

StringBuilder &StringBuilder::append(const char *p_cstring) {
	const size_t len = p_cstring ? strlen(p_cstring) : 0;
	ERR_FAIL_COND_V_MSG(len > (size_t)(INT32_MAX - 1 - string_length), *this, "The text would exceed the longest String.");
	// A null pointer is kept as an empty piece, so joining never reads through it.
	c_strings.push_back(p_cstring ? p_cstring : "");
	appended_strings.push_back((int32_t)len);
	string_length += (int32_t)len;
	return *this;
}

String StringBuilder::as_string() const {
	if (string_length == 0) {
		return String();
	}
	String text;
	ERR_FAIL_COND_V(text.resize_uninitialized(string_length + 1) != OK, String());
	char32_t *dst = text.ptrw();

	uint32_t string_index = 0;
	uint32_t c_string_index = 0;
	int64_t pos = 0;
	for (const int32_t len : appended_strings) {
		if (len == -1) {
			const String &piece = strings[string_index++];
			memcpy(dst + pos, piece.ptr(), piece.length() * sizeof(char32_t));
			pos += piece.length();
		} else {
			const uint8_t *piece = (const uint8_t *)c_strings[c_string_index++];
			for (int32_t j = 0; j < len; j++) {
				dst[pos + j] = piece[j];
			}
			pos += len;
		}
	}
	dst[pos] = 0;
	return text;
}
