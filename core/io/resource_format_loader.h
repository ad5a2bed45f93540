// ResourceFormatLoader: the base of every format that reads a file into a Resource, and the cache modes of loads.
//
// A format derives from it, names its extensions and reads the file in load():
//
//     class ResourceFormatLoaderGem : public ResourceFormatLoader {
//         QNCLASS(ResourceFormatLoaderGem, ResourceFormatLoader);
//     public:
//         void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("gem"); }
//         bool handles_type(const String &p_type) const override { return p_type == "Gem"; }
//         Ref<Resource> load(const String &p_path, const String &p_original_path, Error *r_error,
//                 bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) override;
//     };
//     ResourceLoader::add_resource_format_loader(gem_loader);
//
// A script extending this class answers through the "_"-prefixed methods of the same names.
#pragma once

#include "core/io/resource.h"
#include "core/io/resource_uid.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"

class ResourceFormatLoader : public RefCounted {
	QNCLASS(ResourceFormatLoader, RefCounted);

public:
	// How a load meets the resource cache. The DEEP forms matter only to formats, which hand them
	// on to the loads of a file's external dependencies; every other mode loads those with REUSE.
	enum CacheMode {
		CACHE_MODE_IGNORE = 0, // neither read from nor entered into the cache
		CACHE_MODE_REUSE = 1, // a live cached resource is returned; a new one is cached
		CACHE_MODE_REPLACE = 2, // loaded anew into the live cached resource, which stays the one handed out
		CACHE_MODE_IGNORE_DEEP = 3,
		CACHE_MODE_REPLACE_DEEP = 4,
	};

protected:
	static void _bind_methods();

	// Whether the attached script implements the override.
	bool _has_override(const StringName &p_method) const;

public:
	// Reads the file. p_original_path is the path asked for before remaps (empty when the same);
	// r_progress may be written from 0 to 1 while reading. Null on failure, with the reason in r_error.
	virtual Ref<Resource> load(const String &p_path, const String &p_original_path = String(), Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE);
	virtual bool exists(const String &p_path) const;
	// Appends the extensions, without dot, in the order they are tried.
	virtual void get_recognized_extensions(List<String> *r_extensions) const;
	// All extensions when p_type is empty or handled, otherwise none.
	virtual void get_recognized_extensions_for_type(const String &p_type, List<String> *r_extensions) const;
	// Whether the path ends, ignoring case, in one of the extensions (for p_for_type when given).
	virtual bool recognize_path(const String &p_path, const String &p_for_type = String()) const;
	virtual bool handles_type(const String &p_type) const;
	virtual void get_classes_used(const String &p_path, HashSet<StringName> *r_classes);
	virtual String get_resource_type(const String &p_path) const;
	virtual String get_resource_script_class(const String &p_path) const;
	// The UID the file carries: from the script's answer, or from the first line of its ".uid" side file; -1 when none.
	virtual ResourceUID::ID get_resource_uid(const String &p_path) const;
	// True when a script or extension answers the UID question itself.
	virtual bool has_custom_uid_support() const;
	virtual void get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types = false);
	// Rewrites the file's references from the old paths (keys) to the new ones.
	virtual Error rename_dependencies(const String &p_path, const HashMap<String, String> &p_map);

	// Only the import loader answers these for real.
	virtual bool is_import_valid(const String & /*p_path*/) const { return true; }
	virtual bool is_imported(const String & /*p_path*/) const { return false; }
	virtual int get_import_order(const String & /*p_path*/) const { return 0; }
	virtual String get_import_group_file(const String & /*p_path*/) const { return String(); }

	~ResourceFormatLoader() override {}
};

VARIANT_ENUM_CAST(ResourceFormatLoader::CacheMode);
