// ProjectSettings autoload and global-group registries, and the settings that feed them.
#include "core/config/project_settings.h"

#include "core/io/resource_uid.h"
#include "core/string/vformat.h"

// "autoload/Name" = "*res://path": the star marks a global variable; the rest is the path.
static ProjectSettings::AutoloadInfo _parse_autoload(const String &p_setting, const Variant &p_value) {
	ProjectSettings::AutoloadInfo autoload;
	autoload.name = p_setting.get_slicec('/', 1);
	String path = p_value;
	if (path.begins_with("*")) {
		autoload.is_global_variable = true;
		path = path.substr(1);
	}
	autoload.path = path.simplify_path();
	return autoload;
}

void ProjectSettings::_route_setting(const String &p_name, const Variant &p_value) {
	// "autoload_prepend/" is tested first: it also begins with "autoload".
	if (p_name.begins_with("autoload_prepend/")) {
		add_autoload(_parse_autoload(p_name, p_value), true);
	} else if (p_name.begins_with("autoload/")) {
		add_autoload(_parse_autoload(p_name, p_value), false);
	} else if (p_name.begins_with("global_group/")) {
		add_global_group(p_name.get_slicec('/', 1), p_value);
	}
}

void ProjectSettings::_route_erased_setting(const String &p_name) {
	// Erasing an "autoload_prepend/" setting leaves the autoload: the plain key may still name it.
	if (p_name.begins_with("autoload/")) {
		const StringName autoload = p_name.get_slicec('/', 1);
		if (has_autoload(autoload)) {
			remove_autoload(autoload);
		}
	} else if (p_name.begins_with("global_group/")) {
		const StringName group = p_name.get_slicec('/', 1);
		if (has_global_group(group)) {
			remove_global_group(group);
		}
	}
}

void ProjectSettings::add_autoload(const AutoloadInfo &p_autoload, bool p_prepend) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(p_autoload.name == StringName(), "Trying to add autoload with no name.");
	if (p_prepend) {
		autoloads.erase(p_autoload.name);
		autoloads.insert(p_autoload.name, p_autoload, true);
	} else {
		// An existing autoload keeps its place in the start-up order.
		autoloads.insert(p_autoload.name, p_autoload);
	}
}

void ProjectSettings::remove_autoload(const StringName &p_autoload) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(!autoloads.has(p_autoload), "Trying to remove non-existent autoload.");
	autoloads.erase(p_autoload);
}

bool ProjectSettings::has_autoload(const StringName &p_autoload) const {
	MutexLock lock(mutex);
	return autoloads.has(p_autoload);
}

ProjectSettings::AutoloadInfo ProjectSettings::get_autoload(const StringName &p_name) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V_MSG(!autoloads.has(p_name), AutoloadInfo(), "Trying to get non-existent autoload.");
	return autoloads.get(p_name);
}

void ProjectSettings::add_global_group(const StringName &p_name, const String &p_description) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(p_name == StringName(), "Trying to add global group with no name.");
	global_groups.insert(p_name, p_description);
}

void ProjectSettings::remove_global_group(const StringName &p_name) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(!global_groups.has(p_name), "Trying to remove non-existent global group.");
	global_groups.erase(p_name);
}

bool ProjectSettings::has_global_group(const StringName &p_name) const {
	MutexLock lock(mutex);
	return global_groups.has(p_name);
}

void ProjectSettings::fix_autoload_paths() {
	for (KeyValue<StringName, AutoloadInfo> &E : autoloads) {
		E.value.path = ResourceUID::ensure_path(E.value.path);
	}
}
