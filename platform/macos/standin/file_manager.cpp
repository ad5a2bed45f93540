// The file manager stand-in: volumes from /proc/mounts, composition through ICU, dot-name hiding.
#include "platform/macos/standin/file_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace standin {

// File system types that are the kernel's own views, never a volume a user stores files on.
static bool _is_pseudo_fs(const char *p_type) {
	static const char *const pseudo[] = { "proc", "sysfs", "devpts", "devtmpfs", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "autofs", "rpc_pipefs", "nsfs", "efivarfs", "selinuxfs" };
	for (const char *name : pseudo) {
		if (strcmp(p_type, name) == 0) {
			return true;
		}
	}
	return false;
}

// Undoes the octal escapes /proc/mounts uses for blanks and other special characters.
static std::string _unescape_mount_path(const char *p_path) {
	std::string out;
	for (const char *c = p_path; *c; c++) {
		if (c[0] == '\\' && c[1] >= '0' && c[1] <= '7' && c[2] >= '0' && c[2] <= '7' && c[3] >= '0' && c[3] <= '7') {
			out += (char)(((c[1] - '0') << 6) | ((c[2] - '0') << 3) | (c[3] - '0'));
			c += 3;
		} else {
			out += *c;
		}
	}
	return out;
}

std::vector<std::string> mounted_volume_paths() {
	std::vector<std::string> paths;
	FILE *f = fopen("/proc/mounts", "r");
	if (!f) {
		return paths;
	}
	char line[4096];
	while (fgets(line, sizeof(line), f)) {
		char device[1024];
		char mount_point[1024];
		char type[256];
		if (sscanf(line, "%1023s %1023s %255s", device, mount_point, type) != 3 || _is_pseudo_fs(type)) {
			continue;
		}
		const std::string path = _unescape_mount_path(mount_point);
		bool seen = false;
		for (const std::string &p : paths) {
			seen = seen || p == path;
		}
		if (!seen) {
			paths.push_back(path);
		}
	}
	fclose(f);
	return paths;
}

bool statfs_type_name(const std::string &p_path, std::string &r_type) {
	char resolved[4096];
	if (!realpath(p_path.c_str(), resolved)) {
		return false;
	}
	const std::string path = resolved;
	FILE *f = fopen("/proc/mounts", "r");
	if (!f) {
		return false;
	}
	// The deepest mount point that holds the path; later lines win a tie (they mount over).
	size_t best_len = 0;
	bool found = false;
	char line[4096];
	while (fgets(line, sizeof(line), f)) {
		char device[1024];
		char mount_point[1024];
		char type[256];
		if (sscanf(line, "%1023s %1023s %255s", device, mount_point, type) != 3) {
			continue;
		}
		const std::string point = _unescape_mount_path(mount_point);
		const bool holds = point == "/" || path == point || (path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
		if (holds && point.size() >= best_len) {
			best_len = point.size();
			r_type = type;
			found = true;
		}
	}
	fclose(f);
	return found;
}

std::string precomposed_canonical(const std::string &p_utf8) {
	UErrorCode status = U_ZERO_ERROR;
	const UNormalizer2 *nfc = unorm2_getNFCInstance(&status);
	if (U_FAILURE(status)) {
		return p_utf8;
	}
	// UTF-8 to UTF-16, the form the normaliser works on.
	int32_t utf16_len = 0;
	u_strFromUTF8(nullptr, 0, &utf16_len, p_utf8.data(), (int32_t)p_utf8.size(), &status);
	if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
		return p_utf8;
	}
	status = U_ZERO_ERROR;
	std::vector<UChar> source((size_t)utf16_len + 1);
	u_strFromUTF8(source.data(), utf16_len + 1, nullptr, p_utf8.data(), (int32_t)p_utf8.size(), &status);
	if (U_FAILURE(status)) {
		return p_utf8;
	}
	const int32_t composed_len = unorm2_normalize(nfc, source.data(), utf16_len, nullptr, 0, &status);
	if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
		return p_utf8;
	}
	status = U_ZERO_ERROR;
	std::vector<UChar> composed((size_t)composed_len + 1);
	unorm2_normalize(nfc, source.data(), utf16_len, composed.data(), composed_len + 1, &status);
	if (U_FAILURE(status)) {
		return p_utf8;
	}
	int32_t out_len = 0;
	u_strToUTF8(nullptr, 0, &out_len, composed.data(), composed_len, &status);
	if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
		return p_utf8;
	}
	status = U_ZERO_ERROR;
	std::string out((size_t)out_len, '\0');
	u_strToUTF8(out.data(), out_len, nullptr, composed.data(), composed_len, &status);
	if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
		return p_utf8;
	}
	return out;
}

bool url_is_hidden(const std::string &p_path, bool &r_hidden) {
	struct stat st;
	if (lstat(p_path.c_str(), &st) != 0) {
		return false;
	}
	std::string name = p_path;
	while (name.size() > 1 && name.back() == '/') {
		name.pop_back();
	}
	const size_t slash = name.rfind('/');
	if (slash != std::string::npos) {
		name = name.substr(slash + 1);
	}
	r_hidden = !name.empty() && name[0] == '.' && name != "." && name != "..";
	return true;
}

bool url_volume_supports_case_sensitive_names(const std::string &p_path, bool &r_sensitive) {
	struct statfs info;
	if (statfs(p_path.c_str(), &info) != 0) {
		return false;
	}
	switch ((unsigned long)info.f_type) {
		case 0x4d44: // FAT
		case 0x2011BAB0: // exFAT
		case 0x5346544e: // NTFS
		case 0x4244: // HFS
			r_sensitive = false;
			break;
		default:
			r_sensitive = true;
	}
	return true;
}

Error trash_item(const std::string &p_path, std::string &r_error) {
	(void)p_path;
	r_error = "The Trash is not available on this system.";
	return ERR_UNAVAILABLE;
}

} // namespace standin
