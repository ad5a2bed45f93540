// Stand-in for the machine's platform serial number.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

namespace standin {

// Callers expect the machine's serial number, stable across runs, or "" when it cannot be found.
// The machine id written at installation serves.
inline std::string platform_serial_number() {
	FILE *f = fopen("/etc/machine-id", "r");
	if (!f) {
		return std::string();
	}
	char buf[128] = {};
	const bool read = fgets(buf, sizeof(buf), f) != nullptr;
	fclose(f);
	if (!read) {
		return std::string();
	}
	buf[strcspn(buf, "\r\n")] = '\0';
	return buf;
}

} // namespace standin
