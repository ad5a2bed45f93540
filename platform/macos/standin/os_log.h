// Stand-in for the host's unified log: handles exist, but nothing is recorded.
#pragma once

namespace standin {

struct os_log_s {
	const char *subsystem;
	const char *category;
};
typedef os_log_s *os_log_t;

enum os_log_type_t {
	OS_LOG_TYPE_DEFAULT = 0x00,
	OS_LOG_TYPE_INFO = 0x01,
	OS_LOG_TYPE_DEBUG = 0x02,
	OS_LOG_TYPE_ERROR = 0x10,
	OS_LOG_TYPE_FAULT = 0x11,
};

// The process's default log.
inline os_log_t os_log_default() {
	static os_log_s log = { "", "" };
	return &log;
}

// Callers expect a handle that lives for the rest of the process and is never released; one
// shared record serves every subsystem and category, since nothing is written.
inline os_log_t os_log_create(const char *p_subsystem, const char *p_category) {
	(void)p_subsystem;
	(void)p_category;
	static os_log_s log = { "", "" };
	return &log;
}

// Callers expect whether a message of this type would be kept; every type is accepted so that
// the callers' formatting runs as it would on a real log.
inline bool os_log_type_enabled(os_log_t p_log, os_log_type_t p_type) {
	(void)p_log;
	(void)p_type;
	return true;
}

// Callers expect the message to be written with the log's format rules ("%{public}s"); it is dropped.
template <typename... Args>
inline void os_log_with_type(os_log_t p_log, os_log_type_t p_type, const char *p_format, Args... p_args) {
	(void)p_log;
	(void)p_type;
	(void)p_format;
	((void)p_args, ...);
}

} // namespace standin
