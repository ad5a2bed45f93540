// The crash handler: a report with the native and script backtraces when the process faults.
#pragma once

class CrashHandler {
	bool disabled = false;

public:
	// Installs the handler for SIGSEGV, SIGFPE, SIGILL and SIGTRAP.
	void initialize();
	// Gives the four signals back their default action; only the first call does anything.
	void disable();
	bool is_disabled() const { return disabled; }

	CrashHandler() {}
	~CrashHandler();
};
