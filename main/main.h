// Start-up and shut-down of the engine: the command line, the two set-up phases, start, the
// frame loop's iteration and clean-up.
//
// The platform layer drives it in this order:
//
//     Main::test_entrypoint(argc, argv, need_run);  // before the engine exists
//     if (Main::setup(execpath, argc, argv) == OK) { // ends by running setup2()
//         if (Main::start() == 0) {
//             while (!Main::iteration()) {}
//         }
//         Main::cleanup();
//     }
#pragma once

#include "core/error/error_list.h"
#include "core/math/vector2.h"
#include "core/math/vector2i.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"

class Engine;
class InputMap;
class Input;
class ProjectSettings;
class TranslationServer;
class PackedData;
class ZipArchive;
class MessageQueue;
class DisplayServer;
class ThemeDB;
class Performance;
class MovieWriter;
class TextServerManager;
class PhysicsServer2DManager;
class PhysicsServer3DManager;
class PhysicsServer2D;
class PhysicsServer3D;
class RenderingServer;
class AudioServer;
class XRServer;
class CameraServer;
struct SetupLocals;
class MainTimerSync;

class Main {
	friend struct MainTestAccess;
	friend struct MainIterationTestAccess;

public:
	// Which builds offer an option; shown as a one-letter marker on the help screen.
	enum CLIOptionAvailability {
		CLI_AVAILABLE_EDITOR_ONLY,
		CLI_AVAILABLE_DEBUG,
		CLI_AVAILABLE_ALL,
		CLI_AVAILABLE_PATH_OVERRIDES,
		CLI_AVAILABLE_UNMARKED,
	};

	// The kind of child process collected arguments are handed on to.
	enum CLIScope {
		CLI_SCOPE_EDITOR,
		CLI_SCOPE_RUN,
	};

private:
	// Objects the first phase creates; shut-down or the set-up's error exit deletes them.
	static inline Engine *engine = nullptr;
	static inline InputMap *input_map = nullptr;
	static inline ProjectSettings *project_settings = nullptr;
	static inline TranslationServer *translation_server = nullptr;
	static inline PackedData *packed_data = nullptr;
	static inline ZipArchive *zip_archive = nullptr;
	static inline MessageQueue *message_queue = nullptr;
	static inline Performance *performance = nullptr;

	// Objects the second phase creates, in creation order.
	static inline TextServerManager *text_server_manager = nullptr;
	static inline PhysicsServer3DManager *physics_server_3d_manager = nullptr;
	static inline PhysicsServer2DManager *physics_server_2d_manager = nullptr;
	static inline Input *input = nullptr;
	static inline DisplayServer *display_server = nullptr;
	static inline RenderingServer *rendering_server = nullptr;
	static inline AudioServer *audio_server = nullptr;
	static inline XRServer *xr_server = nullptr;
	static inline ThemeDB *theme_db = nullptr;
	static inline CameraServer *camera_server = nullptr;
	static inline PhysicsServer3D *physics_server_3d = nullptr;
	static inline PhysicsServer2D *physics_server_2d = nullptr;
	// The writer chosen for "--write-movie"; not owned, null when no movie is written.
	static inline MovieWriter *movie_writer = nullptr;

	// The start-up state the command line fills; read by every later phase.
	static inline bool cmdline_tool = false;
	static inline bool show_help = false;
	static inline bool editor = false;
	static inline bool project_manager = false;
	static inline bool recovery_mode = false;
	static inline String debug_server_uri;
	static inline String locale;
	static inline String log_file;
	static inline String display_driver;
	static inline String tablet_driver;
	static inline String text_driver;
	static inline String rendering_driver;
	static inline String rendering_method;
	static inline int audio_output_latency = 0;
	static inline int window_mode = 0;
	static inline bool fullscreen_requested = false;
	static inline bool maximized_requested = false;
	static inline bool windowed_requested = false;
	static inline bool always_on_top_requested = false;
	static inline bool single_window = false;
	static inline int accessibility_mode = 0;
	static inline bool accessibility_mode_given = false;
	static inline Vector2i window_size = Vector2i(1152, 648);
	static inline bool window_size_given = false;
	static inline int init_screen = -2;
	static inline bool screen_given = false;
	static inline Vector2 init_position;
	static inline bool window_position_given = false;
	static inline int64_t parent_window_id = 0;
	static inline bool debugger_profiling = false;
	static inline bool profile_gpu = false;
	static inline bool single_threaded_scene = false;
	static inline bool build_solutions = false;
	static inline bool dump_qnextension_interface = false;
	static inline bool dump_qnextension_interface_json = false;
	static inline bool dump_extension_api = false;
	static inline bool extension_api_with_docs = false;
	static inline bool validate_extension_api = false;
	static inline String validate_extension_api_file;
	static inline bool wait_for_import = false;
	static inline int64_t quit_after = 0;
	static inline int frame_delay = 0;
	static inline int max_fps = -1;
	static inline int fixed_fps = -1;
	static inline bool debug_collisions = false;
	static inline bool debug_paths = false;
	static inline bool debug_navigation = false;
	static inline bool debug_avoidance = false;
	static inline bool debug_canvas_item_redraw = false;
	static inline bool debug_mute_audio = false;
	static inline int64_t editor_pid = 0;
	static inline bool disable_render_loop = false;
	static inline bool disable_vsync = false;
	static inline bool print_fps = false;
	static inline bool editor_pseudolocalization = false;
	static inline int convert_max_file_kb = 4096;
	static inline int convert_max_line_size = 100000;
	static inline HashMap<int, Vector<String>> forwardable_cli_arguments;

	// Decided by the rest of the first phase.
	static inline bool found_project = false;
	static inline bool skip_project_window_settings = false;
	static inline int audio_driver_index = -1;
	static inline uint32_t window_flags = 0;
	static inline int window_vsync_mode = 1;
	static inline int window_orientation = 0;

	// The second phase's own state.
	static inline bool restore_editor_window_layout = true;
	static inline int text_driver_idx = -1;
	static inline bool _start_success = false;

	// The frame loop's state (written by iteration).
	static inline int iterating = 0;
	static inline uint64_t last_ticks = 0;
	static inline uint32_t frame = 0;
	static inline uint32_t frames = 0;
	static inline bool force_redraw_requested = false;
	static inline int hide_print_fps_attempts = 3;

	// The program's frame timer; start initialises it and every iteration advances it.
	static MainTimerSync &get_frame_timer();

	// Appends the argument (and its value) to the child-process lists it belongs to.
	static void _forward_argument(const String &p_arg, const List<String>::Element *p_next);
	// The parts of the first phase, in their order; each returns OK or the error to exit with.
	static Error _parse_command_line(List<String> &r_args, List<String> &r_main_args, List<String> &r_user_args, SetupLocals &r_locals);
	static Error _setup_project_and_core(const char *p_execpath, List<String> &r_main_args, List<String> &r_user_args, SetupLocals &r_locals);
	static Error _setup_drivers(SetupLocals &r_locals);
	static Error _setup_exit(const char *p_execpath, Error p_error, List<String> &r_args, List<String> &r_main_args, SetupLocals &r_locals);
	// Parts of the second phase and of shut-down.
	static Error _choose_text_server();
	static void _setup2_display_failed();
	static void initialize_physics();
	static void finalize_physics();
	static void finalize_display();
	static void initialize_theme_db();
	static void finalize_theme_db();

public:
	static int test_entrypoint(int argc, char *argv[], bool &r_tests_need_run);
	static void print_header(bool p_rich);
	// The help screen and its pieces.
	static void print_help_copyright(const char *p_notice);
	static void print_help_title(const char *p_title);
	static void print_help_option(const char *p_option, const char *p_description, CLIOptionAvailability p_availability = CLI_AVAILABLE_ALL);
	static String format_help_option(const char *p_option);
	static void print_help(const char *p_binary);

	static bool is_cmdline_tool() { return cmdline_tool; }
	static const Vector<String> &get_forwardable_cli_arguments(CLIScope p_scope);
	static String get_rendering_driver_name() { return rendering_driver; }
	static String get_locale_override() { return locale; }

	// The first set-up phase; ERR_HELP after help or version output.
	static Error setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase = true);
	// The second set-up phase: the servers, the class levels and the script languages.
	static Error setup2(bool p_show_boot_logo = true);
	// Shows the boot splash on the main window (second phase).
	static void setup_boot_logo();
	// Starts a tool or the main loop; 0 on success, 1 on failure.
	static int start();
	// One frame; true when the engine asks to quit.
	static bool iteration();
	static bool is_iterating() { return iterating > 0; }
	// The next frame draws even in low-processor mode.
	static void force_redraw() { force_redraw_requested = true; }
	// Shuts down what setup brought up.
	static void cleanup(bool p_force = false);
};

// The full version text: "4.6.3.stable.official", with "." and the first nine characters of the
// source revision when the build has one.
String make_version_string();
