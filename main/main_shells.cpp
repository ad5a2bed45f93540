// Stand-ins for the subsystems start-up calls before they are built. Each does nothing and prints
// nothing; the line above each names what takes its place.
#include "main/main_internal.h"

// Replaced by the scene layer's type registration (scene/register_scene_types).
void register_scene_types() {}
void unregister_scene_types() {}
void register_scene_singletons() {}

// Replaced by the editor's type registration (editor/register_editor_types).
void register_editor_types() {}
void unregister_editor_types() {}

// Replaced by the platform's script-facing APIs once it has any.
void register_platform_apis() {}
void unregister_platform_apis() {}

// Replaced by the generated modules table once modules are compiled in; the table is empty.
void initialize_modules(ModuleInitializationLevel) {}
void uninitialize_modules(ModuleInitializationLevel) {}
