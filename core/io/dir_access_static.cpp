// DirAccess: one-call helpers on a short-lived accessor, and the copy of one file.
#include "core/io/dir_access.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/root_confinement.h"
#include "core/string/vformat.h"

#include <cstring>

// The helpers below need an accessor for the path; without a registered creator they report once
// and answer with their failure value.
#define DIR_ACCESS_FOR(m_var, m_make, m_retval)                                                     \
	Ref<DirAccess> m_var = m_make;                                                                  \
	ERR_FAIL_COND_V_MSG(m_var.is_null(), m_retval, "No directory accessor is registered for this path.")

bool DirAccess::exists(const String &p_dir) {
	DIR_ACCESS_FOR(da, create_for_path(p_dir), false);
	return da->change_dir(p_dir) == OK;
}

Error DirAccess::make_dir_absolute(const String &p_dir) {
	DIR_ACCESS_FOR(da, create_for_path(p_dir), ERR_CANT_CREATE);
	return da->make_dir(p_dir);
}

Error DirAccess::make_dir_recursive_absolute(const String &p_dir) {
	DIR_ACCESS_FOR(da, create_for_path(p_dir), ERR_CANT_CREATE);
	return da->make_dir_recursive(p_dir);
}

bool DirAccess::dir_exists_absolute(const String &p_dir) {
	DIR_ACCESS_FOR(da, create_for_path(p_dir), false);
	return da->dir_exists(p_dir);
}

Error DirAccess::remove_absolute(const String &p_path) {
	DIR_ACCESS_FOR(da, create_for_path(p_path), FAILED);
	return da->remove(p_path);
}

// Whether a "res://" or "user://" path climbs above its root; reported when it does.
static bool _leaves_its_root(const String &p_path) {
	for (const char *scheme : { "res://", "user://" }) {
		if (p_path.begins_with(scheme)) {
			ERR_FAIL_COND_V_MSG(path_climbs_above_root(p_path.substr(strlen(scheme))), true, vformat("Path '%s' leads outside its root folder.", p_path));
		}
	}
	return false;
}

Error DirAccess::rename_absolute(const String &p_from, const String &p_to) {
	// The paths are globalized for a file-system accessor, which no root confines: the scheme
	// paths are checked here instead.
	if (_leaves_its_root(p_from) || _leaves_its_root(p_to)) {
		return FAILED;
	}
	DIR_ACCESS_FOR(da, create(ACCESS_FILESYSTEM), FAILED);
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings) {
		return da->rename(p_from, p_to);
	}
	return da->rename(settings->globalize_path(p_from), settings->globalize_path(p_to));
}

int DirAccess::_get_drive_count() {
	DIR_ACCESS_FOR(da, create(ACCESS_FILESYSTEM), 0);
	return da->get_drive_count();
}

String DirAccess::get_drive_name(int p_idx) {
	DIR_ACCESS_FOR(da, create(ACCESS_FILESYSTEM), String());
	return da->get_drive(p_idx);
}

Vector<String> DirAccess::get_files_at(const String &p_path) {
	Ref<DirAccess> da = open(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), Vector<String>(), vformat("Couldn't open directory at path \"%s\".", p_path));
	return da->get_files();
}

Vector<String> DirAccess::get_directories_at(const String &p_path) {
	Ref<DirAccess> da = open(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), Vector<String>(), vformat("Couldn't open directory at path \"%s\".", p_path));
	return da->get_directories();
}

Error DirAccess::copy(const String &p_from, const String &p_to, int p_chmod_flags) {
	ERR_FAIL_COND_V_MSG(p_from == p_to, ERR_INVALID_PARAMETER, "Source and destination path are equal.");

	Error err;
	Ref<FileAccess> fsrc = FileAccess::open(p_from, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Failed to open '%s'.", p_from));

	Ref<FileAccess> fdst = FileAccess::open(p_to, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Failed to open '%s'.", p_to));

	fsrc->seek_end(0);
	uint64_t remaining = fsrc->get_position();
	fsrc->seek(0);
	err = OK;

	if (remaining) {
		constexpr uint64_t BUFFER_SIZE = 65536;
		Vector<uint8_t> buffer;
		buffer.resize(MIN(remaining, BUFFER_SIZE));
		uint8_t *data = buffer.ptrw();
		while (remaining > 0) {
			if (fsrc->get_error() != OK) {
				err = fsrc->get_error();
				break;
			}
			if (fdst->get_error() != OK) {
				err = fdst->get_error();
				break;
			}
			const int64_t bytes_read = (int64_t)fsrc->get_buffer(data, MIN(remaining, (uint64_t)buffer.size()));
			if (bytes_read <= 0) {
				err = FAILED;
				break;
			}
			fdst->store_buffer(data, bytes_read);
			remaining -= bytes_read;
		}
	}

	fdst.unref();
	fsrc.unref();

	if (err == OK && p_chmod_flags != -1) {
		err = FileAccess::set_unix_permissions(p_to, p_chmod_flags);
		// Permissions are not supported on every file system.
		if (err == ERR_UNAVAILABLE) {
			err = OK;
		}
	}
	return err;
}
