// The first phase's walk over the command line: forwarding to child processes, every option of
// the start-up vocabulary and its complaints.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "main/main_internal.h"
#include "servers/display/display_server.h"
#include "servers/xr/xr_server.h"

static void print_out(const String &p_text) {
	OS::get_singleton()->print("%s", p_text.utf8().get_data());
}

static Vector<String> display_driver_names() {
	Vector<String> names;
	for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
		names.push_back(DisplayServer::get_create_function_name(i));
	}
	return names;
}

void Main::_forward_argument(const String &p_arg, const List<String>::Element *p_next) {
	if (p_arg == "--debug" || p_arg == "--verbose" || p_arg == "--disable-crash-handler") {
		forwardable_cli_arguments[CLI_SCOPE_EDITOR].push_back(p_arg);
		forwardable_cli_arguments[CLI_SCOPE_RUN].push_back(p_arg);
	}
	if (p_arg == "--single-window" || p_arg == "--editor-pseudolocalization") {
		forwardable_cli_arguments[CLI_SCOPE_EDITOR].push_back(p_arg);
	}
	if (!p_next) {
		return;
	}
	if (p_arg == "--audio-driver" || p_arg == "--display-driver" || p_arg == "--rendering-method" || p_arg == "--rendering-driver" || p_arg == "--xr-mode" || p_arg == "-l" || p_arg == "--language") {
		forwardable_cli_arguments[CLI_SCOPE_EDITOR].push_back(p_arg);
		forwardable_cli_arguments[CLI_SCOPE_EDITOR].push_back(p_next->get());
	}
	if (p_arg == "--gpu-index") {
		forwardable_cli_arguments[CLI_SCOPE_EDITOR].push_back(p_arg);
		forwardable_cli_arguments[CLI_SCOPE_EDITOR].push_back(p_next->get());
		forwardable_cli_arguments[CLI_SCOPE_RUN].push_back(p_arg);
		forwardable_cli_arguments[CLI_SCOPE_RUN].push_back(p_next->get());
	}
}

// The options that take the next argument, with the complaint when it is missing.
struct ValueOption {
	const char *name;
	const char *missing;
};

static const ValueOption value_options[] = {
	{ "--audio-driver", "Missing audio driver argument, aborting.\n" },
	{ "--audio-output-latency", "Missing audio output latency argument, aborting.\n" },
	{ "--text-driver", "Missing text driver argument, aborting.\n" },
	{ "--display-driver", "Missing display driver argument, aborting.\n" },
	{ "--rendering-method", "Missing renderer name argument, aborting.\n" },
	{ "--rendering-driver", "Missing rendering driver argument, aborting.\n" },
	{ "--gpu-index", "Missing GPU index argument, aborting.\n" },
	{ "--tablet-driver", "Missing tablet driver argument, aborting.\n" },
	{ "--delta-smoothing", "Missing delta-smoothing argument, aborting.\n" },
	{ "--accessibility", "Missing accessibility mode argument, aborting.\n" },
	{ "--resolution", "Missing resolution argument, aborting.\n" },
	{ "--screen", "Missing screen argument, aborting.\n" },
	{ "--position", "Missing position argument, aborting.\n" },
	{ "--log-file", "Missing log file path argument, aborting.\n" },
	{ "-l", "Missing language argument, aborting.\n" },
	{ "--language", "Missing language argument, aborting.\n" },
	{ "--remote-fs", "Missing remote filesystem address, aborting.\n" },
	{ "--remote-fs-password", "Missing remote filesystem password, aborting.\n" },
	{ "--render-thread", "Missing render thread mode argument, aborting.\n" },
	{ "--debug-server", "Missing remote debug server uri, aborting.\n" },
	{ "--validate-extension-api", "Missing file to load argument after --validate-extension-api, aborting." },
	{ "--patches", "Missing comma-separated list of patches after --patches, aborting.\n" },
	{ "--qnscript-docs", "Missing relative or absolute path to project for --qnscript-docs, aborting.\n" },
	{ "--path", "Missing relative or absolute path, aborting.\n" },
	{ "--quit-after", "Missing number of iterations, aborting.\n" },
	{ "-b", "Missing list of breakpoints, aborting.\n" },
	{ "--breakpoints", "Missing list of breakpoints, aborting.\n" },
	{ "--max-fps", "Missing maximum FPS argument, aborting.\n" },
	{ "--frame-delay", "Missing frame delay argument, aborting.\n" },
	{ "--time-scale", "Missing time scale argument, aborting.\n" },
	{ "--main-pack", "Missing path to main pack file, aborting.\n" },
	{ "--remote-debug", "Missing remote debug host address, aborting.\n" },
	{ "--editor-pid", "Missing editor PID argument, aborting.\n" },
	{ "--fixed-fps", "Missing fixed-fps argument, aborting.\n" },
	{ "--write-movie", "Missing write-movie argument, aborting.\n" },
	{ "--xr-mode", "Missing --xr-mode argument, aborting.\n" },
	{ "--benchmark-file", "Missing <path> argument for --benchmark-file <path>.\n" },
	{ "--lsp-port", "Missing <port> argument for --lsp-port <port>.\n" },
	{ "--dap-port", "Missing <port> argument for --dap-port <port>.\n" },
	{ "--wid", "Missing <window_id> argument for --wid <window_id>.\n" },
};

static const char *missing_value_message(const String &p_arg) {
	for (const ValueOption &option : value_options) {
		if (p_arg == option.name) {
			return option.missing;
		}
	}
	return nullptr;
}

// Options that only set one start-up flag.
struct FlagOption {
	const char *name;
	bool *flag;
};

Error Main::_parse_command_line(List<String> &r_args, List<String> &r_main_args, List<String> &r_user_args, SetupLocals &r_locals) {
	OS *os = OS::get_singleton();
	const FlagOption flag_options[] = {
		{ "-w", &windowed_requested },
		{ "--windowed", &windowed_requested },
		{ "--single-window", &single_window },
		{ "-t", &always_on_top_requested },
		{ "--always-on-top", &always_on_top_requested },
		{ "--profiling", &debugger_profiling },
		{ "-e", &editor },
		{ "--editor", &editor },
		{ "-p", &project_manager },
		{ "--project-manager", &project_manager },
		{ "--recovery-mode", &recovery_mode },
		{ "--single-threaded-scene", &single_threaded_scene },
		{ "--debug-collisions", &debug_collisions },
		{ "--debug-paths", &debug_paths },
		{ "--debug-navigation", &debug_navigation },
		{ "--debug-avoidance", &debug_avoidance },
		{ "--debug-canvas-item-redraw", &debug_canvas_item_redraw },
		{ "--debug-mute-audio", &debug_mute_audio },
		{ "--disable-render-loop", &disable_render_loop },
		{ "--disable-vsync", &disable_vsync },
		{ "--print-fps", &print_fps },
		{ "--gpu-profile", &profile_gpu },
		{ "--skip-breakpoints", &r_locals.skip_breakpoints },
		{ "--ignore-error-breaks", &r_locals.ignore_error_breaks },
	};

	bool adding_user_args = false;
	List<String>::Element *I = r_args.front();
	while (I) {
		List<String>::Element *N = I->next();
		const String arg = I->get();

		if (arg.begins_with("-psn_")) {
			I = N;
			continue;
		}
		_forward_argument(arg, N);
		if (adding_user_args) {
			r_user_args.push_back(arg);
			I = N;
			continue;
		}

		// Every option that takes a value checks for it first; the value is then never parsed
		// as an argument of its own.
		const char *missing = missing_value_message(arg);
		if (missing && !N) {
			os->print("%s", missing);
			return ERR_INVALID_PARAMETER;
		}
		const String value = N ? N->get() : String();
		List<String>::Element *after_value = N ? N->next() : nullptr;

		bool is_flag = false;
		for (const FlagOption &option : flag_options) {
			if (arg == option.name) {
				*option.flag = true;
				is_flag = true;
				break;
			}
		}

		if (arg == "-h" || arg == "--help" || arg == "/?") {
			show_help = true;
			return ERR_HELP;
		} else if (arg == "--version") {
			print_line(make_version_string());
			return ERR_HELP;
		} else if (is_flag) {
			// Set above; a few of these options also stay for the later phases.
		} else if (arg == "-v" || arg == "--verbose") {
			os->set_stdout_verbose(true);
		} else if (arg == "-q" || arg == "--quiet") {
			r_locals.quiet_stdout = true;
		} else if (arg == "--no-header") {
			engine->print_header_enabled = false;
		} else if (arg == "--audio-driver") {
			const Vector<String> names = main_audio_driver_names();
			if (!names.has(value)) {
				print_out("Unknown audio driver '" + value + "', aborting.\nValid options are " + main_quoted_choice_list(names) + ".\n");
				return ERR_INVALID_PARAMETER;
			}
			r_locals.audio_driver = value;
			N = after_value;
		} else if (arg == "--audio-output-latency") {
			audio_output_latency = value.to_int();
			N = after_value;
		} else if (arg == "--text-driver") {
			text_driver = value;
			N = after_value;
		} else if (arg == "--display-driver") {
			const Vector<String> names = display_driver_names();
			if (!names.has(value)) {
				print_out("Unknown display driver '" + value + "', aborting.\nValid options are " + main_quoted_choice_list(names) + ".\n");
				return ERR_INVALID_PARAMETER;
			}
			display_driver = value;
			N = after_value;
		} else if (arg == "--rendering-method") {
			rendering_method = value;
			N = after_value;
		} else if (arg == "--rendering-driver") {
			rendering_driver = value;
			N = after_value;
		} else if (arg == "-f" || arg == "--fullscreen") {
			fullscreen_requested = true;
			window_mode = 3;
		} else if (arg == "-m" || arg == "--maximized") {
			maximized_requested = true;
			window_mode = 2;
		} else if (arg == "--gpu-index") {
			engine->gpu_idx = (int)value.to_int();
			N = after_value;
		} else if (arg == "--gpu-validation") {
			engine->use_validation_layers = true;
		} else if (arg == "--gpu-abort") {
			engine->abort_on_gpu_errors = true;
		} else if (arg == "--generate-spirv-debug-info") {
			engine->generate_spirv_debug_info = true;
		} else if (arg == "--extra-gpu-memory-tracking") {
			engine->extra_gpu_memory_tracking = true;
		} else if (arg == "--accurate-breadcrumbs") {
			engine->accurate_breadcrumbs = true;
		} else if (arg == "--tablet-driver") {
			tablet_driver = value;
			N = after_value;
		} else if (arg == "--delta-smoothing") {
			if (value == "enable") {
				os->set_delta_smoothing(true);
			} else if (value == "disable") {
				os->set_delta_smoothing(false);
			} else {
				os->print("Delta-smoothing argument not recognized, aborting.\n");
				return ERR_INVALID_PARAMETER;
			}
			r_locals.delta_smoothing_override = true;
			N = after_value;
		} else if (arg == "--accessibility") {
			if (value == "auto") {
				accessibility_mode = 0;
			} else if (value == "always") {
				accessibility_mode = 1;
			} else if (value == "disabled") {
				accessibility_mode = 2;
			} else {
				os->print("Accessibility mode argument not recognized, aborting.\n");
				return ERR_INVALID_PARAMETER;
			}
			accessibility_mode_given = true;
			N = after_value;
		} else if (arg == "--resolution") {
			if (!value.contains_char('x')) {
				print_out("Invalid resolution '" + value + "', it should be e.g. '1280x720'.\n");
				return ERR_INVALID_PARAMETER;
			}
			const int w = (int)value.get_slice("x", 0).to_int();
			const int h = (int)value.get_slice("x", 1).to_int();
			if (w <= 0 || h <= 0) {
				print_out("Invalid resolution '" + value + "', width and height must be above 0.\n");
				return ERR_INVALID_PARAMETER;
			}
			window_size = Vector2i(w, h);
			window_size_given = true;
			N = after_value;
		} else if (arg == "--screen") {
			init_screen = (int)value.to_int();
			screen_given = true;
			N = after_value;
		} else if (arg == "--position") {
			if (!value.contains_char(',')) {
				print_out("Invalid position '" + value + "', it should be e.g. '80,128'.\n");
				return ERR_INVALID_PARAMETER;
			}
			init_position = Vector2((real_t)value.get_slice(",", 0).to_int(), (real_t)value.get_slice(",", 1).to_int());
			window_position_given = true;
			N = after_value;
		} else if (arg == "--headless") {
			r_locals.audio_driver = "Dummy";
			display_driver = "headless";
		} else if (arg == "--embedded") {
			display_driver = "embedded";
		} else if (arg == "--log-file") {
			log_file = value;
			N = after_value;
		} else if (arg == "-l" || arg == "--language") {
			locale = value;
			N = after_value;
		} else if (arg == "--remote-fs") {
			r_locals.remote_fs_address = value;
			N = after_value;
		} else if (arg == "--remote-fs-password") {
			r_locals.remote_fs_password = value;
			N = after_value;
		} else if (arg == "--render-thread") {
			if (value == "safe") {
				r_locals.render_thread_mode = 0;
			} else if (value == "unsafe") {
				os->print("The --render-thread unsafe option is unsupported in Quarn 4 and will be removed.\n");
				r_locals.render_thread_mode = 0;
			} else if (value == "separate") {
				r_locals.render_thread_mode = 1;
			} else {
				os->print("Unknown render thread mode, aborting.\n");
				os->print("Valid options are 'unsafe', 'safe' and 'separate'.\n");
				return ERR_INVALID_PARAMETER;
			}
			N = after_value;
		} else if (arg == "--debug-server") {
			if (value.find("://") == -1) {
				os->print("Invalid debug server uri. It should be of the form <protocol>://<bind_address>:<port>.\n");
				return ERR_INVALID_PARAMETER;
			}
			debug_server_uri = value;
			N = after_value;
		} else if (arg == "--build-solutions") {
			build_solutions = true;
			editor = true;
			cmdline_tool = true;
		} else if (arg == "--dump-qnextension-interface" || arg == "--dump-qnextension-interface-json" || arg == "--dump-extension-api" || arg == "--dump-extension-api-with-docs") {
			editor = true;
			cmdline_tool = true;
			if (arg == "--dump-qnextension-interface") {
				dump_qnextension_interface = true;
				print_line("Dumping QNExtension interface header file");
			} else if (arg == "--dump-qnextension-interface-json") {
				dump_qnextension_interface_json = true;
				print_line("Dumping QNExtension interface json file");
			} else if (arg == "--dump-extension-api") {
				dump_extension_api = true;
				print_line("Dumping Extension API");
			} else {
				dump_extension_api = true;
				extension_api_with_docs = true;
				print_line("Dumping Extension API including documentation");
			}
			r_main_args.push_back(arg);
		} else if (arg == "--validate-extension-api") {
			editor = true;
			cmdline_tool = true;
			validate_extension_api = true;
			r_main_args.push_back(arg);
			validate_extension_api_file = value;
			N = after_value;
		} else if (arg == "--import") {
			editor = true;
			cmdline_tool = true;
			wait_for_import = true;
			quit_after = 1;
		} else if (arg == "--export-release" || arg == "--export-debug" || arg == "--export-pack" || arg == "--export-patch") {
			editor = true;
			cmdline_tool = true;
			wait_for_import = true;
			r_main_args.push_back(arg);
		} else if (arg == "--patches") {
			r_main_args.push_back(arg);
			r_main_args.push_back(value);
			N = after_value;
		} else if (arg == "--export") {
			os->print("The Quarn 3 --export option was changed to more explicit --export-release / --export-debug / --export-pack options.\nSee the --help output for details.\n");
			return ERR_INVALID_PARAMETER;
		} else if (arg == "--convert-3to4" || arg == "--validate-conversion-3to4") {
			cmdline_tool = true;
			r_main_args.push_back(arg);
			// The limits are read from the following words but not consumed: they stay ordinary
			// arguments too.
			if (N && !N->get().begins_with("-")) {
				if (itos(N->get().to_int()) == N->get()) {
					convert_max_file_kb = (int)N->get().to_int();
				}
				if (N->next() && !N->next()->get().begins_with("-")) {
					if (itos(N->next()->get().to_int()) == N->next()->get()) {
						convert_max_line_size = (int)N->next()->get().to_int();
					}
				}
			}
		} else if (arg == "--doctool") {
			cmdline_tool = true;
			r_locals.audio_driver = "Dummy";
			display_driver = "headless";
			r_main_args.push_back(arg);
		} else if (arg == "--qnscript-docs") {
			r_locals.project_path = value;
			r_main_args.push_back(arg);
			r_main_args.push_back(value);
			quit_after = 1;
			N = after_value;
		} else if (arg == "--path") {
			if (os->set_cwd(value) != OK) {
				print_out("Invalid project path specified: \"" + value + "\", aborting.\n");
				return ERR_INVALID_PARAMETER;
			}
			N = after_value;
		} else if (arg == "--quit") {
			quit_after = 1;
			wait_for_import = true;
		} else if (arg == "--quit-after") {
			quit_after = value.to_int();
			N = after_value;
		} else if (arg.ends_with("project.quarn")) {
			String folder = ".";
			const int sep = MAX(arg.rfind("/"), arg.rfind("\\"));
			if (sep >= 0) {
				folder = arg.substr(0, sep);
			}
			if (os->set_cwd(folder) != OK) {
				r_locals.project_path = folder;
			}
			editor = true;
		} else if (arg == "-b" || arg == "--breakpoints") {
			r_locals.breakpoints = value.split(",");
			N = after_value;
		} else if (arg == "--max-fps") {
			max_fps = (int)value.to_int();
			N = after_value;
		} else if (arg == "--frame-delay") {
			frame_delay = (int)value.to_int();
			N = after_value;
		} else if (arg == "--time-scale") {
			engine->set_time_scale(value.to_float());
			N = after_value;
		} else if (arg == "--main-pack") {
			r_locals.main_pack = value;
			N = after_value;
		} else if (arg == "-d" || arg == "--debug") {
			r_locals.debug_uri = "local://";
			os->set_stdout_debug_enabled(true);
		} else if (arg == "--debug-stringnames") {
			// provisional: StringName's allocation report is switched on here once the name
			// table keeps one.
		} else if (arg == "--remote-debug") {
			if (value.find("://") == -1) {
				os->print("Invalid debug host address, it should be of the form <protocol>://<host/IP>:<port>.\n");
				return ERR_INVALID_PARAMETER;
			}
			r_locals.debug_uri = value;
			N = after_value;
		} else if (arg == "--editor-pid") {
			editor_pid = value.to_int();
			N = after_value;
		} else if (arg == "--fixed-fps") {
			fixed_fps = (int)value.to_int();
			N = after_value;
		} else if (arg == "--write-movie") {
			engine->set_write_movie_path(value);
			if (fixed_fps == -1) {
				fixed_fps = 60;
			}
			os->set_writing_movie(true);
			N = after_value;
		} else if (arg == "--editor-pseudolocalization") {
			editor_pseudolocalization = true;
			r_main_args.push_back(arg);
		} else if (arg == "--disable-crash-handler") {
			os->disable_crash_handler();
		} else if (arg == "--xr-mode") {
			const String mode = value.to_lower();
			if (mode != "default" && mode != "off" && mode != "on") {
				print_out("Unknown --xr-mode argument \"" + mode + "\", aborting.\n");
				return ERR_INVALID_PARAMETER;
			}
			XRServer::set_xr_mode(mode == "off" ? XRServer::XR_MODE_OFF : (mode == "on" ? XRServer::XR_MODE_ON : XRServer::XR_MODE_DEFAULT));
			N = after_value;
		} else if (arg == "--benchmark" || arg == "--benchmark-file") {
			// provisional: OS::set_use_benchmark(true) and, for the file form,
			// OS::set_benchmark_file(value) once the OS keeps benchmark measures.
			if (arg == "--benchmark-file") {
				N = after_value;
			}
		} else if (arg == "--lsp-port" || arg == "--dap-port") {
			const int64_t port = value.to_int();
			if (port < 0 || port > 65535) {
				os->print("<port> argument for %s <port> must be between 0 and 65535.\n", arg.utf8().get_data());
				return ERR_INVALID_PARAMETER;
			}
			if (arg == "--lsp-port") {
				QNScriptLanguageServer::port_override = (int)port;
			} else {
				DebugAdapterServer::port_override = (int)port;
			}
			N = after_value;
		} else if (arg == "--wid") {
			const int64_t id = value.to_int();
			if (id == 0) {
				os->print("<window_id> argument for --wid <window_id> must be different then 0.\n");
				return ERR_INVALID_PARAMETER;
			}
			parent_window_id = id;
			os->set_embedded_in_editor(true);
			engine->set_embedded_in_editor(true);
			N = after_value;
		} else if (arg == "--" || arg == "++") {
			adding_user_args = true;
		} else {
			r_main_args.push_back(arg);
		}
		I = N;
	}

	if (editor && project_manager) {
		os->print("Error: Command line arguments implied opening both editor and project manager, which is not possible. Aborting.\n");
		return ERR_INVALID_PARAMETER;
	}
	return OK;
}
