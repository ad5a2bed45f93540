// Test support: a debugger transport that keeps its messages in memory, for sessions tested without sockets.
#pragma once

#include "core/debugger/remote_debugger_peer.h"
#include "core/string/print_string.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

namespace quarn_test {

// What the game sends lands in `sent`; what a test puts in `inbox` is what the editor sent.
class MemoryDebuggerPeer : public RemoteDebuggerPeer {
public:
	bool connected = true;
	List<Array> inbox;
	Vector<Array> sent;
	// put_message refuses messages once this many were accepted; -1 accepts all.
	int accept_limit = -1;
	// Printed from inside put_message, as a transport's own diagnostics would be.
	String print_while_sending;

	bool is_peer_connected() override { return connected; }
	int get_max_message_size() const override { return 8 << 20; }
	bool has_message() override { return !inbox.is_empty(); }
	Error put_message(const Array &p_arr) override {
		if (!print_while_sending.is_empty()) {
			print_line(print_while_sending);
		}
		if (accept_limit >= 0 && sent.size() >= accept_limit) {
			return ERR_OUT_OF_MEMORY;
		}
		sent.push_back(p_arr);
		return OK;
	}
	Array get_message() override {
		if (inbox.is_empty()) {
			return Array();
		}
		Array arr = inbox.front()->get();
		inbox.pop_front();
		return arr;
	}
	void close() override { connected = false; }
	void poll() override {}

	// Queues [name, thread, data] as the editor would send it.
	void receive(const Variant &p_name, const Variant &p_thread, const Variant &p_data) {
		Array arr;
		arr.push_back(p_name);
		arr.push_back(p_thread);
		arr.push_back(p_data);
		inbox.push_back(arr);
	}

	// The data of every sent message with this name, in order.
	Vector<Array> sent_data(const String &p_name) const {
		Vector<Array> out;
		for (const Array &msg : sent) {
			if (msg.size() == 3 && String(msg[0]) == p_name) {
				out.push_back(msg[2]);
			}
		}
		return out;
	}
};

} // namespace quarn_test
