// Processes, dynamic libraries and the debugger wait: bundles launch through the workspace,
// everything else falls back to the Unix layer.
#include "platform/macos/os_macos.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/string/vformat.h"
#include "platform/macos/standin/alert.h"
#include "platform/macos/standin/executable_path.h"
#include "platform/macos/standin/mach_time.h"
#include "platform/macos/standin/process_info.h"
#include "platform/macos/standin/process_trace.h"
#include "platform/macos/standin/run_loop.h"
#include "platform/macos/standin/workspace.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

String OS_MacOS::get_executable_path() const {
	char pathbuf[4096];
	const int ret = standin::proc_pidpath(getpid(), pathbuf, sizeof(pathbuf));
	if (ret < 1) {
		return OS::get_executable_path();
	}
	return String::utf8(pathbuf);
}

Error OS_MacOS::create_process(const String &p_path, const List<String> &p_arguments, ProcessID *r_child_id, bool p_open_console) {
	if (!standin::bundle_executable_path(p_path.utf8().get_data())) {
		return OS_Unix::create_process(p_path, p_arguments, r_child_id, p_open_console);
	}
	std::vector<std::string> args;
	for (const String &arg : p_arguments) {
		args.push_back(arg.utf8().get_data());
	}
	std::vector<const char *> argv;
	for (const std::string &arg : args) {
		argv.push_back(arg.c_str());
	}
	long long pid = 0;
	const Error err = standin::workspace_launch_application(p_path.utf8().get_data(), argv.data(), (int)argv.size(), &pid);
	if (err != OK) {
		return ERR_CANT_FORK;
	}
	if (r_child_id) {
		*r_child_id = pid;
	}
	return OK;
}

Error OS_MacOS::create_instance(const List<String> &p_arguments, ProcessID *r_child_id) {
	for (const char *arg : headless_args) {
		if (p_arguments.find(String(arg))) {
			return OS_Unix::create_process(get_executable_path(), p_arguments, r_child_id, false);
		}
	}
	const char *bundle_name = standin::main_bundle_info("CFBundleName");
	const char *bundle_path = standin::main_bundle_path();
	if (bundle_name && bundle_path) {
		List<String> arguments = p_arguments;
		const Engine *engine = Engine::get_singleton();
		char cwd[1024];
		// provisional: the project manager's hint joins the editor's here once Engine has it.
		if (engine && !engine->is_editor_hint() && getcwd(cwd, sizeof(cwd))) {
			// A running game's new instance opens the same project.
			arguments.push_back("--path");
			arguments.push_back(String::utf8(cwd));
		}
		return create_process(String::utf8(bundle_path), arguments, r_child_id, false);
	}
	return create_process(get_executable_path(), p_arguments, r_child_id, false);
}

Error OS_MacOS::open_with_program(const String &p_program_path, const List<String> &p_paths) {
	if (p_program_path.is_empty()) {
		return ERR_INVALID_PARAMETER;
	}
	if (!standin::bundle_executable_path(p_program_path.utf8().get_data())) {
		return OS_Unix::create_process(p_program_path, p_paths, nullptr, false);
	}
	if (p_paths.is_empty()) {
		return ERR_INVALID_PARAMETER;
	}
	std::vector<std::string> args;
	for (const String &path : p_paths) {
		args.push_back(path.utf8().get_data());
	}
	std::vector<const char *> argv;
	for (const std::string &arg : args) {
		argv.push_back(arg.c_str());
	}
	long long pid = 0;
	return standin::workspace_launch_application(p_program_path.utf8().get_data(), argv.data(), (int)argv.size(), &pid) == OK ? OK : ERR_CANT_FORK;
}

bool OS_MacOS::is_process_running(const ProcessID &p_pid) const {
	bool terminated = false;
	if (standin::running_application_with_pid(p_pid, terminated)) {
		return !terminated;
	}
	return OS_Unix::is_process_running(p_pid);
}

// The executable inside a framework or bundle at p_path, or p_path itself.
static String _get_framework_executable(const String &p_path) {
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	const char *executable = standin::bundle_executable_path(p_path.utf8().get_data());
	if (executable && FileAccess::exists(String::utf8(executable))) {
		return String::utf8(executable);
	}
	// A folder X.framework holding a file X.
	const String inner = p_path.path_join(p_path.get_file().get_basename());
	if (da.is_valid() && da->dir_exists(p_path) && FileAccess::exists(inner)) {
		return inner;
	}
	return p_path;
}

Error OS_MacOS::open_dynamic_library(const String &p_path, void *&p_library_handle, QNExtensionData *p_data) {
	String path = _get_framework_executable(p_path);
	if (!FileAccess::exists(path)) {
		// Beside the executable.
		path = _get_framework_executable(get_executable_path().get_base_dir().path_join(p_path.get_file()));
	}
	if (!FileAccess::exists(path)) {
		// The Frameworks folder of the application bundle.
		path = _get_framework_executable(get_executable_path().get_base_dir().path_join("../Frameworks").path_join(p_path.get_file()));
	}
	if (!FileAccess::exists(path)) {
		// Let the dynamic loader search on its own.
		path = p_path;
	}

	p_library_handle = dlopen(path.utf8().get_data(), RTLD_NOW);
	ERR_FAIL_NULL_V_MSG(p_library_handle, ERR_CANT_OPEN, vformat("Can't open dynamic library: %s. Error: %s.", p_path, dlerror()));

	if (p_data != nullptr && p_data->resolved_path_out != nullptr) {
		*p_data->resolved_path_out = path;
	}
	return OK;
}

// Whether the kernel marks this process as traced; false (after a perror) when it cannot be asked.
static bool _is_traced() {
	standin::kinfo_proc info;
	size_t size = sizeof(info);
	const int mib[4] = { standin::CTL_KERN, standin::KERN_PROC, standin::KERN_PROC_PID, getpid() };
	if (standin::sysctl(mib, 4, &info, &size, nullptr, 0) != 0) {
		perror("sysctl");
		return false;
	}
	return (info.kp_proc.p_flag & standin::P_TRACED) != 0;
}

bool OS_MacOS::is_debugger_attached() {
	return _is_traced();
}

void OS_MacOS::wait_for_debugger(uint32_t p_msec) {
	if (p_msec == 0) {
		return;
	}
	const double start = standin::CFAbsoluteTimeGetCurrent();
	const double timeout = (double)p_msec / 1000.0;

	standin::RunLoopTimer *timer = standin::CFRunLoopTimerCreateWithHandler(start + 0.1, 0.1, [start, timeout](standin::RunLoopTimer *p_timer) {
		if (_is_traced() || standin::CFAbsoluteTimeGetCurrent() - start > timeout) {
			standin::stop_modal_with_code(standin::NSModalResponseContinue);
			standin::CFRunLoopTimerInvalidate(p_timer);
		}
	});
	standin::CFRunLoopAddTimer(standin::CFRunLoopGetMain(), timer, standin::NSModalPanelRunLoopMode);

	alert(vformat("Attach debugger to pid: %d", get_process_id()), "ALERT!");

	// The alert can end before the timer did (the user pressed "OK"); a timer left scheduled would
	// end the next modal loop at its first firing.
	standin::CFRunLoopTimerInvalidate(timer);
	standin::CFRelease(timer);

	print("continue...\n");
}
