// DirAccessMacOS: the POSIX directory accessor with the system's answers for volumes, composed
// names, hidden items, packages and case sensitivity.
#pragma once

#include "drivers/unix/dir_access_unix.h"

class DirAccessMacOS : public DirAccessUnix {
	QNCLASS(DirAccessMacOS, DirAccessUnix);

	// A path made absolute against the current folder, then fixed.
	String _absolute(const String &p_path) const;

protected:
	// Listed names come out in composed form (NFC), whatever form the file system stored.
	String fix_unicode_name(const char *p_name) const override;
	// The system's hidden attribute, or the base's rule when it cannot be read.
	bool is_hidden(const String &p_name) override;

public:
	// The mounted volumes a user sees.
	int get_drive_count() override;
	String get_drive(int p_drive) override;

	// The file-system type name of the current folder's volume, in upper case; "" when unknown.
	String get_filesystem_type() const override;
	// Whether the volume of the path tells names apart by case; false when it cannot be asked.
	bool is_case_sensitive(const String &p_path) const override;
	// Whether the folder is a package the user sees as one document.
	bool is_bundle(const String &p_file) const override;
};
