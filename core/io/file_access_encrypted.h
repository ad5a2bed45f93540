// FileAccessEncrypted: an AES-256 (CFB-128) encrypted block inside another open file, held
// decrypted in memory; the stored form carries the MD5 of the plain data, so a wrong key or damaged
// data are detected.
//
// Without a key chosen for the build (packs default to a key of zeros), this is obfuscation rather
// than protection: anyone with the engine can read the data.
#pragma once

#include "core/crypto/crypto_core.h"
#include "core/io/file_access.h"
#include "core/io/file_access_attributes.h"

class FileAccessEncrypted : public FileAccess {
	QNCLASS(FileAccessEncrypted, FileAccess);

public:
	enum Mode : int32_t {
		MODE_READ,
		MODE_WRITE,
		MODE_MAX
	};

private:
	Vector<uint8_t> iv;
	Vector<uint8_t> key;
	bool writing = false;
	Ref<FileAccess> file;
	uint64_t base = 0;
	uint64_t length = 0;
	Vector<uint8_t> data;
	mutable uint64_t pos = 0;
	mutable bool eof = false;
	bool has_magic = true;

	static inline CryptoCore::RandomGenerator *_fae_static_rng = nullptr;

	void _close();

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;
	FILE_ACCESS_ATTRIBUTES_THROUGH_PATH(file.is_valid())

public:
	Error open_and_parse(Ref<FileAccess> p_base, const Vector<uint8_t> &p_key, Mode p_mode, bool p_with_magic = true, const Vector<uint8_t> &p_iv = Vector<uint8_t>());
	Error open_and_parse_password(Ref<FileAccess> p_base, const String &p_key, Mode p_mode);


	bool is_open() const override;
	String get_path() const override;
	String get_path_absolute() const override;
	void seek(uint64_t p_position) override;
	void seek_end(int64_t p_position = 0) override;
	uint64_t get_position() const override;
	uint64_t get_length() const override;
	bool eof_reached() const override;
	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	Error get_error() const override;
	Error resize(int64_t) override { return ERR_UNAVAILABLE; }
	void flush() override;
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	void close() override;
	bool file_exists(const String &p_name) override;

	using FileAccess::get_buffer;
	using FileAccess::store_buffer;

	// Destroys the generator of fresh initialisation vectors at shutdown.
	static void deinitialize();

	~FileAccessEncrypted() override;
};
