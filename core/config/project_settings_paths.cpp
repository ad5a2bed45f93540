// Resource paths: "res://", "uid://" and "user://" names mapped to host paths and back.
#include "core/config/project_settings.h"

#include "core/io/dir_access.h"
#include "core/io/resource_uid.h"
#include "core/os/os.h"
#include "core/string/char_utils.h"

String ProjectSettings::get_project_data_path() const {
	return "res://" + project_data_dir_name;
}

String ProjectSettings::get_imported_files_path() const {
	return get_project_data_path().path_join("imported");
}

String ProjectSettings::globalize_path(const String &p_path) const {
	String path = p_path;
	if (path.begins_with("uid://")) {
		path = ResourceUID::get_singleton() ? ResourceUID::uid_to_path(path) : String();
	} else if (!path.begins_with("res://")) {
		if (path.begins_with("user://")) {
			const OS *os = OS::get_singleton();
			const String data_dir = os ? os->get_user_data_dir() : String();
			if (!data_dir.is_empty()) {
				return path.replace("user:/", data_dir);
			}
			return path.replace("user://", "");
		}
		return path;
	}

	if (!resource_path.is_empty()) {
		return path.replace("res:/", resource_path);
	}
	return path.replace("res://", "");
}

// A scheme such as "res://" or "uid://": ASCII letters and digits before a "://" that is not first.
static bool _has_scheme(const String &p_path) {
	const int sep = p_path.find("://");
	if (sep <= 0) {
		return false;
	}
	for (int i = 0; i < sep; i++) {
		if (!is_ascii_alphanumeric_char(p_path[i])) {
			return false;
		}
	}
	return true;
}

String ProjectSettings::localize_path(const String &p_path) const {
	const String path = p_path.simplify_path();
	if (resource_path.is_empty() || (path.is_absolute_path() && !path.begins_with(resource_path))) {
		return path;
	}
	if (_has_scheme(path)) {
		return path;
	}

	Ref<DirAccess> dir = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	if (dir.is_valid() && dir->change_dir(path) == OK) {
		// Both sides end with "/", so a sibling folder whose name merely starts with the
		// project folder's name is not taken for part of the project.
		const String cwd = dir->get_current_dir().replace_char('\\', '/').path_join("");
		const String res_path = resource_path.path_join("");
		if (!cwd.begins_with(res_path)) {
			return path;
		}
		return cwd.replace_first(res_path, "res://");
	}

	int sep = path.rfind_char('/');
	if (sep == -1) {
		return "res://" + path;
	}
	const String parent = localize_path(path.substr(0, sep));
	if (parent.is_empty()) {
		return String();
	}
	// The parent may end with "/" already ("res://"); the path's own separator is then dropped.
	if (parent[parent.length() - 1] == '/') {
		sep++;
	}
	return parent + path.substr(sep);
}
