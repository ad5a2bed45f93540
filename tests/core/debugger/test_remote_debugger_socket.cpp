// Tests for a remote debugging session started from a "unix://" address, with the editor's end in the same process.
#include "core/debugger/remote_debugger.h"

#include "core/core_globals.h"
#include "core/debugger/remote_debugger_peer_tcp.h"
#include "core/io/stream_peer_uds.h"
#include "core/variant/variant.h"

#include "tests/core/io/socket_test_support.h"

#include <functional>
#include <thread>

namespace {

struct CaptureLog {
	Vector<String> messages;
	Vector<Array> data;
};

Error log_capture(void *p_user, const String &p_message, const Array &p_data, bool &r_captured) {
	CaptureLog *log = (CaptureLog *)p_user;
	log->messages.push_back(p_message);
	log->data.push_back(p_data);
	r_captured = true;
	return OK;
}

Array envelope(const Variant &p_name, const Variant &p_data) {
	Array arr;
	arr.push_back(p_name);
	arr.push_back((int64_t)Thread::MAIN_ID);
	arr.push_back(p_data);
	return arr;
}

class RemoteSessionSocketTest : public quarn_test::SocketTest {
	bool saved_ready = false;

protected:
	Ref<RemoteDebuggerPeer> editor;

	void SetUp() override {
		SocketTest::SetUp();
		saved_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		EngineDebugger::deinitialize();
	}
	void TearDown() override {
		EngineDebugger::deinitialize();
		if (editor.is_valid()) {
			editor->close();
			editor.unref();
		}
		CoreGlobals::print_ready = saved_ready;
		SocketTest::TearDown();
	}

	static bool wait_for(const std::function<bool()> &p_done) {
		for (int i = 0; i < 400; i++) {
			if (p_done()) {
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return p_done();
	}

	// The next message the editor receives, or an empty Array after two seconds.
	Array editor_receive() {
		if (!wait_for([&] { return editor->has_message(); })) {
			return Array();
		}
		return editor->get_message();
	}

	// Polls the session as the main thread does once per frame, until p_done or two seconds pass.
	static bool poll_main_until(const std::function<bool()> &p_done) {
		bool done = false;
		std::thread main([&] {
			Thread::make_main_thread();
			done = wait_for([&] {
				EngineDebugger::get_singleton()->poll_events(true);
				return p_done();
			});
		});
		main.join();
		return done;
	}
};

TEST_F(RemoteSessionSocketTest, GameAndEditorHoldASessionOverALocalSocket) {
	const std::string where = path("editor");
	Ref<NetSocket> listener = listen_unix(where);
	EngineDebugger::initialize(String::utf8(("unix://" + where).c_str()), false, false, Vector<String>(), nullptr);
	ASSERT_TRUE(EngineDebugger::is_active());
	Ref<NetSocket> conn = accept_one(listener);
	ASSERT_TRUE(conn.is_valid());
	Ref<StreamPeerUDS> stream;
	stream.instantiate();
	stream->accept_socket(conn, NetSocket::Address());
	editor = Ref<RemoteDebuggerPeer>(memnew(RemoteDebuggerPeerTCP(stream)));

	const Array pid = editor_receive();
	ASSERT_EQ(pid.size(), 3);
	EXPECT_EQ(String(pid[0]), "set_pid");

	// A printed line reaches the editor at the next poll.
	print_line("hello editor");
	ASSERT_TRUE(poll_main_until([] { return true; }));
	const Array output = editor_receive();
	ASSERT_EQ(output.size(), 3);
	EXPECT_EQ(String(output[0]), "output");
	const Array data = output[2];
	const PackedStringArray lines = data[0];
	ASSERT_EQ(lines.size(), 1);
	EXPECT_EQ(lines[0], "hello editor");

	// A request whose data is no Array is reported and dropped; the next one still arrives.
	CaptureLog log;
	EngineDebugger::register_message_capture("capture", EngineDebugger::Capture(&log, &log_capture));
	ASSERT_EQ(editor->put_message(envelope("capture:message", "not an array")), OK);
	Array good;
	good.push_back(5);
	ASSERT_EQ(editor->put_message(envelope("capture:message", good)), OK);
	ASSERT_TRUE(poll_main_until([&] { return !log.messages.is_empty(); }));
	ASSERT_EQ(log.messages.size(), 1);
	EXPECT_EQ(log.messages[0], "message");
	EXPECT_EQ(log.data[0], good);
	EXPECT_EQ(capture.count_containing("arr[2].get_type() != Variant::ARRAY"), 1);
	EXPECT_TRUE(EngineDebugger::get_singleton() && editor->is_peer_connected());
}

} // namespace
