// The help screen, the one-line header and the coloured option column.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/os/os.h"
#include "core/os/time.h"
#include "core/version.h"
#include "main/main_internal.h"
#include "servers/display/display_server.h"

static String build_time_suffix() {
	const int64_t timestamp = QUARN_VERSION_TIMESTAMP;
	if (timestamp == 0 || !Time::get_singleton()) {
		return String();
	}
	return " (" + Time::get_singleton()->get_datetime_string_from_unix_time(timestamp, true) + " UTC)";
}

void Main::print_header(bool p_rich) {
	if (p_rich) {
		Engine::get_singleton()->print_header_rich("\u001b[38;5;39m" + String(QUARN_VERSION_NAME) + "\u001b[0m v" + make_version_string() + build_time_suffix() + " - \u001b[4m" + String(QUARN_WEBSITE));
	} else {
		Engine::get_singleton()->print_header(String(QUARN_VERSION_NAME) + " v" + make_version_string() + build_time_suffix() + " - " + String(QUARN_WEBSITE));
	}
}

void Main::print_help_copyright(const char *p_notice) {
	OS::get_singleton()->print("\u001b[90m%s\u001b[0m\n", p_notice);
}

void Main::print_help_title(const char *p_title) {
	OS::get_singleton()->print("\n\u001b[1;93m%s:\u001b[0m\n", p_title);
}

String Main::format_help_option(const char *p_option) {
	// Colour after padding, so the escape sequences do not count towards the width.
	return String(p_option).rpad(32).replace("[", "\u001b[96m[").replace("]", "]\u001b[0m").replace("<", "\u001b[95m<").replace(">", ">\u001b[0m");
}

static const char *availability_marker(Main::CLIOptionAvailability p_availability) {
	switch (p_availability) {
		case Main::CLI_AVAILABLE_EDITOR_ONLY:
			return "\u001b[1;91mE";
		case Main::CLI_AVAILABLE_DEBUG:
			return "\u001b[1;94mD";
		case Main::CLI_AVAILABLE_ALL:
			return "\u001b[1;92mR";
		case Main::CLI_AVAILABLE_PATH_OVERRIDES:
			return "\u001b[1;93mX";
		case Main::CLI_AVAILABLE_UNMARKED:
			return " ";
	}
	return "";
}

void Main::print_help_option(const char *p_option, const char *p_description, CLIOptionAvailability p_availability) {
	const String option(p_option);
	if (option.is_empty()) {
		// A continuation row: blank option column, grey description, no reset after it.
		OS::get_singleton()->print("  \u001b[92m%s   \u001b[0m  \u001b[90m%s", format_help_option("").utf8().get_data(), p_description);
		return;
	}
	OS::get_singleton()->print("  \u001b[92m%s  %s\u001b[0m  %s", format_help_option(p_option).utf8().get_data(), availability_marker(p_availability), p_description);
}

// The rows of the help screen; a null option starts a section titled by the description.
struct HelpRow {
	const char *option;
	const char *description;
	Main::CLIOptionAvailability availability;
};

using enum Main::CLIOptionAvailability;

static const HelpRow general_rows[] = {
	{ "-h, --help", "Display this help message.\n", CLI_AVAILABLE_ALL },
	{ "--version", "Display the version string.\n", CLI_AVAILABLE_ALL },
	{ "-v, --verbose", "Use verbose stdout mode.\n", CLI_AVAILABLE_ALL },
	{ "--quiet", "Quiet mode, silences stdout messages. Errors are still displayed.\n", CLI_AVAILABLE_ALL },
	{ "--no-header", "Do not print engine version and rendering driver/method header on startup.\n", CLI_AVAILABLE_ALL },
};

static const HelpRow run_rows_before_drivers[] = {
	{ "--, ++", "Separator for user-provided arguments. Following arguments are not used by the engine, but can be read from `OS.get_cmdline_user_args()`.\n", CLI_AVAILABLE_ALL },
	{ "-e, --editor", "Start the editor instead of running the scene.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "-p, --project-manager", "Start the project manager, even if a project is auto-detected.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--recovery-mode", "Start the editor in recovery mode, which disables features that can typically cause startup crashes, such as tool scripts, editor plugins, QNExtension addons, and others.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--debug-server <uri>", "Start the editor debug server (<protocol>://<host/IP>[:port], e.g. tcp://127.0.0.1:6007)\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--dap-port <port>", "Use the specified port for the QNScript Debug Adapter Protocol. Recommended port range [1024, 49151].\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--lsp-port <port>", "Use the specified port for the QNScript Language Server Protocol. Recommended port range [1024, 49151].\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--quit", "Quit after the first iteration.\n", CLI_AVAILABLE_ALL },
	{ "--quit-after <int>", "Quit after the given number of iterations. Set to 0 to disable.\n", CLI_AVAILABLE_ALL },
	{ "-l, --language <locale>", "Use a specific locale (<locale> being a two-letter code).\n", CLI_AVAILABLE_ALL },
	{ "--path <directory>", "Path to a project (<directory> must contain a \"project.quarn\" file).\n", CLI_AVAILABLE_PATH_OVERRIDES },
	{ "--scene <path>", "Path or UID of a scene in the project that should be started.\n", CLI_AVAILABLE_PATH_OVERRIDES },
	{ "--main-pack <file>", "Path to a pack (.pck) file to load.\n", CLI_AVAILABLE_PATH_OVERRIDES },
	{ "--render-thread <mode>", "Render thread mode (\"unsafe\" [deprecated], \"safe\", \"separate\").\n", CLI_AVAILABLE_ALL },
	{ "--remote-fs <address>", "Remote filesystem (<host/IP>[:<port>] address).\n", CLI_AVAILABLE_DEBUG },
	{ "--remote-fs-password <password>", "Password for remote filesystem.\n", CLI_AVAILABLE_DEBUG },
};

static const HelpRow run_rows_after_drivers[] = {
	{ "--audio-output-latency <ms>", "Override audio output latency in milliseconds (default is 15 ms).\n", CLI_AVAILABLE_ALL },
	{ "", "Lower values make sound playback more reactive but increase CPU usage, and may result in audio cracking if the CPU can't keep up.\n", CLI_AVAILABLE_ALL },
	{ "--rendering-method <renderer>", "Renderer name. Requires driver support.\n", CLI_AVAILABLE_ALL },
	{ "--rendering-driver <driver>", "Rendering driver (depends on display driver).\n", CLI_AVAILABLE_ALL },
	{ "--gpu-index <device_index>", "Use a specific GPU (run with --verbose to get a list of available devices).\n", CLI_AVAILABLE_ALL },
	{ "--text-driver <driver>", "Text driver (used for font rendering, bidirectional support and shaping).\n", CLI_AVAILABLE_ALL },
	{ "--tablet-driver <driver>", "Pen tablet input driver.\n", CLI_AVAILABLE_ALL },
	{ "--headless", "Enable headless mode (--display-driver headless --audio-driver Dummy). Useful for servers and with --script.\n", CLI_AVAILABLE_ALL },
	{ "--log-file <file>", "Write output/error log to the specified path instead of the default location defined by the project.\n", CLI_AVAILABLE_ALL },
	{ "", "<file> path should be absolute or relative to the project directory.\n", CLI_AVAILABLE_ALL },
	{ "--write-movie <file>", "Write a video to the specified path (usually with .avi or .png extension).\n", CLI_AVAILABLE_ALL },
	{ "", "--fixed-fps is forced when enabled, but it can be used to change movie FPS.\n", CLI_AVAILABLE_ALL },
	{ "", "--disable-vsync can speed up movie writing but makes interaction more difficult.\n", CLI_AVAILABLE_ALL },
	{ "", "--quit-after can be used to specify the number of frames to write.\n", CLI_AVAILABLE_ALL },
};

static const HelpRow display_rows[] = {
	{ "-f, --fullscreen", "Request fullscreen mode.\n", CLI_AVAILABLE_ALL },
	{ "-m, --maximized", "Request a maximized window.\n", CLI_AVAILABLE_ALL },
	{ "-w, --windowed", "Request windowed mode.\n", CLI_AVAILABLE_ALL },
	{ "-t, --always-on-top", "Request an always-on-top window.\n", CLI_AVAILABLE_ALL },
	{ "--resolution <W>x<H>", "Request window resolution.\n", CLI_AVAILABLE_ALL },
	{ "--position <X>,<Y>", "Request window position.\n", CLI_AVAILABLE_ALL },
	{ "--screen <N>", "Request window screen.\n", CLI_AVAILABLE_ALL },
	{ "--single-window", "Use a single window (no separate subwindows).\n", CLI_AVAILABLE_ALL },
	{ "--xr-mode <mode>", "Select XR (Extended Reality) mode [\"default\", \"off\", \"on\"].\n", CLI_AVAILABLE_ALL },
	{ "--wid <window_id>", "Request parented to window.\n", CLI_AVAILABLE_ALL },
	{ "--accessibility <mode>", "Select accessibility mode ['auto' (when screen reader is running, default), 'always', 'disabled'].\n", CLI_AVAILABLE_ALL },
};

static const HelpRow debug_rows[] = {
	{ "-d, --debug", "Debug (local stdout debugger).\n", CLI_AVAILABLE_ALL },
	{ "-b, --breakpoints", "Breakpoint list as source::line comma-separated pairs, no spaces (use %%20 instead).\n", CLI_AVAILABLE_ALL },
	{ "--ignore-error-breaks", "If debugger is connected, prevents sending error breakpoints.\n", CLI_AVAILABLE_ALL },
	{ "--profiling", "Enable profiling in the script debugger.\n", CLI_AVAILABLE_ALL },
	{ "--gpu-profile", "Show a GPU profile of the tasks that took the most time during frame rendering.\n", CLI_AVAILABLE_ALL },
	{ "--gpu-validation", "Enable graphics API validation layers for debugging.\n", CLI_AVAILABLE_ALL },
	{ "--gpu-abort", "Abort on graphics API usage errors (usually validation layer errors). May help see the problem if your system freezes.\n", CLI_AVAILABLE_DEBUG },
	{ "--generate-spirv-debug-info", "Generate SPIR-V debug information (Vulkan only). This allows source-level shader debugging with RenderDoc.\n", CLI_AVAILABLE_ALL },
	{ "--extra-gpu-memory-tracking", "Enables additional memory tracking (see class reference for `RenderingDevice.get_driver_and_device_memory_report()` and linked methods). Currently only implemented for Vulkan. Enabling this feature may cause crashes on some systems due to buggy drivers or bugs in the Vulkan Loader. See https://quarnengine.org/issues/gpu-memory-tracking\n", CLI_AVAILABLE_ALL },
	{ "--accurate-breadcrumbs", "Force barriers between breadcrumbs. Useful for narrowing down a command causing GPU resets. Currently only implemented for Vulkan.\n", CLI_AVAILABLE_ALL },
	{ "--remote-debug <uri>", "Remote debug (<protocol>://<host/IP>[:<port>], e.g. tcp://127.0.0.1:6007).\n", CLI_AVAILABLE_ALL },
	{ "--single-threaded-scene", "Force scene tree to run in single-threaded mode. Sub-thread groups are disabled and run on the main thread.\n", CLI_AVAILABLE_ALL },
	{ "--debug-collisions", "Show collision shapes when running the scene.\n", CLI_AVAILABLE_DEBUG },
	{ "--debug-paths", "Show path lines when running the scene.\n", CLI_AVAILABLE_DEBUG },
	{ "--debug-navigation", "Show navigation polygons when running the scene.\n", CLI_AVAILABLE_DEBUG },
	{ "--debug-avoidance", "Show navigation avoidance debug visuals when running the scene.\n", CLI_AVAILABLE_DEBUG },
	{ "--debug-stringnames", "Print all StringName allocations to stdout when the engine quits.\n", CLI_AVAILABLE_DEBUG },
	{ "--debug-canvas-item-redraw", "Display a rectangle each time a canvas item requests a redraw (useful to troubleshoot low processor mode).\n", CLI_AVAILABLE_DEBUG },
	{ "--max-fps <fps>", "Set a maximum number of frames per second rendered (can be used to limit power usage). A value of 0 results in unlimited framerate.\n", CLI_AVAILABLE_ALL },
	{ "--frame-delay <ms>", "Simulate high CPU load (delay each frame by <ms> milliseconds). Do not use as a FPS limiter; use --max-fps instead.\n", CLI_AVAILABLE_ALL },
	{ "--time-scale <scale>", "Force time scale (higher values are faster, 1.0 is normal speed).\n", CLI_AVAILABLE_ALL },
	{ "--disable-vsync", "Forces disabling of vertical synchronization, even if enabled in the project settings. Does not override driver-level V-Sync enforcement.\n", CLI_AVAILABLE_ALL },
	{ "--disable-render-loop", "Disable render loop so rendering only occurs when called explicitly from script.\n", CLI_AVAILABLE_ALL },
	{ "--disable-crash-handler", "Disable crash handler when supported by the platform code.\n", CLI_AVAILABLE_ALL },
	{ "--fixed-fps <fps>", "Force a fixed number of frames per second. This setting disables real-time synchronization.\n", CLI_AVAILABLE_ALL },
	{ "--delta-smoothing <enable>", "Enable or disable frame delta smoothing [\"enable\", \"disable\"].\n", CLI_AVAILABLE_ALL },
	{ "--print-fps", "Print the frames per second to the stdout.\n", CLI_AVAILABLE_ALL },
	{ "--editor-pseudolocalization", "Enable pseudolocalization for the editor and the project manager.\n", CLI_AVAILABLE_EDITOR_ONLY },
};

static const HelpRow tool_rows[] = {
	{ "-s, --script <script>", "Run a script.\n", CLI_AVAILABLE_PATH_OVERRIDES },
	{ "--main-loop <main_loop_name>", "Run a MainLoop specified by its global class name.\n", CLI_AVAILABLE_PATH_OVERRIDES },
	{ "--check-only", "Only parse for errors and quit (use with --script).\n", CLI_AVAILABLE_PATH_OVERRIDES },
	{ "--import", "Starts the editor, waits for any resources to be imported, and then quits.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--export-release <preset> <path>", "Export the project in release mode using the given preset and output path. The preset name should match one defined in \"export_presets.cfg\".\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "", "<path> should be absolute or relative to the project directory, and include the filename for the binary (e.g. \"builds/game.exe\").\n", CLI_AVAILABLE_ALL },
	{ "", "The target directory must exist.\n", CLI_AVAILABLE_ALL },
	{ "--export-debug <preset> <path>", "Export the project in debug mode using the given preset and output path. See --export-release description for other considerations.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--export-pack <preset> <path>", "Export the project data only using the given preset and output path. The <path> extension determines whether it will be in PCK or ZIP format.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--export-patch <preset> <path>", "Export pack with changed files only. See --export-pack description for other considerations.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--patches <paths>", "List of patches to use with --export-patch. The list is comma-separated.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--install-android-build-template", "Install the Android build template. Used in conjunction with --export-release or --export-debug.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--convert-3to4 ", "\n", CLI_AVAILABLE_UNMARKED },
	{ "  [max_file_kb] [max_line_size]", "Converts project from Quarn 3.x to Quarn 4.x.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--validate-conversion-3to4 ", "\n", CLI_AVAILABLE_UNMARKED },
	{ "  [max_file_kb] [max_line_size]", "Shows what elements will be renamed when converting project from Quarn 3.x to Quarn 4.x.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--doctool [path]", "Dump the engine API reference to the given <path> (defaults to current directory) in XML format, merging if existing files are found.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--no-docbase", "Disallow dumping the base types (used with --doctool).\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--qnextension-docs", "Rather than dumping the engine API, generate API reference from all the QNExtensions loaded in the current project (used with --doctool).\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--qnscript-docs <path>", "Rather than dumping the engine API, generate API reference from the inline documentation in the QNScript files found in <path> (used with --doctool).\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--build-solutions", "Build the scripting solutions (e.g. for C# projects). Implies --editor and requires a valid project to edit.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--dump-qnextension-interface", "Generate a QNExtension header file \"qnextension_interface.h\" in the current folder. This file is the base file required to implement a QNExtension.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--dump-qnextension-interface-json", "Generate a JSON dump of the QNExtension interface named \"qnextension_interface.json\" in the current folder.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--dump-extension-api", "Generate a JSON dump of the Quarn API for QNExtension bindings named \"extension_api.json\" in the current folder.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--dump-extension-api-with-docs", "Generate JSON dump of the Quarn API like the previous option, but including documentation.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--validate-extension-api <path>", "Validate an extension API file dumped (with one of the two previous options) from a previous version of the engine to ensure API compatibility.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "", "If incompatibilities or errors are detected, the exit code will be non-zero.\n", CLI_AVAILABLE_ALL },
	{ "--benchmark", "Benchmark the run time and print it to console.\n", CLI_AVAILABLE_EDITOR_ONLY },
	{ "--benchmark-file <path>", "Benchmark the run time and save it to a given file in JSON format. The path should be absolute.\n", CLI_AVAILABLE_EDITOR_ONLY },
};

template <size_t N>
static void print_rows(const HelpRow (&p_rows)[N]) {
	for (const HelpRow &row : p_rows) {
		Main::print_help_option(row.option, row.description, row.availability);
	}
}

void Main::print_help(const char *p_binary) {
	OS *os = OS::get_singleton();
	print_header(true);
	print_help_copyright("Free and open source software under the terms of the MIT license.");
	print_help_copyright("(c) Quarn Engine contributors.");

	print_help_title("Usage");
	os->print("  %s \u001b[96m[options] [path to \"project.quarn\" file]\u001b[0m\n", p_binary);

	print_help_title("Option legend (this build = editor)");
	os->print("  \u001b[1;92mR\u001b[0m  Available in editor builds, debug export templates and release export templates.\n");
	os->print("  \u001b[1;94mD\u001b[0m  Available in editor builds and debug export templates only.\n");
	os->print("  \u001b[1;93mX\u001b[0m  Only available in editor builds, and export templates compiled with `disable_path_overrides=false`.\n");
	os->print("  \u001b[1;91mE\u001b[0m  Only available in editor builds.\n");

	print_help_title("General options");
	print_rows(general_rows);

	print_help_title("Run options");
	print_rows(run_rows_before_drivers);

	print_help_option("--audio-driver <driver>", "Audio driver [");
	const Vector<String> audio_drivers = main_audio_driver_names();
	for (int i = 0; i < audio_drivers.size(); i++) {
		if (i > 0) {
			os->print(", ");
		}
		os->print("\"%s\"", audio_drivers[i].utf8().get_data());
	}
	os->print("].\n");

	print_help_option("--display-driver <driver>", "Display driver (and rendering driver) [");
	for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
		if (i > 0) {
			os->print(", ");
		}
		os->print("\"%s\" (", DisplayServer::get_create_function_name(i));
		const Vector<String> rendering_drivers = DisplayServer::get_create_function_rendering_drivers(i);
		for (int j = 0; j < rendering_drivers.size(); j++) {
			if (j > 0) {
				os->print(", ");
			}
			os->print("\"%s\"", rendering_drivers[j].utf8().get_data());
		}
		os->print(")");
	}
	os->print("].\n");

	print_rows(run_rows_after_drivers);

	print_help_title("Display options");
	print_rows(display_rows);

	print_help_title("Debug options");
	print_rows(debug_rows);

	print_help_title("Standalone tools");
	print_rows(tool_rows);

	os->print("\n");
}
