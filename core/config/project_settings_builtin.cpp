// The settings object's construction: the singleton with the core's built-in settings, the
// registry of one project file for inspecting other projects, and the destructor.
#include "core/config/project_settings.h"

#include "core/config/engine.h"
#include "core/io/compression.h"
#include "core/os/os.h"
#include "core/string/vformat.h"
#include "core/variant/dictionary.h"

// Where crash reports of the editor itself should go.
static constexpr const char *ISSUE_TRACKER_URL = "https://quarn-engine.example/issues";

namespace {

// The flags of a built-in row.
enum BuiltinFlags : uint8_t {
	NONE = 0,
	BASIC = 1 << 0,
	RESTART = 1 << 1,
	INTERNAL = 1 << 2,
};

} // namespace

void ProjectSettings::_add_description_only(const PropertyInfo &p_info) {
	// The setting is declared by the subsystem that uses it, later: no existence check here.
	MutexLock lock(mutex);
	custom_prop_info[p_info.name] = p_info;
}

void ProjectSettings::_declare_builtin_settings() {
	// A row without an editor description.
	auto def = [this](const char *p_name, const Variant &p_default, uint8_t p_flags) {
		_GLOBAL_DEF(p_name, p_default, p_flags & RESTART, false, p_flags & BASIC, p_flags & INTERNAL);
	};
	// A row whose description has the default's type and the given hint.
	auto hinted = [this](const char *p_name, const Variant &p_default, uint8_t p_flags, PropertyHint p_hint, const char *p_hint_string) {
		_GLOBAL_DEF(PropertyInfo(p_default.get_type(), p_name, p_hint, p_hint_string), p_default, p_flags & RESTART, false, p_flags & BASIC, p_flags & INTERNAL);
	};
	// A row whose description names a type of its own and no hint.
	auto typed = [this](const char *p_name, const Variant &p_default, uint8_t p_flags, Variant::Type p_type) {
		_GLOBAL_DEF(PropertyInfo(p_type, p_name), p_default, p_flags & RESTART, false, p_flags & BASIC, p_flags & INTERNAL);
	};
	auto description = [this](Variant::Type p_type, const char *p_name, PropertyHint p_hint, const char *p_hint_string) {
		_add_description_only(PropertyInfo(p_type, p_name, p_hint, p_hint_string));
	};

	def("application/config/name", String(), BASIC);
	hinted("application/config/name_localized", Dictionary(), NONE, PROPERTY_HINT_LOCALIZABLE_STRING, "");
	hinted("application/config/description", String(), BASIC, PROPERTY_HINT_MULTILINE_TEXT, "");
	def("application/config/version", String(), BASIC);
	// Edited as one line of comma-separated tags, not as a list.
	typed("application/config/tags", PackedStringArray(), INTERNAL, Variant::STRING);
	hinted("application/run/main_scene", String(), BASIC, PROPERTY_HINT_FILE, "*.tscn,*.scn,*.res");
	def("application/run/disable_stdout", false, NONE);
	def("application/run/disable_stderr", false, NONE);
	def("application/run/print_header", true, NONE);
	def("application/run/enable_alt_space_menu", false, NONE);
	def("application/config/use_hidden_project_data_directory", true, RESTART);
	def("application/config/use_custom_user_dir", false, NONE);
	def("application/config/custom_user_dir_name", String(), NONE);
	def("application/config/project_settings_override", String(), NONE);
	def("application/config/disable_project_settings_override", false, NONE);
	def("application/run/main_loop_type", String("SceneTree"), NONE);
	def("application/config/auto_accept_quit", true, NONE);
	def("application/config/quit_on_go_back", true, NONE);

	hinted("accessibility/general/accessibility_support", 0, BASIC, PROPERTY_HINT_ENUM, "Auto (When Screen Reader is Running),Always Active,Disabled");
	hinted("accessibility/general/updates_per_second", 60, BASIC, PROPERTY_HINT_RANGE, "1,100,1");

	hinted("display/window/size/viewport_width", 1152, BASIC, PROPERTY_HINT_RANGE, "1,7680,1,or_greater");
	hinted("display/window/size/viewport_height", 648, BASIC, PROPERTY_HINT_RANGE, "1,4320,1,or_greater");
	hinted("display/window/size/mode", 0, BASIC, PROPERTY_HINT_ENUM, "Windowed,Minimized,Maximized,Fullscreen,Exclusive Fullscreen");
	hinted("display/window/size/initial_position_type", 1, BASIC, PROPERTY_HINT_ENUM, "Absolute:0,Center of Primary Screen:1,Center of Other Screen:3,Center of Screen With Mouse Pointer:4,Center of Screen With Keyboard Focus:5");
	typed("display/window/size/initial_position", Vector2i(), BASIC, Variant::VECTOR2I);
	hinted("display/window/size/initial_screen", 0, BASIC, PROPERTY_HINT_RANGE, "0,64,1,or_greater");
	def("display/window/size/resizable", true, BASIC);
	def("display/window/size/borderless", false, BASIC);
	def("display/window/size/always_on_top", false, NONE);
	def("display/window/size/transparent", false, NONE);
	def("display/window/size/extend_to_title", false, NONE);
	def("display/window/size/no_focus", false, NONE);
	def("display/window/size/sharp_corners", false, NONE);
	def("display/window/size/minimize_disabled", false, NONE);
	def("display/window/size/maximize_disabled", false, NONE);
	hinted("display/window/size/window_width_override", 0, NONE, PROPERTY_HINT_RANGE, "0,7680,1,or_greater");
	hinted("display/window/size/window_height_override", 0, NONE, PROPERTY_HINT_RANGE, "0,4320,1,or_greater");
	def("display/window/energy_saving/keep_screen_on", true, NONE);

	def("animation/warnings/check_invalid_track_paths", true, NONE);
	def("animation/warnings/check_angle_interpolation_type_conflicting", true, NONE);
	def("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d", false, RESTART);
	hinted("audio/buses/default_bus_layout", String("res://default_bus_layout.tres"), BASIC, PROPERTY_HINT_FILE, "*.tres");
	hinted("audio/general/default_playback_type", 0, NONE, PROPERTY_HINT_ENUM, "Stream,Sample");
	hinted("audio/general/default_playback_type.web", 1, NONE, PROPERTY_HINT_ENUM, "Stream,Sample");
	def("audio/general/text_to_speech", false, RESTART);
	hinted("audio/general/2d_panning_strength", 0.5, RESTART, PROPERTY_HINT_RANGE, "0,2,0.01");
	hinted("audio/general/3d_panning_strength", 0.5, RESTART, PROPERTY_HINT_RANGE, "0,2,0.01");
	hinted("audio/general/ios/session_category", 0, NONE, PROPERTY_HINT_ENUM, "Ambient,Multi Route,Play and Record,Playback,Record,Solo Ambient");
	def("audio/general/ios/mix_with_others", false, NONE);

	// The built-in input actions sit here in the display order.
	_add_builtin_input_map();

	description(Variant::INT, "display/window/handheld/orientation", PROPERTY_HINT_ENUM, "Landscape,Portrait,Reverse Landscape,Reverse Portrait,Sensor Landscape,Sensor Portrait,Sensor");
	def("display/window/subwindows/embed_subwindows", true, NONE);
	description(Variant::INT, "display/window/vsync/vsync_mode", PROPERTY_HINT_ENUM, "Disabled,Enabled,Adaptive,Mailbox");
	def("display/window/frame_pacing/android/enable_frame_pacing", true, NONE);
	hinted("display/window/frame_pacing/android/swappy_mode", 2, NONE, PROPERTY_HINT_ENUM, "pipeline_forced_on,auto_fps_pipeline_forced_on,auto_fps_auto_pipeline");
	description(Variant::INT, "rendering/driver/threads/thread_model", PROPERTY_HINT_ENUM, "Unsafe (deprecated),Safe,Separate");
	def("physics/2d/run_on_separate_thread", false, NONE);
	def("physics/3d/run_on_separate_thread", false, NONE);
	hinted("display/window/stretch/mode", String("disabled"), BASIC, PROPERTY_HINT_ENUM, "disabled,canvas_items,viewport");
	hinted("display/window/stretch/aspect", String("keep"), BASIC, PROPERTY_HINT_ENUM, "ignore,keep,keep_width,keep_height,expand");
	hinted("display/window/stretch/scale", 1.0, BASIC, PROPERTY_HINT_RANGE, "0.5,8.0,0.01");
	hinted("display/window/stretch/scale_mode", String("fractional"), BASIC, PROPERTY_HINT_ENUM, "fractional,integer");

	hinted("debug/settings/profiler/max_functions", 16384, NONE, PROPERTY_HINT_RANGE, "128,65535,1");
	hinted("debug/settings/profiler/max_timestamp_query_elements", 256, RESTART, PROPERTY_HINT_RANGE, "256,65535,1");
	// The compression layer's current parameters are the defaults; project set-up writes the
	// project's values back into them.
	typed("compression/formats/zstd/long_distance_matching", Compression::zstd_long_distance_matching, NONE, Variant::BOOL);
	hinted("compression/formats/zstd/compression_level", Compression::zstd_level, NONE, PROPERTY_HINT_RANGE, "1,22,1");
	hinted("compression/formats/zstd/window_log_size", Compression::zstd_window_log_size, NONE, PROPERTY_HINT_RANGE, "10,30,1");
	hinted("compression/formats/zlib/compression_level", Compression::zlib_level, NONE, PROPERTY_HINT_RANGE, "-1,9,1");
	hinted("compression/formats/gzip/compression_level", Compression::gzip_level, NONE, PROPERTY_HINT_RANGE, "-1,9,1");
	def("debug/settings/crash_handler/message", String("Please include this when reporting the bug to the project developer."), NONE);
	def("debug/settings/crash_handler/message.editor", String("Please include this when reporting the bug on: ") + ISSUE_TRACKER_URL, NONE);

	hinted("rendering/occlusion_culling/bvh_build_quality", 2, RESTART, PROPERTY_HINT_ENUM, "Low,Medium,High");
	def("rendering/occlusion_culling/jitter_projection", true, RESTART);
	def("internationalization/rendering/force_right_to_left_layout_direction", false, RESTART);
	hinted("internationalization/rendering/root_node_layout_direction", 0, BASIC, PROPERTY_HINT_ENUM, "Based on Application Locale,Left-to-Right,Right-to-Left,Based on System Locale");
	def("internationalization/rendering/root_node_auto_translate", true, BASIC);
	hinted("gui/timers/incremental_search_max_interval_msec", 2000, NONE, PROPERTY_HINT_RANGE, "0,10000,1,or_greater");
	hinted("gui/timers/tooltip_delay_sec", 0.5, NONE, PROPERTY_HINT_RANGE, "0,5,0.01,or_greater");
	def("gui/timers/tooltip_delay_sec.editor_hint", 0.5, NONE);
	def("gui/common/drag_threshold", 10, NONE);
	def("gui/common/snap_controls_to_pixels", true, BASIC);
	hinted("gui/common/show_focus_state_on_pointer_event", 1, NONE, PROPERTY_HINT_ENUM, "Never,Control Supports Keyboard Input,Always");
	def("gui/fonts/dynamic_fonts/use_oversampling", true, BASIC);

	hinted("rendering/rendering_device/vsync/frame_queue_size", 2, RESTART, PROPERTY_HINT_RANGE, "2,3,1");
	hinted("rendering/rendering_device/vsync/swapchain_image_count", 3, RESTART, PROPERTY_HINT_RANGE, "2,4,1");
	hinted("rendering/rendering_device/staging_buffer/block_size_kb", 256, NONE, PROPERTY_HINT_RANGE, "4,2048,1,or_greater");
	hinted("rendering/rendering_device/staging_buffer/max_size_mb", 128, NONE, PROPERTY_HINT_RANGE, "1,1024,1,or_greater");
	hinted("rendering/rendering_device/staging_buffer/texture_upload_region_size_px", 64, NONE, PROPERTY_HINT_RANGE, "1,256,1,or_greater");
	hinted("rendering/rendering_device/staging_buffer/texture_download_region_size_px", 64, NONE, PROPERTY_HINT_RANGE, "1,256,1,or_greater");
	typed("rendering/rendering_device/pipeline_cache/enable", true, RESTART, Variant::BOOL);
	hinted("rendering/rendering_device/pipeline_cache/save_chunk_size_mb", 3.0, NONE, PROPERTY_HINT_RANGE, "0.000001,64.0,0.001,or_greater");
	hinted("rendering/rendering_device/vulkan/max_descriptors_per_pool", 64, NONE, PROPERTY_HINT_RANGE, "1,256,1,or_greater");
	def("rendering/rendering_device/d3d12/max_resource_descriptors", 65536, RESTART);
	description(Variant::INT, "rendering/rendering_device/d3d12/max_resource_descriptors", PROPERTY_HINT_RANGE, "512,1000000");
	def("rendering/rendering_device/d3d12/max_sampler_descriptors", 1024, RESTART);
	description(Variant::INT, "rendering/rendering_device/d3d12/max_sampler_descriptors", PROPERTY_HINT_RANGE, "256,2048");
	hinted("rendering/rendering_device/d3d12/agility_sdk_version", 618, RESTART, PROPERTY_HINT_RANGE, "0,10000,1,or_greater,hide_control");
	hinted("rendering/textures/canvas_textures/default_texture_filter", 1, BASIC, PROPERTY_HINT_ENUM, "Nearest,Linear,Linear Mipmap,Nearest Mipmap");
	hinted("rendering/textures/canvas_textures/default_texture_repeat", 0, BASIC, PROPERTY_HINT_ENUM, "Disable,Enable,Mirror");

	def("collada/use_ambient", false, NONE);
	def("input_devices/pointing/android/enable_long_press_as_right_click", false, BASIC);
	def("input_devices/pointing/android/enable_pan_and_scale_gestures", false, BASIC);
	hinted("input_devices/pointing/android/rotary_input_scroll_axis", 1, BASIC, PROPERTY_HINT_ENUM, "Horizontal,Vertical");
	def("input_devices/pointing/android/override_volume_buttons", false, NONE);
	def("input_devices/pointing/android/disable_scroll_deadzone", false, BASIC);
	def("application/config/features", PackedStringArray(), INTERNAL);
	def("internationalization/locale/translation_remaps", PackedStringArray(), INTERNAL);
	def("internationalization/locale/translations", PackedStringArray(), INTERNAL);
	def("internationalization/locale/translations_pot_files", PackedStringArray(), INTERNAL);
	def("internationalization/locale/translation_add_builtin_strings_to_pot", false, INTERNAL);
	def("navigation/world/map_use_async_iterations", true, NONE);
	def("navigation/world/region_use_async_iterations", true, NONE);
	def("navigation/avoidance/thread_model/avoidance_use_multiple_threads", true, NONE);
	def("navigation/avoidance/thread_model/avoidance_use_high_priority_threads", true, NONE);
	def("navigation/pathfinding/max_threads", 4, NONE);
	def("navigation/baking/use_crash_prevention_checks", true, NONE);
	def("navigation/baking/thread_model/baking_use_multiple_threads", true, NONE);
	def("navigation/baking/thread_model/baking_use_high_priority_threads", true, NONE);
	def("navigation/2d/warnings/navmesh_edge_merge_errors", true, NONE);
	def("navigation/2d/warnings/navmesh_cell_size_mismatch", true, NONE);
	def("navigation/3d/warnings/navmesh_edge_merge_errors", true, NONE);
	def("navigation/3d/warnings/navmesh_cell_size_mismatch", true, NONE);
}

ProjectSettings::ProjectSettings() {
	if (singleton != nullptr) {
		// Refused without stopping: a script that asks the class database for a second registry
		// gets an empty one, while the engine's own stays the singleton.
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Condition \"singleton != nullptr\" is true.", "Instantiating a new ProjectSettings singleton is not supported.");
		return;
	}
	singleton = this;

	// The editor passes feature tags to the game processes it starts through this variable.
	const Engine *engine = Engine::get_singleton();
	const OS *os = OS::get_singleton();
	if (os && !(engine && engine->is_editor_hint())) {
		const String features = os->get_environment("QUARN_EDITOR_CUSTOM_FEATURES");
		if (!features.is_empty()) {
			for (const String &feature : features.split(",", true)) {
				custom_features.insert(feature);
			}
		}
	}

	_declare_builtin_settings();
	add_hidden_prefix("input/");
}

ProjectSettings::ProjectSettings(const String &p_path) {
	// Loaders report their own failures; a failed load leaves the project unloaded.
	const Error err = load_custom(p_path);
	if (err == OK) {
		resource_path = p_path.get_base_dir();
		project_loaded = true;
	}
}

ProjectSettings::~ProjectSettings() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

void ProjectSettings::add_hidden_prefix(const String &p_prefix) {
	ERR_FAIL_COND_MSG(hidden_prefixes.has(p_prefix), vformat("Hidden prefix '%s' already exists.", p_prefix));
	hidden_prefixes.push_back(p_prefix);
}
