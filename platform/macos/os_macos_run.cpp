// How the OS objects run the engine: the application's frame observer, the two polling loops
// and the frame pacing that arms a run-loop timer.
#include "platform/macos/os_macos.h"

#include "core/error/error_macros.h"
#include "core/input/input.h"
#include "core/os/main_loop.h"
#include "core/string/vformat.h"
#include "drivers/sdl/joypad_sdl.h"
#include "main/main.h"
#include "platform/macos/standin/application.h"
#include "platform/macos/standin/autorelease.h"
#include "platform/macos/standin/mach_time.h"
#include "platform/macos/standin/run_loop.h"
#include "platform/macos/standin/workspace.h"
#include "servers/display/display_server.h"

// The bundle identifier of a window-management utility whose window handling stalls while the
// main thread sleeps; while it runs, frames wait on a run-loop timer instead.
static const char *const TIMER_PACING_UTILITY = "org.quarnengine.pacing-sensitive-utility";

void OS_MacOS::add_frame_delay(bool p_can_draw, bool p_wake_for_events) {
	if (!p_wake_for_events && standin::running_applications_with_bundle_identifier(TIMER_PACING_UTILITY) == 0) {
		OS::add_frame_delay(p_can_draw, false);
		return;
	}

	const uint64_t wait = get_frame_delay(p_can_draw);
	if (wait == 0) {
		return;
	}
	if (frame_delay_timer) {
		standin::CFRunLoopTimerInvalidate(frame_delay_timer);
		standin::CFRelease(frame_delay_timer);
		frame_delay_timer = nullptr;
	}
	frame_delay_timer = standin::CFRunLoopTimerCreateWithHandler(standin::CFAbsoluteTimeGetCurrent() + (double)wait / 1000000.0, 0, [this](standin::RunLoopTimer *p_timer) {
		standin::CFRunLoopTimerInvalidate(p_timer);
		standin::CFRelease(p_timer);
		frame_delay_timer = nullptr;
	});
	standin::CFRunLoopAddTimer(standin::CFRunLoopGetCurrent(), frame_delay_timer, standin::kCFRunLoopCommonModes);
}

void OS_MacOS_NSApp::run() {
	standin::application_run();
	// The application's loop returns only when it could not run at all.
	set_exit_code(1);
}

void OS_MacOS_NSApp::_terminate() {
	if (run_loop_observer) {
		standin::CFRunLoopRemoveObserver(standin::CFRunLoopGetCurrent(), run_loop_observer, standin::kCFRunLoopCommonModes);
		standin::CFRelease(run_loop_observer);
		run_loop_observer = nullptr;
	}
	terminate_requested = true;
	// provisional: the application is sent terminate: here once the application classes exist;
	// its delegate then calls cleanup() and ends the process with the exit code.
}

void OS_MacOS_NSApp::start_main() {
	Error err;
	{
		standin::AutoreleasePool pool;
		err = Main::setup(exec_path, arg_count, arg_values, true);
	}
	if (err != OK) {
		set_exit_code(err == ERR_HELP ? 0 : 1);
		_terminate();
		return;
	}
	setup_done = true;

	int ret;
	{
		standin::AutoreleasePool pool;
		ret = Main::start();
	}
	if (ret != 0) {
		set_exit_code(1);
		_terminate();
		return;
	}
	if (!main_loop) {
		_terminate(); // A one-shot command-line tool ran.
		return;
	}
	{
		standin::AutoreleasePool pool;
		main_loop->initialize();
	}

	run_loop_observer = standin::CFRunLoopObserverCreateWithHandler(standin::kCFRunLoopBeforeWaiting, true, [this](standin::RunLoopObserver *, unsigned) {
		{
			standin::AutoreleasePool pool;
			try {
				// provisional: a DisplayServerMacOS runs its _process_events(false) here instead, once
				// it exists; every other display server processes its pending work.
				if (DisplayServer *display = DisplayServer::get_singleton()) {
					display->process_events();
				}
				if (joypads) {
					joypads->process_events();
				}
				if (Main::iteration() || sigint_received) {
					_terminate();
				}
			} catch (const standin::NSException &e) {
				ERR_PRINT("NSException: " + String::utf8(e.reason()));
			}
		}
		if (!frame_delay_timer) {
			standin::CFRunLoopWakeUp(standin::CFRunLoopGetCurrent());
		}
	});
	standin::CFRunLoopAddObserver(standin::CFRunLoopGetCurrent(), run_loop_observer, standin::kCFRunLoopCommonModes);
}

void OS_MacOS_NSApp::cleanup() {
	if (main_loop) {
		main_loop->finalize();
	}
	if (setup_done) {
		standin::AutoreleasePool pool;
		Main::cleanup(false);
	}
	quarn_cleanup_profiler();
}

// The set-up step both polling loops share; false when the run ends there.
static bool _polling_setup(OS_MacOS *p_os, const char *p_exec_path, int p_argc, char **p_argv) {
	standin::CFRunLoopGetCurrent(); // The loop turns below need this thread's run loop.
	Error err;
	{
		standin::AutoreleasePool pool;
		err = Main::setup(p_exec_path, p_argc, p_argv, true);
	}
	if (err != OK) {
		p_os->set_exit_code(err == ERR_HELP ? 0 : 1);
		return false;
	}
	return true;
}

void OS_MacOS_Headless::run() {
	if (!_polling_setup(this, exec_path, arg_count, arg_values)) {
		return;
	}
	int ret;
	{
		standin::AutoreleasePool pool;
		ret = Main::start();
	}
	if (ret != 0) {
		// Set before clean-up, which keeps the recovery lock after a failed run.
		set_exit_code(1);
	}
	if (ret == 0 && main_loop) {
		{
			standin::AutoreleasePool pool;
			main_loop->initialize();
		}
		while (true) {
			standin::AutoreleasePool pool;
			try {
				if (Input *input = Input::get_singleton()) {
					input->flush_buffered_events();
				}
				if (Main::iteration()) {
					break;
				}
				standin::CFRunLoopRunInMode(standin::kCFRunLoopDefaultMode, 0, false);
			} catch (const standin::NSException &e) {
				ERR_PRINT("NSException: " + String::utf8(e.reason()));
			}
		}
		main_loop->finalize();
	}
	Main::cleanup(false);
}

void OS_MacOS_Embedded::run() {
	if (!_polling_setup(this, exec_path, arg_count, arg_values)) {
		return;
	}
	int ret;
	{
		standin::AutoreleasePool pool;
		ret = Main::start();
	}
	if (ret != 0) {
		set_exit_code(1);
	}
	// provisional: the display server must be a DisplayServerEmbedded; until that class exists no
	// display server is one, which is reported as the missing embedded display server.
	const bool embedded_display_server = false;
	if (!embedded_display_server) {
		ERR_FAIL_MSG("DisplayServerEmbedded is not initialized.");
	}
	if (ret == 0 && main_loop) {
		{
			standin::AutoreleasePool pool;
			main_loop->initialize();
		}
		while (true) {
			standin::AutoreleasePool pool;
			try {
				if (DisplayServer *display = DisplayServer::get_singleton()) {
					display->process_events();
				}
				if (joypads) {
					joypads->process_events();
				}
				if (Main::iteration()) {
					break;
				}
				standin::CFRunLoopRunInMode(standin::kCFRunLoopDefaultMode, 0, false);
			} catch (const standin::NSException &e) {
				ERR_PRINT("NSException: " + String::utf8(e.reason()));
			}
		}
		main_loop->finalize();
	}
	Main::cleanup(false);
}
