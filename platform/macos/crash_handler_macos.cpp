// The crash handler: on a fatal signal, a report of the engine version, the native backtrace and
// the script backtraces on standard error, then abort.
#include "platform/macos/crash_handler_macos.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/object/script_backtrace.h"
#include "core/object/script_language.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "core/version.h"
#include "platform/macos/standin/atos.h"
#include "platform/macos/standin/executable_path.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <string>
#include <vector>

static const int HANDLED_SIGNALS[] = { SIGSEGV, SIGFPE, SIGILL, SIGTRAP };

static void _reset_signals() {
	for (int sig : HANDLED_SIGNALS) {
		signal(sig, SIG_DFL);
	}
}

// The load address of the executable image, for the symboliser; null when it cannot be found.
static void *_load_address() {
	char path[1024];
	uint32_t size = sizeof(path);
	if (standin::_NSGetExecutablePath(path, &size) != 0) {
		return nullptr;
	}
	void *handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
	if (!handle) {
		return nullptr;
	}
	void *addr = dlsym(handle, "main");
	Dl_info info;
	void *base = (addr && dladdr(addr, &info)) ? info.dli_fbase : nullptr;
	dlclose(handle);
	return base;
}

static void handle_crash(int p_sig) {
	_reset_signals();

	OS *os = OS::get_singleton();
	if (!os) {
		abort();
	}
	if (os->is_silent_crash_exit()) {
		_Exit(0);
	}

	void *bt_buffer[256];
	const int size = backtrace(bt_buffer, 256);
	const String execpath = os->get_executable_path();

	String msg;
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	if (settings) {
		msg = String(settings->get_setting_with_override(StringName("debug/settings/crash_handler/message")));
	}

	if (os->get_main_loop()) {
		os->get_main_loop()->notification(MainLoop::NOTIFICATION_CRASH);
	}

	print_error("\n================================================================");
	print_error(vformat("%s: Program crashed with signal %d", "handle_crash", p_sig));
	if (String(QUARN_VERSION_HASH).is_empty()) {
		print_error(vformat("Engine version: %s", QUARN_VERSION_FULL_NAME));
	} else {
		print_error(vformat("Engine version: %s (%s)", QUARN_VERSION_FULL_NAME, QUARN_VERSION_HASH));
	}
	print_error(vformat("Dumping the backtrace. %s", msg));

	char fname[1024];
	std::vector<std::string> args = { "-o", execpath.utf8().get_data(), "-arch", "x86_64", "--fullPath", "-l" };
	snprintf(fname, 1024, "%p", _load_address());
	args.push_back(fname);
	for (int i = 0; i < size; i++) {
		snprintf(fname, 1024, "%p", bt_buffer[i]);
		args.push_back(fname);
	}

	std::string out;
	char **strings = backtrace_symbols(bt_buffer, size);
	if (standin::run_atos(args, out) == OK) {
		const Vector<String> lines = String::utf8(out.c_str()).split("\n");
		for (int i = 1; i < size && i < lines.size(); i++) {
			String line = lines[i];
			if (line.begins_with("0x") && strings) {
				snprintf(fname, 1024, "%s", strings[i]);
				line = String::utf8(fname);
				Dl_info info;
				if (dladdr(bt_buffer[i], &info) && info.dli_sname && info.dli_sname[0] == '_') {
					int status = 0;
					char *demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
					if (status == 0 && demangled) {
						snprintf(fname, 1024, "%s", demangled);
						line = String::utf8(fname);
					}
					free(demangled);
				}
			}
			print_error(vformat("[%d] %s", i, line));
		}
	} else if (strings) {
		for (int i = 0; i < size; i++) {
			snprintf(fname, 1024, "%s", strings[i]);
			print_error(vformat("[%d] %s", i, String::utf8(fname)));
		}
	}
	free(strings);

	print_error("-- END OF C++ BACKTRACE --");
	print_error("================================================================");

	const Vector<Ref<ScriptBacktrace>> script_backtraces = ScriptServer::capture_script_backtraces(false);
	for (const Ref<ScriptBacktrace> &backtrace : script_backtraces) {
		if (backtrace.is_null() || backtrace->is_empty()) {
			continue;
		}
		print_error(backtrace->format(0, 4));
		print_error(vformat("-- END OF %s BACKTRACE --", backtrace->get_language_name().to_upper()));
		print_error("================================================================");
	}

	abort();
}

void CrashHandler::initialize() {
	for (int sig : HANDLED_SIGNALS) {
		signal(sig, handle_crash);
	}
}

void CrashHandler::disable() {
	if (disabled) {
		return;
	}
	_reset_signals();
	disabled = true;
}

CrashHandler::~CrashHandler() {
	disable();
}
