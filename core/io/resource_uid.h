// ResourceUID: the engine-wide table from resource UIDs to resource paths, the "uid://" text form
// of a UID, the creation of new UIDs and the binary UID cache file in the project data folder.
//
// One object exists (the core registration makes it); every user reaches it through the singleton:
//
//     ResourceUID *uids = ResourceUID::get_singleton();
//     const ResourceUID::ID id = uids->create_id();
//     uids->add_id(id, "res://icon.png");
//     String text = ResourceUID::get_singleton()->id_to_text(id);   // "uid://..."
//     uids->save_to_cache();
//
// Every operation on the table takes one recursive lock, so a lookup hook may add entries while a
// lookup holds it.
#pragma once

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/hashfuncs.h"

class FileAccess;
template <typename T>
class Ref;

class ResourceUID : public Object {
	QNCLASS(ResourceUID, Object);

public:
	typedef int64_t ID;
	static constexpr ID INVALID_ID = -1;

	// Lets an editor find UIDs on disk the first time an unknown one is asked for.
	static inline void (*scan_for_uid_on_startup)() = nullptr;

	static ResourceUID *get_singleton() { return singleton; }

	String id_to_text(ID p_id) const;
	ID text_to_id(const String &p_text) const;

	// A random UID not in the table; it is not registered.
	ID create_id();
	// The same UID for the same project name, lower-case path and file content; not registered.
	ID create_id_for_path(const String &p_path);

	bool has_id(ID p_id) const;
	void add_id(ID p_id, const String &p_path);
	void set_id(ID p_id, const String &p_path);
	String get_id_path(ID p_id) const;
	// INVALID_ID unless the path index is kept and holds the exact path.
	ID get_path_id(const String &p_path) const;
	void remove_id(ID p_id);

	static String uid_to_path(const String &p_uid);
	static String path_to_uid(const String &p_path);
	static String ensure_path(const String &p_uid_or_path);

	static String get_cache_file();
	Error load_from_cache(bool p_reset);
	Error save_to_cache();
	Error update_cache();
	// Reads records from a cache file opened by the caller at its start; the table is not used.
	static String get_path_from_cache(const Ref<FileAccess> &p_file, const String &p_uid);
	// Loads records from an already opened cache file, as load_from_cache does after opening it.
	Error load_from_file(const Ref<FileAccess> &p_file, bool p_reset);
	// Writes the whole table to an already opened file, as save_to_cache does after opening it.
	void save_to_file(const Ref<FileAccess> &p_file);

	void clear();

	// Games keep the reverse table so paths resolve to UIDs; the editor does not.
	void set_use_path_index(bool p_enable) { use_path_index = p_enable; }
	uint32_t get_file_entry_count() const { return file_entry_count; }
	bool has_unsaved_changes() const { return unsaved_changes; }

	ResourceUID();
	~ResourceUID() override;

protected:
	static void _bind_methods();

private:
	struct Entry {
		CharString cs;
		bool saved = false;
	};

	struct CharStringHasher {
		static uint32_t hash(const CharString &p_string) { return hash_murmur3_buffer(p_string.get_data(), (int)p_string.length()); }
	};

	static inline ResourceUID *singleton = nullptr;

	// Opaque so that this header does not pull in the crypto library's interface.
	void *generator = nullptr;
	mutable Mutex mutex;
	HashMap<ID, Entry> unique_ids;
	bool use_path_index = false;
	HashMap<CharString, ID, CharStringHasher> path_index;
	uint32_t file_entry_count = 0;
	bool unsaved_changes = false;
	bool populated = false;

	// The text parser itself, which needs no object.
	static ID _parse_text(const String &p_text);
	static void _store_record(FileAccess *p_file, ID p_id, const CharString &p_path);
	// One record: OK, or ERR_FILE_CORRUPT with a report when it does not fit in the file.
	static Error _read_record(FileAccess *p_file, ID &r_id, CharString &r_path);
};
