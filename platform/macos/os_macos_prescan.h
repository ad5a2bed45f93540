// The process entry's look at the command line: which OS object to create, which arguments the
// engine gets, and how long to wait for a debugger.
#pragma once

#include "core/templates/local_vector.h"

struct OSMacOSPrescan {
	enum Kind {
		KIND_NSAPP,
		KIND_HEADLESS,
		KIND_EMBEDDED,
	};

	Kind kind = KIND_NSAPP;
	// The kept arguments; the first is the executable path. The texts belong to the caller.
	LocalVector<char *> kept;
	// Milliseconds to wait for a debugger; 0 for none.
	int wait_ms = 0;

	// The kept arguments after the executable path, and their first element (null when none).
	int arg_count() const { return kept.size() > 0 ? (int)kept.size() - 1 : 0; }
	char **arg_values() { return arg_count() > 0 ? &kept[1] : nullptr; }

	// Walks argv once from index 0: drops "-NSDocumentRevisionsDebugMode", takes "--os-debug"
	// with its optional wait, and notes the options that choose the headless or embedded object.
	static OSMacOSPrescan scan(int p_argc, char **p_argv);
};
