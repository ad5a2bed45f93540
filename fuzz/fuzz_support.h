// Shared helpers of the fuzz targets: quiet start-up, invariant checks that stop the run, and
// turning bytes into text.
#pragma once

#include "core/core_globals.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken invariant is a finding like a crash: say which one and abort, so the fuzzer keeps the
// input. The message goes through the sanitizer's report stream, which stays open when the fuzzer
// silences the program's own output.
#define FUZZ_CHECK(m_cond)                                                                                              \
	do {                                                                                                                \
		if (!(m_cond)) {                                                                                                \
			char fuzz_message[512];                                                                                     \
			snprintf(fuzz_message, sizeof(fuzz_message), "FUZZ_CHECK failed: %s (%s:%d)", #m_cond, __FILE__, __LINE__); \
			__sanitizer_report_error_summary(fuzz_message);                                                             \
			abort();                                                                                                    \
		}                                                                                                               \
	} while (0)

// Called from each target's LLVMFuzzerInitialize. Bad input is reported line by line; printing
// those lines would cost more than the reading under test, so printing is switched off.
inline void fuzz_init() {
	CoreGlobals::print_line_enabled = false;
	CoreGlobals::print_error_enabled = false;
}

// The bytes read as UTF-8, the way text from files and scripts reaches the engine.
inline String fuzz_text(const uint8_t *p_data, size_t p_size) {
	return String::utf8((const char *)p_data, (int)p_size);
}

// The bytes as an engine byte array: a file registered in memory, or a buffer a reader copies from.
inline Vector<uint8_t> fuzz_bytes(const uint8_t *p_data, size_t p_size) {
	Vector<uint8_t> bytes;
	bytes.resize(int64_t(p_size));
	if (p_size) {
		memcpy(bytes.ptrw(), p_data, p_size);
	}
	return bytes;
}

// Splits the input at its first 0 byte: the text before it and the text after it (empty when there is none).
inline void fuzz_split(const uint8_t *p_data, size_t p_size, String &r_first, String &r_second) {
	size_t cut = 0;
	while (cut < p_size && p_data[cut] != 0) {
		cut++;
	}
	r_first = fuzz_text(p_data, cut);
	r_second = cut < p_size ? fuzz_text(p_data + cut + 1, p_size - cut - 1) : String();
}

// Reads an opened file to its end in small requests: every read within the request, and never
// more in total than the file's length.
template <typename FileRef>
inline void fuzz_read_through(const FileRef &p_file) {
	uint8_t buffer[1024];
	const uint64_t length = p_file->get_length();
	uint64_t total = 0;
	while (total <= length) {
		const uint64_t got = p_file->get_buffer(buffer, sizeof(buffer));
		if (got == 0 || got == UINT64_MAX) {
			break;
		}
		FUZZ_CHECK(got <= sizeof(buffer));
		total += got;
	}
	FUZZ_CHECK(total <= length);
}
