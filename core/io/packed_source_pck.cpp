// The pack-file reader: finds a "QNPC" header (at an offset, in the executable's pack section or
// through a trailer), checks its versions, reads and validates the whole directory, then registers
// the entries. Also the source that mirrors the project folder.
#include "core/io/file_access_pack.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_patched.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "core/version.h"

#include <cstring>

namespace {

// Path length, offset, size, MD5 and flags: the fewest bytes an entry can take.
constexpr uint64_t MIN_ENTRY_SIZE = 4 + 8 + 8 + 16 + 4;

struct PendingEntry {
	String path;
	uint64_t offset = 0;
	uint64_t size = 0;
	uint8_t md5[16] = {};
	uint32_t flags = 0;
};

// Why an entry path may not be registered, or empty when it may. A pack names files inside the
// project: a ".." component or a leading "/" would reach outside it once the path is used.
String _unsafe_path_reason(const String &p_path) {
	if (p_path.begins_with("/")) {
		return "it is absolute";
	}
	for (const String &part : p_path.replace("\\", "/").split("/")) {
		if (part == "..") {
			return "it leads out of the project with \"..\"";
		}
	}
	return String();
}

} // namespace

bool PackedSourcePCK::try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return false;
	}
	const uint64_t file_length = f->get_length();

	f->seek(p_offset);
	uint32_t magic = f->get_32();

	if (magic != PACK_HEADER_MAGIC) {
		ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Loading self-contained executable with offset not supported.");

		bool pck_header_found = false;
		const int64_t pck_off = OS::get_singleton() ? OS::get_singleton()->get_embedded_pck_offset() : 0;
		if (pck_off != 0) {
			for (int64_t i = 0; i < 8; i++) {
				f->seek(uint64_t(pck_off + i));
				magic = f->get_32();
				if (magic == PACK_HEADER_MAGIC) {
					print_verbose(vformat("PCK header found in executable pck section, loading from offset 0x%s", String::num_int64(pck_off + i, 16)));
					pck_header_found = true;
					break;
				}
			}
		}

		if (!pck_header_found) {
			if (file_length < 12) {
				return false;
			}
			f->seek(file_length - 4);
			magic = f->get_32();
			if (magic != PACK_HEADER_MAGIC) {
				return false;
			}
			f->seek(file_length - 12);
			const uint64_t ds = f->get_64();
			// The trailer's size must leave room for the pack before it.
			if (ds > file_length - 12) {
				return false;
			}
			f->seek(file_length - 12 - ds);
			magic = f->get_32();
			if (magic != PACK_HEADER_MAGIC) {
				return false;
			}
			print_verbose(vformat("PCK header found at the end of executable, loading from offset 0x%s", String::num_uint64(f->get_position() - 4, 16)));
		}
	}

	uint64_t pck_start_pos = f->get_position() - 4;

	const uint32_t version = f->get_32();
	const uint32_t ver_major = f->get_32();
	const uint32_t ver_minor = f->get_32();
	const uint32_t ver_patch = f->get_32();

	ERR_FAIL_COND_V_MSG(version != 3 && version != 2, false, vformat("Pack version unsupported: %d.", version));
	ERR_FAIL_COND_V_MSG(ver_major > QuarnVersion::MAJOR || (ver_major == QuarnVersion::MAJOR && ver_minor > QuarnVersion::MINOR), false, vformat("Pack created with a newer version of the engine: %d.%d.%d.", ver_major, ver_minor, ver_patch));

	const uint32_t pack_flags = f->get_32();
	const uint64_t file_base = f->get_64();
	const bool enc_directory = (pack_flags & PACK_DIRECTORY_ENCRYPTED);
	const bool rel_filebase = (pack_flags & PACK_RELATIVE_BASE);
	const bool sparse = (pack_flags & PACK_SPARSE);

	// Every count, length and offset below is bounded by the file before it is used, so a damaged or
	// hostile directory is refused as a whole and nothing of it is registered.
	auto corrupt = [&](const char *p_why) {
		ERR_PRINT(vformat("Pack '%s' has a corrupt directory: %s.", p_path, p_why));
		return false;
	};

	if (version == 3) {
		const uint64_t dir_offset = f->get_64();
		if (dir_offset > file_length - pck_start_pos) {
			return corrupt("the directory lies past the end of the file");
		}
		f->seek(pck_start_pos + dir_offset);
	} else {
		for (int i = 0; i < 16; i++) {
			f->get_32();
		}
		if (!rel_filebase) {
			pck_start_pos = 0;
		}
	}
	if (f->eof_reached() || f->get_length() - f->get_position() < 4) {
		return corrupt("the header or the file count is cut short");
	}

	const uint32_t file_count = f->get_32();
	if (int32_t(file_count) < 0) {
		return corrupt("the file count is negative");
	}

	Ref<FileAccess> dir = f;
	if (enc_directory) {
		Ref<FileAccessEncrypted> fae;
		fae.instantiate();
		ERR_FAIL_COND_V_MSG(fae.is_null(), false, "Can't open encrypted pack directory.");

		Vector<uint8_t> key;
		key.resize(32);
		memcpy(key.ptrw(), script_encryption_key, 32);

		const Error err = fae->open_and_parse(f, key, FileAccessEncrypted::MODE_READ, false);
		ERR_FAIL_COND_V_MSG(err, false, "Can't open encrypted pack directory.");
		dir = fae;
	}

	// The directory stream's remaining bytes bound the count and each path length.
	uint64_t remaining = dir->get_length() - dir->get_position();
	if (uint64_t(file_count) > remaining / MIN_ENTRY_SIZE) {
		return corrupt("the file count does not fit in the file");
	}
	if (file_base > file_length - MIN(pck_start_pos, file_length)) {
		return corrupt("the file base lies past the end of the file");
	}
	const uint64_t data_base = pck_start_pos + file_base;

	Vector<PendingEntry> entries;
	for (uint32_t i = 0; i < file_count; i++) {
		if (remaining < MIN_ENTRY_SIZE) {
			return corrupt("an entry is cut short");
		}
		const uint32_t sl = dir->get_32();
		remaining -= 4;
		if (uint64_t(sl) > remaining - (MIN_ENTRY_SIZE - 4)) {
			return corrupt("a path length runs past the end of the directory");
		}
		Vector<uint8_t> cs;
		cs.resize(int64_t(sl) + 1);
		dir->get_buffer(cs.ptrw(), sl);
		cs.write[sl] = 0;
		remaining -= sl;

		PendingEntry e;
		e.path = String::utf8(reinterpret_cast<const char *>(cs.ptr()));
		e.offset = dir->get_64();
		e.size = dir->get_64();
		dir->get_buffer(e.md5, 16);
		e.flags = dir->get_32();
		remaining -= MIN_ENTRY_SIZE - 4;
		if (dir->eof_reached()) {
			return corrupt("an entry is cut short");
		}

		// Sparse entries read loose files and removals have no data; every other entry's data
		// must lie inside the pack file. An encrypted entry's stored form is longer than its
		// plain size, so the plain size is a lower bound there.
		if (!sparse && !(e.flags & ENTRY_REMOVAL)) {
			const uint64_t room = file_length - data_base;
			if (e.offset > room || e.size > room - e.offset) {
				return corrupt("an entry's data lies past the end of the file");
			}
		}
		entries.push_back(e);
	}

	for (const PendingEntry &e : entries) {
		const String path = e.path.trim_prefix("res://");
		const String unsafe = _unsafe_path_reason(path);
		if (!unsafe.is_empty()) {
			ERR_PRINT(vformat("Pack '%s' holds the entry path '%s', which is skipped because %s.", p_path, e.path, unsafe));
			continue;
		}
		if (e.flags & ENTRY_REMOVAL) {
			PackedData::get_singleton()->remove_path(path);
		} else {
			PackedData::get_singleton()->add_path(p_path, path, data_base + e.offset, e.size, e.md5, this, p_replace_files, (e.flags & ENTRY_ENCRYPTED), sparse, (e.flags & ENTRY_DELTA));
		}
	}
	return true;
}

Ref<FileAccess> PackedSourcePCK::get_file(const String &p_path, PackedData::PackedFile *p_file) {
	Ref<FileAccess> file(memnew(FileAccessPack(p_path, *p_file)));

	if (PackedData::get_singleton()->has_delta_patches(p_path)) {
		Ref<FileAccessPatched> patched;
		patched.instantiate();
		const Error err = patched->open_custom(file);
		ERR_FAIL_COND_V(err != OK, Ref<FileAccess>());
		return patched;
	}
	return file;
}

bool PackedSourceDirectory::try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Invalid PCK data. Note that loading files with a non-zero offset isn't supported with directories.");
	if (p_path != "res://") {
		return false;
	}
	add_directory(p_path, p_replace_files);
	return true;
}

Ref<FileAccess> PackedSourceDirectory::get_file(const String &p_path, PackedData::PackedFile *p_file) {
	(void)p_file;
	Ref<FileAccess> ret = FileAccess::create_for_path(p_path);
	if (ret.is_valid()) {
		ret->reopen(p_path, FileAccess::READ);
	}
	return ret;
}

void PackedSourceDirectory::add_directory(const String &p_path, bool p_replace_files) {
	Ref<DirAccess> da = DirAccess::open(p_path);
	if (da.is_null()) {
		return;
	}
	da->set_include_hidden(true);

	static const uint8_t zero_md5[16] = {};
	for (const String &file_name : da->get_files()) {
		const String file_path = p_path.path_join(file_name);
		PackedData::get_singleton()->add_path(p_path, file_path, 0, 0, zero_md5, this, p_replace_files, false, false, false);
	}
	for (const String &sub_dir_name : da->get_directories()) {
		add_directory(p_path.path_join(sub_dir_name), p_replace_files);
	}
}
