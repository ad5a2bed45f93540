// Numbers in text: integers and reals written and parsed.
#include "core/string/ustring.h"

String String::num_uint64(uint64_t p_num, int p_base, bool p_capitalize_hex) {
	ERR_FAIL_COND_V_MSG(p_base < 2 || p_base > 36, "", "Cannot convert to base " + num_int64(p_base) + ", since the value is " + (p_base < 2 ? "less than 2." : "greater than 36."));
	char32_t buf[65];
	int pos = 64;
	buf[pos] = 0;
	do {
		const uint32_t digit = (uint32_t)(p_num % (uint64_t)p_base);
		buf[--pos] = digit < 10 ? U'0' + digit : (p_capitalize_hex ? U'A' : U'a') + digit - 10;
		p_num /= (uint64_t)p_base;
	} while (p_num);
	String s;
	s.append_utf32_unchecked(Span(buf + pos, 64 - pos));
	return s;
}

String String::num_int64(int64_t p_num, int p_base, bool p_capitalize_hex) {
	ERR_FAIL_COND_V_MSG(p_base < 2 || p_base > 36, "", "Cannot convert to base " + num_uint64((uint64_t)p_base) + ", since the value is " + (p_base < 2 ? "less than 2." : "greater than 36."));
	if (p_num >= 0) {
		return num_uint64((uint64_t)p_num, p_base, p_capitalize_hex);
	}
	// Negate in unsigned arithmetic so INT64_MIN has a magnitude.
	return "-" + num_uint64(0 - (uint64_t)p_num, p_base, p_capitalize_hex);
}

String itos(int64_t p_val) {
	return String::num_int64(p_val);
}

String uitos(uint64_t p_val) {
	return String::num_uint64(p_val);
}
