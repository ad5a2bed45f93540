// The host resolver and interface list on this machine: loopback names and interfaces only.
#include "drivers/unix/ip_unix.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

namespace {

class IPUnixTest : public FreshObjectDBTest {
protected:
	IP *ip = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		IPUnix::make_default();
		ip = IP::create();
		ASSERT_NE(ip, nullptr);
	}
	void TearDown() override {
		memdelete(ip);
		FreshObjectDBTest::TearDown();
	}
};

} // namespace

TEST_F(IPUnixTest, LocalhostResolvesToLoopbackOnce) {
	List<IPAddress> v4;
	ip->_resolve_hostname(v4, "localhost", IP::TYPE_IPV4);
	ASSERT_EQ(v4.size(), 1) << "one address, not one per socket type";
	EXPECT_EQ(String(v4.front()->get()), "127.0.0.1");

	// Addresses already in the list are not added again.
	ip->_resolve_hostname(v4, "localhost", IP::TYPE_IPV4);
	EXPECT_EQ(v4.size(), 1);

	EXPECT_EQ(String(ip->resolve_hostname("localhost", IP::TYPE_IPV4)), "127.0.0.1");
}

TEST_F(IPUnixTest, UnknownNamesLeaveTheListEmptyQuietly) {
	ReportCapture capture;
	List<IPAddress> none;
	ip->_resolve_hostname(none, "no-such-host.invalid", IP::TYPE_ANY);
	EXPECT_TRUE(none.is_empty());
	capture.expect_none();
}

TEST_F(IPUnixTest, LoopbackInterfaceIsListed) {
	HashMap<String, IP::Interface_Info> interfaces;
	ip->get_local_interfaces(&interfaces);
	ASSERT_TRUE(interfaces.has("lo"));
	const IP::Interface_Info &lo = interfaces["lo"];
	EXPECT_EQ(lo.index, String::num_uint64(1));
	bool has_v4 = false;
	for (const IPAddress &a : lo.addresses) {
		has_v4 = has_v4 || String(a) == "127.0.0.1";
	}
	EXPECT_TRUE(has_v4);
}
