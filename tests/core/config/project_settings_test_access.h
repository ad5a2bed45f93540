// Test support: sets the registry's project folders, which only the project loader writes.
#pragma once

#include "core/config/project_settings.h"

// Declared a friend by ProjectSettings.
class ProjectSettingsTestAccess {
public:
	static void set_resource_path(ProjectSettings *p_settings, const String &p_path) { p_settings->resource_path = p_path; }
	static void set_project_data_dir_name(ProjectSettings *p_settings, const String &p_name) { p_settings->project_data_dir_name = p_name; }
};
