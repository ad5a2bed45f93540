// RotatedFileLogger: the log file with time-stamped backups, written without terminal escapes.
#include "core/io/logger.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/os/os.h"
#include "core/string/char_utils.h"
#include "core/string/vformat.h"
#include "core/templates/rb_set.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char32_t ESCAPE = 0x1B;
constexpr int STACK_BUFFER_SIZE = 512;

// The local date and time as 2024-05-01T13.45.10: ":" is not allowed in file names everywhere.
String backup_time_stamp() {
	const OS *os = OS::get_singleton();
	const OS::DateTime dt = os ? os->get_datetime(false) : OS::DateTime();
	const String stamp = vformat("%04d-%02d-%02dT%02d:%02d:%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second);
	return stamp.replace(":", ".");
}

// Whether p_text is a backup stamp as backup_time_stamp() writes it: 2024-05-01T13.45.10.
bool is_time_stamp(const String &p_text) {
	static const char *const form = "dddd-dd-ddTdd.dd.dd";
	if (p_text.length() != (int)strlen(form)) {
		return false;
	}
	for (int i = 0; i < p_text.length(); i++) {
		const char32_t c = p_text[i];
		if (form[i] == 'd' ? !is_digit(c) : c != (char32_t)form[i]) {
			return false;
		}
	}
	return true;
}

} // namespace

String RotatedFileLogger::strip_escapes(const String &p_text) {
	const int length = p_text.length();
	const char32_t *src = p_text.get_data();
	// Most pieces carry no escape at all: they are returned shared.
	if (p_text.find_char(ESCAPE) == -1) {
		return p_text;
	}
	String out;
	int copied_from = 0;
	for (int i = 0; i < length; i++) {
		if (src[i] != ESCAPE || i + 1 >= length || src[i + 1] != '[') {
			continue;
		}
		int end = i + 2;
		while (end < length && (is_digit(src[end]) || src[end] == ';')) {
			end++;
		}
		if (end >= length || !is_ascii_alphabet_char(src[end])) {
			continue; // Not a complete sequence: kept as written.
		}
		out += p_text.substr(copied_from, i - copied_from);
		copied_from = end + 1;
		i = end;
	}
	out += p_text.substr(copied_from);
	return out;
}

RotatedFileLogger::RotatedFileLogger(const String &p_base_path, int p_max_files) :
		base_path(p_base_path.simplify_path()),
		max_files(p_max_files > 0 ? p_max_files : 1) {
	rotate_file();
}

RotatedFileLogger::~RotatedFileLogger() {
	close_file();
}

void RotatedFileLogger::close_file() {
	// The file lives outside the object database; only this reference keeps it.
	file = Ref<FileAccess>();
}

void RotatedFileLogger::clear_old_backups() {
	const int max_backups = max_files - 1; // The current file counts as one.
	const String basename = base_path.get_file().get_basename();
	const String extension = base_path.get_extension();

	Ref<DirAccess> da = DirAccess::open(base_path.get_base_dir());
	if (da.is_null()) {
		return;
	}

	// Code-point order is time order for the stamped names.
	RBSet<String> backups;
	da->list_dir_begin();
	for (String f = da->get_next(); !f.is_empty(); f = da->get_next()) {
		if (da->current_is_dir() || !f.begins_with(basename) || f == base_path.get_file()) {
			continue;
		}
		// Without an extension of its own the log's backups end in their stamp, whose dots would
		// read as an extension: they are recognised by the stamp instead.
		const bool backup = extension.is_empty() ? (f.get_extension().is_empty() || is_time_stamp(f.substr(basename.length()))) : f.get_extension() == extension;
		if (backup) {
			backups.insert(f);
		}
	}
	da->list_dir_end();

	while (backups.size() > max_backups) {
		RBSet<String>::Element *oldest = backups.front();
		da->remove(oldest->get());
		backups.erase(oldest);
	}
}

void RotatedFileLogger::rotate_file() {
	close_file();

	if (FileAccess::exists(base_path)) {
		if (max_files > 1) {
			String backup_name = base_path.get_basename() + backup_time_stamp();
			const String extension = base_path.get_extension();
			if (!extension.is_empty()) {
				backup_name += "." + extension;
			}
			Ref<DirAccess> da = DirAccess::open(base_path.get_base_dir());
			if (da.is_valid()) {
				da->copy(base_path, backup_name);
			}
			clear_old_backups();
		}
	} else {
		Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_USERDATA);
		if (da.is_valid()) {
			da->make_dir_recursive(base_path.get_base_dir());
		}
	}

	file = FileAccess::open(base_path, FileAccess::WRITE);
	if (file.is_valid()) {
		// The logger may outlive the object database: the file must not be listed as a leak.
		file->detach_from_objectdb();
	}
}

void RotatedFileLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	if (!should_log(p_err) || file.is_null()) {
		return;
	}

	char stack_buffer[STACK_BUFFER_SIZE];
	char *buffer = stack_buffer;
	va_list list_copy;
	va_copy(list_copy, p_list);
	const int len = vsnprintf(buffer, STACK_BUFFER_SIZE, p_format, p_list);
	if (len < 0) {
		va_end(list_copy);
		return; // The format itself was unusable; nothing sensible can be written.
	}
	if (len >= STACK_BUFFER_SIZE) {
		buffer = (char *)Memory::alloc_static(len + 1);
		if (!buffer) {
			va_end(list_copy);
			return;
		}
		vsnprintf(buffer, len + 1, p_format, list_copy);
	}
	va_end(list_copy);

	const String text = strip_escapes(String::utf8(buffer, len));
	if (buffer != stack_buffer) {
		Memory::free_static(buffer);
	}

	// A failing write may itself be reported, and that report comes back here: it is dropped
	// rather than written through the same failing file, endlessly.
	static thread_local bool writing = false;
	if (writing) {
		return;
	}
	writing = true;
	{
		MutexLock lock(file_mutex);
		file->store_string(text);
		if (p_err || _flush_stdout_on_print) {
			file->flush();
		}
	}
	writing = false;
}
