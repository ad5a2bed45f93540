// ProjectSettings: the process-wide registry of named settings, their defaults, flags,
// feature-tag overrides and change tracking.
//
// Every subsystem declares the settings it reads where it is set up, and reads them back with the
// overrides of the running system applied:
//
//     ProjectSettings *ps = ProjectSettings::get_singleton();
//     ps->_GLOBAL_DEF("physics/common/max_steps", 8, false, false, false, false);
//     int steps = ps->get_setting_with_override("physics/common/max_steps");
//
// A setting named "base.tag" overrides "base" while the feature tag is present. Changes made
// through the property setter are collected and announced by one deferred "settings_changed" per
// flush of the message queue. Code that reads a setting every frame keeps a CachedSetting, which
// re-reads only when the registry's version has moved.
#pragma once

#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/os/mutex.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/rb_map.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

#include <atomic>

class FileAccess;
class ProjectSettingsTestAccess;
template <typename T>
class Ref;

class ProjectSettings : public Object {
	QNCLASS(ProjectSettings, Object);

	friend class ProjectSettingsTestAccess;

public:
	// Built-in settings are ordered below this, settings created by a value at or above it.
	static constexpr int32_t CUSTOM_ORDER_BASE = 1 << 16;
	// The text project file format this engine writes; newer files are refused.
	static constexpr int CONFIG_VERSION = 5;
	// The project data folder's name without the leading dot of its hidden form.
	static constexpr const char *PROJECT_DATA_DIR_NAME_SUFFIX = "quarn";
	// Settings through which a project overrides editor settings begin with this.
	static constexpr const char *EDITOR_SETTING_OVERRIDE_PREFIX = "editor_overrides/";

	// One autoload: a scene or script instanced at start-up under a fixed node name.
	struct AutoloadInfo {
		StringName name;
		String path;
		bool is_global_variable = false;
	};

	// A per-call-site cache of one setting's effective value. The registry's version counter
	// starts above 0 and never returns to it, so the first get() always reads.
	//
	//     static ProjectSettings::CachedSetting max_steps;
	//     int steps = max_steps.get("physics/common/max_steps");
	class CachedSetting {
		BinaryMutex mutex;
		uint32_t version = 0;
		Variant value;

	public:
		Variant get(const StringName &p_name);
	};

private:
	struct SettingRecord {
		int32_t order = 0;
		bool basic = false;
		bool internal = false;
		Variant value;
		Variant initial_value;
		bool restart_if_changed = false;
		bool ignore_value_in_docs = false;
	};

	// "base.tag" indexed under "base": the tag and the full name of the overriding setting.
	struct FeatureOverride {
		StringName feature;
		StringName setting;
	};

	static inline ProjectSettings *singleton = nullptr;

	// Recursive: the override lookup asks OS::has_feature, which asks this registry back.
	Mutex mutex;

	RBMap<StringName, SettingRecord> props;
	int32_t next_order = CUSTOM_ORDER_BASE;
	int32_t next_builtin_order = 0;
	HashMap<StringName, LocalVector<FeatureOverride>> feature_overrides;
	HashSet<String> custom_features;

	// Names changed since the last emission; guarded by the lock, because any thread may set.
	HashSet<StringName> changed_settings;
	// The batch being announced while "settings_changed" runs; null otherwise.
	const HashSet<StringName> *emitting_settings = nullptr;
	bool change_pending = false;
	// Read without the lock by cached reads on any thread.
	std::atomic<uint32_t> settings_version = 1;

	// Editor descriptions (type, hint, hint string) of settings, by setting name.
	HashMap<StringName, PropertyInfo> custom_prop_info;

	// Settings under these prefixes are stored but not listed as general settings.
	Vector<String> hidden_prefixes;
	// Descriptions of the editor's own settings, so project overrides of them show their hints.
	HashMap<String, PropertyInfo> editor_setting_infos;
	// The "input/" settings the constructor made from the built-in actions, in creation order.
	Vector<String> builtin_action_settings;

	HashMap<StringName, AutoloadInfo> autoloads;
	HashMap<StringName, String> global_groups;
	// The project's named script classes, read lazily from their cache file.
	Array global_class_list;
	bool global_class_list_read = false;
	// Per scene file, the node groups its nodes use.
	HashMap<StringName, HashSet<StringName>> scene_groups_cache;

	// The host folder "res://" names: "/" separators, no trailing "/"; empty without a project.
	String resource_path;
	// The project data folder's name at the project root; empty until the project is set up.
	String project_data_dir_name;
	// Set once "res://" is served by the pack system; never cleared.
	bool using_datapack = false;
	bool project_loaded = false;
	// Modification time of the project file when it was last read or written.
	uint64_t last_save_time = 0;

	const StringName custom_features_name = StringName("_custom_features");
	const StringName settings_changed_name = StringName("settings_changed");

	// Moves the version on, skipping 0 so a cache that never read cannot match after a wrap.
	void _raise_version();
	// Feeds the autoload and global-group registries from their settings.
	void _route_setting(const String &p_name, const Variant &p_value);
	void _route_erased_setting(const String &p_name);
	// The first override of p_name whose tag p_matches accepts and whose setting exists.
	template <typename Matcher>
	const SettingRecord *_find_override(const StringName &p_name, Matcher p_matches) const;

	// The core's built-in settings, declared by the singleton's constructor in display order.
	void _declare_builtin_settings();
	// Stores an editor description for a setting declared elsewhere, which may not exist yet.
	void _add_description_only(const PropertyInfo &p_info);
	// Declares every built-in input action of the input map as an "input/" setting.
	void _add_builtin_input_map();

	// Finds the project and loads its settings; setup() wraps it with the steps every load shares.
	Error _setup(const String &p_path, const String &p_main_pack, bool p_upwards, bool p_ignore_override);
	// Loads p_bin_path, else p_text_path; the text form also gets the older-feature compatibility step.
	Error _load_settings_text_or_binary(const String &p_text_path, const String &p_bin_path);
	bool _load_resource_pack(const String &p_pack, bool p_replace_files, int p_offset, bool p_main_pack);
	// Loads each text file of the list that exists, unless the project turned overrides off.
	void _apply_overrides(const Vector<String> &p_files);

protected:
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	// Every listed setting by order, each followed by its feature overrides (project_settings_list.cpp).
	void _get_property_list(List<PropertyInfo> *p_list) const;
	bool _property_can_revert(const StringName &p_name) const;
	bool _property_get_revert(const StringName &p_name, Variant &r_property) const;

public:
	static ProjectSettings *get_singleton() { return singleton; }

	// Raw values: no overrides applied.
	void set_setting(const String &p_name, const Variant &p_value);
	Variant get_setting(const String &p_name, const Variant &p_default = Variant()) const;
	bool has_setting(const String &p_name) const;
	// Erases the record without routing or a change notice; cached reads are invalidated.
	void clear(const String &p_name);

	// The effective value for the running system: the first override stored whose tag is a
	// feature of this run, else the setting itself. Warns and gives nil for a missing setting.
	Variant get_setting_with_override(const StringName &p_name) const;
	// The same for an explicit list of (lower-case) tags, such as an export target's.
	Variant get_setting_with_override_and_custom_features(const StringName &p_name, const Vector<String> &p_features) const;

	// Declares a setting: creates it with p_default when it does not exist, records the default,
	// a built-in order and the flags, and returns the effective value. A value loaded earlier
	// is kept.
	Variant _GLOBAL_DEF(const String &p_name, const Variant &p_default, bool p_restart_if_changed = false, bool p_ignore_value_in_docs = false, bool p_basic = false, bool p_internal = false);
	// The same with p_info.name as the name; p_info is then kept as the setting's description.
	Variant _GLOBAL_DEF(const PropertyInfo &p_info, const Variant &p_default, bool p_restart_if_changed = false, bool p_ignore_value_in_docs = false, bool p_basic = false, bool p_internal = false);

	// Stores the editor description of an existing setting, replacing an earlier one.
	void set_custom_property_info(const PropertyInfo &p_info);
	const HashMap<StringName, PropertyInfo> &get_custom_property_info() const { return custom_prop_info; }

	// Keeps a shallow copy, so later edits of a stored array or dictionary leave the default alone.
	void set_initial_value(const String &p_name, const Variant &p_value);
	// Moves a setting into the built-in range once; a later definition keeps its position.
	void set_builtin_order(const String &p_name);
	int get_order(const String &p_name) const;
	void set_order(const String &p_name, int p_order);
	bool is_builtin_setting(const String &p_name) const;
	void set_as_basic(const String &p_name, bool p_basic);
	void set_as_internal(const String &p_name, bool p_internal);
	void set_restart_if_changed(const String &p_name, bool p_restart_if_changed);
	void set_ignore_value_in_docs(const String &p_name, bool p_ignore_value_in_docs);
	bool get_ignore_value_in_docs(const String &p_name) const;

	// Change tracking: names are collected until the deferred _emit_changed announces them.
	void _queue_changed(const StringName &p_name);
	void _emit_changed();
	// The names of the current batch in the order they changed; during "settings_changed" the
	// batch being announced comes first.
	PackedStringArray get_changed_settings() const;
	// Plain prefix test over the same names.
	bool check_changed_settings_in_group(const String &p_prefix) const;
	uint32_t get_settings_version() const { return settings_version.load(std::memory_order_acquire); }

	bool has_custom_feature(const String &p_feature) const;
	// Settings whose names begin with a hidden prefix are kept out of the general settings list.
	void add_hidden_prefix(const String &p_prefix);
	void set_editor_setting_infos(const HashMap<String, PropertyInfo> &p_infos) { editor_setting_infos = p_infos; }
	Vector<String> get_builtin_action_settings() const { return builtin_action_settings; }

	// Project files (project_settings_text.cpp, project_settings_binary.cpp). The maps give, per
	// section name, the keys to write in order; a value in p_custom wins over the stored one.
	Error _save_settings_text(const String &p_file, const RBMap<String, List<String>> &p_props, const HashMap<String, Variant> &p_custom = HashMap<String, Variant>(), const String &p_custom_features = String());
	Error _load_settings_text(const String &p_path);
	// Upgrades the table after a text file of format p_from_version was read.
	void _convert_to_last_version(int p_from_version);
	Error _save_settings_binary(const String &p_file, const RBMap<String, List<String>> &p_props, const HashMap<String, Variant> &p_custom = HashMap<String, Variant>(), const String &p_custom_features = String());
	Error _load_settings_binary(const String &p_path);

	// Finding and loading the project (project_settings_setup.cpp).
	//
	//     ProjectSettings *ps = memnew(ProjectSettings);
	//     Error err = ps->setup(project_folder, main_pack, upwards, false);
	Error setup(const String &p_path, const String &p_main_pack, bool p_upwards = false, bool p_ignore_override = false);
	// One more settings file: the binary form for a ".binary" path, the text form otherwise.
	Error load_custom(const String &p_path);
	// Mounts one more pack at run time.
	bool load_resource_pack(const String &p_pack, bool p_replace_files = true, int p_offset = 0);
	bool is_using_datapack() const { return using_datapack; }
	bool is_project_loaded() const { return project_loaded; }
	uint64_t get_last_save_time() const { return last_save_time; }

	// Resource paths (project_settings_paths.cpp).
	String get_resource_path() const { return resource_path; }
	String get_project_data_dir_name() const { return project_data_dir_name; }
	// "res://" followed by the project data folder's name.
	String get_project_data_path() const;
	String get_imported_files_path() const;
	// A "res://", "uid://" or "user://" path as a host path; other paths unchanged.
	String globalize_path(const String &p_path) const;
	// A host path inside the project as a "res://" path; other paths simplified.
	String localize_path(const String &p_path) const;

	// Autoloads and global groups, fed by the "autoload/", "autoload_prepend/" and
	// "global_group/" settings.
	void add_autoload(const AutoloadInfo &p_autoload, bool p_prepend = false);
	void remove_autoload(const StringName &p_autoload);
	bool has_autoload(const StringName &p_autoload) const;
	AutoloadInfo get_autoload(const StringName &p_name) const;
	const HashMap<StringName, AutoloadInfo> &get_autoload_list() const { return autoloads; }
	void add_global_group(const StringName &p_name, const String &p_description);
	void remove_global_group(const StringName &p_name);
	bool has_global_group(const StringName &p_name) const;
	const HashMap<StringName, String> &get_global_groups_list() const { return global_groups; }
	// Turns "uid://" autoload paths into the resource paths they name, once the UID cache is read.
	void fix_autoload_paths();

	// The project's named script classes: one Dictionary per class ("class", "language", "path",
	// "base", "icon", "is_abstract", "is_tool"), kept in a cache file in the project data folder.
	// The first read after construction or a refresh comes from the file.
	Array get_global_class_list();
	// Writes the list to the cache file and keeps it (shared) as the current list.
	void store_global_class_list(const Array &p_classes);
	// Re-reads the cache file and registers every complete entry with the script server.
	void refresh_global_class_list();
	String get_global_class_list_path() const;

	// The node groups each scene uses, kept for the editor in a file in the project data folder.
	void add_scene_groups_cache(const StringName &p_path, const HashSet<StringName> &p_cache);
	void remove_scene_groups_cache(const StringName &p_path);
	const HashMap<StringName, HashSet<StringName>> &get_scene_groups_cache() const { return scene_groups_cache; }
	void save_scene_groups_cache();
	void load_scene_groups_cache();
	String get_scene_groups_cache_path() const;

	// The singleton: declares the built-in settings. A second one is refused.
	ProjectSettings();
	// A separate registry holding one project file's settings, for inspecting other projects.
	explicit ProjectSettings(const String &p_path);
	~ProjectSettings() override;
};
