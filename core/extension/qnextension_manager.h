// QNExtensionManager: the one object that loads the project's native extension libraries, raises
// and lowers them together through the initialization levels and forwards the main-loop callbacks
// they registered. Every step that visits the libraries goes in load order.
//
//     QNExtensionManager *manager = QNExtensionManager::get_singleton();
//     manager->load_extensions();                                   // the project's list file
//     manager->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
//     ...
//     manager->frame();                                             // once per main-loop iteration
//
// The paths the list file names are taken as given: native code is trusted by design.
#pragma once

#include "core/extension/qnextension.h"

class QNExtensionManager : public Object {
	QNCLASS(QNExtensionManager, Object);

public:
	enum LoadStatus {
		LOAD_STATUS_OK,
		LOAD_STATUS_FAILED,
		LOAD_STATUS_ALREADY_LOADED,
		LOAD_STATUS_NOT_LOADED,
		LOAD_STATUS_NEEDS_RESTART,
	};

private:
	int32_t level = -1;
	HashMap<String, Ref<QNExtension>> extension_map;
	HashMap<String, String> extension_class_icon_paths;
	bool startup_callbacks_called = false;
	bool shutdown_callbacks_called = false;

	static QNExtensionManager *singleton;

	LoadStatus _load_extension_internal(const Ref<QNExtension> &p_extension, bool p_first_load);
	void _finish_load_extension(const Ref<QNExtension> &p_extension);
	LoadStatus _unload_extension_internal(const Ref<QNExtension> &p_extension);
	void _copy_icon_paths(const Ref<QNExtension> &p_extension);
	void _reload_scripts_deferred() { _reload_all_scripts(); }
	LoadStatus _load_extension_from_function_bind(const String &p_path, uint64_t p_init_func);

protected:
	static void _bind_methods();

public:
	static QNExtensionManager *get_singleton() { return singleton; }

	LoadStatus load_extension(const String &p_path);
	LoadStatus load_extension_with_loader(const String &p_path, const Ref<QNExtensionLoader> &p_loader);
	// p_init_func points to the library's QNExtensionInitializationFunction.
	LoadStatus load_extension_from_function(const String &p_path, const QNExtensionInitializationFunction *p_init_func);
	LoadStatus unload_extension(const String &p_path);

	bool is_extension_loaded(const String &p_path) const;
	PackedStringArray get_loaded_extensions() const;
	Ref<QNExtension> get_extension(const String &p_path);

	bool class_has_icon_path(const String &p_class) const;
	String class_get_icon_path(const String &p_class) const;

	void initialize_extensions(QNExtension::InitializationLevel p_level);
	void deinitialize_extensions(QNExtension::InitializationLevel p_level);
	int32_t get_level() const { return level; }

	// Loads every path of the project's "extension_list.cfg".
	void load_extensions();
	// Makes the loaded set follow the editor's; true when a restart is needed.
	bool ensure_extensions_loaded(const HashSet<String> &p_extensions);

	void startup();
	void frame();
	void shutdown();

	static void _reload_all_scripts();

	QNExtensionManager();
	~QNExtensionManager() override;
};

VARIANT_ENUM_CAST(QNExtensionManager::LoadStatus);
