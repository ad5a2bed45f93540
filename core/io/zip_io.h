// ZIP support over minizip: zlib allocation callbacks over the engine's allocator, minizip I/O
// callbacks over FileAccess, and the member lookups and seeking that stock minizip lacks.
#pragma once

#include "core/io/file_access.h"

#include <cstdint>

#include <ioapi.h>
#include <unzip.h>

void *zipio_alloc(void *p_opaque, unsigned int p_items, unsigned int p_size);
void zipio_free(void *p_opaque, void *p_address);

// minizip I/O through FileAccess. p_data is a caller-owned Ref<FileAccess> holder that receives the
// opened file; it must outlive the archive handle.
zlib_filefunc_def zipio_create_io(Ref<FileAccess> *p_data);

voidpf zipio_open(voidpf p_opaque, const char *p_fname, int p_mode);
uLong zipio_read(voidpf p_opaque, voidpf p_stream, void *p_buf, uLong p_size);
uLong zipio_write(voidpf p_opaque, voidpf p_stream, const void *p_buf, uLong p_size);
long zipio_tell(voidpf p_opaque, voidpf p_stream);
long zipio_seek(voidpf p_opaque, voidpf p_stream, uLong p_offset, int p_origin);
int zipio_close(voidpf p_opaque, voidpf p_stream);
int zipio_testerror(voidpf p_opaque, voidpf p_stream);

// The current member's information and its whole name, decoded as UTF-8; minizip's result code.
int quarn_unzip_get_current_file_info(unzFile p_zip_file, unz_file_info64 &r_file_info, String &r_filepath);
// Makes the first member named p_filepath (without case when asked) current; minizip's result code.
int quarn_unzip_locate_file(unzFile p_zip_file, const String &p_filepath, bool p_case_sensitive = true);
// Moves the opened current member to an uncompressed position: forward by decompressing and
// discarding, backward by reopening the member first. UNZ_PARAMERROR past the member's end.
int quarn_unzip_seek_current_file(unzFile p_zip_file, uint64_t p_pos);
