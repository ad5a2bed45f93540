// StreamPeerTCP: a stream peer over a TCP connection (IPv4 or IPv6).
#pragma once

#include "core/io/stream_peer_socket.h"

class StreamPeerTCP : public StreamPeerSocket {
	QNCLASS(StreamPeerTCP, StreamPeerSocket);

protected:
	static void _bind_methods();

	// The script form of connect: a literal address, or a host name resolved on this thread.
	Error _connect(const String &p_host, int p_port);
	String _get_connected_host_text() const { return String(get_connected_host()); }
	Error _bind_text(int p_port, const String &p_host) { return bind(p_port, IPAddress(p_host)); }

public:
	void accept_socket(Ref<NetSocket> p_sock, const NetSocket::Address &p_addr) override;

	// Fixes the local end before connecting; port 0 takes any free one.
	Error bind(int p_port, const IPAddress &p_host);
	// Starts a non-blocking connection: OK while connecting or once connected.
	Error connect_to_host(const IPAddress &p_host, int p_port);

	IPAddress get_connected_host() const { return remote_address.get_ip(); }
	int get_connected_port() const { return remote_address.get_port(); }
	int get_local_port() const;
	// Turns Nagle's algorithm off (true) or on.
	void set_no_delay(bool p_enabled);

	StreamPeerTCP() {}
};
