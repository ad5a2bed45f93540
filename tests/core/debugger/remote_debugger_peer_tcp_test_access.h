// Test support: runs a debugger transport's I/O passes on the calling thread, without its thread,
// so framing can be fed bytes step by step.
#pragma once

#include "core/debugger/remote_debugger_peer_tcp.h"

// Declared a friend by RemoteDebuggerPeerTCP.
class RemoteDebuggerPeerTCPTestAccess {
public:
	// A peer over a connected stream whose passes the caller runs with pass().
	static Ref<RemoteDebuggerPeerTCP> make_manual(const Ref<StreamPeerSocket> &p_stream) {
		Ref<RemoteDebuggerPeerTCP> peer;
		peer.instantiate();
		peer->stream = p_stream;
		peer->peer_connected = true;
		return peer;
	}
	// One pass of the I/O thread's loop.
	static void pass(const Ref<RemoteDebuggerPeerTCP> &p_peer) { p_peer->_poll(); }
	static int32_t max_queued(const Ref<RemoteDebuggerPeerTCP> &p_peer) { return p_peer->max_queued_messages; }
};
