// Fuzz target: numbers read from text (to_int, to_float, hex_to_int, bin_to_int and the checks).
//
// The input is the text; its first 8 bytes, when there are that many, also give an integer that
// the writers turn into text for the readers to read back.
#include "fuzz/fuzz_support.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const String text = fuzz_text(p_data, p_size);
	const int len = text.length();

	const int64_t lenient = text.to_int();
	const double real = text.to_float();
	text.hex_to_int();
	text.bin_to_int();
	const bool valid_int = text.is_valid_int();
	const bool valid_float = text.is_valid_float();
	text.is_valid_hex_number(true);
	text.is_valid_hex_number(false);
	text.is_numeric();

	// The raw forms: 8-bit text by length and up to a terminator, wide and 32-bit text.
	char *terminated = (char *)malloc(p_size + 1);
	memcpy(terminated, p_data, p_size);
	terminated[p_size] = 0;
	String::to_int(terminated, (int)p_size);
	String::to_int(terminated, -1);
	String::to_float(terminated);
	free(terminated);
	String::to_int((const wchar_t *)text.get_data(), len);
	const char32_t *end = nullptr;
	String::to_float(text.get_data(), &end);
	FUZZ_CHECK(end >= text.get_data() && end <= text.get_data() + len);
	const int64_t strict = String::to_int(text.get_data(), -1, true);
	String::to_int(text.get_data(), len, false);

	// What the checks accept, the parsers read whole.
	if (valid_int) {
		FUZZ_CHECK(valid_float);
		FUZZ_CHECK(lenient == strict);
	}
	if (valid_float) {
		FUZZ_CHECK(!std::isnan(real));
	}

	// Every integer written in base 10, 16 or 2 reads back as itself.
	if (p_size >= sizeof(int64_t)) {
		int64_t value;
		memcpy(&value, p_data, sizeof(value));
		FUZZ_CHECK(itos(value).to_int() == value);
		FUZZ_CHECK(String::to_int(itos(value).get_data(), -1, false) == value);
		FUZZ_CHECK(String::num_int64(value, 16).hex_to_int() == value);
		FUZZ_CHECK(("0x" + String::num_int64(value, 16, true)).hex_to_int() == value || value < 0);
		FUZZ_CHECK(String::num_int64(value, 2).bin_to_int() == value);
		FUZZ_CHECK(itos(value).is_valid_int());
	}
	return 0;
}
