// The families of interface functions, each registering its entries into the interface table.
#pragma once

#include "core/extension/qnextension_interface.h"

// Version, memory, printing, native structure sizes and variants.
void qnextension_setup_core_interface();
// Strings and string names.
void qnextension_setup_string_interface();
