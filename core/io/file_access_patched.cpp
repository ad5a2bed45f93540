// Patched files: the base entry read whole, each delta patch of its path applied in order.
#include "core/io/file_access_patched.h"

#include "core/error/error_macros.h"
#include "core/io/delta_encoding.h"
#include "core/io/file_access_pack.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"

namespace {

// The most a delta of p_delta_size bytes can rebuild. Its Zstandard frame produces at most one
// block of 128 KiB per 4 bytes (a 3-byte block header and one repeated byte), so a frame that
// declares more than this is damaged or hostile and is refused before anything is allocated.
int64_t _max_patched_size(uint64_t p_delta_size) {
	constexpr uint64_t MAX_EXPANSION = (128 * 1024) / 4;
	if (p_delta_size > uint64_t(INT64_MAX) / MAX_EXPANSION) {
		return INT64_MAX;
	}
	return int64_t(p_delta_size * MAX_EXPANSION);
}

} // namespace

Error FileAccessPatched::open_internal(const String &p_path, int p_mode_flags) {
	(void)p_path;
	(void)p_mode_flags;
	return ERR_UNAVAILABLE;
}

Error FileAccessPatched::open_custom(const Ref<FileAccess> &p_file) {
	close();
	if (p_file.is_null() || !p_file->is_open()) {
		patch_error = ERR_FILE_CANT_OPEN;
		return patch_error;
	}
	old_file = p_file;
	return OK;
}

Error FileAccessPatched::_apply_patch() const {
	ERR_FAIL_COND_V(!is_open(), FAILED);
	ERR_FAIL_NULL_V(PackedData::get_singleton(), FAILED);

	const String path = old_file->get_path();
	const Vector<PackedData::PackedFile> delta_patches = PackedData::get_singleton()->get_delta_patches(path);

	Vector<uint8_t> patched = old_file->get_buffer(int64_t(old_file->get_length()));
	const OS *os = OS::get_singleton();

	for (int i = 0; i < delta_patches.size(); i++) {
		const PackedData::PackedFile &delta_patch = delta_patches[i];
		ERR_FAIL_COND_V(delta_patch.bundle, FAILED);

		const uint64_t start = os ? os->get_ticks_usec() : 0;

		Error err = OK;
		Ref<FileAccess> patch_file = FileAccess::open(delta_patch.pack_path, FileAccess::READ, &err);
		ERR_FAIL_COND_V(err != OK, err);
		patch_file->seek(delta_patch.offset);
		ERR_FAIL_COND_V(patch_file->get_error() != OK, patch_file->get_error());

		const Vector<uint8_t> patch_data = patch_file->get_buffer(int64_t(delta_patch.size));
		ERR_FAIL_COND_V(patch_data.is_empty(), ERR_FILE_CANT_READ);

		const uint64_t io_end = os ? os->get_ticks_usec() : 0;

		Vector<uint8_t> patched_new;
		err = DeltaEncoding::decode_delta(Span<uint8_t>(patched.ptr(), uint64_t(patched.size())), Span<uint8_t>(patch_data.ptr(), uint64_t(patch_data.size())), patched_new, _max_patched_size(delta_patch.size));
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Failed to apply delta patch (%d of %d) to \"%s\".", i + 1, delta_patches.size(), path));

		const uint64_t end = os ? os->get_ticks_usec() : 0;
		patched = patched_new;

		print_verbose(vformat(U"Applied delta patch to \"%s\" from \"%s\" in %d μs (%d μs I/O, %d μs decoding).", path, delta_patch.pack_path.get_file(), end - start, io_end - start, end - io_end));
	}

	patched_data = patched;
	patched_file.instantiate();
	return patched_file->open_custom(patched_data.ptr(), uint64_t(patched_data.size()));
}

bool FileAccessPatched::_try_apply_patch() const {
	if (patch_error != OK) {
		return false;
	}
	if (patched_file.is_valid()) {
		return true;
	}
	patch_error = _apply_patch();
	if (patch_error != OK) {
		patched_file.unref();
	}
	return patch_error == OK;
}

bool FileAccessPatched::is_open() const {
	return old_file.is_valid() && old_file->is_open();
}

void FileAccessPatched::seek(uint64_t p_position) {
	if (_try_apply_patch()) {
		patched_file->seek(p_position);
	}
}

void FileAccessPatched::seek_end(int64_t p_position) {
	if (_try_apply_patch()) {
		patched_file->seek_end(p_position);
	}
}

uint64_t FileAccessPatched::get_position() const {
	return _try_apply_patch() ? patched_file->get_position() : 0;
}

uint64_t FileAccessPatched::get_length() const {
	return _try_apply_patch() ? patched_file->get_length() : 0;
}

bool FileAccessPatched::eof_reached() const {
	return _try_apply_patch() ? patched_file->eof_reached() : true;
}

uint64_t FileAccessPatched::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	return _try_apply_patch() ? patched_file->get_buffer(p_dst, p_length) : 0;
}

Error FileAccessPatched::get_error() const {
	if (patch_error != OK) {
		return patch_error;
	}
	return patched_file.is_valid() ? patched_file->get_error() : OK;
}

void FileAccessPatched::flush() {
	if (_try_apply_patch()) {
		patched_file->flush();
	}
}

bool FileAccessPatched::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	return _try_apply_patch() ? patched_file->store_buffer(p_src, p_length) : false;
}

void FileAccessPatched::close() {
	old_file.unref();
	patched_file.unref();
	patched_data.clear();
	patch_error = OK;
}

bool FileAccessPatched::file_exists(const String &p_name) {
	ERR_FAIL_COND_V(old_file.is_null(), false);
	return old_file->file_exists(p_name);
}
