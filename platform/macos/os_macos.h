// The macOS OS objects: the shared OS_MacOS and the three ways of running the engine.
//
// main() picks one: OS_MacOS_NSApp (an application whose run loop drives the frames),
// OS_MacOS_Headless (command-line runs, a polling loop) or OS_MacOS_Embedded (a game shown in the
// editor's window, a polling loop over the embedded display server), then calls run():
//
//     OS_MacOS *os = memnew(OS_MacOS_Headless(exec_path, argc, argv));
//     os->run();
//     const int code = os->get_exit_code();
//     memdelete(os);
#pragma once

#include "drivers/coreaudio/audio_driver_coreaudio.h"
#include "drivers/coremidi/midi_driver_coremidi.h"
#include "drivers/unix/os_unix.h"
#include "platform/macos/crash_handler_macos.h"

class JoypadSDL;
namespace standin {
struct RunLoopTimer;
struct RunLoopObserver;
} // namespace standin

class OS_MacOS : public OS_Unix {
	friend struct OSMacOSTestAccess;

protected:
	AudioDriverCoreAudio audio_driver;
	MIDIDriverCoreMidi midi_driver;
	CrashHandler crash_handler;

	List<String> platform_args;

	const char *exec_path = nullptr;
	int arg_count = 0;
	char **arg_values = nullptr;

	JoypadSDL *joypads = nullptr;
	MainLoop *main_loop = nullptr;
	standin::RunLoopTimer *frame_delay_timer = nullptr;

public:
	// The options that make main() choose the headless OS object and that create_instance runs
	// without a bundle.
	static constexpr const char *headless_args[] = { "--headless", "-h", "--help", "/?", "--version", "--dump-qnextension-interface", "--dump-extension-api", "--dump-qnextension-interface-json", "--dump-extension-api-with-docs", "--validate-extension-api", "--convert-3to4", "--validate-conversion-3to4", "--doctool", "--test" };

	void initialize() override;
	void initialize_core() override;
	void initialize_joypads() override;
	void set_main_loop(MainLoop *p_main_loop) override;
	void delete_main_loop() override;
	void finalize() override;

	bool _check_internal_feature_support(const String &p_feature) override;

	String get_system_ca_certificates() override;
	void alert(const String &p_alert, const String &p_title) override;

	Error open_dynamic_library(const String &p_path, void *&p_library_handle, QNExtensionData *p_data = nullptr) override;

	String get_executable_path() const override;
	Error create_process(const String &p_path, const List<String> &p_arguments, ProcessID *r_child_id = nullptr, bool p_open_console = false) override;
	Error create_instance(const List<String> &p_arguments, ProcessID *r_child_id = nullptr) override;
	Error open_with_program(const String &p_program_path, const List<String> &p_paths) override;
	bool is_process_running(const ProcessID &p_pid) const override;

	Error shell_open(const String &p_uri) override;
	virtual Error shell_show_in_file_manager(String p_path, bool p_open_folder);
	void load_shell_environment() const override;

	String get_name() const override { return "macOS"; }
	String get_distribution_name() const override { return get_name(); }
	String get_version() const override;
	String get_version_alias() const override;

	List<String> get_cmdline_platform_args() const override { return platform_args; }
	String get_model_name() const override;

	MainLoop *get_main_loop() const override { return main_loop; }

	void add_frame_delay(bool p_can_draw, bool p_wake_for_events) override;

	void disable_crash_handler() override { crash_handler.disable(); }
	bool is_disable_crash_handler() const override { return crash_handler.is_disabled(); }

	String get_locale() const override;
	String get_quarn_dir_name() const override;
	String get_data_path() const override;
	String get_config_path() const override;
	String get_cache_path() const override;
	String get_temp_path() const override;
	String get_bundle_resource_dir() const override;
	String get_bundle_icon_path() const override;
	String get_bundle_icon_name() const override;
	String get_system_dir(SystemDir p_dir, bool p_shared_storage = true) const override;
	Error move_to_trash(const String &p_path) override;
	String get_processor_name() const override;
	String get_unique_id() const override;
	bool is_sandboxed() const override;
	bool request_permission(const String &p_name) override;
	Vector<String> get_granted_permissions() const override;
	void revoke_granted_permissions() override;

	PreferredTextureFormat get_preferred_texture_format() const override { return PREFERRED_TEXTURE_FORMAT_S3TC_BPTC; }

	virtual void set_cmdline_platform_args(const List<String> &p_args) { platform_args = p_args; }
	// Runs the engine until it ends; the exit code is then in get_exit_code().
	virtual void run() = 0;

	// Whether a debugger traces this process.
	bool is_debugger_attached();
	// Shows the pid and waits up to p_msec for a debugger to attach; 0 returns at once.
	void wait_for_debugger(uint32_t p_msec);

	OS_MacOS(const char *p_execpath, int p_argc, char **p_argv);
	~OS_MacOS() override;
};

// The normal application: AppKit's run loop drives the frames.
class OS_MacOS_NSApp : public OS_MacOS {
	bool terminate_requested = false;
	bool setup_done = false;
	standin::RunLoopObserver *run_loop_observer = nullptr;

	// Removes the frame observer and ends the application.
	void _terminate();

public:
	void run() override;
	// Set-up, start and the frame observer; the application delegate calls it once launched.
	void start_main();
	void terminate() { _terminate(); }
	// The application's last step before the process exits.
	void cleanup();

	OS_MacOS_NSApp(const char *p_execpath, int p_argc, char **p_argv);
	~OS_MacOS_NSApp() override;
};

// Command-line runs without a window: a polling loop.
class OS_MacOS_Headless : public OS_MacOS {
public:
	void run() override;

	OS_MacOS_Headless(const char *p_execpath, int p_argc, char **p_argv);
	~OS_MacOS_Headless() override {}
};

// A game shown inside the editor's window: a polling loop over the embedded display server.
class OS_MacOS_Embedded : public OS_MacOS {
public:
	void run() override;

	OS_MacOS_Embedded(const char *p_execpath, int p_argc, char **p_argv);
	~OS_MacOS_Embedded() override {}
};

// Set by the normal application's SIGINT handler; the frame observer ends the application.
extern volatile bool sigint_received;
