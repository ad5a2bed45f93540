// Fuzz target: UTF-16 units decoded into a String, in both byte orders, with and without a length.
//
// Input: one settings byte (bit 0: default little-endian, bit 1: read up to a terminating 0
// instead of by length), then the units as raw bytes in pairs.
#include "fuzz/fuzz_support.h"

#include <bit>
#include <cstring>

static char16_t swap_unit(char16_t p_unit) {
	return (char16_t)((p_unit << 8) | (p_unit >> 8));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1 || p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const bool little_endian = p_data[0] & 1;
	const bool terminated = p_data[0] & 2;
	const int count = (int)((p_size - 1) / 2);

	// A buffer of its own: the units must be aligned, and a terminated read needs the 0 at the end.
	char16_t *units = (char16_t *)malloc(((size_t)count + 1) * sizeof(char16_t));
	memcpy(units, p_data + 1, (size_t)count * sizeof(char16_t));
	units[count] = 0;

	String decoded;
	const Error err = decoded.append_utf16(units, terminated ? -1 : count, little_endian);
	FUZZ_CHECK(err == OK || err == ERR_PARSE_ERROR);
	// Unpaired surrogates become U+FFFD: the result never holds one.
	FUZZ_CHECK(decoded.is_valid_string());

	// The units as read, in machine order, after a byte-order mark and up to the first 0.
	constexpr bool machine_little_endian = std::endian::native == std::endian::little;
	bool swap = little_endian != machine_little_endian;
	int from = 0;
	if (count > 0 && (units[0] == 0xfeff || units[0] == 0xfffe)) {
		swap = units[0] == 0xfffe;
		from = 1;
	}
	int to = from;
	while (to < count && units[to] != 0) {
		to++;
	}

	// Encoding gives machine order: undamaged input comes back unit for unit.
	const Char16String encoded = decoded.utf16();
	if (err == OK) {
		FUZZ_CHECK(encoded.length() == to - from);
		for (int i = from; i < to; i++) {
			const char16_t expected = swap ? swap_unit(units[i]) : units[i];
			FUZZ_CHECK(encoded.get_data()[i - from] == expected);
		}
	}
	// Valid text survives a second decoding, except that a leading U+FEFF reads back as a
	// byte-order mark and is dropped, and a leading U+FFFE as the mark of the other byte order.
	String again;
	const Error again_err = again.append_utf16(encoded.get_data(), (int)encoded.length(), machine_little_endian);
	if (!decoded.is_empty() && decoded[0] == 0xfffe) {
		// Nothing to compare: the rest was read in the other byte order.
		FUZZ_CHECK(again.is_valid_string());
	} else if (!decoded.is_empty() && decoded[0] == 0xfeff) {
		FUZZ_CHECK(again_err == OK);
		FUZZ_CHECK(again.length() == decoded.length() - 1);
		FUZZ_CHECK(memcmp(again.get_data(), decoded.get_data() + 1, again.length() * sizeof(char32_t)) == 0);
	} else {
		FUZZ_CHECK(again_err == OK);
		FUZZ_CHECK(again == decoded);
	}

	// The opposite order, marked as such, decodes to the same text.
	if (count > 0) {
		for (int i = 0; i < count; i++) {
			units[i] = swap_unit(units[i]);
		}
		String swapped;
		const Error swapped_err = swapped.append_utf16(units, terminated ? -1 : count, !little_endian);
		FUZZ_CHECK(swapped_err == err);
		FUZZ_CHECK(swapped == decoded);
	}
	free(units);
	return 0;
}
