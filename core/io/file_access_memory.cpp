// In-memory files: reads and writes inside a fixed window, never growing or freeing the buffer.
#include "core/io/file_access_memory.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/string/vformat.h"

#include <cstring>

Ref<FileAccess> FileAccessMemory::create() {
	return memnew(FileAccessMemory);
}

void FileAccessMemory::register_file(const String &p_name, const Vector<uint8_t> &p_data) {
	if (!files) {
		files = memnew((HashMap<String, Vector<uint8_t>>));
	}
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	const String name = settings ? settings->globalize_path(p_name) : p_name;
	(*files)[name] = p_data;
}

void FileAccessMemory::cleanup() {
	if (files) {
		memdelete(files);
		files = nullptr;
	}
}

Error FileAccessMemory::open_custom(const uint8_t *p_data, uint64_t p_len) {
	// Writes go into the caller's buffer; the window itself is what the caller lent.
	data = const_cast<uint8_t *>(p_data);
	length = p_len;
	pos = 0;
	return OK;
}

Error FileAccessMemory::open_internal(const String &p_path, int p_mode_flags) {
	(void)p_mode_flags;
	ERR_FAIL_NULL_V(files, ERR_FILE_NOT_FOUND);
	const String name = fix_path(p_path);
	Vector<uint8_t> *E = files->getptr(name);
	ERR_FAIL_COND_V_MSG(!E, ERR_FILE_NOT_FOUND, vformat("Can't find file '%s'.", p_path));
	// Opened in place: writes reach the registered buffer, which must not be shared.
	data = E->ptrw();
	length = uint64_t(E->size());
	pos = 0;
	return OK;
}

bool FileAccessMemory::file_exists(const String &p_name) {
	return files && files->has(fix_path(p_name));
}

bool FileAccessMemory::is_open() const {
	return data != nullptr;
}

void FileAccessMemory::seek(uint64_t p_position) {
	ERR_FAIL_NULL(data);
	ERR_FAIL_COND(p_position > length);
	pos = p_position;
}

void FileAccessMemory::seek_end(int64_t p_position) {
	ERR_FAIL_NULL(data);
	ERR_FAIL_COND((int64_t)length + p_position < 0);
	seek(length + p_position);
}

uint64_t FileAccessMemory::get_position() const {
	ERR_FAIL_NULL_V(data, 0);
	return pos;
}

uint64_t FileAccessMemory::get_length() const {
	ERR_FAIL_NULL_V(data, 0);
	return length;
}

bool FileAccessMemory::eof_reached() const {
	return pos >= length;
}

uint64_t FileAccessMemory::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	if (!p_length) {
		return 0;
	}
	ERR_FAIL_NULL_V(p_dst, -1);
	ERR_FAIL_NULL_V(data, -1);
	const uint64_t left = length - pos;
	const uint64_t read = p_length < left ? p_length : left;
	if (read < p_length) {
		WARN_PRINT("Reading less data than requested");
	}
	memcpy(p_dst, &data[pos], read);
	pos += read;
	return read;
}

Error FileAccessMemory::get_error() const {
	return pos >= length ? ERR_FILE_EOF : OK;
}

void FileAccessMemory::flush() {
	ERR_FAIL_NULL(data);
}

bool FileAccessMemory::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	if (!p_length) {
		return true;
	}
	ERR_FAIL_NULL_V(p_src, false);
	const uint64_t left = length - pos;
	const uint64_t write = p_length < left ? p_length : left;
	if (write) {
		memcpy(&data[pos], p_src, write);
	}
	pos += write;
	ERR_FAIL_COND_V_MSG(write < p_length, false, "Writing less data than requested.");
	return true;
}
