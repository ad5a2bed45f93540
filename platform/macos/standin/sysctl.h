// Stand-in for the host's named system values and virtual-memory statistics.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace standin {

// The layout of the "vm.swapusage" value.
struct xsw_usage {
	uint64_t xsu_total = 0;
	uint64_t xsu_avail = 0;
	uint64_t xsu_used = 0;
	uint32_t xsu_pagesize = 0;
	uint32_t xsu_encrypted = 0;
};

// Copies p_len bytes of a value into the caller's buffer, as sysctlbyname does: -1 with ENOMEM
// when the buffer is too small; *r_len receives the value's size.
inline int _sysctl_copy(const void *p_value, size_t p_len, void *r_old, size_t *r_oldlen) {
	if (r_old) {
		if (*r_oldlen < p_len) {
			errno = ENOMEM;
			return -1;
		}
		memcpy(r_old, p_value, p_len);
	}
	*r_oldlen = p_len;
	return 0;
}

// The "model name" line of /proc/cpuinfo, without its label; empty when there is none.
inline size_t _cpu_brand(char *r_buf, size_t p_size) {
	FILE *f = fopen("/proc/cpuinfo", "r");
	if (!f) {
		return 0;
	}
	char line[512];
	size_t len = 0;
	while (fgets(line, sizeof(line), f)) {
		if (strncmp(line, "model name", 10) != 0) {
			continue;
		}
		const char *value = strchr(line, ':');
		if (!value) {
			continue;
		}
		value++;
		while (*value == ' ' || *value == '\t') {
			value++;
		}
		len = strcspn(value, "\n");
		if (len >= p_size) {
			len = p_size - 1;
		}
		memcpy(r_buf, value, len);
		r_buf[len] = '\0';
		break;
	}
	fclose(f);
	return len;
}

// Callers expect 0 with the value copied (and *r_oldlen set to its size), or -1 with errno set.
// Known names: "hw.memsize" (uint64 bytes of RAM), "vm.swapusage" (xsw_usage) and
// "machdep.cpu.brand_string" (text). "hw.model" names no model here: it fails with ENOENT, so
// callers fall back to their generic device name.
inline int sysctlbyname(const char *p_name, void *r_old, size_t *r_oldlen, void *p_new, size_t p_newlen) {
	(void)p_new;
	(void)p_newlen;
	struct sysinfo info;
	if (strcmp(p_name, "hw.memsize") == 0) {
		if (::sysinfo(&info) != 0) {
			return -1;
		}
		const uint64_t bytes = (uint64_t)info.totalram * info.mem_unit;
		return _sysctl_copy(&bytes, sizeof(bytes), r_old, r_oldlen);
	}
	if (strcmp(p_name, "vm.swapusage") == 0) {
		if (::sysinfo(&info) != 0) {
			return -1;
		}
		xsw_usage usage;
		usage.xsu_total = (uint64_t)info.totalswap * info.mem_unit;
		usage.xsu_avail = (uint64_t)info.freeswap * info.mem_unit;
		usage.xsu_used = usage.xsu_total - usage.xsu_avail;
		usage.xsu_pagesize = (uint32_t)sysconf(_SC_PAGESIZE);
		return _sysctl_copy(&usage, sizeof(usage), r_old, r_oldlen);
	}
	if (strcmp(p_name, "machdep.cpu.brand_string") == 0) {
		char brand[256];
		const size_t len = _cpu_brand(brand, sizeof(brand));
		if (len == 0) {
			errno = ENOENT;
			return -1;
		}
		return _sysctl_copy(brand, len + 1, r_old, r_oldlen);
	}
	errno = ENOENT;
	return -1;
}

// Page counts of the host's virtual memory, the fields the memory report reads.
struct vm_statistics64_data_t {
	uint32_t free_count = 0;
	uint32_t active_count = 0;
	uint32_t inactive_count = 0;
	uint32_t wire_count = 0;
	uint32_t speculative_count = 0;
	uint32_t compressor_page_count = 0;
	uint32_t purgeable_count = 0;
	uint32_t external_page_count = 0;
};

typedef int host_t;
constexpr int HOST_VM_INFO64 = 4;
constexpr unsigned HOST_VM_INFO64_COUNT = 40;
constexpr int KERN_SUCCESS = 0;

inline host_t mach_host_self() {
	return 1;
}

// The host's page size in bytes.
inline uint64_t vm_page_size() {
	return (uint64_t)sysconf(_SC_PAGESIZE);
}

// One "Name:   N kB" value of /proc/meminfo in bytes; false when absent.
inline bool _meminfo_value(const char *p_name, uint64_t &r_bytes) {
	FILE *f = fopen("/proc/meminfo", "r");
	if (!f) {
		return false;
	}
	char line[256];
	const size_t name_len = strlen(p_name);
	bool found = false;
	while (fgets(line, sizeof(line), f)) {
		if (strncmp(line, p_name, name_len) == 0 && line[name_len] == ':') {
			unsigned long long kb = 0;
			found = sscanf(line + name_len + 1, "%llu", &kb) == 1;
			r_bytes = (uint64_t)kb * 1024;
			break;
		}
	}
	fclose(f);
	return found;
}

// Callers expect KERN_SUCCESS and page counts whose sum active + inactive + speculative + wired +
// compressor - purgeable - external is the memory in use. Memory in use here is what the kernel
// cannot hand out (total minus available), reported as wired pages; the other counts stay 0.
inline int host_statistics64(host_t p_host, int p_flavor, vm_statistics64_data_t *r_stats, unsigned *r_count) {
	(void)p_host;
	(void)r_count;
	if (p_flavor != HOST_VM_INFO64) {
		return 4; // KERN_INVALID_ARGUMENT
	}
	uint64_t total = 0;
	uint64_t available = 0;
	uint64_t free_bytes = 0;
	if (!_meminfo_value("MemTotal", total) || !_meminfo_value("MemAvailable", available)) {
		return 5; // KERN_FAILURE
	}
	_meminfo_value("MemFree", free_bytes);
	const uint64_t page = vm_page_size();
	*r_stats = vm_statistics64_data_t();
	r_stats->wire_count = (uint32_t)((total - available) / page);
	r_stats->free_count = (uint32_t)(free_bytes / page);
	return KERN_SUCCESS;
}

} // namespace standin
