// ResourceLoader: the loader table, the per-path questions forwarded to it, and script-defined loaders.
#include "core/io/resource_loader.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader_calls.h"
#include "core/object/class_db.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"
#include "core/object/script_language.h"
#include "core/string/vformat.h"

Ref<ResourceFormatLoader> ResourceLoader::loader[ResourceLoader::MAX_LOADERS];
int ResourceLoader::loader_count = 0;

bool ResourceLoader::timestamp_on_load = false;
bool ResourceLoader::abort_on_missing_resource = true;
bool ResourceLoader::create_missing_resources_if_class_unavailable = false;
ResourceLoader::ResourceLoadErrorNotify ResourceLoader::err_notify = nullptr;
ResourceLoader::DependencyErrorNotify ResourceLoader::dep_err_notify = nullptr;
ResourceLoader::ResourceLoaderImport ResourceLoader::import = nullptr;
ResourceLoader::ResourceLoadedCallback ResourceLoader::_loaded_callback = nullptr;

// --- Registry ---

void ResourceLoader::add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front) {
	ERR_FAIL_COND(p_format_loader.is_null());
	ERR_FAIL_COND(loader_count >= MAX_LOADERS);

	if (p_at_front) {
		for (int i = loader_count; i > 0; i--) {
			loader[i] = loader[i - 1];
		}
		loader[0] = p_format_loader;
	} else {
		loader[loader_count] = p_format_loader;
	}
	loader_count++;
}

void ResourceLoader::remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader) {
	ERR_FAIL_COND(p_format_loader.is_null());

	int i = 0;
	for (; i < loader_count; ++i) {
		if (loader[i] == p_format_loader) {
			break;
		}
	}
	ERR_FAIL_COND(i >= loader_count);

	for (; i < loader_count - 1; ++i) {
		loader[i] = loader[i + 1];
	}
	loader[loader_count - 1].unref();
	--loader_count;
}

void ResourceLoader::get_recognized_extensions_for_type(const String &p_type, List<String> *r_extensions) {
	for (int i = 0; i < loader_count; i++) {
		loader[i]->get_recognized_extensions_for_type(p_type, r_extensions);
	}
}

String ResourceLoader::_validate_local_path(const String &p_path) {
	const ResourceUID *uids = ResourceUID::get_singleton();
	if (uids) {
		const ResourceUID::ID uid = uids->text_to_id(p_path);
		if (uid != ResourceUID::INVALID_ID) {
			return uids->get_id_path(uid);
		}
	}
	if (p_path.is_relative_path()) {
		return ("res://" + p_path).simplify_path();
	}
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings ? settings->localize_path(p_path) : p_path.simplify_path();
}

// --- Per-path questions ---

bool ResourceLoader::exists(const String &p_path, const String &p_type_hint) {
	const String local_path = _validate_local_path(p_path);
	if (ResourceCache::has(local_path)) {
		// Cached resources exist even when their file went away.
		return true;
	}
	const String path = _path_remap(local_path);
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(path, p_type_hint) && loader[i]->exists(path)) {
			return true;
		}
	}
	return false;
}

void ResourceLoader::get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types) {
	const String path = _path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(path)) {
			loader[i]->get_dependencies(path, r_dependencies, p_add_types);
		}
	}
}

Error ResourceLoader::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	const String path = _path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(path)) {
			return loader[i]->rename_dependencies(path, p_map);
		}
	}
	return OK;
}

void ResourceLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	const String local_path = _validate_local_path(p_path);
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(local_path)) {
			loader[i]->get_classes_used(p_path, r_classes);
			return;
		}
	}
}

String ResourceLoader::get_resource_type(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	for (int i = 0; i < loader_count; i++) {
		const String result = loader[i]->get_resource_type(local_path);
		if (!result.is_empty()) {
			return result;
		}
	}
	return String();
}

String ResourceLoader::get_resource_script_class(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	for (int i = 0; i < loader_count; i++) {
		const String result = loader[i]->get_resource_script_class(local_path);
		if (!result.is_empty()) {
			return result;
		}
	}
	return String();
}

ResourceUID::ID ResourceLoader::get_resource_uid(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	const Engine *engine = Engine::get_singleton();
	if (engine && engine->is_editor_hint()) {
		for (int i = 0; i < loader_count; i++) {
			const ResourceUID::ID id = loader[i]->get_resource_uid(local_path);
			if (id != ResourceUID::INVALID_ID) {
				return id;
			}
		}
		return ResourceUID::INVALID_ID;
	}
	// A game knows its UIDs from the cache's path index and never reads the files for them.
	const ResourceUID *uids = ResourceUID::get_singleton();
	return uids ? uids->get_path_id(local_path) : ResourceUID::INVALID_ID;
}

bool ResourceLoader::should_create_uid_file(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	if (FileAccess::exists(local_path + ".uid")) {
		return false;
	}
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(local_path)) {
			return !loader[i]->has_custom_uid_support();
		}
	}
	return false;
}

bool ResourceLoader::is_import_valid(const String &p_path) {
	const String path = _path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(path)) {
			return loader[i]->is_import_valid(p_path);
		}
	}
	return false;
}

bool ResourceLoader::is_imported(const String &p_path) {
	const String path = _path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(path)) {
			return loader[i]->is_imported(p_path);
		}
	}
	return false;
}

String ResourceLoader::get_import_group_file(const String &p_path) {
	const String path = _path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(path)) {
			return loader[i]->get_import_group_file(p_path);
		}
	}
	return String();
}

// --- Script-defined loaders ---

bool ResourceLoader::add_custom_resource_format_loader(const String &p_script_path) {
	for (int i = 0; i < loader_count; ++i) {
		const ScriptInstance *instance = loader[i]->get_script_instance();
		if (instance && instance->get_script().is_valid() && instance->get_script()->get_path() == p_script_path) {
			return false;
		}
	}

	const Ref<Resource> res = ResourceLoader::load(p_script_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
	ERR_FAIL_COND_V(res.is_null(), false);
	ERR_FAIL_COND_V(!res->is_class("Script"), false);

	const Ref<Script> s = res;
	const StringName ibt = s->get_instance_base_type();
	const bool valid_type = ClassDB::is_parent_class(ibt, "ResourceFormatLoader");
	ERR_FAIL_COND_V_MSG(!valid_type, false, vformat("Failed to add a custom resource loader, script '%s' does not inherit 'ResourceFormatLoader'.", p_script_path));

	Object *obj = ClassDB::instantiate(ibt);
	ERR_FAIL_NULL_V_MSG(obj, false, vformat("Failed to add a custom resource loader, cannot instantiate '%s'.", String(ibt)));

	Ref<ResourceFormatLoader> crl = dynamic_cast<ResourceFormatLoader *>(obj);
	if (crl.is_null()) {
		// An instance of a loader class is always a loader; anything else is not ours to keep.
		memdelete(obj);
		return false;
	}
	crl->set_script(s);
	add_resource_format_loader(crl);
	return true;
}

void ResourceLoader::add_custom_loaders() {
	// Loaders written as scripts register themselves as global classes extending ResourceFormatLoader.
	const StringName custom_loader_base_class = ResourceFormatLoader::get_class_static();

	LocalVector<StringName> global_classes;
	ScriptServer::get_global_class_list(global_classes);
	for (const StringName &class_name : global_classes) {
		if (ScriptServer::get_global_class_native_base(class_name) == custom_loader_base_class) {
			add_custom_resource_format_loader(ScriptServer::get_global_class_path(class_name));
		}
	}
}

void ResourceLoader::remove_custom_loaders() {
	Vector<Ref<ResourceFormatLoader>> custom_loaders;
	for (int i = 0; i < loader_count; ++i) {
		if (loader[i]->get_script_instance()) {
			custom_loaders.push_back(loader[i]);
		}
	}
	for (const Ref<ResourceFormatLoader> &custom_loader : custom_loaders) {
		remove_resource_format_loader(custom_loader);
	}
}

void ResourceLoader::notify_dependency_error(const String &p_path, const String &p_dependency, const String &p_type) {
	if (!dep_err_notify) {
		return;
	}
	if (Thread::is_main_thread()) {
		dep_err_notify(p_path, p_dependency, p_type);
	} else {
		struct Report {
			DependencyErrorNotify notify;
			String path;
			String dependency;
			String type;
		};
		const Report report{ dep_err_notify, p_path, p_dependency, p_type };
		loader_push_main_call<Report>([](Report &r) { r.notify(r.path, r.dependency, r.type); }, memnew(Report(report)));
	}
}
