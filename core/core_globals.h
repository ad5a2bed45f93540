// Process-wide switches of reporting and printing.
#pragma once

class CoreGlobals {
public:
	// Set right after the OS singleton is initialised, cleared at the start of clean-up.
	// While false, reports and printed lines go straight to the standard streams.
	static inline bool print_ready = false;
	static inline bool print_line_enabled = true;
	static inline bool print_error_enabled = true;
	// Whether the engine's pools report entries that are still in use when they are released.
	static inline bool leak_reporting_enabled = true;
};
