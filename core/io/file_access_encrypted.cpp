// Encrypted files: decrypted whole at open, encrypted and written at close, checked by MD5.
#include "core/io/file_access_encrypted.h"

#include "core/error/error_macros.h"
#include "core/os/mutex.h"
#include "core/string/vformat.h"

#include <cstring>

namespace {

// Encrypted files may be written from several threads; the shared generator is made and used
// under this lock.
BinaryMutex &rng_mutex() {
	static BinaryMutex mutex;
	return mutex;
}

constexpr uint32_t ENCRYPTED_HEADER_MAGIC = 0x43454e51; // "QNEC" read as a little-endian word

} // namespace

Error FileAccessEncrypted::open_and_parse(Ref<FileAccess> p_base, const Vector<uint8_t> &p_key, Mode p_mode, bool p_with_magic, const Vector<uint8_t> &p_iv) {
	ERR_FAIL_COND_V_MSG(file.is_valid(), ERR_ALREADY_IN_USE, vformat("Can't open file while another file from path '%s' is open.", file->get_path_absolute()));
	ERR_FAIL_COND_V(p_key.size() != 32, ERR_INVALID_PARAMETER);

	pos = 0;
	eof = false;
	has_magic = p_with_magic;

	if (p_mode == MODE_WRITE) {
		data.clear();
		writing = true;
		file = p_base;
		key = p_key;
		if (p_iv.size() != 0) {
			if (p_iv.size() != 16) {
				file.unref();
				ERR_FAIL_V(ERR_INVALID_PARAMETER);
			}
			iv = p_iv;
			return OK;
		}
		iv.resize(16);
		MutexLock lock(rng_mutex());
		if (!_fae_static_rng) {
			_fae_static_rng = memnew(CryptoCore::RandomGenerator);
			if (_fae_static_rng->init() != OK) {
				memdelete(_fae_static_rng);
				_fae_static_rng = nullptr;
				file.unref();
				ERR_FAIL_V_MSG(FAILED, "Failed to initialize random number generator.");
			}
		}
		const Error err = _fae_static_rng->get_random_bytes(iv.ptrw(), 16);
		if (err != OK) {
			file.unref();
		}
		ERR_FAIL_COND_V(err != OK, err);
		return OK;
	}

	writing = false;
	key = p_key;
	if (p_with_magic) {
		const uint32_t magic = p_base->get_32();
		ERR_FAIL_COND_V(magic != ENCRYPTED_HEADER_MAGIC, ERR_FILE_UNRECOGNIZED);
	}

	unsigned char md5d[16];
	p_base->get_buffer(md5d, 16);
	length = p_base->get_64();
	iv.resize(16);
	p_base->get_buffer(iv.ptrw(), 16);
	base = p_base->get_position();
	// Compared without adding, so a huge stored length cannot wrap around.
	const uint64_t base_length = p_base->get_length();
	ERR_FAIL_COND_V(base_length < base || base_length - base < length, ERR_FILE_CORRUPT);

	uint64_t ds = length;
	if (ds % 16) {
		ds += 16 - (ds % 16);
	}
	data.resize(int64_t(ds));
	const uint64_t blen = p_base->get_buffer(data.ptrw(), ds);
	if (blen != ds) {
		data.clear();
	}
	ERR_FAIL_COND_V(blen != ds, ERR_FILE_CORRUPT);

	{
		CryptoCore::AESContext ctx;
		ctx.set_encode_key(key.ptr(), 256); // CFB decrypts with the forward key schedule
		ctx.decrypt_cfb(ds, iv.ptrw(), data.ptr(), data.ptrw());
	}
	data.resize(int64_t(length));

	unsigned char hash[16];
	ERR_FAIL_COND_V(CryptoCore::md5(data.ptr(), data.size(), hash) != OK, ERR_BUG);
	if (String::md5(hash) != String::md5(md5d)) {
		data.clear();
	}
	ERR_FAIL_COND_V_MSG(String::md5(hash) != String::md5(md5d), ERR_FILE_CORRUPT, "The MD5 sum of the decrypted file does not match the expected value. It could be that the file is corrupt, or that the provided decryption key is invalid.");

	file = p_base;
	return OK;
}

Error FileAccessEncrypted::open_and_parse_password(Ref<FileAccess> p_base, const String &p_key, Mode p_mode) {
	const String cs = p_key.md5_text();
	ERR_FAIL_COND_V(cs.length() != 32, ERR_INVALID_PARAMETER);
	Vector<uint8_t> key_md5;
	key_md5.resize(32);
	for (int i = 0; i < 32; i++) {
		key_md5.write[i] = uint8_t(cs[i]);
	}
	return open_and_parse(p_base, key_md5, p_mode);
}

Error FileAccessEncrypted::open_internal(const String &, int) {
	// Only ever made over another open file.
	return OK;
}

void FileAccessEncrypted::_close() {
	if (file.is_null()) {
		return;
	}
	if (writing) {
		Vector<uint8_t> compressed;
		uint64_t len = uint64_t(data.size());
		if (len % 16) {
			len += 16 - (len % 16);
		}
		unsigned char hash[16];
		ERR_FAIL_COND(CryptoCore::md5(data.ptr(), data.size(), hash) != OK);

		compressed.resize(int64_t(len));
		if (len) {
			memset(compressed.ptrw(), 0, len);
			memcpy(compressed.ptrw(), data.ptr(), data.size());
		}

		CryptoCore::AESContext ctx;
		ctx.set_encode_key(key.ptr(), 256);
		if (has_magic) {
			file->store_32(ENCRYPTED_HEADER_MAGIC);
		}
		file->store_buffer(hash, 16);
		file->store_64(uint64_t(data.size()));
		file->store_buffer(iv.ptr(), 16);
		ctx.encrypt_cfb(len, iv.ptrw(), compressed.ptr(), compressed.ptrw());
		file->store_buffer(compressed.ptr(), uint64_t(compressed.size()));
		data.clear();
	}
	file.unref();
}

void FileAccessEncrypted::close() {
	_close();
}

FileAccessEncrypted::~FileAccessEncrypted() {
	_close();
}

void FileAccessEncrypted::deinitialize() {
	MutexLock lock(rng_mutex());
	if (_fae_static_rng) {
		memdelete(_fae_static_rng);
		_fae_static_rng = nullptr;
	}
}

bool FileAccessEncrypted::is_open() const {
	return file.is_valid();
}

String FileAccessEncrypted::get_path() const {
	return file.is_valid() ? file->get_path() : String();
}

String FileAccessEncrypted::get_path_absolute() const {
	return file.is_valid() ? file->get_path_absolute() : String();
}

void FileAccessEncrypted::seek(uint64_t p_position) {
	if (p_position > get_length()) {
		p_position = get_length();
	}
	pos = p_position;
	eof = false;
}

void FileAccessEncrypted::seek_end(int64_t p_position) {
	seek(get_length() + p_position);
}

uint64_t FileAccessEncrypted::get_position() const {
	return pos;
}

uint64_t FileAccessEncrypted::get_length() const {
	return uint64_t(data.size());
}

bool FileAccessEncrypted::eof_reached() const {
	return eof;
}

uint64_t FileAccessEncrypted::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V_MSG(writing, -1, "File has not been opened in read mode.");
	if (!p_length) {
		return 0;
	}
	ERR_FAIL_NULL_V(p_dst, -1);
	const uint64_t size = get_length();
	const uint64_t left = pos < size ? size - pos : 0;
	const uint64_t to_copy = p_length < left ? p_length : left;
	if (to_copy) {
		memcpy(p_dst, data.ptr() + pos, to_copy);
	}
	pos += to_copy;
	if (to_copy < p_length) {
		eof = true;
	}
	return to_copy;
}

Error FileAccessEncrypted::get_error() const {
	return eof ? ERR_FILE_EOF : OK;
}

bool FileAccessEncrypted::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V_MSG(!writing, false, "File has not been opened in write mode.");
	if (!p_length) {
		return true;
	}
	ERR_FAIL_NULL_V(p_src, false);
	if (pos + p_length >= uint64_t(data.size())) {
		ERR_FAIL_COND_V(data.resize(int64_t(pos + p_length)) != OK, false);
	}
	memcpy(data.ptrw() + pos, p_src, p_length);
	pos += p_length;
	return true;
}

void FileAccessEncrypted::flush() {
	ERR_FAIL_COND_MSG(!writing, "File has not been opened in write mode.");
	// Data are encrypted and written when the file is closed.
}

bool FileAccessEncrypted::file_exists(const String &p_name) {
	return FileAccess::open(p_name, FileAccess::READ).is_valid();
}
