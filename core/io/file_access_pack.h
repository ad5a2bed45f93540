// Packs: the process-wide registry of files held in packs, the pack sources that fill it, and the
// read-only file and directory accessors over its entries.
//
// Start-up makes the registry once and offers packs to it; from then on `FileAccess::open` serves
// registered "res://" paths from their packs:
//
//     PackedData *packs = memnew(PackedData); // the pack-file source is its first source
//     packs->add_pack("/game/data.pck", false, 0);
//     Ref<FileAccess> f = FileAccess::open("res://icon.png", FileAccess::READ);
#pragma once

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_attributes.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"

// The key of encrypted pack directories and entries; zero bytes unless a build sets its own. With
// the zero key the encryption only obfuscates: anyone with the engine can read the data.
extern uint8_t script_encryption_key[32];

class PackSource;

class PackedData {
public:
	// One registered file, copied by value.
	struct PackedFile {
		String pack_path;
		uint64_t offset = 0; // absolute position of the data in the file at pack_path
		uint64_t size = 0; // plain size
		uint8_t md5[16] = {};
		PackSource *source = nullptr;
		bool encrypted = false;
		bool bundle = false; // sparse pack: the data is the loose file at the entry's own path
		bool delta = false; // a delta patch for the file of the same path
	};

	// One node of the directory tree; owns its subdirectories.
	struct PackedDir {
		PackedDir *parent = nullptr;
		String name;
		HashMap<String, PackedDir *> subdirectories;
		HashSet<String> file_names;
	};

private:
	// The MD5 of the normalised path, as two words.
	struct PathKey {
		uint64_t a = 0;
		uint64_t b = 0;
		bool operator==(const PathKey &p_other) const { return a == p_other.a && b == p_other.b; }
		uint32_t hash() const;
	};

	static inline PackedData *singleton = nullptr;

	HashMap<PathKey, PackedFile> file_entries;
	HashMap<PathKey, Vector<PackedFile>> delta_patches;
	Vector<PackSource *> sources;
	PackedDir *root = nullptr;
	bool disabled = false;

	static String _trim_path(const String &p_path);
	static PathKey _key(const String &p_trimmed);
	void _free_packed_dirs(PackedDir *p_dir);
	void _get_file_paths(PackedDir *p_dir, const String &p_prefix, HashSet<String> &r_paths) const;

public:
	static PackedData *get_singleton() { return singleton; }

	// Offers the pack to each source in turn; ERR_FILE_UNRECOGNIZED when none takes it.
	Error add_pack(const String &p_path, bool p_replace_files, uint64_t p_offset);
	// Registers one entry; p_md5 points at 16 bytes.
	void add_path(const String &p_pkg_path, const String &p_path, uint64_t p_ofs, uint64_t p_size, const uint8_t *p_md5, PackSource *p_src, bool p_replace_files, bool p_encrypted = false, bool p_bundle = false, bool p_delta = false);
	// Forgets a registered path; its directory stays in the tree.
	void remove_path(const String &p_path);
	// Takes ownership of the source; a null source is ignored.
	void add_pack_source(PackSource *p_source);

	// The entry's 16 MD5 bytes, or null when the path is not registered.
	const uint8_t *get_file_hash(const String &p_path) const;
	Vector<PackedFile> get_delta_patches(const String &p_path) const;
	bool has_delta_patches(const String &p_path) const;
	// Every path named in the tree, without "res://".
	HashSet<String> get_file_paths() const;

	// Forgets every entry and the tree; the sources stay.
	void clear();

	bool is_disabled() const { return disabled; }
	void set_disabled(bool p_disabled) { disabled = p_disabled; }

	bool has_packed_file(const String &p_path) const;
	// The entry opened through its source, or null when the path is not registered (or the source
	// gives nothing); callers then use the real file system.
	Ref<FileAccess> open_packed_file(const String &p_path);

	PackedDir *get_root() const { return root; }

	PackedData();
	~PackedData();
};

// A kind of pack: recognises packs of its kind and opens their entries.
class PackSource {
public:
	// Registers the pack's files and returns true, or false when the path is not a pack of this kind.
	virtual bool try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) = 0;
	virtual Ref<FileAccess> get_file(const String &p_path, PackedData::PackedFile *p_file) = 0;
	virtual ~PackSource() {}
};

// Pack files beginning "QNPC", alone or appended to another file.
class PackedSourcePCK : public PackSource {
public:
	enum PackFlags {
		PACK_DIRECTORY_ENCRYPTED = 1 << 0,
		PACK_RELATIVE_BASE = 1 << 1,
		PACK_SPARSE = 1 << 2,
	};
	enum EntryFlags {
		ENTRY_ENCRYPTED = 1 << 0,
		ENTRY_REMOVAL = 1 << 1,
		ENTRY_DELTA = 1 << 2,
	};
	static constexpr uint32_t PACK_HEADER_MAGIC = 0x43504e51; // "QNPC" read as a little-endian word
	static constexpr uint32_t PACK_FORMAT_VERSION = 3;

	bool try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) override;
	Ref<FileAccess> get_file(const String &p_path, PackedData::PackedFile *p_file) override;
};

// The project folder itself mirrored into the registry.
class PackedSourceDirectory : public PackSource {
	void add_directory(const String &p_path, bool p_replace_files);

public:
	bool try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) override;
	Ref<FileAccess> get_file(const String &p_path, PackedData::PackedFile *p_file) override;
};

// A read-only window over one pack entry's data (decrypted when the entry is encrypted).
class FileAccessPack : public FileAccess {
	QNCLASS(FileAccessPack, FileAccess);

	PackedData::PackedFile entry;
	String path;
	mutable uint64_t pos = 0;
	mutable bool eof = false;
	uint64_t base_offset = 0;
	Ref<FileAccess> f;

protected:
	Error open_internal(const String &p_path, int p_mode_flags) override;
	FILE_ACCESS_NO_HOST_ATTRIBUTES

public:
	bool is_open() const override;
	String get_path() const override { return path; }
	String get_path_absolute() const override { return path; }
	void seek(uint64_t p_position) override;
	void seek_end(int64_t p_position = 0) override;
	uint64_t get_position() const override { return pos; }
	uint64_t get_length() const override { return entry.size; }
	bool eof_reached() const override { return eof; }
	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	void set_big_endian(bool p_big_endian) override;
	Error get_error() const override { return eof ? ERR_FILE_EOF : OK; }
	Error resize(int64_t) override { return ERR_UNAVAILABLE; }
	void flush() override;
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	void close() override;
	bool file_exists(const String &) override { return false; }

	using FileAccess::get_buffer;
	using FileAccess::store_buffer;

	// Opens the entry's data; on failure reports and stays closed.
	FileAccessPack(const String &p_path, const PackedData::PackedFile &p_file);
};

// Listing and navigation over the registry's directory tree; changes nothing.
class DirAccessPack : public DirAccess {
	QNCLASS(DirAccessPack, DirAccess);

	PackedData::PackedDir *current = nullptr;
	List<String> list_dirs;
	List<String> list_files;
	bool current_is_directory = false;

	PackedData::PackedDir *_find_dir(const String &p_dir) const;

public:
	Error list_dir_begin() override;
	String get_next() override;
	bool current_is_dir() const override { return current_is_directory; }
	bool current_is_hidden() const override { return false; }
	void list_dir_end() override;

	int get_drive_count() override { return 0; }
	String get_drive(int) override { return String(); }

	Error change_dir(String p_dir) override;
	String get_current_dir(bool p_include_drive = true) const override;

	bool file_exists(String p_file) override;
	bool dir_exists(String p_dir) override;

	Error make_dir(String) override { return ERR_UNAVAILABLE; }
	Error rename(String, String) override { return ERR_UNAVAILABLE; }
	Error remove(String) override { return ERR_UNAVAILABLE; }

	uint64_t get_space_left() override { return 0; }

	bool is_link(String) override { return false; }
	String read_link(String p_file) override { return p_file; }
	Error create_link(String, String) override { return FAILED; }

	String get_filesystem_type() const override { return "PCK"; }

	DirAccessPack();
};
