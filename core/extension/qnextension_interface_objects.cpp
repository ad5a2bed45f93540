// Interface functions for engine objects, references and the class database: calls through
// method binds, destruction, singletons, instance bindings, casts, ids, script calls and
// construction. Each forwards to one engine operation; the pointers come from native code,
// which is trusted to pass live objects of the right kind.
#include "core/extension/qnextension_interface_functions.h"

#include "core/config/engine.h"
#include "core/extension/qnextension.h"
#include "core/object/class_db.h"
#include "core/object/script_instance.h"
#include "core/string/vformat.h"

namespace {

Object *object_arg(QNExtensionConstObjectPtr p_object) {
	return reinterpret_cast<Object *>(const_cast<void *>(p_object));
}

const StringName &name_arg(QNExtensionConstStringNamePtr p_name) {
	return *reinterpret_cast<const StringName *>(p_name);
}

void qnextension_object_method_bind_call(QNExtensionMethodBindPtr p_method_bind, QNExtensionObjectPtr p_instance, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_arg_count, QNExtensionUninitializedVariantPtr r_return, QNExtensionCallError *r_error) {
	const MethodBind *bind = reinterpret_cast<const MethodBind *>(p_method_bind);
	Callable::CallError error;
	memnew_placement(r_return, Variant(bind->call(object_arg(p_instance), reinterpret_cast<const Variant **>(const_cast<QNExtensionConstVariantPtr *>(p_args)), int(p_arg_count), error)));
	copy_call_error(error, r_error);
}

void qnextension_object_method_bind_ptrcall(QNExtensionMethodBindPtr p_method_bind, QNExtensionObjectPtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
	const MethodBind *bind = reinterpret_cast<const MethodBind *>(p_method_bind);
	bind->ptrcall(object_arg(p_instance), const_cast<const void **>(p_args), r_ret);
}

void qnextension_object_destroy(QNExtensionObjectPtr p_o) {
	memdelete(object_arg(p_o));
}

QNExtensionObjectPtr qnextension_global_get_singleton(QNExtensionConstStringNamePtr p_name) {
	return Engine::get_singleton()->get_singleton_object(name_arg(p_name));
}

void *qnextension_object_get_instance_binding(QNExtensionObjectPtr p_o, void *p_token, const QNExtensionInstanceBindingCallbacks *p_callbacks) {
	return object_arg(p_o)->get_instance_binding(p_token, p_callbacks);
}

void qnextension_object_set_instance_binding(QNExtensionObjectPtr p_o, void *p_token, void *p_binding, const QNExtensionInstanceBindingCallbacks *p_callbacks) {
	object_arg(p_o)->set_instance_binding(p_token, p_binding, p_callbacks);
}

void qnextension_object_free_instance_binding(QNExtensionObjectPtr p_o, void *p_token) {
	object_arg(p_o)->free_instance_binding(p_token);
}

void qnextension_object_set_instance(QNExtensionObjectPtr p_o, QNExtensionConstStringNamePtr p_classname, QNExtensionClassInstancePtr p_instance) {
	ClassDB::set_object_extension_instance(object_arg(p_o), name_arg(p_classname), p_instance);
}

QNExtensionBool qnextension_object_get_class_name(QNExtensionConstObjectPtr p_object, QNExtensionClassLibraryPtr p_library, QNExtensionUninitializedStringNamePtr r_class_name) {
	const Object *object = object_arg(p_object);
	if (!object) {
		return false;
	}
	// A library sees its own classes and the engine's, never another library's: those answer as
	// their nearest ancestor the library can know.
	StringName name = object->get_class_name();
	const ObjectQNExtension *extension = object->get_extension();
	if (extension && extension->library != p_library) {
		name = extension->parent_class_name;
		while (ClassDB::class_exists(name)) {
			const ClassDB::APIType api = ClassDB::get_api_type(name);
			if (api != ClassDB::API_EXTENSION && api != ClassDB::API_EDITOR_EXTENSION) {
				break;
			}
			const ClassDB::ClassInfo *info = ClassDB::classes.getptr(name);
			if (info && info->qnextension && info->qnextension->library == p_library) {
				break;
			}
			name = ClassDB::get_parent_class(name);
		}
	}
	memnew_placement(r_class_name, StringName(name));
	return true;
}

QNExtensionObjectPtr qnextension_object_cast_to(QNExtensionConstObjectPtr p_object, void *p_class_tag) {
	Object *object = object_arg(p_object);
	if (!object) {
		return nullptr;
	}
	return object->is_class_ptr(p_class_tag) ? object : nullptr;
}

QNExtensionObjectPtr qnextension_object_get_instance_from_id(QNObjectInstanceID p_instance_id) {
	return ObjectDB::get_instance(ObjectID(p_instance_id));
}

QNObjectInstanceID qnextension_object_get_instance_id(QNExtensionConstObjectPtr p_object) {
	return uint64_t(object_arg(p_object)->get_instance_id());
}

QNExtensionBool qnextension_object_has_script_method(QNExtensionConstObjectPtr p_object, QNExtensionConstStringNamePtr p_method) {
	ScriptInstance *script_instance = object_arg(p_object)->get_script_instance();
	return script_instance && script_instance->has_method(name_arg(p_method));
}

void qnextension_object_call_script_method(QNExtensionObjectPtr p_object, QNExtensionConstStringNamePtr p_method, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionUninitializedVariantPtr r_return, QNExtensionCallError *r_error) {
	Variant *ret = memnew_placement(r_return, Variant);
	Callable::CallError error;
	*ret = object_arg(p_object)->callp(name_arg(p_method), reinterpret_cast<const Variant **>(const_cast<QNExtensionConstVariantPtr *>(p_args)), int(p_argument_count), error);
	copy_call_error(error, r_error);
}

QNExtensionObjectPtr qnextension_ref_get_object(QNExtensionConstRefPtr p_ref) {
	const Ref<RefCounted> *ref = reinterpret_cast<const Ref<RefCounted> *>(p_ref);
	if (ref == nullptr || ref->is_null()) {
		return nullptr;
	}
	return ref->ptr();
}

void qnextension_ref_set_object(QNExtensionRefPtr p_ref, QNExtensionObjectPtr p_object) {
	Ref<RefCounted> *ref = reinterpret_cast<Ref<RefCounted> *>(p_ref);
	ERR_FAIL_NULL(ref);
	Object *object = object_arg(p_object);
	if (object == ref->ptr()) {
		return;
	}
	// A plain object cannot be held by a reference: the holder is emptied instead.
	*ref = Ref<RefCounted>(Object::cast_to<RefCounted>(object));
}

QNExtensionObjectPtr qnextension_classdb_construct_object(QNExtensionConstStringNamePtr p_classname) {
	return ClassDB::instantiate_no_placeholders(name_arg(p_classname));
}

QNExtensionObjectPtr qnextension_classdb_construct_object2(QNExtensionConstStringNamePtr p_classname) {
	return ClassDB::instantiate_without_postinitialization(name_arg(p_classname));
}

QNExtensionMethodBindPtr qnextension_classdb_get_method_bind(QNExtensionConstStringNamePtr p_classname, QNExtensionConstStringNamePtr p_methodname, QNExtensionInt p_hash) {
	const StringName &class_name = name_arg(p_classname);
	const StringName &method_name = name_arg(p_methodname);
	bool exists = false;
	MethodBind *mb = ClassDB::get_method_with_compatibility(class_name, method_name, uint64_t(p_hash), &exists);
	// provisional: hashes of earlier engine versions are mapped here once their table exists.
	if (!mb && exists) {
		ERR_PRINT(vformat("Method '%s.%s' has changed and no compatibility fallback has been provided. Please open an issue.", String(class_name), String(method_name)));
		return nullptr;
	}
	ERR_FAIL_NULL_V(mb, nullptr);
	return mb;
}

void *qnextension_classdb_get_class_tag(QNExtensionConstStringNamePtr p_classname) {
	// Classes are registered before a library asks, so the table is read without the lock.
	const ClassDB::ClassInfo *info = ClassDB::classes.getptr(name_arg(p_classname));
	return info ? info->class_ptr : nullptr;
}

} // namespace

void qnextension_setup_object_interface() {
	REGISTER_INTERFACE_FUNC(object_method_bind_call);
	REGISTER_INTERFACE_FUNC(object_method_bind_ptrcall);
	REGISTER_INTERFACE_FUNC(object_destroy);
	REGISTER_INTERFACE_FUNC(global_get_singleton);
	REGISTER_INTERFACE_FUNC(object_get_instance_binding);
	REGISTER_INTERFACE_FUNC(object_set_instance_binding);
	REGISTER_INTERFACE_FUNC(object_free_instance_binding);
	REGISTER_INTERFACE_FUNC(object_set_instance);
	REGISTER_INTERFACE_FUNC(object_get_class_name);
	REGISTER_INTERFACE_FUNC(object_cast_to);
	REGISTER_INTERFACE_FUNC(object_get_instance_from_id);
	REGISTER_INTERFACE_FUNC(object_get_instance_id);
	REGISTER_INTERFACE_FUNC(object_has_script_method);
	REGISTER_INTERFACE_FUNC(object_call_script_method);
	REGISTER_INTERFACE_FUNC(ref_get_object);
	REGISTER_INTERFACE_FUNC(ref_set_object);
}

void qnextension_setup_classdb_interface() {
	REGISTER_INTERFACE_FUNC(classdb_construct_object);
	REGISTER_INTERFACE_FUNC(classdb_construct_object2);
	REGISTER_INTERFACE_FUNC(classdb_get_method_bind);
	REGISTER_INTERFACE_FUNC(classdb_get_class_tag);
}
