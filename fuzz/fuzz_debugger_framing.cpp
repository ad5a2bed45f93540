// Fuzz target: the debugger transport's inbound framing, fed the bytes a connected peer receives.
//
// The first byte sets how many bytes each receive hands out (4 to 259), the second how many bytes
// arrive between two I/O passes (1 to 256); the rest is the stream. After the last piece the other
// end closes. Every message taken must encode again within the frame limit, and the closed
// connection must be noticed.
#include "fuzz/fuzz_support.h"

#include "core/io/marshalls.h"
#include "core/io/stream_peer_tcp.h"
#include "core/object/class_db.h"

#include "tests/core/debugger/remote_debugger_peer_tcp_test_access.h"
#include "tests/core/io/memory_net_socket.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	return 0;
}

namespace {

void drain(const Ref<RemoteDebuggerPeerTCP> &p_peer) {
	while (p_peer->has_message()) {
		const Array message = p_peer->get_message();
		int len = 0;
		FUZZ_CHECK(encode_variant(message, nullptr, len) == OK);
		FUZZ_CHECK(len <= RemoteDebuggerPeerTCP::MAX_MESSAGE_SIZE + 4);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 2) {
		return 0;
	}
	Ref<quarn_test::MemoryNetSocket> wire;
	wire.instantiate();
	wire->max_recv = 4 + p_data[0];
	const size_t piece = 1 + (size_t)p_data[1];
	p_data += 2;
	p_size -= 2;

	Ref<StreamPeerTCP> stream;
	stream.instantiate();
	stream->accept_socket(wire, NetSocket::Address());
	Ref<RemoteDebuggerPeerTCP> peer = RemoteDebuggerPeerTCPTestAccess::make_manual(stream);

	size_t fed = 0;
	while (fed < p_size && peer->is_peer_connected()) {
		const size_t len = p_size - fed < piece ? p_size - fed : piece;
		wire->feed(p_data + fed, (int)len);
		fed += len;
		RemoteDebuggerPeerTCPTestAccess::pass(peer);
		drain(peer);
	}
	wire->other_end_closed = true;
	// Two passes: one reads what is left, the next sees the end of the stream.
	for (int i = 0; i < 3 && peer->is_peer_connected(); i++) {
		RemoteDebuggerPeerTCPTestAccess::pass(peer);
		drain(peer);
	}
	FUZZ_CHECK(!peer->is_peer_connected());
	peer->close();
	return 0;
}
