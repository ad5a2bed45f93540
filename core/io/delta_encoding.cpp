// Delta encoding: a five-byte header, then the new data compressed with the old data as a raw prefix.
#include "core/io/delta_encoding.h"

#include "core/error/error_macros.h"
#include "core/string/ustring.h"
#include "core/string/vformat.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <cstring>

#define ERR_FAIL_ZSTD_V_MSG(m_result, m_retval, m_msg) \
	ERR_FAIL_COND_V_MSG(ZSTD_isError(m_result), m_retval, vformat("%s Zstandard reported error code %d: \"%s\".", m_msg, (int64_t)ZSTD_getErrorCode(m_result), ZSTD_getErrorString(ZSTD_getErrorCode(m_result))))

namespace {

// Frees the library context on every way out.
struct CompressContext {
	ZSTD_CCtx *ctx = ZSTD_createCCtx();
	~CompressContext() { ZSTD_freeCCtx(ctx); }
};

struct DecompressContext {
	ZSTD_DCtx *ctx = ZSTD_createDCtx();
	~DecompressContext() { ZSTD_freeDCtx(ctx); }
};

} // namespace

Error DeltaEncoding::encode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_new_data, Vector<uint8_t> &r_delta, int p_compression_level) {
	size_t zstd_result = ZSTD_compressBound(p_new_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Calculating compression bounds failed.");

	r_delta.reserve(int64_t(zstd_result) + DELTA_HEADER_SIZE);
	r_delta.resize(int64_t(zstd_result) + DELTA_HEADER_SIZE);
	uint8_t *out = r_delta.ptrw();
	memcpy(out, DELTA_MAGIC, 4);
	out[4] = DELTA_VERSION_NUMBER;

	CompressContext compress;
	zstd_result = ZSTD_CCtx_setParameter(compress.ctx, ZSTD_c_compressionLevel, p_compression_level);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting compression level failed.");
	zstd_result = ZSTD_CCtx_setPledgedSrcSize(compress.ctx, p_new_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting pledged source size failed.");
	zstd_result = ZSTD_CCtx_refPrefix(compress.ctx, p_old_data.ptr(), p_old_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting prefix dictionary failed.");
	zstd_result = ZSTD_CCtx_setParameter(compress.ctx, ZSTD_c_contentSizeFlag, 1);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting content size flag failed.");
	zstd_result = ZSTD_CCtx_setParameter(compress.ctx, ZSTD_c_checksumFlag, 1);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting checksum flag failed.");

	zstd_result = ZSTD_compress2(compress.ctx, out + DELTA_HEADER_SIZE, r_delta.size() - DELTA_HEADER_SIZE, p_new_data.ptr(), p_new_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Compression failed.");

	r_delta.resize(int64_t(zstd_result) + DELTA_HEADER_SIZE);
	return OK;
}

Error DeltaEncoding::decode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_delta, Vector<uint8_t> &r_new_data, int64_t p_max_new_size) {
	ERR_FAIL_COND_V_MSG(p_delta.size() < DELTA_HEADER_SIZE, ERR_INVALID_DATA, vformat("Failed to decode delta. File size (%d) is too small.", (int64_t)p_delta.size()));

	const uint8_t *magic = p_delta.ptr();
	ERR_FAIL_COND_V_MSG(memcmp(magic, DELTA_MAGIC, 4) != 0, ERR_FILE_CORRUPT, "Failed to decode delta. Header is invalid.");
	const uint8_t version = p_delta.ptr()[4];
	ERR_FAIL_COND_V_MSG(version != DELTA_VERSION_NUMBER, ERR_FILE_UNRECOGNIZED, vformat("Failed to decode delta. Expected version %d but found %d.", DELTA_VERSION_NUMBER, (int)version));

	const uint8_t *frame = p_delta.ptr() + DELTA_HEADER_SIZE;
	const size_t frame_size = p_delta.size() - DELTA_HEADER_SIZE;
	size_t zstd_result = ZSTD_getFrameContentSize(frame, frame_size);
	// Both "unknown" and "unreadable" are reported by the library as error-range values.
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to decode delta. Unable to find decompressed size.");
	// The size a frame claims is only a promise: never allocate beyond what its blocks could
	// produce. Every block takes at least 3 header bytes and yields at most ZSTD_BLOCKSIZE_MAX.
	const uint64_t max_content = (uint64_t(frame_size) / 3 + 1) * ZSTD_BLOCKSIZE_MAX;
	ERR_FAIL_COND_V_MSG(zstd_result > max_content, ERR_FILE_CORRUPT, "Failed to decode delta. The recorded size does not match the data.");
	ERR_FAIL_COND_V_MSG(p_max_new_size >= 0 && zstd_result > uint64_t(p_max_new_size), ERR_FILE_CORRUPT, vformat("Failed to decode delta. Its size (%d) is larger than expected (%d).", (int64_t)zstd_result, p_max_new_size));

	r_new_data.reserve(int64_t(zstd_result));
	r_new_data.resize(int64_t(zstd_result));

	DecompressContext decompress;
	zstd_result = ZSTD_DCtx_refPrefix(decompress.ctx, p_old_data.ptr(), p_old_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to decode delta. Setting prefix dictionary failed.");

	zstd_result = ZSTD_decompressDCtx(decompress.ctx, r_new_data.ptrw(), r_new_data.size(), frame, frame_size);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to decode delta. Decompression failed.");
	ERR_FAIL_COND_V(zstd_result != (size_t)r_new_data.size(), ERR_FILE_CORRUPT);
	return OK;
}
