// Registration of the drivers' types: the core stage (codecs the core relies on) and the later
// driver stage.
#pragma once

// Creates the PNG loader and saver and registers them; their Image hooks are live from here on.
void register_core_driver_types();
// Removes them again; Image's PNG hooks stay set.
void unregister_core_driver_types();

// The second stage of the drivers; nothing registers there yet.
void register_driver_types();
void unregister_driver_types();
