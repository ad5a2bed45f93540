// FileAccessUnix: the host file accessor over a C stream, with safe saving by rename on close.
//
// The OS layer registers it for "res://", "user://" and plain paths:
//
//     FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_RESOURCES);
//
// With FileAccess::set_backup_save(true), a file opened with exactly WRITE is written to
// "<name>-XXXXXX" beside it and renamed over the target when closed, so a crash mid-save never
// leaves a half-written file under the target's name.
#pragma once

#include "core/io/file_access.h"

#include <cstdio>

class FileAccessUnix : public FileAccess {
	QNCLASS(FileAccessUnix, FileAccess);

public:
	typedef void (*CloseNotificationFunc)(const String &p_file, int p_flags);
	// Called with the path and the open flags whenever a stream is closed; nothing sets it here.
	static inline CloseNotificationFunc close_notification_func = nullptr;

private:
	FILE *f = nullptr;
	int open_flags = 0;
	mutable Error last_error = OK;
	// During a safe save: the file the temporary one replaces on close.
	String save_path;
	// The fixed host path open; during a safe save, the temporary file's.
	String path;
	// The path exactly as given to the open.
	String given_path;

	void check_errors(bool p_write = false) const;
	// Closes the stream and commits a pending safe save.
	void _close();
	String get_real_path() const;
	// Step of open_internal: makes the temporary file beside the target and opens it.
	Error _open_safe_save();

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;

	uint64_t _get_modified_time(const String &p_file) override;
	uint64_t _get_access_time(const String &p_file) override;
	int64_t _get_size(const String &p_file) override;

	BitField<FileAccess::UnixPermissionFlags> _get_unix_permissions(const String &p_file) override;
	Error _set_unix_permissions(const String &p_file, BitField<FileAccess::UnixPermissionFlags> p_permissions) override;
	bool _get_hidden_attribute(const String &p_file) override;
	Error _set_hidden_attribute(const String &p_file, bool p_hidden) override;
	bool _get_read_only_attribute(const String &p_file) override;
	Error _set_read_only_attribute(const String &p_file, bool p_ro) override;

	PackedByteArray _get_extended_attribute(const String &p_file, const String &p_attribute_name) override;
	Error _set_extended_attribute(const String &p_file, const String &p_attribute_name, const PackedByteArray &p_data) override;
	Error _remove_extended_attribute(const String &p_file, const String &p_attribute_name) override;
	PackedStringArray _get_extended_attributes_list(const String &p_file) override;

public:
	// The vector forms of the base stay visible beside the primitives replaced here.
	using FileAccess::get_buffer;
	using FileAccess::store_buffer;

	bool is_open() const override;
	String get_path() const override { return given_path; }
	String get_path_absolute() const override { return path; }

	void seek(uint64_t p_position) override;
	void seek_end(int64_t p_position = 0) override;
	uint64_t get_position() const override;
	uint64_t get_length() const override;
	bool eof_reached() const override;

	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	Error get_error() const override { return last_error; }
	Error resize(int64_t p_length) override;
	void flush() override;
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	void close() override { _close(); }
	bool file_exists(const String &p_path) override;

	FileAccessUnix() {}
	~FileAccessUnix() override;
};
