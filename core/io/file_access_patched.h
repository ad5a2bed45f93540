// FileAccessPatched: a pack entry with delta patches, served as its patched result.
//
// The pack-file source wraps the entry's file in one of these when the registry holds delta
// patches for the path; the patches are applied in load order on first use and the result is
// served from memory.
#pragma once

#include "core/io/file_access.h"
#include "core/io/file_access_attributes.h"
#include "core/io/file_access_memory.h"

class FileAccessPatched : public FileAccess {
	QNCLASS(FileAccessPatched, FileAccess);

	Ref<FileAccess> old_file;
	mutable Vector<uint8_t> patched_data;
	mutable Ref<FileAccessMemory> patched_file;
	mutable Error patch_error = OK;

	// Builds the patched copy once; false when that failed now or before.
	bool _try_apply_patch() const;
	Error _apply_patch() const;

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;
	FILE_ACCESS_NO_HOST_ATTRIBUTES

public:
	// Wraps an open file; patching waits for the first use.
	Error open_custom(const Ref<FileAccess> &p_file);

	bool is_open() const override;
	String get_path() const override { return old_file.is_valid() ? old_file->get_path() : String(); }
	String get_path_absolute() const override { return old_file.is_valid() ? old_file->get_path_absolute() : String(); }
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
};
