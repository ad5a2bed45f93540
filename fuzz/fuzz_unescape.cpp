// Fuzz target: escaped and path text read back: c_unescape, xml_unescape, uri_decode,
// uri_file_decode and simplify_path.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const String text = fuzz_text(p_data, p_size);

	const String c_plain = text.c_unescape();
	FUZZ_CHECK(c_plain.length() <= text.length());

	// References resolve to any 32-bit value, valid code point or not: the encoders must still
	// write something that decodes to valid text.
	const String xml_plain = text.xml_unescape();
	FUZZ_CHECK(xml_plain.length() <= text.length());
	const CharString xml_utf8 = xml_plain.utf8();
	FUZZ_CHECK(String::utf8(xml_utf8.get_data(), (int)xml_utf8.length()).is_valid_string());
	const Char16String xml_utf16 = xml_plain.utf16();
	String xml_again;
	xml_again.append_utf16(xml_utf16.get_data(), (int)xml_utf16.length());
	FUZZ_CHECK(xml_again.is_valid_string());
	// Escaping then unescaping gives back the text.
	FUZZ_CHECK(text.xml_escape(true).xml_unescape() == text);
	FUZZ_CHECK(text.xml_escape(false).xml_unescape() == text);

	const String uri_plain = text.uri_decode();
	FUZZ_CHECK(uri_plain.is_valid_string());
	const String file_plain = text.uri_file_decode();
	FUZZ_CHECK(file_plain.is_valid_string());
	FUZZ_CHECK(text.uri_encode().uri_decode() == text);
	FUZZ_CHECK(text.uri_encode().uri_file_decode() == text);

	// A simplified path is simplified already. A drive like "C:\" counts only while a "/"
	// follows it somewhere, so one more pass may still turn its backslash around; after that
	// nothing changes.
	const String simple = text.simplify_path().simplify_path();
	FUZZ_CHECK(simple.simplify_path() == simple);
	return 0;
}
