// The first set-up phase up to the driver choice: the core objects, the command line, the project,
// the worker pool, the core settings, the debugger and the file logger; and its common exit.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_globals.h"
#include "core/debugger/engine_debugger.h"
#include "core/input/input_map.h"
#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/io/file_access_zip.h"
#include "core/io/logger.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/register_core_types.h"
#include "core/string/print_string.h"
#include "core/string/translation_server.h"
#include "drivers/register_driver_types.h"
#include "main/main_internal.h"
#include "main/performance.h"
#include "servers/display/display_server.h"

Variant main_global_def(Variant::Type p_type, const String &p_name, const Variant &p_default, PropertyHint p_hint, const String &p_hint_string, bool p_restart_if_changed, bool p_basic, bool p_ignore_value_in_docs) {
	return ProjectSettings::get_singleton()->_GLOBAL_DEF(PropertyInfo(p_type, p_name, p_hint, p_hint_string), p_default, p_restart_if_changed, p_ignore_value_in_docs, p_basic);
}

Variant main_setting(const String &p_name) {
	return ProjectSettings::get_singleton()->get_setting_with_override(p_name);
}

// The layer switches a graphics tool may inject; the editor keeps them off its own windows.
static const char *const vulkan_layer_switches[] = {
	"DISABLE_RTSS_LAYER",
	"DISABLE_VULKAN_OBS_CAPTURE",
	"DISABLE_VULKAN_OW_OBS_CAPTURE",
	"DISABLE_SAMPLE_LAYER",
	"DISABLE_GAMEPP_LAYER",
	"DISABLE_VK_LAYER_TENCENT_wegame_cross_overlay_1",
	"VK_LAYER_bandicam_helper_DEBUG_1",
	"DISABLE_VK_LAYER_bandicam_helper_1",
	"DISABLE_VK_LAYER_reshade_1",
	"DISABLE_VK_LAYER_GPUOpen_GRS",
	"DISABLE_LAYER",
	"DISABLE_MANGOHUD",
	"DISABLE_VKBASALT",
	"DISABLE_FOSSILIZE",
};

static int64_t focus_steal_editor_pid = 0;

static void allow_focus_steal() {
	if (focus_steal_editor_pid == 0) {
		return;
	}
	// provisional: DisplayServer::enable_for_stealing_focus(editor pid) is asked here once the
	// display server offers it.
}

Error Main::setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase) {
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);

	OS::get_singleton()->initialize();
	CoreGlobals::print_ready = true;
	// provisional: OS::benchmark_begin_measure("Startup", "Main::Setup") once the OS keeps
	// benchmark measures.

	engine = memnew(Engine);
	register_core_types();
	register_core_driver_types();

	input_map = memnew(InputMap);
	project_settings = memnew(ProjectSettings);
	register_core_settings();

	translation_server = memnew(TranslationServer);
	performance = memnew(Performance);
	ClassDB::register_class<Performance>();
	engine->add_singleton(Engine::Singleton("Performance", performance, "Performance"));

	project_settings->_GLOBAL_DEF("application/run/flush_stdout_on_print", false, true);
	project_settings->_GLOBAL_DEF("application/run/flush_stdout_on_print.debug", true, true);

	const List<String> platform_args = OS::get_singleton()->get_cmdline_platform_args();
	List<String> args;
	for (int i = 0; i < p_argc; i++) {
		args.push_back(String::utf8(p_argv[i]));
	}
	for (const String &arg : platform_args) {
		args.push_back(arg);
	}
	for (List<String>::Element *E = args.front(); E; E = E->next()) {
		E->get() = E->get().strip_edges().replace("%20", " ");
	}

	List<String> main_args;
	List<String> user_args;
	SetupLocals locals;

	packed_data = PackedData::get_singleton();
	if (!packed_data) {
		packed_data = memnew(PackedData);
	}
	zip_archive = ZipArchive::get_singleton();
	packed_data->add_pack_source(zip_archive);

	Error err = _parse_command_line(args, main_args, user_args, locals);
	if (err == OK) {
		err = _setup_project_and_core(p_execpath, main_args, user_args, locals);
	}
	if (err == OK) {
		err = _setup_drivers(locals);
	}
	if (err != OK) {
		return _setup_exit(p_execpath, err, args, main_args, locals);
	}

	if (p_second_phase) {
		err = setup2();
		if (err != OK) {
			return _setup_exit(p_execpath, err, args, main_args, locals);
		}
	}
	return OK;
}

Error Main::_setup_project_and_core(const char *p_execpath, List<String> &r_main_args, List<String> &r_user_args, SetupLocals &r_locals) {
	OS *os = OS::get_singleton();

	if (!r_locals.remote_fs_address.is_empty()) {
		int port = 6010;
		String host = r_locals.remote_fs_address;
		if (host.contains_char(':')) {
			port = (int)host.get_slicec(':', 1).to_int();
			host = host.get_slicec(':', 0);
		}
		if (os->setup_remote_filesystem(host, port, r_locals.remote_fs_password, r_locals.project_path) != OK) {
			os->printerr("Could not connect to remotefs: %s:%i.\n", host.utf8().get_data(), port);
			return ERR_INVALID_PARAMETER;
		}
	}

	os->set_in_editor(editor);
	if (project_settings->setup(r_locals.project_path, r_locals.main_pack, false, editor) == OK) {
		found_project = true;
	} else {
		editor = false;
	}

	if ((found_project && editor) || project_manager) {
		WorkerThreadPool::get_singleton()->init(-1, 0.75);
	} else {
		WorkerThreadPool::get_singleton()->init((int)main_setting("threading/worker_pool/max_threads"), (float)main_setting("threading/worker_pool/low_priority_thread_ratio"));
	}

	if (!project_manager && !editor) {
		project_manager = !cmdline_tool && !found_project;
	}

	for (const char *name : vulkan_layer_switches) {
		if (editor || project_manager) {
			os->set_environment(name, "1");
		} else {
			os->unset_environment(name);
		}
	}

	if (editor) {
		engine->set_editor_hint(true);
		engine->set_extension_reloading_enabled(true);
		// The lock lives in the user data folder, which a project's first editor run has not made
		// yet; without it the lock would silently not be written.
		os->ensure_user_data_dir();
		os->create_lock_file();
		r_main_args.push_back("--editor");
		if (!windowed_requested && !fullscreen_requested) {
			maximized_requested = true;
			window_mode = 2;
		}
	}
	if (project_manager) {
		// provisional: Engine::set_project_manager_hint(true) once the engine keeps that hint.
	}

	if (recovery_mode) {
		if (project_manager || !editor) {
			os->print("Error: Recovery mode can only be used in the editor. Aborting.\n");
			return ERR_INVALID_PARAMETER;
		}
		engine->recovery_mode_hint = true;
	}

	// The project manager needs the editor, which this build does not have yet.
	if (project_manager) {
		os->print("The project manager is not built yet.\n");
		return ERR_UNAVAILABLE;
	}

	os->set_cmdline(p_execpath, r_main_args, r_user_args);

	engine->set_physics_ticks_per_second(main_global_def(Variant::INT, "physics/common/physics_ticks_per_second", 60, PROPERTY_HINT_RANGE, "1,1000,1", false, true));
	engine->set_max_physics_steps_per_frame(main_global_def(Variant::INT, "physics/common/max_physics_steps_per_frame", 8, PROPERTY_HINT_RANGE, "1,100,1", false, true));
	engine->set_physics_jitter_fix(main_global_def(Variant::FLOAT, "physics/common/physics_jitter_fix", 0.5, PROPERTY_HINT_RANGE, "0,2,0.001,or_greater"));
	engine->set_max_fps(main_global_def(Variant::INT, "application/run/max_fps", 0, PROPERTY_HINT_RANGE, "0,1000,1"));
	if (max_fps >= 0) {
		engine->set_max_fps(max_fps);
	}

	os->ensure_user_data_dir();
	os->set_low_processor_usage_mode(main_global_def(Variant::BOOL, "application/run/low_processor_mode", false));
	os->set_low_processor_usage_mode_sleep_usec(main_global_def(Variant::INT, "application/run/low_processor_mode_sleep_usec", 6900, PROPERTY_HINT_RANGE, "0,33200,1,or_greater"));
	const bool delta_smoothing = main_global_def(Variant::BOOL, "application/run/delta_smoothing", true);
	if (!r_locals.delta_smoothing_override) {
		os->set_delta_smoothing(delta_smoothing);
	}

	main_global_def(Variant::BOOL, "debug/settings/stdout/print_fps", false);
	main_global_def(Variant::BOOL, "debug/settings/stdout/print_gpu_profile", false);
	main_global_def(Variant::BOOL, "debug/settings/stdout/verbose_stdout", false);
	main_global_def(Variant::BOOL, "debug/settings/physics_interpolation/enable_warnings", true);
	if (!os->is_stdout_verbose()) {
		os->set_stdout_verbose(main_setting("debug/settings/stdout/verbose_stdout"));
	}

	register_early_core_singletons();
	initialize_modules(MODULE_INITIALIZATION_LEVEL_CORE);
	register_core_extensions();

	ResourceUID::get_singleton()->set_use_path_index(!editor);
	ResourceUID::get_singleton()->load_from_cache(true);
	project_settings->fix_autoload_paths();

	if (project_settings->has_custom_feature("dedicated_server")) {
		r_locals.audio_driver = "Dummy";
		display_driver = "headless";
	}

	main_global_def(Variant::INT, "network/limits/debugger/max_chars_per_second", 32768, PROPERTY_HINT_RANGE, "256,4096,1,or_greater");
	main_global_def(Variant::INT, "network/limits/debugger/max_queued_messages", 2048, PROPERTY_HINT_RANGE, "128,8192,1,or_greater");
	main_global_def(Variant::INT, "network/limits/debugger/max_errors_per_second", 400, PROPERTY_HINT_RANGE, "1,200,1,or_greater");
	main_global_def(Variant::INT, "network/limits/debugger/max_warnings_per_second", 400, PROPERTY_HINT_RANGE, "1,200,1,or_greater");

	focus_steal_editor_pid = editor_pid;
	EngineDebugger::initialize(r_locals.debug_uri, r_locals.skip_breakpoints, r_locals.ignore_error_breaks, r_locals.breakpoints, &allow_focus_steal);
	if (editor) {
		packed_data->set_disabled(true);
	}

	main_global_def(Variant::BOOL, "debug/file_logging/enable_file_logging", false);
	main_global_def(Variant::BOOL, "debug/file_logging/enable_file_logging.pc", true);
	main_global_def(Variant::STRING, "debug/file_logging/log_path", "user://logs/quarn.log");
	main_global_def(Variant::INT, "debug/file_logging/max_log_files", 5, PROPERTY_HINT_RANGE, "0,20,1,or_greater");
	const FileAccess::AccessType log_access = log_file.is_empty() ? FileAccess::ACCESS_USERDATA : FileAccess::ACCESS_FILESYSTEM;
	if (FileAccess::get_create_func(log_access)) {
		if (!log_file.is_empty()) {
			os->add_logger(memnew(RotatedFileLogger(log_file, 1)));
		} else if (!project_manager && !editor && (bool)main_setting("debug/file_logging/enable_file_logging")) {
			os->add_logger(memnew(RotatedFileLogger(main_setting("debug/file_logging/log_path"), main_setting("debug/file_logging/max_log_files"))));
		}
	}

	if (r_main_args.is_empty() && String(main_setting("application/run/main_scene")).is_empty() && !editor && !project_manager) {
		const String message = "Error: Can't run project: no main scene defined in the project.\n";
		os->print("%s", message.utf8().get_data());
		os->alert(message, "ALERT!");
		return ERR_INVALID_PARAMETER;
	}
	if (editor || project_manager) {
		engine->set_editor_hint(true);
		skip_project_window_settings = true;
		input_map->load_default();
	} else {
		input_map->load_from_project_settings();
	}

	const bool disable_stdout = main_setting("application/run/disable_stdout");
	const bool disable_stderr = main_setting("application/run/disable_stderr");
	const bool print_header_setting = main_setting("application/run/print_header");
	if (disable_stderr) {
		CoreGlobals::print_error_enabled = false;
	}
	if (!print_header_setting) {
		engine->print_header_enabled = false;
	}
	if (disable_stdout || r_locals.quiet_stdout) {
		CoreGlobals::print_line_enabled = false;
	}
	Logger::set_flush_stdout_on_print(main_setting("application/run/flush_stdout_on_print"));
	return OK;
}

Error Main::_setup_exit(const char *p_execpath, Error p_error, List<String> &r_args, List<String> &r_main_args, SetupLocals &r_locals) {
	text_driver = "";
	display_driver = "";
	r_locals.audio_driver = "";
	tablet_driver = "";
	if (engine) {
		engine->set_write_movie_path(String());
	}
	r_locals.project_path = "";

	r_args.clear();
	r_main_args.clear();

	if (show_help) {
		print_help(p_execpath);
	}
	if (editor) {
		OS::get_singleton()->remove_lock_file();
	}
	EngineDebugger::deinitialize();

	if (performance) {
		memdelete(performance);
		performance = nullptr;
	}
	if (input_map) {
		memdelete(input_map);
		input_map = nullptr;
	}
	if (translation_server) {
		memdelete(translation_server);
		translation_server = nullptr;
	}
	if (project_settings) {
		memdelete(project_settings);
		project_settings = nullptr;
	}
	if (packed_data) {
		memdelete(packed_data);
		packed_data = nullptr;
	}

	unregister_core_driver_types();
	unregister_core_extensions();
	if (engine) {
		memdelete(engine);
		engine = nullptr;
	}
	unregister_core_types();

	OS::get_singleton()->set_cmdline("", List<String>(), List<String>());

	if (message_queue) {
		memdelete(message_queue);
		message_queue = nullptr;
	}

	// provisional: OS::benchmark_end_measure("Startup", "Main::Setup") once the OS keeps
	// benchmark measures.
	OS::get_singleton()->finalize_core();
	locale = "";
	return p_error;
}
