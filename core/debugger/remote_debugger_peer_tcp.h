// RemoteDebuggerPeerTCP: the debugger transport over a connected TCP or local stream socket, with
// all socket work on its own I/O thread.
#pragma once

#include "core/debugger/remote_debugger_peer.h"
#include "core/io/stream_peer_socket.h"
#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/list.h"

#include <atomic>

// Each message is one frame on the stream: a 4-byte little-endian payload length, then the binary
// Variant encoding of the message array. The I/O thread sends queued messages and queues received
// ones, so that neither the game's main loop nor a script stopped at a breakpoint waits on the
// network:
//
//     RemoteDebuggerPeer *peer = RemoteDebuggerPeerTCP::create_tcp("tcp://127.0.0.1:6007");
//     peer->put_message(message);          // any thread
//     while (peer->has_message()) {        // the thread that polls the session
//         Array in = peer->get_message();
//     }
//
// Only the I/O thread touches the two frame buffers and their counters; the queues are shared
// under queue_mutex, which is never held across encoding, decoding or socket calls.
class RemoteDebuggerPeerTCP : public RemoteDebuggerPeer {
	QNCLASS(RemoteDebuggerPeerTCP, RemoteDebuggerPeer);

	friend class RemoteDebuggerPeerTCPTestAccess;

public:
	// The largest announced message; a sender's payload stays 4 bytes below it, a receiver
	// accepts 4 bytes above it.
	static constexpr int MAX_MESSAGE_SIZE = 8 << 20;
	static constexpr uint16_t DEFAULT_PORT = 6007;

private:
	Ref<StreamPeerSocket> stream;
	Mutex queue_mutex;
	Thread io_thread;
	List<Array> inbound_queue;
	List<Array> outbound_queue;

	// The frame being sent: bytes still to send and bytes already sent of outbound_buffer.
	int32_t outbound_remaining = 0;
	int32_t outbound_sent = 0;
	Vector<uint8_t> outbound_buffer;
	// The frame being received: payload bytes still due and already read into inbound_buffer.
	int32_t inbound_remaining = 0;
	int32_t inbound_filled = 0;
	Vector<uint8_t> inbound_buffer;

	// Shared with the I/O thread: written by one side, read by the other.
	std::atomic<bool> peer_connected = false;
	std::atomic<bool> thread_running = false;

	static void _thread_func(void *p_ud);
	// One pass of the I/O thread: the stream's poll, then sending, then receiving.
	void _poll();
	void _write_out();
	void _read_in();
	void _disconnect_with_error(const String &p_message);

	// Waits, with growing pauses, for a connection the stream already started.
	static Error _try_connect(const Ref<StreamPeerSocket> &p_stream);

public:
	// Splits "tcp://host[:port]": 6007 without a port; a port outside 0-65535 is reported and
	// refused with ERR_INVALID_PARAMETER instead of wrapping into another port.
	static Error parse_tcp_uri(const String &p_uri, String &r_host, uint16_t &r_port);
	// The "tcp://" and "unix://" handlers: a connected peer, or null after a report.
	static RemoteDebuggerPeer *create_tcp(const String &p_uri);
	static RemoteDebuggerPeer *create_unix(const String &p_uri);

	bool is_peer_connected() override { return peer_connected.load(); }
	int get_max_message_size() const override { return MAX_MESSAGE_SIZE; }
	bool has_message() override;
	Error put_message(const Array &p_arr) override;
	Array get_message() override;
	void close() override;
	// The I/O thread does the work.
	void poll() override {}

	// Over a connected stream: starts the I/O thread at once.
	RemoteDebuggerPeerTCP(Ref<StreamPeerSocket> p_stream);
	// Unconnected, with no thread.
	RemoteDebuggerPeerTCP();
	~RemoteDebuggerPeerTCP() override;
};
