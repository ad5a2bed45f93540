// StreamPeerSocket: the stream peer over a connected, non-blocking socket; StreamPeerTCP and
// StreamPeerUDS supply the connecting.
#pragma once

#include "core/io/net_socket.h"
#include "core/io/stream_peer.h"

// A peer is driven by poll(), which completes a pending connection and notices a closed one:
//
//     Ref<StreamPeerTCP> tcp;
//     tcp.instantiate();
//     tcp->connect_to_host(IPAddress("127.0.0.1"), 6007);
//     while (tcp->get_status() == StreamPeerSocket::STATUS_CONNECTING) {
//         tcp->poll();
//     }
//
// get_data/put_data wait on the socket until everything moved; the partial forms never wait.
// A peer is used from one thread at a time.
class StreamPeerSocket : public StreamPeer {
	QNCLASS(StreamPeerSocket, StreamPeer);

public:
	enum Status : int32_t {
		STATUS_NONE,
		STATUS_CONNECTING,
		STATUS_CONNECTED,
		STATUS_ERROR,
	};

protected:
	Ref<NetSocket> _sock;
	// Engine time in milliseconds after which a pending connection fails.
	uint64_t deadline_msec = 0;
	Status status = STATUS_NONE;
	NetSocket::Address remote_address;

	// Sets the deadline and asks the socket to connect; shared by both kinds of peer.
	Error _connect_socket(const NetSocket::Address &p_addr, const char *p_timeout_setting);

	static void _bind_methods();

public:
	// Takes over a socket a server accepted; the peer is then connected.
	virtual void accept_socket(Ref<NetSocket> p_sock, const NetSocket::Address &p_addr) = 0;

	// Advances the connection: completes a pending connect, notices a closed or failed one.
	Error poll();
	Status get_status() const { return status; }
	// Closes the socket; the peer can connect again.
	void disconnect_from_host();

	Error write(const uint8_t *p_data, int p_bytes, int &r_sent, bool p_block);
	Error read(uint8_t *p_buffer, int p_bytes, int &r_received, bool p_block);
	// Waits until the socket is ready for p_type or the timeout (milliseconds, -1 for none) passes.
	Error wait(NetSocket::PollType p_type, int p_timeout = 0);

	Error put_data(const uint8_t *p_data, int p_bytes) override;
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	int get_available_bytes() const override;

	StreamPeerSocket();
	~StreamPeerSocket() override;
};

VARIANT_ENUM_CAST(StreamPeerSocket::Status);
