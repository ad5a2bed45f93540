// QNExtension: one native extension library as the engine sees it, with the loader that opens it,
// the initialization callbacks its entry function filled in and the level it has reached; and the
// process-wide table of interface functions libraries fetch by name.
//
//     Ref<QNExtension> extension;
//     extension.instantiate();
//     if (extension->open_library(path, loader) == OK) {
//         extension->initialize_library(QNExtension::INITIALIZATION_LEVEL_CORE);
//     }
#pragma once

#include "core/extension/qnextension_class_records.h"
#include "core/extension/qnextension_interface.h"
#include "core/extension/qnextension_method_bind.h"
#include "core/io/resource.h"
#include "core/object/object_id.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"

// How a library hands its initialization callbacks to the engine.
typedef enum {
	QNEXTENSION_INITIALIZATION_CORE,
	QNEXTENSION_INITIALIZATION_SERVERS,
	QNEXTENSION_INITIALIZATION_SCENE,
	QNEXTENSION_INITIALIZATION_EDITOR,
	QNEXTENSION_MAX_INITIALIZATION_LEVEL,
} QNExtensionInitializationLevel;

typedef void (*QNExtensionInitializeCallback)(void *p_userdata, QNExtensionInitializationLevel p_level);
typedef void (*QNExtensionDeinitializeCallback)(void *p_userdata, QNExtensionInitializationLevel p_level);

typedef struct {
	QNExtensionInitializationLevel minimum_initialization_level;
	void *userdata;
	QNExtensionInitializeCallback initialize;
	QNExtensionDeinitializeCallback deinitialize;
} QNExtensionInitialization;

typedef QNExtensionBool (*QNExtensionInitializationFunction)(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *r_initialization);

typedef void (*QNExtensionMainLoopStartupCallback)();
typedef void (*QNExtensionMainLoopShutdownCallback)();
typedef void (*QNExtensionMainLoopFrameCallback)();
typedef void (*QNExtensionEditorGetClassesUsedCallback)(QNExtensionTypePtr p_packed_string_array);

class QNExtension;

// The way one library is opened: from a file (a ".qnextension" description) or from a function
// of the host program.
class QNExtensionLoader : public RefCounted {
	QNCLASS(QNExtensionLoader, RefCounted);

public:
	virtual Error open_library(const String &p_path) = 0;
	virtual Error initialize(QNExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<QNExtension> &p_extension, QNExtensionInitialization *r_initialization) = 0;
	virtual void close_library() = 0;
	virtual bool is_library_open() const = 0;
	virtual bool has_library_changed() const = 0;
	virtual bool library_exists() const = 0;
};

class QNExtension : public Resource {
	QNCLASS(QNExtension, Resource);

	friend class QNExtensionManager;
	friend class QNExtensionTestAccess;

public:
	enum InitializationLevel {
		INITIALIZATION_LEVEL_CORE = QNEXTENSION_INITIALIZATION_CORE,
		INITIALIZATION_LEVEL_SERVERS = QNEXTENSION_INITIALIZATION_SERVERS,
		INITIALIZATION_LEVEL_SCENE = QNEXTENSION_INITIALIZATION_SCENE,
		INITIALIZATION_LEVEL_EDITOR = QNEXTENSION_INITIALIZATION_EDITOR,
	};

	// Callbacks an older registration passed that the newest record no longer has in that form.
	struct ClassCreationDeprecatedInfo {
		bool legacy_unexposed_class = false;
		QNExtensionClassNotification notification_func = nullptr;
		QNExtensionClassFreePropertyList free_property_list_func = nullptr;
		QNExtensionClassCreateInstance create_instance_func = nullptr;
		QNExtensionClassGetRID get_rid_func = nullptr;
		QNExtensionClassGetVirtual get_virtual_func = nullptr;
		QNExtensionClassGetVirtualCallData get_virtual_call_data_func = nullptr;
	};

	// One class the library registered. The class database and every instance point into it, so
	// it lives at a fixed address from the first registration until the class is removed.
	struct Extension {
		ObjectQNExtension qnextension;
		bool is_reloading = false;
		// Only binds the class database accepted: it owns them, this keeps them for a reload.
		HashMap<StringName, QNExtensionMethodBind *> methods;
		// Live instances (reloadable libraries only). Objects are made and freed on any thread.
		Mutex instances_mutex;
		HashSet<ObjectID> instances;
	};

private:
	Ref<QNExtensionLoader> loader;
	bool reloadable = false;
	QNExtensionInitialization initialization = {};
	int32_t level_initialized = -1;
	bool is_reloading = false;
	Vector<ObjectID> instance_bindings;
	QNExtensionEditorGetClassesUsedCallback get_classes_used_callback = nullptr;
	QNExtensionMainLoopStartupCallback startup_callback = nullptr;
	QNExtensionMainLoopShutdownCallback shutdown_callback = nullptr;
	QNExtensionMainLoopFrameCallback frame_callback = nullptr;
	HashMap<String, String> class_icon_paths;
	HashMap<StringName, Extension *> extension_classes;
	// Binds a reload retired; callers may still hold them, so they live as long as the library.
	Vector<QNExtensionMethodBind *> invalid_methods;

	static void _register_extension_class(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo *p_extension_funcs);
	static void _register_extension_class2(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo2 *p_extension_funcs);
	static void _register_extension_class3(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo3 *p_extension_funcs);
	static void _register_extension_class4(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo4 *p_extension_funcs);
	static void _register_extension_class5(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo5 *p_extension_funcs);
	static void _register_extension_class_internal(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo5 *p_extension_funcs, const ClassCreationDeprecatedInfo *p_deprecated_funcs = nullptr);
	static void _register_extension_class_method(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionClassMethodInfo *p_method_info);
	static void _register_extension_class_virtual_method(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionClassVirtualMethodInfo *p_method_info);
	static void _register_extension_class_integer_constant(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_enum_name, QNExtensionConstStringNamePtr p_constant_name, QNExtensionInt p_constant_value, QNExtensionBool p_is_bitfield);
	static void _register_extension_class_property(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionPropertyInfo *p_info, QNExtensionConstStringNamePtr p_setter, QNExtensionConstStringNamePtr p_getter);
	static void _register_extension_class_property_indexed(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionPropertyInfo *p_info, QNExtensionConstStringNamePtr p_setter, QNExtensionConstStringNamePtr p_getter, QNExtensionInt p_index);
	static void _register_extension_class_property_group(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringPtr p_group_name, QNExtensionConstStringPtr p_prefix);
	static void _register_extension_class_property_subgroup(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringPtr p_subgroup_name, QNExtensionConstStringPtr p_prefix);
	static void _register_extension_class_signal(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_signal_name, const QNExtensionPropertyInfo *p_argument_info, QNExtensionInt p_argument_count);
	static void _unregister_extension_class(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name);
	static void _get_library_path(QNExtensionClassLibraryPtr p_library, QNExtensionUninitializedStringPtr r_path);
	static void _register_get_classes_used_callback(QNExtensionClassLibraryPtr p_library, QNExtensionEditorGetClassesUsedCallback p_callback);
	static void _register_main_loop_callbacks(QNExtensionClassLibraryPtr p_library, const QNExtensionMainLoopCallbacks *p_callbacks);

	static void _track_instance(void *p_user_data, Object *p_object);
	static void _untrack_instance(void *p_user_data, Object *p_object);
	// Detaches every live instance from the class and drops its descriptor (reload).
	static void _clear_extension(Extension *p_extension);
	// The class-registration entries of the interface.
	static void _register_class_interface();

	// Older script signatures, kept so old scripts still bind; they do nothing.
	Error _open_library_bind_compat_88418(const String &p_path, const String &p_entry_symbol);
	void _close_library_bind_compat_88418();
	void _initialize_library_bind_compat_88418(InitializationLevel p_level);

protected:
	static void _bind_methods();
	static void _bind_compatibility_methods();

public:
	// The interface function table, by name; filled while the engine starts, emptied as it stops.
	static HashMap<StringName, QNExtensionInterfaceFunctionPtr> &interface_functions();
	static void register_interface_function(const StringName &p_function_name, QNExtensionInterfaceFunctionPtr p_function_pointer);
	static QNExtensionInterfaceFunctionPtr get_interface_function(const StringName &p_function_name);

	Error open_library(const String &p_path, const Ref<QNExtensionLoader> &p_loader);
	void close_library();
	bool is_library_open() const;
	Ref<QNExtensionLoader> get_loader() const { return loader; }

	InitializationLevel get_minimum_library_initialization_level() const;
	void initialize_library(InitializationLevel p_level);
	void deinitialize_library(InitializationLevel p_level);
	int32_t get_level_initialized() const { return level_initialized; }

	PackedStringArray get_classes_used() const;
	bool is_reloadable() const { return reloadable; }
	void set_reloadable(bool p_reloadable) { reloadable = p_reloadable; }
	HashMap<String, String> &get_class_icon_paths() { return class_icon_paths; }

	// Main-loop callbacks the library registered; null when it registered none.
	QNExtensionMainLoopStartupCallback get_startup_callback() const { return startup_callback; }
	QNExtensionMainLoopShutdownCallback get_shutdown_callback() const { return shutdown_callback; }
	QNExtensionMainLoopFrameCallback get_frame_callback() const { return frame_callback; }

	static String get_extension_list_config_file();

	static void initialize_qnextensions();
	static void finalize_qnextensions();

	~QNExtension() override;
};

VARIANT_ENUM_CAST(QNExtension::InitializationLevel);

// The one engine function a library receives directly: every other one is fetched through it.
QNExtensionInterfaceFunctionPtr qnextension_get_proc_address(const char *p_function_name);
// Registers the engine-service functions of the interface.
void qnextension_setup_interface();
