// ResourceFormatImporter: reading ".import" side files, loading the imported resource, and the
// questions a format loader answers about a file.
#include "core/io/resource_importer.h"

#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "core/variant/variant_parser.h"

namespace {

// Whether the imported copy made for p_feature can be decoded when the system lacks the feature.
bool can_decompress_feature(const String &p_feature) {
	// provisional: Image::can_decompress(p_feature) answers once the image container exists; until
	// then no compressed variant is taken as a fallback.
	(void)p_feature;
	return false;
}

// Walks a side file one key-value line or section header at a time.
struct SideFileReader {
	VariantParser::StreamFile stream;
	int lines = 0;
	String error_text;
	VariantParser::Tag tag;
	// Empty for a section header.
	String key;
	Variant value;

	explicit SideFileReader(const Ref<FileAccess> &p_file) { stream.file = p_file; }

	// ERR_FILE_EOF at the normal end; another error leaves its text in error_text.
	Error next() {
		key = String();
		tag.fields.clear();
		tag.name = String();
		value = Variant();
		return VariantParser::parse_tag_assign_eof(&stream, lines, error_text, tag, key, value, nullptr, true);
	}
};

ResourceUID::ID uid_from_text(const String &p_text) {
	const ResourceUID *uids = ResourceUID::get_singleton();
	return uids ? uids->text_to_id(p_text) : ResourceUID::INVALID_ID;
}

} // namespace

ResourceFormatImporter::ResourceFormatImporter() {
	singleton = this;
}

ResourceFormatImporter::~ResourceFormatImporter() {
	// Keeps the pointer from outliving the object; a newer instance stays registered.
	if (singleton == this) {
		singleton = nullptr;
	}
}

Error ResourceFormatImporter::_get_path_and_type(const String &p_path, PathAndType &r_path_and_type, bool p_load, bool *r_valid) const {
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path + ".import", FileAccess::READ, &err);
	if (f.is_null()) {
		if (r_valid) {
			*r_valid = false;
		}
		return err;
	}
	if (r_valid) {
		*r_valid = true;
	}

	SideFileReader reader(f);
	const String &assign = reader.key;
	const Variant &value = reader.value;
	bool path_found = false;
	// The first feature path the system cannot use natively but can decompress.
	String decomp_path;
	bool decomp_path_found = false;

	while (true) {
		err = reader.next();
		if (err == ERR_FILE_EOF) {
			if (p_load && !path_found && decomp_path_found) {
				print_verbose(vformat("No natively supported texture format found for %s, using decompressable format %s.", p_path, decomp_path));
				r_path_and_type.path = decomp_path;
			}
			return OK;
		} else if (err != OK) {
			ERR_PRINT(vformat("ResourceFormatImporter::load - %s.import:%d error: %s.", p_path, reader.lines, reader.error_text));
			return err;
		}

		if (!assign.is_empty()) {
			if (!path_found && assign.begins_with("path.") && r_path_and_type.path.is_empty()) {
				const String feature = assign.get_slicec('.', 1);
				// Tools that read side files without a running system see no features.
				OS *os = OS::get_singleton();
				if (os && os->has_feature(feature)) {
					r_path_and_type.path = value;
					path_found = true;
				} else if (p_load && !decomp_path_found && can_decompress_feature(feature)) {
					decomp_path = value;
					decomp_path_found = true;
				}
			} else if (!path_found && assign == "path") {
				r_path_and_type.path = value;
				path_found = true;
			} else if (assign == "type") {
				r_path_and_type.type = ClassDB::get_compatibility_remapped_class(value);
			} else if (assign == "importer") {
				r_path_and_type.importer = value;
			} else if (assign == "uid") {
				r_path_and_type.uid = uid_from_text(value);
			} else if (assign == "group_file") {
				r_path_and_type.group_file = value;
			} else if (assign == "metadata") {
				r_path_and_type.metadata = value;
			} else if (assign == "valid") {
				if (r_valid) {
					*r_valid = value;
				}
			}
		} else if (reader.tag.name != "remap") {
			break;
		}
	}

	if (p_load && !path_found && decomp_path_found) {
		print_verbose(vformat("No natively supported texture format found for %s, using decompressable format %s.", p_path, decomp_path));
		r_path_and_type.path = decomp_path;
		return OK;
	}

	if (r_path_and_type.metadata && !r_path_and_type.path.is_empty()) {
		const Dictionary metadata = r_path_and_type.metadata;
		if (metadata.has("has_editor_variant")) {
			r_path_and_type.path = r_path_and_type.path.get_basename() + ".editor." + r_path_and_type.path.get_extension();
		}
	}

	if (r_path_and_type.type.is_empty()) {
		return ERR_FILE_CORRUPT;
	}
	if (r_path_and_type.path.is_empty()) {
		// Only an importer that writes no file of its own may leave the path out.
		if (r_path_and_type.importer.is_empty()) {
			return ERR_FILE_CORRUPT;
		}
		const Ref<ResourceImporter> importer = get_importer_by_name(r_path_and_type.importer);
		if (importer.is_null() || !importer->get_save_extension().is_empty()) {
			return ERR_FILE_CORRUPT;
		}
	}
	return OK;
}

Ref<Resource> ResourceFormatImporter::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	(void)p_original_path;
	if (ResourceImporter::load_on_startup) {
		return ResourceImporter::load_on_startup(this, p_path, r_error, p_use_sub_threads, r_progress, p_cache_mode);
	}
	return load_internal(p_path, r_error, p_use_sub_threads, r_progress, p_cache_mode, false);
}

Ref<Resource> ResourceFormatImporter::load_internal(const String &p_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode, bool p_silence_errors) {
	PathAndType pat;
	const Error err = _get_path_and_type(p_path, pat, true);
	if (err != OK) {
		if (r_error) {
			*r_error = err;
		}
		return Ref<Resource>();
	}

	if (p_silence_errors && !pat.path.is_empty() && !FileAccess::exists(pat.path)) {
		return Ref<Resource>();
	}

	// The imported file loads under the source's path, with the type the side file names.
	Ref<Resource> res = ResourceLoader::_load(pat.path, p_path, pat.type, p_cache_mode, r_error, p_use_sub_threads, r_progress);
	if (res.is_valid()) {
		res->set_import_modified_time(res->get_file_modified_time());
		res->set_import_path(pat.path);
	}
	return res;
}

bool ResourceFormatImporter::exists(const String &p_path) const {
	return FileAccess::exists(p_path + ".import");
}

bool ResourceFormatImporter::recognize_path(const String &p_path, const String &p_for_type) const {
	(void)p_for_type;
	return FileAccess::exists(p_path + ".import");
}

bool ResourceFormatImporter::is_imported(const String &p_path) const {
	return recognize_path(p_path);
}

bool ResourceFormatImporter::handles_type(const String &p_type) const {
	(void)p_type;
	return true;
}

void ResourceFormatImporter::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	PathAndType pat;
	if (_get_path_and_type(p_path, pat, false) != OK) {
		return;
	}
	ResourceLoader::get_classes_used(pat.path, r_classes);
}

void ResourceFormatImporter::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	PathAndType pat;
	if (_get_path_and_type(p_path, pat, false) != OK) {
		return;
	}
	ResourceLoader::get_dependencies(pat.path, p_dependencies, p_add_types);
}

String ResourceFormatImporter::get_resource_type(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.type : String();
}

ResourceUID::ID ResourceFormatImporter::get_resource_uid(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.uid : ResourceUID::INVALID_ID;
}

Variant ResourceFormatImporter::get_resource_metadata(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.metadata : Variant();
}

Error ResourceFormatImporter::get_resource_import_info(const String &p_path, StringName &r_type, ResourceUID::ID &r_uid, String &r_import_group_file) const {
	PathAndType pat;
	const Error err = _get_path_and_type(p_path, pat, false);
	if (err == OK) {
		r_type = pat.type;
		r_uid = pat.uid;
		r_import_group_file = pat.group_file;
	} else {
		r_type = StringName();
		r_uid = ResourceUID::INVALID_ID;
		r_import_group_file = String();
	}
	return err;
}

bool ResourceFormatImporter::is_import_valid(const String &p_path) const {
	bool valid = true;
	PathAndType pat;
	_get_path_and_type(p_path, pat, false, &valid);
	return valid;
}

String ResourceFormatImporter::get_import_group_file(const String &p_path) const {
	bool valid = true;
	PathAndType pat;
	_get_path_and_type(p_path, pat, false, &valid);
	return valid ? pat.group_file : String();
}

String ResourceFormatImporter::get_internal_resource_path(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.path : String();
}

void ResourceFormatImporter::get_internal_resource_path_list(const String &p_path, List<String> *r_paths) {
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path + ".import", FileAccess::READ, &err);
	if (f.is_null()) {
		return;
	}

	SideFileReader reader(f);
	while (true) {
		err = reader.next();
		if (err == ERR_FILE_EOF) {
			return;
		} else if (err != OK) {
			ERR_PRINT(vformat("ResourceFormatImporter::get_internal_resource_path_list - %s.import:%d error: %s.", p_path, reader.lines, reader.error_text));
			return;
		}

		if (!reader.key.is_empty()) {
			if (reader.key.begins_with("path.") || reader.key == "path") {
				r_paths->push_back(reader.value);
			}
		} else if (reader.tag.name != "remap") {
			return;
		}
	}
}

bool ResourceFormatImporter::are_import_settings_valid(const String &p_path) const {
	bool valid = true;
	PathAndType pat;
	_get_path_and_type(p_path, pat, false, &valid);
	if (!valid) {
		return false;
	}
	for (const Ref<ResourceImporter> &importer : importers) {
		if (importer->get_importer_name() == pat.importer && !importer->are_import_settings_valid(p_path, pat.metadata)) {
			return false;
		}
	}
	return true;
}
