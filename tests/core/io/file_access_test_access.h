// Test support: saves the file and folder accessor factory tables and puts them back afterwards.
#pragma once

#include "core/io/dir_access.h"
#include "core/io/file_access.h"

// Declared a friend by FileAccess.
class FileAccessTestAccess {
public:
	struct Saved {
		FileAccess::CreateFunc funcs[FileAccess::ACCESS_MAX] = {};
		bool backup_save = false;
	};

	static Saved save() {
		Saved saved;
		for (int i = 0; i < FileAccess::ACCESS_MAX; i++) {
			saved.funcs[i] = FileAccess::create_func[i];
		}
		saved.backup_save = FileAccess::backup_save;
		return saved;
	}
	static void restore(const Saved &p_saved) {
		for (int i = 0; i < FileAccess::ACCESS_MAX; i++) {
			FileAccess::create_func[i] = p_saved.funcs[i];
		}
		FileAccess::backup_save = p_saved.backup_save;
	}
	static void clear(FileAccess::AccessType p_access) { FileAccess::create_func[p_access] = nullptr; }
	static bool is_temp_file(const Ref<FileAccess> &p_file) { return p_file->is_temp_file; }
};

// Declared a friend by DirAccess.
class DirAccessTestAccess {
public:
	struct Saved {
		DirAccess::CreateFunc funcs[DirAccess::ACCESS_MAX] = {};
	};

	static Saved save() {
		Saved saved;
		for (int i = 0; i < DirAccess::ACCESS_MAX; i++) {
			saved.funcs[i] = DirAccess::create_func[i];
		}
		return saved;
	}
	static void restore(const Saved &p_saved) {
		for (int i = 0; i < DirAccess::ACCESS_MAX; i++) {
			DirAccess::create_func[i] = p_saved.funcs[i];
		}
	}
	static void clear(DirAccess::AccessType p_access) { DirAccess::create_func[p_access] = nullptr; }
};
