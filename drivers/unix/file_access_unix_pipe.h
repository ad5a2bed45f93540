// FileAccessUnixPipe: named pipes under "/tmp/" and the inherited pipe descriptors of child processes.
//
// A "pipe://" path names a FIFO that is made on first open and joined by later ones:
//
//     Ref<FileAccess> f = FileAccess::open("pipe://my/chan", FileAccess::READ_WRITE); // /tmp/my_chan
//     f->store_buffer(data, size);   // never blocks, never raises SIGPIPE
//
// A pipe has no position, size on disk, times or attributes: those answer with fixed values.
#pragma once

#include "core/io/file_access.h"

class FileAccessUnixPipe : public FileAccess {
	QNCLASS(FileAccessUnixPipe, FileAccess);

	// The FIFO file was made by this object and goes when it closes.
	bool remove_fifo_on_close = false;
	// fd[0] is read from, fd[1] written to; a named pipe holds one descriptor in both.
	int fd[2] = { -1, -1 };
	mutable Error last_error = OK;
	String path;
	String given_path;

	void _close();

protected:
	BitField<UnixPermissionFlags> _get_unix_permissions(const String &p_file) override {
		(void)p_file;
		return 0;
	}
	Error _set_unix_permissions(const String &p_file, BitField<UnixPermissionFlags> p_permissions) override {
		(void)p_file;
		(void)p_permissions;
		return ERR_UNAVAILABLE;
	}
	bool _get_hidden_attribute(const String &p_file) override {
		(void)p_file;
		return false;
	}
	Error _set_hidden_attribute(const String &p_file, bool p_hidden) override {
		(void)p_file;
		(void)p_hidden;
		return ERR_UNAVAILABLE;
	}
	bool _get_read_only_attribute(const String &p_file) override {
		(void)p_file;
		return false;
	}
	Error _set_read_only_attribute(const String &p_file, bool p_ro) override {
		(void)p_file;
		(void)p_ro;
		return ERR_UNAVAILABLE;
	}

	// Opens (making when missing) the FIFO the path names; the mode is not used.
	Error open_internal(const String &p_path, int p_mode_flags) override;
	uint64_t _get_modified_time(const String &p_file) override {
		(void)p_file;
		return 0;
	}
	uint64_t _get_access_time(const String &p_file) override {
		(void)p_file;
		return 0;
	}
	int64_t _get_size(const String &p_file) override {
		(void)p_file;
		return -1;
	}

public:
	// Takes over two descriptors (-1 for an absent side); non-blocking unless p_blocking.
	Error open_existing(int p_rfd, int p_wfd, bool p_blocking);

	// True only while both sides are held.
	bool is_open() const override;
	String get_path() const override { return given_path; }
	String get_path_absolute() const override { return given_path; }

	void seek(uint64_t p_position) override { (void)p_position; }
	void seek_end(int64_t p_position) override { (void)p_position; }
	uint64_t get_position() const override { return 0; }
	// The bytes waiting to be read.
	uint64_t get_length() const override;
	bool eof_reached() const override { return false; }

	// One read of up to p_length bytes; fewer, or none waiting, gives ERR_FILE_CANT_READ.
	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	Error get_error() const override { return last_error; }
	Error resize(int64_t p_length) override {
		(void)p_length;
		return ERR_UNAVAILABLE;
	}
	void flush() override {}
	// One write; a reader that has gone makes it fail instead of ending the process.
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	using FileAccess::store_buffer;
	using FileAccess::get_buffer;

	void close() override { _close(); }
	bool file_exists(const String &p_path) override {
		(void)p_path;
		return false;
	}

	FileAccessUnixPipe() {}
	~FileAccessUnixPipe() override { _close(); }
};
