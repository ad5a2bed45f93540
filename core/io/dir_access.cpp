// DirAccess: factories, path mapping, filtered and sorted listings, recursive creation and erasure.
#include "core/io/dir_access.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/root_confinement.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

thread_local Error DirAccess::last_dir_open_error = OK;

DirAccess::~DirAccess() {
	// provisional: the temporary-folder clean-up of DirAccess::create_temp runs here once
	// temporary folders exist; nothing sets is_temp_dir before then.
}

String DirAccess::_get_root_string() const {
	switch (_access_type) {
		case ACCESS_RESOURCES:
			return "res://";
		case ACCESS_USERDATA:
			return "user://";
		default:
			return String();
	}
}

String DirAccess::_get_root_path() const {
	switch (_access_type) {
		case ACCESS_RESOURCES: {
			const ProjectSettings *settings = ProjectSettings::get_singleton();
			return settings ? settings->get_resource_path() : String();
		}
		case ACCESS_USERDATA: {
			const OS *os = OS::get_singleton();
			return os ? os->get_user_data_dir() : String();
		}
		default:
			return String();
	}
}

// Replaces the first p_scheme_prefix ("res:/" or "user:/") by p_root, or drops the whole scheme
// when there is no root; a path that climbs above the root is refused.
static String _map_into_root(const String &p_path, const String &p_scheme, const String &p_root) {
	const String below = p_path.substr(p_scheme.length());
	ERR_FAIL_COND_V_MSG(path_climbs_above_root(below), String(), vformat("Path '%s' leads outside its root folder.", p_path));
	if (!p_root.is_empty()) {
		return p_path.replace_first(p_scheme.substr(0, p_scheme.length() - 1), p_root);
	}
	return p_path.replace_first(p_scheme, "");
}

String DirAccess::fix_path(const String &p_path) const {
	switch (_access_type) {
		case ACCESS_RESOURCES: {
			const ProjectSettings *settings = ProjectSettings::get_singleton();
			if (settings && p_path.begins_with("res://")) {
				return _map_into_root(p_path, "res://", settings->get_resource_path());
			}
		} break;
		case ACCESS_USERDATA: {
			if (p_path.begins_with("user://")) {
				const OS *os = OS::get_singleton();
				return _map_into_root(p_path, "user://", os ? os->get_user_data_dir() : String());
			}
		} break;
		default:
			break;
	}
	return p_path;
}

int DirAccess::get_current_drive() {
	const String cur = get_current_dir().to_lower();
	for (int i = 0; i < get_drive_count(); i++) {
		if (cur.begins_with(get_drive(i).to_lower())) {
			return i;
		}
	}
	return 0;
}

Ref<DirAccess> DirAccess::create(AccessType p_type) {
	// Compared unsigned, so negative types are out of range too.
	const uint32_t p_access = (uint32_t)p_type;
	ERR_FAIL_UNSIGNED_INDEX_V(p_access, ACCESS_MAX, Ref<DirAccess>());
	if (!create_func[p_access]) {
		return Ref<DirAccess>();
	}
	Ref<DirAccess> da = create_func[p_access]();
	if (da.is_null()) {
		return da;
	}
	da->_access_type = p_type;
	// A confined accessor starts in its root; the file-system one stays where it was made.
	if (p_type == ACCESS_RESOURCES) {
		da->change_dir("res://");
	} else if (p_type == ACCESS_USERDATA) {
		da->change_dir("user://");
	}
	return da;
}

Ref<DirAccess> DirAccess::create_for_path(const String &p_path) {
	if (p_path.begins_with("res://")) {
		return create(ACCESS_RESOURCES);
	}
	if (p_path.begins_with("user://")) {
		return create(ACCESS_USERDATA);
	}
	return create(ACCESS_FILESYSTEM);
}

Ref<DirAccess> DirAccess::open(const String &p_path, Error *r_error) {
	Ref<DirAccess> da = create_for_path(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), nullptr, vformat("Cannot create DirAccess for path '%s'.", p_path));
	const Error err = da->change_dir(p_path);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		return Ref<DirAccess>();
	}
	return da;
}

Ref<DirAccess> DirAccess::_open(const String &p_path) {
	Error err = OK;
	Ref<DirAccess> da = open(p_path, &err);
	last_dir_open_error = err;
	if (err != OK) {
		return Ref<DirAccess>();
	}
	return da;
}

Error DirAccess::get_open_error() {
	return last_dir_open_error;
}

String DirAccess::get_full_path(const String &p_path, AccessType p_access) {
	Ref<DirAccess> da = create(p_access);
	if (da.is_null()) {
		return p_path;
	}
	da->change_dir(p_path);
	return da->get_current_dir(true);
}

String DirAccess::_get_next() {
	String next = get_next();
	while (!next.is_empty() && ((!include_navigational && (next == "." || next == "..")) || (!include_hidden && current_is_hidden()))) {
		next = get_next();
	}
	return next;
}

Vector<String> DirAccess::_get_contents(bool p_directories) {
	Vector<String> ret;
	list_dir_begin();
	for (String name = _get_next(); !name.is_empty(); name = _get_next()) {
		if (current_is_dir() == p_directories) {
			ret.push_back(name);
		}
	}
	ret.sort();
	return ret;
}

Vector<String> DirAccess::get_files() {
	return _get_contents(false);
}

Vector<String> DirAccess::get_directories() {
	return _get_contents(true);
}

Error DirAccess::make_dir_recursive(const String &p_dir) {
	if (p_dir.is_empty()) {
		return OK;
	}

	String full_dir;
	if (p_dir.is_relative_path()) {
		full_dir = get_current_dir().path_join(p_dir);
	} else {
		full_dir = p_dir;
	}
	full_dir = full_dir.replace_char('\\', '/');

	// The base is never created: a scheme root, a share, "/" or a drive.
	String base;
	if (full_dir.begins_with("res://")) {
		base = "res://";
	} else if (full_dir.begins_with("user://")) {
		base = "user://";
	} else if (full_dir.is_network_share_path()) {
		int pos = full_dir.find_char('/', 2);
		ERR_FAIL_COND_V(pos < 0, ERR_INVALID_PARAMETER);
		pos = full_dir.find_char('/', pos + 1);
		ERR_FAIL_COND_V(pos < 0, ERR_INVALID_PARAMETER);
		base = full_dir.substr(0, pos + 1);
	} else if (full_dir.begins_with("/")) {
		base = "/";
	} else if (full_dir.find(":/") != -1) {
		base = full_dir.substr(0, full_dir.find(":/") + 2);
	} else {
		ERR_FAIL_V(ERR_INVALID_PARAMETER);
	}

	const Vector<String> subdirs = full_dir.replace_first(base, "").simplify_path().split("/");

	String curpath = base;
	for (const String &dir : subdirs) {
		curpath = curpath.path_join(dir);
		const Error err = make_dir(curpath);
		if (err != OK && err != ERR_ALREADY_EXISTS) {
			ERR_FAIL_V_MSG(err, vformat("Could not create directory: '%s'.", curpath));
		}
	}
	return OK;
}

Error DirAccess::erase_contents_recursive() {
	List<String> dirs;
	List<String> files;

	list_dir_begin();
	for (String n = get_next(); !n.is_empty(); n = get_next()) {
		if (n == "." || n == "..") {
			continue;
		}
		// A link to a folder is removed as a link: its target is not ours to empty.
		if (current_is_dir() && !is_link(n)) {
			dirs.push_back(n);
		} else {
			files.push_back(n);
		}
	}
	list_dir_end();

	for (const String &dir : dirs) {
		Error err = change_dir(dir);
		if (err != OK) {
			return err;
		}
		err = erase_contents_recursive();
		if (err != OK) {
			change_dir("..");
			return err;
		}
		err = change_dir("..");
		if (err != OK) {
			return err;
		}
		err = remove(get_current_dir().path_join(dir));
		if (err != OK) {
			return err;
		}
	}

	for (const String &file : files) {
		const Error err = remove(get_current_dir().path_join(file));
		if (err != OK) {
			return err;
		}
	}
	return OK;
}
