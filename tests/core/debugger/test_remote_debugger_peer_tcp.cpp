// Tests for the debugger transport: the framing fed step by step (split and joined frames, size
// limits, malformed payloads), the queue limits, the URI handlers, and both ends talking over a
// local socket and over loopback TCP with the I/O thread running.
#include "core/debugger/remote_debugger_peer_tcp.h"

#include "core/config/project_settings.h"
#include "core/io/marshalls.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"

#include "tests/core/debugger/remote_debugger_peer_tcp_test_access.h"
#include "tests/core/io/memory_net_socket.h"
#include "tests/core/io/socket_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using Access = RemoteDebuggerPeerTCPTestAccess;
using quarn_test::MemoryNetSocket;

const char *const PEER_FILE = "core/debugger/remote_debugger_peer_tcp.cpp";
const uint32_t LARGEST_ACCEPTED = RemoteDebuggerPeerTCP::MAX_MESSAGE_SIZE + 4;
const uint32_t LARGEST_SENT = RemoteDebuggerPeerTCP::MAX_MESSAGE_SIZE - 4;

Array message(const String &p_name, int p_value) {
	Array data;
	data.push_back(p_value);
	Array msg;
	msg.push_back(p_name);
	msg.push_back(1);
	msg.push_back(data);
	return msg;
}

Vector<uint8_t> payload(const Variant &p_value) {
	int len = 0;
	EXPECT_EQ(encode_variant(p_value, nullptr, len), OK);
	Vector<uint8_t> out;
	out.resize(len);
	encode_variant(p_value, out.ptrw(), len);
	return out;
}

Vector<uint8_t> header(uint32_t p_size) {
	Vector<uint8_t> out;
	out.resize(4);
	encode_uint32(p_size, out.ptrw());
	return out;
}

Vector<uint8_t> frame(const Variant &p_value) {
	Vector<uint8_t> out = header(0);
	const Vector<uint8_t> body = payload(p_value);
	encode_uint32(body.size(), out.ptrw());
	out.append_array(body);
	return out;
}

// A message whose encoding is exactly p_size bytes (a multiple of 4): one byte array in an array.
Array message_of_size(uint32_t p_size) {
	Vector<uint8_t> bytes;
	bytes.resize(p_size - 16);
	memset(bytes.ptrw(), 0xAB, bytes.size());
	Array msg;
	msg.push_back(bytes);
	int len = 0;
	encode_variant(msg, nullptr, len);
	EXPECT_EQ((uint32_t)len, p_size);
	return msg;
}

std::vector<Array> drain(const Ref<RemoteDebuggerPeer> &p_peer) {
	std::vector<Array> out;
	while (p_peer->has_message()) {
		out.push_back(p_peer->get_message());
	}
	return out;
}

// A transport over an in-memory socket whose passes the test runs itself.
class DebuggerFramingTest : public quarn_test::SocketTest {
protected:
	Ref<MemoryNetSocket> wire;
	Ref<StreamPeerTCP> stream;
	Ref<RemoteDebuggerPeerTCP> peer;

	void SetUp() override {
		quarn_test::SocketTest::SetUp();
		wire.instantiate();
		stream.instantiate();
		stream->accept_socket(wire, NetSocket::Address());
		peer = Access::make_manual(stream);
	}
	void TearDown() override {
		peer.unref();
		stream.unref();
		wire.unref();
		quarn_test::SocketTest::TearDown();
	}

	void feed(const Vector<uint8_t> &p_bytes) { wire->feed(p_bytes); }
	void pass() { Access::pass(peer); }
};

TEST_F(DebuggerFramingTest, AFrameSplitOverPartialReadsIsReassembled) {
	const Array msg = message("scene:tree", 7);
	const Vector<uint8_t> bytes = frame(msg);

	// The header alone, then the payload in three pieces, each seen by its own pass.
	feed(bytes.slice(0, 4));
	pass();
	EXPECT_TRUE(peer->is_peer_connected()) << "a header without its payload yet is not a lost connection";
	EXPECT_FALSE(peer->has_message());
	const int third = (bytes.size() - 4) / 3;
	feed(bytes.slice(4, 4 + third));
	pass();
	feed(bytes.slice(4 + third, 4 + 2 * third));
	pass();
	EXPECT_FALSE(peer->has_message());
	feed(bytes.slice(4 + 2 * third));
	pass();
	const std::vector<Array> got = drain(peer);
	ASSERT_EQ(got.size(), 1u);
	EXPECT_EQ(got[0], msg);

	// Short reads inside one pass: the socket hands out five bytes at a time.
	wire->max_recv = 5;
	feed(frame(message("again", 8)));
	pass();
	ASSERT_TRUE(peer->has_message());
	EXPECT_EQ(peer->get_message(), message("again", 8));
	EXPECT_TRUE(peer->is_peer_connected());
	capture.expect_none();
}

TEST_F(DebuggerFramingTest, FramesArrivingTogetherAreDeliveredInOrder) {
	Vector<uint8_t> both = frame(message("first", 1));
	both.append_array(frame(message("second", 2)));
	feed(both);
	pass();
	const std::vector<Array> got = drain(peer);
	ASSERT_EQ(got.size(), 2u);
	EXPECT_EQ(got[0], message("first", 1));
	EXPECT_EQ(got[1], message("second", 2));
	capture.expect_none();
}

TEST_F(DebuggerFramingTest, MalformedPayloadsAreReportedAndSkippedWithTheConnectionAlive) {
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
		const char *error;
		const char *message;
	};
	Vector<uint8_t> undecodable = header(4);
	undecodable.append_array(header(0xFFFFFFFF));
	Vector<uint8_t> trailing = header(12);
	trailing.append_array(payload(Array()));
	trailing.append_array(header(0));
	const Case cases[] = {
		{ "not an array", frame(Variant(5)), "Condition \"var.get_type() != Variant::ARRAY\" is true. Continuing.", "Malformed packet received, not an Array." },
		{ "undecodable", undecodable, "Condition \"read != in_pos || err != OK\" is true. Continuing.", "" },
		{ "bytes after the value", trailing, "Condition \"read != in_pos || err != OK\" is true. Continuing.", "" },
		{ "empty payload", header(0), "Condition \"read != in_pos || err != OK\" is true. Continuing.", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		feed(c.bytes);
		feed(frame(message("after", 3)));
		pass();
		EXPECT_TRUE(peer->is_peer_connected());
		const std::vector<Array> got = drain(peer);
		ASSERT_EQ(got.size(), 1u);
		EXPECT_EQ(got[0], message("after", 3));
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_FALSE(reports.empty());
		EXPECT_EQ(reports.back().error, c.error);
		EXPECT_EQ(reports.back().message, c.message);
	}
}

TEST_F(DebuggerFramingTest, TheLargestAnnouncedPayloadIsAcceptedAndOneMoreByteDisconnects) {
	const Array big = message_of_size(LARGEST_ACCEPTED);
	feed(frame(big));
	pass();
	ASSERT_TRUE(peer->has_message());
	EXPECT_EQ(((Vector<uint8_t>)peer->get_message()[0]).size(), (int)LARGEST_ACCEPTED - 16);
	EXPECT_TRUE(peer->is_peer_connected());
	capture.expect_none();

	feed(header(LARGEST_ACCEPTED + 1));
	pass();
	EXPECT_FALSE(peer->is_peer_connected());
	capture.expect_one("_disconnect_with_error", PEER_FILE, "Remote debugger: Packet too large (8388613 > 8388612 bytes). Disconnecting.", "");
}

TEST_F(DebuggerFramingTest, ReadingPausesWhileTheInboundQueueIsOverItsLimit) {
	ProjectSettings *settings = memnew(ProjectSettings);
	settings->set_setting("network/limits/debugger/max_queued_messages", 2);
	Ref<RemoteDebuggerPeerTCP> limited = Access::make_manual(stream);
	ASSERT_EQ(Access::max_queued(limited), 2);
	for (int i = 0; i < 5; i++) {
		feed(frame(message("m", i)));
	}
	Access::pass(limited);
	// It stops once more than the limit waits: one more than a sender would queue.
	std::vector<Array> got = drain(limited);
	ASSERT_EQ(got.size(), 3u);
	Access::pass(limited);
	got = drain(limited);
	ASSERT_EQ(got.size(), 2u);
	EXPECT_EQ(got[1], message("m", 4));
	EXPECT_EQ(wire->remaining(), 0);
	limited.unref();
	memdelete(settings);
	capture.expect_none();
}

TEST_F(DebuggerFramingTest, OutgoingMessagesBecomeFramesAndOversizedOnesAreDropped) {
	ASSERT_EQ(peer->put_message(message("small", 1)), OK);
	ASSERT_EQ(peer->put_message(message_of_size(LARGEST_SENT)), OK);
	ASSERT_EQ(peer->put_message(message_of_size(LARGEST_SENT + 4)), OK);
	ASSERT_EQ(peer->put_message(message("last", 2)), OK);
	pass();
	capture.expect_one("_write_out", PEER_FILE, "Condition \"err != OK || size > out_buf.size() - 4\" is true. Continuing.", "");

	// Read back what went out with a second transport on the receiving end.
	Ref<MemoryNetSocket> back;
	back.instantiate();
	back->feed(wire->outgoing);
	Ref<StreamPeerTCP> back_stream;
	back_stream.instantiate();
	back_stream->accept_socket(back, NetSocket::Address());
	Ref<RemoteDebuggerPeerTCP> reader = Access::make_manual(back_stream);
	Access::pass(reader);
	const std::vector<Array> got = drain(reader);
	ASSERT_EQ(got.size(), 3u);
	EXPECT_EQ(got[0], message("small", 1));
	EXPECT_EQ(((Vector<uint8_t>)got[1][0]).size(), (int)LARGEST_SENT - 16);
	EXPECT_EQ(got[2], message("last", 2));
	capture.expect_none();
}

TEST_F(DebuggerFramingTest, TheOtherEndClosingEndsTheConnectionQuietly) {
	feed(frame(message("bye", 1)));
	wire->other_end_closed = true;
	pass();
	EXPECT_TRUE(peer->has_message()) << "what arrived before the close is kept";
	pass();
	EXPECT_FALSE(peer->is_peer_connected());
	capture.expect_none();
}

class DebuggerQueueTest : public quarn_test::SocketTest {};

TEST_F(DebuggerQueueTest, PutMessageRefusesTheMessageAfterTheLimitAndGetMessageReportsAnEmptyQueue) {
	Ref<RemoteDebuggerPeerTCP> peer;
	peer.instantiate();
	EXPECT_FALSE(peer->is_peer_connected());
	EXPECT_EQ(peer->get_max_message_size(), 8388608);
	for (int i = 0; i < 4096; i++) {
		ASSERT_EQ(peer->put_message(message("m", i)), OK) << i;
	}
	EXPECT_EQ(peer->put_message(message("m", 4096)), ERR_OUT_OF_MEMORY);

	EXPECT_FALSE(peer->has_message());
	EXPECT_EQ(peer->get_message(), Array());
	capture.expect_one("get_message", PEER_FILE, "Parameter \"E\" is null.", "No remote debugger messages in queue.");
}

TEST_F(DebuggerQueueTest, TcpUrisTakeAPortWithinItsRangeOrNone) {
	struct Case {
		const char *uri;
		Error expected;
		const char *host;
		uint16_t port;
	};
	const Case cases[] = {
		{ "tcp://localhost", OK, "localhost", 6007 },
		{ "tcp://127.0.0.1:7000", OK, "127.0.0.1", 7000 },
		{ "tcp://127.0.0.1:65535", OK, "127.0.0.1", 65535 },
		{ "tcp://127.0.0.1:70000", ERR_INVALID_PARAMETER, "", 0 },
		{ "tcp://127.0.0.1:-1", ERR_INVALID_PARAMETER, "", 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.uri);
		String host;
		uint16_t port = 0;
		EXPECT_EQ(RemoteDebuggerPeerTCP::parse_tcp_uri(c.uri, host, port), c.expected);
		if (c.expected == OK) {
			EXPECT_EQ(host, c.host);
			EXPECT_EQ(port, c.port);
			capture.expect_none();
		} else {
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.take()[0].message.rfind("Remote Debugger: Invalid port", 0), 0u);
		}
	}

	// The handler refuses at once instead of connecting to port 70000 - 65536.
	EXPECT_EQ(RemoteDebuggerPeerTCP::create_tcp("tcp://127.0.0.1:70000"), nullptr);
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(RemoteDebuggerPeerTCP::create_tcp("unix:///tmp/x"), nullptr);
	capture.expect_one("create_tcp", PEER_FILE, "Condition \"!p_uri.begins_with(\"tcp://\")\" is true. Returning: nullptr", "");
	EXPECT_EQ(RemoteDebuggerPeerTCP::create_unix("tcp://127.0.0.1"), nullptr);
	capture.expect_one("create_unix", PEER_FILE, "Condition \"!p_uri.begins_with(\"unix://\")\" is true. Returning: nullptr", "");
	const std::string nowhere = path("nobody");
	EXPECT_EQ(RemoteDebuggerPeerTCP::create_unix(String::utf8(("unix://" + nowhere).c_str())), nullptr);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().error, "Remote Debugger: Unable to connect to socket path '" + nowhere + "'.");
}

// Both ends as the game and the editor would run them, each with its I/O thread.
class DebuggerSessionTest : public quarn_test::SocketTest {
protected:
	static bool wait_for(const std::function<bool()> &p_done) {
		for (int i = 0; i < 400; i++) {
			if (p_done()) {
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return p_done();
	}

	// Sends one message each way and checks both arrive whole.
	static void exchange(const Ref<RemoteDebuggerPeer> &p_game, const Ref<RemoteDebuggerPeer> &p_editor) {
		ASSERT_EQ(p_game->put_message(message("output", 1)), OK);
		ASSERT_EQ(p_editor->put_message(message("step", 2)), OK);
		ASSERT_TRUE(wait_for([&] { return p_editor->has_message() && p_game->has_message(); }));
		EXPECT_EQ(p_editor->get_message(), message("output", 1));
		EXPECT_EQ(p_game->get_message(), message("step", 2));
	}
};

TEST_F(DebuggerSessionTest, GameAndEditorTalkOverALocalSocket) {
	const std::string where = path("debug");
	Ref<NetSocket> listener = listen_unix(where);
	Ref<RemoteDebuggerPeer> game(RemoteDebuggerPeerTCP::create_unix(String::utf8(("unix://" + where).c_str())));
	ASSERT_TRUE(game.is_valid());
	Ref<NetSocket> conn = accept_one(listener);
	ASSERT_TRUE(conn.is_valid());
	Ref<StreamPeerUDS> editor_stream;
	editor_stream.instantiate();
	editor_stream->accept_socket(conn, NetSocket::Address());
	Ref<RemoteDebuggerPeer> editor(memnew(RemoteDebuggerPeerTCP(editor_stream)));

	EXPECT_TRUE(game->is_peer_connected());
	exchange(game, editor);

	// The editor going away ends the game's connection; received messages stay readable.
	ASSERT_EQ(editor->put_message(message("last", 3)), OK);
	ASSERT_TRUE(wait_for([&] { return game->has_message(); }));
	editor->close();
	EXPECT_TRUE(wait_for([&] { return !game->is_peer_connected(); }));
	EXPECT_EQ(game->get_message(), message("last", 3));
	game->close();
	capture.expect_none();
}

TEST_F(DebuggerSessionTest, GameAndEditorTalkOverLoopbackTcp) {
	uint16_t port = 0;
	Ref<NetSocket> listener = listen_tcp(port);
	Ref<RemoteDebuggerPeer> game(RemoteDebuggerPeerTCP::create_tcp("tcp://127.0.0.1:" + itos(port)));
	ASSERT_TRUE(game.is_valid());
	NetSocket::Address from;
	Ref<NetSocket> conn = accept_one(listener, &from);
	ASSERT_TRUE(conn.is_valid());
	Ref<StreamPeerTCP> editor_stream;
	editor_stream.instantiate();
	editor_stream->accept_socket(conn, from);
	Ref<RemoteDebuggerPeer> editor(memnew(RemoteDebuggerPeerTCP(editor_stream)));
	exchange(game, editor);
	game->close();
	editor->close();
	capture.expect_none();
}

TEST_F(DebuggerSessionTest, TheIoThreadReassemblesSplitFramesAndDropsAnOversizedOne) {
	const std::string where = path("raw");
	Ref<NetSocket> listener = listen_unix(where);
	Ref<RemoteDebuggerPeer> game(RemoteDebuggerPeerTCP::create_unix(String::utf8(("unix://" + where).c_str())));
	ASSERT_TRUE(game.is_valid());
	Ref<NetSocket> conn = accept_one(listener);
	ASSERT_TRUE(conn.is_valid());
	Ref<StreamPeerUDS> raw;
	raw.instantiate();
	raw->accept_socket(conn, NetSocket::Address());

	// Pieces with pauses longer than a pass of the I/O thread, so each is read on its own.
	const Vector<uint8_t> bytes = frame(message("split", 9));
	const int cuts[] = { 0, 2, 4, 9, (int)bytes.size() };
	for (int i = 0; i + 1 < (int)std::size(cuts); i++) {
		ASSERT_EQ(raw->put_data(bytes.ptr() + cuts[i], cuts[i + 1] - cuts[i]), OK);
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	ASSERT_TRUE(wait_for([&] { return game->has_message(); }));
	EXPECT_EQ(game->get_message(), message("split", 9));

	const Vector<uint8_t> too_large = header(LARGEST_ACCEPTED + 1);
	ASSERT_EQ(raw->put_data(too_large.ptr(), too_large.size()), OK);
	ASSERT_TRUE(wait_for([&] { return !game->is_peer_connected(); }));
	game->close();
	capture.expect_one("_disconnect_with_error", PEER_FILE, "Remote debugger: Packet too large (8388613 > 8388612 bytes). Disconnecting.", "");
}

} // namespace
