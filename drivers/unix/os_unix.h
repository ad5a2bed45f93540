// The POSIX side of the OS singleton shared by the Unix-like desktop platforms.
//
// Abstract: the platform subclass adds the application, windows and the main loop. This layer
// starts and stops the core services, and answers time, standard streams, entropy, the working
// directory, environment, locale, memory, processes, dynamic libraries and text conversion:
//
//     class OS_Platform : public OS_Unix {
//     public:
//         void initialize_core() override { OS_Unix::initialize_core(); ... }
//         ...
//     };
#pragma once

#include "core/os/mutex.h"
#include "core/os/os.h"
#include "core/templates/hash_map.h"

class OS_Unix : public OS {
	friend struct OSUnixTestAccess;

	// What is known of a child started by create_process or execute_with_pipe.
	struct ProcessInfo {
		mutable bool is_running = true;
		mutable int exit_code = -1;
	};
	HashMap<ProcessID, ProcessInfo> *process_map = nullptr;
	Mutex process_map_mutex;

	// The character-set conversion entry points, looked up at run time; all four or no conversion.
	typedef void *qn_iconv_t;
	typedef qn_iconv_t (*IconvOpenFunc)(const char *p_to, const char *p_from);
	typedef size_t (*IconvFunc)(qn_iconv_t p_ctx, char **r_in, size_t *r_in_left, char **r_out, size_t *r_out_left);
	typedef int (*IconvCloseFunc)(qn_iconv_t p_ctx);
	typedef const char *(*LocaleCharsetFunc)();

	bool _iconv_ok = false;
	IconvOpenFunc qn_iconv_open = nullptr;
	IconvFunc qn_iconv = nullptr;
	IconvCloseFunc qn_iconv_close = nullptr;
	LocaleCharsetFunc qn_locale_charset = nullptr;

	void _load_iconv();
	// The caller holds process_map_mutex.
	bool _check_pid_is_running(int p_pid, int *r_status) const;

protected:
	// waitpid retried while interrupted; 0 with the reaped pid in r_pid, else the errno.
	static int _wait_for_pid_completion(int p_pid, int *r_status, int p_options, int *r_pid = nullptr);

	// Hooks a platform may fill; empty here.
	virtual void init_thread_posix() {}

public:
	void finalize_core() override;
	Vector<String> get_video_adapter_driver_info() const override { return Vector<String>(); }

	String get_stdin_string(int64_t p_buffer_size = 1024) override;
	Vector<uint8_t> get_stdin_buffer(int64_t p_buffer_size = 1024) override;
	StdHandleType get_stdin_type() const override;
	StdHandleType get_stdout_type() const override;
	StdHandleType get_stderr_type() const override;

	Error get_entropy(uint8_t *r_buffer, int p_bytes) override;

	Error open_dynamic_library(const String &p_path, void *&p_library_handle, QNExtensionData *p_data = nullptr) override;
	Error close_dynamic_library(void *p_library_handle) override;
	Error get_dynamic_library_symbol_handle(void *p_library_handle, const String &p_name, void *&p_symbol_handle, bool p_optional = false) override;

	String get_executable_path() const override;

	Error execute(const String &p_path, const List<String> &p_arguments, String *r_pipe = nullptr, int *r_exitcode = nullptr, bool p_read_stderr = false, Mutex *p_pipe_mutex = nullptr, bool p_open_console = false) override;
	Dictionary execute_with_pipe(const String &p_path, const List<String> &p_arguments, bool p_blocking = true) override;
	Error create_process(const String &p_path, const List<String> &p_arguments, ProcessID *r_child_id = nullptr, bool p_open_console = false) override;
	Error kill(const ProcessID &p_pid) override;
	int get_process_id() const override;
	bool is_process_running(const ProcessID &p_pid) const override;
	int get_process_exit_code(const ProcessID &p_pid) const override;

	Error set_cwd(const String &p_cwd) override;
	String get_cwd() const override;

	bool has_environment(const String &p_var) const override;
	String get_environment(const String &p_var) const override;
	void set_environment(const String &p_var, const String &p_value) const override;
	void unset_environment(const String &p_var) const override;

	String get_name() const override { return "Unix"; }
	String get_distribution_name() const override { return String(); }
	String get_version() const override { return String(); }

	DateTime get_datetime(bool p_utc = false) const override;
	TimeZoneInfo get_time_zone_info() const override;
	double get_unix_time() const override;

	void delay_usec(uint32_t p_usec) const override;
	uint64_t get_ticks_usec() const override;

	String multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const override;
	Vector<uint8_t> string_to_multibyte(const String &p_encoding, const String &p_string) const override;

	void initialize_debugging() override;

	Dictionary get_memory_info() const override;

	String get_locale() const override;
	String get_temp_path() const override { return "/tmp"; }
	String get_user_data_dir(const String &p_user_dir) const override;
	using OS::get_user_data_dir;

	// Installs the core services (file, pipe and directory access, sockets, resolver), the empty
	// process table and the clock; runs once, before any of those is used.
	virtual void initialize_core();
	virtual Error unix_initialize_audio(int p_audio_driver);

	OS_Unix();
	~OS_Unix() override;
};
