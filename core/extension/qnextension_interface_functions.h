// The families of interface functions, each registering its entries into the interface table.
#pragma once

#include "core/extension/qnextension_interface.h"

// Version, memory, printing, native structure sizes and variants.
void qnextension_setup_core_interface();
// Strings and string names.
void qnextension_setup_string_interface();
// File blocks and native worker-pool tasks.
void qnextension_setup_file_and_pool_interface();
// Elements of packed arrays, arrays and dictionaries.
void qnextension_setup_container_interface();
// Engine objects and references.
void qnextension_setup_object_interface();
// Script instances and custom callables made by a library.
void qnextension_setup_script_interface();
// Construction and method-bind lookup through the class database.
void qnextension_setup_classdb_interface();
// Editor plugins and class documentation.
void qnextension_setup_editor_interface();
// Pixel buffers of images.
void qnextension_setup_image_interface();
