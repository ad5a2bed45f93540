// The macOS OS object: construction of the three kinds, start-up and shut-down of the platform
// drivers, the main loop's ownership and the platform's feature tags.
#include "platform/macos/os_macos.h"

#include "core/error/error_macros.h"
#include "core/os/main_loop.h"
#include "drivers/apple/os_log_logger.h"
#include "platform/macos/dir_access_macos.h"
#include "drivers/sdl/joypad_sdl.h"
#include "drivers/unix/unix_terminal_logger.h"
#include "platform/macos/standin/process_info.h"

#include <csignal>
#include <cstring>

volatile bool sigint_received = false;

OS_MacOS::OS_MacOS(const char *p_execpath, int p_argc, char **p_argv) :
		exec_path(p_execpath), arg_count(p_argc), arg_values(p_argv) {
	// provisional: a sandboxed process restores its security-scoped bookmarks here once the
	// user-defaults store exists; no process is sandboxed on this system (is_sandboxed).

	Vector<Logger *> loggers;
	loggers.push_back(memnew(OsLogLogger(standin::main_bundle_identifier())));
	loggers.push_back(memnew(UnixTerminalLogger));
	_set_logger(memnew(CompositeLogger(loggers)));

	AudioDriverManager::add_driver(&audio_driver);

	// provisional: the macOS display server registers itself
	// (DisplayServerMacOS::register_macos_driver) once the display servers exist.
}

OS_MacOS::~OS_MacOS() {
	platform_args.clear();
}

void OS_MacOS::initialize() {
	crash_handler.initialize();
	initialize_core();
}

void OS_MacOS::initialize_core() {
	OS_Unix::initialize_core();
	DirAccess::make_default<DirAccessMacOS>(DirAccess::ACCESS_RESOURCES);
	DirAccess::make_default<DirAccessMacOS>(DirAccess::ACCESS_USERDATA);
	DirAccess::make_default<DirAccessMacOS>(DirAccess::ACCESS_FILESYSTEM);
}

void OS_MacOS::initialize_joypads() {
	joypads = memnew(JoypadSDL);
	if (joypads->initialize() != OK) {
		ERR_PRINT("Couldn't initialize SDL joypad input driver.");
		memdelete(joypads);
		joypads = nullptr;
	}
}

void OS_MacOS::set_main_loop(MainLoop *p_main_loop) {
	main_loop = p_main_loop;
}

void OS_MacOS::delete_main_loop() {
	if (!main_loop) {
		return;
	}
	// The engine's object deletion: the pre-delete handler may still veto it.
	memdelete(main_loop);
	main_loop = nullptr;
}

void OS_MacOS::finalize() {
	// provisional: a sandboxed process stops accessing its bookmarks here (see the constructor).
	midi_driver.close();
	delete_main_loop();
	if (joypads) {
		memdelete(joypads);
		joypads = nullptr;
	}
}

bool OS_MacOS::_check_internal_feature_support(const String &p_feature) {
	return p_feature == "system_fonts" || p_feature == "pc";
}

// The normal application's SIGINT: the frame observer sees the flag and ends the application
// through its usual termination, with clean-up.
static void handle_sigint(int p_sig) {
	if (p_sig == SIGINT) {
		sigint_received = true;
	}
}

OS_MacOS_NSApp::OS_MacOS_NSApp(const char *p_execpath, int p_argc, char **p_argv) :
		OS_MacOS(p_execpath, p_argc, p_argv) {
	// provisional: the shared application object, its empty main menu and its delegate (with the
	// help-menu search handler) are made here once the application classes exist; the stand-in
	// application needs none of them to report that it cannot run.
	struct sigaction action;
	memset(&action, 0, sizeof(action));
	sigemptyset(&action.sa_mask);
	action.sa_flags = 0;
	action.sa_handler = handle_sigint;
	sigaction(SIGINT, &action, nullptr);
}

OS_MacOS_NSApp::~OS_MacOS_NSApp() {
	// Leave no handler behind that writes into a process without this object.
	signal(SIGINT, SIG_DFL);
	if (run_loop_observer) {
		_terminate();
	}
}

OS_MacOS_Headless::OS_MacOS_Headless(const char *p_execpath, int p_argc, char **p_argv) :
		OS_MacOS(p_execpath, p_argc, p_argv) {}

OS_MacOS_Embedded::OS_MacOS_Embedded(const char *p_execpath, int p_argc, char **p_argv) :
		OS_MacOS(p_execpath, p_argc, p_argv) {
	// provisional: the embedded display server registers itself here
	// (DisplayServerEmbedded::register_embedded_driver) once the display servers exist.
}
