// Opening encrypted and block-compressed files: a wrapping accessor over a plainly opened file.
#include "core/io/file_access.h"

#include "core/io/file_access_compressed.h"
#include "core/io/file_access_encrypted.h"

namespace {

// Writing only for exactly WRITE; every other mode reads the existing block.
FileAccessEncrypted::Mode encryption_mode(FileAccess::ModeFlags p_mode_flags) {
	return p_mode_flags == FileAccess::WRITE ? FileAccessEncrypted::MODE_WRITE : FileAccessEncrypted::MODE_READ;
}

} // namespace

Ref<FileAccess> FileAccess::open_encrypted(const String &p_path, ModeFlags p_mode_flags, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv) {
	Ref<FileAccess> f = open(p_path, p_mode_flags, &last_file_open_error);
	if (last_file_open_error != OK) {
		return Ref<FileAccess>();
	}
	Ref<FileAccessEncrypted> fae;
	fae.instantiate();
	last_file_open_error = fae->open_and_parse(f, p_key, encryption_mode(p_mode_flags), true, p_iv);
	if (last_file_open_error != OK) {
		return Ref<FileAccess>();
	}
	return fae;
}

Ref<FileAccess> FileAccess::open_encrypted_pass(const String &p_path, ModeFlags p_mode_flags, const String &p_pass) {
	Ref<FileAccess> f = open(p_path, p_mode_flags, &last_file_open_error);
	if (last_file_open_error != OK) {
		return Ref<FileAccess>();
	}
	Ref<FileAccessEncrypted> fae;
	fae.instantiate();
	last_file_open_error = fae->open_and_parse_password(f, p_pass, encryption_mode(p_mode_flags));
	if (last_file_open_error != OK) {
		return Ref<FileAccess>();
	}
	return fae;
}

Ref<FileAccess> FileAccess::open_compressed(const String &p_path, ModeFlags p_mode_flags, CompressionMode p_compress_mode) {
	Ref<FileAccessCompressed> fac;
	fac.instantiate();
	fac->configure("QCPF", Compression::Mode(p_compress_mode));
	last_file_open_error = static_cast<FileAccess *>(fac.ptr())->open_internal(p_path, p_mode_flags);
	if (last_file_open_error != OK) {
		return Ref<FileAccess>();
	}
	return fac;
}
