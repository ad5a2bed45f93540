// The core's fixed start-up and shutdown sequence: classes, names, constants, core objects,
// settings and the core singletons.
//
// Start-up calls, in this order:
//
//     register_core_types();            // right after Engine exists
//     register_core_settings();         // right after ProjectSettings exists
//     register_early_core_singletons(); // after the project is set up
//     register_core_extensions();       // after the core level of the modules
//     register_core_singletons();       // in the second set-up phase, once Input exists
//     ...
//     unregister_core_extensions();     // after the core drivers are unregistered
//     unregister_core_types();          // at the very end of the run
#pragma once

void register_core_types();
void unregister_core_types();

// Declares the settings the core networking classes and the worker pool read.
void register_core_settings();
// Publishes "Engine", "ProjectSettings", "OS" and "Time".
void register_early_core_singletons();
// Loads the project's native extensions and raises them to the core level; the second lowers
// them again (only if the first ran) and empties the extension interface table.
void register_core_extensions();
void unregister_core_extensions();
// Publishes the remaining core singletons.
void register_core_singletons();
