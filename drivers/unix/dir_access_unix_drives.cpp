// DirAccessUnix: the shortcut folders file dialogs list as drives ("/", home, bookmarks, desktop).
#include "drivers/unix/dir_access_unix.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static void _add_drive(Vector<String> &r_list, const String &p_drive) {
	if (!p_drive.is_empty() && r_list.find(p_drive) == -1) {
		r_list.push_back(p_drive);
	}
}

Vector<String> DirAccessUnix::_get_drive_list() {
	Vector<String> list;
	_add_drive(list, "/");

	const char *home = getenv("HOME");
	if (home) {
		_add_drive(list, String::utf8(home));

		// The file chooser's bookmarks: "file://<escaped path> <label>" lines.
		char bookmarks_path[1024];
		snprintf(bookmarks_path, sizeof(bookmarks_path), "%s/.config/gtk-3.0/bookmarks", home);
		FILE *fd = fopen(bookmarks_path, "r");
		if (fd) {
			char line[1024];
			while (fgets(line, sizeof(line), fd)) {
				if (strncmp(line, "file://", 7) != 0) {
					continue;
				}
				const Vector<String> words = String::utf8(line + 7).strip_edges().split_spaces();
				if (!words.is_empty()) {
					_add_drive(list, words[0].uri_file_decode());
				}
			}
			fclose(fd);
		}

		const OS *os = OS::get_singleton();
		if (os) {
			_add_drive(list, os->get_system_dir(OS::SYSTEM_DIR_DESKTOP, true));
		}
	}

	list.sort();
	return list;
}

int DirAccessUnix::get_drive_count() {
	return _get_drive_list().size();
}

String DirAccessUnix::get_drive(int p_drive) {
	const Vector<String> list = _get_drive_list();
	ERR_FAIL_INDEX_V(p_drive, list.size(), String());
	return list[p_drive];
}

int DirAccessUnix::get_current_drive() {
	int drive = 0;
	int max_length = -1;
	const String path = get_current_dir().to_lower();
	for (int i = 0; i < get_drive_count(); i++) {
		const String d = get_drive(i).to_lower();
		if (max_length < d.length() && path.begins_with(d)) {
			max_length = d.length();
			drive = i;
		}
	}
	return drive;
}
