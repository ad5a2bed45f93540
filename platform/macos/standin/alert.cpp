// The alert stand-in: the message on standard error, then the modal loop over the run loop.
#include "platform/macos/standin/alert.h"

#include "platform/macos/standin/run_loop.h"

#include <cstdio>

namespace standin {

static bool modal_stopped = false;
static long modal_code = NSModalResponseOK;

long alert_run_modal(const char *p_title, const char *p_text) {
	fprintf(stderr, "%s: %s\n", p_title, p_text);
	fflush(stderr);
	modal_stopped = false;
	modal_code = NSModalResponseOK;
	while (!modal_stopped) {
		const int result = CFRunLoopRunInMode(NSModalPanelRunLoopMode, 1.0e9, true);
		if (result == kCFRunLoopRunFinished) {
			break; // No timer left that could end the loop.
		}
	}
	modal_stopped = false;
	return modal_code;
}

void stop_modal_with_code(long p_code) {
	modal_code = p_code;
	modal_stopped = true;
}

} // namespace standin
