// Stand-in for the kernel's process record query that tells whether a debugger traces the process.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace standin {

constexpr int CTL_KERN = 1;
constexpr int KERN_PROC = 14;
constexpr int KERN_PROC_PID = 1;
constexpr int P_TRACED = 0x800;

// The part of the kernel's process record that callers read.
struct kinfo_proc {
	struct {
		int p_flag = 0;
	} kp_proc;
};

// Callers expect 0 with r_info->kp_proc.p_flag holding P_TRACED while a debugger is attached, or
// -1 with errno set. Only {CTL_KERN, KERN_PROC, KERN_PROC_PID, own pid} is answered, from the
// "TracerPid:" line of /proc/self/status.
inline int sysctl(const int *p_name, unsigned p_namelen, kinfo_proc *r_info, size_t *r_size, void *p_new, size_t p_newlen) {
	(void)p_new;
	(void)p_newlen;
	if (p_namelen != 4 || p_name[0] != CTL_KERN || p_name[1] != KERN_PROC || p_name[2] != KERN_PROC_PID || p_name[3] != getpid() || *r_size < sizeof(kinfo_proc)) {
		errno = EINVAL;
		return -1;
	}
	FILE *f = fopen("/proc/self/status", "r");
	if (!f) {
		return -1;
	}
	char line[256];
	int tracer = 0;
	while (fgets(line, sizeof(line), f)) {
		if (strncmp(line, "TracerPid:", 10) == 0) {
			tracer = atoi(line + 10);
			break;
		}
	}
	fclose(f);
	r_info->kp_proc.p_flag = tracer != 0 ? P_TRACED : 0;
	*r_size = sizeof(kinfo_proc);
	return 0;
}

} // namespace standin
