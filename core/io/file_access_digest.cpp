// FileAccess: MD5 and SHA-256 digests of file contents, streamed through one buffer.
#include "core/io/file_access.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"

// Feeds the rest of the file to the context in reads of up to 32 KiB. A read that returns
// nothing, or less than 4 KiB, ends the file.
template <typename Context>
static void _feed_file(const Ref<FileAccess> &p_file, Context &r_ctx) {
	constexpr int CHUNK_SIZE = 32768;
	constexpr uint64_t SHORT_READ = 4096;
	uint8_t buf[CHUNK_SIZE];
	while (true) {
		const uint64_t br = p_file->get_buffer(buf, CHUNK_SIZE);
		if (br == 0 || br == (uint64_t)-1) {
			break;
		}
		r_ctx.update(buf, br);
		if (br < SHORT_READ) {
			break;
		}
	}
}

String FileAccess::get_md5(const String &p_file) {
	Ref<FileAccess> f = FileAccess::open(p_file, READ);
	if (f.is_null()) {
		return String();
	}
	CryptoCore::MD5Context ctx;
	ctx.start();
	_feed_file(f, ctx);
	unsigned char hash[16];
	ctx.finish(hash);
	return String::md5(hash);
}

String FileAccess::get_multiple_md5(const Vector<String> &p_file) {
	CryptoCore::MD5Context ctx;
	ctx.start();
	for (const String &path : p_file) {
		Ref<FileAccess> f = FileAccess::open(path, READ);
		ERR_CONTINUE(f.is_null());
		_feed_file(f, ctx);
	}
	unsigned char hash[16];
	ctx.finish(hash);
	return String::md5(hash);
}

String FileAccess::get_sha256(const String &p_file) {
	Ref<FileAccess> f = FileAccess::open(p_file, READ);
	if (f.is_null()) {
		return String();
	}
	CryptoCore::SHA256Context ctx;
	ctx.start();
	_feed_file(f, ctx);
	unsigned char hash[32];
	ctx.finish(hash);
	return String::hex_encode_buffer(hash, 32);
}
