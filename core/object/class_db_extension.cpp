// ClassDB: classes that native extension libraries add and remove while the engine runs.
#include "core/object/class_db.h"

#include "core/string/vformat.h"

void ClassDB::register_extension_class(ObjectQNExtension *p_extension) {
	Locker::Lock lock(Locker::WRITE);
	ERR_FAIL_NULL(p_extension);
	const StringName &name = p_extension->class_name;
	ERR_FAIL_COND_MSG(classes.has(name), vformat("Class already registered: '%s'.", String(name)));
	ERR_FAIL_COND_MSG(!classes.has(p_extension->parent_class_name), vformat("Parent class name for extension class not found: '%s'.", String(p_extension->parent_class_name)));

	ClassInfo *parent = classes.getptr(p_extension->parent_class_name);
	ERR_FAIL_COND_MSG(p_extension->is_runtime && parent->qnextension && !parent->is_runtime, vformat("Extension runtime class '%s' cannot descend from '%s' which isn't also a runtime class.", String(name), String(parent->name)));

	// The nearest native ancestor creates the object the extension instance is attached to.
	ClassInfo *concrete = parent;
	while (concrete && concrete->qnextension) {
		concrete = concrete->inherits_ptr;
	}
	if (!p_extension->is_abstract) {
		ERR_FAIL_COND_MSG(!concrete || !concrete->creation_func, vformat("Extension class '%s' cannot extend native abstract class '%s'.", String(name), String(concrete ? concrete->name : parent->name)));
	}

	ClassInfo info;
	info.api = p_extension->editor_class ? API_EDITOR_EXTENSION : API_EXTENSION;
	info.qnextension = p_extension;
	info.name = name;
	info.is_virtual = p_extension->is_virtual;
	info.creation_func = concrete ? concrete->creation_func : nullptr;
	info.inherits = parent->name;
	info.class_ptr = parent->class_ptr;
	info.inherits_ptr = parent;
	info.exposed = p_extension->is_exposed;
	if (info.exposed) {
		// An exposed class makes every hidden ancestor visible too, or it could not be reached.
		for (ClassInfo *ancestor = parent; ancestor && !ancestor->exposed; ancestor = ancestor->inherits_ptr) {
			ancestor->exposed = true;
		}
	}
	info.reloadable = p_extension->reloadable;
	info.is_runtime = p_extension->is_runtime;
	info.qntype = p_extension->qntype;

	classes[name] = info;
}

void ClassDB::unregister_extension_class(const StringName &p_class, bool p_free_method_binds) {
	Locker::Lock lock(Locker::WRITE);
	ClassInfo *info = classes.getptr(p_class);
	ERR_FAIL_NULL_MSG(info, vformat("Class '%s' does not exist.", String(p_class)));
	if (p_free_method_binds) {
		for (KeyValue<StringName, MethodBind *> &F : info->method_map) {
			memdelete(F.value);
		}
		for (KeyValue<StringName, LocalVector<MethodBind *>> &F : info->method_map_compatibility) {
			for (MethodBind *bind : F.value) {
				memdelete(bind);
			}
		}
	}
	classes.erase(p_class);
	default_values_cached.erase(p_class);
	default_values.erase(p_class);
}

void ClassDB::set_object_extension_instance(Object *p_object, const StringName &p_class, QNExtensionClassInstancePtr p_instance) {
	ERR_FAIL_NULL(p_object);
	ObjectQNExtension *extension;
	{
		Locker::Lock lock(Locker::READ);
		ClassInfo *info = classes.getptr(p_class);
		ERR_FAIL_NULL_MSG(info, vformat("Cannot get class '%s'.", String(p_class)));
		ERR_FAIL_NULL_MSG(info->qnextension, vformat("Class '%s' is not an extension class.", String(p_class)));
		extension = info->qnextension;
	}
	p_object->_set_extension(extension, p_instance);
	if (extension->track_instance) {
		extension->track_instance(extension->tracking_userdata, p_object);
	}
}
