// The process entry point: prepares the environment, chooses the OS object from the command
// line, optionally waits for a debugger, and runs the engine.
#include "core/os/memory.h"
#include "main/main.h"
#include "platform/macos/os_macos.h"
#include "platform/macos/os_macos_prescan.h"
#include "platform/macos/standin/process_info.h"

#include <cstdlib>

int main(int argc, char **argv) {
	quarn_init_profiler();

	// The Vulkan layer reads these at load time: full image-view swizzles, and nearest filtering
	// of the swap chain when it is scaled.
	setenv("MVK_CONFIG_FULL_IMAGE_VIEW_SWIZZLE", "1", 1);
	setenv("MVK_CONFIG_SWAPCHAIN_MIN_MAG_FILTER_USE_NEAREST", "0", 1);

	OSMacOSPrescan scan = OSMacOSPrescan::scan(argc, argv);
	const char *exec_path = scan.kept.size() > 0 ? scan.kept[0] : argv[0];

	OS_MacOS *os = nullptr;
	if (scan.kind == OSMacOSPrescan::KIND_EMBEDDED) {
		os = memnew(OS_MacOS_Embedded(exec_path, scan.arg_count(), scan.arg_values()));
	} else if (scan.kind == OSMacOSPrescan::KIND_HEADLESS) {
		os = memnew(OS_MacOS_Headless(exec_path, scan.arg_count(), scan.arg_values()));
	} else {
		os = memnew(OS_MacOS_NSApp(exec_path, scan.arg_count(), scan.arg_values()));
	}

	if (scan.wait_ms > 0) {
		os->wait_for_debugger((uint32_t)scan.wait_ms);
		if (os->is_stdout_verbose()) {
			os->print("Continuing execution.\n");
		}
	}

	if (scan.kind == OSMacOSPrescan::KIND_EMBEDDED) {
		// No Dock icon and no menu bar: the editor's window shows the game.
		standin::transform_to_background_application();
	}

	bool tests_need_run = false;
	const int test_status = Main::test_entrypoint(argc, argv, tests_need_run);
	if (tests_need_run) {
		// The OS object stays alive: the process ends here.
		quarn_cleanup_profiler();
		return test_status;
	}

	os->run();
	const int exit_code = os->get_exit_code();
	memdelete(os);
	quarn_cleanup_profiler();
	return exit_code;
}
