// DirAccessMacOS: volumes, composed names, hidden items, packages and case sensitivity from the system.
#include "platform/macos/dir_access_macos.h"

#include "core/error/error_macros.h"
#include "platform/macos/standin/file_manager.h"
#include "platform/macos/standin/workspace.h"

#include <string>
#include <vector>

String DirAccessMacOS::fix_unicode_name(const char *p_name) const {
	if (!p_name) {
		return String();
	}
	return String::utf8(standin::precomposed_canonical(p_name).c_str());
}

bool DirAccessMacOS::is_hidden(const String &p_name) {
	const String f = get_current_dir().path_join(p_name);
	bool hidden = false;
	if (standin::url_is_hidden(f.utf8().get_data(), hidden)) {
		return hidden;
	}
	return DirAccessUnix::is_hidden(p_name);
}

int DirAccessMacOS::get_drive_count() {
	return (int)standin::mounted_volume_paths().size();
}

String DirAccessMacOS::get_drive(int p_drive) {
	const std::vector<std::string> volumes = standin::mounted_volume_paths();
	const int count = (int)volumes.size();
	ERR_FAIL_INDEX_V(p_drive, count, "");
	return String::utf8(volumes[p_drive].c_str());
}

String DirAccessMacOS::get_filesystem_type() const {
	std::string type;
	if (!standin::statfs_type_name(get_current_dir().utf8().get_data(), type)) {
		return String();
	}
	return String::utf8(type.c_str()).to_upper();
}

String DirAccessMacOS::_absolute(const String &p_path) const {
	String f = p_path;
	if (!f.is_absolute_path()) {
		f = get_current_dir().path_join(f);
	}
	return fix_path(f);
}

bool DirAccessMacOS::is_case_sensitive(const String &p_path) const {
	bool sensitive = false;
	if (standin::url_volume_supports_case_sensitive_names(_absolute(p_path).utf8().get_data(), sensitive)) {
		return sensitive;
	}
	return false;
}

bool DirAccessMacOS::is_bundle(const String &p_file) const {
	return standin::workspace_is_file_package(_absolute(p_file).utf8().get_data());
}
