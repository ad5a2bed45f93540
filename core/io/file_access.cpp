// FileAccess: the factory table, choosing an accessor for a path, opening, path rewriting, existence.
#include "core/io/file_access.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/file_access_pack.h"
#include "core/io/resource_uid.h"
#include "core/io/root_confinement.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

thread_local Error FileAccess::last_file_open_error = OK;

FileAccess::~FileAccess() {
	_delete_temp();
}

void FileAccess::_set_access_type(AccessType p_access) {
	_access_type = p_access;
}

Ref<FileAccess> FileAccess::create(AccessType p_type) {
	// Compared unsigned, so negative types are out of range too.
	const uint32_t p_access = (uint32_t)p_type;
	ERR_FAIL_UNSIGNED_INDEX_V(p_access, ACCESS_MAX, Ref<FileAccess>());
	ERR_FAIL_NULL_V(create_func[p_access], Ref<FileAccess>());

	Ref<FileAccess> ret = create_func[p_access]();
	if (ret.is_valid()) {
		ret->_set_access_type(p_type);
	}
	return ret;
}

Ref<FileAccess> FileAccess::create_for_path(const String &p_path) {
	if (p_path.begins_with("res://") || p_path.begins_with("uid://")) {
		return create(ACCESS_RESOURCES);
	}
	if (p_path.begins_with("user://")) {
		return create(ACCESS_USERDATA);
	}
	if (p_path.begins_with("pipe://")) {
		return create(ACCESS_PIPE);
	}
	return create(ACCESS_FILESYSTEM);
}

bool FileAccess::exists(const String &p_name) {
	if (PackedData::get_singleton() && !PackedData::get_singleton()->is_disabled() && PackedData::get_singleton()->has_packed_file(p_name)) {
		return true;
	}
	Ref<FileAccess> f = create_for_path(p_name);
	if (f.is_null()) {
		return false;
	}
	return f->file_exists(p_name);
}

Ref<FileAccess> FileAccess::open(const String &p_path, int p_mode_flags, Error *r_error) {
	// A read that does not bypass the packs is served by the pack holding the path; a path no
	// pack serves falls through to the real file.
	PackedData *packs = PackedData::get_singleton();
	if (!(p_mode_flags & (WRITE | BYPASS_PACKS)) && packs && !packs->is_disabled()) {
		Ref<FileAccess> packed = packs->open_packed_file(p_path);
		if (packed.is_valid()) {
			// An entry whose data could not be opened (its report is made) is a failed open, not
			// a closed file handed out as a success.
			const bool ok = packed->is_open();
			if (r_error) {
				*r_error = ok ? OK : ERR_FILE_CANT_OPEN;
			}
			return ok ? packed : Ref<FileAccess>();
		}
	}

	Ref<FileAccess> ret = create_for_path(p_path);
	if (ret.is_null()) {
		// Nothing can serve the path: the factory report is already made.
		if (r_error) {
			*r_error = ERR_CANT_CREATE;
		}
		return Ref<FileAccess>();
	}

	const Error err = ret->open_internal(p_path, p_mode_flags & ~BYPASS_PACKS);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		ret.unref();
	}
	return ret;
}

Ref<FileAccess> FileAccess::_open(const String &p_path, ModeFlags p_mode_flags) {
	Error err = OK;
	Ref<FileAccess> fa = open(p_path, p_mode_flags, &err);
	last_file_open_error = err;
	if (err != OK) {
		return Ref<FileAccess>();
	}
	return fa;
}

Error FileAccess::get_open_error() {
	return last_file_open_error;
}

Error FileAccess::reopen(const String &p_path, int p_mode_flags) {
	return open_internal(p_path, p_mode_flags);
}

// Replaces every p_scheme_root ("res:/" or "user:/") by p_root, or removes every full scheme
// when there is no root. The result must stay below the root: a "res://" or "user://" path that
// climbs out through ".." would let a project or a save file reach anything on the host.
static String _map_into_root(const String &p_path, const String &p_scheme, const String &p_root) {
	String mapped;
	String root;
	if (!p_root.is_empty()) {
		mapped = p_path.replace(p_scheme.substr(0, p_scheme.length() - 1), p_root);
		root = p_root;
	} else {
		mapped = p_path.replace(p_scheme, "");
	}
	ERR_FAIL_COND_V_MSG(path_climbs_above_root(mapped.substr(root.length())), String(), vformat("Path '%s' leads outside its root folder.", p_path));
	return mapped;
}

String FileAccess::fix_path(const String &p_path) const {
	String r_path = p_path.replace("\\", "/");

	switch (_access_type) {
		case ACCESS_RESOURCES: {
			if (!ProjectSettings::get_singleton()) {
				return r_path;
			}
			if (r_path.begins_with("uid://")) {
				// An id that is not registered names no file at all.
				const ResourceUID *uids = ResourceUID::get_singleton();
				const ResourceUID::ID id = uids ? uids->text_to_id(r_path) : ResourceUID::INVALID_ID;
				r_path = (id != ResourceUID::INVALID_ID && uids->has_id(id)) ? uids->get_id_path(id) : String();
			}
			if (r_path.begins_with("res://")) {
				return _map_into_root(r_path, "res://", ProjectSettings::get_singleton()->get_resource_path());
			}
			return r_path;
		}
		case ACCESS_USERDATA: {
			if (r_path.begins_with("user://")) {
				const OS *os = OS::get_singleton();
				return _map_into_root(r_path, "user://", os ? os->get_user_data_dir() : String());
			}
			return r_path;
		}
		default:
			return r_path;
	}
}

PackedByteArray FileAccess::_get_extended_attribute(const String &p_file, const String &p_attribute_name) {
	(void)p_file;
	(void)p_attribute_name;
	return PackedByteArray();
}

Error FileAccess::_set_extended_attribute(const String &p_file, const String &p_attribute_name, const PackedByteArray &p_data) {
	(void)p_file;
	(void)p_attribute_name;
	(void)p_data;
	return ERR_UNAVAILABLE;
}

Error FileAccess::_remove_extended_attribute(const String &p_file, const String &p_attribute_name) {
	(void)p_file;
	(void)p_attribute_name;
	return ERR_UNAVAILABLE;
}

PackedStringArray FileAccess::_get_extended_attributes_list(const String &p_file) {
	(void)p_file;
	return PackedStringArray();
}
