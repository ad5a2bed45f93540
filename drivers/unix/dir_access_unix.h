// DirAccessUnix: the host directory accessor over POSIX calls, confined to its root for
// "res://" and "user://".
//
// The OS layer registers it for the three access types:
//
//     DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_FILESYSTEM);
//
// Each object keeps its own current folder; the process working directory is borrowed (under the
// engine's global lock) only while change_dir resolves a folder, and is always put back.
#pragma once

#include "core/io/dir_access.h"

#include <dirent.h>

class DirAccessUnix : public DirAccess {
	QNCLASS(DirAccessUnix, DirAccess);

public:
	typedef void (*RemoveNotificationFunc)(const String &p_file);
	// Called with the resolved path after every successful remove; nothing sets it here.
	static inline RemoveNotificationFunc remove_notification_func = nullptr;

private:
	DIR *dir_handle = nullptr;
	bool entry_is_dir = false;
	bool entry_is_hidden = false;

	// The shortcut folders of file dialogs, built afresh on every call.
	Vector<String> _get_drive_list();
	// A relative path joined to the current folder, then fixed.
	String _resolve(const String &p_path) const;

protected:
	// The current folder as an absolute host path.
	String current_dir;

	// An entry name as the system gives it, as text.
	virtual String fix_unicode_name(const char *p_name) const;
	// Dot files are hidden; "." and ".." are not.
	virtual bool is_hidden(const String &p_name);

public:
	String fix_path(const String &p_path) const override;

	Error list_dir_begin() override;
	String get_next() override;
	bool current_is_dir() const override { return entry_is_dir; }
	bool current_is_hidden() const override { return entry_is_hidden; }
	void list_dir_end() override;

	int get_drive_count() override;
	String get_drive(int p_drive) override;
	int get_current_drive() override;
	bool drives_are_shortcuts() override { return true; }

	Error change_dir(String p_dir) override;
	String get_current_dir(bool p_include_drive = true) const override;
	Error make_dir(String p_dir) override;

	bool file_exists(String p_file) override;
	bool dir_exists(String p_dir) override;
	bool is_readable(String p_dir) override;
	bool is_writable(String p_dir) override;
	uint64_t get_space_left() override;

	Error rename(String p_path, String p_new_path) override;
	Error remove(String p_path) override;

	bool is_link(String p_file) override;
	String read_link(String p_file) override;
	Error create_link(String p_source, String p_target) override;

	String get_filesystem_type() const override { return String(); }
	bool is_case_sensitive(const String &p_path) const override {
		(void)p_path;
		return true;
	}
	bool is_equivalent(const String &p_path_a, const String &p_path_b) const override;

	// Modification time in whole seconds; 0, with a report, when the path cannot be examined.
	virtual uint64_t get_modified_time(String p_file);

	DirAccessUnix();
	~DirAccessUnix() override;
};
