// FileAccessUnix: opening (with safe save), stream reads and writes, and the per-path queries.
#include "drivers/unix/file_access_unix.h"

#include "core/error/error_macros.h"
#include "core/string/vformat.h"
#include "platform/macos/standin/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

FileAccessUnix::~FileAccessUnix() {
	_close();
}

void FileAccessUnix::check_errors(bool p_write) const {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");

	// The indicators are read without the stream lock, as the single-byte read is made.
	last_error = OK;
	if (ferror_unlocked(f)) {
		last_error = p_write ? ERR_FILE_CANT_WRITE : ERR_FILE_CANT_READ;
	}
	if (!p_write && feof_unlocked(f)) {
		last_error = ERR_FILE_EOF;
	}
}

String FileAccessUnix::get_real_path() const {
	char *resolved = ::realpath(path.utf8().get_data(), nullptr);
	if (!resolved) {
		return path;
	}
	String result;
	const Error parse_ok = result.append_utf8(resolved);
	::free(resolved);
	if (parse_ok != OK) {
		return path;
	}
	return result.simplify_path();
}

Error FileAccessUnix::_open_safe_save() {
	// A link is saved through: its destination is replaced, the link itself survives.
	String target = path;
	struct stat link_st = {};
	if (::lstat(path.utf8().get_data(), &link_st) == 0 && S_ISLNK(link_st.st_mode)) {
		char buf[1024] = {};
		const ssize_t len = ::readlink(path.utf8().get_data(), buf, sizeof(buf));
		if (len > 0) {
			String link;
			link.append_utf8(buf, len);
			if (!link.is_absolute_path()) {
				link = path.get_base_dir().path_join(link);
			}
			target = link;
		}
	}
	save_path = target;

	// Beside the name opened, so the final rename stays on one file system.
	CharString temp_name = (path + "-XXXXXX").utf8();
	const int fd = ::mkstemp(temp_name.ptrw());
	if (fd == -1) {
		// No commit may stay pending for a later open of this object.
		save_path = String();
		last_error = ERR_FILE_CANT_OPEN;
		return last_error;
	}

	struct stat target_st = {};
	if (::stat(save_path.utf8().get_data(), &target_st) == 0) {
		::fchmod(fd, target_st.st_mode & 07777);
	} else {
		::fchmod(fd, 0644);
	}

	path = String::utf8(temp_name.get_data());

	f = ::fdopen(fd, "wb");
	if (!f) {
		::unlink(temp_name.get_data());
		::close(fd);
		save_path = String();
		last_error = ERR_FILE_CANT_OPEN;
		return last_error;
	}
	return OK;
}

Error FileAccessUnix::open_internal(const String &p_path, int p_mode_flags) {
	_close();

	given_path = p_path;
	path = fix_path(p_path);
	if (path.is_empty() && !p_path.is_empty()) {
		// A scheme path that leaves its root, or an id nothing is registered under.
		last_error = ERR_FILE_BAD_PATH;
		return last_error;
	}

	ERR_FAIL_COND_V_MSG(f, ERR_ALREADY_IN_USE, "File is already in use.");

	const char *mode_string;
	switch (p_mode_flags) {
		case READ:
			mode_string = "rb";
			break;
		case WRITE:
			mode_string = "wb";
			break;
		case READ_WRITE:
			mode_string = "rb+";
			break;
		case WRITE_READ:
			mode_string = "wb+";
			break;
		default:
			return ERR_INVALID_PARAMETER;
	}

	// Only regular files are opened: a folder, device or socket is refused up front.
	struct stat st = {};
	if (::stat(path.utf8().get_data(), &st) == 0 && !S_ISREG(st.st_mode)) {
		return ERR_FILE_CANT_OPEN;
	}

	if (p_mode_flags & READ) {
		const String real_path = get_real_path();
		if (real_path != path && real_path.to_lower() == path.to_lower()) {
			WARN_PRINT(vformat("Case mismatch opening requested file '%s', stored as '%s' in the filesystem. This file will not open when exported to other case-sensitive platforms.", path, real_path));
		}
	}

	if (is_backup_save_enabled() && p_mode_flags == WRITE) {
		const Error err = _open_safe_save();
		if (err != OK) {
			return err;
		}
	} else {
		f = ::fopen(path.utf8().get_data(), mode_string);
	}

	if (!f) {
		last_error = errno == ENOENT ? ERR_FILE_NOT_FOUND : ERR_FILE_CANT_OPEN;
		return last_error;
	}

	// Child processes must not inherit the descriptor.
	const int fd = ::fileno(f);
	if (fd != -1) {
		const int opts = ::fcntl(fd, F_GETFD);
		::fcntl(fd, F_SETFD, opts | FD_CLOEXEC);
	}

	last_error = OK;
	open_flags = p_mode_flags;
	return OK;
}

void FileAccessUnix::_close() {
	if (!f) {
		return;
	}

	// A write refused earlier, or buffered bytes that the final flush could not write, mean the
	// file on disk lacks part of what was stored.
	bool incomplete = ferror_unlocked(f) != 0;
	if (::fclose(f) != 0) {
		incomplete = true;
		last_error = ERR_FILE_CANT_WRITE;
	}
	f = nullptr;

	if (close_notification_func) {
		close_notification_func(path, open_flags);
	}

	if (!save_path.is_empty() && incomplete) {
		// Committing would put a truncated file in place of a good one: the target keeps its
		// content and the temporary file goes.
		::unlink(path.utf8().get_data());
		last_error = ERR_FILE_CANT_WRITE;
		if (close_fail_notify) {
			close_fail_notify(save_path);
		}
		const String target = save_path;
		save_path = String();
		ERR_FAIL_MSG(vformat("Failed to write \"%s\"; the previous file is kept.", target));
	}

	if (!save_path.is_empty()) {
		// The rename replaces the target in one step; a failure leaves the temporary file.
		const int rename_error = ::rename(path.utf8().get_data(), save_path.utf8().get_data());
		if (rename_error) {
			last_error = ERR_FILE_CANT_WRITE;
			if (close_fail_notify) {
				close_fail_notify(save_path);
			}
		}
		save_path = String();
		ERR_FAIL_COND(rename_error != 0);
	}
}

bool FileAccessUnix::is_open() const {
	return f != nullptr;
}

void FileAccessUnix::seek(uint64_t p_position) {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");
	if (::fseeko(f, p_position, SEEK_SET)) {
		check_errors();
	}
}

void FileAccessUnix::seek_end(int64_t p_position) {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");
	if (::fseeko(f, p_position, SEEK_END)) {
		check_errors();
	}
}

uint64_t FileAccessUnix::get_position() const {
	ERR_FAIL_NULL_V_MSG(f, 0, "File must be opened before use.");
	const int64_t pos = ::ftello(f);
	if (pos < 0) {
		check_errors();
		ERR_FAIL_V(0);
	}
	return pos;
}

uint64_t FileAccessUnix::get_length() const {
	ERR_FAIL_NULL_V_MSG(f, 0, "File must be opened before use.");

	const int64_t pos = ::ftello(f);
	ERR_FAIL_COND_V(pos < 0, 0);
	ERR_FAIL_COND_V(::fseeko(f, 0, SEEK_END), 0);
	const int64_t size = ::ftello(f);
	ERR_FAIL_COND_V(size < 0, 0);
	ERR_FAIL_COND_V(::fseeko(f, pos, SEEK_SET), 0);
	return size;
}

bool FileAccessUnix::eof_reached() const {
	// A closed accessor has nothing more to give: readers looping until the end stop at once.
	return !f || feof_unlocked(f);
}

uint64_t FileAccessUnix::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_NULL_V_MSG(f, -1, "File must be opened before use.");
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);

	uint64_t read;
	if (p_length == 1) {
		// Typed and line reads come byte by byte; the unlocked single-byte read skips the stream
		// lock, which no other thread holds since an accessor serves one thread at a time.
		const int c = getc_unlocked(f);
		read = c == EOF ? 0 : 1;
		if (read) {
			*p_dst = (uint8_t)c;
		}
	} else {
		read = ::fread(p_dst, 1, p_length, f);
	}
	check_errors();
	return read;
}

Error FileAccessUnix::resize(int64_t p_length) {
	ERR_FAIL_NULL_V_MSG(f, FAILED, "File must be opened before use.");
	// Buffered bytes must reach the descriptor first, or they would land past the new end.
	::fflush(f);
	const int res = ::ftruncate(::fileno(f), p_length);
	if (res == 0) {
		return OK;
	}
	switch (errno) {
		case EBADF:
			return ERR_FILE_CANT_OPEN;
		case EINVAL:
			return ERR_INVALID_PARAMETER;
		case EFBIG:
			return ERR_OUT_OF_MEMORY;
		default:
			return FAILED;
	}
}

void FileAccessUnix::flush() {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");
	// Buffered bytes are written only now: a full disk shows here, not at the store.
	if (::fflush(f) != 0) {
		last_error = ERR_FILE_CANT_WRITE;
	}
}

bool FileAccessUnix::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_NULL_V_MSG(f, false, "File must be opened before use.");
	ERR_FAIL_COND_V(!p_src && p_length > 0, false);
	if (p_length == 0) {
		return true; // an empty buffer may have no storage at all
	}
	const bool res = ::fwrite(p_src, 1, p_length, f) == p_length;
	check_errors(true);
	return res;
}

bool FileAccessUnix::file_exists(const String &p_path) {
	const String filename = fix_path(p_path);
	const CharString cs = filename.utf8();
	struct stat st = {};
	if (::stat(cs.get_data(), &st) != 0) {
		return false;
	}
	if (::access(cs.get_data(), F_OK) != 0) {
		return false;
	}
	return S_ISREG(st.st_mode);
}

// The directory bit is tested alone on purpose: block devices and sockets share it and answer too.
static bool _has_time(const struct stat &p_st) {
	return S_ISREG(p_st.st_mode) || (p_st.st_mode & S_IFDIR);
}

uint64_t FileAccessUnix::_get_modified_time(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (::stat(file.utf8().get_data(), &st) == 0 && _has_time(st)) {
		return st.st_mtime;
	}
	return 0;
}

uint64_t FileAccessUnix::_get_access_time(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (::stat(file.utf8().get_data(), &st) != 0 || !_has_time(st)) {
		ERR_FAIL_V_MSG(0, "Failed to get access time for: " + p_file);
	}
	return st.st_atime;
}

int64_t FileAccessUnix::_get_size(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (::stat(file.utf8().get_data(), &st) != 0 || !S_ISREG(st.st_mode)) {
		ERR_FAIL_V_MSG(-1, "Failed to get size for: " + p_file);
	}
	return st.st_size;
}

BitField<FileAccess::UnixPermissionFlags> FileAccessUnix::_get_unix_permissions(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (::stat(file.utf8().get_data(), &st) != 0) {
		ERR_FAIL_V_MSG(0, "Failed to get unix permissions for: " + p_file + ".");
	}
	return st.st_mode & 07777;
}

Error FileAccessUnix::_set_unix_permissions(const String &p_file, BitField<FileAccess::UnixPermissionFlags> p_permissions) {
	const String file = fix_path(p_file);
	if (::chmod(file.utf8().get_data(), (mode_t)(int64_t)p_permissions) == 0) {
		return OK;
	}
	return FAILED;
}

// Reads the file flags, sets or clears one, and writes them back.
static Error _change_file_flag(const String &p_fixed, const String &p_given, uint32_t p_flag, bool p_set) {
	uint32_t flags = 0;
	int err = standin::get_file_flags(p_fixed.utf8().get_data(), &flags);
	ERR_FAIL_COND_V_MSG(err, FAILED, "Failed to get attributes for: " + p_given);
	if (p_set) {
		flags |= p_flag;
	} else {
		flags &= ~p_flag;
	}
	err = standin::chflags(p_fixed.utf8().get_data(), flags);
	ERR_FAIL_COND_V_MSG(err, FAILED, "Failed to set attributes for: " + p_given);
	return OK;
}

static bool _has_file_flag(const String &p_fixed, const String &p_given, uint32_t p_flag) {
	uint32_t flags = 0;
	const int err = standin::get_file_flags(p_fixed.utf8().get_data(), &flags);
	ERR_FAIL_COND_V_MSG(err, false, "Failed to get attributes for: " + p_given);
	return flags & p_flag;
}

bool FileAccessUnix::_get_hidden_attribute(const String &p_file) {
	return _has_file_flag(fix_path(p_file), p_file, standin::UF_HIDDEN);
}

Error FileAccessUnix::_set_hidden_attribute(const String &p_file, bool p_hidden) {
	return _change_file_flag(fix_path(p_file), p_file, standin::UF_HIDDEN, p_hidden);
}

bool FileAccessUnix::_get_read_only_attribute(const String &p_file) {
	return _has_file_flag(fix_path(p_file), p_file, standin::UF_IMMUTABLE);
}

Error FileAccessUnix::_set_read_only_attribute(const String &p_file, bool p_ro) {
	return _change_file_flag(fix_path(p_file), p_file, standin::UF_IMMUTABLE, p_ro);
}

PackedByteArray FileAccessUnix::_get_extended_attribute(const String &p_file, const String &p_attribute_name) {
	ERR_FAIL_COND_V(p_attribute_name.is_empty(), PackedByteArray());

	const CharString file = fix_path(p_file).utf8();
	const CharString name = p_attribute_name.utf8();
	PackedByteArray data;
	const ssize_t value_size = standin::getxattr(file.get_data(), name.get_data(), nullptr, 0, 0, 0);
	if (value_size <= 0) {
		return data;
	}
	data.resize(value_size);
	// The value may change between the two calls; a mismatch is refused rather than cut.
	const ssize_t attr_size = standin::getxattr(file.get_data(), name.get_data(), data.ptrw(), data.size(), 0, 0);
	ERR_FAIL_COND_V_MSG(attr_size != data.size(), PackedByteArray(), "Failed to get extended attribute for: " + p_file);
	return data;
}

Error FileAccessUnix::_set_extended_attribute(const String &p_file, const String &p_attribute_name, const PackedByteArray &p_data) {
	ERR_FAIL_COND_V(p_attribute_name.is_empty(), FAILED);

	const CharString file = fix_path(p_file).utf8();
	const CharString name = p_attribute_name.utf8();
	const int err = standin::setxattr(file.get_data(), name.get_data(), p_data.ptr(), p_data.size(), 0, 0);
	return err == 0 ? OK : FAILED;
}

Error FileAccessUnix::_remove_extended_attribute(const String &p_file, const String &p_attribute_name) {
	ERR_FAIL_COND_V(p_attribute_name.is_empty(), FAILED);

	const CharString file = fix_path(p_file).utf8();
	const CharString name = p_attribute_name.utf8();
	const int err = standin::removexattr(file.get_data(), name.get_data(), 0);
	return err == 0 ? OK : FAILED;
}

PackedStringArray FileAccessUnix::_get_extended_attributes_list(const String &p_file) {
	PackedStringArray ret;
	const CharString file = fix_path(p_file).utf8();
	const ssize_t size = standin::listxattr(file.get_data(), nullptr, 0, 0);
	if (size <= 0) {
		return ret;
	}
	Vector<char> names;
	names.resize(size);
	const ssize_t got = standin::listxattr(file.get_data(), names.ptrw(), names.size(), 0);
	for (ssize_t start = 0; start < got;) {
		ssize_t end = start;
		while (end < got && names[end] != '\0') {
			end++;
		}
		if (end > start) {
			String name;
			name.append_utf8(names.ptr() + start, end - start);
			ret.push_back(name);
		}
		start = end + 1;
	}
	return ret;
}
