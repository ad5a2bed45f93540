// OS queries shared by every platform: command line, identity, feature tags, locale, memory,
// processors, restart request, the boot screen rectangle and the per-thread node-safety flag.
#include "core/os/os.h"

#include "core/config/project_settings.h"
#include "core/math/rect2.h"
#include "core/os/memory.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include <thread>

void OS::set_cmdline(const char *p_execpath, const List<String> &p_args, const List<String> &p_user_args) {
	execpath = p_execpath ? String::utf8(p_execpath) : String();
	cmdline = p_args;
	user_args = p_user_args;
}

String OS::get_identifier() const {
	return get_name().to_lower();
}

String OS::get_locale_language() const {
	// Language codes have two or three letters; the country follows an underscore.
	return get_locale().left(3).replace("_", "");
}

bool OS::has_feature(const String &p_feature) {
	// The first match decides, so the order below is part of the answer.
	if (p_feature == get_identifier()) {
		return true;
	}
	if (p_feature == "movie") {
		return writing_movie;
	}
	// A debug build with the editor.
	if (p_feature == "debug" || p_feature == "editor") {
		return true;
	}
	if (p_feature == "editor_hint") {
		return in_editor;
	}
	if (p_feature == "editor_runtime") {
		return !in_editor;
	}
	if (p_feature == "embedded_in_editor") {
		return embedded_in_editor;
	}
	// A single-precision, 64-bit x86 build with threads.
	if (p_feature == "single" || p_feature == "64" || p_feature == "universal" || p_feature == "x86_64" || p_feature == "x86" || p_feature == "threads") {
		return true;
	}
	if (p_feature == "nothreads") {
		return false;
	}
	if (_check_internal_feature_support(p_feature)) {
		return true;
	}
	if (has_server_feature_callback && has_server_feature_callback(p_feature)) {
		return true;
	}
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings && settings->has_custom_feature(p_feature);
}

Dictionary OS::execute_with_pipe(const String &p_path, const List<String> &p_arguments, bool p_blocking) {
	(void)p_path;
	(void)p_arguments;
	(void)p_blocking;
	return Dictionary();
}

String OS::multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const {
	(void)p_encoding;
	(void)p_array;
	return String();
}

Vector<uint8_t> OS::string_to_multibyte(const String &p_encoding, const String &p_string) const {
	(void)p_encoding;
	(void)p_string;
	return Vector<uint8_t>();
}

uint64_t OS::get_static_memory_usage() const {
	return Memory::get_mem_usage();
}

uint64_t OS::get_static_memory_peak_usage() const {
	return Memory::get_mem_max_usage();
}

Dictionary OS::get_memory_info() const {
	Dictionary meminfo;
	meminfo["physical"] = -1;
	meminfo["free"] = -1;
	meminfo["available"] = -1;
	meminfo["stack"] = -1;
	return meminfo;
}

int OS::get_processor_count() const {
	return (int)std::thread::hardware_concurrency();
}

void OS::set_restart_on_exit(bool p_restart, const List<String> &p_restart_arguments) {
	restart_on_exit = p_restart;
	restart_commandline = p_restart_arguments;
}

Error OS::setup_remote_filesystem(const String &p_server_host, int p_port, const String &p_password, String &r_project_path) {
	return default_rfs.synchronize_with_server(p_server_host, p_port, p_password, r_project_path);
}

Rect2 OS::calculate_boot_screen_rect(const Vector2 &p_window_size, const Vector2 &p_imgrect_size) const {
	if (p_window_size.x > p_window_size.y) {
		// A wide window: the image fills the height and is centred across.
		const float width = p_imgrect_size.x * p_window_size.y / p_imgrect_size.y;
		return Rect2((p_window_size.x - width) * 0.5f, 0, width, p_window_size.y);
	}
	const float height = p_imgrect_size.y * p_window_size.x / p_imgrect_size.x;
	return Rect2(0, (p_window_size.y - height) * 0.5f, p_window_size.x, height);
}

static thread_local bool current_thread_safe_for_nodes = false;

bool is_current_thread_safe_for_nodes() {
	return current_thread_safe_for_nodes;
}

void set_current_thread_safe_for_nodes(bool p_safe) {
	current_thread_safe_for_nodes = p_safe;
}
