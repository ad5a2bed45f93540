// ZIP archives ("zip" or "pcz") as packs: the archive source that registers every member as
// "res://" plus its name, and the read-only file over one member.
#pragma once

#include "core/io/file_access_attributes.h"

#include "core/io/file_access_pack.h"
#include "core/io/zip_io.h"

class ZipArchive : public PackSource {
public:
	struct File {
		int package = -1;
		unz_file_pos file_pos;
		File() { file_pos = {}; }
	};

private:
	struct Package {
		String filename;
	};

	Vector<Package> packages;
	HashMap<String, File> files;

	static inline ZipArchive *instance = nullptr;

public:
	// The archive source, made on first use; the registry owns it once added there.
	static ZipArchive *get_singleton();

	// A handle opened on the member, or null with a report; close it with close_handle.
	unzFile get_file_handle(const String &p_file) const;
	void close_handle(unzFile p_file) const;

	bool file_exists(const String &p_name) const;

	bool try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) override;
	Ref<FileAccess> get_file(const String &p_path, PackedData::PackedFile *p_file) override;

	ZipArchive();
	~ZipArchive() override;
};

class FileAccessZip : public FileAccess {
	QNCLASS(FileAccessZip, FileAccess);

	unzFile zfile = nullptr;
	unz_file_info64 file_info = {};
	mutable bool eof = false;

	void _close();

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;
	FILE_ACCESS_NO_HOST_ATTRIBUTES

public:
	bool is_open() const override { return zfile != nullptr; }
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
	void close() override { _close(); }
	bool file_exists(const String &) override { return false; }

	using FileAccess::get_buffer;
	using FileAccess::store_buffer;

	FileAccessZip(const String &p_path, const PackedData::PackedFile &p_file);
	~FileAccessZip() override;
};
