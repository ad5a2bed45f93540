#include "core/io/ip_address.h"

#include "core/variant/variant.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase {
	const char *text;
	bool valid;
	const char *printed; // The text form after parsing.
	const char *message; // The report, or null for none.
	bool valid_literal; // What is_valid_ip_address says of the same text.
};

TEST(IPAddress, ParsesPrintsAndReports) {
	const ParseCase cases[] = {
		// IPv4.
		{ "10.0.0.1", true, "10.0.0.1", nullptr, true },
		{ "255.255.255.255", true, "255.255.255.255", nullptr, true },
		{ "01.2.3.4", true, "1.2.3.4", nullptr, true },
		{ "010.001.0.1", true, "10.1.0.1", nullptr, true },
		{ "", false, "", "Invalid IPv4 address: ", false },
		{ "256.1.1.1", false, "", "Invalid IPv4 address: 256.1.1.1", false },
		{ "1.2.3", false, "", "Invalid IPv4 address: 1.2.3", false },
		{ "1.2.3.4.", false, "", "Invalid IPv4 address: 1.2.3.4.", false },
		{ "1..2.3", false, "", "Invalid IPv4 address: 1..2.3", false },
		{ ".1.2.3", false, "", "Invalid IPv4 address: .1.2.3", false },
		{ "1.2.3.4.5", false, "", "Invalid IPv4 address: 1.2.3.4.5", false },
		{ "1.2.3.a", false, "", "Invalid IPv4 address: 1.2.3.a", false },
		{ "1.2.3.4444444444", false, "", "Invalid IP address.", false }, // 16 characters.
		// The wildcard: not valid, but printed as itself.
		{ "*", false, "*", nullptr, false },
		// IPv6.
		{ "::", true, "0:0:0:0:0:0:0:0", nullptr, true },
		{ "::1", true, "0:0:0:0:0:0:0:1", nullptr, true },
		{ "1::", true, "1:0:0:0:0:0:0:0", nullptr, true },
		{ "fe80::1", true, "fe80:0:0:0:0:0:0:1", nullptr, true },
		{ "FE80:0:0:0:0:0:0:00AB", true, "fe80:0:0:0:0:0:0:ab", nullptr, true },
		{ "1::2", true, "1:0:0:0:0:0:0:2", nullptr, true },
		{ "1:2:3:4:5:6::7", true, "1:2:3:4:5:6:0:7", nullptr, true },
		{ "1::2:3:4:5:6:7:8", true, "1:2:3:4:5:6:7:8", nullptr, true },
		{ "1:2:3:4:5:6:7::8", true, "1:2:3:4:5:6:7:8", nullptr, true },
		{ "1:2:3:4:5:6:7::", true, "1:2:3:4:5:6:7:0", nullptr, true },
		{ "::1:2:3:4:5:6:7", true, "0:1:2:3:4:5:6:7", nullptr, true },
		{ "1:2:3:4:5:6:7:8:9", false, "", "Invalid IPv6 address: 1:2:3:4:5:6:7:8:9", false },
		{ "1:2:3:4:5:6:7:8::", false, "", "Invalid IPv6 address: 1:2:3:4:5:6:7:8::", false },
		{ "::1:2:3:4:5:6:7:8", false, "", "Invalid IPv6 address: ::1:2:3:4:5:6:7:8", false },
		{ "1:2:3:4:5:6:7", false, "", "Invalid IPv6 address: 1:2:3:4:5:6:7", false },
		{ "12345::", false, "", "Invalid IPv6 address: 12345::", false },
		{ ":1::", false, "", "Invalid IPv6 address: :1::", false },
		{ "1::2::3", false, "", "Invalid IPv6 address: 1::2::3", false },
		{ "1:", false, "", "Invalid IPv6 address: 1:", false },
		{ "1:::2", false, "", "Invalid IPv6 address: 1:::2", false },
		{ ":::", false, "", "Invalid IPv6 address: :::", false },
		{ "g::1", false, "", "Invalid IPv6 address: g::1", false },
		// The IPv4-mapped form is the only one with a dotted quad.
		{ "::ffff:192.168.0.1", true, "192.168.0.1", nullptr, true },
		{ "0:0:0:0:0:FFFF:10.0.0.1", true, "10.0.0.1", nullptr, true },
		{ "::10.0.0.1", false, "", "Invalid IPv6 address: ::10.0.0.1", false },
		{ "1::ffff:10.0.0.1", false, "", "Invalid IPv6 address: 1::ffff:10.0.0.1", false },
		{ "64:ff9b::10.0.0.1", false, "", "Invalid IPv6 address: 64:ff9b::10.0.0.1", false },
		{ "0:0:0:0:ffff:10.0.0.1", false, "", "Invalid IPv6 address: 0:0:0:0:ffff:10.0.0.1", false },
		{ "::ffff:10.0.0.256", false, "", "Invalid IPv6 address: ::ffff:10.0.0.256", false },
		// 40 characters with a ':' are not read as IPv6.
		{ "1111:2222:3333:4444:5555:6666:7777:88888", false, "", "Invalid IP address.", false },
	};
	for (const ParseCase &c : cases) {
		SCOPED_TRACE(c.text);
		ReportCapture capture;
		const IPAddress ip(S(c.text));
		EXPECT_EQ(ip.is_valid(), c.valid);
		EXPECT_EQ(U8(String(ip)), c.printed);
		if (c.message) {
			const auto reports = capture.take();
			ASSERT_EQ(reports.size(), 1u);
			EXPECT_EQ(reports[0].message, c.message);
			EXPECT_EQ(reports[0].type, ERR_HANDLER_ERROR);
		} else {
			capture.expect_none();
		}
		EXPECT_EQ(IPAddress::is_valid_ip_address(S(c.text)), c.valid_literal);
		capture.expect_none();
	}
}

TEST(IPAddress, ReportConditionTexts) {
	ReportCapture capture;
	IPAddress v6("1:");
	IPAddress v4("1.2");
	IPAddress too_long("1234567890123456");
	const auto reports = capture.take();
	ASSERT_EQ(reports.size(), 3u);
	EXPECT_EQ(reports[0].error, "Condition \"!valid\" is true.");
	EXPECT_EQ(reports[1].error, "Condition \"!valid\" is true.");
	EXPECT_EQ(reports[2].message, "Invalid IP address.");
}

TEST(IPAddress, WildcardAndEquality) {
	const IPAddress any("*");
	EXPECT_TRUE(any.is_wildcard());
	EXPECT_FALSE(any.is_valid());

	// Two invalid values are never equal, not even to themselves.
	const IPAddress a, b;
	EXPECT_FALSE(a == b);
	EXPECT_FALSE(a == a);
	EXPECT_TRUE(a != b);

	EXPECT_TRUE(IPAddress("1.2.3.4") == IPAddress("::ffff:1.2.3.4"));
	EXPECT_TRUE(IPAddress("::ffff:1.2.3.4").is_ipv4());
	EXPECT_FALSE(IPAddress("1.2.3.4") == IPAddress("1.2.3.5"));
	EXPECT_TRUE(IPAddress("fe80::1") == IPAddress("FE80:0:0:0:0:0:0:1"));
}

TEST(IPAddress, NumericConstructorsAndSetters) {
	// IPv4 keeps the low 8 bits of each value.
	const IPAddress v4(0x10A, 0, 0, 1);
	EXPECT_TRUE(v4.is_valid());
	EXPECT_TRUE(v4.is_ipv4());
	EXPECT_EQ(U8(String(v4)), "10.0.0.1");

	const IPAddress v6(0xfe800000, 0, 0x00010002, 0xabcdef01, true);
	EXPECT_EQ(U8(String(v6)), "fe80:0:0:0:1:2:abcd:ef01");
	EXPECT_EQ(v6.get_ipv6()[0], 0xfe);
	EXPECT_EQ(v6.get_ipv6()[15], 0x01);

	IPAddress ip;
	const uint8_t quad[4] = { 192, 168, 1, 2 };
	ip.set_ipv4(quad);
	EXPECT_EQ(U8(String(ip)), "192.168.1.2");
	EXPECT_EQ(ip.get_ipv4()[3], 2);

	uint8_t bytes[16] = {};
	bytes[15] = 1;
	ip.set_ipv6(bytes);
	EXPECT_EQ(U8(String(ip)), "0:0:0:0:0:0:0:1");
	EXPECT_FALSE(ip.is_ipv4());

	// Asking an IPv6 value for its IPv4 octets reports and still answers with bytes 12 to 15.
	ReportCapture capture;
	EXPECT_EQ(ip.get_ipv4(), ip.get_ipv6() + 12);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "IPv4 requested, but current IP is IPv6.");

	ip.clear();
	EXPECT_FALSE(ip.is_valid());
	EXPECT_FALSE(ip.is_ipv4());
	EXPECT_EQ(U8(String(ip)), "");
}

TEST(IPAddress, ScriptConversions) {
	EXPECT_EQ(Variant(IPAddress("10.0.0.1")), Variant("10.0.0.1"));
	EXPECT_EQ(Variant(IPAddress("*")), Variant("*"));
	EXPECT_EQ(Variant(IPAddress()), Variant(String()));

	EXPECT_TRUE(IPAddress(Variant("*")).is_wildcard());
	EXPECT_EQ(U8(String(IPAddress(Variant("fe80::1")))), "fe80:0:0:0:0:0:0:1");

	PackedInt32Array four;
	for (int v : { 192, 168, 0, 266 }) {
		four.push_back(v);
	}
	EXPECT_EQ(U8(String(IPAddress(Variant(four)))), "192.168.0.10");
	PackedFloat32Array floats;
	for (float v : { 1.0f, 2.0f, 3.0f, 4.0f }) {
		floats.push_back(v);
	}
	EXPECT_EQ(U8(String(IPAddress(Variant(floats)))), "1.2.3.4");
}

} // namespace
