// The second set-up phase: the servers, the display with its main window, translations, the class
// levels of scene, editor and platform, and the final server singletons.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/extension/qnextension_manager.h"
#include "core/input/input.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/register_core_types.h"
#include "core/string/print_string.h"
#include "core/string/translation_server.h"
#include "core/string/vformat.h"
#include "drivers/register_driver_types.h"
#include "main/main_internal.h"
#include "servers/audio_server.h"
#include "servers/camera/camera_server.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/register_server_types.h"
#include "servers/rendering/rendering_server_default.h"
#include "servers/text/text_server.h"
#include "servers/text/text_server_dummy.h"
#include "servers/xr/xr_server.h"

// Creates the display server with the main window, falling back through the other registered
// drivers (never the headless one, which is last) when the chosen one fails.
static DisplayServer *create_display_server(int p_index, const String &p_rendering_driver, int p_mode, int p_vsync, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_size, int p_screen, DisplayServer::Context p_context, int64_t p_parent, Error &r_error) {
	DisplayServer *server = DisplayServer::create(p_index, p_rendering_driver, (DisplayServer::WindowMode)p_mode, (DisplayServer::VSyncMode)p_vsync, p_flags, p_position, p_size, p_screen, p_context, p_parent, r_error);
	if (server && r_error == OK) {
		return server;
	}
	const String chosen = DisplayServer::get_create_function_name(p_index);
	for (int i = 0; i < DisplayServer::get_create_function_count() - 1; i++) {
		if (i == p_index) {
			continue;
		}
		if (server) {
			memdelete(server);
			server = nullptr;
		}
		main_report_warning("setup2", vformat("Display driver %s failed, falling back to %s.", chosen, DisplayServer::get_create_function_name(i)));
		server = DisplayServer::create(i, p_rendering_driver, (DisplayServer::WindowMode)p_mode, (DisplayServer::VSyncMode)p_vsync, p_flags, p_position, p_size, p_screen, p_context, p_parent, r_error);
		if (server && r_error == OK) {
			return server;
		}
	}
	if (r_error == OK) {
		// A driver that gave no server but claimed success still failed.
		r_error = ERR_UNAVAILABLE;
	}
	if (server) {
		memdelete(server);
	}
	return nullptr;
}

Error Main::setup2(bool p_show_boot_logo) {
	OS *os = OS::get_singleton();
	// provisional: OS::benchmark_begin_measure("Startup", "Main::Setup2") and the nested stage
	// measures once the OS keeps benchmark measures.
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);

	print_header(false);

	if (editor || project_manager || cmdline_tool) {
		// provisional: EditorPaths is created here, the editor settings are read early (screen,
		// scale, accessibility, tablet driver) and the editor window layout is restored, once the
		// editor exists.
	}

	text_server_manager = memnew(TextServerManager);
	Ref<TextServerDummy> text_server_dummy;
	text_server_dummy.instantiate();
	text_server_manager->add_interface(text_server_dummy);
	physics_server_3d_manager = memnew(PhysicsServer3DManager);
	physics_server_2d_manager = memnew(PhysicsServer2DManager);
	NavigationServer2DManager::initialize_server_manager();
	NavigationServer3DManager::initialize_server_manager();
	register_server_types();
	initialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
	QNExtensionManager::get_singleton()->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_SERVERS);

	input = memnew(Input);
	os->initialize_joypads();

	// Display.
	if (display_driver.is_empty()) {
		display_driver = main_setting("display/display_server/driver");
	}
	int display_driver_idx = 0;
	if (!display_driver.is_empty() && display_driver != "default") {
		for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
			if (display_driver == DisplayServer::get_create_function_name(i)) {
				display_driver_idx = i;
				break;
			}
		}
	}
	Vector2i window_position;
	const Vector2i *window_position_arg = nullptr;
	if (window_position_given) {
		window_position = Vector2i(init_position);
		window_position_arg = &window_position;
	}
	const Color boot_bg_color = main_global_def(Variant::COLOR, "application/boot_splash/bg_color", Color(0.14, 0.14, 0.14), PROPERTY_HINT_NONE, "", false, true);
	DisplayServer::set_early_window_clear_color_override(true, boot_bg_color);

	const DisplayServer::Context context = editor ? DisplayServer::CONTEXT_EDITOR : (project_manager ? DisplayServer::CONTEXT_PROJECT_MANAGER : DisplayServer::CONTEXT_ENGINE);
	if (parent_window_id) {
		window_mode = 0;
		window_flags = 1u << DisplayServer::WINDOW_FLAG_BORDERLESS;
		if ((bool)main_setting("display/window/size/transparent")) {
			window_flags |= 1u << DisplayServer::WINDOW_FLAG_TRANSPARENT;
		}
	}
	if (!accessibility_mode_given && !(editor || project_manager || cmdline_tool)) {
		accessibility_mode = main_setting("accessibility/general/accessibility_support");
	}
	// provisional: DisplayServer::accessibility_mode is set to accessibility_mode here once the
	// display server keeps it.

	Error err = OK;
	display_server = create_display_server(display_driver_idx, rendering_driver, window_mode, window_vsync_mode, window_flags, window_position_arg, window_size, init_screen, context, parent_window_id, err);
	if (!display_server) {
		main_report_error("setup2", "Unable to create DisplayServer, all display drivers failed.\nUse \"--headless\" command line argument to run the engine in headless mode if this is desired (e.g. for continuous integration).");
		_setup2_display_failed();
		return err;
	}
	if (display_server->has_feature(DisplayServer::FEATURE_SUBWINDOWS)) {
		display_server->show_window(DisplayServer::MAIN_WINDOW_ID);
	}
	if (display_server->has_feature(DisplayServer::FEATURE_ORIENTATION)) {
		display_server->screen_set_orientation((DisplayServer::ScreenOrientation)window_orientation);
	}

	if ((bool)main_setting("debug/settings/stdout/print_fps") || print_fps) {
		static const char *const vsync_lines[] = {
			"Requested V-Sync mode: Disabled",
			"Requested V-Sync mode: Enabled - FPS will likely be capped to the monitor refresh rate.",
			"Requested V-Sync mode: Adaptive",
			"Requested V-Sync mode: Mailbox",
		};
		if (window_vsync_mode >= 0 && window_vsync_mode < 4) {
			print_line(vsync_lines[window_vsync_mode]);
		}
	}

	main_global_def(Variant::STRING, "input_devices/pen_tablet/driver", "", PROPERTY_HINT_NONE, "", true, false, true);
	main_global_def(Variant::STRING, "input_devices/pen_tablet/driver.windows", "", PROPERTY_HINT_ENUM, "auto,winink,wintab,dummy", true, false, true);
	// provisional: the pen tablet driver is chosen here once the display server lists tablet drivers.

	// provisional: the OS's separate-thread-rendering flag is passed here once the OS keeps it;
	// until then the main thread renders.
	rendering_server = memnew(RenderingServerDefault(false));
	rendering_server->init();
	rendering_server->set_render_loop_enabled(!disable_render_loop);
	if (profile_gpu || (!editor && (bool)main_setting("debug/settings/stdout/print_gpu_profile"))) {
		rendering_server->set_print_gpu_profile(true);
	}

	if (os->get_environment("USER") == "root" && !os->has_environment("QUARN_SILENCE_ROOT_WARNING")) {
		main_report_warning("setup2", "Started the engine as `root`/superuser. This is a security risk, and subsystems like audio may not work correctly.\nSet the environment variable `QUARN_SILENCE_ROOT_WARNING` to 1 to silence this warning.");
	}

	AudioDriverManager::initialize(audio_driver_index);
	audio_server = memnew(AudioServer);
	audio_server->init();
	xr_server = memnew(XRServer);

	engine->print_header("");
	register_core_singletons();

	// Window and boot.
	if (!parent_window_id) {
		if (!windowed_requested) {
			if (maximized_requested) {
				display_server->window_set_mode(DisplayServer::WINDOW_MODE_MAXIMIZED);
			} else if (fullscreen_requested) {
				display_server->window_set_mode(DisplayServer::WINDOW_MODE_FULLSCREEN);
			}
		}
		if (always_on_top_requested) {
			display_server->window_set_flag(DisplayServer::WINDOW_FLAG_ALWAYS_ON_TOP, true);
		}
	}
	const Color clear_color = main_global_def(Variant::COLOR, "rendering/environment/defaults/default_clear_color", Color(0.3, 0.3, 0.3), PROPERTY_HINT_NONE, "", false, true);
	rendering_server->set_default_clear_color(clear_color);
	if (p_show_boot_logo) {
		setup_boot_logo();
	}
	DisplayServer::set_early_window_clear_color_override(false, Color());
	main_global_def(Variant::STRING, "application/config/icon", "", PROPERTY_HINT_FILE, "*.png,*.bmp,*.hdr,*.jpg,*.jpeg,*.svg,*.tga,*.exr,*.webp", false, true);
	main_global_def(Variant::STRING, "application/config/macos_native_icon", "", PROPERTY_HINT_FILE, "*.icns");
	main_global_def(Variant::STRING, "application/config/windows_native_icon", "", PROPERTY_HINT_FILE, "*.ico");

	input->set_agile_input_event_flushing(main_global_def(Variant::BOOL, "input_devices/buffering/agile_event_flushing", false));
	const bool emulate_touch = main_global_def(Variant::BOOL, "input_devices/pointing/emulate_touch_from_mouse", false, PROPERTY_HINT_NONE, "", false, true);
	// provisional: DisplayServer::is_touchscreen_available() answers this once display servers
	// report touch screens; no display server here has one.
	const bool touchscreen_available = false;
	if (emulate_touch && !editor && !project_manager && !touchscreen_available) {
		input->set_emulate_touch_from_mouse(true);
	}
	input->set_emulate_mouse_from_touch(main_global_def(Variant::BOOL, "input_devices/pointing/emulate_mouse_from_touch", true, PROPERTY_HINT_NONE, "", false, true));
	if (editor) {
		input->set_emulate_mouse_from_touch(true);
	}

	// Translations.
	translation_server->setup();
	if (!locale.is_empty()) {
		translation_server->set_locale(locale);
	}
	translation_server->load_project_translations(translation_server->get_or_add_domain(StringName()));
	ResourceLoader::load_translation_remaps();

	const Error text_err = _choose_text_server();
	if (text_err != OK) {
		return text_err;
	}

	// Scene.
	initialize_theme_db();
	NavigationServer3DManager::initialize_server();
	NavigationServer2DManager::initialize_server();
	register_scene_types();
	register_driver_types();
	register_scene_singletons();
	initialize_modules(MODULE_INITIALIZATION_LEVEL_SCENE);
	QNExtensionManager::get_singleton()->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_SCENE);
	if (!engine->get_write_movie_path().is_empty()) {
		movie_writer = MovieWriter::find_writer_for_file(engine->get_write_movie_path());
		if (movie_writer == nullptr) {
			main_report_error("setup2", "Can't find movie writer for file type, aborting: " + engine->get_write_movie_path());
			engine->set_write_movie_path("");
		}
	}
	PackedStringArray search_extensions;
	search_extensions.push_back("qn");
	if (ClassDB::class_exists("CSharpScript")) {
		search_extensions.push_back("cs");
	}
	search_extensions.push_back("qnshader");
	main_global_def(Variant::PACKED_STRING_ARRAY, "editor/script/search_in_file_extensions", search_extensions, PROPERTY_HINT_NONE, "", false, false, true);

	ClassDB::set_current_api(ClassDB::API_EDITOR);
	register_editor_types();
	initialize_modules(MODULE_INITIALIZATION_LEVEL_EDITOR);
	QNExtensionManager::get_singleton()->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_EDITOR);
	ClassDB::set_current_api(ClassDB::API_CORE);

	register_platform_apis();

	main_global_def(Variant::STRING, "display/mouse_cursor/custom_image", "", PROPERTY_HINT_FILE, "*.png,*.bmp,*.hdr,*.jpg,*.jpeg,*.svg,*.tga,*.exr,*.webp", false, true);
	main_global_def(Variant::VECTOR2, "display/mouse_cursor/custom_image_hotspot", Vector2(), PROPERTY_HINT_NONE, "", false, true);
	main_global_def(Variant::VECTOR2, "display/mouse_cursor/tooltip_position_offset", Vector2(10, 10), PROPERTY_HINT_NONE, "", false, true);
	// provisional: a custom cursor image is loaded as a Texture2D and handed to Input here once
	// textures exist.

	// Finalize.
	camera_server = CameraServer::create();
	initialize_physics();
	register_server_singletons();
	ScriptServer::init_languages();
	theme_db->initialize_theme();
	audio_server->load_default_bus_layout();
	if (!project_manager) {
		// The editor loads the textures of global shader parameters itself, when it needs them.
		rendering_server->global_shader_parameters_load_settings(!editor);
	}

	_start_success = true;
	ClassDB::set_current_api(ClassDB::API_NONE);
	// provisional: in verbose mode the "CORE API HASH: " and "EDITOR API HASH: " lines are printed
	// here once the class database computes API hashes.
	return OK;
}
