// OS folder names: safe folder names from user text, the engine's folder name, the per-project
// user data folder and the recovery lock file inside it.
#include "core/os/os.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/string/vformat.h"
#include "core/variant/variant.h"

// The effective value of a project setting; its declared default while there is no settings
// registry (early start-up, tools that run without a project).
static Variant _get_project_setting(const char *p_name, const Variant &p_default) {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings) {
		return p_default;
	}
	return settings->get_setting_with_override(StringName(p_name));
}

String OS::get_safe_dir_name(const String &p_dir_name, bool p_allow_paths) const {
	String safe_dir_name = p_dir_name;
	// Characters that at least one supported file system refuses in a name.
	Vector<String> invalid_chars = { ":", "*", "?", "\"", "<", ">", "|" };
	if (p_allow_paths) {
		// A relative path may not climb out of the folder it is joined to.
		invalid_chars.push_back("..");
		safe_dir_name = safe_dir_name.replace("\\", "/").replace("//", "/").strip_edges();
	} else {
		invalid_chars.push_back("/");
		invalid_chars.push_back("\\");
		safe_dir_name = safe_dir_name.strip_edges();

		// "." and ".." name the folder itself and its parent; keep them recognisable instead.
		if (safe_dir_name == ".") {
			safe_dir_name = "dot";
		} else if (safe_dir_name == "..") {
			safe_dir_name = "twodots";
		}
	}

	for (const String &invalid : invalid_chars) {
		safe_dir_name = safe_dir_name.replace(invalid, "-");
	}

	// Some file systems drop trailing dots, so two names could meet on disk.
	int end = safe_dir_name.length();
	while (end > 0 && safe_dir_name[end - 1] == '.') {
		end--;
	}
	return safe_dir_name.left(end);
}

String OS::get_quarn_dir_name() const {
	return "quarn";
}

String OS::get_user_data_dir(const String &p_user_dir) const {
	(void)p_user_dir;
	return ".";
}

String OS::get_user_data_dir() const {
	const String appname = get_safe_dir_name(String(_get_project_setting("application/config/name", String())));
	if (appname.is_empty()) {
		// An unnamed project never uses a custom folder: every unnamed project would share it.
		return get_user_data_dir(get_quarn_dir_name().path_join("app_userdata").path_join("[unnamed project]"));
	}

	if (bool(_get_project_setting("application/config/use_custom_user_dir", false))) {
		String custom_dir = get_safe_dir_name(String(_get_project_setting("application/config/custom_user_dir_name", String())), true);
		if (custom_dir.is_empty()) {
			custom_dir = appname;
		}
		return get_user_data_dir(custom_dir);
	}
	return get_user_data_dir(get_quarn_dir_name().path_join("app_userdata").path_join(appname));
}

String OS::get_system_dir(SystemDir p_dir, bool p_shared_storage) const {
	(void)p_dir;
	(void)p_shared_storage;
	return ".";
}

String OS::get_resource_dir() const {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings ? settings->get_resource_path() : String();
}

void OS::ensure_user_data_dir() {
	const String dd = get_user_data_dir();
	if (DirAccess::exists(dd)) {
		return;
	}
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ERR_FAIL_COND_MSG(da.is_null(), vformat("Error attempting to create data dir: %s.", dd));
	const Error err = da->make_dir_recursive(dd);
	ERR_FAIL_COND_MSG(err != OK, vformat("Error attempting to create data dir: %s.", dd));
}

// The lock file's place: inside the user data folder.
static String _lock_file_path(const OS *p_os) {
	return p_os->get_user_data_dir().path_join(".recovery_mode_lock");
}

void OS::create_lock_file() {
	if (Engine::get_singleton() && Engine::get_singleton()->is_recovery_mode_hint()) {
		return;
	}
	// Opening for writing leaves the empty file; a failure is not worth a report.
	Ref<FileAccess> lock_file = FileAccess::open(_lock_file_path(this), FileAccess::WRITE);
}

void OS::remove_lock_file() {
	DirAccess::remove_absolute(_lock_file_path(this));
}
