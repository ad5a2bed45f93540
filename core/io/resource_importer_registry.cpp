// ResourceFormatImporter's importer registry: which importer handles a file, in which order files
// import, where imported files go, and the hash of every importer's settings.
#include "core/io/resource_importer.h"

#include "core/config/project_settings.h"
#include "core/io/file_access.h"
#include "core/object/class_db.h"

bool ResourceFormatImporter::SortImporterByName::operator()(const Ref<ResourceImporter> &p_a, const Ref<ResourceImporter> &p_b) const {
	return p_a->get_importer_name() < p_b->get_importer_name();
}

bool ResourceFormatImporter::_importer_matches_file(const Ref<ResourceImporter> &p_importer, const String &p_file) {
	List<String> extensions;
	p_importer->get_recognized_extensions(&extensions);
	for (const String &extension : extensions) {
		// No "." is required before the extension: the file's end is compared as it is.
		if (p_file.right(extension.length()).nocasecmp_to(extension) == 0) {
			return true;
		}
	}
	return false;
}

void ResourceFormatImporter::add_importer(const Ref<ResourceImporter> &p_importer, bool p_first_priority) {
	ERR_FAIL_COND(p_importer.is_null());
	if (p_first_priority) {
		importers.insert(0, p_importer);
	} else {
		importers.push_back(p_importer);
	}
}

void ResourceFormatImporter::remove_importer(const Ref<ResourceImporter> &p_importer) {
	importers.erase(p_importer);
}

void ResourceFormatImporter::get_importers(List<Ref<ResourceImporter>> *r_importers) {
	for (const Ref<ResourceImporter> &importer : importers) {
		r_importers->push_back(importer);
	}
}

Ref<ResourceImporter> ResourceFormatImporter::get_importer_by_name(const String &p_name) const {
	for (const Ref<ResourceImporter> &importer : importers) {
		if (importer->get_importer_name() == p_name) {
			return importer;
		}
	}
	return Ref<ResourceImporter>();
}

Ref<ResourceImporter> ResourceFormatImporter::get_importer_by_file(const String &p_file) const {
	Ref<ResourceImporter> best;
	float best_priority = 0.0;
	for (const Ref<ResourceImporter> &importer : importers) {
		// Strictly greater: ties keep the earlier importer, and a priority of 0 or less never wins.
		if (importer->get_priority() > best_priority && _importer_matches_file(importer, p_file)) {
			best = importer;
			best_priority = importer->get_priority();
		}
	}
	return best;
}

void ResourceFormatImporter::get_importers_for_file(const String &p_file, List<Ref<ResourceImporter>> *r_importers) {
	for (const Ref<ResourceImporter> &importer : importers) {
		if (_importer_matches_file(importer, p_file)) {
			r_importers->push_back(importer);
		}
	}
}

void ResourceFormatImporter::get_recognized_extensions(List<String> *p_extensions) const {
	get_recognized_extensions_for_type(String(), p_extensions);
}

void ResourceFormatImporter::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	HashSet<String> found;
	for (const Ref<ResourceImporter> &importer : importers) {
		if (!p_type.is_empty()) {
			const String resource_type = importer->get_resource_type();
			if (resource_type.is_empty() || !ClassDB::is_parent_class(resource_type, p_type)) {
				continue;
			}
		}
		List<String> extensions;
		importer->get_recognized_extensions(&extensions);
		for (const String &extension : extensions) {
			if (!found.has(extension)) {
				found.insert(extension);
				p_extensions->push_back(extension);
			}
		}
	}
}

String ResourceFormatImporter::get_import_base_path(const String &p_for_file) const {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	ERR_FAIL_NULL_V(settings, String());
	return settings->get_imported_files_path().path_join(p_for_file.get_file() + "-" + p_for_file.md5_text());
}

String ResourceFormatImporter::get_import_settings_hash() const {
	Vector<Ref<ResourceImporter>> sorted = importers;
	sorted.sort_custom<SortImporterByName>();

	String hash;
	for (const Ref<ResourceImporter> &importer : sorted) {
		hash += ":" + importer->get_importer_name() + ":" + importer->get_import_settings_string();
	}
	return hash.md5_text();
}

int ResourceFormatImporter::get_import_order(const String &p_path) const {
	int order = 0;
	bool can_threads = false;
	String importer_name;
	get_import_order_threads_and_importer(p_path, order, can_threads, importer_name);
	return order;
}

Error ResourceFormatImporter::get_import_order_threads_and_importer(const String &p_path, int &r_order, bool &r_can_threads, String &r_importer) const {
	r_order = 0;
	r_importer = String();
	r_can_threads = false;

	Ref<ResourceImporter> importer;
	if (FileAccess::exists(p_path + ".import")) {
		PathAndType pat;
		if (_get_path_and_type(p_path, pat, false) == OK) {
			importer = get_importer_by_name(pat.importer);
		}
	} else {
		importer = get_importer_by_file(p_path);
	}
	if (importer.is_null()) {
		return ERR_INVALID_PARAMETER;
	}

	r_order = importer->get_import_order();
	r_importer = importer->get_importer_name();
	r_can_threads = importer->can_import_threaded();
	return OK;
}

void ResourceFormatImporter::get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies) {
	if (!exists(p_path)) {
		return;
	}
	List<Ref<ResourceImporter>> valid_importers;
	get_importers_for_file(p_path, &valid_importers);
	for (const Ref<ResourceImporter> &importer : valid_importers) {
		importer->get_build_dependencies(p_path, r_build_dependencies);
	}
}
