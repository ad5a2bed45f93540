// Test support: sets the registry's project folders, which only the project loader writes, and
// empties a registry for tests of the table itself.
#pragma once

#include "core/config/project_settings.h"

// Declared a friend by ProjectSettings.
class ProjectSettingsTestAccess {
public:
	static void set_resource_path(ProjectSettings *p_settings, const String &p_path) { p_settings->resource_path = p_path; }
	static void set_project_data_dir_name(ProjectSettings *p_settings, const String &p_name) { p_settings->project_data_dir_name = p_name; }

	// The default a setting reverts to; nil for a missing setting.
	static Variant initial_value(const ProjectSettings *p_settings, const String &p_name) {
		const ProjectSettings::SettingRecord *record = p_settings->props.getptr(p_name);
		return record ? record->initial_value : Variant();
	}
	static bool is_basic(const ProjectSettings *p_settings, const String &p_name) { return p_settings->props.getptr(p_name)->basic; }
	static bool is_internal(const ProjectSettings *p_settings, const String &p_name) { return p_settings->props.getptr(p_name)->internal; }
	static bool restarts(const ProjectSettings *p_settings, const String &p_name) { return p_settings->props.getptr(p_name)->restart_if_changed; }

	// Forgets the built-in settings the constructor declared, with their orders, descriptions,
	// change records and version steps, so a test of the table starts from nothing.
	static void forget_builtin_settings(ProjectSettings *p_settings) {
		p_settings->props.clear();
		p_settings->feature_overrides.clear();
		p_settings->custom_prop_info.clear();
		p_settings->changed_settings.clear();
		p_settings->change_pending = false;
		p_settings->next_builtin_order = 0;
		p_settings->next_order = ProjectSettings::CUSTOM_ORDER_BASE;
		p_settings->settings_version = 1;
	}
};
