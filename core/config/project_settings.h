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
#include "core/templates/local_vector.h"
#include "core/templates/rb_map.h"
#include "core/variant/variant.h"

#include <atomic>

class ProjectSettingsTestAccess;

class ProjectSettings : public Object {
	QNCLASS(ProjectSettings, Object);

	friend class ProjectSettingsTestAccess;

public:
	// Built-in settings are ordered below this, settings created by a value at or above it.
	static constexpr int32_t CUSTOM_ORDER_BASE = 1 << 16;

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

	HashMap<StringName, AutoloadInfo> autoloads;
	HashMap<StringName, String> global_groups;

	// The host folder "res://" names: "/" separators, no trailing "/"; empty without a project.
	String resource_path;
	// The project data folder's name at the project root; empty until the project is set up.
	String project_data_dir_name;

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

protected:
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;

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

	ProjectSettings();
	~ProjectSettings() override;
};
