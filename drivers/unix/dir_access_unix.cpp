// DirAccessUnix: listing, the confined current folder, and making, renaming and removing entries.
#include "drivers/unix/dir_access_unix.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Holds the engine-wide lock: the working directory and relative paths are process-wide state.
struct GlobalLockScope {
	GlobalLockScope() { _global_lock(); }
	~GlobalLockScope() { _global_unlock(); }
	GlobalLockScope(const GlobalLockScope &) = delete;
	GlobalLockScope &operator=(const GlobalLockScope &) = delete;
};

// A working-directory name as text: UTF-8, or byte by byte when it is not valid UTF-8.
String _decode_dir_name(const char *p_name) {
	String name;
	if (name.append_utf8(p_name) != OK) {
		name = String(p_name);
	}
	return name;
}

// One trailing "/" removed, so links and files named with a slash are still found.
String _drop_trailing_slash(const String &p_path) {
	if (p_path.length() > 1 && p_path.ends_with("/")) {
		return p_path.left(-1);
	}
	return p_path;
}

} // namespace

DirAccessUnix::DirAccessUnix() {
	char real_current_dir_name[2048];
	ERR_FAIL_NULL(getcwd(real_current_dir_name, 2048));
	change_dir(_decode_dir_name(real_current_dir_name));
}

DirAccessUnix::~DirAccessUnix() {
	list_dir_end();
}

String DirAccessUnix::fix_path(const String &p_path) const {
	return DirAccess::fix_path(p_path).simplify_path();
}

String DirAccessUnix::_resolve(const String &p_path) const {
	if (p_path.is_relative_path()) {
		return fix_path(get_current_dir().path_join(p_path));
	}
	return fix_path(p_path);
}

String DirAccessUnix::fix_unicode_name(const char *p_name) const {
	return String::utf8(p_name);
}

bool DirAccessUnix::is_hidden(const String &p_name) {
	return p_name != "." && p_name != ".." && p_name.begins_with(".");
}

Error DirAccessUnix::list_dir_begin() {
	list_dir_end();
	dir_handle = opendir(current_dir.utf8().get_data());
	if (!dir_handle) {
		return ERR_CANT_OPEN;
	}
	return OK;
}

String DirAccessUnix::get_next() {
	if (!dir_handle) {
		return String();
	}

	const dirent *entry = readdir(dir_handle);
	if (!entry) {
		list_dir_end();
		return String();
	}

	const String fname = fix_unicode_name(entry->d_name);

	if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) {
		entry_is_dir = entry->d_type == DT_DIR;
	} else {
		// A link counts as what it points to; a broken link as no folder.
		const String f = current_dir.path_join(fname);
		struct stat st = {};
		entry_is_dir = stat(f.utf8().get_data(), &st) == 0 && S_ISDIR(st.st_mode);
	}
	entry_is_hidden = is_hidden(fname);
	return fname;
}

void DirAccessUnix::list_dir_end() {
	if (dir_handle) {
		closedir(dir_handle);
	}
	dir_handle = nullptr;
	entry_is_dir = false;
}

Error DirAccessUnix::change_dir(String p_dir) {
	GlobalLockScope lock;

	p_dir = fix_path(p_dir);

	char real_current_dir_name[2048];
	ERR_FAIL_NULL_V(getcwd(real_current_dir_name, 2048), ERR_BUG);
	const String prev_dir = _decode_dir_name(real_current_dir_name);

	String try_dir;
	if (p_dir.is_relative_path()) {
		try_dir = current_dir.path_join(p_dir).simplify_path();
	} else {
		try_dir = p_dir;
	}

	if (chdir(try_dir.utf8().get_data()) != 0) {
		return ERR_INVALID_PARAMETER;
	}

	// A confined accessor never leaves its root, neither by ".." nor through a link: the
	// system's own resolution of the candidate decides.
	const String base = _get_root_path();
	if (!base.is_empty() && !try_dir.begins_with(base)) {
		// The working directory goes back as soon as the system's resolution is read, and also
		// when reading it fails.
		struct RestoreWorkingDir {
			const String &dir;
			~RestoreWorkingDir() {
				// Checked once more, with a report, at the end of change_dir.
				const int restored = chdir(dir.utf8().get_data());
				(void)restored;
			}
		};
		{
			const RestoreWorkingDir restore{ prev_dir };
			ERR_FAIL_NULL_V(getcwd(real_current_dir_name, 2048), ERR_BUG);
		}
		if (!_decode_dir_name(real_current_dir_name).begins_with(base)) {
			try_dir = current_dir;
		}
	}
	current_dir = try_dir;

	ERR_FAIL_COND_V(chdir(prev_dir.utf8().get_data()) != 0, ERR_BUG);
	return OK;
}

String DirAccessUnix::get_current_dir(bool p_include_drive) const {
	(void)p_include_drive;
	const String base = _get_root_path();
	if (!base.is_empty()) {
		const String below = current_dir.replace_first(base, "");
		return _get_root_string() + (below.begins_with("/") ? below.substr(1) : below);
	}
	return current_dir;
}

Error DirAccessUnix::make_dir(String p_dir) {
	GlobalLockScope lock;

	p_dir = _resolve(p_dir);
	if (mkdir(p_dir.utf8().get_data(), S_IRWXU | S_IRWXG | S_IROTH | S_IXOTH) == 0) {
		return OK;
	}
	if (errno == EEXIST) {
		return ERR_ALREADY_EXISTS;
	}
	return ERR_CANT_CREATE;
}

bool DirAccessUnix::file_exists(String p_file) {
	GlobalLockScope lock;

	p_file = _resolve(p_file);
	struct stat st = {};
	return stat(p_file.utf8().get_data(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirAccessUnix::dir_exists(String p_dir) {
	GlobalLockScope lock;

	p_dir = _resolve(p_dir);
	struct stat st = {};
	return stat(p_dir.utf8().get_data(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DirAccessUnix::is_readable(String p_dir) {
	GlobalLockScope lock;

	p_dir = _resolve(p_dir);
	return access(p_dir.utf8().get_data(), R_OK) == 0;
}

bool DirAccessUnix::is_writable(String p_dir) {
	GlobalLockScope lock;

	p_dir = _resolve(p_dir);
	return access(p_dir.utf8().get_data(), W_OK) == 0;
}

uint64_t DirAccessUnix::get_modified_time(String p_file) {
	p_file = _resolve(p_file);
	struct stat st = {};
	if (stat(p_file.utf8().get_data(), &st) != 0) {
		ERR_FAIL_V(0);
	}
	return st.st_mtime;
}

uint64_t DirAccessUnix::get_space_left() {
	struct statvfs vfs = {};
	if (statvfs(current_dir.utf8().get_data(), &vfs) != 0) {
		return 0;
	}
	return (uint64_t)vfs.f_bavail * (uint64_t)vfs.f_frsize;
}

Error DirAccessUnix::rename(String p_path, String p_new_path) {
	p_path = _drop_trailing_slash(_resolve(p_path));
	p_new_path = _drop_trailing_slash(_resolve(p_new_path));

	if (::rename(p_path.utf8().get_data(), p_new_path.utf8().get_data()) == 0) {
		return OK;
	}
	if (errno == EXDEV) {
		// Another volume: copy, then delete the source once the copy is whole.
		const Error err = copy(p_path, p_new_path);
		if (err != OK) {
			return err;
		}
		return remove(p_path);
	}
	return FAILED;
}

Error DirAccessUnix::remove(String p_path) {
	p_path = _drop_trailing_slash(_resolve(p_path));

	struct stat st = {};
	if (lstat(p_path.utf8().get_data(), &st) != 0) {
		return FAILED;
	}
	// A link to a folder is unlinked: the folder it points to is not ours to remove.
	const int err = S_ISDIR(st.st_mode) ? rmdir(p_path.utf8().get_data()) : unlink(p_path.utf8().get_data());
	if (err != 0) {
		return FAILED;
	}
	if (remove_notification_func) {
		remove_notification_func(p_path);
	}
	return OK;
}

bool DirAccessUnix::is_link(String p_file) {
	p_file = _drop_trailing_slash(_resolve(p_file));
	struct stat st = {};
	return lstat(p_file.utf8().get_data(), &st) == 0 && S_ISLNK(st.st_mode);
}

String DirAccessUnix::read_link(String p_file) {
	p_file = _drop_trailing_slash(_resolve(p_file));
	char buf[1024] = {};
	const ssize_t len = readlink(p_file.utf8().get_data(), buf, sizeof(buf));
	if (len <= 0) {
		return String();
	}
	String link;
	link.append_utf8(buf, len);
	return link;
}

Error DirAccessUnix::create_link(String p_source, String p_target) {
	p_target = _resolve(p_target);
	// The source is stored as given: a relative one stays relative to the link's folder.
	p_source = fix_path(p_source);
	return symlink(p_source.utf8().get_data(), p_target.utf8().get_data()) == 0 ? OK : FAILED;
}

bool DirAccessUnix::is_equivalent(const String &p_path_a, const String &p_path_b) const {
	struct stat st_a = {};
	struct stat st_b = {};
	if (stat(fix_path(p_path_a).utf8().get_data(), &st_a) != 0 || stat(fix_path(p_path_b).utf8().get_data(), &st_b) != 0) {
		return DirAccess::is_equivalent(p_path_a, p_path_b);
	}
	return st_a.st_dev == st_b.st_dev && st_a.st_ino == st_b.st_ino;
}
