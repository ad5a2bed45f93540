// Finding and loading the project at start-up: main packs, packs beside the executable, the
// application bundle and the project folder search, with override files and pack mounting.
#include "core/config/project_settings.h"

#include "core/io/compression.h"
#include "core/io/dir_access.h"
#include "core/io/file_access_pack.h"
#include "core/io/resource_uid.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

bool ProjectSettings::load_resource_pack(const String &p_pack, bool p_replace_files, int p_offset) {
	return _load_resource_pack(p_pack, p_replace_files, p_offset, false);
}

bool ProjectSettings::_load_resource_pack(const String &p_pack, bool p_replace_files, int p_offset, bool p_main_pack) {
	PackedData *packs = PackedData::get_singleton();
	if (!packs || packs->is_disabled()) {
		return false;
	}
	// The project folder is not a pack of its own through this call.
	if (p_pack == "res://") {
		return false;
	}

	const OS *os = OS::get_singleton();
	if (!p_main_pack && !using_datapack && os && !os->get_resource_dir().is_empty()) {
		// Once "res://" is served from packs, the project folder's own files must stay reachable:
		// the folder is mounted first, beneath the pack.
		packs->add_pack_source(memnew(PackedSourceDirectory));
		packs->add_pack("res://", false, 0);
		DirAccess::make_default<DirAccessPack>(DirAccess::ACCESS_RESOURCES);
		using_datapack = true;
	}

	if (packs->add_pack(p_pack, p_replace_files, p_offset) != OK) {
		return false;
	}

	if (project_loaded) {
		// Classes and UIDs the new pack brings become known.
		refresh_global_class_list();
		if (ResourceUID *uids = ResourceUID::get_singleton()) {
			uids->load_from_cache(false);
		}
	}

	if (!using_datapack) {
		DirAccess::make_default<DirAccessPack>(DirAccess::ACCESS_RESOURCES);
		using_datapack = true;
	}
	return true;
}

Error ProjectSettings::load_custom(const String &p_path) {
	if (p_path.ends_with(".binary")) {
		return _load_settings_binary(p_path);
	}
	return _load_settings_text(p_path);
}

Error ProjectSettings::_load_settings_text_or_binary(const String &p_text_path, const String &p_bin_path) {
	Error err = _load_settings_binary(p_bin_path);
	if (err == OK) {
		return OK;
	}
	if (err != ERR_FILE_NOT_FOUND) {
		ERR_PRINT(vformat("Couldn't load file '%s', error code %d.", p_bin_path, err));
	}

	err = _load_settings_text(p_text_path);
	if (err == OK) {
		// Projects last saved by 4.5 or older kept the parent skeleton of 3D mesh instances by
		// default; only the first version-like tag of the feature list says which release saved it.
		const PackedStringArray features = get_setting("application/config/features");
		for (const String &feature : features) {
			if (feature.find_char('.') == -1) {
				continue;
			}
			const Vector<String> version = feature.split(".");
			if (version.size() != 2) {
				continue;
			}
			if (version[0].to_int() == 4 && version[1].to_int() <= 5) {
				set("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d", true);
			}
			break;
		}
		return OK;
	}
	if (err != ERR_FILE_NOT_FOUND) {
		ERR_PRINT(vformat("Couldn't load file '%s', error code %d.", p_text_path, err));
	}
	return err;
}

void ProjectSettings::_apply_overrides(const Vector<String> &p_files) {
	if (bool(get_setting_with_override("application/config/disable_project_settings_override"))) {
		return;
	}
	for (const String &file : p_files) {
		// Override files are optional: a missing one is skipped silently by the reader.
		_load_settings_text(file);
	}
}

// A host folder as "res://" maps it: "/" separators and no trailing "/" (the root "/" stays).
static String _clean_folder(const String &p_path) {
	String path = p_path.replace("\\", "/");
	if (path.length() > 1 && path.ends_with("/")) {
		path = path.substr(0, path.length() - 1);
	}
	return path;
}

Error ProjectSettings::_setup(const String &p_path, const String &p_main_pack, bool p_upwards, bool p_ignore_override) {
	OS *os = OS::get_singleton();
	const String resource_dir = os ? os->get_resource_dir() : String();
	if (!resource_dir.is_empty()) {
		resource_path = _clean_folder(resource_dir);
	}

	// A pack named on the command line; its override file lies beside it, not in it.
	if (!p_main_pack.is_empty()) {
		ERR_FAIL_COND_V_MSG(!_load_resource_pack(p_main_pack, false, 0, true), ERR_CANT_OPEN, vformat("Cannot open resource pack '%s'.", p_main_pack));
		const Error err = _load_settings_text_or_binary("res://project.quarn", "res://project.binary");
		if (err == OK && !p_ignore_override) {
			_apply_overrides({ p_main_pack.get_base_dir().path_join("override.cfg") });
		}
		return err;
	}

	// An exported game: a pack appended to the executable or named after it.
	const String exec_path = os ? os->get_executable_path() : String();
	if (!exec_path.is_empty()) {
		const String exec_dir = exec_path.get_base_dir();
		const String exec_file = exec_path.get_file();
		const String exec_base = exec_file.get_basename();
		const String bundle_dir = os->get_bundle_resource_dir();
		const String candidates[] = {
			exec_path,
			bundle_dir.path_join(exec_base + ".pck"),
			bundle_dir.path_join(exec_file + ".pck"),
			exec_dir.path_join(exec_base + ".pck"),
			exec_dir.path_join(exec_file + ".pck"),
			exec_base + ".pck",
			exec_file + ".pck",
		};
		for (const String &candidate : candidates) {
			if (!_load_resource_pack(candidate, false, 0, true)) {
				continue;
			}
			const Error err = _load_settings_text_or_binary("res://project.quarn", "res://project.binary");
			if (err == OK && !p_ignore_override) {
				_apply_overrides({ "res://override.cfg", exec_dir.path_join("override.cfg") });
			}
			return err;
		}
	}

	// The resource folder is known already, as when the editor reloads the project.
	if (!resource_dir.is_empty()) {
		const Error err = _load_settings_text_or_binary("res://project.quarn", "res://project.binary");
		if (err == OK && !p_ignore_override) {
			_apply_overrides({ "res://override.cfg" });
		}
		return err;
	}

	// The application bundle's resource folder.
	resource_path = os ? os->get_bundle_resource_dir() : String();
	if (!resource_path.is_empty()) {
		resource_path = _clean_folder(resource_path);
		Ref<DirAccess> d = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
		ERR_FAIL_COND_V_MSG(d.is_null(), ERR_CANT_CREATE, vformat("Cannot create DirAccess for path '%s'.", resource_path));
		d->change_dir(resource_path);
		const Error err = _load_settings_text_or_binary(resource_path.path_join("project.quarn"), resource_path.path_join("project.binary"));
		if (err == OK && !p_ignore_override) {
			_apply_overrides({ resource_path.path_join("override.cfg") });
			return OK;
		}
	}

	// The project folder, and its parents when asked.
	Ref<DirAccess> d = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ERR_FAIL_COND_V_MSG(d.is_null(), ERR_CANT_CREATE, vformat("Cannot create DirAccess for path '%s'.", p_path));
	d->change_dir(p_path);

	String candidate = d->get_current_dir();
	Error err = ERR_FILE_NOT_FOUND;
	bool found = false;
	while (true) {
		resource_path = candidate.replace("\\", "/");
		err = _load_settings_text_or_binary(candidate.path_join("project.quarn"), candidate.path_join("project.binary"));
		if (err == OK) {
			if (!p_ignore_override) {
				_apply_overrides({ candidate.path_join("override.cfg") });
			}
			found = true;
			break;
		}
		if (!p_upwards) {
			break;
		}
		d->change_dir("..");
		// At the root ".." leads back to the same folder.
		if (d->get_current_dir() == candidate) {
			break;
		}
		candidate = d->get_current_dir();
	}

	if (!found) {
		return err;
	}
	resource_path = _clean_folder(resource_path);
	return OK;
}

Error ProjectSettings::setup(const String &p_path, const String &p_main_pack, bool p_upwards, bool p_ignore_override) {
	Error err = _setup(p_path, p_main_pack, p_upwards, p_ignore_override);
	if (err == OK && !p_ignore_override && !bool(get_setting_with_override("application/config/disable_project_settings_override"))) {
		const String custom_override = get_setting_with_override("application/config/project_settings_override");
		if (!custom_override.is_empty()) {
			_load_settings_text(custom_override);
		}
	}

	// Set even without a project, so the data folder and compression follow the defaults.
	project_data_dir_name = (bool(get_setting_with_override("application/config/use_hidden_project_data_directory")) ? "." : "") + String(PROJECT_DATA_DIR_NAME_SUFFIX);

	Compression::zstd_long_distance_matching = get_setting_with_override("compression/formats/zstd/long_distance_matching");
	Compression::zstd_level = get_setting_with_override("compression/formats/zstd/compression_level");
	Compression::zstd_window_log_size = get_setting_with_override("compression/formats/zstd/window_log_size");
	Compression::zlib_level = get_setting_with_override("compression/formats/zlib/compression_level");
	Compression::gzip_level = get_setting_with_override("compression/formats/gzip/compression_level");

	load_scene_groups_cache();

	project_loaded = err == OK;
	return err;
}
