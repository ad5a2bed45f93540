// Stand-in for the host's monotonic tick counter and its timebase.
#pragma once

#include <cstdint>
#include <ctime>

namespace standin {

// Nanoseconds per tick as a fraction.
struct mach_timebase_info_data_t {
	uint32_t numer = 0;
	uint32_t denom = 0;
};

// Callers expect 0 on success and a fraction that turns ticks into nanoseconds. Ticks here are
// nanoseconds already, so the fraction is 1/1.
inline int mach_timebase_info(mach_timebase_info_data_t *r_info) {
	r_info->numer = 1;
	r_info->denom = 1;
	return 0;
}

// Callers expect a counter that never goes back, unaffected by wall-clock changes.
inline uint64_t mach_absolute_time() {
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return (uint64_t)ts.tv_sec * 1000000000ull + (uint64_t)ts.tv_nsec;
}

// Seconds since 2001-01-01 00:00:00 UTC from the wall clock, as a double; callers only compare
// and add to these values.
inline double CFAbsoluteTimeGetCurrent() {
	timespec ts;
	clock_gettime(CLOCK_REALTIME, &ts);
	return (double)ts.tv_sec - 978307200.0 + (double)ts.tv_nsec / 1e9;
}

} // namespace standin
