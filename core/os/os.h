// The operating-system layer's abstract base: one instance per process, made by the platform entry point.
//
// The base owns what is the same on every platform: the command line, the output switches and the
// composite logger every printed line and error report flows through, the exit code and restart
// request, low-processor mode and frame pacing, feature-tag answers, the per-project user data
// folder name and safe folder names. Every platform-dependent operation is either pure or has a
// neutral default. A platform subclass implements the pure operations and may replace the logger:
//
//     class OS_Platform : public OS {
//     public:
//         OS_Platform() { _set_logger(memnew(CompositeLogger(platform_loggers))); }
//         void initialize() override;
//         ...
//     };
#pragma once

#include "core/error/error_list.h"
#include "core/io/logger.h"
#include "core/io/remote_filesystem_client.h"
#include "core/os/mutex.h"
#include "core/string/ustring.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"

class Dictionary;
class MainLoop;
class StringName;
class Variant;
struct Rect2;
struct Vector2;

class OS {
public:
	typedef int64_t ProcessID;

	// What a standard stream is connected to.
	enum StdHandleType {
		STD_HANDLE_INVALID,
		STD_HANDLE_CONSOLE,
		STD_HANDLE_FILE,
		STD_HANDLE_PIPE,
		STD_HANDLE_UNKNOWN,
	};

	// Well-known user folders.
	enum SystemDir {
		SYSTEM_DIR_DESKTOP,
		SYSTEM_DIR_DCIM,
		SYSTEM_DIR_DOCUMENTS,
		SYSTEM_DIR_DOWNLOADS,
		SYSTEM_DIR_MOVIES,
		SYSTEM_DIR_MUSIC,
		SYSTEM_DIR_PICTURES,
		SYSTEM_DIR_RINGTONES,
	};

	// The GPU texture family the platform imports by default.
	enum PreferredTextureFormat {
		PREFERRED_TEXTURE_FORMAT_S3TC_BPTC,
		PREFERRED_TEXTURE_FORMAT_ETC2_ASTC,
	};

	// The system clock broken down; month 1 to 12, weekday 0 (Sunday) to 6.
	struct DateTime {
		int64_t year = 0;
		uint8_t month = 0;
		uint8_t day = 0;
		uint8_t weekday = 0;
		uint8_t hour = 0;
		uint8_t minute = 0;
		uint8_t second = 0;
		bool dst = false;
	};

	// The local time zone: offset from UTC in minutes (positive east of UTC) and its name.
	struct TimeZoneInfo {
		int bias = 0;
		String name;
	};

	// What the extension loader passes when it opens a library.
	struct QNExtensionData {
		// Write the path really opened back into resolved_path_out.
		bool also_update_path = false;
		String *resolved_path_out = nullptr;
		bool in_editor = false;
		Vector<String> *dependency_paths = nullptr;
	};

private:
	static inline OS *singleton = nullptr;

	String execpath;
	List<String> cmdline;
	List<String> user_args;
	bool low_processor_usage_mode = false;
	int low_processor_usage_mode_sleep_usec = 10000;
	bool delta_smoothing_enabled = false;
	bool stdout_verbose = false;
	bool stdout_debug_enabled = false;
	int exit_code = 0;
	bool allow_hidpi = false;
	bool allow_per_pixel_transparency = false;
	bool stdout_enabled = true;
	bool stderr_enabled = true;
	bool writing_movie = false;
	bool in_editor = false;
	bool embedded_in_editor = false;

	CompositeLogger *logger = nullptr;

	bool restart_on_exit = false;
	List<String> restart_commandline;

	String current_rendering_driver_name;
	String current_rendering_method;
	bool gles_over_gl = false;

	RemoteFilesystemClient default_rfs;

	bool (*has_server_feature_callback)(const String &p_feature) = nullptr;

	bool silent_crash_exit = false;

	// The sleep the frame-pacing operations add on top of the engine's fixed frame delay.
	uint64_t _get_dynamic_frame_delay(bool p_can_draw) const;

protected:
	// Target time in microseconds of the next frame; only the main loop's thread moves it.
	static inline uint64_t target_ticks = 0;

	// Deletes the current composite (and its loggers) and takes ownership of the new one.
	void _set_logger(CompositeLogger *p_logger);

public:
	static OS *get_singleton() { return singleton; }

	// Platform start-up and shut-down.
	virtual void initialize() = 0;
	virtual void initialize_joypads() = 0;
	virtual void set_main_loop(MainLoop *p_main_loop) = 0;
	virtual void delete_main_loop() = 0;
	virtual void finalize() = 0;
	virtual void finalize_core() = 0;

	// Stores the executable path (UTF-8) and copies of both argument lists.
	virtual void set_cmdline(const char *p_execpath, const List<String> &p_args, const List<String> &p_user_args);

	// Feature tags only the platform can answer.
	virtual bool _check_internal_feature_support(const String &p_feature) = 0;

	virtual Vector<String> get_video_adapter_driver_info() const = 0;
	// When true, the rendering device ranks an integrated GPU above a discrete one.
	virtual bool prefers_integrated_gpu() const { return false; }

	// One line of standard input without its line break; empty at end of input.
	virtual String get_stdin_string(int64_t p_buffer_size = 1024) = 0;
	virtual Vector<uint8_t> get_stdin_buffer(int64_t p_buffer_size = 1024) = 0;
	virtual StdHandleType get_stdin_type() const { return STD_HANDLE_UNKNOWN; }
	virtual StdHandleType get_stdout_type() const { return STD_HANDLE_UNKNOWN; }
	virtual StdHandleType get_stderr_type() const { return STD_HANDLE_UNKNOWN; }

	// Fills the buffer from the system's secure random source.
	virtual Error get_entropy(uint8_t *r_buffer, int p_bytes) = 0;

	virtual String get_system_ca_certificates() { return String(); }

	// Fits an image into the window keeping its aspect ratio, centred.
	virtual Rect2 calculate_boot_screen_rect(const Vector2 &p_window_size, const Vector2 &p_imgrect_size) const;

	// Shows a message the user must see; the base writes "title: text" to standard error,
	// bypassing the loggers and the output switches. Platforms show a dialog instead.
	virtual void alert(const String &p_alert, const String &p_title);

	// The MIDI driver's connected input names; without a driver, a report and an empty list.
	virtual Vector<String> get_connected_midi_inputs();
	// Ask the MIDI driver to connect or disconnect its inputs; without one, a report.
	virtual void open_midi_inputs();
	virtual void close_midi_inputs();

	virtual Error open_dynamic_library(const String &p_path, void *&p_library_handle, QNExtensionData *p_data = nullptr) {
		(void)p_path;
		(void)p_library_handle;
		(void)p_data;
		return ERR_UNAVAILABLE;
	}
	virtual Error close_dynamic_library(void *p_library_handle) {
		(void)p_library_handle;
		return ERR_UNAVAILABLE;
	}
	virtual Error get_dynamic_library_symbol_handle(void *p_library_handle, const String &p_name, void *&p_symbol_handle, bool p_optional = false) {
		(void)p_library_handle;
		(void)p_name;
		(void)p_symbol_handle;
		(void)p_optional;
		return ERR_UNAVAILABLE;
	}

	// In low-processor mode every frame ends with a sleep of the given length.
	virtual void set_low_processor_usage_mode(bool p_enabled) { low_processor_usage_mode = p_enabled; }
	virtual bool is_in_low_processor_usage_mode() const { return low_processor_usage_mode; }
	virtual void set_low_processor_usage_mode_sleep_usec(int p_usec) { low_processor_usage_mode_sleep_usec = p_usec; }
	virtual int get_low_processor_usage_mode_sleep_usec() const { return low_processor_usage_mode_sleep_usec; }

	virtual Vector<String> get_system_fonts() const { return Vector<String>(); }
	virtual String get_system_font_path(const String &p_font_name, int p_weight = 400, int p_stretch = 100, bool p_italic = false) const {
		(void)p_font_name;
		(void)p_weight;
		(void)p_stretch;
		(void)p_italic;
		return String();
	}
	virtual Vector<String> get_system_font_path_for_text(const String &p_font_name, const String &p_text, const String &p_locale = String(), const String &p_script = String(), int p_weight = 400, int p_stretch = 100, bool p_italic = false) const {
		(void)p_font_name;
		(void)p_text;
		(void)p_locale;
		(void)p_script;
		(void)p_weight;
		(void)p_stretch;
		(void)p_italic;
		return Vector<String>();
	}

	virtual String get_executable_path() const { return execpath; }

	// Runs a program to its end; with r_pipe its standard output (and standard error when asked)
	// is collected there, under p_pipe_mutex when given.
	virtual Error execute(const String &p_path, const List<String> &p_arguments, String *r_pipe = nullptr, int *r_exitcode = nullptr, bool p_read_stderr = false, Mutex *p_pipe_mutex = nullptr, bool p_open_console = false) = 0;
	// Starts a program connected by pipes; the base has none to offer.
	virtual Dictionary execute_with_pipe(const String &p_path, const List<String> &p_arguments, bool p_blocking = true);
	// Starts a program without waiting for it.
	virtual Error create_process(const String &p_path, const List<String> &p_arguments, ProcessID *r_child_id = nullptr, bool p_open_console = false) = 0;
	// Starts another instance of this executable.
	virtual Error create_instance(const List<String> &p_arguments, ProcessID *r_child_id = nullptr) { return create_process(get_executable_path(), p_arguments, r_child_id); }
	virtual Error open_with_program(const String &p_program_path, const List<String> &p_paths) { return create_process(p_program_path, p_paths); }
	virtual Error kill(const ProcessID &p_pid) = 0;
	virtual int get_process_id() const { return -1; }
	virtual bool is_process_running(const ProcessID &p_pid) const = 0;
	virtual int get_process_exit_code(const ProcessID &p_pid) const = 0;
	// Handheld devices vibrate; the base has no motor.
	virtual void vibrate_handheld(int p_duration_ms = 500, float p_amplitude = -1.0) {
		(void)p_duration_ms;
		(void)p_amplitude;
	}

	virtual Error shell_open(const String &p_uri) {
		(void)p_uri;
		return ERR_UNAVAILABLE;
	}
	virtual Error set_cwd(const String &p_cwd) {
		(void)p_cwd;
		return ERR_CANT_OPEN;
	}
	virtual String get_cwd() const { return "."; }

	virtual bool has_environment(const String &p_var) const = 0;
	virtual String get_environment(const String &p_var) const = 0;
	virtual void set_environment(const String &p_var, const String &p_value) const = 0;
	virtual void unset_environment(const String &p_var) const = 0;
	// Takes over the environment of the user's login shell where the platform starts without it.
	virtual void load_shell_environment() const {}

	virtual String get_name() const = 0;
	// The name in lower case, used as the platform's feature tag.
	virtual String get_identifier() const;
	virtual String get_distribution_name() const = 0;
	virtual String get_version() const = 0;
	virtual String get_version_alias() const { return get_version(); }
	virtual List<String> get_cmdline_args() const { return cmdline; }
	virtual List<String> get_cmdline_user_args() const { return user_args; }
	virtual List<String> get_cmdline_platform_args() const { return List<String>(); }
	virtual String get_model_name() const { return "GenericDevice"; }

	virtual MainLoop *get_main_loop() const = 0;

	// Gives up the rest of the calling thread's time slice where the platform allows it.
	virtual void yield() {}

	virtual DateTime get_datetime(bool p_utc = false) const = 0;
	virtual TimeZoneInfo get_time_zone_info() const = 0;
	// Seconds since 1970-01-01 00:00:00 UTC.
	virtual double get_unix_time() const { return 0.0; }

	virtual void delay_usec(uint32_t p_usec) const = 0;
	// Sleeps for the frame delay: the engine's fixed delay, then the dynamic delay (low-processor
	// sleep, frame-rate cap) measured against a target that never drifts more than one delay
	// from the present.
	virtual void add_frame_delay(bool p_can_draw, bool p_wake_for_events);
	// The delay in microseconds that the caller should wait before the next frame.
	virtual uint64_t get_frame_delay(bool p_can_draw) const;

	// Microseconds since engine start, from a monotonic clock.
	virtual uint64_t get_ticks_usec() const = 0;
	uint64_t get_ticks_msec() const { return get_ticks_usec() / 1000; }

	virtual bool is_userfs_persistent() const { return true; }

	// When set, the crash handler ends the process at once with exit code 0.
	virtual void set_silent_crash_exit() { silent_crash_exit = true; }
	virtual bool is_silent_crash_exit() const { return silent_crash_exit; }

	// Conversions between text and a named system encoding.
	virtual String multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const;
	virtual Vector<uint8_t> string_to_multibyte(const String &p_encoding, const String &p_string) const;

	virtual void disable_crash_handler() {}
	virtual bool is_disable_crash_handler() const { return false; }
	virtual void initialize_debugging() {}

	// The engine's own allocation counters, in bytes.
	virtual uint64_t get_static_memory_usage() const;
	virtual uint64_t get_static_memory_peak_usage() const;
	// "physical", "free", "available" and "stack" in bytes; -1 where unknown.
	virtual Dictionary get_memory_info() const;

	virtual String get_locale() const { return "en"; }
	// The language part of the locale: "en_US" gives "en", "fil_PH" gives "fil".
	String get_locale_language() const;

	// Where a pack appended to the executable starts; 0 for none.
	virtual int64_t get_embedded_pck_offset() const { return 0; }

	// The engine's folder name inside the platform's data, config and cache folders.
	virtual String get_quarn_dir_name() const;
	virtual String get_data_path() const { return "."; }
	virtual String get_config_path() const { return "."; }
	virtual String get_cache_path() const { return "."; }
	virtual String get_temp_path() const { return "."; }
	virtual String get_bundle_resource_dir() const { return "."; }
	virtual String get_bundle_icon_path() const { return String(); }
	virtual String get_bundle_icon_name() const { return String(); }

	// Maps a folder relative to the platform's data folder to an absolute one.
	virtual String get_user_data_dir(const String &p_user_dir) const;
	// The per-project folder for "user://" data, named after the project settings.
	virtual String get_user_data_dir() const;

	// The project's resource folder, as the settings registry knows it.
	virtual String get_resource_dir() const;

	virtual String get_system_dir(SystemDir p_dir, bool p_shared_storage = true) const;

	// Creates the user data folder with its missing parents when it does not exist.
	void ensure_user_data_dir();
	// The empty file whose presence at start-up tells that the last run did not end cleanly;
	// not made in recovery mode.
	void create_lock_file();
	void remove_lock_file();

	virtual Error move_to_trash(const String &p_path) {
		(void)p_path;
		return FAILED;
	}

	virtual int get_exit_code() const { return exit_code; }
	virtual void set_exit_code(int p_code) { exit_code = p_code; }

	// The number of hardware threads that the system reports.
	virtual int get_processor_count() const;
	virtual String get_processor_name() const { return String(); }
	// The worker thread pool's size when the project does not set one.
	virtual int get_default_worker_count() const { return get_processor_count(); }

	virtual String get_unique_id() const { return String(); }

	virtual bool is_sandboxed() const { return false; }
	virtual bool request_permission(const String &p_name) {
		(void)p_name;
		return true;
	}
	virtual bool request_permissions() { return true; }
	virtual Vector<String> get_granted_permissions() const { return Vector<String>(); }
	virtual void revoke_granted_permissions() {}

	// Mirrors the project from an editor's file server; r_project_path becomes the mirror's root.
	virtual Error setup_remote_filesystem(const String &p_server_host, int p_port, const String &p_password, String &r_project_path);

	virtual PreferredTextureFormat get_preferred_texture_format() const { return PREFERRED_TEXTURE_FORMAT_S3TC_BPTC; }

	// Called by the extension manager when it loads extensions.
	virtual void load_platform_extensions() {}

	// Whether the display server may try a driver at all before it falls back to another;
	// platforms that know a driver cannot start there answer false.
	virtual bool can_create_rendering_device(const String &p_display_driver) const {
		(void)p_display_driver;
		return true;
	}
	virtual bool can_create_gl_context(const String &p_display_driver) const {
		(void)p_display_driver;
		return true;
	}

	// Writes a formatted piece to the loggers, unless standard output is switched off.
	void print(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// The same as print: callers have already turned rich markup into terminal escapes.
	void print_rich(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// Writes a formatted error piece to the loggers, unless standard error is switched off.
	void printerr(const char *p_format, ...) __attribute__((format(printf, 2, 3)));
	// Hands one error report to the loggers, unless standard error is switched off.
	void print_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, Logger::ErrorType p_type = Logger::ERR_ERROR, const ScriptBacktraces &p_script_backtraces = ScriptBacktraces());

	// Adds a logger to the composite (creating one if needed); the composite takes ownership.
	void add_logger(Logger *p_logger);

	// A copy of the name fit to be one folder name (or, with p_allow_paths, a relative path):
	// characters that file systems refuse become "-", trailing dots are removed.
	String get_safe_dir_name(const String &p_dir_name, bool p_allow_paths = false) const;

	// Answers a feature tag: build and platform tags first, then the server layer, then the
	// project's custom features.
	bool has_feature(const String &p_feature);
	void set_has_server_feature_callback(bool (*p_callback)(const String &p_feature)) { has_server_feature_callback = p_callback; }

	// The clean-up code starts the new process after the main loop ends.
	void set_restart_on_exit(bool p_restart, const List<String> &p_restart_arguments);
	bool is_restart_on_exit_set() const { return restart_on_exit; }
	List<String> get_restart_on_exit_arguments() const { return restart_commandline; }

	bool is_stdout_verbose() const { return stdout_verbose; }
	void set_stdout_verbose(bool p_enabled) { stdout_verbose = p_enabled; }
	bool is_stdout_debug_enabled() const { return stdout_debug_enabled; }
	void set_stdout_debug_enabled(bool p_enabled) { stdout_debug_enabled = p_enabled; }
	bool is_stdout_enabled() const { return stdout_enabled; }
	void set_stdout_enabled(bool p_enabled) { stdout_enabled = p_enabled; }
	bool is_stderr_enabled() const { return stderr_enabled; }
	void set_stderr_enabled(bool p_enabled) { stderr_enabled = p_enabled; }
	void set_delta_smoothing(bool p_enabled) { delta_smoothing_enabled = p_enabled; }
	bool is_delta_smoothing_enabled() const { return delta_smoothing_enabled; }

	// Written by the start-up code and the display server.
	bool is_hidpi_allowed() const { return allow_hidpi; }
	void set_hidpi_allowed(bool p_allowed) { allow_hidpi = p_allowed; }
	bool is_per_pixel_transparency_allowed() const { return allow_per_pixel_transparency; }
	void set_per_pixel_transparency_allowed(bool p_allowed) { allow_per_pixel_transparency = p_allowed; }
	bool is_writing_movie() const { return writing_movie; }
	void set_writing_movie(bool p_writing) { writing_movie = p_writing; }
	bool is_in_editor() const { return in_editor; }
	void set_in_editor(bool p_in_editor) { in_editor = p_in_editor; }
	bool is_embedded_in_editor() const { return embedded_in_editor; }
	void set_embedded_in_editor(bool p_embedded) { embedded_in_editor = p_embedded; }
	String get_current_rendering_driver_name() const { return current_rendering_driver_name; }
	void set_current_rendering_driver_name(const String &p_driver_name) { current_rendering_driver_name = p_driver_name; }
	String get_current_rendering_method() const { return current_rendering_method; }
	void set_current_rendering_method(const String &p_name) { current_rendering_method = p_name; }
	bool is_gles_over_gl() const { return gles_over_gl; }
	void set_gles_over_gl(bool p_enabled) { gles_over_gl = p_enabled; }

	// Modifier shortcuts show the command key rather than control.
	static bool prefer_meta_over_ctrl() { return true; }

	OS();
	virtual ~OS();
};

// Whether the calling thread may touch the scene tree; false in every new thread until it is set.
bool is_current_thread_safe_for_nodes();
void set_current_thread_safe_for_nodes(bool p_safe);
