// The start phase: its own pass over the kept arguments, the choice between a one-shot tool and
// a main loop, and the main loop's set-up.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/extension/qnextension_manager.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/script.h"
#include "core/object/script_language.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "main/main_internal.h"
#include "main/main_timer_sync.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"

// The start phase's view of the command line.
struct StartArgs {
	bool check_only = false;
	int doc_flags = 0;
	bool converting_project = false;
	bool validating_converting_project = false;
	String scene_path;
	String positional;
	String script_path;
	String main_loop_type;
	String doc_path;
	bool doc_implicit_path = false;
	String qnscript_docs_path;
	String export_preset;
};

// Reports a failure of start and gives its status.
static int start_failed(const String &p_condition, const String &p_message) {
	main_report_error("start", p_condition, p_message);
	return 1;
}

static int alert_failed(const String &p_text) {
	OS::get_singleton()->alert(p_text, "ALERT!");
	return start_failed("Method/function failed. Returning: 1", p_text);
}

// A tool whose subsystem this build lacks: one line, and the run fails.
static int tool_not_built(const char *p_tool) {
	OS::get_singleton()->print("%s is not built yet.\n", p_tool);
	return 1;
}

static bool is_scene_extension(const String &p_path) {
	return p_path.ends_with(".scn") || p_path.ends_with(".tscn") || p_path.ends_with(".escn") || p_path.ends_with(".res") || p_path.ends_with(".tres");
}

// Reads the start phase's options; a missing value gives the status to return.
static int read_start_args(bool &r_editor, bool &r_project_manager, bool &r_recovery_mode, bool p_found_project, StartArgs &r_args) {
	const List<String> args = OS::get_singleton()->get_cmdline_args();
	for (const List<String>::Element *E = args.front(); E; E = E->next()) {
		const String arg = E->get();
		const List<String>::Element *N = E->next();
		if (arg == "--check-only") {
			r_args.check_only = true;
		} else if (arg == "--no-docbase") {
			r_args.doc_flags |= 1;
		} else if (arg == "--qnextension-docs") {
			r_args.doc_flags = 3;
		} else if (arg == "--convert-3to4") {
			r_args.converting_project = true;
		} else if (arg == "--validate-conversion-3to4") {
			r_args.validating_converting_project = true;
		} else if (arg == "-e" || arg == "--editor") {
			r_editor = true;
		} else if (arg == "-p" || arg == "--project-manager") {
			r_project_manager = true;
		} else if (arg == "--recovery-mode") {
			r_recovery_mode = true;
		} else if (arg == "--install-android-build-template") {
			// Only the editor's export uses it.
		} else if (arg == "--scene") {
			if (!N) {
				return start_failed("Method/function failed. Returning: 1", "Missing scene path, aborting.");
			}
			r_args.scene_path = ResourceUID::ensure_path(N->get());
			E = N;
		} else if (arg.length() > 0 && arg[0] != '-' && r_args.positional.is_empty() && r_args.scene_path.is_empty()) {
			r_args.positional = arg;
			const String resolved = ResourceUID::ensure_path(arg);
			if (is_scene_extension(resolved)) {
				r_args.scene_path = resolved;
			}
		} else if (N) {
			bool consumed = true;
			if (arg == "-s" || arg == "--script") {
				r_args.script_path = N->get();
			} else if (arg == "--main-loop") {
				r_args.main_loop_type = N->get();
			} else if (arg == "--doctool") {
				r_args.doc_path = N->get();
				if (r_args.doc_path.begins_with("-")) {
					r_args.doc_path = ".";
					r_args.doc_implicit_path = true;
					consumed = false;
				}
			} else if (arg == "--qnscript-docs") {
				r_args.qnscript_docs_path = N->get();
			} else if (arg.begins_with("--export-")) {
				if (!r_editor && !p_found_project) {
					return start_failed("Condition \"!editor && !found_project\" is true. Returning: 1", "Please provide a valid project path when exporting, aborting.");
				}
				r_editor = true;
				r_args.export_preset = N->get();
			} else if (arg == "--patches") {
				// Read by the editor's export.
			} else {
				consumed = false;
			}
			if (consumed) {
				E = N;
			}
		} else if (arg.begins_with("--export-")) {
			return start_failed("Method/function failed. Returning: 1", "Missing export preset name, aborting.");
		} else if (arg == "--doctool") {
			r_args.doc_path = ".";
			r_args.doc_implicit_path = true;
		}
	}
	return 0;
}

// The one-shot tools, in their order of precedence; -1 when none was asked for.
static int run_tools(const StartArgs &p_args, bool p_dumps, bool p_validate, bool p_convert, bool p_convert_check) {
	if (!p_args.doc_path.is_empty() && p_args.qnscript_docs_path.is_empty()) {
		return tool_not_built("Class reference generation (--doctool)");
	}
	if (p_dumps) {
		return tool_not_built("The extension interface and API dump");
	}
	if (p_validate) {
		return tool_not_built("Extension API validation (--validate-extension-api)");
	}
	if (p_convert) {
		return tool_not_built("Project conversion (--convert-3to4)");
	}
	if (p_convert_check) {
		return tool_not_built("Project conversion check (--validate-conversion-3to4)");
	}
	return -1;
}

int Main::start() {
	// provisional: OS::benchmark_begin_measure("Startup", "Main::Start") once the OS keeps
	// benchmark measures.
	if (!_start_success) {
		main_report_error("start", "Condition \"!_start_success\" is true. Returning: 1");
		return 1;
	}
	get_frame_timer().init(OS::get_singleton()->get_ticks_usec());

	StartArgs args;
	const int arg_status = read_start_args(editor, project_manager, recovery_mode, found_project, args);
	if (arg_status != 0) {
		return arg_status;
	}

	uint64_t minimum_display_time = (int64_t)main_global_def(Variant::INT, "application/boot_splash/minimum_display_time", 0, PROPERTY_HINT_RANGE, "0,100,1,or_greater,suffix:ms");
	if (engine->is_editor_hint()) {
		minimum_display_time = 0;
	}

	const int tool_status = run_tools(args, dump_qnextension_interface || dump_qnextension_interface_json || dump_extension_api, validate_extension_api, args.converting_project, args.validating_converting_project);
	if (tool_status >= 0) {
		return tool_status;
	}

	if ((bool)main_setting("application/config/disable_project_settings_override")) {
		args.script_path = "";
		args.scene_path = "";
		args.main_loop_type = "";
	}

	if (args.script_path.is_empty() && args.scene_path.is_empty()) {
		const String main_scene = main_setting("application/run/main_scene");
		if (main_scene.begins_with("uid://")) {
			ResourceUID *uids = ResourceUID::get_singleton();
			const ResourceUID::ID id = uids->text_to_id(main_scene);
			if (editor || uids->has_id(id) || FileAccess::exists(ResourceUID::get_cache_file())) {
				args.scene_path = uids->get_id_path(id);
			} else {
				return alert_failed("Main scene's path could not be resolved from UID. Make sure the project is imported first. Aborting.");
			}
		} else {
			args.scene_path = main_scene;
		}
	}

	if (editor) {
		// The editor's scene tree and editor node come with the editor.
		return tool_not_built("The editor");
	}
	if (!project_manager && !cmdline_tool && args.script_path.is_empty() && args.scene_path.is_empty()) {
		return alert_failed("Couldn't detect whether to run the editor, the project manager or a specific project. Aborting.");
	}
	if (args.main_loop_type.is_empty()) {
		args.main_loop_type = main_setting("application/run/main_loop_type");
	}

	MainLoop *main_loop = nullptr;
	if (!args.script_path.is_empty()) {
		Ref<Script> script_res = ResourceLoader::load(args.script_path);
		if (script_res.is_null()) {
			return start_failed("Condition \"script_res.is_null()\" is true. Returning: 1", "Can't load script: " + args.script_path);
		}
		if (args.check_only) {
			return script_res->is_valid() ? 0 : 1;
		}
		if (!script_res->can_instantiate()) {
			return 1;
		}
		Object *obj = ClassDB::instantiate(script_res->get_instance_base_type());
		main_loop = Object::cast_to<MainLoop>(obj);
		if (!main_loop) {
			if (obj) {
				memdelete(obj);
			}
			return alert_failed(vformat("Can't load the script \"%s\" as it doesn't inherit from SceneTree or MainLoop.", args.script_path));
		}
		main_loop->set_script(script_res);
	} else if (!ClassDB::class_exists(args.main_loop_type) && ScriptServer::is_global_class(args.main_loop_type)) {
		const String script_path = ScriptServer::get_global_class_path(args.main_loop_type);
		Ref<Script> script_res = ResourceLoader::load(script_path);
		if (script_res.is_null()) {
			OS::get_singleton()->alert("Error: Could not load MainLoop script type: " + args.main_loop_type, "ALERT!");
			return start_failed("Method/function failed. Returning: 1", vformat("Could not load global class %s.", args.main_loop_type));
		}
		Object *obj = ClassDB::instantiate(script_res->get_instance_base_type());
		main_loop = Object::cast_to<MainLoop>(obj);
		if (!main_loop) {
			if (obj) {
				memdelete(obj);
			}
			OS::get_singleton()->alert("Error: Invalid MainLoop script base type: " + String(script_res->get_instance_base_type()), "ALERT!");
			return start_failed("Method/function failed. Returning: 1", vformat("The global class %s does not inherit from SceneTree or MainLoop.", args.main_loop_type));
		}
		main_loop->set_script(script_res);
	}
	if (!main_loop) {
		const String type = args.main_loop_type.is_empty() ? String("SceneTree") : args.main_loop_type;
		if (!ClassDB::class_exists(type)) {
			OS::get_singleton()->alert("Error: MainLoop type doesn't exist: " + type, "ALERT!");
			return 1;
		}
		Object *ml = ClassDB::instantiate(type);
		if (!ml) {
			return start_failed("Parameter \"ml\" is null.", "Can't instance MainLoop type.");
		}
		main_loop = Object::cast_to<MainLoop>(ml);
		if (!main_loop) {
			memdelete(ml);
			return start_failed("Method/function failed. Returning: 1", "Invalid MainLoop type.");
		}
	}

	OS::get_singleton()->set_main_loop(main_loop);
	// provisional: a SceneTree main loop is configured here (debug switches, sub-windows, custom
	// loaders, autoloads, editor, game scene, project manager) once the scene tree exists; other
	// main loops skip that set-up.
	// provisional: the built-in application icon is set on displays with FEATURE_ICON here.
	if (movie_writer) {
		// The movie has the project's viewport size, or the window override unless the viewport
		// itself is stretched.
		ProjectSettings *settings = ProjectSettings::get_singleton();
		Vector2i movie_size((int)settings->get_setting("display/window/size/viewport_width"), (int)settings->get_setting("display/window/size/viewport_height"));
		if (String(settings->get_setting("display/window/stretch/mode")) != "viewport") {
			const int width_override = settings->get_setting("display/window/size/window_width_override");
			const int height_override = settings->get_setting("display/window/size/window_height_override");
			if (width_override > 0) {
				movie_size.width = width_override;
			}
			if (height_override > 0) {
				movie_size.height = height_override;
			}
		}
		movie_writer->begin(movie_size, fixed_fps, Engine::get_singleton()->get_write_movie_path());
	}
	QNExtensionManager::get_singleton()->startup();

	// Keep the boot splash up for its minimum time; with none, handle the window's events once.
	if (minimum_display_time > 0) {
		OS *os = OS::get_singleton();
		int64_t remaining = (int64_t)minimum_display_time * 1000;
		uint64_t previous = os->get_ticks_usec();
		while (remaining > 0) {
			DisplayServer::get_singleton()->process_events();
			os->delay_usec(100);
			const uint64_t now = os->get_ticks_usec();
			remaining -= (int64_t)(now - previous);
			previous = now;
		}
	} else {
		DisplayServer::get_singleton()->process_events();
	}
	// provisional: the "Main::Start" measure is closed and OS::benchmark_dump() runs here.
	return 0;
}
