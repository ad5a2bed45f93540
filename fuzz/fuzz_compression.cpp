// Fuzz target: every decompression mode of the compression helpers (FastLZ, Deflate, Zstandard,
// GZip, Brotli; fixed-size and growing output) and the delta decoder.
//
// The first byte picks the operation (its value modulo 8: 0-4 fixed-size decompression in that
// mode, 5 and 6 growing decompression as Deflate and GZip, 7 the delta decoder); the next two give
// the output capacity in bytes (for deltas: the length of the base). The rest is the compressed
// data (for deltas: the base, then the delta).
#include "fuzz/fuzz_support.h"

#include "core/io/compression.h"
#include "core/io/delta_encoding.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 3) {
		return 0;
	}
	const int op = p_data[0] % 8;
	const int64_t capacity = int64_t(p_data[1]) | (int64_t(p_data[2]) << 8);
	const uint8_t *src = p_data + 3;
	const int64_t src_size = int64_t(p_size) - 3;

	if (op <= Compression::MODE_BROTLI) {
		// The output buffer is exactly the capacity, so any write past it is caught.
		std::vector<uint8_t> out((size_t)capacity);
		const int64_t got = Compression::decompress(out.data(), capacity, src, src_size, Compression::Mode(op));
		FUZZ_CHECK(got <= capacity);
	} else if (op <= 6) {
		Vector<uint8_t> out;
		const int status = Compression::decompress_dynamic(&out, capacity, src, src_size, op == 5 ? Compression::MODE_DEFLATE : Compression::MODE_GZIP);
		FUZZ_CHECK(status <= 0 && status >= -5);
		FUZZ_CHECK(status != 0 || out.size() <= capacity);
		FUZZ_CHECK(status == 0 || out.is_empty() || status == -3 /* refused before decoding */);
	} else {
		const uint64_t base = uint64_t(capacity < src_size ? capacity : src_size);
		Vector<uint8_t> rebuilt;
		DeltaEncoding::decode_delta(Span<uint8_t>(src, base), Span<uint8_t>(src + base, uint64_t(src_size) - base), rebuilt);
	}
	return 0;
}
