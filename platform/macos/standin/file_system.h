// Stand-in for the host's BSD file flags, extended attributes and volume case-sensitivity query.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace standin {

// The user file flags callers test and change.
constexpr uint32_t UF_IMMUTABLE = 0x00000002;
constexpr uint32_t UF_HIDDEN = 0x00008000;

// Extended-attribute option: act on a link itself rather than its target. Callers pass 0.
constexpr int XATTR_NOFOLLOW = 0x0001;

// Callers expect the file flags of the path (following links) in r_flags and 0, or -1 with errno
// set when the path cannot be examined. No file system here keeps these flags, so an existing
// path answers with none set.
inline int get_file_flags(const char *p_path, uint32_t *r_flags) {
	struct stat st;
	if (::stat(p_path, &st) != 0) {
		return -1;
	}
	*r_flags = 0;
	return 0;
}

// Callers expect the file flags of the path replaced by p_flags: 0, or -1 with errno set. Only
// "no flags" can be stored here; any flag fails with ENOTSUP.
inline int chflags(const char *p_path, uint32_t p_flags) {
	struct stat st;
	if (::stat(p_path, &st) != 0) {
		return -1;
	}
	if (p_flags != 0) {
		errno = ENOTSUP;
		return -1;
	}
	return 0;
}

// Callers name attributes freely ("com.example.tag"); this host keeps free names in the "user."
// namespace, so a name without a namespace of its own is stored there.
inline std::string _host_attribute_name(const char *p_name) {
	return std::string("user.") + p_name;
}

// Callers expect the size of the named attribute's value, or the value copied into p_value when
// it is not null (at most p_size bytes), or -1 with errno set (ENOATTR/ENODATA when missing).
// p_position and p_options must be 0.
inline ssize_t getxattr(const char *p_path, const char *p_name, void *p_value, size_t p_size, uint32_t p_position, int p_options) {
	if (p_position != 0 || p_options != 0) {
		errno = EINVAL;
		return -1;
	}
	return ::getxattr(p_path, _host_attribute_name(p_name).c_str(), p_value, p_value ? p_size : 0);
}

// Callers expect the attribute created or replaced with the p_size bytes of p_value: 0, or -1
// with errno set.
inline int setxattr(const char *p_path, const char *p_name, const void *p_value, size_t p_size, uint32_t p_position, int p_options) {
	if (p_position != 0 || p_options != 0) {
		errno = EINVAL;
		return -1;
	}
	return ::setxattr(p_path, _host_attribute_name(p_name).c_str(), p_value, p_size, 0);
}

// Callers expect the attribute removed: 0, or -1 with errno set.
inline int removexattr(const char *p_path, const char *p_name, int p_options) {
	if (p_options != 0) {
		errno = EINVAL;
		return -1;
	}
	return ::removexattr(p_path, _host_attribute_name(p_name).c_str());
}

// Callers expect the attribute names as NUL-terminated pieces one after the other: the size of
// that list when p_namebuf is null, else the list copied into p_namebuf (at most p_size bytes)
// and its size, or -1 with errno set. Only the names callers can have stored are listed.
inline ssize_t listxattr(const char *p_path, char *p_namebuf, size_t p_size, int p_options) {
	if (p_options != 0) {
		errno = EINVAL;
		return -1;
	}
	const ssize_t host_size = ::listxattr(p_path, nullptr, 0);
	if (host_size <= 0) {
		return host_size;
	}
	std::string host(host_size, '\0');
	const ssize_t got = ::listxattr(p_path, host.data(), host.size());
	if (got < 0) {
		return -1;
	}

	std::string names;
	const std::string prefix = "user.";
	for (size_t start = 0; start < (size_t)got;) {
		const size_t end = host.find('\0', start);
		const std::string name = host.substr(start, (end == std::string::npos ? got : end) - start);
		if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > prefix.size()) {
			names += name.substr(prefix.size());
			names.push_back('\0');
		}
		if (end == std::string::npos) {
			break;
		}
		start = end + 1;
	}

	if (!p_namebuf) {
		return (ssize_t)names.size();
	}
	if (names.size() > p_size) {
		errno = ERANGE;
		return -1;
	}
	memcpy(p_namebuf, names.data(), names.size());
	return (ssize_t)names.size();
}

// Callers expect whether the volume holding the path compares names without regard to case.
// The host's file systems here all compare names exactly: false.
inline bool volume_is_case_insensitive(const char *p_path) {
	(void)p_path;
	return false;
}

} // namespace standin
