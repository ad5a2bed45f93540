// IPAddress: parsing of dotted quads and IPv6 groups, the text form, and the script conversions.
#include "core/io/ip_address.h"

#include "core/error/error_macros.h"
#include "core/variant/variant.h"

#include <cstring>

namespace {

int hex_value(char32_t p_c) {
	if (p_c >= '0' && p_c <= '9') {
		return int(p_c - '0');
	}
	if (p_c >= 'a' && p_c <= 'f') {
		return int(p_c - 'a') + 10;
	}
	if (p_c >= 'A' && p_c <= 'F') {
		return int(p_c - 'A') + 10;
	}
	return -1;
}

// Reads exactly four decimal octets separated by '.' from p_text[p_from..p_to) into r_octets.
// Leading zeros are plain decimal (010 is ten).
bool parse_dotted_quad(const char32_t *p_text, int p_from, int p_to, uint8_t r_octets[4]) {
	int value = 0;
	int digits = 0;
	int octet = 0;
	for (int i = p_from; i < p_to; i++) {
		const char32_t c = p_text[i];
		if (c >= '0' && c <= '9') {
			value = value * 10 + int(c - '0');
			if (value > 255) {
				return false;
			}
			digits++;
		} else if (c == '.') {
			// Each dot needs a digit before it and may not follow the fourth octet.
			if (digits == 0 || octet >= 3) {
				return false;
			}
			r_octets[octet++] = uint8_t(value);
			value = 0;
			digits = 0;
		} else {
			return false;
		}
	}
	if (digits == 0 || octet != 3) {
		return false;
	}
	r_octets[3] = uint8_t(value);
	return true;
}

// Parses IPv6 text into r_bytes, which the caller has zeroed.
bool parse_ipv6(const String &p_text, uint8_t r_bytes[16]) {
	const char32_t *s = p_text.get_data();
	const int n = p_text.length();

	uint16_t before[8] = {};
	uint16_t after[8] = {};
	int n_before = 0;
	int n_after = 0;
	bool compressed = false;
	// Groups as counted against the limit of eight: a "::" at either end of the text takes one.
	int counted = 0;

	int pos = 0;
	if (n >= 2 && s[0] == ':' && s[1] == ':') {
		compressed = true;
		counted = 1;
		pos = 2;
	} else if (n >= 1 && s[0] == ':') {
		return false;
	}

	while (pos < n) {
		if (counted >= 8) {
			// Eight groups complete, yet the text goes on.
			return false;
		}
		const int group_start = pos;
		int value = 0;
		int digits = 0;
		while (pos < n && s[pos] != ':') {
			if (s[pos] == '.') {
				// The only dotted form is the IPv4-mapped address: the previous group is ffff,
				// everything before it zero, and without "::" it sits in the seventh group.
				const int n_groups = n_before + n_after;
				if (n_groups == 0) {
					return false;
				}
				const uint16_t previous = n_after > 0 ? after[n_after - 1] : before[n_before - 1];
				if (previous != 0xFFFF) {
					return false;
				}
				if (!compressed && n_before != 6) {
					return false;
				}
				for (int i = 0; i < n_before + (n_after > 0 ? 0 : -1); i++) {
					if (before[i] != 0) {
						return false;
					}
				}
				for (int i = 0; i < n_after - 1; i++) {
					if (after[i] != 0) {
						return false;
					}
				}
				uint8_t octets[4];
				if (!parse_dotted_quad(s, group_start, n, octets)) {
					return false;
				}
				memset(r_bytes, 0, 16);
				r_bytes[10] = 0xFF;
				r_bytes[11] = 0xFF;
				memcpy(r_bytes + 12, octets, 4);
				return true;
			}
			const int v = hex_value(s[pos]);
			if (v < 0 || digits == 4) {
				return false;
			}
			value = (value << 4) | v;
			digits++;
			pos++;
		}
		if (digits == 0) {
			// An empty group: ":::" or a single ':' after "::".
			return false;
		}
		if (compressed) {
			after[n_after++] = uint16_t(value);
		} else {
			before[n_before++] = uint16_t(value);
		}
		counted++;
		if (pos == n) {
			break;
		}
		// s[pos] is ':'.
		if (pos + 1 < n && s[pos + 1] == ':') {
			if (compressed) {
				return false;
			}
			compressed = true;
			pos += 2;
			if (pos == n) {
				counted++;
			}
		} else if (pos + 1 == n) {
			return false;
		} else {
			pos++;
		}
	}

	if (compressed ? counted > 8 : counted != 8) {
		return false;
	}
	// Groups before "::" lead, groups after it go to the end, zeros between.
	uint16_t groups[8] = {};
	for (int i = 0; i < n_before; i++) {
		groups[i] = before[i];
	}
	for (int i = 0; i < n_after; i++) {
		groups[8 - n_after + i] = after[i];
	}
	for (int i = 0; i < 8; i++) {
		r_bytes[i * 2] = uint8_t(groups[i] >> 8);
		r_bytes[i * 2 + 1] = uint8_t(groups[i] & 0xFF);
	}
	return true;
}

} // namespace

IPAddress::IPAddress(const String &p_string) {
	clear();
	if (p_string == "*") {
		wildcard = true;
		return;
	}
	if (p_string.length() <= 39 && p_string.find_char(':') >= 0) {
		valid = parse_ipv6(p_string, field8);
		ERR_FAIL_COND_MSG(!valid, "Invalid IPv6 address: " + p_string);
		return;
	}
	ERR_FAIL_COND_MSG(p_string.length() > 15, "Invalid IP address.");
	field8[10] = 0xFF;
	field8[11] = 0xFF;
	valid = parse_dotted_quad(p_string.get_data(), 0, p_string.length(), &field8[12]);
	ERR_FAIL_COND_MSG(!valid, "Invalid IPv4 address: " + p_string);
}

IPAddress::IPAddress(uint32_t p_a, uint32_t p_b, uint32_t p_c, uint32_t p_d, bool p_is_v6) {
	clear();
	valid = true;
	if (!p_is_v6) {
		field8[10] = 0xFF;
		field8[11] = 0xFF;
		field8[12] = uint8_t(p_a & 0xFF);
		field8[13] = uint8_t(p_b & 0xFF);
		field8[14] = uint8_t(p_c & 0xFF);
		field8[15] = uint8_t(p_d & 0xFF);
		return;
	}
	const uint32_t words[4] = { p_a, p_b, p_c, p_d };
	for (int i = 0; i < 4; i++) {
		field8[i * 4 + 0] = uint8_t(words[i] >> 24);
		field8[i * 4 + 1] = uint8_t(words[i] >> 16);
		field8[i * 4 + 2] = uint8_t(words[i] >> 8);
		field8[i * 4 + 3] = uint8_t(words[i]);
	}
}

void IPAddress::clear() {
	memset(field8, 0, sizeof(field8));
	valid = false;
	wildcard = false;
}

bool IPAddress::is_ipv4() const {
	for (int i = 0; i < 10; i++) {
		if (field8[i] != 0) {
			return false;
		}
	}
	return field8[10] == 0xFF && field8[11] == 0xFF;
}

const uint8_t *IPAddress::get_ipv4() const {
	ERR_FAIL_COND_V_MSG(!is_ipv4(), &field8[12], "IPv4 requested, but current IP is IPv6.");
	return &field8[12];
}

void IPAddress::set_ipv4(const uint8_t *p_ip) {
	clear();
	valid = true;
	field8[10] = 0xFF;
	field8[11] = 0xFF;
	memcpy(&field8[12], p_ip, 4);
}

void IPAddress::set_ipv6(const uint8_t *p_buf) {
	clear();
	valid = true;
	memcpy(field8, p_buf, 16);
}

IPAddress::operator String() const {
	if (wildcard) {
		return "*";
	}
	if (!valid) {
		return String();
	}
	if (is_ipv4()) {
		return itos(field8[12]) + "." + itos(field8[13]) + "." + itos(field8[14]) + "." + itos(field8[15]);
	}
	String ret;
	for (int i = 0; i < 8; i++) {
		if (i > 0) {
			ret += ":";
		}
		const uint16_t group = uint16_t((field8[i * 2] << 8) | field8[i * 2 + 1]);
		ret += String::num_int64(group, 16);
	}
	return ret;
}

bool IPAddress::is_valid_ip_address(const String &p_string) {
	if (p_string.length() <= 39 && p_string.find_char(':') >= 0) {
		uint8_t scratch[16] = {};
		return parse_ipv6(p_string, scratch);
	}
	if (p_string.is_empty() || p_string.length() > 15) {
		return false;
	}
	uint8_t octets[4];
	return parse_dotted_quad(p_string.get_data(), 0, p_string.length(), octets);
}

bool IPAddress::operator==(const IPAddress &p_other) const {
	return valid && p_other.valid && memcmp(field8, p_other.field8, sizeof(field8)) == 0;
}

// Script conversions: scripts only ever see addresses as text.

Variant::Variant(const IPAddress &p_address) :
		Variant(String(p_address)) {}

Variant::operator IPAddress() const {
	switch (type) {
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY: {
			// Four numbers make an IPv4 address, each taken as a 32-bit integer.
			const Vector<int64_t> values = operator Vector<int64_t>();
			if (values.size() == 4) {
				return IPAddress(uint32_t(values[0]), uint32_t(values[1]), uint32_t(values[2]), uint32_t(values[3]));
			}
		} break;
		default:
			break;
	}
	return IPAddress(operator String());
}
