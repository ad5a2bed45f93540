// Buffer compression over FastLZ (our own codec), zlib, Zstandard and the Brotli decoder.
#include "core/io/compression.h"

#include "core/error/error_macros.h"
#include "core/io/fastlz.h"
#include "core/io/zip_io.h"
#include "core/os/mutex.h"

#include <brotli/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <cstring>

int Compression::zlib_level = Z_DEFAULT_COMPRESSION;
int Compression::gzip_level = Z_DEFAULT_COMPRESSION;
int Compression::zstd_level = 3;
bool Compression::zstd_long_distance_matching = false;
int Compression::zstd_window_log_size = 27;
int Compression::gzip_chunk = 16384;

namespace {

#define FASTLZ_SIZE_LIMIT " 32-bit signed integers for sizes, which limits it to 2 GiB. Consider using Zstd instead."
#define FASTLZ_COMPRESS_MSG "Cannot compress a FastLZ/LZ77 file 2 GiB or larger. LZ77 supports larger files, but FastLZ's implementation uses" FASTLZ_SIZE_LIMIT
#define FASTLZ_DECOMPRESS_MSG "Cannot decompress a FastLZ/LZ77 file 2 GiB or larger. LZ77 supports larger files, but FastLZ's implementation uses" FASTLZ_SIZE_LIMIT
#define ZLIB_COMPRESS_MSG "Cannot compress a Deflate or GZip file 2 GiB or larger. Deflate and GZip are both limited to 4 GiB, and ZLib's implementation uses" FASTLZ_SIZE_LIMIT
#define ZLIB_DECOMPRESS_MSG "Cannot decompress a Deflate or GZip file 2 GiB or larger. Deflate and GZip are both limited to 4 GiB, and ZLib's implementation uses" FASTLZ_SIZE_LIMIT

// Inputs and outputs below this size go through a zero-filled block of this size, so every
// FastLZ block holds enough bytes to be encoded.
constexpr int FASTLZ_MIN_BLOCK = 16;

int window_bits(Compression::Mode p_mode) {
	return p_mode == Compression::MODE_DEFLATE ? 15 : 15 + 16;
}

// One decompression context shared by the process; rebuilt when the settings it was made under change.
struct ZstdDecoder {
	BinaryMutex mutex;
	ZSTD_DCtx *ctx = nullptr;
	bool long_distance_matching = false;
	int window_log = 0;

	~ZstdDecoder() {
		if (ctx) {
			ZSTD_freeDCtx(ctx);
		}
	}
};

ZstdDecoder &zstd_decoder() {
	static ZstdDecoder decoder;
	return decoder;
}

} // namespace

int64_t Compression::compress(uint8_t *p_dst, const uint8_t *p_src, int64_t p_src_size, Mode p_mode) {
	switch (p_mode) {
		case MODE_BROTLI: {
			ERR_FAIL_V_MSG(-1, "Only brotli decompression is supported.");
		}
		case MODE_FASTLZ: {
			ERR_FAIL_COND_V_MSG(p_src_size > 2147483647, -1, FASTLZ_COMPRESS_MSG);
			if (p_src_size < FASTLZ_MIN_BLOCK) {
				uint8_t block[FASTLZ_MIN_BLOCK] = {};
				if (p_src_size > 0) {
					memcpy(block, p_src, p_src_size);
				}
				return fastlz_compress(block, FASTLZ_MIN_BLOCK, p_dst);
			}
			return fastlz_compress(p_src, int(p_src_size), p_dst);
		}
		case MODE_DEFLATE:
		case MODE_GZIP: {
			ERR_FAIL_COND_V_MSG(p_src_size > 2147483647, -1, ZLIB_COMPRESS_MSG);
			const int level = p_mode == MODE_DEFLATE ? zlib_level : gzip_level;
			z_stream strm = {};
			strm.zalloc = zipio_alloc;
			strm.zfree = zipio_free;
			strm.opaque = Z_NULL;
			if (deflateInit2(&strm, level, Z_DEFLATED, window_bits(p_mode), 8, Z_DEFAULT_STRATEGY) != Z_OK) {
				return -1;
			}
			const uLong capacity = deflateBound(&strm, uLong(p_src_size));
			strm.avail_in = uInt(p_src_size);
			strm.next_in = const_cast<Bytef *>(p_src);
			strm.avail_out = uInt(capacity);
			strm.next_out = p_dst;
			deflate(&strm, Z_FINISH);
			const int64_t written = int64_t(capacity) - int64_t(strm.avail_out);
			deflateEnd(&strm);
			return written;
		}
		case MODE_ZSTD: {
			ZSTD_CCtx *cctx = ZSTD_createCCtx();
			ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, zstd_level);
			if (zstd_long_distance_matching) {
				ZSTD_CCtx_setParameter(cctx, ZSTD_c_enableLongDistanceMatching, 1);
				ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, zstd_window_log_size);
			}
			const size_t result = ZSTD_compressCCtx(cctx, p_dst, ZSTD_compressBound(size_t(p_src_size)), p_src, size_t(p_src_size), zstd_level);
			ZSTD_freeCCtx(cctx);
			return int64_t(result);
		}
	}
	ERR_FAIL_V(-1);
}

int64_t Compression::get_max_compressed_buffer_size(int64_t p_src_size, Mode p_mode) {
	switch (p_mode) {
		case MODE_BROTLI: {
			ERR_FAIL_V_MSG(-1, "Only brotli decompression is supported.");
		}
		case MODE_FASTLZ: {
			ERR_FAIL_COND_V_MSG(p_src_size > 2147483647, -1, FASTLZ_COMPRESS_MSG);
			const int64_t size = p_src_size + p_src_size * 6 / 100;
			return size < 66 ? 66 : size;
		}
		case MODE_DEFLATE:
		case MODE_GZIP: {
			ERR_FAIL_COND_V_MSG(p_src_size > 2147483647, -1, ZLIB_COMPRESS_MSG);
			z_stream strm = {};
			strm.zalloc = zipio_alloc;
			strm.zfree = zipio_free;
			strm.opaque = Z_NULL;
			if (deflateInit2(&strm, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits(p_mode), 8, Z_DEFAULT_STRATEGY) != Z_OK) {
				return -1;
			}
			const int64_t bound = int64_t(deflateBound(&strm, uLong(p_src_size)));
			deflateEnd(&strm);
			return bound;
		}
		case MODE_ZSTD: {
			return int64_t(ZSTD_compressBound(size_t(p_src_size)));
		}
	}
	ERR_FAIL_V(-1);
}

int64_t Compression::decompress(uint8_t *p_dst, int64_t p_dst_max_size, const uint8_t *p_src, int64_t p_src_size, Mode p_mode) {
	switch (p_mode) {
		case MODE_BROTLI: {
			size_t decoded_size = size_t(p_dst_max_size);
			const BrotliDecoderResult res = BrotliDecoderDecompress(size_t(p_src_size), p_src, &decoded_size, p_dst);
			ERR_FAIL_COND_V(res != BROTLI_DECODER_RESULT_SUCCESS, -1);
			return int64_t(decoded_size);
		}
		case MODE_FASTLZ: {
			ERR_FAIL_COND_V_MSG(p_dst_max_size > 2147483647, -1, FASTLZ_DECOMPRESS_MSG);
			const int src_size = p_src_size > 2147483647 ? 2147483647 : int(p_src_size);
			if (p_dst_max_size < FASTLZ_MIN_BLOCK) {
				uint8_t block[FASTLZ_MIN_BLOCK];
				fastlz_decompress(p_src, src_size, block, FASTLZ_MIN_BLOCK);
				if (p_dst_max_size > 0) {
					memcpy(p_dst, block, p_dst_max_size);
				}
				return p_dst_max_size;
			}
			return fastlz_decompress(p_src, src_size, p_dst, int(p_dst_max_size));
		}
		case MODE_DEFLATE:
		case MODE_GZIP: {
			ERR_FAIL_COND_V_MSG(p_dst_max_size > 2147483647, -1, ZLIB_DECOMPRESS_MSG);
			z_stream strm = {};
			strm.zalloc = zipio_alloc;
			strm.zfree = zipio_free;
			strm.opaque = Z_NULL;
			int err = inflateInit2(&strm, window_bits(p_mode));
			ERR_FAIL_COND_V(err != 0, -1);
			strm.avail_in = uInt(p_src_size > 0xFFFFFFFF ? 0xFFFFFFFF : p_src_size);
			strm.next_in = const_cast<Bytef *>(p_src);
			strm.avail_out = uInt(p_dst_max_size);
			strm.next_out = p_dst;
			err = inflate(&strm, Z_FINISH);
			const int64_t total = int64_t(strm.total_out);
			inflateEnd(&strm);
			ERR_FAIL_COND_V(err != 1, -1);
			return total;
		}
		case MODE_ZSTD: {
			ZstdDecoder &decoder = zstd_decoder();
			MutexLock lock(decoder.mutex);
			if (!decoder.ctx || decoder.long_distance_matching != zstd_long_distance_matching || decoder.window_log != zstd_window_log_size) {
				if (decoder.ctx) {
					ZSTD_freeDCtx(decoder.ctx);
				}
				decoder.ctx = ZSTD_createDCtx();
				if (zstd_long_distance_matching) {
					ZSTD_DCtx_setParameter(decoder.ctx, ZSTD_d_windowLogMax, zstd_window_log_size);
				}
				decoder.long_distance_matching = zstd_long_distance_matching;
				decoder.window_log = zstd_window_log_size;
			}
			return int64_t(ZSTD_decompressDCtx(decoder.ctx, p_dst, size_t(p_dst_max_size), p_src, size_t(p_src_size)));
		}
	}
	ERR_FAIL_V(-1);
}

namespace {

int decompress_dynamic_brotli(Vector<uint8_t> *p_dst_vect, int64_t p_max_dst_size, const uint8_t *p_src, int64_t p_src_size) {
	BrotliDecoderState *state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
	ERR_FAIL_NULL_V(state, -3);
	p_dst_vect->clear();

	size_t available_in = size_t(p_src_size);
	const uint8_t *next_in = p_src;
	size_t total_out = 0;
	BrotliDecoderResult result;
	do {
		const int64_t grown = p_dst_vect->size() + Compression::gzip_chunk;
		if (p_dst_vect->resize(grown) != OK) {
			BrotliDecoderDestroyInstance(state);
			p_dst_vect->clear();
			return -4;
		}
		size_t available_out = size_t(grown) - total_out;
		uint8_t *next_out = p_dst_vect->ptrw() + total_out;
		result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, &total_out);
		if (result == BROTLI_DECODER_RESULT_ERROR) {
			WARN_PRINT(BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state)));
			BrotliDecoderDestroyInstance(state);
			p_dst_vect->clear();
			return -3;
		}
		if (p_max_dst_size >= 0 && int64_t(total_out) > p_max_dst_size) {
			BrotliDecoderDestroyInstance(state);
			p_dst_vect->clear();
			return -5;
		}
		// All input given and the stream still unfinished: it was cut short.
		if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) {
			BrotliDecoderDestroyInstance(state);
			p_dst_vect->clear();
			return -3;
		}
	} while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);

	p_dst_vect->resize(int64_t(total_out));
	BrotliDecoderDestroyInstance(state);
	return 0;
}

int decompress_dynamic_zlib(Vector<uint8_t> *p_dst_vect, int64_t p_max_dst_size, const uint8_t *p_src, int64_t p_src_size, Compression::Mode p_mode) {
	z_stream strm = {};
	int err = inflateInit2(&strm, window_bits(p_mode));
	ERR_FAIL_COND_V(err != 0, -1);
	strm.avail_in = uInt(p_src_size > 0xFFFFFFFF ? 0xFFFFFFFF : p_src_size);
	strm.next_in = const_cast<Bytef *>(p_src);
	p_dst_vect->clear();

	const int chunk = Compression::gzip_chunk;
	int64_t out_mark = 0;
	do {
		if (p_dst_vect->resize(out_mark + chunk) != OK) {
			inflateEnd(&strm);
			p_dst_vect->clear();
			return Z_MEM_ERROR;
		}
		strm.next_out = p_dst_vect->ptrw() + out_mark;
		strm.avail_out = uInt(chunk);
		do {
			err = inflate(&strm, Z_SYNC_FLUSH);
			switch (err) {
				case Z_NEED_DICT:
					err = Z_DATA_ERROR;
					[[fallthrough]];
				case Z_STREAM_ERROR:
				case Z_DATA_ERROR:
				case Z_MEM_ERROR:
				case Z_BUF_ERROR:
					if (strm.msg) {
						WARN_PRINT(strm.msg);
					}
					inflateEnd(&strm);
					p_dst_vect->clear();
					return err;
				default:
					break;
			}
			// Bytes after the end of the stream are not data: inflate would answer the same end
			// again and again without consuming them.
		} while (err != Z_STREAM_END && strm.avail_out > 0 && strm.avail_in > 0);
		if (p_max_dst_size >= 0 && int64_t(strm.total_out) > p_max_dst_size) {
			inflateEnd(&strm);
			p_dst_vect->clear();
			return Z_BUF_ERROR;
		}
		out_mark += chunk;
	} while (err != Z_STREAM_END);

	p_dst_vect->resize(int64_t(strm.total_out));
	inflateEnd(&strm);
	return 0;
}

} // namespace

int Compression::decompress_dynamic(Vector<uint8_t> *p_dst_vect, int64_t p_max_dst_size, const uint8_t *p_src, int64_t p_src_size, Mode p_mode) {
	ERR_FAIL_COND_V(p_src_size <= 0, (-3));
	if (p_mode == MODE_BROTLI) {
		return decompress_dynamic_brotli(p_dst_vect, p_max_dst_size, p_src, p_src_size);
	}
	ERR_FAIL_COND_V(p_mode != MODE_DEFLATE && p_mode != MODE_GZIP, (-1));
	return decompress_dynamic_zlib(p_dst_vect, p_max_dst_size, p_src, p_src_size, p_mode);
}
