// The resolver: cache keys and hits, the query table's limits and states, erasing, clearing and
// the reversed interface lists, over a platform double that counts its lookups.
#include "core/io/ip.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Answers "known" with two addresses, "v4only" only for IPv4, and nothing else.
class FakeIP : public IP {
	QNCLASS(FakeIP, IP);

public:
	mutable std::atomic<int> lookups{ 0 };
	mutable std::atomic<bool> hold{ false };

	void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type) const override {
		lookups++;
		while (hold.load()) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		if (p_hostname == "known") {
			r_addresses.push_back(IPAddress("10.0.0.1"));
			r_addresses.push_back(IPAddress("::1"));
		} else if (p_hostname == "v4only" && p_type == TYPE_IPV4) {
			r_addresses.push_back(IPAddress("10.0.0.4"));
		}
	}

	void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const override {
		for (const char *name : { "lo", "eth0" }) {
			Interface_Info info;
			info.name = name;
			info.friendly_name = name;
			info.index = name[0] == 'l' ? "1" : "2";
			info.addresses.push_back(IPAddress(name[0] == 'l' ? "127.0.0.1" : "10.1.1.1"));
			info.addresses.push_back(IPAddress(name[0] == 'l' ? "::1" : "fe80::1"));
			r_interfaces->insert(name, info);
		}
	}
};

class IPTest : public FreshObjectDBTest {
protected:
	FakeIP *ip = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		ip = memnew(FakeIP);
	}
	void TearDown() override {
		ip->hold = false;
		memdelete(ip);
		FreshObjectDBTest::TearDown();
	}

	IP::ResolverStatus wait_for(IP::ResolverID p_id) {
		for (int i = 0; i < 5000 && ip->get_resolve_item_status(p_id) == IP::RESOLVER_STATUS_WAITING; i++) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return ip->get_resolve_item_status(p_id);
	}
};

} // namespace

TEST_F(IPTest, BlockingLookupsUseTheCacheByTypeAndName) {
	EXPECT_EQ(ip->resolve_hostname_addresses("known"), PackedStringArray({ "10.0.0.1", "0:0:0:0:0:0:0:1" }));
	EXPECT_EQ(String(ip->resolve_hostname("known")), "10.0.0.1");
	EXPECT_EQ(ip->lookups.load(), 1) << "the second answer came from the cache";

	EXPECT_EQ(ip->resolve_hostname_addresses("v4only", IP::TYPE_IPV4).size(), 1);
	EXPECT_TRUE(ip->resolve_hostname_addresses("v4only", IP::TYPE_ANY).is_empty()) << "cached separately by type";
	EXPECT_FALSE(ip->resolve_hostname("missing").is_valid());
	ip->resolve_hostname("missing");
	EXPECT_EQ(ip->lookups.load(), 5) << "empty answers are not cached";

	ip->clear_cache("known");
	ip->resolve_hostname("known");
	ip->resolve_hostname("v4only", IP::TYPE_IPV4);
	EXPECT_EQ(ip->lookups.load(), 6) << "only the named host was forgotten";
	ip->clear_cache();
	ip->resolve_hostname("v4only", IP::TYPE_IPV4);
	EXPECT_EQ(ip->lookups.load(), 7);
}

TEST_F(IPTest, QueuedLookupsAndTheirStates) {
	ip->resolve_hostname("known");
	const int before = ip->lookups.load();
	const IP::ResolverID a = ip->resolve_hostname_queue_item("known");
	const IP::ResolverID b = ip->resolve_hostname_queue_item("known");
	EXPECT_EQ(ip->get_resolve_item_status(a), IP::RESOLVER_STATUS_DONE) << "answered from the cache before returning";
	EXPECT_EQ(ip->get_resolve_item_status(b), IP::RESOLVER_STATUS_DONE);
	EXPECT_EQ(ip->lookups.load(), before);
	EXPECT_EQ(ip->get_resolve_item_addresses(a), Array({ "10.0.0.1", "0:0:0:0:0:0:0:1" }));

	const IP::ResolverID c = ip->resolve_hostname_queue_item("missing");
	EXPECT_EQ(wait_for(c), IP::RESOLVER_STATUS_ERROR);

	ReportCapture capture;
	ip->hold = true;
	const IP::ResolverID d = ip->resolve_hostname_queue_item("v4only", IP::TYPE_IPV4);
	EXPECT_FALSE(ip->get_resolve_item_address(d).is_valid());
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Resolve of 'v4only' didn't complete yet." });
	capture.take();
	// Erased while waiting: the late answer is dropped and not cached.
	ip->erase_resolve_item(d);
	ip->hold = false;
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_EQ(ip->get_resolve_item_status(d), IP::RESOLVER_STATUS_NONE);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition status == IP::RESOLVER_STATUS_NONE" });
	capture.take();

	for (IP::ResolverID bad : { -1, 256 }) {
		EXPECT_EQ(ip->get_resolve_item_status(bad), IP::RESOLVER_STATUS_NONE);
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].message, "Too many concurrent DNS resolver queries (" + std::to_string(bad) + ", but should be 256 at most). Try performing less network requests at once.");
		capture.take();
	}
}

TEST_F(IPTest, TheQueryTableHoldsTwoHundredFiftySix) {
	ip->resolve_hostname("known");
	for (int i = 0; i < IP::RESOLVER_MAX_QUERIES; i++) {
		ASSERT_EQ(ip->resolve_hostname_queue_item("known"), i);
	}
	ReportCapture capture;
	EXPECT_EQ(ip->resolve_hostname_queue_item("known"), IP::RESOLVER_INVALID_ID);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.reports[0].text(), "Out of resolver queries");
	ip->erase_resolve_item(7);
	ip->erase_resolve_item(3);
	EXPECT_EQ(ip->resolve_hostname_queue_item("known"), 3) << "the lowest free entry";
}

TEST_F(IPTest, InterfaceListsComeOutReversed) {
	List<IPAddress> addresses;
	ip->get_local_addresses(&addresses);
	std::vector<std::string> texts;
	for (const IPAddress &a : addresses) {
		texts.push_back(String(a).utf8().get_data());
	}
	EXPECT_EQ(texts, (std::vector<std::string>{ "fe80:0:0:0:0:0:0:1", "10.1.1.1", "0:0:0:0:0:0:0:1", "127.0.0.1" }));

	const Variant interfaces = ip->call("get_local_interfaces");
	const Array list = interfaces;
	ASSERT_EQ(list.size(), 2);
	EXPECT_TRUE(list.is_typed());
	const Dictionary first = list[0];
	EXPECT_EQ(first["name"], Variant("eth0"));
	EXPECT_EQ(first["friendly"], Variant("eth0"));
	EXPECT_EQ(first["index"], Variant("2"));
	EXPECT_EQ(first["addresses"], Variant(Array({ "fe80:0:0:0:0:0:0:1", "10.1.1.1" })));
}

TEST_F(IPTest, CreateUsesTheRegisteredFactoryOnce) {
	ReportCapture capture;
	EXPECT_EQ(IP::create(), nullptr) << "a singleton exists already";
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "IP singleton already exists." });
}
