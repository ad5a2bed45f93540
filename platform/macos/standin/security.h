// Stand-in for the system's trusted root certificates.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace standin {

// One base64 character's value; -1 for characters outside the alphabet.
inline int _b64_value(char p_c) {
	if (p_c >= 'A' && p_c <= 'Z') {
		return p_c - 'A';
	}
	if (p_c >= 'a' && p_c <= 'z') {
		return p_c - 'a' + 26;
	}
	if (p_c >= '0' && p_c <= '9') {
		return p_c - '0' + 52;
	}
	if (p_c == '+') {
		return 62;
	}
	if (p_c == '/') {
		return 63;
	}
	return -1;
}

// Callers expect 0 (noErr) and the DER bytes of every anchor certificate, or a non-zero status.
// Read from the system bundle of PEM certificates.
inline int copy_anchor_certificates(std::vector<std::vector<uint8_t>> &r_certificates) {
	FILE *f = fopen("/etc/ssl/certs/ca-certificates.crt", "r");
	if (!f) {
		return -1;
	}
	char line[512];
	bool inside = false;
	std::vector<uint8_t> der;
	uint32_t bits = 0;
	int nbits = 0;
	while (fgets(line, sizeof(line), f)) {
		const std::string text = line;
		if (text.rfind("-----BEGIN CERTIFICATE-----", 0) == 0) {
			inside = true;
			der.clear();
			bits = 0;
			nbits = 0;
			continue;
		}
		if (text.rfind("-----END CERTIFICATE-----", 0) == 0) {
			if (inside && !der.empty()) {
				r_certificates.push_back(der);
			}
			inside = false;
			continue;
		}
		if (!inside) {
			continue;
		}
		for (char c : text) {
			const int v = _b64_value(c);
			if (v < 0) {
				continue; // Line breaks and padding.
			}
			bits = (bits << 6) | (uint32_t)v;
			nbits += 6;
			if (nbits >= 8) {
				nbits -= 8;
				der.push_back((uint8_t)((bits >> nbits) & 0xff));
			}
		}
	}
	fclose(f);
	return 0;
}

} // namespace standin
