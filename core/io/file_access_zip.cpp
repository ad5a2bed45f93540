// ZIP archives as packs: scanning an archive's members into the registry, and reading one member.
#include "core/io/file_access_zip.h"

#include "core/error/error_macros.h"
#include "core/string/vformat.h"

namespace {

// The archive source's own callbacks: each opened stream is a heap-held Ref<FileAccess>, opened
// for reading through FileAccess so that an archive may itself lie in a pack.
voidpf _open(voidpf, const char *p_fname, int p_mode) {
	if (p_mode & ZLIB_FILEFUNC_MODE_WRITE) {
		return nullptr;
	}
	Ref<FileAccess> f = FileAccess::open(String::utf8(p_fname), FileAccess::READ);
	ERR_FAIL_COND_V(f.is_null(), nullptr);
	return memnew(Ref<FileAccess>(f));
}

Ref<FileAccess> &_stream(voidpf p_stream) {
	return *static_cast<Ref<FileAccess> *>(p_stream);
}

uLong _read(voidpf, voidpf p_stream, void *p_buf, uLong p_size) {
	_stream(p_stream)->get_buffer(static_cast<uint8_t *>(p_buf), p_size);
	return p_size;
}

uLong _write(voidpf, voidpf, const void *, uLong) {
	return 0;
}

long _tell(voidpf, voidpf p_stream) {
	return long(_stream(p_stream)->get_position());
}

long _seek(voidpf, voidpf p_stream, uLong p_offset, int p_origin) {
	Ref<FileAccess> &f = _stream(p_stream);
	uint64_t pos = p_offset;
	switch (p_origin) {
		case ZLIB_FILEFUNC_SEEK_CUR:
			pos = f->get_position() + p_offset;
			break;
		case ZLIB_FILEFUNC_SEEK_END:
			pos = f->get_length() + p_offset;
			break;
		default:
			break;
	}
	f->seek(pos);
	return 0;
}

int _close(voidpf, voidpf p_stream) {
	memdelete(static_cast<Ref<FileAccess> *>(p_stream));
	return 0;
}

int _testerror(voidpf, voidpf p_stream) {
	return _stream(p_stream)->get_error() != OK ? 1 : 0;
}

zlib_filefunc_def _archive_io() {
	zlib_filefunc_def io;
	io.opaque = nullptr;
	io.zopen_file = _open;
	io.zread_file = _read;
	io.zwrite_file = _write;
	io.ztell_file = _tell;
	io.zseek_file = _seek;
	io.zclose_file = _close;
	io.zerror_file = _testerror;
	return io;
}

// A member name that would reach outside the project once used as a path.
bool _is_unsafe_member(const String &p_name) {
	if (p_name.begins_with("/")) {
		return true;
	}
	for (const String &part : p_name.replace("\\", "/").split("/")) {
		if (part == "..") {
			return true;
		}
	}
	return false;
}

} // namespace

// --- ZipArchive ---

ZipArchive *ZipArchive::get_singleton() {
	if (instance == nullptr) {
		instance = memnew(ZipArchive);
	}
	return instance;
}

ZipArchive::ZipArchive() {
	instance = this;
}

ZipArchive::~ZipArchive() {
	packages.clear();
	files.clear();
	if (instance == this) {
		instance = nullptr;
	}
}

unzFile ZipArchive::get_file_handle(const String &p_file) const {
	ERR_FAIL_COND_V_MSG(!file_exists(p_file), nullptr, vformat("File '%s' doesn't exist.", p_file));
	const File &file = *files.getptr(p_file);

	zlib_filefunc_def io = _archive_io();
	unzFile pkg = unzOpen2(packages[file.package].filename.utf8().get_data(), &io);
	ERR_FAIL_NULL_V_MSG(pkg, nullptr, vformat("Cannot open file '%s'.", packages[file.package].filename));

	unz_file_pos pos = file.file_pos;
	if (unzGoToFilePos(pkg, &pos) != UNZ_OK || unzOpenCurrentFile(pkg) != UNZ_OK) {
		unzClose(pkg);
		ERR_FAIL_V(nullptr);
	}
	return pkg;
}

void ZipArchive::close_handle(unzFile p_file) const {
	ERR_FAIL_NULL_MSG(p_file, "Cannot close a file if none is open.");
	unzCloseCurrentFile(p_file);
	unzClose(p_file);
}

bool ZipArchive::file_exists(const String &p_name) const {
	return files.has(p_name);
}

bool ZipArchive::try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Invalid PCK data. Note that loading files with a non-zero offset isn't supported with ZIP archives.");

	const String ext = p_path.get_extension().to_lower();
	if (ext != "zip" && ext != "pcz") {
		return false;
	}

	zlib_filefunc_def io = _archive_io();
	unzFile zfile = unzOpen2(p_path.utf8().get_data(), &io);
	ERR_FAIL_NULL_V(zfile, false);

	unz_global_info64 gi;
	int err = unzGetGlobalInfo64(zfile, &gi);
	if (err != UNZ_OK) {
		unzClose(zfile);
	}
	ERR_FAIL_COND_V(err != UNZ_OK, false);

	Package pkg;
	pkg.filename = p_path;
	packages.push_back(pkg);
	const int pkg_num = packages.size() - 1;

	static const uint8_t zero_md5[16] = {};
	for (uint64_t i = 0; i < gi.number_entry; i++) {
		char filename_inzip[256];
		unz_file_info64 info;
		err = unzGetCurrentFileInfo64(zfile, &info, filename_inzip, sizeof(filename_inzip), nullptr, 0, nullptr, 0);
		if (err == UNZ_OK) {
			const String fname = String::utf8(filename_inzip, int(MIN(info.size_filename, uLong(sizeof(filename_inzip)))));
			if (_is_unsafe_member(fname)) {
				// A member named like "../x" or "/x" would reach outside the project.
				ERR_PRINT(vformat("Archive '%s' holds the member '%s', which is skipped because it leads outside the project.", p_path, fname));
			} else {
				File f;
				f.package = pkg_num;
				unzGetFilePos(zfile, &f.file_pos);
				files["res://" + fname] = f;
				PackedData::get_singleton()->add_path(p_path, "res://" + fname, 1, 0, zero_md5, this, p_replace_files, false, false, false);
			}
		} else {
			ERR_PRINT("Condition \"err != (0)\" is true. Continuing.");
		}
		if (i + 1 < gi.number_entry && unzGoToNextFile(zfile) != UNZ_OK) {
			break;
		}
	}
	unzClose(zfile);
	return true;
}

Ref<FileAccess> ZipArchive::get_file(const String &p_path, PackedData::PackedFile *p_file) {
	return memnew(FileAccessZip(p_path, *p_file));
}

// --- FileAccessZip ---

FileAccessZip::FileAccessZip(const String &p_path, const PackedData::PackedFile &p_file) {
	(void)p_file;
	open_internal(p_path, FileAccess::READ);
}

FileAccessZip::~FileAccessZip() {
	_close();
}

void FileAccessZip::_close() {
	if (!zfile) {
		return;
	}
	ZipArchive::get_singleton()->close_handle(zfile);
	zfile = nullptr;
}

Error FileAccessZip::open_internal(const String &p_path, int p_mode_flags) {
	_close();
	ERR_FAIL_COND_V(p_mode_flags & FileAccess::WRITE, FAILED);
	ZipArchive *arch = ZipArchive::get_singleton();
	ERR_FAIL_NULL_V(arch, FAILED);
	// Members are keyed by their "res://" path as registered.
	const String key = p_path.begins_with("res://") ? "res://" + p_path.trim_prefix("res://").simplify_path() : "res://" + p_path.simplify_path();
	zfile = arch->get_file_handle(key);
	ERR_FAIL_NULL_V(zfile, FAILED);

	const int err = unzGetCurrentFileInfo64(zfile, &file_info, nullptr, 0, nullptr, 0, nullptr, 0);
	if (err != UNZ_OK) {
		_close();
	}
	ERR_FAIL_COND_V(err != UNZ_OK, FAILED);
	eof = false;
	return OK;
}

void FileAccessZip::seek(uint64_t p_position) {
	ERR_FAIL_NULL(zfile);
	eof = false;
	const int err = quarn_unzip_seek_current_file(zfile, p_position);
	ERR_FAIL_COND_MSG(err != UNZ_OK, vformat("Can't seek to %d in a member of %d bytes.", p_position, file_info.uncompressed_size));
}

void FileAccessZip::seek_end(int64_t p_position) {
	ERR_FAIL_NULL(zfile);
	seek(get_length() + p_position);
}

uint64_t FileAccessZip::get_position() const {
	ERR_FAIL_NULL_V(zfile, 0);
	return unztell64(zfile);
}

uint64_t FileAccessZip::get_length() const {
	ERR_FAIL_NULL_V(zfile, 0);
	return file_info.uncompressed_size;
}

bool FileAccessZip::eof_reached() const {
	ERR_FAIL_NULL_V(zfile, true);
	return eof;
}

uint64_t FileAccessZip::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);
	ERR_FAIL_NULL_V(zfile, -1);

	if (unzeof(zfile)) {
		eof = true;
	}
	if (eof) {
		return 0;
	}
	// minizip counts in unsigned 32 bits: a larger request is read in several steps.
	uint64_t total = 0;
	while (total < p_length) {
		const unsigned step = unsigned(MIN(p_length - total, uint64_t(1) << 30));
		const int read = unzReadCurrentFile(zfile, p_dst + total, step);
		ERR_FAIL_COND_V(read < 0, uint64_t(int64_t(read)));
		total += uint64_t(read);
		if (unsigned(read) < step) {
			eof = true;
			break;
		}
	}
	return total;
}

Error FileAccessZip::get_error() const {
	if (!zfile) {
		return ERR_UNCONFIGURED;
	}
	if (eof) {
		return ERR_FILE_EOF;
	}
	return OK;
}

void FileAccessZip::flush() {
	ERR_FAIL();
}

bool FileAccessZip::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	(void)p_src;
	(void)p_length;
	ERR_FAIL_V(false);
}
