// What the start-up files share and nothing else needs: the first phase's local values, the
// reports that carry the start-up unit's own name, and the stand-ins for subsystems that are not
// built yet.
#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

// Values the command line gives the first phase only; they are gone once it returns.
struct SetupLocals {
	String audio_driver;
	String project_path = ".";
	String debug_uri;
	String main_pack;
	String remote_fs_address;
	String remote_fs_password;
	Vector<String> breakpoints;
	bool quiet_stdout = false;
	int render_thread_mode = -1;
	bool delta_smoothing_override = false;
	bool skip_breakpoints = false;
	bool ignore_error_breaks = false;
};

// Reports raised by start-up name the unit's main file, whichever of its files raised them.
void main_report_error(const char *p_function, const String &p_condition, const String &p_message = String());
void main_report_warning(const char *p_function, const String &p_message);

// The names of the registered audio drivers, in registration order; the dummy driver is last.
Vector<String> main_audio_driver_names();
// "'a', 'b' and 'c'": every name quoted, " and " before the last of two or more; the form of the
// lists the driver and renderer complaints offer.
String main_quoted_choice_list(const Vector<String> &p_names);

// The address printed in the header.
inline constexpr const char *QUARN_WEBSITE = "https://quarnengine.org";

// Stand-ins for subsystems that are not built yet. Each does nothing and prints nothing; the real
// registration functions and objects take their place.
void register_scene_types();
void unregister_scene_types();
void register_scene_singletons();
void register_editor_types();
void unregister_editor_types();
void register_platform_apis();
void unregister_platform_apis();

// Module initialisation levels; the table of modules is empty.
enum ModuleInitializationLevel {
	MODULE_INITIALIZATION_LEVEL_CORE = 0,
	MODULE_INITIALIZATION_LEVEL_SERVERS = 1,
	MODULE_INITIALIZATION_LEVEL_SCENE = 2,
	MODULE_INITIALIZATION_LEVEL_EDITOR = 3,
};
void initialize_modules(ModuleInitializationLevel p_level);
void uninitialize_modules(ModuleInitializationLevel p_level);

// The theme database singleton; holds no themes until the GUI layer exists.
class ThemeDB {
	static inline ThemeDB *singleton = nullptr;

public:
	static ThemeDB *get_singleton() { return singleton; }
	void initialize_theme() {}
	ThemeDB() { singleton = this; }
	~ThemeDB() {
		if (singleton == this) {
			singleton = nullptr;
		}
	}
};

// Port overrides the option parser writes for the script language server and debug adapter.
struct QNScriptLanguageServer {
	static inline int port_override = -1;
};
struct DebugAdapterServer {
	static inline int port_override = -1;
};

#include "core/object/property_info.h"
#include "core/variant/variant.h"

// Declares a project setting with a hint (or none) and returns its current value.
Variant main_global_def(Variant::Type p_type, const String &p_name, const Variant &p_default, PropertyHint p_hint = PROPERTY_HINT_NONE, const String &p_hint_string = String(), bool p_restart_if_changed = false, bool p_basic = false, bool p_ignore_value_in_docs = false);
// The current value of a setting, with feature overrides applied.
Variant main_setting(const String &p_name);
