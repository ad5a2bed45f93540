// QNExtensionManager: loading and unloading libraries, the levels, the list file and the
// main-loop callbacks.
#include "core/extension/qnextension_manager.h"

#include "core/config/engine.h"
#include "core/extension/qnextension_function_loader.h"
#include "core/extension/qnextension_library_loader.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

QNExtensionManager *QNExtensionManager::singleton = nullptr;

namespace {

bool in_recovery_mode() {
	return Engine::get_singleton() && Engine::get_singleton()->is_recovery_mode_hint();
}

} // namespace

QNExtensionManager::LoadStatus QNExtensionManager::load_extension(const String &p_path) {
	if (in_recovery_mode()) {
		return LOAD_STATUS_FAILED;
	}
	Ref<QNExtensionLibraryLoader> loader;
	loader.instantiate();
	return load_extension_with_loader(p_path, loader);
}

QNExtensionManager::LoadStatus QNExtensionManager::load_extension_from_function(const String &p_path, const QNExtensionInitializationFunction *p_init_func) {
	Ref<QNExtensionFunctionLoader> loader;
	loader.instantiate();
	loader->set_initialization_function(p_init_func ? *p_init_func : nullptr);
	return load_extension_with_loader(p_path, loader);
}

QNExtensionManager::LoadStatus QNExtensionManager::_load_extension_from_function_bind(const String &p_path, uint64_t p_init_func) {
	return load_extension_from_function(p_path, reinterpret_cast<const QNExtensionInitializationFunction *>(p_init_func));
}

QNExtensionManager::LoadStatus QNExtensionManager::load_extension_with_loader(const String &p_path, const Ref<QNExtensionLoader> &p_loader) {
	if (extension_map.has(p_path)) {
		return LOAD_STATUS_ALREADY_LOADED;
	}
	Ref<QNExtension> extension;
	extension.instantiate();
	if (extension->open_library(p_path, p_loader) != OK) {
		return LOAD_STATUS_FAILED;
	}
	const LoadStatus status = _load_extension_internal(extension, true);
	if (status != LOAD_STATUS_OK) {
		return status;
	}
	_finish_load_extension(extension);
	extension->set_path(p_path);
	extension_map[p_path] = extension;
	return LOAD_STATUS_OK;
}

void QNExtensionManager::_copy_icon_paths(const Ref<QNExtension> &p_extension) {
	for (const KeyValue<String, String> &E : p_extension->class_icon_paths) {
		extension_class_icon_paths[E.key] = E.value;
	}
}

QNExtensionManager::LoadStatus QNExtensionManager::_load_extension_internal(const Ref<QNExtension> &p_extension, bool p_first_load) {
	if (level >= 0) {
		// A first load catches up from CORE: a library added while the engine runs needs no restart.
		int32_t start = QNExtension::INITIALIZATION_LEVEL_CORE;
		if (!p_first_load) {
			start = p_extension->get_minimum_library_initialization_level();
			if (start < MIN(level, int32_t(QNExtension::INITIALIZATION_LEVEL_SCENE))) {
				return LOAD_STATUS_NEEDS_RESTART;
			}
		}
		for (int32_t i = start; i <= level; i++) {
			p_extension->initialize_library(QNExtension::InitializationLevel(i));
		}
	}
	_copy_icon_paths(p_extension);
	return LOAD_STATUS_OK;
}

void QNExtensionManager::_finish_load_extension(const Ref<QNExtension> &p_extension) {
	const Variant argument = p_extension;
	const Variant *args[1] = { &argument };
	emit_signalp("extension_loaded", args, 1);
	if (startup_callbacks_called && p_extension->startup_callback) {
		p_extension->startup_callback();
	}
}

QNExtensionManager::LoadStatus QNExtensionManager::unload_extension(const String &p_path) {
	if (in_recovery_mode()) {
		return LOAD_STATUS_FAILED;
	}
	if (!extension_map.has(p_path)) {
		return LOAD_STATUS_NOT_LOADED;
	}
	Ref<QNExtension> extension = extension_map[p_path];
	_unload_extension_internal(extension);
	extension_map.erase(p_path);
	return LOAD_STATUS_OK;
}

QNExtensionManager::LoadStatus QNExtensionManager::_unload_extension_internal(const Ref<QNExtension> &p_extension) {
	const Variant argument = p_extension;
	const Variant *args[1] = { &argument };
	emit_signalp("extension_unloading", args, 1);
	if (!shutdown_callbacks_called && p_extension->shutdown_callback) {
		p_extension->shutdown_callback();
	}
	for (int32_t i = level; i >= 0; i--) {
		p_extension->deinitialize_library(QNExtension::InitializationLevel(i));
	}
	for (const KeyValue<String, String> &E : p_extension->class_icon_paths) {
		extension_class_icon_paths.erase(E.key);
	}
	p_extension->startup_callback = nullptr;
	p_extension->shutdown_callback = nullptr;
	p_extension->frame_callback = nullptr;
	return LOAD_STATUS_OK;
}

bool QNExtensionManager::is_extension_loaded(const String &p_path) const {
	return extension_map.has(p_path);
}

PackedStringArray QNExtensionManager::get_loaded_extensions() const {
	PackedStringArray paths;
	for (const KeyValue<String, Ref<QNExtension>> &E : extension_map) {
		paths.push_back(E.key);
	}
	return paths;
}

Ref<QNExtension> QNExtensionManager::get_extension(const String &p_path) {
	HashMap<String, Ref<QNExtension>>::Iterator E = extension_map.find(p_path);
	ERR_FAIL_COND_V(!E, Ref<QNExtension>());
	return E->value;
}

bool QNExtensionManager::class_has_icon_path(const String &p_class) const {
	return extension_class_icon_paths.has(p_class);
}

String QNExtensionManager::class_get_icon_path(const String &p_class) const {
	const String *path = extension_class_icon_paths.getptr(p_class);
	return path ? *path : String();
}

void QNExtensionManager::initialize_extensions(QNExtension::InitializationLevel p_level) {
	if (in_recovery_mode()) {
		return;
	}
	ERR_FAIL_COND(int32_t(p_level) - 1 != level);
	for (KeyValue<String, Ref<QNExtension>> &E : extension_map) {
		E.value->initialize_library(p_level);
		if (p_level == QNExtension::INITIALIZATION_LEVEL_EDITOR) {
			// Classes registered at the editor level may bring icons of their own.
			_copy_icon_paths(E.value);
		}
	}
	level = p_level;
}

void QNExtensionManager::deinitialize_extensions(QNExtension::InitializationLevel p_level) {
	if (in_recovery_mode()) {
		return;
	}
	ERR_FAIL_COND(int32_t(p_level) != level);
	for (KeyValue<String, Ref<QNExtension>> &E : extension_map) {
		E.value->deinitialize_library(p_level);
	}
	level = int32_t(p_level) - 1;
}

void QNExtensionManager::load_extensions() {
	if (in_recovery_mode()) {
		return;
	}
	Ref<FileAccess> file = FileAccess::open(QNExtension::get_extension_list_config_file(), FileAccess::READ);
	while (file.is_valid() && !file->eof_reached()) {
		const String path = file->get_line().strip_edges();
		if (path.is_empty()) {
			continue;
		}
		const LoadStatus err = load_extension(path);
		ERR_CONTINUE_MSG(err == LOAD_STATUS_FAILED, vformat("Error loading extension: '%s'.", path));
	}
	OS::get_singleton()->load_platform_extensions();
}

bool QNExtensionManager::ensure_extensions_loaded(const HashSet<String> &p_extensions) {
	Vector<String> added;
	for (const String &path : p_extensions) {
		if (!extension_map.has(path)) {
			added.push_back(path);
		}
	}
	Vector<String> removed;
	for (const String &path : get_loaded_extensions()) {
		if (!p_extensions.has(path) && !extension_map[path]->get_loader()->library_exists()) {
			removed.push_back(path);
		}
	}

	const String list_path = QNExtension::get_extension_list_config_file();
	if (!p_extensions.is_empty()) {
		if (added.size() || removed.size()) {
			Ref<FileAccess> file = FileAccess::open(list_path, FileAccess::WRITE);
			if (file.is_valid()) {
				for (const String &path : p_extensions) {
					file->store_line(path);
				}
			}
		}
	} else if (!extension_map.is_empty() || FileAccess::exists(list_path)) {
		Ref<DirAccess> dir = DirAccess::create(DirAccess::ACCESS_RESOURCES);
		dir->remove(list_path);
	}

	bool needs_restart = false;
	for (const String &path : added) {
		needs_restart = needs_restart || load_extension(path) == LOAD_STATUS_NEEDS_RESTART;
	}
	for (const String &path : removed) {
		unload_extension(path);
	}
	if (added.size() || removed.size()) {
		emit_signalp("extensions_reloaded", nullptr, 0);
		callable_mp(this, &QNExtensionManager::_reload_scripts_deferred).call_deferredp(nullptr, 0);
	}
	return needs_restart;
}

void QNExtensionManager::startup() {
	startup_callbacks_called = true;
	for (KeyValue<String, Ref<QNExtension>> &E : extension_map) {
		if (E.value->startup_callback) {
			E.value->startup_callback();
		}
	}
}

void QNExtensionManager::frame() {
	for (KeyValue<String, Ref<QNExtension>> &E : extension_map) {
		if (E.value->frame_callback) {
			E.value->frame_callback();
		}
	}
}

void QNExtensionManager::shutdown() {
	shutdown_callbacks_called = true;
	for (KeyValue<String, Ref<QNExtension>> &E : extension_map) {
		if (E.value->shutdown_callback) {
			E.value->shutdown_callback();
		}
	}
}

void QNExtensionManager::_reload_all_scripts() {
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptServer::get_language(i)->reload_all_scripts();
	}
}

void QNExtensionManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("load_extension", "path"), &QNExtensionManager::load_extension);
	ClassDB::bind_method(D_METHOD("load_extension_from_function", "path", "init_func"), &QNExtensionManager::_load_extension_from_function_bind);
	ClassDB::bind_method(D_METHOD("unload_extension", "path"), &QNExtensionManager::unload_extension);
	ClassDB::bind_method(D_METHOD("is_extension_loaded", "path"), &QNExtensionManager::is_extension_loaded);
	ClassDB::bind_method(D_METHOD("get_loaded_extensions"), &QNExtensionManager::get_loaded_extensions);
	ClassDB::bind_method(D_METHOD("get_extension", "path"), &QNExtensionManager::get_extension);

	BIND_ENUM_CONSTANT(LOAD_STATUS_OK);
	BIND_ENUM_CONSTANT(LOAD_STATUS_FAILED);
	BIND_ENUM_CONSTANT(LOAD_STATUS_ALREADY_LOADED);
	BIND_ENUM_CONSTANT(LOAD_STATUS_NOT_LOADED);
	BIND_ENUM_CONSTANT(LOAD_STATUS_NEEDS_RESTART);

	ADD_SIGNAL(MethodInfo("extensions_reloaded"));
	ADD_SIGNAL(MethodInfo("extension_loaded", PropertyInfo(Variant::OBJECT, "extension", PROPERTY_HINT_RESOURCE_TYPE, "QNExtension")));
	ADD_SIGNAL(MethodInfo("extension_unloading", PropertyInfo(Variant::OBJECT, "extension", PROPERTY_HINT_RESOURCE_TYPE, "QNExtension")));
}

QNExtensionManager::QNExtensionManager() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = this;
	// provisional: the legacy method hash table is filled here once it exists.
}

QNExtensionManager::~QNExtensionManager() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
