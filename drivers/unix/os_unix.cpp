// The Unix OS layer core: start-up of the core services, clock, time zone, standard streams,
// entropy, working directory, environment, locale and memory figures.
#include "drivers/unix/os_unix.h"

#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/error/error_macros.h"
#include "core/string/vformat.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"
#include "drivers/unix/file_access_unix_pipe.h"
#include "drivers/unix/ip_unix.h"
#include "drivers/unix/net_socket_unix.h"
#include "drivers/unix/unix_terminal_logger.h"
#include "platform/macos/standin/executable_path.h"
#include "platform/macos/standin/mach_time.h"
#include "platform/macos/standin/sysctl.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

// Written once by initialize_core before other threads start, read by get_ticks_usec.
static double _clock_scale = 0;
static uint64_t _clock_start = 0;
static struct sigaction old_action;

static void _setup_clock() {
	standin::mach_timebase_info_data_t info;
	const int ret = standin::mach_timebase_info(&info);
	ERR_FAIL_COND_MSG(ret != 0, "OS CLOCK IS NOT WORKING!");
	_clock_scale = ((double)info.numer / (double)info.denom) / 1000.0;
	_clock_start = (uint64_t)((double)standin::mach_absolute_time() * _clock_scale);
}

// The SIGINT handler of a debugging session: breaks into the script debugger at the next line.
static void handle_interrupt(int p_sig) {
	// The stepping counters are per thread: the interrupted thread stops at its next script line.
	if (EngineDebugger::is_active()) {
		ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
		script_debugger->set_depth(-1);
		script_debugger->set_lines_left(1);
	}
	if (old_action.sa_handler != SIG_DFL && old_action.sa_handler != SIG_IGN && old_action.sa_handler) {
		old_action.sa_handler(p_sig);
	}
}

void OS_Unix::initialize_debugging() {
	// Only a debugging session with a script debugger has anything to interrupt.
	if (EngineDebugger::is_active()) {
		struct sigaction action;
		memset(&action, 0, sizeof(action));
		sigemptyset(&action.sa_mask);
		action.sa_handler = handle_interrupt;
		action.sa_flags = 0;
		sigaction(SIGINT, &action, &old_action);
	}
}

void OS_Unix::initialize_core() {
	init_thread_posix();
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_RESOURCES);
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_USERDATA);
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	FileAccess::make_default<FileAccessUnixPipe>(FileAccess::ACCESS_PIPE);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_RESOURCES);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_USERDATA);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_FILESYSTEM);
	NetSocketUnix::make_default();
	IPUnix::make_default();
	process_map = memnew((HashMap<ProcessID, ProcessInfo>));
	_setup_clock();
}

void OS_Unix::finalize_core() {
	if (process_map) {
		memdelete(process_map);
		process_map = nullptr;
	}
	NetSocketUnix::cleanup();
}

Error OS_Unix::unix_initialize_audio(int p_audio_driver) {
	(void)p_audio_driver;
	return OK;
}

double OS_Unix::get_unix_time() const {
	struct timeval tv;
	gettimeofday(&tv, nullptr);
	return (double)tv.tv_sec + (double)tv.tv_usec / 1000000.0;
}

OS::DateTime OS_Unix::get_datetime(bool p_utc) const {
	const time_t t = time(nullptr);
	struct tm lt;
	if (p_utc) {
		gmtime_r(&t, &lt);
	} else {
		localtime_r(&t, &lt);
	}
	DateTime ret;
	ret.year = 1900 + lt.tm_year;
	ret.month = (uint8_t)(lt.tm_mon + 1);
	ret.day = (uint8_t)lt.tm_mday;
	ret.weekday = (uint8_t)lt.tm_wday;
	ret.hour = (uint8_t)lt.tm_hour;
	ret.minute = (uint8_t)lt.tm_min;
	ret.second = (uint8_t)lt.tm_sec;
	ret.dst = lt.tm_isdst != 0;
	return ret;
}

OS::TimeZoneInfo OS_Unix::get_time_zone_info() const {
	const time_t t = time(nullptr);
	struct tm lt;
	localtime_r(&t, &lt);
	char name[16];
	strftime(name, 16, "%Z", &lt);
	name[15] = 0;
	TimeZoneInfo ret;
	ret.name = String::latin1(Span<char>(name, strlen(name)));

	char bias_buf[16];
	strftime(bias_buf, 16, "%z", &lt);
	int bias = 0;
	bias_buf[15] = 0;
	sscanf(bias_buf, "%d", &bias);

	// "%z" reads as hhmm in decimal: +0530 is 530, which is 5 hours and 30 minutes.
	const int hours = (int)bias / 100;
	const int minutes = (int)bias % 100;
	ret.bias = hours * 60 + minutes;
	return ret;
}

void OS_Unix::delay_usec(uint32_t p_usec) const {
	struct timespec requested = { (time_t)(p_usec / 1000000), (long)((p_usec % 1000000) * 1000) };
	struct timespec remaining;
	while (nanosleep(&requested, &remaining) == -1 && errno == EINTR) {
		requested = remaining;
	}
}

uint64_t OS_Unix::get_ticks_usec() const {
	return (uint64_t)((double)standin::mach_absolute_time() * _clock_scale) - _clock_start;
}

// What a standard descriptor is connected to.
static OS::StdHandleType _std_handle_type(FILE *p_stream) {
	const int fd = p_stream ? fileno(p_stream) : -1;
	if (fd == -1) {
		return OS::STD_HANDLE_INVALID;
	}
	if (isatty(fd)) {
		return OS::STD_HANDLE_CONSOLE;
	}
	struct stat statbuf;
	if (fstat(fd, &statbuf) < 0) {
		return OS::STD_HANDLE_UNKNOWN;
	}
	if (S_ISFIFO(statbuf.st_mode)) {
		return OS::STD_HANDLE_PIPE;
	}
	if (S_ISREG(statbuf.st_mode) || S_ISLNK(statbuf.st_mode)) {
		return OS::STD_HANDLE_FILE;
	}
	return OS::STD_HANDLE_UNKNOWN;
}

OS::StdHandleType OS_Unix::get_stdin_type() const {
	return _std_handle_type(stdin);
}

OS::StdHandleType OS_Unix::get_stdout_type() const {
	return _std_handle_type(stdout);
}

OS::StdHandleType OS_Unix::get_stderr_type() const {
	return _std_handle_type(stderr);
}

String OS_Unix::get_stdin_string(int64_t p_buffer_size) {
	if (p_buffer_size <= 0) {
		return String();
	}
	Vector<char> buff;
	buff.resize(p_buffer_size);
	// fgets takes an int size; a larger buffer than that could never be filled by one line anyway.
	const int size = p_buffer_size > INT32_MAX ? INT32_MAX : (int)p_buffer_size;
	if (fgets(buff.ptrw(), size, stdin)) {
		String line;
		line.append_utf8(buff.ptr());
		return line.replace("\r\n", "\n").rstrip("\n");
	}
	return String();
}

Vector<uint8_t> OS_Unix::get_stdin_buffer(int64_t p_buffer_size) {
	Vector<uint8_t> data;
	if (p_buffer_size <= 0) {
		return data;
	}
	data.resize(p_buffer_size);
	const size_t sz = fread((void *)data.ptrw(), 1, (size_t)p_buffer_size, stdin);
	if (sz == 0) {
		return Vector<uint8_t>();
	}
	data.resize((int64_t)sz);
	return data;
}

Error OS_Unix::get_entropy(uint8_t *r_buffer, int p_bytes) {
	int left = p_bytes;
	int ofs = 0;
	do {
		const int chunk = left < 256 ? left : 256;
		ERR_FAIL_COND_V(getentropy(r_buffer + ofs, chunk), FAILED);
		left -= chunk;
		ofs += chunk;
	} while (left > 0);
	return OK;
}

int OS_Unix::get_process_id() const {
	return getpid();
}

String OS_Unix::get_executable_path() const {
	uint32_t size = 1;
	char probe = 0;
	standin::_NSGetExecutablePath(&probe, &size);
	char *buffer = (char *)memalloc(size + 1);
	memset(buffer, 0, size + 1);
	if (standin::_NSGetExecutablePath(buffer, &size) != 0) {
		WARN_PRINT("MAXPATHLEN is too small");
	}
	String path;
	path.append_utf8(buffer);
	memfree(buffer);
	return path;
}

Error OS_Unix::set_cwd(const String &p_cwd) {
	if (chdir(p_cwd.utf8().get_data()) != 0) {
		return ERR_CANT_OPEN;
	}
	return OK;
}

// Decodes a host text as UTF-8; text that is not valid UTF-8 is taken as Latin-1 instead.
static String _utf8_or_latin1(const char *p_text) {
	String ret;
	if (ret.append_utf8(p_text) != OK) {
		ret = String::latin1(Span<char>(p_text, strlen(p_text)));
	}
	return ret;
}

String OS_Unix::get_cwd() const {
	char real_current_dir_name[2048];
	ERR_FAIL_NULL_V(getcwd(real_current_dir_name, 2048), ".");
	return _utf8_or_latin1(real_current_dir_name);
}

bool OS_Unix::has_environment(const String &p_var) const {
	return getenv(p_var.utf8().get_data()) != nullptr;
}

String OS_Unix::get_environment(const String &p_var) const {
	const char *val = getenv(p_var.utf8().get_data());
	if (val == nullptr) {
		return String();
	}
	return _utf8_or_latin1(val);
}

void OS_Unix::set_environment(const String &p_var, const String &p_value) const {
	ERR_FAIL_COND_MSG(p_var.is_empty() || p_var.contains_char('='), vformat("Invalid environment variable name '%s', cannot be empty or include '='.", p_var));
	const int err = setenv(p_var.utf8().get_data(), p_value.utf8().get_data(), /* overwrite: */ 1);
	ERR_FAIL_COND_MSG(err != 0, vformat("Failed setting environment variable '%s', the system is out of memory.", p_var));
}

void OS_Unix::unset_environment(const String &p_var) const {
	ERR_FAIL_COND_MSG(p_var.is_empty() || p_var.contains_char('='), vformat("Invalid environment variable name '%s', cannot be empty or include '='.", p_var));
	unsetenv(p_var.utf8().get_data());
}

String OS_Unix::get_locale() const {
	if (!has_environment("LANG")) {
		return "en";
	}
	const String locale = get_environment("LANG");
	const int tp = locale.find_char('.');
	if (tp != -1) {
		return locale.substr(0, tp);
	}
	return locale;
}

String OS_Unix::get_user_data_dir(const String &p_user_dir) const {
	return get_data_path().path_join(p_user_dir);
}

Dictionary OS_Unix::get_memory_info() const {
	Dictionary meminfo;
	meminfo["physical"] = -1;
	meminfo["free"] = -1;
	meminfo["available"] = -1;
	meminfo["stack"] = -1;

	int64_t phy_mem = 0;
	size_t len = sizeof(phy_mem);
	if (standin::sysctlbyname("hw.memsize", &phy_mem, &len, nullptr, 0) < 0) {
		ERR_PRINT(vformat("Could not get hw.memsize, error code: %d - %s", errno, strerror(errno)));
	}

	// A failed statistics query leaves no figure for the memory in use: "free" and "available"
	// then stay unknown instead of being computed from an uninitialised record.
	bool have_used = false;
	uint64_t used = 0;
	standin::vm_statistics64_data_t stats;
	unsigned count = standin::HOST_VM_INFO64_COUNT;
	if (standin::host_statistics64(standin::mach_host_self(), standin::HOST_VM_INFO64, &stats, &count) != standin::KERN_SUCCESS) {
		ERR_PRINT("Could not get host vm statistics.");
	} else {
		const uint32_t pages = stats.active_count + stats.inactive_count + stats.speculative_count + stats.wire_count + stats.compressor_page_count - stats.purgeable_count - stats.external_page_count;
		used = (uint64_t)pages * standin::vm_page_size();
		have_used = true;
	}

	standin::xsw_usage swap_used;
	len = sizeof(swap_used);
	if (standin::sysctlbyname("vm.swapusage", &swap_used, &len, nullptr, 0) < 0) {
		ERR_PRINT(vformat("Could not get vm.swapusage, error code: %d - %s", errno, strerror(errno)));
		swap_used.xsu_avail = 0;
	}

	if (phy_mem != 0) {
		meminfo["physical"] = phy_mem;
	}
	if (have_used && used != 0) {
		meminfo["free"] = (int64_t)(phy_mem - used);
	}
	if (have_used && (uint64_t)(phy_mem - used) + swap_used.xsu_avail != 0) {
		meminfo["available"] = (int64_t)((uint64_t)(phy_mem - used) + swap_used.xsu_avail);
	}

	struct rlimit stackinfo = {};
	if (getrlimit(RLIMIT_STACK, &stackinfo) == 0 && stackinfo.rlim_cur != 0) {
		meminfo["stack"] = (int64_t)stackinfo.rlim_cur;
	}
	return meminfo;
}

OS_Unix::OS_Unix() {
	_load_iconv();
	Vector<Logger *> loggers;
	loggers.push_back(memnew(UnixTerminalLogger));
	_set_logger(memnew(CompositeLogger(loggers)));
}

OS_Unix::~OS_Unix() {
	if (process_map) {
		memdelete(process_map);
		process_map = nullptr;
	}
}
