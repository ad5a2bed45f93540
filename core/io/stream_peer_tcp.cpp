// StreamPeerTCP: binding and connecting a TCP stream socket.
#include "core/io/stream_peer_tcp.h"

#include "core/object/class_db.h"

void StreamPeerTCP::accept_socket(Ref<NetSocket> p_sock, const NetSocket::Address &p_addr) {
	ERR_FAIL_COND(p_sock.is_null());
	_sock = p_sock;
	_sock->set_blocking_enabled(false);
	status = STATUS_CONNECTED;
	remote_address = p_addr;
}

Error StreamPeerTCP::bind(int p_port, const IPAddress &p_host) {
	ERR_FAIL_COND_V(_sock.is_null(), ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(_sock->is_open(), ERR_ALREADY_IN_USE);
	ERR_FAIL_COND_V_MSG(p_port < 0 || p_port > 65535, ERR_INVALID_PARAMETER, "The local port number must be between 0 and 65535 (inclusive).");

	IP::Type ip_type = p_host.is_wildcard() ? IP::TYPE_ANY : (p_host.is_ipv4() ? IP::TYPE_IPV4 : IP::TYPE_IPV6);
	const Error err = _sock->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, ip_type);
	if (err != OK) {
		return err;
	}
	_sock->set_blocking_enabled(false);
	return _sock->bind(NetSocket::Address(p_host, (uint16_t)p_port));
}

Error StreamPeerTCP::connect_to_host(const IPAddress &p_host, int p_port) {
	ERR_FAIL_COND_V(_sock.is_null(), ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(status != STATUS_NONE, ERR_ALREADY_IN_USE);
	ERR_FAIL_COND_V(!p_host.is_valid(), ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V_MSG(p_port < 1 || p_port > 65535, ERR_INVALID_PARAMETER, "The remote port number must be between 1 and 65535 (inclusive).");

	// A socket bound first is already open.
	if (!_sock->is_open()) {
		IP::Type ip_type = p_host.is_ipv4() ? IP::TYPE_IPV4 : IP::TYPE_IPV6;
		const Error err = _sock->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, ip_type);
		if (err != OK) {
			return err;
		}
		_sock->set_blocking_enabled(false);
	}
	return _connect_socket(NetSocket::Address(p_host, (uint16_t)p_port), "network/limits/tcp/connect_timeout_seconds");
}

Error StreamPeerTCP::_connect(const String &p_host, int p_port) {
	IPAddress ip;
	if (IPAddress::is_valid_ip_address(p_host)) {
		ip = p_host;
	} else if (IP::get_singleton()) {
		ip = IP::get_singleton()->resolve_hostname(p_host);
	}
	if (!ip.is_valid()) {
		return ERR_CANT_RESOLVE;
	}
	return connect_to_host(ip, p_port);
}

int StreamPeerTCP::get_local_port() const {
	if (_sock.is_null() || !_sock->is_open()) {
		return 0;
	}
	NetSocket::Address addr;
	if (_sock->get_socket_address(&addr) != OK) {
		return 0;
	}
	return addr.get_port();
}

void StreamPeerTCP::set_no_delay(bool p_enabled) {
	ERR_FAIL_COND(_sock.is_null() || !_sock->is_open());
	_sock->set_tcp_no_delay_enabled(p_enabled);
}

void StreamPeerTCP::_bind_methods() {
	ClassDB::bind_method(D_METHOD("bind", "port", "host"), &StreamPeerTCP::_bind_text, DEFVAL("*"));
	ClassDB::bind_method(D_METHOD("connect_to_host", "host", "port"), &StreamPeerTCP::_connect);
	ClassDB::bind_method(D_METHOD("get_connected_host"), &StreamPeerTCP::_get_connected_host_text);
	ClassDB::bind_method(D_METHOD("get_connected_port"), &StreamPeerTCP::get_connected_port);
	ClassDB::bind_method(D_METHOD("get_local_port"), &StreamPeerTCP::get_local_port);
	ClassDB::bind_method(D_METHOD("set_no_delay", "enabled"), &StreamPeerTCP::set_no_delay);
}
