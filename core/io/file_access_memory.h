// FileAccessMemory: a file over a caller's fixed-length byte buffer, or over a named buffer
// registered in a process-wide table, for code that expects a file but has bytes.
#pragma once

#include "core/io/file_access.h"
#include "core/io/file_access_attributes.h"
#include "core/templates/hash_map.h"

class FileAccessMemory : public FileAccess {
	QNCLASS(FileAccessMemory, FileAccess);

	uint8_t *data = nullptr;
	uint64_t length = 0;
	mutable uint64_t pos = 0;

	static inline HashMap<String, Vector<uint8_t>> *files = nullptr;

	static Ref<FileAccess> create();

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;
	FILE_ACCESS_NO_HOST_ATTRIBUTES

public:
	// Stores a copy of p_data under the global form of p_name, replacing any buffer of that name.
	static void register_file(const String &p_name, const Vector<uint8_t> &p_data);
	// Frees the table and every buffer in it.
	static void cleanup();

	// Opens a window over p_data; the caller keeps the buffer alive while the file is used.
	virtual Error open_custom(const uint8_t *p_data, uint64_t p_len);

	bool is_open() const override;
	void seek(uint64_t p_position) override;
	void seek_end(int64_t p_position) override;
	uint64_t get_position() const override;
	uint64_t get_length() const override;
	bool eof_reached() const override;
	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	Error get_error() const override;
	// The window never changes size.
	Error resize(int64_t) override { return ERR_UNAVAILABLE; }
	void flush() override;
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	// The window stays in place; the buffer belongs to its owner.
	void close() override {}
	bool file_exists(const String &p_name) override;

	using FileAccess::get_buffer;
	using FileAccess::store_buffer;
};
