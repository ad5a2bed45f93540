// Stand-in for the host's local-socket address record and its per-socket switch that keeps writes
// to a closed connection from raising SIGPIPE.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace standin {

// Flags that every send on a stream or local socket passes, so that writing to a connection the
// other side closed fails with EPIPE instead of raising SIGPIPE. This host has no per-socket
// switch; the guard travels with each call instead.
constexpr int SEND_NO_SIGPIPE = MSG_NOSIGNAL;

// Callers expect 0 once writes on the socket can no longer raise SIGPIPE, and non-zero (with
// errno) when the host refuses. Here every send already passes SEND_NO_SIGPIPE, so there is
// nothing to set and the answer is 0 for any open descriptor, -1 with EBADF for a negative one.
inline int set_no_sigpipe(int p_socket) {
	if (p_socket < 0) {
		errno = EBADF;
		return -1;
	}
	return 0;
}

// The local-socket address record callers build: a length byte, a family byte and a path of at
// most 103 bytes plus its terminator, 106 bytes in all.
struct sockaddr_un {
	uint8_t sun_len;
	uint8_t sun_family;
	char sun_path[104];
};

// The host's own record for the same path. Callers only hand over records whose path ends within
// sun_path, which always fits the host's larger one.
inline socklen_t _to_host(const sockaddr_un *p_addr, ::sockaddr_un *r_host) {
	memset(r_host, 0, sizeof(::sockaddr_un));
	r_host->sun_family = AF_UNIX;
	const size_t len = strnlen(p_addr->sun_path, sizeof(p_addr->sun_path) - 1);
	memcpy(r_host->sun_path, p_addr->sun_path, len);
	return (socklen_t)sizeof(::sockaddr_un);
}

// Callers expect bind(2) on a local record: 0, or -1 with errno.
inline int bind_local(int p_socket, const sockaddr_un *p_addr) {
	::sockaddr_un host;
	const socklen_t len = _to_host(p_addr, &host);
	return ::bind(p_socket, (const sockaddr *)&host, len);
}

// Callers expect connect(2) on a local record: 0, or -1 with errno.
inline int connect_local(int p_socket, const sockaddr_un *p_addr) {
	::sockaddr_un host;
	const socklen_t len = _to_host(p_addr, &host);
	return ::connect(p_socket, (const sockaddr *)&host, len);
}

} // namespace standin
