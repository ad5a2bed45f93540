// Saving through a temporary file beside the target: the target is replaced only by a file that
// was written whole, so a failed save leaves the previous file as it was.
#pragma once

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"

class FileAccess;
class String;

// Closes r_file, which was written at p_temp_path, and renames it over p_path when p_error is OK
// and every byte reached the file (closing writes what is still buffered, so a full disk shows
// here). Otherwise the temporary file is removed. Returns p_error, or the first failure found.
Error finish_temp_file_save(Ref<FileAccess> &r_file, const String &p_temp_path, const String &p_path, Error p_error = OK);
