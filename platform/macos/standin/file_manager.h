// Stand-in for the file manager's volume list and the file URL resource queries.
#pragma once

#include "core/error/error_list.h"

#include <string>
#include <vector>

namespace standin {

// Callers expect the paths of the mounted volumes a user sees (hidden volumes skipped), in the
// system's order. Taken from /proc/mounts, leaving out the kernel's own pseudo file systems.
std::vector<std::string> mounted_volume_paths();

// Callers expect true with r_type set to the type name of the file system holding p_path (as
// statfs names it: "apfs", "ext4"), false when it cannot be found. The mount table names it here.
bool statfs_type_name(const std::string &p_path, std::string &r_type);

// Callers expect the text in Unicode normalisation form C (precomposed, canonical mapping), as
// UTF-8; text that is not valid UTF-8 comes back unchanged.
std::string precomposed_canonical(const std::string &p_utf8);

// Callers expect true with r_hidden set when the hidden attribute of the item at p_path can be
// read, false when it cannot. Items whose name starts with a dot are hidden.
bool url_is_hidden(const std::string &p_path, bool &r_hidden);

// Callers expect true with r_sensitive set when the volume holding p_path can be asked whether
// names are case-sensitive, false when it cannot. Only the usual case-folding file systems
// (FAT, exFAT, NTFS, HFS) answer false.
bool url_volume_supports_case_sensitive_names(const std::string &p_path, bool &r_sensitive);

// Callers expect the item moved to the user's Trash, or a failure with r_error holding a
// readable reason. There is no Trash here.
Error trash_item(const std::string &p_path, std::string &r_error);

} // namespace standin
