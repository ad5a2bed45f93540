// The pack registry: path keys, entries, delta patch lists and the directory tree of pack files.
#include "core/io/file_access_pack.h"

#include "core/error/error_macros.h"
#include "core/templates/hashfuncs.h"

#include <cstring>

uint8_t script_encryption_key[32] = {};

uint32_t PackedData::PathKey::hash() const {
	return hash_murmur3_one_64(b, hash_murmur3_one_64(a));
}

String PackedData::_trim_path(const String &p_path) {
	return p_path.simplify_path().trim_prefix("res://");
}

PackedData::PathKey PackedData::_key(const String &p_trimmed) {
	const Vector<uint8_t> digest = p_trimmed.md5_buffer();
	PathKey key;
	if (digest.size() == 16) {
		memcpy(&key.a, digest.ptr(), 8);
		memcpy(&key.b, digest.ptr() + 8, 8);
	}
	return key;
}

Error PackedData::add_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	for (PackSource *source : sources) {
		if (source->try_open_pack(p_path, p_replace_files, p_offset)) {
			return OK;
		}
	}
	return ERR_FILE_UNRECOGNIZED;
}

void PackedData::add_path(const String &p_pkg_path, const String &p_path, uint64_t p_ofs, uint64_t p_size, const uint8_t *p_md5, PackSource *p_src, bool p_replace_files, bool p_encrypted, bool p_bundle, bool p_delta) {
	const String simplified = _trim_path(p_path);
	const PathKey key = _key(simplified);
	const bool exists = file_entries.has(key);

	PackedFile pf;
	pf.pack_path = p_pkg_path;
	pf.offset = p_ofs;
	pf.size = p_size;
	if (p_md5) {
		memcpy(pf.md5, p_md5, 16);
	}
	pf.source = p_src;
	pf.encrypted = p_encrypted;
	pf.bundle = p_bundle;
	pf.delta = p_delta;

	if (p_delta) {
		delta_patches[key].push_back(pf);
	} else if (!file_entries.has(key) || p_replace_files) {
		file_entries[key] = pf;
		delta_patches[key].clear();
	}

	// A registered path already has its place in the tree (inserting again would change nothing).
	if (exists) {
		return;
	}
	PackedDir *cd = root;
	if (simplified.find("/") != -1) {
		const Vector<String> ds = simplified.get_base_dir().split("/");
		for (const String &part : ds) {
			PackedDir **next = cd->subdirectories.getptr(part);
			if (next) {
				cd = *next;
				continue;
			}
			PackedDir *pd = memnew(PackedDir);
			pd->name = part;
			pd->parent = cd;
			cd->subdirectories[part] = pd;
			cd = pd;
		}
	}
	const String filename = simplified.get_file();
	if (!filename.is_empty()) {
		cd->file_names.insert(filename);
	}
}

void PackedData::remove_path(const String &p_path) {
	const String simplified = _trim_path(p_path);
	const PathKey key = _key(simplified);
	if (!file_entries.has(key)) {
		return;
	}

	PackedDir *cd = root;
	if (simplified.find("/") != -1) {
		for (const String &part : simplified.get_base_dir().split("/")) {
			PackedDir **next = cd->subdirectories.getptr(part);
			if (!next) {
				return;
			}
			cd = *next;
		}
	}
	cd->file_names.erase(simplified.get_file());
	file_entries.erase(key);
}

void PackedData::add_pack_source(PackSource *p_source) {
	if (p_source) {
		sources.push_back(p_source);
	}
}

const uint8_t *PackedData::get_file_hash(const String &p_path) const {
	const PackedFile *pf = file_entries.getptr(_key(_trim_path(p_path)));
	return pf ? pf->md5 : nullptr;
}

Vector<PackedData::PackedFile> PackedData::get_delta_patches(const String &p_path) const {
	const Vector<PackedFile> *patches = delta_patches.getptr(_key(_trim_path(p_path)));
	return patches ? *patches : Vector<PackedFile>();
}

bool PackedData::has_delta_patches(const String &p_path) const {
	const Vector<PackedFile> *patches = delta_patches.getptr(_key(_trim_path(p_path)));
	return patches && !patches->is_empty();
}

void PackedData::_get_file_paths(PackedDir *p_dir, const String &p_prefix, HashSet<String> &r_paths) const {
	for (const String &name : p_dir->file_names) {
		r_paths.insert(p_prefix.path_join(name));
	}
	for (const KeyValue<String, PackedDir *> &E : p_dir->subdirectories) {
		_get_file_paths(E.value, p_prefix.path_join(E.key), r_paths);
	}
}

HashSet<String> PackedData::get_file_paths() const {
	HashSet<String> paths;
	_get_file_paths(root, root->name, paths);
	return paths;
}

void PackedData::_free_packed_dirs(PackedDir *p_dir) {
	for (KeyValue<String, PackedDir *> &E : p_dir->subdirectories) {
		_free_packed_dirs(E.value);
	}
	memdelete(p_dir);
}

void PackedData::clear() {
	file_entries.clear();
	delta_patches.clear();
	_free_packed_dirs(root);
	root = memnew(PackedDir);
}

bool PackedData::has_packed_file(const String &p_path) const {
	return file_entries.has(_key(_trim_path(p_path)));
}

Ref<FileAccess> PackedData::open_packed_file(const String &p_path) {
	PackedFile *pf = file_entries.getptr(_key(_trim_path(p_path)));
	if (!pf) {
		return Ref<FileAccess>();
	}
	return pf->source->get_file(p_path, pf);
}

PackedData::PackedData() {
	singleton = this;
	root = memnew(PackedDir);
	add_pack_source(memnew(PackedSourcePCK));
}

PackedData::~PackedData() {
	if (singleton == this) {
		singleton = nullptr;
	}
	for (PackSource *source : sources) {
		memdelete(source);
	}
	_free_packed_dirs(root);
}
