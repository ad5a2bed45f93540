// The binary resource format (".res"): the reader that turns a file into live resources and the
// writer that stores a resource with its built-in sub-resources and references to other files.
//
// A file holds a header, a string table, a table of external resources, a table of internal
// resources (one record each, the main resource last) and the records. Reading is one-shot:
//
//     ResourceLoaderBinary loader;
//     loader.set_local_path("res://a/b.res");
//     loader.open(FileAccess::open("res://a/b.res", FileAccess::READ));
//     if (loader.load() == OK) {
//         Ref<Resource> res = loader.get_resource();
//     }
//
// Writing is one call of a fresh instance:
//
//     ResourceFormatSaverBinaryInstance saver;
//     Error err = saver.save("res://a/b.res", res, ResourceSaver::FLAG_COMPRESS);
#pragma once

#include "core/io/file_access.h"
#include "core/io/resource.h"
#include "core/io/resource_format_loader.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"

class ResourceLoaderBinary {
public:
	using CacheMode = ResourceFormatLoader::CacheMode;

private:
	bool translation_remapped = false;
	String local_path;
	String res_path;
	String type;
	Ref<Resource> resource;
	uint32_t ver_format = 0;

	Ref<FileAccess> f;
	// The length of the data read through `f`: every count and length in the file is checked
	// against what is left of it before anything is read or allocated.
	uint64_t file_length = 0;

	uint64_t importmd_ofs = 0;
	ResourceUID::ID uid = ResourceUID::INVALID_ID;

	Vector<uint8_t> str_buf;
	List<Ref<Resource>> resource_cache;
	Vector<StringName> string_map;

	bool using_named_scene_ids = false;
	bool using_uids = false;
	String script_class;
	bool use_sub_threads = false;
	float *progress = nullptr;

	struct ExtResource {
		String path;
		String type;
		ResourceUID::ID uid = ResourceUID::INVALID_ID;
		// The dependency's load, started before any record is read; null when it could not start.
		Ref<ResourceLoader::LoadToken> load_token;
	};
	Vector<ExtResource> external_resources;

	struct IntResource {
		String path;
		uint64_t offset = 0;
	};
	Vector<IntResource> internal_resources;
	HashMap<String, Ref<Resource>> internal_index;

	// Dependency path replacements, filled only by in-place rewrites of old files.
	HashMap<String, String> remaps;
	Error error = OK;

	CacheMode cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
	CacheMode cache_mode_for_external = ResourceFormatLoader::CACHE_MODE_REUSE;

	// Bytes left between the read position and the end of the data.
	uint64_t _remaining() const;
	// False, with ERR_FILE_CORRUPT and a report, when p_bytes do not fit in what is left.
	bool _check_fits(uint64_t p_bytes, const char *p_what);
	// Reads p_length bytes into r_buffer from p_offset on, growing it only as the bytes arrive, so
	// that a length the file merely claims never sizes an allocation on its own.
	bool _read_exact(Vector<uint8_t> &r_buffer, uint64_t p_offset, uint64_t p_length);
	// Reads p_count elements of p_element_size bytes into a packed array's storage.
	template <typename T>
	bool _read_packed_raw(Vector<T> &r_array, uint32_t p_count);

	// A text of p_len bytes, NUL included, read at the position; empty, with the error set, when
	// it does not fit in the data.
	String _read_text(uint32_t p_len, const char *p_what);
	StringName _get_string();
	void _advance_padding(uint32_t p_len);
	// The external-path reference kind: a dependency named by path, loaded at once.
	Error _parse_external_path(Variant &r_v);
	Error _parse_object(Variant &r_v);
	Error _parse_node_path(Variant &r_v);
	Error _parse_packed(uint32_t p_tag, Variant &r_v);
	// A packed array of numbers, or of structures of p_scalar_size numbers, in the file's byte order.
	template <typename T>
	Error _parse_packed_numbers(uint32_t p_count, int p_scalar_size, Variant &r_v);
	// A packed array of vectors of reals, in the file's real mode.
	template <typename V>
	Error _parse_packed_vectors(uint32_t p_count, Variant &r_v);
	Error _parse_container(uint32_t p_tag, Variant &r_v, int p_depth);
	Error _parse_variant(Variant &r_v, int p_depth);
	// Reads one property of p_res and assigns it; the value of a missing class is diverted.
	Error _read_property(const Ref<Resource> &p_res, bool p_is_missing, Dictionary &r_missing);
	// Makes a relative dependency path a project path beside the file.
	String _resolve_dependency_path(const String &p_path) const;

	// Reads the magic (opening a compressed container behind "RSCC") and the version words; false
	// when the file is no binary resource this engine reads.
	bool _open_header(Ref<FileAccess> p_file, bool p_report, uint32_t &r_ver_major, uint32_t &r_ver_minor);
	// The same without reports, also false for a newer version; the queries answer empty then.
	bool _open_quietly(Ref<FileAccess> p_file);

public:
	// Sets the path under which the resources are cached and messages name the file.
	void set_local_path(const String &p_path);
	// Maps a registry cache mode to the file's own mode and the mode of its dependencies.
	void set_cache_mode(CacheMode p_mode);
	void set_use_sub_threads(bool p_enable) { use_sub_threads = p_enable; }
	void set_progress(float *p_progress) { progress = p_progress; }
	void set_remaps(const HashMap<String, String> &p_remaps) { remaps = p_remaps; }

	// Parses the header and, unless p_no_resources, the three tables.
	void open(Ref<FileAccess> p_file, bool p_no_resources = false, bool p_keep_uid_paths = false);
	// Builds every resource of the file; OK once the main resource is complete.
	Error load();
	Error get_error() const { return error; }

	// One tagged value at the read position.
	Error parse_variant(Variant &r_v) { return _parse_variant(r_v, 0); }
	// One counted string; sets the error when it does not fit in the data.
	String get_unicode_string();

	// The main class name, or empty when the file is not one this engine reads.
	String recognize(Ref<FileAccess> p_file);
	String recognize_script_class(Ref<FileAccess> p_file);
	// Each dependency as path, path::Type, uid::::path or uid::Type::path.
	void get_dependencies(Ref<FileAccess> p_file, List<String> *r_list, bool p_add_types);
	void get_classes_used(Ref<FileAccess> p_file, HashSet<StringName> *r_classes);

	Ref<Resource> get_resource() const { return resource; }
	ResourceUID::ID get_uid() const { return uid; }
	String get_main_class() const { return type; }
	void set_translation_remapped(bool p_remapped) { translation_remapped = p_remapped; }
};

// The binary format as a loader of the registry: every question about a ".res" file runs a fresh
// ResourceLoaderBinary over it.
class ResourceFormatLoaderBinary : public ResourceFormatLoader {
	QNCLASS(ResourceFormatLoaderBinary, ResourceFormatLoader);

public:
	Ref<Resource> load(const String &p_path, const String &p_original_path = String(), Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	// Every extension a resource class registered, sorted and in lower case.
	void get_recognized_extensions(List<String> *r_extensions) const override;
	void get_recognized_extensions_for_type(const String &p_type, List<String> *r_extensions) const override;
	// Any class can be stored in the format.
	bool handles_type(const String & /*p_type*/) const override { return true; }
	void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
	String get_resource_type(const String &p_path) const override;
	String get_resource_script_class(const String &p_path) const override;
	ResourceUID::ID get_resource_uid(const String &p_path) const override;
	bool has_custom_uid_support() const override { return true; }
	void get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types = false) override;
};

class ResourceFormatSaverBinaryInstance {
private:
	String local_path;
	String path;

	bool relative_paths = false;
	bool bundle_resources = false;
	bool skip_editor = false;
	bool big_endian = false;
	bool takeover_paths = false;

	HashSet<Ref<Resource>, Resource::RemapHasher> resource_set;

	struct NonPersistentKey {
		Ref<Resource> base;
		StringName property;
		bool operator==(const NonPersistentKey &p_key) const { return base == p_key.base && property == p_key.property; }
	};
	struct NonPersistentKeyHasher {
		static uint32_t hash(const NonPersistentKey &p_key);
	};
	HashMap<NonPersistentKey, Variant, NonPersistentKeyHasher> non_persistent_map;

	HashMap<StringName, int> string_map;
	Vector<StringName> strings;

	HashMap<Ref<Resource>, int, Resource::RemapHasher> external_resources;
	List<Ref<Resource>> saved_resources;

	struct Property {
		int name_idx = 0;
		Variant value;
		PropertyInfo pi;
	};
	struct ResourceData {
		String type;
		List<Property> properties;
	};

	void _find_resources(const Variant &p_variant, bool p_main = false);
	// Writes the string table index of a name, or the name inline when the table lacks it.
	static void _write_name(Ref<FileAccess> p_f, const StringName &p_name, const HashMap<StringName, int> &p_string_map);

public:
	using InternalMap = HashMap<Ref<Resource>, int, Resource::RemapHasher>;

	// Writes p_resource and the resources it stores to p_path; p_flags are ResourceSaver's.
	Error save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags = 0);
	// The string table index of a name, adding it at the end when new.
	int get_string_index(const String &p_string);
	// One tagged value; references become internal numbers (p_resource_map) or external indexes,
	// node path names string table indexes (p_string_map) or inline names.
	void write_variant(Ref<FileAccess> p_f, const Variant &p_property, InternalMap &p_resource_map, HashMap<Ref<Resource>, int, Resource::RemapHasher> &p_external_resources, HashMap<StringName, int> &p_string_map);

	// A counted string; with p_bit_on_len the count has bit 31 set, the inline form of a name.
	static void save_unicode_string(Ref<FileAccess> p_f, const String &p_string, bool p_bit_on_len = false);
	// Zero bytes up to the next multiple of 4 after p_bytes bytes.
	static void _pad_buffer(Ref<FileAccess> p_f, int p_bytes);
};

// The binary format as a saver of the registry: accepts every resource and writes it through a
// fresh ResourceFormatSaverBinaryInstance.
class ResourceFormatSaverBinary : public ResourceFormatSaver {
	QNCLASS(ResourceFormatSaverBinary, ResourceFormatSaver);

public:
	// The saver made last; code that must write the binary format directly goes through it.
	static inline ResourceFormatSaverBinary *singleton = nullptr;

	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) override;
	bool recognize(const Ref<Resource> & /*p_resource*/) const override { return true; }
	// The resource's own default extension, then "res" when that differs.
	void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const override;

	ResourceFormatSaverBinary() { singleton = this; }
	~ResourceFormatSaverBinary() override {
		if (singleton == this) {
			singleton = nullptr;
		}
	}
};
