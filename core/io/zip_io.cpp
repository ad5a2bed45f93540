// ZIP support: zlib allocation over the engine's allocator, minizip I/O over FileAccess, member
// lookups and seeking.
#include "core/io/zip_io.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/local_vector.h"

#include <cstring>

void *zipio_alloc(void *, unsigned int p_items, unsigned int p_size) {
	const size_t bytes = size_t(p_items) * size_t(p_size);
	void *block = memalloc(bytes);
	if (block) {
		memset(block, 0, bytes);
	}
	return block;
}

void zipio_free(void *, void *p_address) {
	memfree(p_address);
}

// --- minizip I/O through FileAccess ---

static Ref<FileAccess> *_holder(voidpf p_opaque) {
	return static_cast<Ref<FileAccess> *>(p_opaque);
}

#define ZIPIO_FILE_OR_RETURN(m_retval)             \
	Ref<FileAccess> *fa = _holder(p_opaque);       \
	ERR_FAIL_NULL_V(fa, m_retval);                 \
	ERR_FAIL_COND_V(fa->is_null(), m_retval)

voidpf zipio_open(voidpf p_opaque, const char *p_fname, int p_mode) {
	Ref<FileAccess> *fa = _holder(p_opaque);
	ERR_FAIL_NULL_V(fa, nullptr);

	const String fname = String::utf8(p_fname);
	int file_access_mode = 0;
	if (p_mode & ZLIB_FILEFUNC_MODE_CREATE) {
		file_access_mode = FileAccess::WRITE_READ;
	} else {
		file_access_mode = (p_mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER);
	}
	(*fa) = FileAccess::open(fname, file_access_mode);
	if (fa->is_null()) {
		return nullptr;
	}
	return p_opaque;
}

uLong zipio_read(voidpf p_opaque, voidpf, void *p_buf, uLong p_size) {
	ZIPIO_FILE_OR_RETURN(0);
	const uint64_t got = (*fa)->get_buffer(static_cast<uint8_t *>(p_buf), p_size);
	return got == UINT64_MAX ? 0 : uLong(got);
}

uLong zipio_write(voidpf p_opaque, voidpf, const void *p_buf, uLong p_size) {
	ZIPIO_FILE_OR_RETURN(0);
	(*fa)->store_buffer(static_cast<const uint8_t *>(p_buf), p_size);
	return p_size;
}

long zipio_tell(voidpf p_opaque, voidpf) {
	ZIPIO_FILE_OR_RETURN(0);
	return long((*fa)->get_position());
}

long zipio_seek(voidpf p_opaque, voidpf, uLong p_offset, int p_origin) {
	ZIPIO_FILE_OR_RETURN(0);
	uint64_t pos = p_offset;
	switch (p_origin) {
		case ZLIB_FILEFUNC_SEEK_CUR:
			pos = (*fa)->get_position() + p_offset;
			break;
		case ZLIB_FILEFUNC_SEEK_END:
			pos = (*fa)->get_length() + p_offset;
			break;
		default:
			break;
	}
	(*fa)->seek(pos);
	return 0;
}

int zipio_close(voidpf p_opaque, voidpf) {
	ZIPIO_FILE_OR_RETURN(0);
	fa->unref();
	return 0;
}

int zipio_testerror(voidpf p_opaque, voidpf) {
	Ref<FileAccess> *fa = _holder(p_opaque);
	ERR_FAIL_NULL_V(fa, 1);
	ERR_FAIL_COND_V(fa->is_null(), 0);
	return (fa->is_valid() && (*fa)->get_error() != OK) ? 1 : 0;
}

zlib_filefunc_def zipio_create_io(Ref<FileAccess> *p_data) {
	zlib_filefunc_def io;
	io.opaque = p_data;
	io.zopen_file = zipio_open;
	io.zread_file = zipio_read;
	io.zwrite_file = zipio_write;
	io.ztell_file = zipio_tell;
	io.zseek_file = zipio_seek;
	io.zclose_file = zipio_close;
	io.zerror_file = zipio_testerror;
	return io;
}

// --- Member lookups and seeking ---

int quarn_unzip_get_current_file_info(unzFile p_zip_file, unz_file_info64 &r_file_info, String &r_filepath) {
	const uLong short_file_path_buffer_size = 16384;
	char short_file_path_buffer[short_file_path_buffer_size];

	int err = unzGetCurrentFileInfo64(p_zip_file, &r_file_info, short_file_path_buffer, short_file_path_buffer_size, nullptr, 0, nullptr, 0);
	if (err != UNZ_OK || r_file_info.size_filename > short_file_path_buffer_size) {
		// The name did not fit: ask again with a buffer of its own length.
		LocalVector<char> long_file_path_buffer;
		long_file_path_buffer.resize(r_file_info.size_filename);
		err = unzGetCurrentFileInfo64(p_zip_file, &r_file_info, long_file_path_buffer.ptr(), long_file_path_buffer.size(), nullptr, 0, nullptr, 0);
		if (err != UNZ_OK) {
			return err;
		}
		r_filepath = String::utf8(long_file_path_buffer.ptr(), int(r_file_info.size_filename));
	} else {
		r_filepath = String::utf8(short_file_path_buffer, int(r_file_info.size_filename));
	}
	return err;
}

int quarn_unzip_locate_file(unzFile p_zip_file, const String &p_filepath, bool p_case_sensitive) {
	int err = unzGoToFirstFile(p_zip_file);
	while (err == UNZ_OK) {
		unz_file_info64 current_file_info;
		String current_filepath;
		err = quarn_unzip_get_current_file_info(p_zip_file, current_file_info, current_filepath);
		if (err == UNZ_OK) {
			const bool filepaths_are_equal = p_case_sensitive ? (p_filepath == current_filepath) : (p_filepath.nocasecmp_to(current_filepath) == 0);
			if (filepaths_are_equal) {
				return UNZ_OK;
			}
			err = unzGoToNextFile(p_zip_file);
		}
	}
	return err;
}

int quarn_unzip_seek_current_file(unzFile p_zip_file, uint64_t p_pos) {
	unz_file_info64 info;
	int err = unzGetCurrentFileInfo64(p_zip_file, &info, nullptr, 0, nullptr, 0, nullptr, 0);
	if (err != UNZ_OK) {
		return err;
	}
	if (p_pos > info.uncompressed_size) {
		return UNZ_PARAMERROR;
	}
	uint64_t current = unztell64(p_zip_file);
	if (p_pos < current) {
		// Compressed data can only be decoded forward: start the member again.
		unzCloseCurrentFile(p_zip_file);
		err = unzOpenCurrentFile(p_zip_file);
		if (err != UNZ_OK) {
			return err;
		}
		current = 0;
	}
	uint8_t discard[4096];
	while (current < p_pos) {
		const uint64_t step = MIN(uint64_t(sizeof(discard)), p_pos - current);
		const int got = unzReadCurrentFile(p_zip_file, discard, unsigned(step));
		if (got <= 0) {
			return got < 0 ? got : UNZ_EOF;
		}
		current += uint64_t(got);
	}
	return UNZ_OK;
}
