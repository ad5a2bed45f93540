// QNExtensionFunctionLoader: the loader of an extension whose entry function is already part of
// the running program (a host that embeds the engine). Its path starts with "libquarn://" and
// nothing is read from disk.
//
//     Ref<QNExtensionFunctionLoader> loader;
//     loader.instantiate();
//     loader->set_initialization_function(&host_entry);
//     QNExtensionManager::get_singleton()->load_extension_with_loader("libquarn://main", loader);
#pragma once

#include "core/extension/qnextension.h"

class QNExtensionFunctionLoader : public QNExtensionLoader {
	QNCLASS(QNExtensionFunctionLoader, QNExtensionLoader);

	QNExtensionInitializationFunction initialization_function = nullptr;
	// Not empty while open.
	String library_path;

public:
	Error open_library(const String &p_path) override;
	Error initialize(QNExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<QNExtension> &p_extension, QNExtensionInitialization *r_initialization) override;
	// Forgets the function as well: a closed function loader cannot be opened again.
	void close_library() override;
	bool is_library_open() const override { return !library_path.is_empty(); }
	// The code is part of the program: it never changes and always exists.
	bool has_library_changed() const override { return false; }
	bool library_exists() const override { return true; }

	void set_initialization_function(QNExtensionInitializationFunction p_initialization_function) { initialization_function = p_initialization_function; }
};
