// DirAccess: the engine's directory accessor, standing in one folder at a time.
//
// An accessor lists its current folder, moves to others and creates, renames and removes entries.
// The factory registered for the path's family ("res://", "user://", any other path) makes it:
//
//     Ref<DirAccess> dir = DirAccess::open("user://saves");
//     if (dir.is_valid()) {
//         for (const String &name : dir->get_files()) { ... } // sorted, hidden entries skipped
//     }
//
// A listing runs list_dir_begin, then get_next (or the filtered _get_next) until an empty name,
// then list_dir_end.
#pragma once

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class DirAccessTestAccess;

class DirAccess : public RefCounted {
	QNCLASS(DirAccess, RefCounted);

public:
	// The family of paths an accessor serves.
	enum AccessType : int32_t {
		ACCESS_RESOURCES,
		ACCESS_USERDATA,
		ACCESS_FILESYSTEM,
		ACCESS_MAX,
	};

	typedef Ref<DirAccess> (*CreateFunc)();

private:
	friend class DirAccessTestAccess;

	static inline CreateFunc create_func[ACCESS_MAX] = {};
	static thread_local Error last_dir_open_error;

	AccessType _access_type = ACCESS_FILESYSTEM;
	bool include_navigational = false;
	bool include_hidden = false;

	// The sorted names of the current folder's files or folders.
	Vector<String> _get_contents(bool p_directories);

	template <typename T>
	static Ref<DirAccess> _create_builtin() {
		return memnew(T);
	}

protected:
	// Temporary folders: cleaned up by the destructor unless kept.
	bool is_temp_dir = false;
	bool keep_temp_dir = false;
	String temp_dir_path;

	static void _bind_methods() {}

	// The root string of the access type: "res://", "user://" or empty.
	virtual String _get_root_string() const;
	// The host folder of the root: the project folder, the user data folder or empty.
	String _get_root_path() const;

public:
	AccessType get_access_type() const { return _access_type; }

	// Maps "res://" and "user://" paths to host paths for this accessor's type. A scheme path
	// that climbs above its root gives an empty path, with a report.
	virtual String fix_path(const String &p_path) const;

	virtual Error list_dir_begin() = 0;
	// The next entry, "." and ".." included; empty at the end.
	virtual String get_next() = 0;
	virtual bool current_is_dir() const = 0;
	virtual bool current_is_hidden() const = 0;
	virtual void list_dir_end() = 0;

	virtual int get_drive_count() = 0;
	virtual String get_drive(int p_drive) = 0;
	virtual int get_current_drive();
	virtual bool drives_are_shortcuts() { return false; }

	virtual Error change_dir(String p_dir) = 0;
	virtual String get_current_dir(bool p_include_drive = true) const = 0;
	// ERR_ALREADY_EXISTS when something already has the name.
	virtual Error make_dir(String p_dir) = 0;
	virtual Error make_dir_recursive(const String &p_dir);
	// Removes everything below the current folder, which stays.
	virtual Error erase_contents_recursive();

	virtual bool file_exists(String p_file) = 0;
	virtual bool dir_exists(String p_dir) = 0;
	virtual bool is_readable(String p_dir) {
		(void)p_dir;
		return true;
	}
	virtual bool is_writable(String p_dir) {
		(void)p_dir;
		return true;
	}
	virtual uint64_t get_space_left() = 0;

	// Copies one file; permissions are set only when p_chmod_flags is not -1.
	virtual Error copy(const String &p_from, const String &p_to, int p_chmod_flags = -1);
	virtual Error rename(String p_from, String p_to) = 0;
	// Removes a file, a link or an empty folder.
	virtual Error remove(String p_name) = 0;

	virtual bool is_link(String p_file) = 0;
	virtual String read_link(String p_file) = 0;
	// Makes p_target a symbolic link to p_source.
	virtual Error create_link(String p_source, String p_target) = 0;

	virtual String get_filesystem_type() const = 0;
	virtual bool is_case_sensitive(const String &p_path) const {
		(void)p_path;
		return true;
	}
	virtual bool is_bundle(const String &p_file) const {
		(void)p_file;
		return false;
	}
	// The base compares the two texts as they are.
	virtual bool is_equivalent(const String &p_path_a, const String &p_path_b) const { return p_path_a == p_path_b; }

	// --- Factories and the open error ---

	// Registers T's creator for one access type; the platform layer does it at start-up.
	template <typename T>
	static void make_default(AccessType p_access) {
		create_func[p_access] = _create_builtin<T>;
	}

	// A new accessor of the type, standing in its root; null when the type has no creator.
	static Ref<DirAccess> create(AccessType p_type);
	static Ref<DirAccess> create_for_path(const String &p_path);
	// An accessor standing in p_path, or null with the error in r_error when given.
	static Ref<DirAccess> open(const String &p_path, Error *r_error = nullptr);
	// The script form: the error goes to the calling thread's last open error.
	static Ref<DirAccess> _open(const String &p_path);
	static Error get_open_error();
	// The folder an accessor of the type reports after changing to p_path.
	static String get_full_path(const String &p_path, AccessType p_access);

	// --- Listing ---

	void set_include_navigational(bool p_enable) { include_navigational = p_enable; }
	bool get_include_navigational() const { return include_navigational; }
	void set_include_hidden(bool p_enable) { include_hidden = p_enable; }
	bool get_include_hidden() const { return include_hidden; }

	// The next entry that passes the navigational and hidden filters.
	String _get_next();
	Vector<String> get_files();
	Vector<String> get_directories();

	// --- One-call helpers on a short-lived accessor ---

	// Whether p_dir is a folder that can be entered.
	static bool exists(const String &p_dir);
	static Error make_dir_absolute(const String &p_dir);
	static Error make_dir_recursive_absolute(const String &p_dir);
	static bool dir_exists_absolute(const String &p_dir);
	static Error remove_absolute(const String &p_path);
	// Both paths are globalized first, so "res://" and "user://" paths may be mixed.
	static Error rename_absolute(const String &p_from, const String &p_to);
	static int _get_drive_count();
	static String get_drive_name(int p_idx);
	static Vector<String> get_files_at(const String &p_path);
	static Vector<String> get_directories_at(const String &p_path);

	DirAccess() {}
	~DirAccess() override;
};
