// NetSocket: the engine's portable socket interface (TCP, UDP and local stream sockets); the
// platform installs the implementation that create() makes.
#pragma once

#include "core/io/ip.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"

// Sockets are driven without blocking by the classes above them:
//
//     Ref<NetSocket> sock = NetSocket::create();
//     IP::Type type = IP::TYPE_IPV4;
//     sock->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, type);
//     sock->set_blocking_enabled(false);
//     Error err = sock->connect_to_host(NetSocket::Address(IPAddress("127.0.0.1"), 6007));
//     // ERR_BUSY while the connection is in progress: call connect_to_host again later.
//
// recv/send answer ERR_BUSY when they would block; a recv that returns OK with 0 bytes means the
// other side closed the connection.
class NetSocket : public RefCounted {
	QNCLASS(NetSocket, RefCounted);

protected:
	static inline NetSocket *(*_create)() = nullptr;

public:
	enum class Family : int32_t {
		NONE = 0,
		INET = 1,
		UNIX = 2,
	};

	enum PollType : int32_t {
		POLL_TYPE_IN,
		POLL_TYPE_OUT,
		POLL_TYPE_IN_OUT,
	};

	enum Type : int32_t {
		TYPE_NONE,
		TYPE_TCP,
		TYPE_UDP,
	};

	// Where a socket is bound or connected: an IP address and port, or a local path in UTF-8.
	class Address {
		Family family = Family::NONE;
		CharString path;
		IPAddress ip;
		uint16_t port = 0;

	public:
		Address() {}
		Address(const IPAddress &p_ip, uint16_t p_port) :
				family(Family::INET), ip(p_ip), port(p_port) {}
		explicit Address(const CharString &p_path) :
				family(Family::UNIX), path(p_path) {}

		Family get_family() const { return family; }
		bool is_inet() const { return family == Family::INET; }
		bool is_unix() const { return family == Family::UNIX; }
		const CharString &get_path() const { return path; }
		const IPAddress &get_ip() const { return ip; }
		uint16_t get_port() const { return port; }
	};

	// What the installed factory makes; no socket, reported, when the platform installed none.
	static Ref<NetSocket> create();

	virtual Error open(Family p_family, Type p_type, IP::Type &r_ip_type) = 0;
	virtual void close() = 0;
	virtual Error bind(Address p_addr) = 0;
	virtual Error listen(int p_max_pending) = 0;
	// OK once connected, ERR_BUSY while a non-blocking connection is still in progress.
	virtual Error connect_to_host(Address p_addr) = 0;
	// OK when ready, ERR_BUSY when the timeout (milliseconds, -1 for none) passed first.
	virtual Error poll(PollType p_type, int p_timeout) const = 0;
	virtual Error recv(uint8_t *p_buffer, int p_len, int &r_read) = 0;
	// p_peek leaves the datagram queued.
	virtual Error recvfrom(uint8_t *p_buffer, int p_len, int &r_read, IPAddress &r_ip, uint16_t &r_port, bool p_peek = false) = 0;
	virtual Error send(const uint8_t *p_buffer, int p_len, int &r_sent) = 0;
	virtual Error sendto(const uint8_t *p_buffer, int p_len, int &r_sent, IPAddress p_ip, uint16_t p_port) = 0;
	// A new connected socket, null on failure.
	virtual Ref<NetSocket> accept(Address &r_addr) = 0;

	virtual bool is_open() const = 0;
	virtual int get_available_bytes() const = 0;
	virtual Error get_socket_address(Address *r_addr) const = 0;

	virtual Error set_broadcasting_enabled(bool p_enabled) = 0;
	virtual void set_blocking_enabled(bool p_enabled) = 0;
	virtual void set_ipv6_only_enabled(bool p_enabled) = 0;
	virtual void set_tcp_no_delay_enabled(bool p_enabled) = 0;
	virtual void set_reuse_address_enabled(bool p_enabled) = 0;
	virtual Error join_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) = 0;
	virtual Error leave_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) = 0;

	~NetSocket() override {}
};
