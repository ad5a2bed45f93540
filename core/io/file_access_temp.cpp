// FileAccess: uniquely named temporary files, removed with their last reference unless kept.
#include "core/io/file_access.h"

#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

// The fourteen digits of the local date and time.
static String _local_datetime_digits() {
	// provisional: Time::get_datetime_string_from_system(false, false) with "-", "T" and ":"
	// removed gives these digits once Time exists.
	const OS::DateTime dt = OS::get_singleton()->get_datetime(false);
	return vformat("%04d%02d%02d%02d%02d%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second);
}

Ref<FileAccess> FileAccess::create_temp(int p_mode_flags, const String &p_prefix, const String &p_extension, bool p_keep, Error *r_error) {
	ERR_FAIL_NULL_V(OS::get_singleton(), Ref<FileAccess>());
	const String ERROR_COMMON_PREFIX = "Error while creating temporary file";
	Error local_error = OK;
	Error &error = r_error ? *r_error : local_error;

	if (!p_prefix.is_empty() && !p_prefix.is_valid_filename()) {
		error = ERR_FILE_BAD_PATH;
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: "%s" is not a valid prefix.)", ERROR_COMMON_PREFIX, p_prefix));
	}
	if (!p_extension.is_empty() && !p_extension.is_valid_filename()) {
		error = ERR_FILE_BAD_PATH;
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: "%s" is not a valid extension.)", ERROR_COMMON_PREFIX, p_extension));
	}

	const String temp_dir = OS::get_singleton()->get_temp_path();
	String extension = p_extension;
	if (extension.begins_with(".")) {
		extension = extension.substr(1);
	}

	String path;
	uint32_t suffix_i = 0;
	while (true) {
		String name = _local_datetime_digits() + itos(OS::get_singleton()->get_ticks_usec());
		if (suffix_i > 0) {
			name += itos(suffix_i);
		}
		if (!p_prefix.is_empty()) {
			name = p_prefix + "-" + name;
		}
		if (!extension.is_empty()) {
			name += "." + extension;
		}
		path = temp_dir.path_join(name);
		if (!FileAccess::exists(path) && !DirAccess::exists(path)) {
			break;
		}
		suffix_i++;
	}

	{
		Ref<FileAccess> create = create_for_path(path);
		if (create.is_null()) {
			error = ERR_CANT_CREATE;
			ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: could not create "%s".)", ERROR_COMMON_PREFIX, path));
		}
		error = create->open_internal(path, WRITE);
		if (error != OK) {
			ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: could not create "%s".)", ERROR_COMMON_PREFIX, path));
		}
		create->flush();
	}

	Ref<FileAccess> ret = FileAccess::open(path, p_mode_flags, &error);
	if (ret.is_null()) {
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: could not open "%s".)", ERROR_COMMON_PREFIX, path));
	}

	ret->is_temp_file = true;
	ret->keep_temp_file = p_keep;
	ret->temp_path = ret->get_path_absolute();
	error = OK;
	return ret;
}

Ref<FileAccess> FileAccess::_create_temp(int p_mode_flags, const String &p_prefix, const String &p_extension, bool p_keep) {
	return create_temp(p_mode_flags, p_prefix, p_extension, p_keep, &last_file_open_error);
}

void FileAccess::_delete_temp() {
	if (!is_temp_file || keep_temp_file) {
		return;
	}
	if (!FileAccess::exists(temp_path)) {
		return;
	}
	DirAccess::remove_absolute(temp_path);
}
