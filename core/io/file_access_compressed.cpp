// Block-compressed files: reading decompresses one block at a time; writing collects the whole
// content in memory and compresses it block by block when the file is closed.
#include "core/io/file_access_compressed.h"

#include "core/error/error_macros.h"
#include "core/string/vformat.h"

#include <cstring>

void FileAccessCompressed::configure(const String &p_magic, Compression::Mode p_mode, uint32_t p_block_size) {
	magic = p_magic.ascii().get_data();
	magic = (magic + "    ").substr(0, 4);
	mode = p_mode;
	block_size = p_block_size;
}

Error FileAccessCompressed::open_after_magic(Ref<FileAccess> p_base) {
	f = p_base;
	mode = Compression::Mode(f->get_32());
	block_size = f->get_32();
	if (block_size == 0) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s' with block size 0, it is corrupted.", p_base->get_path()));
	}
	// Everything sized from the header is checked against the file first, so a damaged or hostile
	// header cannot ask for more memory than the file could describe.
	if (block_size > MAX_BLOCK_SIZE) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s' with block size %d, it is corrupted.", p_base->get_path(), (int64_t)block_size));
	}
	read_total = p_base->get_32();
	const uint64_t block_count = read_total / block_size + 1;
	const uint64_t table_start = p_base->get_position();
	const uint64_t file_length = p_base->get_length();
	if (table_start > file_length || block_count * 4 > file_length - table_start) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s': its block table is larger than the file, it is corrupted.", p_base->get_path()));
	}

	uint64_t offset = table_start + block_count * 4;
	uint64_t max_block = 0;
	read_blocks.resize(int64_t(block_count));
	ReadBlock *blocks = read_blocks.ptrw();
	for (uint64_t i = 0; i < block_count; i++) {
		blocks[i].csize = p_base->get_32();
		blocks[i].offset = offset;
		offset += blocks[i].csize;
		if (blocks[i].csize > max_block) {
			max_block = blocks[i].csize;
		}
	}
	if (offset > file_length) {
		f.unref();
		read_blocks.clear();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s': its blocks extend past the end of the file, it is corrupted.", p_base->get_path()));
	}

	comp_buffer.resize(int64_t(max_block));
	buffer.resize(block_size);
	read_ptr = buffer.ptrw();
	at_end = false;
	read_eof = false;
	write_error = OK;
	read_block_count = uint32_t(block_count);
	read_block_size = read_block_count == 1 ? uint32_t(read_total) : block_size;
	if (!_load_block(0)) {
		_close();
		return ERR_FILE_CORRUPT;
	}
	read_block = 0;
	read_pos = 0;
	return OK;
}

bool FileAccessCompressed::_load_block(uint32_t p_block) const {
	const ReadBlock &block = read_blocks[p_block];
	f->get_buffer(comp_buffer.ptrw(), block.csize);
	const int64_t limit = read_block_count == 1 ? int64_t(read_total) : int64_t(block_size);
	// Every failure counts, not only -1: Zstandard reports its errors as other negative values.
	const int64_t ret = Compression::decompress(buffer.ptrw(), limit, comp_buffer.ptr(), int64_t(block.csize), mode);
	return ret >= 0;
}

Error FileAccessCompressed::open_internal(const String &p_path, int p_mode_flags) {
	ERR_FAIL_COND_V(p_mode_flags == READ_WRITE, ERR_UNAVAILABLE);
	_close();
	write_error = OK;

	Error err;
	f = FileAccess::open(p_path, p_mode_flags, &err);
	if (err != OK) {
		f.unref();
		return err;
	}

	if (p_mode_flags & WRITE) {
		buffer.clear();
		writing = true;
		write_pos = 0;
		write_buffer_size = 256;
		buffer.resize(256);
		write_max = 0;
		write_ptr = buffer.ptrw();
		return OK;
	}

	char rmagic[5];
	f->get_buffer((uint8_t *)rmagic, 4);
	rmagic[4] = 0;
	if (magic != rmagic) {
		f.unref();
		return ERR_FILE_UNRECOGNIZED;
	}
	err = open_after_magic(f);
	if (err != OK) {
		f.unref();
	}
	return err;
}

void FileAccessCompressed::_close() {
	if (f.is_null()) {
		return;
	}
	if (writing) {
		const CharString magic_bytes = magic.utf8();
		f->store_buffer((const uint8_t *)magic_bytes.get_data(), 4);
		f->store_32(uint32_t(mode));
		f->store_32(block_size);
		f->store_32(uint32_t(write_max));
		const uint64_t block_count = write_max / block_size + 1;
		for (uint64_t i = 0; i < block_count; i++) {
			f->store_32(0);
		}

		Vector<uint64_t> block_sizes;
		Vector<uint8_t> cblock;
		cblock.resize(Compression::get_max_compressed_buffer_size(write_max < block_size ? int64_t(write_max) : int64_t(block_size), mode));
		for (uint64_t i = 0; i < block_count; i++) {
			const uint64_t start = i * block_size;
			const uint64_t plain = i + 1 == block_count ? write_max % block_size : block_size;
			const int64_t compressed_size = Compression::compress(cblock.ptrw(), write_ptr + start, int64_t(plain), mode);
			ERR_FAIL_COND_MSG(compressed_size < 0, "FileAccessCompressed: Error compressing data.");
			f->store_buffer(cblock.ptr(), uint64_t(compressed_size));
			block_sizes.push_back(uint64_t(compressed_size));
		}
		f->seek(16);
		for (uint64_t size : block_sizes) {
			f->store_32(uint32_t(size));
		}
		f->seek_end();
		f->store_buffer((const uint8_t *)magic_bytes.get_data(), 4);
		// Everything reaches the file only here, so this is where a full disk shows.
		f->flush();
		const Error stored = f->get_error();
		write_error = stored != OK && stored != ERR_FILE_EOF ? ERR_FILE_CANT_WRITE : OK;
		buffer.clear();
		writing = false;
	} else {
		comp_buffer.clear();
		read_blocks.clear();
	}
	buffer.clear();
	f.unref();
}

void FileAccessCompressed::close() {
	_close();
}

FileAccessCompressed::~FileAccessCompressed() {
	_close();
}

bool FileAccessCompressed::is_open() const {
	return f.is_valid();
}

String FileAccessCompressed::get_path() const {
	return f.is_valid() ? f->get_path() : String();
}

String FileAccessCompressed::get_path_absolute() const {
	return f.is_valid() ? f->get_path_absolute() : String();
}

void FileAccessCompressed::seek(uint64_t p_position) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	if (writing) {
		ERR_FAIL_COND(p_position > write_max);
		write_pos = p_position;
		return;
	}
	ERR_FAIL_COND(p_position > read_total);
	if (p_position == read_total) {
		at_end = true;
		return;
	}
	at_end = false;
	read_eof = false;
	const uint32_t block = uint32_t(p_position / block_size);
	if (block != read_block) {
		f->seek(read_blocks[block].offset);
		const bool ok = _load_block(block);
		const int ret = ok ? 0 : -1;
		ERR_FAIL_COND_MSG(ret == -1, "Compressed file is corrupt.");
		read_block = block;
		read_block_size = read_block == read_block_count - 1 ? uint32_t(read_total % block_size) : block_size;
	}
	read_pos = p_position % block_size;
}

void FileAccessCompressed::seek_end(int64_t p_position) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	if (writing) {
		seek(write_max + p_position);
	} else {
		seek(read_total + p_position);
	}
}

uint64_t FileAccessCompressed::get_position() const {
	ERR_FAIL_COND_V_MSG(f.is_null(), 0, "File must be opened before use.");
	if (writing) {
		return write_pos;
	}
	return uint64_t(read_block) * block_size + read_pos;
}

uint64_t FileAccessCompressed::get_length() const {
	ERR_FAIL_COND_V_MSG(f.is_null(), 0, "File must be opened before use.");
	return writing ? write_max : read_total;
}

bool FileAccessCompressed::eof_reached() const {
	ERR_FAIL_COND_V_MSG(f.is_null(), false, "File must be opened before use.");
	return writing ? false : read_eof;
}

uint64_t FileAccessCompressed::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	if (p_length == 0) {
		return 0;
	}
	ERR_FAIL_NULL_V(p_dst, -1);
	ERR_FAIL_COND_V_MSG(f.is_null(), -1, "File must be opened before use.");
	ERR_FAIL_COND_V_MSG(writing, -1, "File has not been opened in read mode.");

	if (at_end) {
		read_eof = true;
		return 0;
	}

	uint64_t dst_idx = 0;
	while (true) {
		const uint64_t available = read_block_size - read_pos;
		const uint64_t wanted = p_length - dst_idx;
		const uint64_t take = wanted < available ? wanted : available;
		memcpy(p_dst + dst_idx, read_ptr + read_pos, take);
		read_pos += take;
		dst_idx += take;
		if (dst_idx == p_length) {
			return p_length;
		}

		read_block++;
		if (read_block >= read_block_count) {
			read_block--;
			at_end = true;
			// A request that falls short by exactly one byte leaves the flag to the next read.
			if (dst_idx + 1 < p_length) {
				read_eof = true;
			}
			return dst_idx;
		}
		// Blocks are consecutive: the next one starts where the file stands.
		const bool ok = _load_block(read_block);
		const int ret = ok ? 0 : -1;
		ERR_FAIL_COND_V_MSG(ret == -1, -1, "Compressed file is corrupt.");
		read_block_size = read_block == read_block_count - 1 ? uint32_t(read_total % block_size) : block_size;
		read_pos = 0;
	}
}

Error FileAccessCompressed::get_error() const {
	if (write_error != OK) {
		return write_error;
	}
	return read_eof ? ERR_FILE_EOF : OK;
}

void FileAccessCompressed::flush() {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	ERR_FAIL_COND_MSG(!writing, "File has not been opened in write mode.");
	// Data reach the file when it is closed.
}

bool FileAccessCompressed::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V_MSG(f.is_null(), false, "File must be opened before use.");
	ERR_FAIL_COND_V_MSG(!writing, false, "File has not been opened in write mode.");
	if (write_pos + p_length > write_max) {
		write_max = write_pos + p_length;
	}
	if (write_max > write_buffer_size) {
		write_buffer_size = next_power_of_2_64(write_max);
		ERR_FAIL_COND_V(buffer.resize(int64_t(write_buffer_size)) != OK, false);
		write_ptr = buffer.ptrw();
	}
	if (p_length) {
		memcpy(write_ptr + write_pos, p_src, p_length);
	}
	write_pos += p_length;
	return true;
}

bool FileAccessCompressed::file_exists(const String &p_name) {
	return FileAccess::open(p_name, FileAccess::READ).is_valid();
}
