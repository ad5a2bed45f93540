// Tests for the socket stream peers: argument checks, connecting and its failures, reads and
// writes over loopback TCP and a local socket, and noticing that the other side closed.
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"

#include "core/config/project_settings.h"

#include "tests/core/io/socket_test_support.h"

#include <gtest/gtest.h>

namespace {

using quarn_test::SocketTest;

class StreamPeerSocketTest : public SocketTest {
protected:
	// Polls until the peer leaves the connecting state or two seconds pass.
	static Error poll_until_settled(const Ref<StreamPeerSocket> &p_peer) {
		Error err = OK;
		for (int i = 0; i < 200 && p_peer->get_status() == StreamPeerSocket::STATUS_CONNECTING; i++) {
			err = p_peer->poll();
			if (p_peer->get_status() == StreamPeerSocket::STATUS_CONNECTING) {
				OS::get_singleton()->delay_usec(10000);
			}
		}
		return err;
	}

	// A connected TCP pair over loopback: the client connects, the server side is accepted.
	void tcp_pair(Ref<StreamPeerTCP> &r_client, Ref<StreamPeerTCP> &r_server) {
		uint16_t port = 0;
		Ref<NetSocket> listener = listen_tcp(port);
		r_client.instantiate();
		ASSERT_EQ(r_client->connect_to_host(IPAddress("127.0.0.1"), port), OK);
		NetSocket::Address from;
		Ref<NetSocket> conn = accept_one(listener, &from);
		ASSERT_TRUE(conn.is_valid());
		r_server.instantiate();
		r_server->accept_socket(conn, from);
		poll_until_settled(r_client);
		ASSERT_EQ(r_client->get_status(), StreamPeerSocket::STATUS_CONNECTED);
	}
};

TEST_F(StreamPeerSocketTest, PortsOutsideTheirRangesAreRefused) {
	struct Case {
		int port;
		bool for_bind;
		Error expected;
	};
	const Case cases[] = {
		{ 0, false, ERR_INVALID_PARAMETER },
		{ 65536, false, ERR_INVALID_PARAMETER },
		{ -1, true, ERR_INVALID_PARAMETER },
		{ 65536, true, ERR_INVALID_PARAMETER },
		{ 0, true, OK },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.port);
		Ref<StreamPeerTCP> peer;
		peer.instantiate();
		if (c.for_bind) {
			EXPECT_EQ(peer->bind(c.port, IPAddress("127.0.0.1")), c.expected);
		} else {
			EXPECT_EQ(peer->connect_to_host(IPAddress("127.0.0.1"), c.port), c.expected);
		}
		if (c.expected == OK) {
			capture.expect_none();
			EXPECT_NE(peer->get_local_port(), 0) << "port 0 takes any free port";
		} else {
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.take()[0].message, c.for_bind ? "The local port number must be between 0 and 65535 (inclusive)." : "The remote port number must be between 1 and 65535 (inclusive).");
		}
		EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_NONE);
	}
}

TEST_F(StreamPeerSocketTest, TcpPairMovesDataAndNoticesTheOtherSideClosing) {
	Ref<StreamPeerTCP> client, server;
	tcp_pair(client, server);
	EXPECT_EQ(String(client->get_connected_host()), "127.0.0.1");

	uint8_t buf[16] = {};
	int received = -1;
	EXPECT_EQ(server->get_partial_data(buf, 16, received), OK);
	EXPECT_EQ(received, 0) << "nothing to read is not an error";

	client->put_u32(0xCAFEF00D);
	client->put_utf8_string("peer");
	EXPECT_EQ(server->get_u32(), 0xCAFEF00Du) << "get_data waits for the bytes";
	EXPECT_EQ(server->get_utf8_string(), "peer");

	client->disconnect_from_host();
	EXPECT_EQ(client->get_status(), StreamPeerSocket::STATUS_NONE);
	EXPECT_EQ(server->wait(NetSocket::POLL_TYPE_IN, 2000), OK);
	EXPECT_EQ(server->get_partial_data(buf, 16, received), ERR_FILE_EOF);
	EXPECT_EQ(received, 0);
	EXPECT_EQ(server->get_status(), StreamPeerSocket::STATUS_NONE);
	EXPECT_EQ(server->put_data(buf, 1), FAILED) << "a peer that is not connected refuses quietly";
	EXPECT_EQ(server->wait(NetSocket::POLL_TYPE_IN, 0), ERR_UNAVAILABLE);
	capture.expect_one("wait", "core/io/stream_peer_socket.cpp", "Condition \"_sock.is_null() || !_sock->is_open()\" is true. Returning: ERR_UNAVAILABLE", "");
}

TEST_F(StreamPeerSocketTest, PollNoticesAClosedConnection) {
	Ref<StreamPeerTCP> client, server;
	tcp_pair(client, server);
	server->disconnect_from_host();
	for (int i = 0; i < 200 && client->get_status() == StreamPeerSocket::STATUS_CONNECTED; i++) {
		EXPECT_EQ(client->poll(), OK);
		OS::get_singleton()->delay_usec(5000);
	}
	EXPECT_EQ(client->get_status(), StreamPeerSocket::STATUS_NONE);
	capture.expect_none();
}

TEST_F(StreamPeerSocketTest, RefusedConnectionEndsInErrorUntilDisconnected) {
	// A port that was free a moment ago: nothing listens there any more.
	uint16_t port = 0;
	{
		Ref<NetSocket> listener = listen_tcp(port);
	}
	Ref<StreamPeerTCP> peer;
	peer.instantiate();
	const Error first = peer->connect_to_host(IPAddress("127.0.0.1"), port);
	if (first == OK) {
		// The refusal arrives later: the connecting state turns into an error at a poll.
		EXPECT_EQ(poll_until_settled(peer), ERR_CONNECTION_ERROR);
		EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_ERROR);
		EXPECT_EQ(peer->connect_to_host(IPAddress("127.0.0.1"), port), ERR_ALREADY_IN_USE);
		capture.expect_one("connect_to_host", "core/io/stream_peer_tcp.cpp", "Condition \"status != STATUS_NONE\" is true. Returning: ERR_ALREADY_IN_USE", "");
		peer->disconnect_from_host();
	} else {
		EXPECT_EQ(first, FAILED);
		capture.expect_one("_connect_socket", "core/io/stream_peer_socket.cpp", "Method/function failed.", "Connection to remote host failed!");
	}
	EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_NONE);
}

TEST_F(StreamPeerSocketTest, ConnectingPastTheDeadlineFails) {
	ProjectSettings *settings = memnew(ProjectSettings);
	settings->set_setting("network/limits/unix/connect_timeout_seconds", 1);
	// A listener whose backlog is full keeps a local connection in progress.
	const std::string where = path("busy");
	Ref<NetSocket> listener = NetSocket::create();
	IP::Type type = IP::TYPE_NONE;
	ASSERT_EQ(listener->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
	ASSERT_EQ(listener->bind(NetSocket::Address(CharString(where.c_str()))), OK);
	ASSERT_EQ(listener->listen(0), OK);
	std::vector<Ref<StreamPeerUDS>> filling;
	Ref<StreamPeerUDS> waiting;
	for (int i = 0; i < 8; i++) {
		Ref<StreamPeerUDS> peer;
		peer.instantiate();
		ASSERT_EQ(peer->connect_to_host(String::utf8(where.c_str())), OK);
		if (peer->get_status() == StreamPeerSocket::STATUS_CONNECTING) {
			waiting = peer;
			break;
		}
		filling.push_back(peer);
	}
	if (waiting.is_null()) {
		memdelete(settings);
		GTEST_SKIP() << "this host completes every local connection at once";
	}
	const uint64_t start = OS::get_singleton()->get_ticks_msec();
	EXPECT_EQ(poll_until_settled(waiting), ERR_CONNECTION_ERROR);
	EXPECT_GE(OS::get_singleton()->get_ticks_msec() - start, 900u);
	EXPECT_EQ(waiting->get_status(), StreamPeerSocket::STATUS_ERROR);
	memdelete(settings);
}

TEST_F(StreamPeerSocketTest, LocalPeerKeepsItsPathAndRefusesConnectingWhenBound) {
	const std::string where = path(std::string("é") + "x");
	Ref<NetSocket> listener = listen_unix(where);
	Ref<StreamPeerUDS> peer;
	peer.instantiate();
	const String text = String::utf8(where.c_str());
	ASSERT_EQ(peer->connect_to_host(text), OK);
	EXPECT_EQ(peer->get_connected_path(), text);
	Ref<NetSocket> conn = accept_one(listener);
	ASSERT_TRUE(conn.is_valid());
	Ref<StreamPeerUDS> server;
	server.instantiate();
	server->accept_socket(conn, NetSocket::Address());
	poll_until_settled(peer);
	EXPECT_EQ(server->get_connected_path(), "") << "an accepted peer has no path";

	peer->put_var(Variant(42));
	EXPECT_EQ(server->get_var(), Variant(42));
	peer->disconnect_from_host();
	EXPECT_EQ(peer->get_connected_path(), "");

	Ref<StreamPeerUDS> bound;
	bound.instantiate();
	ASSERT_EQ(bound->bind(String::utf8(path("own").c_str())), OK);
	EXPECT_EQ(bound->connect_to_host(text), ERR_ALREADY_IN_USE);
	EXPECT_EQ(bound->connect_to_host(""), ERR_ALREADY_IN_USE);
	Ref<StreamPeerUDS> fresh;
	fresh.instantiate();
	EXPECT_EQ(fresh->connect_to_host(""), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.reports.size(), 3u);
}

TEST_F(StreamPeerSocketTest, WithoutAPlatformSocketEverythingIsUnavailable) {
	quarn_test::SocketFactoryAccess::clear();
	Ref<StreamPeerTCP> peer;
	peer.instantiate();
	capture.expect_one("create", "core/io/net_socket.cpp", "Unable to create network socket, platform not supported", "");
	EXPECT_EQ(peer->get_available_bytes(), -1);
	EXPECT_EQ(peer->connect_to_host(IPAddress("127.0.0.1"), 80), ERR_UNAVAILABLE);
	EXPECT_EQ(peer->call("connect_to_host", "not a host name at all.invalid", 80), Variant(ERR_CANT_RESOLVE)) << "no resolver";
	EXPECT_EQ(capture.reports.size(), 2u);
}

} // namespace
