// Makes the server layer known to the class database and to scripts: server classes, the native
// structures extensions exchange, the engine-choice settings and the server singletons.
#pragma once

// Run once by the second set-up phase, after the text and physics/navigation managers exist.
void register_server_types();
// Undoes what register_server_types created; the classes and singletons stay registered.
void unregister_server_types();
// Publishes the server singletons under their class names, once every server exists.
void register_server_singletons();
