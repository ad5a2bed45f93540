// Pack accessors: reading one entry's window of its pack, and walking the registry's tree.
#include "core/io/file_access_pack.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_encrypted.h"
#include "core/string/vformat.h"

#include <cstring>

// --- FileAccessPack ---

FileAccessPack::FileAccessPack(const String &p_path, const PackedData::PackedFile &p_file) :
		entry(p_file),
		path(p_path) {
	if (entry.bundle) {
		// The loose file itself, not this registry entry again.
		const String simplified_path = p_path.simplify_path();
		f = FileAccess::open(simplified_path, FileAccess::READ | FileAccess::BYPASS_PACKS);
		ERR_FAIL_COND_MSG(f.is_null(), vformat("Can't open pack-referenced file \"%s\" from sparse pack \"%s\".", simplified_path, entry.pack_path));
		base_offset = 0;
	} else {
		f = FileAccess::open(entry.pack_path, FileAccess::READ);
		ERR_FAIL_COND_MSG(f.is_null(), vformat("Can't open pack-referenced file \"%s\" from pack \"%s\".", p_path, entry.pack_path));
		f->seek(entry.offset);
		base_offset = entry.offset;
	}

	if (entry.encrypted) {
		Ref<FileAccessEncrypted> fae;
		fae.instantiate();
		if (fae.is_null()) {
			f.unref();
			ERR_FAIL_COND_MSG(fae.is_null(), vformat("Can't open encrypted pack-referenced file \"%s\" from pack \"%s\".", p_path, entry.pack_path));
		}

		Vector<uint8_t> key;
		key.resize(32);
		memcpy(key.ptrw(), script_encryption_key, 32);

		const Error err = fae->open_and_parse(f, key, FileAccessEncrypted::MODE_READ, false);
		if (err) {
			f.unref();
			ERR_FAIL_COND_MSG(err, vformat("Can't open encrypted pack-referenced file \"%s\" from pack \"%s\".", p_path, entry.pack_path));
		}
		f = fae;
		base_offset = 0;
	}
	pos = 0;
	eof = false;
}

Error FileAccessPack::open_internal(const String &p_path, int p_mode_flags) {
	(void)p_path;
	(void)p_mode_flags;
	ERR_PRINT("Can't open pack-referenced file.");
	return ERR_UNAVAILABLE;
}

bool FileAccessPack::is_open() const {
	return f.is_valid() && f->is_open();
}

void FileAccessPack::seek(uint64_t p_position) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	eof = p_position > entry.size;
	f->seek(base_offset + p_position);
	pos = p_position;
}

void FileAccessPack::seek_end(int64_t p_position) {
	seek(entry.size + p_position);
}

uint64_t FileAccessPack::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V_MSG(f.is_null(), -1, "File must be opened before use.");
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);

	if (eof) {
		return 0;
	}

	// Compared without adding, so a huge request cannot wrap around past the entry's end.
	uint64_t to_read = p_length;
	if (pos > entry.size || to_read > entry.size - pos) {
		eof = true;
		to_read = pos > entry.size ? 0 : entry.size - pos;
	}
	pos += to_read;
	if (to_read == 0) {
		return 0;
	}
	f->get_buffer(p_dst, to_read);
	return to_read;
}

void FileAccessPack::set_big_endian(bool p_big_endian) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	FileAccess::set_big_endian(p_big_endian);
	f->set_big_endian(p_big_endian);
}

void FileAccessPack::flush() {
	ERR_FAIL();
}

bool FileAccessPack::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	(void)p_src;
	(void)p_length;
	ERR_FAIL_V(false);
}

void FileAccessPack::close() {
	f = Ref<FileAccess>();
}

// --- DirAccessPack ---

DirAccessPack::DirAccessPack() {
	ERR_FAIL_NULL_MSG(PackedData::get_singleton(), "The pack registry must exist before its directories are walked.");
	current = PackedData::get_singleton()->get_root();
}

Error DirAccessPack::list_dir_begin() {
	list_dirs.clear();
	list_files.clear();
	ERR_FAIL_NULL_V(current, ERR_UNCONFIGURED);
	for (const KeyValue<String, PackedData::PackedDir *> &E : current->subdirectories) {
		list_dirs.push_back(E.key);
	}
	for (const String &name : current->file_names) {
		list_files.push_back(name);
	}
	return OK;
}

String DirAccessPack::get_next() {
	if (list_dirs.size()) {
		current_is_directory = true;
		const String name = list_dirs.front()->get();
		list_dirs.pop_front();
		return name;
	}
	if (list_files.size()) {
		current_is_directory = false;
		const String name = list_files.front()->get();
		list_files.pop_front();
		return name;
	}
	return String();
}

void DirAccessPack::list_dir_end() {
	list_dirs.clear();
	list_files.clear();
}

PackedData::PackedDir *DirAccessPack::_find_dir(const String &p_dir) const {
	String nd = p_dir.replace("\\", "/");

	if (nd == "..") {
		return current ? current->parent : nullptr;
	}

	const bool absolute = nd.begins_with("res://");
	if (absolute) {
		nd = nd.replace_first("res://", "");
	}
	nd = nd.simplify_path();
	if (nd.is_empty()) {
		nd = ".";
	}

	PackedData::PackedDir *pd = absolute ? PackedData::get_singleton()->get_root() : current;
	if (nd.begins_with("/")) {
		nd = nd.replace_first("/", "");
		pd = PackedData::get_singleton()->get_root();
	}
	if (!pd) {
		return nullptr;
	}

	for (const String &p : nd.split("/")) {
		if (p == ".") {
			continue;
		}
		if (p == "..") {
			if (pd->parent) {
				pd = pd->parent;
			}
			continue;
		}
		PackedData::PackedDir **next = pd->subdirectories.getptr(p);
		if (!next) {
			return nullptr;
		}
		pd = *next;
	}
	return pd;
}

Error DirAccessPack::change_dir(String p_dir) {
	PackedData::PackedDir *pd = _find_dir(p_dir);
	if (!pd) {
		return ERR_INVALID_PARAMETER;
	}
	current = pd;
	return OK;
}

String DirAccessPack::get_current_dir(bool p_include_drive) const {
	(void)p_include_drive;
	String p;
	for (PackedData::PackedDir *pd = current; pd && pd->parent; pd = pd->parent) {
		p = p.is_empty() ? pd->name : pd->name + "/" + p;
	}
	return "res://" + p;
}

bool DirAccessPack::file_exists(String p_file) {
	const PackedData::PackedDir *pd = _find_dir(p_file.get_base_dir());
	return pd && pd->file_names.has(p_file.get_file());
}

bool DirAccessPack::dir_exists(String p_dir) {
	return _find_dir(p_dir) != nullptr;
}
