// NetSocketUnix: the host sockets behind NetSocket: TCP and UDP over IPv4 and IPv6 (one dual-stack
// socket for IP::TYPE_ANY) and stream sockets named by a file-system path.
#pragma once

#include "core/io/net_socket.h"

struct sockaddr_storage;
namespace standin {
struct sockaddr_un;
}

class NetSocketUnix : public NetSocket {
	QNCLASS(NetSocketUnix, NetSocket);

	int _sock = -1;
	Family _family = Family::NONE;
	IP::Type _ip_type = IP::TYPE_NONE;
	bool _is_stream = false;
	// The path given to bind on a local socket; accepted sockets get a copy.
	CharString _unix_path;
	// Set when this socket created its path by binding: closing it removes the path's file.
	bool _unlink_on_close = false;

	// The host's errno sorted into the few cases the operations tell apart.
	enum NetError {
		ERR_NET_WOULD_BLOCK,
		ERR_NET_IS_CONNECTED,
		ERR_NET_IN_PROGRESS,
		ERR_NET_ADDRESS_INVALID_OR_UNAVAILABLE,
		ERR_NET_UNAUTHORIZED,
		ERR_NET_BUFFER_TOO_SMALL,
		ERR_NET_OTHER,
	};

	NetError _get_socket_error() const;
	void _set_socket(int p_sock, IP::Type p_ip_type, bool p_is_stream);
	bool _can_use_ip(const IPAddress &p_ip, bool p_for_bind) const;
	static bool _can_use_path(const CharString &p_path);
	void _set_close_exec_enabled(bool p_enabled);
	void _set_no_sigpipe();

	Error _inet_open(Type p_sock_type, IP::Type &r_ip_type);
	Error _unix_open();
	Error _inet_bind(const IPAddress &p_ip, uint16_t p_port);
	Error _unix_bind(const CharString &p_path);
	Error _inet_connect_to_host(const IPAddress &p_ip, uint16_t p_port);
	Error _unix_connect_to_host(const CharString &p_path);
	Ref<NetSocket> _inet_accept(IPAddress &r_ip, uint16_t &r_port);
	Ref<NetSocket> _unix_accept();
	Error _inet_get_socket_address(IPAddress *r_ip, uint16_t *r_port) const;
	Error _change_multicast_group(IPAddress p_ip, const String &p_if_name, bool p_add);

	static NetSocket *_create_func();

public:
	// The address record for an IP end; its length, or 0 when the address does not suit the type.
	static size_t _set_addr_storage(struct sockaddr_storage *p_addr, const IPAddress &p_ip, uint16_t p_port, IP::Type p_ip_type);
	// The address record for a local path; its length, or 0 when the path does not fit.
	static size_t _unix_set_sockaddr(standin::sockaddr_un *p_addr, const CharString &p_path);
	// Reads an IP and port back out of a record; other families leave both untouched.
	static void _set_ip_port(struct sockaddr_storage *p_addr, IPAddress *r_ip, uint16_t *r_port);

	// Makes NetSocketUnix the class NetSocket::create makes.
	static void make_default();
	static void cleanup();

	Error open(Family p_family, Type p_type, IP::Type &r_ip_type) override;
	void close() override;
	Error bind(Address p_addr) override;
	Error listen(int p_max_pending) override;
	Error connect_to_host(Address p_addr) override;
	Error poll(PollType p_type, int p_timeout) const override;
	Error recv(uint8_t *p_buffer, int p_len, int &r_read) override;
	Error recvfrom(uint8_t *p_buffer, int p_len, int &r_read, IPAddress &r_ip, uint16_t &r_port, bool p_peek = false) override;
	Error send(const uint8_t *p_buffer, int p_len, int &r_sent) override;
	Error sendto(const uint8_t *p_buffer, int p_len, int &r_sent, IPAddress p_ip, uint16_t p_port) override;
	Ref<NetSocket> accept(Address &r_addr) override;

	bool is_open() const override { return _sock != -1; }
	int get_available_bytes() const override;
	Error get_socket_address(Address *r_addr) const override;

	Error set_broadcasting_enabled(bool p_enabled) override;
	void set_blocking_enabled(bool p_enabled) override;
	void set_ipv6_only_enabled(bool p_enabled) override;
	void set_tcp_no_delay_enabled(bool p_enabled) override;
	void set_reuse_address_enabled(bool p_enabled) override;
	Error join_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) override;
	Error leave_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) override;

	NetSocketUnix() {}
	~NetSocketUnix() override;
};
