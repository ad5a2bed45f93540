// QNExtensionLibraryLoader: the ".qnextension" format, the choice of library and dependencies by
// feature tags, and opening, initializing and closing the chosen library.
#include "core/extension/qnextension_library_loader.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/os/os.h"
#include "core/string/vformat.h"
#include "core/version.h"

namespace {

struct Version {
	int major = 0;
	int minor = 0;
	int patch = 0;

	bool operator<(const Version &p_other) const {
		if (major != p_other.major) {
			return major < p_other.major;
		}
		if (minor != p_other.minor) {
			return minor < p_other.minor;
		}
		return patch < p_other.patch;
	}
};

// The first three dot-separated parts; a missing or negative part counts as p_missing.
Version read_version(const String &p_text, int p_missing) {
	const Vector<int32_t> parts = p_text.split_ints(".");
	int values[3] = { p_missing, p_missing, p_missing };
	for (int i = 0; i < MIN(parts.size(), 3); i++) {
		values[i] = parts[i] < 0 ? p_missing : parts[i];
	}
	return Version{ values[0], values[1], values[2] };
}

const Version engine_version{ QUARN_VERSION_MAJOR, QUARN_VERSION_MINOR, QUARN_VERSION_PATCH };
const Version oldest_supported{ 4, 1, 0 };

// A relative path is taken from the configuration file's folder.
String from_config_folder(const String &p_config_path, const String &p_path) {
	return p_path.is_relative_path() ? p_config_path.get_base_dir().path_join(p_path) : p_path;
}

// Whether every tag of a dot-joined key passes the test; empty tags are tested as empty texts.
bool key_fits(const Vector<String> &p_tags, QNExtensionLibraryLoader::FeatureTest p_has_feature, void *p_userdata) {
	for (const String &tag : p_tags) {
		if (!p_has_feature(tag.strip_edges(), p_userdata)) {
			return false;
		}
	}
	return true;
}

// The library file in a folder whose name carries the most fitting tags.
String autodetect_library(const String &p_path, const Ref<ConfigFile> &p_config, QNExtensionLibraryLoader::FeatureTest p_has_feature, void *p_userdata, Vector<String> *r_tags) {
	const String prefix = p_config->get_value("configuration", "autodetect_library_prefix", String());
	if (prefix.is_empty()) {
		return String();
	}
	const String search_path = from_config_folder(p_path, prefix);
	String folder;
	String file_prefix;
	if (DirAccess::dir_exists_absolute(search_path)) {
		folder = search_path;
	} else if (DirAccess::dir_exists_absolute(search_path.get_base_dir())) {
		folder = search_path.get_base_dir();
		file_prefix = search_path.get_file();
	} else {
		ERR_FAIL_V_MSG(String(), vformat("Error in extension: %s. Could not find folder for automatic detection of libraries files. autodetect_library_prefix=\"%s\"", p_path, prefix));
	}

	Ref<DirAccess> dir = DirAccess::open(folder);
	if (dir.is_null()) {
		ERR_FAIL_V_MSG(String(), vformat("Error in extension: %s. Could not open folder for automatic detection of libraries files. autodetect_library_prefix=\"%s\"", p_path, prefix));
	}

	String best_name;
	Vector<String> best_tags;
	dir->list_dir_begin();
	for (String name = dir->_get_next(); !name.is_empty(); name = dir->_get_next()) {
		if (dir->current_is_dir() || !name.begins_with(file_prefix)) {
			continue;
		}
		String rest = name.substr(file_prefix.length());
		const String extension = rest.get_extension();
		if (!extension.is_empty() || rest.ends_with(".")) {
			rest = rest.substr(0, rest.length() - extension.length());
		}
		const Vector<String> tags = rest.split(".", false);
		if (tags.size() > best_tags.size() && key_fits(tags, p_has_feature, p_userdata)) {
			best_name = name;
			best_tags = tags;
		}
	}
	dir->list_dir_end();

	if (best_name.is_empty()) {
		return String();
	}
	if (r_tags) {
		r_tags->append_array(best_tags);
	}
	return folder.path_join(best_name);
}

} // namespace

bool QNExtensionLibraryLoader::host_has_feature(const String &p_tag, void *) {
	return OS::get_singleton()->has_feature(p_tag);
}

String QNExtensionLibraryLoader::find_extension_library(const String &p_path, const Ref<ConfigFile> &p_config, FeatureTest p_has_feature, void *p_userdata, Vector<String> *r_tags) {
	String library;
	Vector<String> best_tags;
	if (p_config->has_section("libraries")) {
		for (const String &key : p_config->get_section_keys("libraries")) {
			// A key has at least one tag, so the first fitting key is always taken; after it the most
			// specific fitting key wins and on a tie the earlier one stays.
			const Vector<String> tags = key.split(".");
			if (tags.size() > best_tags.size() && key_fits(tags, p_has_feature, p_userdata)) {
				library = p_config->get_value("libraries", key);
				best_tags = tags;
			}
		}
	}
	if (!library.is_empty()) {
		if (r_tags) {
			r_tags->append_array(best_tags);
		}
		return from_config_folder(p_path, library);
	}
	return autodetect_library(p_path, p_config, p_has_feature, p_userdata, r_tags);
}

Vector<QNExtensionLibraryLoader::SharedObject> QNExtensionLibraryLoader::find_extension_dependencies(const String &p_path, const Ref<ConfigFile> &p_config, FeatureTest p_has_feature, void *p_userdata) {
	Vector<SharedObject> found;
	if (!p_config->has_section("dependencies")) {
		return found;
	}
	for (const String &key : p_config->get_section_keys("dependencies")) {
		const Vector<String> tags = key.split(".");
		if (!key_fits(tags, p_has_feature, p_userdata)) {
			continue;
		}
		// The first fitting key decides, however few tags it has.
		const Variant value = p_config->get_value("dependencies", key);
		if (value.get_type() == Variant::DICTIONARY) {
			const Dictionary libraries = value;
			for (const KeyValue<Variant, Variant> &E : libraries) {
				found.push_back(SharedObject{ from_config_folder(p_path, E.key), tags, E.value });
			}
		}
		break;
	}
	return found;
}

// Parse failures are plain error prints: the condition says nothing a user could act on.
#define PARSE_FAIL_IF(m_cond, m_err, m_msg) \
	if (unlikely(m_cond)) {               \
		ERR_PRINT(m_msg);                 \
		return m_err;                     \
	}

Error QNExtensionLibraryLoader::check_configuration(const String &p_path, const Ref<ConfigFile> &p_config) {
	PARSE_FAIL_IF(!p_config->has_section_key("configuration", "entry_symbol"), ERR_INVALID_DATA, vformat("QNExtension configuration file must contain a \"configuration/entry_symbol\" key: '%s'.", p_path));

	PARSE_FAIL_IF(!p_config->has_section_key("configuration", "compatibility_minimum"), ERR_INVALID_DATA, vformat("QNExtension configuration file must contain a \"configuration/compatibility_minimum\" key: '%s'.", p_path));
	const Version minimum = read_version(p_config->get_value("configuration", "compatibility_minimum"), 0);
	PARSE_FAIL_IF(minimum < oldest_supported, ERR_INVALID_DATA, vformat("QNExtension's compatibility_minimum (%d.%d.%d) must be at least 4.1.0: %s", minimum.major, minimum.minor, minimum.patch, p_path));
	PARSE_FAIL_IF(engine_version < minimum, ERR_INVALID_DATA, vformat("QNExtension only compatible with Quarn version %d.%d.%d or later: %s, but your Quarn version is %d.%d.%d", minimum.major, minimum.minor, minimum.patch, p_path, engine_version.major, engine_version.minor, engine_version.patch));

	if (p_config->has_section_key("configuration", "compatibility_maximum")) {
		const String maximum_text = p_config->get_value("configuration", "compatibility_maximum");
		// An omitted part sets no limit.
		const Version maximum = read_version(maximum_text, 9999);
		PARSE_FAIL_IF(maximum < engine_version, ERR_INVALID_DATA, vformat("QNExtension only compatible with Quarn version %s or earlier: %s, but your Quarn version is %d.%d.%d", maximum_text, p_path, engine_version.major, engine_version.minor, engine_version.patch));
	}
	return OK;
}

Error QNExtensionLibraryLoader::parse_qnextension_file(const String &p_path) {
	resource_path = p_path;
	Ref<ConfigFile> config;
	config.instantiate();
	const Error err = config->load(p_path);
	PARSE_FAIL_IF(err != OK, err, vformat("Error loading QNExtension configuration file: '%s'.", p_path));

	// Taken before the versions are checked: a refused file still tells which entry it names.
	if (config->has_section_key("configuration", "entry_symbol")) {
		entry_symbol = config->get_value("configuration", "entry_symbol");
	}
	const Error check = check_configuration(p_path, config);
	if (check != OK) {
		return check;
	}

	library_path = find_extension_library(p_path, config, &host_has_feature);
	PARSE_FAIL_IF(library_path.is_empty(), ERR_FILE_NOT_FOUND, vformat("No QNExtension library found for current OS and architecture (%s) in configuration file: %s", OS::get_singleton()->get_name().to_lower() + "." + Engine::get_singleton()->get_architecture_name(), p_path));
	const bool resource_file = library_path.begins_with("res://") && library_path.find("::") == -1;
	if (!resource_file && !library_path.is_absolute_path()) {
		library_path = p_path.get_base_dir().path_join(library_path);
	}

	reloadable = config->get_value("configuration", "reloadable", false);
	resource_modified_time = FileAccess::get_modified_time(resource_path);
	library_modified_time = FileAccess::get_modified_time(library_path);
	dependencies = find_extension_dependencies(p_path, config, &host_has_feature);

	if (config->has_section("icons")) {
		for (const String &class_name : config->get_section_keys("icons")) {
			icon_paths[class_name] = from_config_folder(p_path, config->get_value("icons", class_name));
		}
	}
	return OK;
}

#undef PARSE_FAIL_IF

Error QNExtensionLibraryLoader::open_library(const String &p_path) {
	const Error err = parse_qnextension_file(p_path);
	if (err != OK) {
		return err;
	}
	const String absolute_path = ProjectSettings::get_singleton()->globalize_path(library_path);
	Vector<String> dependency_paths;
	for (const SharedObject &dependency : dependencies) {
		dependency_paths.push_back(ProjectSettings::get_singleton()->globalize_path(dependency.path));
	}

	OS::QNExtensionData data;
	data.also_update_path = true;
	data.resolved_path_out = &library_path;
	data.in_editor = Engine::get_singleton()->is_editor_hint();
	data.dependency_paths = &dependency_paths;
	if (OS::get_singleton()->open_dynamic_library(absolute_path, library_handle, &data) != OK) {
		// The platform layer decides what a second try with no path finds.
		return OS::get_singleton()->open_dynamic_library(String(), library_handle, &data);
	}
	return OK;
}

Error QNExtensionLibraryLoader::initialize(QNExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<QNExtension> &p_extension, QNExtensionInitialization *r_initialization) {
	p_extension->set_reloadable(reloadable && Engine::get_singleton()->is_extension_reloading_enabled());
	for (const KeyValue<String, String> &E : icon_paths) {
		p_extension->get_class_icon_paths()[E.key] = E.value;
	}

	void *entry_funcptr = nullptr;
	const Error err = OS::get_singleton()->get_dynamic_library_symbol_handle(library_handle, entry_symbol, entry_funcptr, false);
	if (err != OK) {
		ERR_PRINT(vformat("QNExtension entry point '%s' not found in library %s.", entry_symbol, library_path));
		return err;
	}

	const QNExtensionInitializationFunction entry = reinterpret_cast<QNExtensionInitializationFunction>(entry_funcptr);
	if (entry(p_get_proc_address, p_extension.ptr(), r_initialization)) {
		return OK;
	}
	ERR_PRINT(vformat("QNExtension initialization function '%s' returned an error.", entry_symbol));
	return FAILED;
}

void QNExtensionLibraryLoader::close_library() {
	OS::get_singleton()->close_dynamic_library(library_handle);
	library_handle = nullptr;
}

bool QNExtensionLibraryLoader::has_library_changed() const {
	if (FileAccess::get_modified_time(resource_path) != resource_modified_time) {
		return true;
	}
	return FileAccess::get_modified_time(library_path) != library_modified_time;
}

bool QNExtensionLibraryLoader::library_exists() const {
	return FileAccess::exists(resource_path);
}
