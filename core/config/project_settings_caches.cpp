// The project's cache files: the global script class list and the scene groups cache.
#include "core/config/project_settings.h"

#include "core/io/config_file.h"
#include "core/object/script_language.h"
#include "core/variant/dictionary.h"

String ProjectSettings::get_global_class_list_path() const {
	return get_project_data_path().path_join("global_script_class_cache.cfg");
}

Array ProjectSettings::get_global_class_list() {
	if (!global_class_list_read) {
		Ref<ConfigFile> cache;
		cache.instantiate();
		if (cache->load(get_global_class_list_path()) == OK) {
			global_class_list = cache->get_value("", "list", Array());
		}
		// Read once whether or not the file exists: a refresh asks for the file again.
		global_class_list_read = true;
	}

	Array classes;
	classes.set_typed(Variant::DICTIONARY, StringName(), Variant());
	if (global_class_list.is_typed() && global_class_list.get_typed_builtin() == Variant::DICTIONARY) {
		// Shared: the list the script server stored, or one read before.
		classes.assign(global_class_list);
		return classes;
	}
	// A damaged cache may hold other values: each becomes an empty entry, which readers skip,
	// instead of failing the whole list.
	for (int i = 0; i < global_class_list.size(); i++) {
		const Variant &entry = global_class_list[i];
		classes.push_back(entry.get_type() == Variant::DICTIONARY ? entry : Variant(Dictionary()));
	}
	return classes;
}

void ProjectSettings::store_global_class_list(const Array &p_classes) {
	Ref<ConfigFile> cache;
	cache.instantiate();
	cache->set_value("", "list", p_classes);
	// The list in memory is what counts for this run; a failed write only costs the next start.
	cache->save(get_global_class_list_path());
	global_class_list = p_classes;
}

void ProjectSettings::refresh_global_class_list() {
	global_class_list_read = false;
	const Array classes = get_global_class_list();
	for (int i = 0; i < classes.size(); i++) {
		const Dictionary entry = classes[i];
		// Incomplete entries come from older or damaged caches; the scan rebuilds them.
		if (!entry.has("class") || !entry.has("language") || !entry.has("path") || !entry.has("base") || !entry.has("is_abstract") || !entry.has("is_tool")) {
			continue;
		}
		ScriptServer::add_global_class(entry["class"], entry["base"], entry["language"], entry["path"], entry["is_abstract"], entry["is_tool"]);
	}
}

String ProjectSettings::get_scene_groups_cache_path() const {
	return get_project_data_path().path_join("scene_groups_cache.cfg");
}

void ProjectSettings::add_scene_groups_cache(const StringName &p_path, const HashSet<StringName> &p_cache) {
	scene_groups_cache[p_path] = p_cache;
}

void ProjectSettings::remove_scene_groups_cache(const StringName &p_path) {
	scene_groups_cache.erase(p_path);
}

void ProjectSettings::save_scene_groups_cache() {
	Ref<ConfigFile> cache;
	cache.instantiate();
	for (const KeyValue<StringName, HashSet<StringName>> &E : scene_groups_cache) {
		if (E.value.is_empty()) {
			continue;
		}
		Array groups;
		for (const StringName &group : E.value) {
			groups.push_back(group);
		}
		cache->set_value(E.key, "groups", groups);
	}
	// The editor rebuilds the cache on its next scan when the write fails.
	cache->save(get_scene_groups_cache_path());
}

void ProjectSettings::load_scene_groups_cache() {
	Ref<ConfigFile> cache;
	cache.instantiate();
	if (cache->load(get_scene_groups_cache_path()) != OK) {
		return;
	}
	for (const String &scene : cache->get_sections()) {
		const Array groups = cache->get_value(scene, "groups", Array());
		HashSet<StringName> set;
		for (int i = 0; i < groups.size(); i++) {
			set.insert(groups[i]);
		}
		scene_groups_cache[StringName(scene)] = set;
	}
}
