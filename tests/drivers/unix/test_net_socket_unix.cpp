// Tests for the host sockets: the closed state, local socket paths and their files, a loopback
// TCP connection driven without blocking, and writes to a closed connection.
#include "drivers/unix/net_socket_unix.h"

#include "tests/core/io/socket_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using quarn_test::SocketTest;

const char *const SOCKET_FILE = "drivers/unix/net_socket_unix.cpp";

bool exists(const std::string &p_path) {
	struct stat st;
	return stat(p_path.c_str(), &st) == 0;
}

// Binds a host socket at the path and closes it without removing the file.
void make_stale_socket_file(const std::string &p_path) {
	const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	ASSERT_GE(fd, 0);
	struct sockaddr_un addr = {};
	addr.sun_family = AF_UNIX;
	strncpy(addr.sun_path, p_path.c_str(), sizeof(addr.sun_path) - 1);
	EXPECT_EQ(::bind(fd, (struct sockaddr *)&addr, sizeof(addr)), 0);
	::close(fd);
}

bool is_socket_file(const std::string &p_path) {
	struct stat st;
	return stat(p_path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

class NetSocketUnixTest : public SocketTest {};

TEST_F(NetSocketUnixTest, EveryOperationOnAClosedSocketReportsAndFails) {
	Ref<NetSocket> sock = NetSocket::create();
	ASSERT_TRUE(sock.is_valid());
	uint8_t buf[4] = {};
	int n = 0;
	IPAddress ip;
	uint16_t port = 0;
	NetSocket::Address addr;

	EXPECT_EQ(sock->bind(NetSocket::Address(IPAddress("127.0.0.1"), 0)), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->listen(1), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->connect_to_host(NetSocket::Address(IPAddress("127.0.0.1"), 1)), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->poll(NetSocket::POLL_TYPE_IN, 0), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->recv(buf, 4, n), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->recvfrom(buf, 4, n, ip, port), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->send(buf, 4, n), ERR_UNCONFIGURED);
	EXPECT_EQ(sock->sendto(buf, 4, n, ip, port), ERR_UNCONFIGURED);
	EXPECT_TRUE(sock->accept(addr).is_null());
	EXPECT_EQ(sock->get_available_bytes(), -1);
	EXPECT_EQ(sock->get_socket_address(&addr), FAILED);
	EXPECT_EQ(sock->set_broadcasting_enabled(true), ERR_UNCONFIGURED);
	sock->set_blocking_enabled(false);
	EXPECT_EQ(capture.reports.size(), 13u);
	for (const ReportCapture::Report &r : capture.take()) {
		EXPECT_EQ(r.file, SOCKET_FILE);
		EXPECT_EQ(r.error.rfind("Condition \"!is_open()\" is true.", 0), 0u) << r.error;
	}

	IP::Type type = IP::TYPE_IPV4;
	ASSERT_EQ(sock->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, type), OK);
	EXPECT_EQ(sock->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, type), ERR_ALREADY_IN_USE);
	capture.expect_one("open", SOCKET_FILE, "Condition \"is_open()\" is true. Returning: ERR_ALREADY_IN_USE", "");
	// An IPv6 address does not suit an IPv4 socket; the wildcard suits every type.
	EXPECT_EQ(sock->bind(NetSocket::Address(IPAddress("::1"), 0)), ERR_INVALID_PARAMETER);
	capture.expect_one("_inet_bind", SOCKET_FILE, "Condition \"!_can_use_ip(p_addr, true)\" is true. Returning: ERR_INVALID_PARAMETER", "");
	EXPECT_EQ(sock->bind(NetSocket::Address(IPAddress("*"), 0)), OK);
	sock->set_ipv6_only_enabled(true);
	capture.expect_one("set_ipv6_only_enabled", SOCKET_FILE, "Condition \"_ip_type == IP::TYPE_IPV4\" is true.", "");
	sock->close();
	EXPECT_FALSE(sock->is_open());
}

TEST_F(NetSocketUnixTest, LocalPathsAreCheckedAndTheirFilesOwned) {
	struct Case {
		const char *name;
		std::string path;
		Error expected;
	};
	// The folder name and "/" take part of each path; the rest pads it to the length wanted.
	const std::string prefix = path("");
	const Case cases[] = {
		{ "102 bytes", prefix + std::string(102 - prefix.size(), 'a'), OK },
		{ "103 bytes", prefix + std::string(103 - prefix.size(), 'b'), ERR_INVALID_PARAMETER },
		{ "empty", "", ERR_INVALID_PARAMETER },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<NetSocket> sock = NetSocket::create();
		IP::Type type = IP::TYPE_NONE;
		ASSERT_EQ(sock->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
		EXPECT_EQ(sock->bind(NetSocket::Address(CharString(c.path.c_str()))), c.expected);
		capture.take();
	}

	// A regular file at the path is left alone.
	const std::string file = path("plain");
	std::ofstream(file) << "keep";
	Ref<NetSocket> sock = NetSocket::create();
	IP::Type type = IP::TYPE_NONE;
	ASSERT_EQ(sock->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
	EXPECT_EQ(sock->bind(NetSocket::Address(CharString(file.c_str()))), ERR_ALREADY_EXISTS);
	EXPECT_TRUE(exists(file) && !is_socket_file(file));

	// A socket file that a process which died left behind is replaced; closing removes it.
	const std::string stale = path("stale");
	make_stale_socket_file(stale);
	ASSERT_TRUE(is_socket_file(stale));
	Ref<NetSocket> server = listen_unix(stale);
	EXPECT_TRUE(is_socket_file(stale));
	server->close();
	EXPECT_FALSE(exists(stale));
	capture.expect_none();
}

TEST_F(NetSocketUnixTest, LoopbackConnectionWithoutBlocking) {
	uint16_t port = 0;
	Ref<NetSocket> server = listen_tcp(port);
	ASSERT_NE(port, 0);

	Ref<NetSocket> client = NetSocket::create();
	IP::Type type = IP::TYPE_IPV4;
	ASSERT_EQ(client->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, type), OK);
	client->set_blocking_enabled(false);
	const NetSocket::Address target(IPAddress("127.0.0.1"), port);
	Error err = client->connect_to_host(target);
	EXPECT_TRUE(err == OK || err == ERR_BUSY);

	NetSocket::Address from;
	Ref<NetSocket> conn = accept_one(server, &from);
	ASSERT_TRUE(conn.is_valid());
	EXPECT_EQ(String(from.get_ip()), "127.0.0.1");
	ASSERT_EQ(client->poll(NetSocket::POLL_TYPE_OUT, 2000), OK);
	// Connecting again once connected is how a caller learns the outcome: OK.
	EXPECT_EQ(client->connect_to_host(target), OK);

	NetSocket::Address local;
	ASSERT_EQ(conn->get_socket_address(&local), OK);
	EXPECT_EQ(local.get_port(), port);

	uint8_t buf[8] = {};
	int n = 0;
	EXPECT_EQ(conn->poll(NetSocket::POLL_TYPE_IN, 0), ERR_BUSY);
	EXPECT_EQ(conn->recv(buf, 8, n), ERR_BUSY);
	EXPECT_EQ(n, -1);

	const uint8_t hello[5] = { 'h', 'e', 'l', 'l', 'o' };
	ASSERT_EQ(client->send(hello, 5, n), OK);
	EXPECT_EQ(n, 5);
	ASSERT_EQ(conn->poll(NetSocket::POLL_TYPE_IN, 2000), OK);
	EXPECT_EQ(conn->get_available_bytes(), 5);
	ASSERT_EQ(conn->recv(buf, 8, n), OK);
	EXPECT_EQ(n, 5);
	EXPECT_EQ(memcmp(buf, hello, 5), 0);

	// The other side closed: readable, and a read of 0 bytes.
	client->close();
	ASSERT_EQ(conn->poll(NetSocket::POLL_TYPE_IN, 2000), OK);
	EXPECT_EQ(conn->recv(buf, 8, n), OK);
	EXPECT_EQ(n, 0);
	capture.expect_none();
}

TEST_F(NetSocketUnixTest, WritingToAClosedConnectionFailsWithoutASignal) {
	// Without the no-signal guard the first failing write would end this test process.
	const std::string where = path("s");
	Ref<NetSocket> server = listen_unix(where);
	Ref<NetSocket> client = NetSocket::create();
	IP::Type type = IP::TYPE_NONE;
	ASSERT_EQ(client->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
	ASSERT_EQ(client->connect_to_host(NetSocket::Address(CharString(where.c_str()))), OK);
	Ref<NetSocket> conn = accept_one(server);
	ASSERT_TRUE(conn.is_valid());
	conn->close();

	uint8_t data[256] = {};
	Error err = OK;
	int sent = 0;
	for (int i = 0; i < 100 && err == OK; i++) {
		err = client->send(data, sizeof(data), sent);
	}
	EXPECT_EQ(err, FAILED);
	capture.expect_none();
}

TEST_F(NetSocketUnixTest, LocalConnectionFailuresMapToEngineErrors) {
	Ref<NetSocket> client = NetSocket::create();
	IP::Type type = IP::TYPE_NONE;
	ASSERT_EQ(client->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
	// Nothing listens there: the connection fails and the socket is closed.
	const std::string nowhere = path("nobody");
	EXPECT_EQ(client->connect_to_host(NetSocket::Address(CharString(nowhere.c_str()))), FAILED);
	EXPECT_FALSE(client->is_open());

	ASSERT_EQ(client->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
	EXPECT_EQ(client->connect_to_host(NetSocket::Address(IPAddress("127.0.0.1"), 1)), ERR_INVALID_PARAMETER);
	capture.expect_one("connect_to_host", SOCKET_FILE, "Condition \"_family != p_addr.get_family()\" is true. Returning: ERR_INVALID_PARAMETER", "");
	uint8_t buf[1];
	int n = 0;
	IPAddress ip;
	uint16_t port = 0;
	EXPECT_EQ(client->recvfrom(buf, 1, n, ip, port), ERR_UNAVAILABLE);
	capture.expect_one("recvfrom", SOCKET_FILE, "Condition \"_family != Family::INET\" is true. Returning: ERR_UNAVAILABLE", "");
}

} // namespace
