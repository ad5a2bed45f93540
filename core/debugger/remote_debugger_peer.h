// RemoteDebuggerPeer: the transport that carries debugger messages (each one Array) between a
// running game and the editor; RemoteDebuggerPeerTCP moves them over a stream socket.
#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/array.h"

// The debugging session talks to its peer only through these operations: it queues messages with
// put_message, takes received ones with has_message/get_message, and watches is_peer_connected to
// learn that the other end went away.
class RemoteDebuggerPeer : public RefCounted {
	QNCLASS(RemoteDebuggerPeer, RefCounted);

protected:
	// How many messages may wait to be sent before put_message refuses more.
	int32_t max_queued_messages = 4096;

public:
	virtual bool is_peer_connected() = 0;
	// The largest message, in bytes, that the transport promises to carry.
	virtual int get_max_message_size() const = 0;
	virtual bool has_message() = 0;
	// Queues one message; ERR_OUT_OF_MEMORY (the message dropped) when the queue is full.
	virtual Error put_message(const Array &p_arr) = 0;
	// Takes the oldest received message; an empty array, with a report, when there is none.
	virtual Array get_message() = 0;
	// Final: stops the transport and disconnects.
	virtual void close() = 0;
	virtual void poll() = 0;
	// Whether the session may wait on this peer from the main thread (the break loop asks).
	virtual bool can_block() const { return true; }

	RemoteDebuggerPeer();
};
