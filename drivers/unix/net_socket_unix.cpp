// NetSocketUnix: TCP, UDP and local stream sockets over the host's BSD socket calls.
#include "drivers/unix/net_socket_unix.h"

#include "core/string/print_string.h"

#include "platform/macos/standin/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

size_t NetSocketUnix::_set_addr_storage(struct sockaddr_storage *p_addr, const IPAddress &p_ip, uint16_t p_port, IP::Type p_ip_type) {
	memset(p_addr, 0, sizeof(struct sockaddr_storage));
	if (p_ip_type == IP::TYPE_IPV6 || p_ip_type == IP::TYPE_ANY) {
		// IPv4 addresses are held in their mapped IPv6 form, so a dual-stack socket takes them as is.
		ERR_FAIL_COND_V(!p_ip.is_wildcard() && p_ip_type == IP::TYPE_IPV6 && p_ip.is_ipv4(), 0);
		struct sockaddr_in6 *addr6 = (struct sockaddr_in6 *)p_addr;
		addr6->sin6_family = AF_INET6;
		addr6->sin6_port = htons(p_port);
		if (p_ip.is_valid()) {
			memcpy(&addr6->sin6_addr.s6_addr, p_ip.get_ipv6(), 16);
		} else {
			addr6->sin6_addr = in6addr_any;
		}
		return sizeof(struct sockaddr_in6);
	}
	ERR_FAIL_COND_V(!p_ip.is_wildcard() && !p_ip.is_ipv4(), 0);
	struct sockaddr_in *addr4 = (struct sockaddr_in *)p_addr;
	addr4->sin_family = AF_INET;
	addr4->sin_port = htons(p_port);
	if (p_ip.is_valid()) {
		memcpy(&addr4->sin_addr.s_addr, p_ip.get_ipv4(), 4);
	} else {
		addr4->sin_addr.s_addr = INADDR_ANY;
	}
	return sizeof(struct sockaddr_in);
}

size_t NetSocketUnix::_unix_set_sockaddr(standin::sockaddr_un *p_addr, const CharString &p_path) {
	memset(p_addr, 0, sizeof(standin::sockaddr_un));
	p_addr->sun_family = AF_UNIX;
	const size_t path_len = p_path.length();
	ERR_FAIL_COND_V(path_len >= sizeof(p_addr->sun_path) - 1, 0);
	memcpy(p_addr->sun_path, p_path.get_data(), path_len);
	p_addr->sun_path[path_len] = '\0';
	return sizeof(standin::sockaddr_un);
}

void NetSocketUnix::_set_ip_port(struct sockaddr_storage *p_addr, IPAddress *r_ip, uint16_t *r_port) {
	if (p_addr->ss_family == AF_INET) {
		struct sockaddr_in *addr4 = (struct sockaddr_in *)p_addr;
		if (r_ip) {
			r_ip->set_ipv4((uint8_t *)&addr4->sin_addr.s_addr);
		}
		if (r_port) {
			*r_port = ntohs(addr4->sin_port);
		}
	} else if (p_addr->ss_family == AF_INET6) {
		struct sockaddr_in6 *addr6 = (struct sockaddr_in6 *)p_addr;
		if (r_ip) {
			r_ip->set_ipv6(addr6->sin6_addr.s6_addr);
		}
		if (r_port) {
			*r_port = ntohs(addr6->sin6_port);
		}
	}
}

NetSocket *NetSocketUnix::_create_func() {
	return memnew(NetSocketUnix);
}

void NetSocketUnix::make_default() {
	_create = _create_func;
}

void NetSocketUnix::cleanup() {
}

NetSocketUnix::~NetSocketUnix() {
	close();
}

NetSocketUnix::NetError NetSocketUnix::_get_socket_error() const {
	const int err = errno;
	if (err == EISCONN) {
		return ERR_NET_IS_CONNECTED;
	}
	if (err == EINPROGRESS || err == EALREADY) {
		return ERR_NET_IN_PROGRESS;
	}
	if (err == EAGAIN || err == EWOULDBLOCK) {
		return ERR_NET_WOULD_BLOCK;
	}
	if (err == EADDRINUSE || err == EINVAL || err == EADDRNOTAVAIL) {
		return ERR_NET_ADDRESS_INVALID_OR_UNAVAILABLE;
	}
	if (err == EACCES) {
		return ERR_NET_UNAUTHORIZED;
	}
	if (err == ENOBUFS) {
		return ERR_NET_BUFFER_TOO_SMALL;
	}
	print_verbose("Socket error: " + itos(err) + ".");
	return ERR_NET_OTHER;
}

bool NetSocketUnix::_can_use_ip(const IPAddress &p_ip, bool p_for_bind) const {
	if (p_for_bind && !(p_ip.is_valid() || p_ip.is_wildcard())) {
		return false;
	}
	if (!p_for_bind && !p_ip.is_valid()) {
		return false;
	}
	if (_ip_type == IP::TYPE_ANY || p_ip.is_wildcard()) {
		return true;
	}
	const IP::Type type = p_ip.is_ipv4() ? IP::TYPE_IPV4 : IP::TYPE_IPV6;
	return type == _ip_type;
}

bool NetSocketUnix::_can_use_path(const CharString &p_path) {
	return !p_path.is_empty() && p_path.length() < (int64_t)sizeof(standin::sockaddr_un::sun_path);
}

void NetSocketUnix::_set_socket(int p_sock, IP::Type p_ip_type, bool p_is_stream) {
	_sock = p_sock;
	_ip_type = p_ip_type;
	_is_stream = p_is_stream;
	_set_close_exec_enabled(true);
}

void NetSocketUnix::_set_close_exec_enabled(bool p_enabled) {
	const int opts = fcntl(_sock, F_GETFD);
	if (p_enabled) {
		fcntl(_sock, F_SETFD, opts | FD_CLOEXEC);
	} else {
		fcntl(_sock, F_SETFD, opts & ~FD_CLOEXEC);
	}
}

void NetSocketUnix::_set_no_sigpipe() {
	if (standin::set_no_sigpipe(_sock) != 0) {
		print_verbose("Unable to turn off SIGPIPE on socket.");
	}
}

Error NetSocketUnix::open(Family p_family, Type p_sock_type, IP::Type &r_ip_type) {
	ERR_FAIL_COND_V(is_open(), ERR_ALREADY_IN_USE);
	if (p_family == Family::UNIX) {
		return _unix_open();
	}
	if (p_family == Family::INET) {
		return _inet_open(p_sock_type, r_ip_type);
	}
	return ERR_INVALID_PARAMETER;
}

Error NetSocketUnix::_inet_open(Type p_sock_type, IP::Type &r_ip_type) {
	ERR_FAIL_COND_V(r_ip_type > IP::TYPE_ANY || r_ip_type < IP::TYPE_NONE, ERR_INVALID_PARAMETER);

	const int family = r_ip_type == IP::TYPE_IPV4 ? AF_INET : AF_INET6;
	const int protocol = p_sock_type == TYPE_TCP ? IPPROTO_TCP : IPPROTO_UDP;
	const int type = p_sock_type == TYPE_TCP ? SOCK_STREAM : SOCK_DGRAM;
	_sock = socket(family, type, protocol);

	bool fell_back = false;
	if (_sock == -1 && r_ip_type == IP::TYPE_ANY) {
		// No IPv6 on this host: a dual-stack request settles for IPv4, and the caller learns it.
		r_ip_type = IP::TYPE_IPV4;
		_sock = socket(AF_INET, type, protocol);
		fell_back = true;
	}
	ERR_FAIL_COND_V(_sock == -1, FAILED);

	_ip_type = r_ip_type;
	_family = Family::INET;
	if (family == AF_INET6 && !fell_back) {
		// Only a dual-stack socket takes IPv4-mapped traffic.
		set_ipv6_only_enabled(r_ip_type != IP::TYPE_ANY);
	}
	if (protocol == IPPROTO_UDP) {
		set_broadcasting_enabled(false);
	}
	_is_stream = p_sock_type == TYPE_TCP;
	_set_close_exec_enabled(true);
	_set_no_sigpipe();
	return OK;
}

Error NetSocketUnix::_unix_open() {
	_sock = socket(AF_UNIX, SOCK_STREAM, 0);
	ERR_FAIL_COND_V(_sock == -1, FAILED);
	_family = Family::UNIX;
	_set_close_exec_enabled(true);
	_set_no_sigpipe();
	return OK;
}

void NetSocketUnix::close() {
	if (_sock != -1) {
		::close(_sock);
		if (_family == Family::UNIX && _unlink_on_close) {
			unlink(_unix_path.get_data());
			_unlink_on_close = false;
			_unix_path = CharString();
		}
	}
	_sock = -1;
	_family = Family::NONE;
	_ip_type = IP::TYPE_NONE;
	_is_stream = false;
}

Error NetSocketUnix::bind(Address p_addr) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != p_addr.get_family(), ERR_INVALID_PARAMETER);
	if (p_addr.is_unix()) {
		_unix_path = p_addr.get_path();
		return _unix_bind(_unix_path);
	}
	if (p_addr.is_inet()) {
		return _inet_bind(p_addr.get_ip(), p_addr.get_port());
	}
	return ERR_INVALID_PARAMETER;
}

Error NetSocketUnix::_inet_bind(const IPAddress &p_addr, uint16_t p_port) {
	ERR_FAIL_COND_V(!_can_use_ip(p_addr, true), ERR_INVALID_PARAMETER);
	struct sockaddr_storage addr;
	const size_t addr_size = _set_addr_storage(&addr, p_addr, p_port, _ip_type);
	if (::bind(_sock, (struct sockaddr *)&addr, addr_size) != 0) {
		const NetError err = _get_socket_error();
		print_verbose("Failed to bind socket. Error: " + itos(err) + ".");
		close();
		return ERR_UNAVAILABLE;
	}
	return OK;
}

Error NetSocketUnix::_unix_bind(const CharString &p_path) {
	ERR_FAIL_COND_V(p_path.is_empty(), ERR_INVALID_PARAMETER);
	standin::sockaddr_un addr;
	const size_t addr_size = _unix_set_sockaddr(&addr, p_path);
	ERR_FAIL_COND_V(addr_size == 0, ERR_INVALID_PARAMETER);

	// A socket file left by an earlier run is replaced; anything else at the path is not ours.
	struct stat st;
	if (stat(p_path.get_data(), &st) == 0) {
		if (!S_ISSOCK(st.st_mode)) {
			return ERR_ALREADY_EXISTS;
		}
		if (unlink(p_path.get_data()) != 0) {
			return FAILED;
		}
	}

	_unlink_on_close = true;
	if (standin::bind_local(_sock, &addr) != 0) {
		const NetError err = _get_socket_error();
		print_verbose("Failed to bind socket. Error: " + itos(err) + ".");
		close();
		return err == ERR_NET_UNAUTHORIZED ? ERR_UNAUTHORIZED : ERR_UNAVAILABLE;
	}
	return OK;
}

Error NetSocketUnix::listen(int p_max_pending) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	if (::listen(_sock, p_max_pending) != 0) {
		_get_socket_error();
		print_verbose("Failed to listen from socket.");
		close();
		return FAILED;
	}
	return OK;
}

Error NetSocketUnix::connect_to_host(Address p_addr) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != p_addr.get_family(), ERR_INVALID_PARAMETER);
	if (p_addr.is_unix()) {
		return _unix_connect_to_host(p_addr.get_path());
	}
	if (p_addr.is_inet()) {
		return _inet_connect_to_host(p_addr.get_ip(), p_addr.get_port());
	}
	return ERR_INVALID_PARAMETER;
}

Error NetSocketUnix::_inet_connect_to_host(const IPAddress &p_host, uint16_t p_port) {
	ERR_FAIL_COND_V(!_can_use_ip(p_host, false), ERR_INVALID_PARAMETER);
	struct sockaddr_storage addr;
	const size_t addr_size = _set_addr_storage(&addr, p_host, p_port, _ip_type);
	if (::connect(_sock, (struct sockaddr *)&addr, addr_size) != 0) {
		switch (_get_socket_error()) {
			// A repeated connect on a connection that has completed.
			case ERR_NET_IS_CONNECTED:
				return OK;
			case ERR_NET_WOULD_BLOCK:
			case ERR_NET_IN_PROGRESS:
				return ERR_BUSY;
			default:
				print_verbose("Connection to remote host failed.");
				close();
				return FAILED;
		}
	}
	return OK;
}

Error NetSocketUnix::_unix_connect_to_host(const CharString &p_path) {
	ERR_FAIL_COND_V(!_can_use_path(p_path), ERR_INVALID_PARAMETER);
	standin::sockaddr_un addr;
	const size_t addr_size = _unix_set_sockaddr(&addr, p_path);
	ERR_FAIL_COND_V(addr_size == 0, ERR_INVALID_PARAMETER);
	if (standin::connect_local(_sock, &addr) != 0) {
		switch (_get_socket_error()) {
			case ERR_NET_WOULD_BLOCK:
			case ERR_NET_IN_PROGRESS:
				return ERR_BUSY;
			case ERR_NET_ADDRESS_INVALID_OR_UNAVAILABLE:
				return ERR_INVALID_PARAMETER;
			case ERR_NET_UNAUTHORIZED:
				return ERR_UNAUTHORIZED;
			default:
				print_verbose("Connection to host failed.");
				close();
				return FAILED;
		}
	}
	return OK;
}

Error NetSocketUnix::poll(PollType p_type, int p_timeout) const {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	struct pollfd pfd;
	pfd.fd = _sock;
	pfd.events = p_type == POLL_TYPE_IN ? POLLIN : (p_type == POLL_TYPE_OUT ? POLLOUT : (POLLIN | POLLOUT));
	pfd.revents = 0;
	const int ret = ::poll(&pfd, 1, p_timeout);
	if (ret < 0 || (pfd.revents & POLLERR)) {
		_get_socket_error();
		print_verbose("Error when polling socket.");
		return FAILED;
	}
	if (ret == 0) {
		return ERR_BUSY;
	}
	return OK;
}

// How a failed transfer call answers: only the would-block and out-of-buffers cases are told apart.
static Error _transfer_error(int p_class_would_block, int p_class_buffer, int p_class) {
	if (p_class == p_class_would_block) {
		return ERR_BUSY;
	}
	if (p_class == p_class_buffer) {
		return ERR_OUT_OF_MEMORY;
	}
	return FAILED;
}

Error NetSocketUnix::recv(uint8_t *p_buffer, int p_len, int &r_read) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	r_read = (int)::recv(_sock, p_buffer, p_len, 0);
	if (r_read < 0) {
		return _transfer_error(ERR_NET_WOULD_BLOCK, ERR_NET_BUFFER_TOO_SMALL, _get_socket_error());
	}
	return OK;
}

Error NetSocketUnix::recvfrom(uint8_t *p_buffer, int p_len, int &r_read, IPAddress &r_ip, uint16_t &r_port, bool p_peek) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != Family::INET, ERR_UNAVAILABLE);
	struct sockaddr_storage from;
	socklen_t len = sizeof(struct sockaddr_storage);
	memset(&from, 0, len);
	r_read = (int)::recvfrom(_sock, p_buffer, p_len, p_peek ? MSG_PEEK : 0, (struct sockaddr *)&from, &len);
	if (r_read < 0) {
		return _transfer_error(ERR_NET_WOULD_BLOCK, ERR_NET_BUFFER_TOO_SMALL, _get_socket_error());
	}
	if (from.ss_family != AF_INET && from.ss_family != AF_INET6) {
		ERR_FAIL_V(FAILED);
	}
	_set_ip_port(&from, &r_ip, &r_port);
	return OK;
}

Error NetSocketUnix::send(const uint8_t *p_buffer, int p_len, int &r_sent) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	// A write to a connection the other side closed must fail, never raise a signal.
	const int flags = (_family == Family::UNIX || _is_stream) ? standin::SEND_NO_SIGPIPE : 0;
	r_sent = (int)::send(_sock, p_buffer, p_len, flags);
	if (r_sent < 0) {
		return _transfer_error(ERR_NET_WOULD_BLOCK, ERR_NET_BUFFER_TOO_SMALL, _get_socket_error());
	}
	return OK;
}

Error NetSocketUnix::sendto(const uint8_t *p_buffer, int p_len, int &r_sent, IPAddress p_ip, uint16_t p_port) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != Family::INET, ERR_UNAVAILABLE);
	struct sockaddr_storage addr;
	const size_t addr_size = _set_addr_storage(&addr, p_ip, p_port, _ip_type);
	r_sent = (int)::sendto(_sock, p_buffer, p_len, 0, (struct sockaddr *)&addr, addr_size);
	if (r_sent < 0) {
		return _transfer_error(ERR_NET_WOULD_BLOCK, ERR_NET_BUFFER_TOO_SMALL, _get_socket_error());
	}
	return OK;
}

Ref<NetSocket> NetSocketUnix::accept(Address &r_addr) {
	Ref<NetSocket> out;
	ERR_FAIL_COND_V(!is_open(), out);
	if (_family == Family::UNIX) {
		return _unix_accept();
	}
	IPAddress ip;
	uint16_t port = 0;
	out = _inet_accept(ip, port);
	if (out.is_valid()) {
		r_addr = Address(ip, port);
	}
	return out;
}

Ref<NetSocket> NetSocketUnix::_inet_accept(IPAddress &r_ip, uint16_t &r_port) {
	struct sockaddr_storage their_addr;
	socklen_t size = sizeof(their_addr);
	const int fd = ::accept(_sock, (struct sockaddr *)&their_addr, &size);
	if (fd == -1) {
		_get_socket_error();
		print_verbose("Error when accepting socket connection.");
		return Ref<NetSocket>();
	}
	_set_ip_port(&their_addr, &r_ip, &r_port);

	NetSocketUnix *ns = memnew(NetSocketUnix);
	ns->_set_socket(fd, _ip_type, _is_stream);
	ns->_family = Family::INET;
	ns->set_blocking_enabled(false);
	return Ref<NetSocket>(ns);
}

Ref<NetSocket> NetSocketUnix::_unix_accept() {
	struct sockaddr_un their_addr;
	socklen_t size = sizeof(their_addr);
	const int fd = ::accept(_sock, (struct sockaddr *)&their_addr, &size);
	if (fd == -1) {
		_get_socket_error();
		print_verbose("Error when accepting socket connection.");
		return Ref<NetSocket>();
	}

	NetSocketUnix *ns = memnew(NetSocketUnix);
	ns->_sock = fd;
	ns->_family = _family;
	ns->_unix_path = _unix_path;
	ns->_set_close_exec_enabled(true);
	ns->set_blocking_enabled(false);
	return Ref<NetSocket>(ns);
}

int NetSocketUnix::get_available_bytes() const {
	ERR_FAIL_COND_V(!is_open(), -1);
	int len = 0;
	if (ioctl(_sock, FIONREAD, &len) != 0) {
		_get_socket_error();
		print_verbose("Error when checking available bytes on socket.");
		return -1;
	}
	return len;
}

Error NetSocketUnix::_inet_get_socket_address(IPAddress *r_ip, uint16_t *r_port) const {
	struct sockaddr_storage saddr;
	socklen_t len = sizeof(saddr);
	if (getsockname(_sock, (struct sockaddr *)&saddr, &len) != 0) {
		_get_socket_error();
		print_verbose("Error when reading local socket address.");
		return FAILED;
	}
	_set_ip_port(&saddr, r_ip, r_port);
	return OK;
}

Error NetSocketUnix::get_socket_address(Address *r_addr) const {
	ERR_FAIL_COND_V(!is_open(), FAILED);
	if (_family == Family::UNIX) {
		if (r_addr) {
			*r_addr = Address(_unix_path);
		}
		return OK;
	}
	if (_family == Family::INET) {
		IPAddress ip;
		uint16_t port = 0;
		const Error res = _inet_get_socket_address(&ip, &port);
		ERR_FAIL_COND_V(res != OK, res);
		if (r_addr) {
			*r_addr = Address(ip, port);
		}
		return OK;
	}
	return FAILED;
}

Error NetSocketUnix::set_broadcasting_enabled(bool p_enabled) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	// IPv6 has no broadcast.
	if (_ip_type == IP::TYPE_IPV6) {
		return ERR_UNAVAILABLE;
	}
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, SOL_SOCKET, SO_BROADCAST, &par, sizeof(int)) != 0) {
		WARN_PRINT("Unable to change broadcast setting.");
		return FAILED;
	}
	return OK;
}

void NetSocketUnix::set_blocking_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	int opts = fcntl(_sock, F_GETFL);
	opts = p_enabled ? (opts & ~O_NONBLOCK) : (opts | O_NONBLOCK);
	if (fcntl(_sock, F_SETFL, opts) != 0) {
		WARN_PRINT("Unable to change non-block mode.");
	}
}

void NetSocketUnix::set_ipv6_only_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	// A plain IPv4 socket has no such switch.
	ERR_FAIL_COND(_ip_type == IP::TYPE_IPV4);
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, IPPROTO_IPV6, IPV6_V6ONLY, &par, sizeof(int)) != 0) {
		WARN_PRINT("Unable to change IPv4 address mapping over IPv6 option.");
	}
}

void NetSocketUnix::set_tcp_no_delay_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	ERR_FAIL_COND(!_is_stream);
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, IPPROTO_TCP, TCP_NODELAY, &par, sizeof(int)) != 0) {
		WARN_PRINT("Unable to set TCP no delay option.");
	}
}

void NetSocketUnix::set_reuse_address_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, SOL_SOCKET, SO_REUSEADDR, &par, sizeof(int)) != 0) {
		WARN_PRINT("Unable to set socket REUSEADDR option.");
	}
}

Error NetSocketUnix::join_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) {
	return _change_multicast_group(p_multi_address, p_if_name, true);
}

Error NetSocketUnix::leave_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) {
	return _change_multicast_group(p_multi_address, p_if_name, false);
}

Error NetSocketUnix::_change_multicast_group(IPAddress p_ip, const String &p_if_name, bool p_add) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != Family::INET, ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(!_can_use_ip(p_ip, false), ERR_INVALID_PARAMETER);

	IP::Type type = _ip_type;
	if (type == IP::TYPE_ANY && p_ip.is_ipv4()) {
		type = IP::TYPE_IPV4;
	}

	// The interface by name: its index for IPv6, its first IPv4 address otherwise. Without the
	// resolver singleton there are no interfaces to name.
	IPAddress if_ip;
	uint32_t if_v6id = 0;
	HashMap<String, IP::Interface_Info> interfaces;
	if (IP::get_singleton()) {
		IP::get_singleton()->get_local_interfaces(&interfaces);
	}
	for (const KeyValue<String, IP::Interface_Info> &E : interfaces) {
		const IP::Interface_Info &c = E.value;
		if (c.name != p_if_name) {
			continue;
		}
		if_v6id = (uint32_t)c.index.to_int();
		if (type == IP::TYPE_IPV6) {
			break;
		}
		for (const IPAddress &F : c.addresses) {
			if (F.is_ipv4()) {
				if_ip = F;
				break;
			}
		}
		break;
	}

	int ret = -1;
	if (type == IP::TYPE_IPV4) {
		ERR_FAIL_COND_V(!if_ip.is_valid(), ERR_INVALID_PARAMETER);
		struct ip_mreq greq;
		memcpy(&greq.imr_multiaddr, p_ip.get_ipv4(), 4);
		memcpy(&greq.imr_interface, if_ip.get_ipv4(), 4);
		ret = setsockopt(_sock, IPPROTO_IP, p_add ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &greq, sizeof(greq));
	} else {
		struct ipv6_mreq greq;
		memcpy(&greq.ipv6mr_multiaddr, p_ip.get_ipv6(), 16);
		greq.ipv6mr_interface = if_v6id;
		ret = setsockopt(_sock, IPPROTO_IPV6, p_add ? IPV6_JOIN_GROUP : IPV6_LEAVE_GROUP, &greq, sizeof(greq));
	}
	ERR_FAIL_COND_V(ret != 0, FAILED);
	return OK;
}
