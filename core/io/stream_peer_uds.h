// StreamPeerUDS: a stream peer over a local socket named by a file-system path.
#pragma once

#include "core/io/stream_peer_socket.h"

class StreamPeerUDS : public StreamPeerSocket {
	QNCLASS(StreamPeerUDS, StreamPeerSocket);

protected:
	static void _bind_methods();

public:
	void accept_socket(Ref<NetSocket> p_sock, const NetSocket::Address &p_addr) override;

	Error bind(const String &p_path);
	// Starts a connection to the path: OK while connecting or once connected.
	Error connect_to_host(const String &p_path);
	// The path connected to; empty for accepted connections and after a disconnect.
	String get_connected_path() const;

	StreamPeerUDS() {}
};
