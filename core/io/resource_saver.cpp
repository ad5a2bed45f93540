// ResourceSaver: the saver registry, the choice of a saver for a save, and savers written as scripts.
#include "core/io/resource_saver.h"

#include "core/config/project_settings.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"
#include "core/object/script_language.h"
#include "core/string/vformat.h"
#include "core/templates/local_vector.h"

namespace {

// A save under FLAG_CHANGE_PATH lends the resource its target path for the duration of one
// saver's write; the old path comes back when the scope ends, whatever the outcome, so a failed
// save cannot leave the resource registered under a file it never reached.
class PathLoan {
	const Ref<Resource> &resource;
	const String old_path;
	const bool active;

public:
	PathLoan(const Ref<Resource> &p_resource, const String &p_path, bool p_active) :
			resource(p_resource), old_path(p_resource->get_path()), active(p_active) {
		if (active) {
			// Not taken over: a different resource cached under the target keeps it.
			resource->set_path(p_path);
		}
	}
	~PathLoan() {
		if (active) {
			resource->set_path(old_path);
		}
	}
	PathLoan(const PathLoan &) = delete;
	PathLoan &operator=(const PathLoan &) = delete;
};

String localized(const String &p_path) {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings ? settings->localize_path(p_path) : p_path;
}

} // namespace

Error ResourceSaver::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	if (p_resource.is_null()) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"rp_resource\" is null.", vformat("Can't save empty resource to path '%s'.", p_path));
		return ERR_INVALID_PARAMETER;
	}
	const String path = p_path.is_empty() ? p_resource->get_path() : p_path;
	ERR_FAIL_COND_V_MSG(path.is_empty(), ERR_INVALID_PARAMETER, "Can't save resource to empty path. Provide non-empty path or a Resource with non-empty resource_path.");

	Error err = ERR_FILE_UNRECOGNIZED;
	for (int i = 0; i < saver_count; i++) {
		const Ref<ResourceFormatSaver> format_saver = saver[i];
		if (!format_saver->recognize(p_resource) || !format_saver->recognize_path(p_resource, path)) {
			continue;
		}

		{
			const PathLoan loan(p_resource, localized(path), p_flags & FLAG_CHANGE_PATH);
			// The saver gets the path as given: it may be outside the project.
			err = format_saver->save(p_resource, path, p_flags);
		}
		if (err != OK) {
			continue;
		}

		// provisional: the resource's edited mark is cleared here once resources keep one (an
		// editor build's state).
		if (timestamp_on_save) {
			p_resource->set_file_modified_time(FileAccess::get_modified_time(path));
		}
		if (save_callback && path.begins_with("res://")) {
			save_callback(p_resource, path);
		}
		return OK;
	}
	return err;
}

Error ResourceSaver::set_uid(const String &p_path, ResourceUID::ID p_uid) {
	ERR_FAIL_COND_V_MSG(p_path.is_empty(), ERR_INVALID_PARAMETER, "Can't update UID to empty path. Provide non-empty path.");

	Error err = ERR_FILE_UNRECOGNIZED;
	for (int i = 0; i < saver_count; i++) {
		err = saver[i]->set_uid(p_path, p_uid);
		if (err == OK) {
			break;
		}
	}
	return err;
}

void ResourceSaver::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) {
	ERR_FAIL_COND_MSG(p_resource.is_null(), "It's not a reference to a valid Resource object.");
	for (int i = 0; i < saver_count; i++) {
		saver[i]->get_recognized_extensions(p_resource, p_extensions);
	}
}

void ResourceSaver::add_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver, bool p_at_front) {
	ERR_FAIL_COND_MSG(p_format_saver.is_null(), "It's not a reference to a valid ResourceFormatSaver object.");
	ERR_FAIL_COND(saver_count >= MAX_SAVERS);

	if (p_at_front) {
		for (int i = saver_count; i > 0; i--) {
			saver[i] = saver[i - 1];
		}
		saver[0] = p_format_saver;
	} else {
		saver[saver_count] = p_format_saver;
	}
	saver_count++;
}

void ResourceSaver::remove_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver) {
	ERR_FAIL_COND_MSG(p_format_saver.is_null(), "It's not a reference to a valid ResourceFormatSaver object.");

	int i = 0;
	while (i < saver_count && saver[i] != p_format_saver) {
		i++;
	}
	ERR_FAIL_COND(i >= saver_count);

	for (; i < saver_count - 1; i++) {
		saver[i] = saver[i + 1];
	}
	saver[saver_count - 1].unref();
	saver_count--;
}

ResourceUID::ID ResourceSaver::get_resource_id_for_path(const String &p_path, bool p_generate) {
	if (save_get_id_for_path) {
		return save_get_id_for_path(p_path, p_generate);
	}
	return ResourceUID::INVALID_ID;
}

// --- Savers written as scripts ---

Ref<ResourceFormatSaver> ResourceSaver::_find_custom_resource_format_saver(const String &p_path) {
	for (int i = 0; i < saver_count; i++) {
		const ScriptInstance *instance = saver[i]->get_script_instance();
		if (instance && instance->get_script().is_valid() && instance->get_script()->get_path() == p_path) {
			return saver[i];
		}
	}
	return Ref<ResourceFormatSaver>();
}

bool ResourceSaver::add_custom_resource_format_saver(const String &p_script_path) {
	if (_find_custom_resource_format_saver(p_script_path).is_valid()) {
		return false;
	}

	const Ref<Resource> res = ResourceLoader::load(p_script_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
	ERR_FAIL_COND_V(res.is_null(), false);
	ERR_FAIL_COND_V(!res->is_class("Script"), false);

	const Ref<Script> script = res;
	const StringName native_base = script->get_instance_base_type();
	if (!ClassDB::is_parent_class(native_base, ResourceFormatSaver::get_class_static())) {
		ERR_FAIL_V_MSG(false, vformat("Failed to add a custom resource saver, script '%s' does not inherit 'ResourceFormatSaver'.", p_script_path));
	}

	Object *object = ClassDB::instantiate(native_base);
	if (!object) {
		ERR_FAIL_V_MSG(false, vformat("Failed to add a custom resource saver, cannot instantiate '%s'.", String(native_base)));
	}
	// The class derives from ResourceFormatSaver, so the cast holds and the reference owns it.
	const Ref<ResourceFormatSaver> custom_saver(dynamic_cast<ResourceFormatSaver *>(object));
	custom_saver->set_script(script);
	add_resource_format_saver(custom_saver);
	return true;
}

void ResourceSaver::add_custom_savers() {
	const StringName custom_saver_base = ResourceFormatSaver::get_class_static();

	LocalVector<StringName> global_classes;
	ScriptServer::get_global_class_list(global_classes);
	for (const StringName &class_name : global_classes) {
		if (ScriptServer::get_global_class_native_base(class_name) == custom_saver_base) {
			add_custom_resource_format_saver(ScriptServer::get_global_class_path(class_name));
		}
	}
}

void ResourceSaver::remove_custom_savers() {
	// Collected first: each removal shifts the slots behind it.
	LocalVector<Ref<ResourceFormatSaver>> custom_savers;
	for (int i = 0; i < saver_count; i++) {
		if (saver[i]->get_script_instance()) {
			custom_savers.push_back(saver[i]);
		}
	}
	for (const Ref<ResourceFormatSaver> &custom_saver : custom_savers) {
		remove_resource_format_saver(custom_saver);
	}
}
