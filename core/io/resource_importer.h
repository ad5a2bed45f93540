// Imported assets: ResourceImporter, the base of every importer, and ResourceFormatImporter, the loader
// that follows a source file's ".import" side file to its imported resource and keeps the importer
// registry.
//
// A source asset res://icon.png is never read itself; its side file says where the imported copy
// lies, and loading the source loads that copy:
//
//     ; res://icon.png.import
//     [remap]
//     importer="texture"
//     type="CompressedTexture2D"
//     uid="uid://b3k2x"
//     path.s3tc="res://.quarn/imported/icon.png-<md5>.s3tc.ctex"
//     path.etc2="res://.quarn/imported/icon.png-<md5>.etc2.ctex"
//
// The first feature path whose feature the running system has wins; a plain "path" key counts only
// when no feature path was taken before it.
#pragma once

#include "core/io/resource_format_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/object/property_info.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"
#include "core/variant/dictionary.h"

class ResourceFormatImporter;

// Turns one kind of source asset into an engine resource file. The registry asks its name,
// extensions, type, priority and order; the editor's import pipeline calls the rest.
class ResourceImporter : public RefCounted {
	QNCLASS(ResourceImporter, RefCounted);

protected:
	static void _bind_methods();

public:
	enum ImportOrder {
		IMPORT_ORDER_DEFAULT = 0,
		IMPORT_ORDER_SCENE = 100,
	};

	// One entry of an importer's option list: the option's name and type, and its default.
	struct ImportOption {
		PropertyInfo option;
		Variant default_value;

		ImportOption(const PropertyInfo &p_info, const Variant &p_default) :
				option(p_info), default_value(p_default) {}
		ImportOption() {}
	};

	typedef Ref<Resource> (*LoadOnStartupFunc)(ResourceFormatImporter *p_importer, const String &p_path, Error *r_error, bool p_use_sub_threads, float *r_progress, ResourceFormatLoader::CacheMode p_cache_mode);
	// When set, every load of an imported file goes to it instead (the editor imports first).
	static inline LoadOnStartupFunc load_on_startup = nullptr;

	// The name the "importer" key of a ".import" file refers to.
	virtual String get_importer_name() const = 0;
	virtual String get_visible_name() const = 0;
	// Source extensions, without the dot.
	virtual void get_recognized_extensions(List<String> *p_extensions) const = 0;
	// Extension of the imported file; empty for an importer that writes no file of its own.
	virtual String get_save_extension() const = 0;
	virtual String get_resource_type() const = 0;
	// Among importers of one extension, the highest priority above 0 is chosen.
	virtual float get_priority() const { return 1.0; }
	virtual int get_import_order() const { return IMPORT_ORDER_DEFAULT; }
	virtual int get_format_version() const { return 0; }
	virtual bool has_advanced_options() const { return false; }
	virtual void show_advanced_options(const String & /*p_path*/) {}
	virtual int get_preset_count() const { return 0; }
	virtual String get_preset_name(int /*p_idx*/) const { return String(); }
	virtual void get_import_options(const String &p_path, List<ImportOption> *r_options, int p_preset = 0) const = 0;
	virtual bool get_option_visibility(const String &p_path, const String &p_option, const HashMap<StringName, Variant> &p_options) const = 0;
	// Rewrites option values stored by older versions, in place.
	virtual void handle_compatibility_options(HashMap<StringName, Variant> & /*p_import_params*/) const {}
	virtual String get_option_group_file() const { return String(); }
	// Imports p_source_file into p_save_path plus this importer's extension.
	virtual Error import(ResourceUID::ID p_source_id, const String &p_source_file, const String &p_save_path, const HashMap<StringName, Variant> &p_options, List<String> *r_platform_variants, List<String> *r_gen_files = nullptr, Variant *r_metadata = nullptr) = 0;
	virtual bool can_import_threaded() const { return false; }
	// Around a batch of this importer's files imported on worker threads.
	virtual void begin_threaded_import() {}
	virtual void end_threaded_import() {}
	virtual Error import_group_file(const String & /*p_group_file*/, const HashMap<String, HashMap<StringName, Variant>> & /*p_source_file_options*/, const HashMap<String, String> & /*p_base_paths*/) { return ERR_UNAVAILABLE; }
	virtual bool are_import_settings_valid(const String & /*p_path*/, const Dictionary & /*p_meta*/) const { return true; }
	virtual String get_import_settings_string() const { return String(); }
	// Adds the files the import of p_path depends on, as a script's "_get_build_dependencies" lists them.
	virtual void get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies);
};

VARIANT_ENUM_CAST(ResourceImporter::ImportOrder);

// The loader of imported assets and the registry of importers. One instance exists, made by core
// registration; other subsystems reach it through get_singleton(). Every query reads the ".import"
// file again: nothing about it is kept between calls.
class ResourceFormatImporter : public ResourceFormatLoader {
	QNCLASS(ResourceFormatImporter, ResourceFormatLoader);

	// What one ".import" file says.
	struct PathAndType {
		String path;
		String type;
		String importer;
		String group_file;
		Variant metadata;
		ResourceUID::ID uid = ResourceUID::INVALID_ID;
	};

	// Orders importers by name, for a hash that does not depend on registration order.
	struct SortImporterByName {
		bool operator()(const Ref<ResourceImporter> &p_a, const Ref<ResourceImporter> &p_b) const;
	};

	static inline ResourceFormatImporter *singleton = nullptr;

	Vector<Ref<ResourceImporter>> importers;

	// Reads p_path's ".import" file into r_path_and_type. p_load allows falling back to a
	// decompressable feature path; r_valid receives the "valid" key.
	Error _get_path_and_type(const String &p_path, PathAndType &r_path_and_type, bool p_load, bool *r_valid = nullptr) const;
	// Whether some recognised extension of p_importer ends p_file, letter case aside.
	static bool _importer_matches_file(const Ref<ResourceImporter> &p_importer, const String &p_file);

public:
	static ResourceFormatImporter *get_singleton() { return singleton; }

	Ref<Resource> load(const String &p_path, const String &p_original_path = String(), Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	// The load itself, without the start-up hook; p_silence_errors leaves r_error alone when the
	// imported file is missing, so the caller can import and retry.
	Ref<Resource> load_internal(const String &p_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode, bool p_silence_errors);

	bool exists(const String &p_path) const override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	void get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const override;
	// Any path with a ".import" file next to it; the type is not looked at.
	bool recognize_path(const String &p_path, const String &p_for_type = String()) const override;
	bool handles_type(const String &p_type) const override;
	void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
	String get_resource_type(const String &p_path) const override;
	ResourceUID::ID get_resource_uid(const String &p_path) const override;
	bool has_custom_uid_support() const override { return true; }
	void get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types = false) override;
	bool is_import_valid(const String &p_path) const override;
	bool is_imported(const String &p_path) const override;
	int get_import_order(const String &p_path) const override;
	String get_import_group_file(const String &p_path) const override;
	virtual Variant get_resource_metadata(const String &p_path) const;

	// On failure the outputs are an empty name, INVALID_ID and an empty path.
	Error get_resource_import_info(const String &p_path, StringName &r_type, ResourceUID::ID &r_uid, String &r_import_group_file) const;
	String get_internal_resource_path(const String &p_path) const;
	// Every path entry of the file, feature paths included, in file order.
	void get_internal_resource_path_list(const String &p_path, List<String> *r_paths);
	// Where the imported files of a source go: the imported-files folder, the source's file name,
	// "-" and the MD5 of its whole path.
	String get_import_base_path(const String &p_for_file) const;
	bool are_import_settings_valid(const String &p_path) const;
	String get_import_settings_hash() const;

	void add_importer(const Ref<ResourceImporter> &p_importer, bool p_first_priority = false);
	void remove_importer(const Ref<ResourceImporter> &p_importer);
	void get_importers(List<Ref<ResourceImporter>> *r_importers);
	Ref<ResourceImporter> get_importer_by_name(const String &p_name) const;
	// The importer of highest priority above 0 for p_file; ties go to the earlier one.
	Ref<ResourceImporter> get_importer_by_file(const String &p_file) const;
	void get_importers_for_file(const String &p_file, List<Ref<ResourceImporter>> *r_importers);
	// The importer named by the ".import" file, else the one chosen by extension; without one,
	// ERR_INVALID_PARAMETER with order 0, no threads and an empty name.
	Error get_import_order_threads_and_importer(const String &p_path, int &r_order, bool &r_can_threads, String &r_importer) const;
	void get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies);

	ResourceFormatImporter();
	~ResourceFormatImporter() override;
};

// Rewrites the UID kept in a ".import" file; it writes no resources.
class ResourceFormatImporterSaver : public ResourceFormatSaver {
	QNCLASS(ResourceFormatImporterSaver, ResourceFormatSaver);

public:
	Error set_uid(const String &p_path, ResourceUID::ID p_uid) override;
};
