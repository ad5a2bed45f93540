// Stand-in for autorelease pools and the exception objects the host's frameworks raise.
#pragma once

#include <exception>
#include <string>

namespace standin {

// Callers expect objects autoreleased inside the scope to be freed when it ends; nothing is
// autoreleased here, so the scope does nothing.
struct AutoreleasePool {
	AutoreleasePool() {}
	~AutoreleasePool() {}
	AutoreleasePool(const AutoreleasePool &) = delete;
	AutoreleasePool &operator=(const AutoreleasePool &) = delete;
};

// A framework exception: callers catch it around engine frames and report its reason.
class NSException : public std::exception {
	std::string reason_text;

public:
	explicit NSException(const char *p_reason) :
			reason_text(p_reason ? p_reason : "") {}
	// The reason as UTF-8.
	const char *reason() const { return reason_text.c_str(); }
	const char *what() const noexcept override { return reason_text.c_str(); }
};

} // namespace standin
