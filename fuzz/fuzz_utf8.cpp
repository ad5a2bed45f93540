// Fuzz target: UTF-8 bytes decoded into a String, by length and up to a terminating 0.
#include "fuzz/fuzz_support.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	String decoded;
	const Error err = decoded.append_utf8((const char *)p_data, (int)p_size);
	FUZZ_CHECK(err == OK || err == ERR_INVALID_DATA);
	// Damaged bytes become U+FFFD: whatever came in, the result is valid text.
	FUZZ_CHECK(decoded.is_valid_string());

	// The same bytes with a terminator instead of a length decode the same way.
	char *terminated = (char *)malloc(p_size + 1);
	memcpy(terminated, p_data, p_size);
	terminated[p_size] = 0;
	String by_terminator;
	FUZZ_CHECK(by_terminator.append_utf8(terminated, -1) == err);
	FUZZ_CHECK(by_terminator == decoded);

	// Appending keeps what was there.
	String appended = "prefix";
	appended.append_utf8(terminated, (int)p_size);
	FUZZ_CHECK(appended == "prefix" + decoded);
	free(terminated);

	// Valid text survives encoding and decoding again, except that a leading U+FEFF reads back as
	// a byte-order mark and is dropped. Undamaged input comes back byte for byte (minus a leading
	// byte-order mark, and up to the first 0 byte).
	const CharString encoded = decoded.utf8();
	String again;
	FUZZ_CHECK(again.append_utf8(encoded.get_data(), (int)encoded.length()) == OK);
	if (!decoded.is_empty() && decoded[0] == 0xfeff) {
		FUZZ_CHECK(again.length() == decoded.length() - 1);
		FUZZ_CHECK(memcmp(again.get_data(), decoded.get_data() + 1, again.length() * sizeof(char32_t)) == 0);
	} else {
		FUZZ_CHECK(again == decoded);
	}
	if (err == OK) {
		size_t from = 0;
		if (p_size >= 3 && p_data[0] == 0xef && p_data[1] == 0xbb && p_data[2] == 0xbf) {
			from = 3;
		}
		size_t to = from;
		while (to < p_size && p_data[to] != 0) {
			to++;
		}
		FUZZ_CHECK((size_t)encoded.length() == to - from);
		FUZZ_CHECK(memcmp(encoded.get_data(), p_data + from, to - from) == 0);
	}
	return 0;
}
