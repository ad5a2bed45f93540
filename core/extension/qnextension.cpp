// QNExtension: opening and closing a library, its initialization levels, and the interface
// function table.
#include "core/extension/qnextension.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

HashMap<StringName, QNExtensionInterfaceFunctionPtr> &QNExtension::interface_functions() {
	// Made on first use, so registration order across translation units does not matter.
	static HashMap<StringName, QNExtensionInterfaceFunctionPtr> qnextension_interface_functions;
	return qnextension_interface_functions;
}

void QNExtension::register_interface_function(const StringName &p_function_name, QNExtensionInterfaceFunctionPtr p_function_pointer) {
	HashMap<StringName, QNExtensionInterfaceFunctionPtr> &qnextension_interface_functions = interface_functions();
	ERR_FAIL_COND_MSG(qnextension_interface_functions.has(p_function_name), vformat("Attempt to register interface function '%s', which appears to be already registered.", String(p_function_name)));
	qnextension_interface_functions.insert(p_function_name, p_function_pointer);
}

QNExtensionInterfaceFunctionPtr QNExtension::get_interface_function(const StringName &p_function_name) {
	QNExtensionInterfaceFunctionPtr *function = interface_functions().getptr(p_function_name);
	ERR_FAIL_NULL_V_MSG(function, nullptr, vformat("Attempt to get non-existent interface function: '%s'.", String(p_function_name)));
	return *function;
}

QNExtensionInterfaceFunctionPtr qnextension_get_proc_address(const char *p_function_name) {
	return QNExtension::get_interface_function(StringName(p_function_name));
}

Error QNExtension::open_library(const String &p_path, const Ref<QNExtensionLoader> &p_loader) {
	ERR_FAIL_COND_V_MSG(p_loader.is_null(), FAILED, "Can't open QNExtension without a loader.");
	loader = p_loader;

	Error err = loader->open_library(p_path);
	ERR_FAIL_COND_V_MSG(err == ERR_FILE_NOT_FOUND, err, vformat("QNExtension dynamic library not found: '%s'.", p_path));
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Can't open QNExtension dynamic library: '%s'.", p_path));

	err = loader->initialize(&qnextension_get_proc_address, Ref<QNExtension>(this), &initialization);
	if (err != OK) {
		// The loader has reported why.
		loader->close_library();
		return err;
	}
	level_initialized = -1;
	return OK;
}

void QNExtension::close_library() {
	ERR_FAIL_COND(!is_library_open());
	loader->close_library();
	class_icon_paths.clear();
	instance_bindings.clear();
}

bool QNExtension::is_library_open() const {
	return loader.is_valid() && loader->is_library_open();
}

QNExtension::InitializationLevel QNExtension::get_minimum_library_initialization_level() const {
	ERR_FAIL_COND_V(!is_library_open(), INITIALIZATION_LEVEL_CORE);
	return InitializationLevel(initialization.minimum_initialization_level);
}

void QNExtension::initialize_library(InitializationLevel p_level) {
	ERR_FAIL_COND(!is_library_open());
	ERR_FAIL_COND_MSG(p_level <= int32_t(level_initialized), vformat("Level '%d' must be higher than the current level '%d'", p_level, level_initialized));
	// Recorded before the callback is looked at: a library without one still counts as raised.
	level_initialized = int32_t(p_level);
	ERR_FAIL_NULL(initialization.initialize);
	initialization.initialize(initialization.userdata, QNExtensionInitializationLevel(p_level));
}

void QNExtension::deinitialize_library(InitializationLevel p_level) {
	ERR_FAIL_COND(!is_library_open());
	ERR_FAIL_COND(p_level > int32_t(level_initialized));
	level_initialized = int32_t(p_level) - 1;
	ERR_FAIL_NULL(initialization.deinitialize);
	initialization.deinitialize(initialization.userdata, QNExtensionInitializationLevel(p_level));
}

PackedStringArray QNExtension::get_classes_used() const {
	PackedStringArray classes;
	if (get_classes_used_callback) {
		get_classes_used_callback(&classes);
	}
	return classes;
}

String QNExtension::get_extension_list_config_file() {
	return ProjectSettings::get_singleton()->get_project_data_path().path_join("extension_list.cfg");
}

void QNExtension::initialize_qnextensions() {
	qnextension_setup_interface();
	_register_class_interface();
}

void QNExtension::finalize_qnextensions() {
	interface_functions().clear();
}

Error QNExtension::_open_library_bind_compat_88418(const String &, const String &) {
	return ERR_UNAVAILABLE;
}

void QNExtension::_close_library_bind_compat_88418() {}

void QNExtension::_initialize_library_bind_compat_88418(InitializationLevel) {}

void QNExtension::_bind_methods() {
	ClassDB::bind_method(D_METHOD("is_library_open"), &QNExtension::is_library_open);
	ClassDB::bind_method(D_METHOD("get_minimum_library_initialization_level"), &QNExtension::get_minimum_library_initialization_level);

	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_CORE);
	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_SERVERS);
	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_SCENE);
	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_EDITOR);

	_bind_compatibility_methods();
}

void QNExtension::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("open_library", "path", "entry_symbol"), &QNExtension::_open_library_bind_compat_88418);
	ClassDB::bind_compatibility_method(D_METHOD("close_library"), &QNExtension::_close_library_bind_compat_88418);
	ClassDB::bind_compatibility_method(D_METHOD("initialize_library", "level"), &QNExtension::_initialize_library_bind_compat_88418);
}

QNExtension::~QNExtension() {
	if (is_library_open()) {
		close_library();
	}
	for (QNExtensionMethodBind *bind : invalid_methods) {
		memdelete(bind);
	}
	for (KeyValue<StringName, Extension *> &E : extension_classes) {
		// A library dropped without being lowered leaves its classes registered; the class
		// database must not keep pointing at records freed here.
		bool registered;
		{
			ClassDB::Locker::Lock lock(ClassDB::Locker::READ);
			const ClassDB::ClassInfo *info = ClassDB::classes.getptr(E.key);
			registered = info && info->qnextension == &E.value->qnextension;
		}
		if (registered) {
			ClassDB::unregister_extension_class(E.key);
		}
		memdelete(E.value);
	}
}
