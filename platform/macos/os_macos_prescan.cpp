// The process entry's command-line pre-scan.
#include "platform/macos/os_macos_prescan.h"

#include "platform/macos/os_macos.h"

#include <cstdlib>
#include <cstring>

OSMacOSPrescan OSMacOSPrescan::scan(int p_argc, char **p_argv) {
	OSMacOSPrescan result;
	result.kept.reserve((uint32_t)p_argc);
	bool is_headless = false;
	bool is_embedded = false;

	for (int i = 0; i < p_argc; i++) {
		if (strcmp("-NSDocumentRevisionsDebugMode", p_argv[i]) == 0) {
			// The system adds it for documents-based debugging; the value after it is examined
			// like any other argument.
			continue;
		}
		if (strcmp("--os-debug", p_argv[i]) == 0) {
			result.wait_ms = 5000;
			if (i + 1 < p_argc) {
				i++;
				if (strncmp(p_argv[i], "--", 2) != 0) {
					result.wait_ms = atoi(p_argv[i]);
				}
			}
			continue;
		}
		if (strcmp("--embedded", p_argv[i]) == 0) {
			is_embedded = true;
		}
		for (const char *arg : OS_MacOS::headless_args) {
			if (strcmp(arg, p_argv[i]) == 0) {
				is_headless = true;
				break;
			}
		}
		if (strcmp("--display-driver", p_argv[i]) == 0 && i + 1 < p_argc && strcmp("headless", p_argv[i + 1]) == 0) {
			is_headless = true;
		}
		result.kept.push_back(p_argv[i]);
	}

	if (is_embedded) {
		result.kind = KIND_EMBEDDED;
	} else if (is_headless) {
		result.kind = KIND_HEADLESS;
	}
	return result;
}
