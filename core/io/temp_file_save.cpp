// The commit step shared by the savers that write beside their target.
#include "core/io/temp_file_save.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"

Error finish_temp_file_save(Ref<FileAccess> &r_file, const String &p_temp_path, const String &p_path, Error p_error) {
	if (r_file.is_valid()) {
		r_file->close();
		const Error stored = r_file->get_error();
		if (p_error == OK && stored != OK && stored != ERR_FILE_EOF) {
			p_error = ERR_FILE_CANT_WRITE;
		}
		r_file.unref();
	}
	if (p_error == OK) {
		p_error = DirAccess::rename_absolute(p_temp_path, p_path);
	}
	if (p_error != OK) {
		DirAccess::remove_absolute(p_temp_path);
	}
	return p_error;
}
