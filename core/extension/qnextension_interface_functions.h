// The families of interface functions, each registering its entries into the interface table.
#pragma once

#include "core/extension/qnextension_interface.h"
#include "core/variant/callable.h"

// Registers qnextension_<name> under <name>: the family files name their functions this way.
#define REGISTER_INTERFACE_FUNC(m_name) QNExtension::register_interface_function(#m_name, (QNExtensionInterfaceFunctionPtr)&qnextension_##m_name)

// The engine's call error and the library's record hold the same members; a library may pass none.
inline void copy_call_error(const Callable::CallError &p_error, QNExtensionCallError *r_error) {
	if (r_error) {
		r_error->error = QNExtensionCallErrorType(p_error.error);
		r_error->argument = p_error.argument;
		r_error->expected = p_error.expected;
	}
}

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
