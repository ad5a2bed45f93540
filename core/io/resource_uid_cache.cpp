// ResourceUID: the binary UID cache file (a record count, then UID, path length and path bytes per
// record, all little-endian) that lets a game know every UID without scanning the project.
#include "core/io/resource_uid.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/string/vformat.h"

namespace {

// UID (8 bytes) and path length (4 bytes).
constexpr uint64_t RECORD_HEADER_SIZE = 12;

} // namespace

String ResourceUID::get_cache_file() {
	ERR_FAIL_NULL_V(ProjectSettings::get_singleton(), String());
	return ProjectSettings::get_singleton()->get_project_data_path().path_join("uid_cache.bin");
}

void ResourceUID::_store_record(FileAccess *p_file, ID p_id, const CharString &p_path) {
	p_file->store_64(uint64_t(p_id));
	p_file->store_32(uint32_t(p_path.length()));
	p_file->store_buffer((const uint8_t *)p_path.get_data(), uint64_t(p_path.length()));
}

Error ResourceUID::_read_record(FileAccess *p_file, ID &r_id, CharString &r_path) {
	// Every check is against the bytes the file still holds, so a corrupt count or length can
	// neither make a huge allocation nor spin through billions of empty records.
	const uint64_t length = p_file->get_length();
	const uint64_t position = p_file->get_position();
	const uint64_t left = length > position ? length - position : 0;
	ERR_FAIL_COND_V_MSG(left < RECORD_HEADER_SIZE, ERR_FILE_CORRUPT, "UID cache record is cut short.");
	r_id = ID(p_file->get_64());
	const int32_t len = int32_t(p_file->get_32());
	ERR_FAIL_COND_V_MSG(len < 0 || uint64_t(len) > left - RECORD_HEADER_SIZE, ERR_FILE_CORRUPT, vformat("UID cache record has a path length of %d bytes with %d bytes left.", len, int64_t(left - RECORD_HEADER_SIZE)));
	r_path = CharString();
	ERR_FAIL_COND_V(r_path.resize(int64_t(len) + 1) != OK, ERR_FILE_CORRUPT);
	const uint64_t rl = p_file->get_buffer((uint8_t *)r_path.ptrw(), uint64_t(len));
	r_path.ptrw()[len] = 0;
	ERR_FAIL_COND_V(rl != uint64_t(len), ERR_FILE_CORRUPT);
	return OK;
}

Error ResourceUID::load_from_cache(bool p_reset) {
	Ref<FileAccess> f = FileAccess::open(get_cache_file(), FileAccess::READ);
	if (f.is_null()) {
		return ERR_CANT_OPEN;
	}
	return load_from_file(f, p_reset);
}

Error ResourceUID::load_from_file(const Ref<FileAccess> &p_file, bool p_reset) {
	ERR_FAIL_COND_V(p_file.is_null(), ERR_CANT_OPEN);
	MutexLock lock(mutex);
	if (p_reset) {
		if (use_path_index) {
			path_index.clear();
		}
		unique_ids.clear();
	}
	const uint32_t entry_count = p_file->get_32();
	for (uint32_t i = 0; i < entry_count; i++) {
		ID id = INVALID_ID;
		Entry entry;
		// The records read before a corrupt one stay in the table.
		const Error err = _read_record(p_file.ptr(), id, entry.cs);
		if (err != OK) {
			return err;
		}
		entry.saved = true;
		if (use_path_index) {
			path_index[entry.cs] = id;
		}
		unique_ids[id] = entry;
	}
	file_entry_count = entry_count;
	unsaved_changes = false;
	populated = true;
	return OK;
}

Error ResourceUID::save_to_cache() {
	const String cache_file = get_cache_file();
	if (!FileAccess::exists(cache_file)) {
		Ref<DirAccess> d = DirAccess::create(DirAccess::ACCESS_RESOURCES);
		d->make_dir_recursive(cache_file.get_base_dir());
	}
	// A plain write goes through the safe-save path: the old cache stays until the new one is whole.
	Ref<FileAccess> f = FileAccess::open(cache_file, FileAccess::WRITE);
	if (f.is_null()) {
		return ERR_CANT_OPEN;
	}
	save_to_file(f);
	f->close();
	return OK;
}

void ResourceUID::save_to_file(const Ref<FileAccess> &p_file) {
	ERR_FAIL_COND(p_file.is_null());
	MutexLock lock(mutex);
	p_file->store_32(uint32_t(unique_ids.size()));
	uint32_t written = 0;
	for (KeyValue<ID, Entry> &E : unique_ids) {
		_store_record(p_file.ptr(), E.key, E.value.cs);
		E.value.saved = true;
		written++;
	}
	file_entry_count = written;
	unsaved_changes = false;
}

Error ResourceUID::update_cache() {
	if (!unsaved_changes) {
		return OK;
	}
	if (file_entry_count == 0) {
		return save_to_cache();
	}
	MutexLock lock(mutex);
	Ref<FileAccess> f;
	for (KeyValue<ID, Entry> &E : unique_ids) {
		if (E.value.saved) {
			continue;
		}
		if (f.is_null()) {
			// Appending in place: only new records are written, so the file is opened once.
			f = FileAccess::open(get_cache_file(), FileAccess::READ_WRITE);
			if (f.is_null()) {
				// unsaved_changes stays set, so a later call tries again.
				return ERR_CANT_OPEN;
			}
			f->seek_end();
		}
		_store_record(f.ptr(), E.key, E.value.cs);
		E.value.saved = true;
		file_entry_count++;
	}
	if (f.is_valid()) {
		f->seek(0);
		f->store_32(file_entry_count);
		f->close();
	}
	unsaved_changes = false;
	return OK;
}

String ResourceUID::get_path_from_cache(const Ref<FileAccess> &p_file, const String &p_uid) {
	ERR_FAIL_COND_V(p_file.is_null(), String());
	const ID wanted = _parse_text(p_uid);
	if (wanted == INVALID_ID) {
		return String();
	}
	const uint32_t entry_count = p_file->get_32();
	for (uint32_t i = 0; i < entry_count; i++) {
		ID id = INVALID_ID;
		CharString cs;
		if (_read_record(p_file.ptr(), id, cs) != OK) {
			return String();
		}
		// The first record of a UID wins here, unlike a table load where the last one does.
		if (id == wanted) {
			return String::utf8(cs.get_data(), (int)cs.length());
		}
	}
	return String();
}
