// The pack writer: header, aligned file data (plain or encrypted), then the directory.
#include "core/io/pck_packer.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_pack.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "core/version.h"

namespace {

// The value of one hexadecimal digit of a lower-cased key; a sign character counts 0.
uint8_t _hex_digit(char32_t p_c) {
	if (p_c >= '0' && p_c <= '9') {
		return uint8_t(p_c - '0');
	}
	if (p_c >= 'a' && p_c <= 'f') {
		return uint8_t(p_c - 'a' + 10);
	}
	return 0;
}

// The target path as the registry keys it: simplified, without "res://".
String _normalize_target(const String &p_target_path) {
	return p_target_path.simplify_path().trim_prefix("res://");
}

} // namespace

void PCKPacker::_bind_methods() {
	ClassDB::bind_method(D_METHOD("pck_start", "pck_path", "alignment", "key", "encrypt_directory"), &PCKPacker::pck_start, DEFVAL(32), DEFVAL("0000000000000000000000000000000000000000000000000000000000000000"), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("add_file", "target_path", "source_path", "encrypt"), &PCKPacker::add_file, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("add_file_removal", "target_path"), &PCKPacker::add_file_removal);
	ClassDB::bind_method(D_METHOD("flush", "verbose"), &PCKPacker::flush, DEFVAL(false));
}

void PCKPacker::_pad(const Ref<FileAccess> &p_file, int32_t p_alignment) {
	const uint32_t pad = uint32_t(p_file->get_position()) % uint32_t(p_alignment);
	if (pad == 0) {
		return;
	}
	for (uint32_t i = 0; i < uint32_t(p_alignment) - pad; i++) {
		p_file->store_8(0);
	}
}

Error PCKPacker::pck_start(const String &p_pck_path, int32_t p_alignment, const String &p_key, bool p_encrypt_directory) {
	ERR_FAIL_COND_V_MSG((p_key.is_empty() || !p_key.is_valid_hex_number(false) || p_key.length() != 64), ERR_CANT_CREATE, "Invalid Encryption Key (must be 64 characters long).");
	ERR_FAIL_COND_V_MSG(p_alignment <= 0, ERR_CANT_CREATE, "Invalid alignment, must be greater then 0.");

	const String lower = p_key.to_lower();
	key.resize(32);
	for (int i = 0; i < 32; i++) {
		key.write[i] = uint8_t(_hex_digit(lower[i * 2]) << 4 | _hex_digit(lower[i * 2 + 1]));
	}

	// A pack still open is dropped without its directory, as starting anew means.
	file.unref();
	entries.clear();

	directory_encrypted = p_encrypt_directory;
	file = FileAccess::open(p_pck_path, FileAccess::WRITE);
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_CANT_CREATE, vformat("Can't open file to write: '%s'.", String(p_pck_path)));

	alignment = p_alignment;

	file->store_32(PackedSourcePCK::PACK_HEADER_MAGIC);
	file->store_32(PackedSourcePCK::PACK_FORMAT_VERSION);
	file->store_32(QuarnVersion::MAJOR);
	file->store_32(QuarnVersion::MINOR);
	file->store_32(QuarnVersion::PATCH);

	uint32_t pack_flags = PackedSourcePCK::PACK_RELATIVE_BASE;
	if (directory_encrypted) {
		pack_flags |= PackedSourcePCK::PACK_DIRECTORY_ENCRYPTED;
	}
	file->store_32(pack_flags);

	file_base_position = file->get_position();
	file->store_64(0);
	directory_offset_position = file->get_position();
	file->store_64(0);
	for (int i = 0; i < 16; i++) {
		file->store_32(0);
	}

	_pad(file, alignment);
	file_base = file->get_position();
	file->seek(file_base_position);
	file->store_64(file_base);
	file->seek_end();

	return OK;
}

Error PCKPacker::add_file_removal(const String &p_target_path) {
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_INVALID_PARAMETER, "File must be opened before use.");

	Entry pf;
	pf.path = _normalize_target(p_target_path);
	pf.ofs = file->get_position();
	pf.size = 0;
	pf.removal = true;
	pf.md5.resize_initialized(16);
	entries.push_back(pf);
	return OK;
}

Error PCKPacker::add_file(const String &p_target_path, const String &p_source_path, bool p_encrypt) {
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_INVALID_PARAMETER, "File must be opened before use.");

	Ref<FileAccess> f = FileAccess::open(p_source_path, FileAccess::READ);
	if (f.is_null()) {
		return ERR_FILE_CANT_OPEN;
	}

	Entry pf;
	pf.path = _normalize_target(p_target_path);
	pf.src_path = p_source_path;
	pf.ofs = file->get_position();
	pf.size = f->get_length();
	pf.encrypted = p_encrypt;

	// Read once: the same bytes are digested and stored.
	const Vector<uint8_t> data = f->get_buffer(int64_t(pf.size));
	ERR_FAIL_COND_V_MSG(uint64_t(data.size()) != pf.size, ERR_FILE_CANT_READ, vformat("Can't read '%s'.", p_source_path));
	pf.md5.resize_initialized(16);
	CryptoCore::md5(data.ptr(), uint64_t(data.size()), pf.md5.ptrw());

	if (p_encrypt) {
		Ref<FileAccessEncrypted> fae;
		fae.instantiate();
		ERR_FAIL_COND_V(fae.is_null(), ERR_CANT_CREATE);
		const Error err = fae->open_and_parse(file, key, FileAccessEncrypted::MODE_WRITE, false);
		ERR_FAIL_COND_V(err != OK, ERR_CANT_CREATE);
		fae->store_buffer(data.ptr(), uint64_t(data.size()));
		// Releasing it encrypts and writes the block into the pack.
		fae.unref();
	} else {
		file->store_buffer(data.ptr(), uint64_t(data.size()));
	}

	_pad(file, alignment);
	entries.push_back(pf);
	return OK;
}

Error PCKPacker::flush(bool p_verbose) {
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_INVALID_PARAMETER, "File must be opened before use.");

	_pad(file, alignment);
	const uint64_t dir_offset = file->get_position();
	file->seek(directory_offset_position);
	file->store_64(dir_offset);
	file->seek_end();

	file->store_32(uint32_t(entries.size()));

	Ref<FileAccessEncrypted> fae;
	Ref<FileAccess> fhead = file;
	if (directory_encrypted) {
		fae.instantiate();
		ERR_FAIL_COND_V(fae.is_null(), ERR_CANT_CREATE);
		const Error err = fae->open_and_parse(file, key, FileAccessEncrypted::MODE_WRITE, false);
		ERR_FAIL_COND_V(err != OK, ERR_CANT_CREATE);
		fhead = fae;
	}

	for (int i = 0; i < entries.size(); i++) {
		const Entry &e = entries[i];
		const CharString utf8 = e.path.utf8();
		const uint32_t string_len = uint32_t(utf8.length());
		const uint32_t pad = (string_len % 4) ? 4 - (string_len % 4) : 0;

		fhead->store_32(string_len + pad);
		fhead->store_buffer(reinterpret_cast<const uint8_t *>(utf8.get_data()), string_len);
		for (uint32_t j = 0; j < pad; j++) {
			fhead->store_8(0);
		}

		fhead->store_64(e.ofs - file_base);
		fhead->store_64(e.size);
		fhead->store_buffer(e.md5.ptr(), 16);

		uint32_t flags = 0;
		if (e.encrypted) {
			flags |= PackedSourcePCK::ENTRY_ENCRYPTED;
		}
		if (e.removal) {
			flags |= PackedSourcePCK::ENTRY_REMOVAL;
		}
		fhead->store_32(flags);

		if (p_verbose) {
			print_line(vformat("[%d/%d - %d%%] PCKPacker flush: %s -> %s", i, entries.size(), i * 100 / entries.size(), e.src_path, e.path));
		}
	}

	// The encrypted directory is written when its file is released, before the pack closes.
	fhead.unref();
	fae.unref();
	file.unref();
	entries.clear();
	return OK;
}

PCKPacker::~PCKPacker() {
	if (file.is_valid()) {
		flush(false);
	}
}
