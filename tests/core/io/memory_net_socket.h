// Test support: a connected socket held in memory. The test feeds the bytes the other end "sent"
// and reads back what was written, so socket code runs without a host socket or a thread.
#pragma once

#include "core/io/net_socket.h"

#include <algorithm>
#include <cstring>

namespace quarn_test {

class MemoryNetSocket : public NetSocket {
	bool open_flag = true;

public:
	// Bytes waiting to be received, from read_pos on.
	Vector<uint8_t> incoming;
	int read_pos = 0;
	// Set when the other end closed: once incoming is used up, reads see the end of the stream.
	bool other_end_closed = false;
	// Every byte written, in order.
	Vector<uint8_t> outgoing;
	// At most this many bytes per recv, to make short reads.
	int max_recv = 1 << 30;

	void feed(const uint8_t *p_data, int p_len) {
		const int old_size = incoming.size();
		incoming.resize(old_size + p_len);
		memcpy(incoming.ptrw() + old_size, p_data, p_len);
	}
	void feed(const Vector<uint8_t> &p_data) { feed(p_data.ptr(), p_data.size()); }
	int remaining() const { return incoming.size() - read_pos; }

	Error open(Family, Type, IP::Type &) override { return ERR_UNAVAILABLE; }
	void close() override { open_flag = false; }
	Error bind(Address) override { return ERR_UNAVAILABLE; }
	Error listen(int) override { return ERR_UNAVAILABLE; }
	Error connect_to_host(Address) override { return OK; }
	Error poll(PollType p_type, int) const override {
		if (!open_flag) {
			return ERR_UNCONFIGURED;
		}
		if (p_type == POLL_TYPE_IN) {
			return (remaining() > 0 || other_end_closed) ? OK : ERR_BUSY;
		}
		return OK;
	}
	Error recv(uint8_t *p_buffer, int p_len, int &r_read) override {
		if (remaining() == 0) {
			r_read = other_end_closed ? 0 : -1;
			return other_end_closed ? OK : ERR_BUSY;
		}
		r_read = std::min(std::min(p_len, remaining()), max_recv);
		memcpy(p_buffer, incoming.ptr() + read_pos, r_read);
		read_pos += r_read;
		return OK;
	}
	Error recvfrom(uint8_t *, int, int &, IPAddress &, uint16_t &, bool) override { return ERR_UNAVAILABLE; }
	Error send(const uint8_t *p_buffer, int p_len, int &r_sent) override {
		const int old_size = outgoing.size();
		outgoing.resize(old_size + p_len);
		memcpy(outgoing.ptrw() + old_size, p_buffer, p_len);
		r_sent = p_len;
		return OK;
	}
	Error sendto(const uint8_t *, int, int &, IPAddress, uint16_t) override { return ERR_UNAVAILABLE; }
	Ref<NetSocket> accept(Address &) override { return Ref<NetSocket>(); }
	bool is_open() const override { return open_flag; }
	int get_available_bytes() const override { return remaining(); }
	Error get_socket_address(Address *) const override { return FAILED; }
	Error set_broadcasting_enabled(bool) override { return ERR_UNAVAILABLE; }
	void set_blocking_enabled(bool) override {}
	void set_ipv6_only_enabled(bool) override {}
	void set_tcp_no_delay_enabled(bool) override {}
	void set_reuse_address_enabled(bool) override {}
	Error join_multicast_group(const IPAddress &, const String &) override { return ERR_UNAVAILABLE; }
	Error leave_multicast_group(const IPAddress &, const String &) override { return ERR_UNAVAILABLE; }
};

} // namespace quarn_test
