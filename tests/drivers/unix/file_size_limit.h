// Lowers the process's file size limit while it lives, so that writes past it fail the way they
// do on a full disk, without needing a full disk.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace quarn_test {

class FileSizeLimit {
	struct rlimit saved_limit = {};
	struct sigaction saved_action = {};

public:
	explicit FileSizeLimit(rlim_t p_bytes) {
		getrlimit(RLIMIT_FSIZE, &saved_limit);
		// Going past the limit raises a signal that ends the process unless it is ignored; the
		// write then fails with an error instead.
		struct sigaction ignore = {};
		ignore.sa_handler = SIG_IGN;
		sigaction(SIGXFSZ, &ignore, &saved_action);
		struct rlimit lowered = saved_limit;
		lowered.rlim_cur = p_bytes;
		setrlimit(RLIMIT_FSIZE, &lowered);
	}
	~FileSizeLimit() {
		setrlimit(RLIMIT_FSIZE, &saved_limit);
		sigaction(SIGXFSZ, &saved_action, nullptr);
	}

	FileSizeLimit(const FileSizeLimit &) = delete;
	FileSizeLimit &operator=(const FileSizeLimit &) = delete;
};

} // namespace quarn_test
