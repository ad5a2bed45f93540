// QNExtensionResourceLoader: ".qnextension" resources through the extension manager.
#include "core/extension/qnextension_resource_loader.h"

#include "core/extension/qnextension_manager.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"

Error QNExtensionResourceLoader::load_qnextension_resource(const String &p_path, Ref<QNExtension> &p_extension) {
	ERR_FAIL_COND_V_MSG(p_extension.is_valid() && p_extension->is_library_open(), ERR_ALREADY_IN_USE, "Cannot load QNExtension resource into already opened library.");
	QNExtensionManager *manager = QNExtensionManager::get_singleton();
	const QNExtensionManager::LoadStatus status = manager->load_extension(p_path);
	if (status != QNExtensionManager::LOAD_STATUS_OK && status != QNExtensionManager::LOAD_STATUS_ALREADY_LOADED) {
		// The manager and the loaders reported why.
		return FAILED;
	}
	p_extension = manager->get_extension(p_path);
	return OK;
}

Ref<Resource> QNExtensionResourceLoader::load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) {
	QNExtensionManager *manager = QNExtensionManager::get_singleton();
	if (manager->is_extension_loaded(p_path)) {
		return manager->get_extension(p_path);
	}
	Ref<QNExtension> extension;
	const Error err = load_qnextension_resource(p_path, extension);
	if (err != OK && r_error) {
		*r_error = err;
	}
	return extension;
}

void QNExtensionResourceLoader::get_recognized_extensions(List<String> *r_extensions) const {
	r_extensions->push_back("qnextension");
}

bool QNExtensionResourceLoader::handles_type(const String &p_type) const {
	return p_type == "QNExtension";
}

void QNExtensionResourceLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Ref<QNExtension> extension = ResourceLoader::load(p_path);
	if (extension.is_null()) {
		return;
	}
	for (const String &name : extension->get_classes_used()) {
		const StringName class_name = name;
		if (ClassDB::class_exists(class_name)) {
			r_classes->insert(class_name);
		}
	}
}

String QNExtensionResourceLoader::get_resource_type(const String &p_path) const {
	if (p_path.get_extension().to_lower() == "qnextension") {
		return "QNExtension";
	}
	return String();
}
