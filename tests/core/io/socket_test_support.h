// Test support for socket code: an OS with a real clock, the host sockets installed as the
// socket factory, a short temporary folder for local socket paths, and loopback helpers.
#pragma once

#include "core/io/net_socket.h"
#include "drivers/unix/net_socket_unix.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace quarn_test {

// Ticks and sleeps that pass for real, for code that waits on sockets or deadlines.
class ClockOS : public TestOS {
	const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

public:
	void delay_usec(uint32_t p_usec) const override { std::this_thread::sleep_for(std::chrono::microseconds(p_usec)); }
	uint64_t get_ticks_usec() const override {
		return (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
	}
};

// Lets a test remove or restore the platform's socket factory.
struct SocketFactoryAccess : NetSocket {
	static void clear() { _create = nullptr; }
};

class SocketTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
	ClockOS *os = nullptr;
	// Short on purpose: local socket paths must stay under about a hundred bytes.
	std::string dir;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		os = memnew(ClockOS);
		NetSocketUnix::make_default();
		char pattern[] = "/tmp/qsock_XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		dir = pattern;
	}
	void TearDown() override {
		memdelete(os);
		NetSocketUnix::make_default();
		if (!dir.empty()) {
			std::filesystem::remove_all(dir);
		}
		FreshObjectDBTest::TearDown();
	}

	std::string path(const std::string &p_name) const { return dir + "/" + p_name; }

	// A TCP socket listening on 127.0.0.1 at a free port, which r_port receives.
	static Ref<NetSocket> listen_tcp(uint16_t &r_port) {
		Ref<NetSocket> server = NetSocket::create();
		IP::Type type = IP::TYPE_IPV4;
		EXPECT_EQ(server->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, type), OK);
		EXPECT_EQ(server->bind(NetSocket::Address(IPAddress("127.0.0.1"), 0)), OK);
		EXPECT_EQ(server->listen(4), OK);
		NetSocket::Address local;
		EXPECT_EQ(server->get_socket_address(&local), OK);
		r_port = local.get_port();
		return server;
	}

	// A local socket listening at p_path.
	static Ref<NetSocket> listen_unix(const std::string &p_path) {
		Ref<NetSocket> server = NetSocket::create();
		IP::Type type = IP::TYPE_NONE;
		EXPECT_EQ(server->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, type), OK);
		EXPECT_EQ(server->bind(NetSocket::Address(CharString(p_path.c_str()))), OK);
		EXPECT_EQ(server->listen(4), OK);
		return server;
	}

	// Waits (at most two seconds) for a pending connection and accepts it.
	static Ref<NetSocket> accept_one(const Ref<NetSocket> &p_server, NetSocket::Address *r_addr = nullptr) {
		NetSocket::Address addr;
		if (p_server->poll(NetSocket::POLL_TYPE_IN, 2000) != OK) {
			return Ref<NetSocket>();
		}
		Ref<NetSocket> conn = p_server->accept(addr);
		if (r_addr) {
			*r_addr = addr;
		}
		return conn;
	}
};

} // namespace quarn_test
