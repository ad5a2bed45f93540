// Whole-buffer compression in the FastLZ, Deflate, Zstandard, GZip and (decode-only) Brotli modes.
#pragma once

#include "core/templates/vector.h"
#include "core/typedefs.h"

class Compression {
public:
	// Stored by compressed files and exposed to scripts: the numbering is fixed.
	enum Mode : int32_t {
		MODE_FASTLZ,
		MODE_DEFLATE,
		MODE_ZSTD,
		MODE_GZIP,
		MODE_BROTLI,
	};

	// Copied in from the project settings at the end of their set-up; until then these apply.
	static int zlib_level;
	static int gzip_level;
	static int zstd_level;
	static bool zstd_long_distance_matching;
	static int zstd_window_log_size;
	static int gzip_chunk;

	static int64_t compress(uint8_t *p_dst, const uint8_t *p_src, int64_t p_src_size, Mode p_mode = MODE_ZSTD);
	static int64_t get_max_compressed_buffer_size(int64_t p_src_size, Mode p_mode = MODE_ZSTD);
	static int64_t decompress(uint8_t *p_dst, int64_t p_dst_max_size, const uint8_t *p_src, int64_t p_src_size, Mode p_mode = MODE_ZSTD);
	// Returns 0 or a zlib-style status (-1 mode/set-up, -2 stream, -3 data, -4 memory, -5 over the limit).
	static int decompress_dynamic(Vector<uint8_t> *p_dst_vect, int64_t p_max_dst_size, const uint8_t *p_src, int64_t p_src_size, Mode p_mode);
};
