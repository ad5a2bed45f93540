// IPAddress: one IPv4 or IPv6 host address as a small copyable value, with its text form and parser.
//
// IPv4 addresses are held in their IPv4-mapped IPv6 form (::ffff:a.b.c.d), so every address is
// 16 bytes in network byte order and one comparison covers both families:
//
//     IPAddress a("10.0.0.1");
//     IPAddress b("::ffff:10.0.0.1");
//     a == b;                 // true
//     String(IPAddress("fe80::1"));  // "fe80:0:0:0:0:0:0:1"
#pragma once

#include "core/string/ustring.h"

class IPAddress {
	union {
		uint8_t field8[16];
		uint16_t field16[8];
		uint32_t field32[4];
	};

	bool valid = false;
	// Stands for any local address ("*"); never valid.
	bool wildcard = false;

public:
	IPAddress() { clear(); }
	// Parses a literal address or "*"; a bad text is reported and leaves a value that is not valid.
	IPAddress(const String &p_string);
	// A valid address: IPv4 from the low 8 bits of each value, or IPv6 from four 32-bit words.
	IPAddress(uint32_t p_a, uint32_t p_b, uint32_t p_c, uint32_t p_d, bool p_is_v6 = false);

	void clear();
	bool is_valid() const { return valid; }
	bool is_wildcard() const { return wildcard; }
	// True for the mapped prefix (ten zero bytes, then 0xFF 0xFF), whatever the valid flag says.
	bool is_ipv4() const;

	// The four octets (bytes 12 to 15); an IPv6 value is reported and gives the same bytes.
	const uint8_t *get_ipv4() const;
	void set_ipv4(const uint8_t *p_ip);
	const uint8_t *get_ipv6() const { return field8; }
	void set_ipv6(const uint8_t *p_buf);

	// "*" for the wildcard, "" when not valid, dotted decimal for IPv4, else eight uncompressed groups.
	operator String() const;

	// Whether the text is a literal IPv4 or IPv6 address; reports nothing. "*" is not.
	static bool is_valid_ip_address(const String &p_string);

	// Equal only when both are valid and hold the same 16 bytes.
	bool operator==(const IPAddress &p_other) const;
	bool operator!=(const IPAddress &p_other) const { return !(*this == p_other); }
};
