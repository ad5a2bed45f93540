// The end of the first set-up phase: the renderer and driver choice and its checks, the first
// window's settings, the audio driver, and the settings the second phase reads.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/object/message_queue.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/string/vformat.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "main/main_internal.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/audio_server.h"
#include "servers/display/display_server.h"

// Devices whose native OpenGL drivers misbehave; the compatibility renderer uses ANGLE on them.
static const char *const angle_devices[][2] = {
	{ "ATI", "Radeon 9" }, { "ATI", "Radeon X" }, { "ATI", "Radeon HD 2" }, { "ATI", "Radeon HD 3" },
	{ "ATI", "Radeon HD 4" }, { "ATI", "Radeon HD 5" }, { "ATI", "Radeon HD 6" }, { "ATI", "Radeon HD 7" },
	{ "ATI", "Radeon HD 8" }, { "ATI", "Radeon(TM) R2 Graphics" }, { "ATI", "Radeon(TM) R3 Graphics" },
	{ "ATI", "Radeon(TM) R4 Graphics" }, { "ATI", "Radeon(TM) R5 Graphics" }, { "ATI", "Radeon(TM) R6 Graphics" },
	{ "ATI", "Radeon(TM) R7 Graphics" }, { "AMD", "Radeon(TM) R7 Graphics" }, { "AMD", "Radeon(TM) R8 Graphics" },
	{ "ATI", "Radeon R5 Graphics" }, { "ATI", "Radeon R6 Graphics" }, { "ATI", "Radeon R7 Graphics" },
	{ "AMD", "Radeon R7 Graphics" }, { "AMD", "Radeon R8 Graphics" }, { "ATI", "Radeon R5 2" },
	{ "ATI", "Radeon R7 2" }, { "ATI", "Radeon R9 2" }, { "ATI", "Radeon R5 M2" }, { "ATI", "Radeon R7 M2" },
	{ "ATI", "Radeon R9 M2" }, { "ATI", "Radeon (TM) R9 Fury" }, { "ATI", "Radeon (TM) R5 3" },
	{ "AMD", "Radeon (TM) R5 3" }, { "ATI", "Radeon (TM) R7 3" }, { "AMD", "Radeon (TM) R7 3" },
	{ "ATI", "Radeon (TM) R9 3" }, { "AMD", "Radeon (TM) R9 3" }, { "ATI", "Radeon (TM) R5 M3" },
	{ "AMD", "Radeon (TM) R5 M3" }, { "ATI", "Radeon (TM) R7 M3" }, { "AMD", "Radeon (TM) R7 M3" },
	{ "ATI", "Radeon (TM) R9 M3" }, { "AMD", "Radeon (TM) R9 M3" }, { "Intel", "Intel(R) HD Graphics" },
	{ "Intel", "Intel HD Graphics" }, { "Intel", "Intel(R) Vallyview Graphics" },
	{ "Intel", "Intel(R) Iris(TM) Graphics 5100" }, { "Intel", "Intel(R) Iris(TM) Pro Graphics 5200" },
	{ "Intel", "Intel(R) Iris(TM) Graphics 6100" }, { "Intel", "Intel(R) Iris(TM) Pro Graphics 6200" },
	{ "Intel", "Intel(R) Iris(TM) Pro Graphics P6300" }, { "Intel", "Intel(R) Iris Graphics 540" },
	{ "Intel", "Intel(R) Iris Plus Graphics 640" }, { "Intel", "Intel(R) Iris Plus Graphics 650" },
	{ "Intel", "Intel(R) Iris Pro Graphics 580" }, { "Intel", "Intel(R) Iris Pro Graphics P580" },
};

// A setting declared with the restart flag only.
struct DriverSetting {
	Variant::Type type;
	const char *name;
	const char *default_text;
	bool default_bool;
	PropertyHint hint;
	const char *hint_string;
};

static const DriverSetting rendering_driver_settings[] = {
	{ Variant::STRING, "rendering/rendering_device/driver", "vulkan", false, PROPERTY_HINT_NONE, "" },
	{ Variant::STRING, "rendering/rendering_device/driver.windows", "vulkan", false, PROPERTY_HINT_ENUM, "vulkan,d3d12" },
	{ Variant::STRING, "rendering/rendering_device/driver.linuxbsd", "vulkan", false, PROPERTY_HINT_ENUM, "vulkan" },
	{ Variant::STRING, "rendering/rendering_device/driver.android", "vulkan", false, PROPERTY_HINT_ENUM, "vulkan" },
	{ Variant::STRING, "rendering/rendering_device/driver.ios", "metal", false, PROPERTY_HINT_ENUM, "metal,vulkan" },
	{ Variant::STRING, "rendering/rendering_device/driver.visionos", "metal", false, PROPERTY_HINT_ENUM, "metal" },
	{ Variant::STRING, "rendering/rendering_device/driver.macos", "metal", false, PROPERTY_HINT_ENUM, "metal,vulkan" },
	{ Variant::BOOL, "rendering/rendering_device/fallback_to_vulkan", nullptr, true, PROPERTY_HINT_NONE, "" },
	{ Variant::BOOL, "rendering/rendering_device/fallback_to_d3d12", nullptr, true, PROPERTY_HINT_NONE, "" },
	{ Variant::BOOL, "rendering/rendering_device/fallback_to_opengl3", nullptr, true, PROPERTY_HINT_NONE, "" },
	{ Variant::STRING, "rendering/gl_compatibility/driver", "opengl3", false, PROPERTY_HINT_NONE, "" },
	{ Variant::STRING, "rendering/gl_compatibility/driver.windows", "opengl3", false, PROPERTY_HINT_ENUM, "opengl3,opengl3_angle" },
	{ Variant::STRING, "rendering/gl_compatibility/driver.linuxbsd", "opengl3", false, PROPERTY_HINT_ENUM, "opengl3,opengl3_es" },
	{ Variant::STRING, "rendering/gl_compatibility/driver.web", "opengl3", false, PROPERTY_HINT_ENUM, "opengl3" },
	{ Variant::STRING, "rendering/gl_compatibility/driver.android", "opengl3", false, PROPERTY_HINT_ENUM, "opengl3" },
	{ Variant::STRING, "rendering/gl_compatibility/driver.ios", "opengl3", false, PROPERTY_HINT_ENUM, "opengl3" },
	{ Variant::STRING, "rendering/gl_compatibility/driver.macos", "opengl3", false, PROPERTY_HINT_ENUM, "opengl3,opengl3_angle" },
	{ Variant::BOOL, "rendering/gl_compatibility/nvidia_disable_threaded_optimization", nullptr, true, PROPERTY_HINT_NONE, "" },
	{ Variant::BOOL, "rendering/gl_compatibility/fallback_to_angle", nullptr, true, PROPERTY_HINT_NONE, "" },
	{ Variant::BOOL, "rendering/gl_compatibility/fallback_to_native", nullptr, true, PROPERTY_HINT_NONE, "" },
	{ Variant::BOOL, "rendering/gl_compatibility/fallback_to_gles", nullptr, true, PROPERTY_HINT_NONE, "" },
};

Vector<String> main_audio_driver_names() {
	Vector<String> names;
	for (int i = 0; i < AudioDriverManager::get_driver_count(); i++) {
		names.push_back(AudioDriverManager::get_driver(i)->get_name());
	}
	return names;
}

static Variant setting_default(const DriverSetting &p_setting) {
	if (p_setting.type == Variant::BOOL) {
		return p_setting.default_bool;
	}
	return String(p_setting.default_text);
}

static void declare_display_and_xr_settings();
static void declare_openxr_settings();

// Checks the renderer and driver given on the command line; prints the complaint and fails.
static Error check_renderer_choice(String &r_method, const String &p_driver) {
	OS *os = OS::get_singleton();
	const Vector<String> methods = String("forward_plus,mobile,gl_compatibility").split(",");
	if (!r_method.is_empty() && !methods.has(r_method) && r_method != "dummy") {
		Vector<String> valid = methods;
		valid.push_back("dummy");
		os->print("%s", ("Unknown rendering method '" + r_method + "', aborting.\nValid options are " + main_quoted_choice_list(valid) + ".\n").utf8().get_data());
		return ERR_INVALID_PARAMETER;
	}
	if (p_driver.is_empty()) {
		return OK;
	}
	Vector<String> known;
	for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
		for (const String &name : DisplayServer::get_create_function_rendering_drivers(i)) {
			if (!known.has(name)) {
				known.push_back(name);
			}
		}
	}
	if (!known.has(p_driver)) {
		os->print("%s", ("Unknown rendering driver '" + p_driver + "', aborting.\nValid options are " + main_quoted_choice_list(known) + ".\n").utf8().get_data());
		return ERR_INVALID_PARAMETER;
	}
	const bool gl_driver = p_driver == "opengl3" || p_driver == "opengl3_angle" || p_driver == "opengl3_es";
	if (r_method.is_empty()) {
		r_method = p_driver == "dummy" ? "dummy" : (gl_driver ? "gl_compatibility" : "forward_plus");
	}
	Vector<String> suitable;
	if (r_method == "forward_plus" || r_method == "mobile") {
		suitable.push_back("vulkan");
	} else if (r_method == "gl_compatibility") {
		suitable.push_back("opengl3");
		suitable.push_back("opengl3_angle");
		suitable.push_back("opengl3_es");
	} else {
		suitable.push_back("dummy");
	}
	if (!suitable.has(p_driver)) {
		String text = "Invalid renderer/driver combination '" + r_method + "' and '" + p_driver + "', aborting. " + r_method + " only supports the following drivers ";
		for (const String &name : suitable) {
			text += "'" + name + "', ";
		}
		os->print("%s", (text + ".\n").utf8().get_data());
		return ERR_INVALID_PARAMETER;
	}
	return OK;
}

Error Main::_setup_drivers(SetupLocals &r_locals) {
	OS *os = OS::get_singleton();

	for (const DriverSetting &setting : rendering_driver_settings) {
		main_global_def(setting.type, setting.name, setting_default(setting), setting.hint, setting.hint_string, true);
	}
	Array angle_list;
	for (const auto &device : angle_devices) {
		Dictionary entry;
		entry["vendor"] = device[0];
		entry["name"] = device[1];
		angle_list.push_back(entry);
	}
	project_settings->_GLOBAL_DEF(PropertyInfo(Variant::ARRAY, "rendering/gl_compatibility/force_angle_on_devices", PROPERTY_HINT_ARRAY_TYPE, vformat("%s/%s:%s", Variant::DICTIONARY, PROPERTY_HINT_NONE, String())), angle_list, true, true);

	String mobile_default = "mobile";
	if (rendering_driver.is_empty() && rendering_method.is_empty() && project_manager) {
		rendering_driver = "opengl3";
		rendering_method = "gl_compatibility";
		mobile_default = "gl_compatibility";
	}
	const Error check = check_renderer_choice(rendering_method, rendering_driver);
	if (check != OK) {
		return check;
	}

	main_global_def(Variant::STRING, "rendering/renderer/rendering_method", "forward_plus", PROPERTY_HINT_ENUM, "forward_plus,mobile,gl_compatibility", true, true);
	main_global_def(Variant::STRING, "rendering/renderer/rendering_method.mobile", mobile_default, PROPERTY_HINT_NONE, "", true, true);
	main_global_def(Variant::STRING, "rendering/renderer/rendering_method.web", "gl_compatibility", PROPERTY_HINT_ENUM, "gl_compatibility", true, true);
	if (rendering_method.is_empty()) {
		rendering_method = main_setting("rendering/renderer/rendering_method");
	}
	if (rendering_driver.is_empty()) {
		if (rendering_method == "dummy") {
			rendering_driver = "dummy";
		} else if (rendering_method == "gl_compatibility") {
			rendering_driver = main_setting("rendering/gl_compatibility/driver");
		} else {
			rendering_driver = main_setting("rendering/rendering_device/driver");
		}
	}
	rendering_driver = rendering_driver.to_lower();
	os->set_current_rendering_driver_name(rendering_driver);
	os->set_current_rendering_method(rendering_method);

	if (!window_size_given && project_manager) {
		window_size = Vector2i(1152, 800);
	}
	if (!skip_project_window_settings) {
		if (!window_size_given) {
			window_size = Vector2i((int)main_setting("display/window/size/viewport_width"), (int)main_setting("display/window/size/viewport_height"));
			if (project_settings->has_setting("display/window/size/window_width_override") && project_settings->has_setting("display/window/size/window_height_override")) {
				const int width_override = main_setting("display/window/size/window_width_override");
				const int height_override = main_setting("display/window/size/window_height_override");
				if (width_override > 0) {
					window_size.x = width_override;
				}
				if (height_override > 0) {
					window_size.y = height_override;
				}
			}
		}
		// Setting, bit, and whether the bit is set when the setting is false.
		struct FlagSetting {
			const char *name;
			int bit;
			bool when_false;
		};
		static const FlagSetting flag_settings[] = {
			{ "display/window/size/resizable", 0, true },
			{ "display/window/size/minimize_disabled", 11, false },
			{ "display/window/size/maximize_disabled", 12, false },
			{ "display/window/size/borderless", 1, false },
			{ "display/window/size/always_on_top", 2, false },
			{ "display/window/size/transparent", 3, false },
			{ "display/window/size/extend_to_title", 6, false },
			{ "display/window/size/no_focus", 4, false },
			{ "display/window/size/sharp_corners", 8, false },
		};
		for (const FlagSetting &flag : flag_settings) {
			if ((bool)main_setting(flag.name) != flag.when_false) {
				window_flags |= 1u << flag.bit;
			}
		}
		window_mode = main_setting("display/window/size/mode");
		const int position_type = main_setting("display/window/size/initial_position_type");
		if (position_type == 0) {
			if (!window_position_given) {
				init_position = main_setting("display/window/size/initial_position");
				window_position_given = true;
			}
		} else if (position_type >= 1 && position_type <= 5 && !screen_given) {
			static const int screens[] = { 0, -2, -2, 0, -4, -3 };
			init_screen = position_type == 3 ? (int)main_setting("display/window/size/initial_screen") : screens[position_type];
			screen_given = true;
		}
	}

	os->set_hidpi_allowed(main_global_def(Variant::BOOL, "display/window/dpi/allow_hidpi", true));
	os->set_per_pixel_transparency_allowed(main_global_def(Variant::BOOL, "display/window/per_pixel_transparency/allowed", false, PROPERTY_HINT_NONE, "", true));
	const bool load_shell_environment = main_global_def(Variant::BOOL, "application/run/load_shell_environment", false);
	if (editor || project_manager) {
		os->set_hidpi_allowed(true);
		os->load_shell_environment();
	} else if (load_shell_environment) {
		os->load_shell_environment();
	}

	bool separate_thread = r_locals.render_thread_mode == 1;
	if (r_locals.render_thread_mode == -1) {
		separate_thread = (int)main_global_def(Variant::INT, "rendering/driver/threads/thread_model", 1, PROPERTY_HINT_ENUM, "Unsafe (deprecated),Safe,Separate") == 2;
	}
	if (editor || project_manager) {
		separate_thread = false;
	}
	// provisional: the OS's separate-thread-rendering flag takes separate_thread here once the OS
	// keeps it for the rendering server.
	(void)separate_thread;

	declare_display_and_xr_settings();

	const Vector<String> audio_drivers = main_audio_driver_names();
	main_global_def(Variant::STRING, "audio/driver/driver", audio_drivers.is_empty() ? String() : audio_drivers[0], PROPERTY_HINT_NONE, "", true, false, true);
	if (r_locals.audio_driver.is_empty()) {
		r_locals.audio_driver = project_manager ? String("Dummy") : String(main_setting("audio/driver/driver"));
	}
	audio_driver_index = audio_drivers.find(r_locals.audio_driver);
	if (audio_driver_index < 0) {
		audio_driver_index = 0;
	}
	if (!engine->get_write_movie_path().is_empty()) {
		audio_driver_index = audio_drivers.size() - 1;
		// A movie pulls its audio frame by frame, so the dummy driver must not mix on its own.
		AudioDriverDummy::get_dummy_singleton()->set_use_threads(false);
	}

	window_orientation = main_global_def(Variant::INT, "display/window/handheld/orientation", 0, PROPERTY_HINT_NONE, "", false, true);
	window_vsync_mode = main_global_def(Variant::INT, "display/window/vsync/vsync_mode", 1, PROPERTY_HINT_NONE, "", false, true);
	if (disable_vsync) {
		window_vsync_mode = 0;
	}

	main_global_def(Variant::INT, "audio/driver/output_latency", 15, PROPERTY_HINT_RANGE, "1,100,1", true);
	main_global_def(Variant::INT, "audio/driver/output_latency.web", 50, PROPERTY_HINT_NONE, "", true);
	engine->set_audio_output_latency(main_setting("audio/driver/output_latency"));

	os->set_environment("MVK_CONFIG_LOG_LEVEL", os->is_stdout_verbose() ? "3" : "1");

	if (frame_delay == 0) {
		frame_delay = main_global_def(Variant::INT, "application/run/frame_delay_msec", 0, PROPERTY_HINT_RANGE, "0,100,1,or_greater");
		if (engine->is_editor_hint()) {
			frame_delay = 0;
		}
	}
	if (audio_output_latency > 0) {
		engine->set_audio_output_latency(audio_output_latency);
	}

	main_global_def(Variant::BOOL, "display/window/ios/allow_high_refresh_rate", true);
	main_global_def(Variant::BOOL, "display/window/ios/hide_home_indicator", true);
	main_global_def(Variant::BOOL, "display/window/ios/hide_status_bar", true);
	main_global_def(Variant::BOOL, "display/window/ios/suppress_ui_gesture", true);
	declare_openxr_settings();

	engine->set_frame_delay((uint32_t)frame_delay);
	message_queue = memnew(MessageQueue);
	Thread::release_main_thread();
	set_current_thread_safe_for_nodes(false);
	// provisional: OS::benchmark_end_measure("Startup", "Main::Setup") once the OS keeps
	// benchmark measures.
	return OK;
}

static void declare_display_and_xr_settings() {
	static const char *const display_driver_settings[][2] = {
		{ "display/display_server/driver", "" },
		{ "display/display_server/driver.windows", "default,windows,headless" },
		{ "display/display_server/driver.linuxbsd", "default,x11,wayland,headless" },
		{ "display/display_server/driver.android", "default,android,headless" },
		{ "display/display_server/driver.ios", "default,iOS,headless" },
		{ "display/display_server/driver.visionos", "default,visionOS,headless" },
		{ "display/display_server/driver.macos", "default,macos,headless" },
	};
	for (const auto &setting : display_driver_settings) {
		const String hint_string = setting[1];
		main_global_def(Variant::STRING, setting[0], "default", hint_string.is_empty() ? PROPERTY_HINT_NONE : PROPERTY_HINT_ENUM, hint_string, false, false, true);
	}
}

// The XR settings are declared by start-up so that the project settings show them before any XR
// module loads. Enum and flag settings keep their defaults as the text shown.
struct XRSetting {
	Variant::Type type;
	const char *name;
	const char *default_text; // For strings, enums and flags; null for a false bool.
	PropertyHint hint;
	const char *hint_string;
	bool restart;
	bool basic;
};

static const XRSetting openxr_settings[] = {
	{ Variant::BOOL, "xr/openxr/enabled", nullptr, PROPERTY_HINT_NONE, "", true, true },
	{ Variant::STRING, "xr/openxr/target_api_version", "", PROPERTY_HINT_NONE, "", false, false },
	{ Variant::STRING, "xr/openxr/default_action_map", "res://openxr_action_map.tres", PROPERTY_HINT_FILE, "*.tres", false, true },
	{ Variant::INT, "xr/openxr/form_factor", "0", PROPERTY_HINT_ENUM, "Head Mounted,Handheld", false, true },
	{ Variant::INT, "xr/openxr/view_configuration", "1", PROPERTY_HINT_ENUM, "Mono,Stereo", false, true },
	{ Variant::INT, "xr/openxr/reference_space", "1", PROPERTY_HINT_ENUM, "Local,Stage,Local Floor", false, true },
	{ Variant::INT, "xr/openxr/environment_blend_mode", "0", PROPERTY_HINT_ENUM, "Opaque,Additive,Alpha", false, true },
	{ Variant::INT, "xr/openxr/foveation_level", "0", PROPERTY_HINT_ENUM, "Off,Low,Medium,High", false, true },
	{ Variant::BOOL, "xr/openxr/foveation_dynamic", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/submit_depth_buffer", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/startup_alert", "true", PROPERTY_HINT_NONE, "", false, true },
	{ Variant::INT, "xr/openxr/extensions/debug_utils", "0", PROPERTY_HINT_ENUM, "Disabled,Error,Warning,Info,Verbose", false, true },
	{ Variant::INT, "xr/openxr/extensions/debug_message_types", "15", PROPERTY_HINT_FLAGS, "General,Validation,Performance,Conformance", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/frame_synthesis", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/hand_tracking", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/hand_tracking_unobstructed_data_source", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/hand_tracking_controller_data_source", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/hand_interaction_profile", nullptr, PROPERTY_HINT_NONE, "", true, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enabled", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_spatial_anchors", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_persistent_anchors", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_builtin_anchor_detection", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_plane_tracking", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_builtin_plane_detection", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_marker_tracking", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/spatial_entity/enable_builtin_marker_tracking", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::INT, "xr/openxr/extensions/spatial_entity/aruco_dict", "15", PROPERTY_HINT_ENUM, "4x4 50 IDs,4x4 100 IDs,4x4 250 IDs,4x4 1000 IDs,5x5 50 IDs,5x5 100 IDs,5x5 250 IDs,5x5 1000 IDs,6x6 50 IDs,6x6 100 IDs,6x6 250 IDs,6x6 1000 IDs,7x7 50 IDs,7x7 100 IDs,7x7 250 IDs,7x7 1000 IDs", false, true },
	{ Variant::INT, "xr/openxr/extensions/spatial_entity/april_tag_dict", "3", PROPERTY_HINT_ENUM, "4x4H5,5x5H9,6x6H10,6x6H11", false, true },
	{ Variant::BOOL, "xr/openxr/extensions/eye_gaze_interaction", nullptr, PROPERTY_HINT_NONE, "", true, true },
	{ Variant::BOOL, "xr/openxr/extensions/render_model", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/binding_modifiers/analog_threshold", nullptr, PROPERTY_HINT_NONE, "", false, true },
	{ Variant::BOOL, "xr/openxr/binding_modifiers/dpad_binding", nullptr, PROPERTY_HINT_NONE, "", true, true },
};

static void declare_openxr_settings() {
	for (const XRSetting &setting : openxr_settings) {
		Variant default_value;
		if (setting.type == Variant::BOOL) {
			default_value = setting.default_text != nullptr;
		} else {
			default_value = String(setting.default_text);
		}
		main_global_def(setting.type, setting.name, default_value, setting.hint, setting.hint_string, setting.restart, setting.basic);
	}
}
