// ResourceFormatLoaderBinary and ResourceFormatSaverBinary: the binary format as the loader and
// saver registries see it, each call through a fresh reader or writer.
#include "core/io/resource_format_binary.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

namespace {

String localized(const String &p_path) {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings ? settings->localize_path(p_path) : p_path;
}

void sorted_lower(List<String> &p_found, List<String> *r_extensions) {
	p_found.sort();
	for (const String &extension : p_found) {
		r_extensions->push_back(extension.to_lower());
	}
}

} // namespace

Ref<Resource> ResourceFormatLoaderBinary::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	if (r_error) {
		*r_error = ERR_FILE_CANT_OPEN;
	}
	Error err = OK;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK || f.is_null(), Ref<Resource>(), vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	loader.set_cache_mode(p_cache_mode);
	loader.set_use_sub_threads(p_use_sub_threads);
	loader.set_progress(r_progress);
	loader.set_local_path(localized(p_original_path.is_empty() ? p_path : p_original_path));
	loader.open(f);
	err = loader.load();
	if (r_error) {
		*r_error = err;
	}
	return err == OK ? loader.get_resource() : Ref<Resource>();
}

void ResourceFormatLoaderBinary::get_recognized_extensions(List<String> *r_extensions) const {
	List<String> found;
	ClassDB::get_resource_base_extensions(&found);
	sorted_lower(found, r_extensions);
}

void ResourceFormatLoaderBinary::get_recognized_extensions_for_type(const String &p_type, List<String> *r_extensions) const {
	if (p_type.is_empty()) {
		get_recognized_extensions(r_extensions);
		return;
	}
	// Extension classes are never stored in this format.
	if (p_type == "QNExtension") {
		return;
	}
	List<String> found;
	ClassDB::get_extensions_for_type(p_type, &found);
	sorted_lower(found, r_extensions);
}

void ResourceFormatLoaderBinary::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_MSG(f.is_null(), vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	loader.set_local_path(localized(p_path));
	loader.get_classes_used(f, r_classes);
	// provisional: a packed scene also names the classes of its nodes and node properties; that walk
	// joins once the scene layer exists.
}

String ResourceFormatLoaderBinary::get_resource_type(const String &p_path) const {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	ResourceLoaderBinary loader;
	loader.set_local_path(localized(p_path));
	const String type = loader.recognize(f);
	return type.is_empty() ? String() : String(ClassDB::get_compatibility_remapped_class(type));
}

String ResourceFormatLoaderBinary::get_resource_script_class(const String &p_path) const {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	ResourceLoaderBinary loader;
	loader.set_local_path(localized(p_path));
	return loader.recognize_script_class(f);
}

ResourceUID::ID ResourceFormatLoaderBinary::get_resource_uid(const String &p_path) const {
	if (!ClassDB::is_resource_extension(p_path.get_extension().to_lower())) {
		return ResourceUID::INVALID_ID;
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return ResourceUID::INVALID_ID;
	}
	ResourceLoaderBinary loader;
	loader.set_local_path(localized(p_path));
	loader.open(f, true);
	return loader.get_error() == OK ? loader.get_uid() : ResourceUID::INVALID_ID;
}

void ResourceFormatLoaderBinary::get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_MSG(f.is_null(), vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	loader.set_local_path(localized(p_path));
	loader.get_dependencies(f, r_dependencies, p_add_types);
}

Error ResourceFormatSaverBinary::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	ResourceFormatSaverBinaryInstance saver;
	return saver.save(localized(p_path), p_resource, p_flags);
}

void ResourceFormatSaverBinary::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	ERR_FAIL_COND(p_resource.is_null());
	const String base = p_resource->get_default_extension().to_lower();
	p_extensions->push_back(base);
	if (base != "res") {
		p_extensions->push_back("res");
	}
}
