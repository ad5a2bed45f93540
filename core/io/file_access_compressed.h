// FileAccessCompressed: a file stored as independently compressed blocks of fixed plain size
// behind a header and a table of block sizes, so a reader can seek and decompress one block.
//
// Layout: magic, mode, block size B, total size T, then N = T / B + 1 compressed block sizes,
// the N blocks, and the magic again (all integers 32-bit little-endian).
#pragma once

#include "core/io/compression.h"
#include "core/io/file_access.h"
#include "core/io/file_access_attributes.h"

class FileAccessCompressed : public FileAccess {
	QNCLASS(FileAccessCompressed, FileAccess);

	Compression::Mode mode = Compression::MODE_ZSTD;
	bool writing = false;
	uint64_t write_pos = 0;
	uint8_t *write_ptr = nullptr;
	uint64_t write_buffer_size = 0;
	uint64_t write_max = 0;
	uint32_t block_size = 0;
	mutable bool read_eof = false;
	// Set when closing could not write everything to the underlying file.
	Error write_error = OK;
	mutable bool at_end = false;

	struct ReadBlock {
		uint64_t csize = 0;
		uint64_t offset = 0;
	};

	mutable Vector<uint8_t> comp_buffer;
	uint8_t *read_ptr = nullptr;
	mutable uint32_t read_block = 0;
	uint32_t read_block_count = 0;
	mutable uint32_t read_block_size = 0;
	mutable uint64_t read_pos = 0;
	Vector<ReadBlock> read_blocks;
	uint64_t read_total = 0;

	String magic = "QCMP";
	mutable Vector<uint8_t> buffer;

	Ref<FileAccess> f;

	void _close();
	// Reads block `p_block`'s compressed bytes from the file's current position and decompresses it.
	bool _load_block(uint32_t p_block) const;

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;
	FILE_ACCESS_ATTRIBUTES_THROUGH_PATH(f.is_valid())

public:
	// The largest plain block size a file may declare; larger ones are refused as corrupt.
	static constexpr uint32_t MAX_BLOCK_SIZE = 64 * 1024 * 1024;

	void configure(const String &p_magic, Compression::Mode p_mode = Compression::MODE_ZSTD, uint32_t p_block_size = 4096);
	// Continues reading a file whose 4-byte magic the caller has already read and checked.
	Error open_after_magic(Ref<FileAccess> p_base);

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

	~FileAccessCompressed() override;
};
