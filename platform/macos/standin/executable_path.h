// Stand-in for the host's queries of the running executable's path.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace standin {

// Resolves the executable into a buffer of p_size bytes; the length, or -1 with errno set.
inline ssize_t _read_self_exe(char *r_buf, size_t p_size) {
	return readlink("/proc/self/exe", r_buf, p_size);
}

// Callers expect 0 with the NUL-terminated path in r_buf, or -1 with *r_bufsize set to the size
// needed (terminator included) when the buffer is too small.
inline int _NSGetExecutablePath(char *r_buf, uint32_t *r_bufsize) {
	// readlink does not tell the full length: grow a scratch buffer until the path fits.
	size_t cap = 256;
	for (;;) {
		char *scratch = new char[cap];
		const ssize_t len = _read_self_exe(scratch, cap);
		if (len < 0) {
			delete[] scratch;
			return -1;
		}
		if ((size_t)len < cap) {
			const uint32_t needed = (uint32_t)len + 1;
			if (*r_bufsize < needed) {
				*r_bufsize = needed;
				delete[] scratch;
				return -1;
			}
			memcpy(r_buf, scratch, (size_t)len);
			r_buf[len] = '\0';
			delete[] scratch;
			return 0;
		}
		delete[] scratch;
		cap *= 2;
	}
}

// Callers expect the path of process p_pid's executable in r_buf (NUL-terminated when it fits)
// and its length, or 0 when it cannot be read. Only the own process can be asked here.
inline int proc_pidpath(int p_pid, void *r_buf, uint32_t p_size) {
	if (p_pid != getpid() || p_size == 0) {
		errno = ESRCH;
		return 0;
	}
	const ssize_t len = _read_self_exe((char *)r_buf, p_size - 1);
	if (len <= 0) {
		return 0;
	}
	((char *)r_buf)[len] = '\0';
	return (int)len;
}

} // namespace standin
