// QNExtension: the classes a library registers through the interface, with their methods,
// constants, properties and signals, and their removal.
#include "core/extension/qnextension.h"

#include "core/extension/qnextension_library_loader.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

namespace {

const StringName &name_arg(QNExtensionConstStringNamePtr p_name) {
	return *reinterpret_cast<const StringName *>(p_name);
}

const String &string_arg(QNExtensionConstStringPtr p_string) {
	return *reinterpret_cast<const String *>(p_string);
}

// The library's callback types and the record's differ only in how they spell a one-byte bool or
// an opaque pointer; the call is the same.
template <typename T, typename F>
T callback_cast(F p_function) {
	return reinterpret_cast<T>(reinterpret_cast<void (*)()>(p_function));
}

QNExtension *library_arg(QNExtensionClassLibraryPtr p_library) {
	return reinterpret_cast<QNExtension *>(p_library);
}

struct LiveInstanceSearch {
	const ObjectQNExtension *record = nullptr;
	bool found = false;
};

// Runs under the object database's lock: only compares.
void find_live_instance(Object *p_object, void *p_user_data) {
	LiveInstanceSearch *search = static_cast<LiveInstanceSearch *>(p_user_data);
	if (p_object->get_extension() == search->record) {
		search->found = true;
	}
}

} // namespace

void QNExtension::_register_extension_class(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo *p_extension_funcs) {
	const QNExtensionClassCreationInfo5 class_info5 = {
		p_extension_funcs->is_virtual,
		p_extension_funcs->is_abstract,
		true,    // is_exposed
		false,   // is_runtime
		nullptr, // icon_path
		p_extension_funcs->set_func,
		p_extension_funcs->get_func,
		p_extension_funcs->get_property_list_func,
		nullptr, // free_property_list_func
		p_extension_funcs->property_can_revert_func,
		p_extension_funcs->property_get_revert_func,
		nullptr, // validate_property_func
		nullptr, // notification_func
		p_extension_funcs->to_string_func,
		p_extension_funcs->reference_func,
		p_extension_funcs->unreference_func,
		nullptr, // create_instance_func
		p_extension_funcs->free_instance_func,
		nullptr, // recreate_instance_func
		nullptr, // get_virtual_func
		nullptr, // get_virtual_call_data_func
		nullptr, // call_virtual_with_data_func
		p_extension_funcs->class_userdata,
	};
	ClassCreationDeprecatedInfo deprecated;
	deprecated.notification_func = p_extension_funcs->notification_func;
	deprecated.free_property_list_func = p_extension_funcs->free_property_list_func;
	deprecated.create_instance_func = p_extension_funcs->create_instance_func;
	deprecated.get_rid_func = p_extension_funcs->get_rid_func;
	deprecated.get_virtual_func = p_extension_funcs->get_virtual_func;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info5, &deprecated);
}

void QNExtension::_register_extension_class2(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo2 *p_extension_funcs) {
	const QNExtensionClassCreationInfo5 class_info5 = {
		p_extension_funcs->is_virtual,
		p_extension_funcs->is_abstract,
		p_extension_funcs->is_exposed,
		false,   // is_runtime
		nullptr, // icon_path
		p_extension_funcs->set_func,
		p_extension_funcs->get_func,
		p_extension_funcs->get_property_list_func,
		nullptr, // free_property_list_func
		p_extension_funcs->property_can_revert_func,
		p_extension_funcs->property_get_revert_func,
		p_extension_funcs->validate_property_func,
		p_extension_funcs->notification_func,
		p_extension_funcs->to_string_func,
		p_extension_funcs->reference_func,
		p_extension_funcs->unreference_func,
		nullptr, // create_instance_func
		p_extension_funcs->free_instance_func,
		p_extension_funcs->recreate_instance_func,
		nullptr, // get_virtual_func
		nullptr, // get_virtual_call_data_func
		p_extension_funcs->call_virtual_with_data_func,
		p_extension_funcs->class_userdata,
	};
	ClassCreationDeprecatedInfo deprecated;
	deprecated.legacy_unexposed_class = !p_extension_funcs->is_exposed;
	deprecated.free_property_list_func = p_extension_funcs->free_property_list_func;
	deprecated.create_instance_func = p_extension_funcs->create_instance_func;
	deprecated.get_rid_func = p_extension_funcs->get_rid_func;
	deprecated.get_virtual_func = p_extension_funcs->get_virtual_func;
	deprecated.get_virtual_call_data_func = p_extension_funcs->get_virtual_call_data_func;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info5, &deprecated);
}

void QNExtension::_register_extension_class3(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo3 *p_extension_funcs) {
	const QNExtensionClassCreationInfo5 class_info5 = {
		p_extension_funcs->is_virtual,
		p_extension_funcs->is_abstract,
		p_extension_funcs->is_exposed,
		p_extension_funcs->is_runtime,
		nullptr, // icon_path
		p_extension_funcs->set_func,
		p_extension_funcs->get_func,
		p_extension_funcs->get_property_list_func,
		p_extension_funcs->free_property_list_func,
		p_extension_funcs->property_can_revert_func,
		p_extension_funcs->property_get_revert_func,
		p_extension_funcs->validate_property_func,
		p_extension_funcs->notification_func,
		p_extension_funcs->to_string_func,
		p_extension_funcs->reference_func,
		p_extension_funcs->unreference_func,
		nullptr, // create_instance_func
		p_extension_funcs->free_instance_func,
		p_extension_funcs->recreate_instance_func,
		nullptr, // get_virtual_func
		nullptr, // get_virtual_call_data_func
		p_extension_funcs->call_virtual_with_data_func,
		p_extension_funcs->class_userdata,
	};
	ClassCreationDeprecatedInfo deprecated;
	deprecated.legacy_unexposed_class = !p_extension_funcs->is_exposed;
	deprecated.create_instance_func = p_extension_funcs->create_instance_func;
	deprecated.get_rid_func = p_extension_funcs->get_rid_func;
	deprecated.get_virtual_func = p_extension_funcs->get_virtual_func;
	deprecated.get_virtual_call_data_func = p_extension_funcs->get_virtual_call_data_func;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info5, &deprecated);
}

void QNExtension::_register_extension_class4(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo4 *p_extension_funcs) {
	ClassCreationDeprecatedInfo deprecated;
	deprecated.legacy_unexposed_class = !p_extension_funcs->is_exposed;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, p_extension_funcs, &deprecated);
}

void QNExtension::_register_extension_class5(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo5 *p_extension_funcs) {
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, p_extension_funcs);
}

void QNExtension::_register_extension_class_internal(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo5 *p_extension_funcs, const ClassCreationDeprecatedInfo *p_deprecated_funcs) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const StringName parent_class_name = name_arg(p_parent_class_name);

	ERR_FAIL_COND_MSG(!String(class_name).is_valid_unicode_identifier(), vformat("Attempt to register extension class '%s', which is not a valid class identifier.", String(class_name)));
	ERR_FAIL_COND_MSG(ClassDB::class_exists(class_name), vformat("Attempt to register extension class '%s', which appears to be already registered.", String(class_name)));

	ObjectQNExtension *parent_extension = nullptr;
	if (Extension **parent = self->extension_classes.getptr(parent_class_name)) {
		parent_extension = &(*parent)->qnextension;
	} else if (ClassDB::class_exists(parent_class_name)) {
		const ClassDB::APIType api = ClassDB::get_api_type(parent_class_name);
		if (api == ClassDB::API_EXTENSION || api == ClassDB::API_EDITOR_EXTENSION) {
			ERR_PRINT("Unimplemented yet");
		}
	} else {
		ERR_FAIL_MSG(vformat("Attempt to register an extension class '%s' using non-existing parent class '%s'.", String(class_name), String(parent_class_name)));
	}

	bool is_runtime = p_extension_funcs->is_runtime;
	Extension *extension = nullptr;
	Extension **existing = self->extension_classes.getptr(class_name);
	if (self->is_reloading && existing) {
		extension = *existing;
		if (!parent_extension && parent_class_name != extension->qnextension.parent_class_name) {
			ERR_FAIL_MSG(vformat("QNExtension class '%s' cannot change parent type from '%s' to '%s' on hot reload. Restart Quarn for this change to take effect.", String(class_name), String(extension->qnextension.parent_class_name), String(parent_class_name)));
		}
		if (extension->qnextension.is_runtime != is_runtime) {
			ERR_PRINT(vformat("QNExtension class '%s' cannot change to/from runtime class on hot reload. Restart Quarn for this change to take effect.", String(class_name)));
			is_runtime = extension->qnextension.is_runtime;
		}
		extension->is_reloading = false;
	} else {
		if (existing) {
			// The class database refused this class earlier. Its record goes, and with it the
			// parent's pointer to it, which would otherwise dangle.
			if ((*existing)->qnextension.parent) {
				(*existing)->qnextension.parent->children.erase(&(*existing)->qnextension);
			}
			memdelete(*existing);
		}
		extension = memnew(Extension);
		self->extension_classes[class_name] = extension;
	}

	ObjectQNExtension &record = extension->qnextension;
	if (parent_extension) {
		record.parent = parent_extension;
		parent_extension->children.push_back(&record);
	}

	const bool can_create = p_extension_funcs->create_instance_func || (p_deprecated_funcs && p_deprecated_funcs->create_instance_func);
	if (self->reloadable && !p_extension_funcs->recreate_instance_func && can_create) {
		ERR_PRINT(vformat("Extension marked as reloadable, but attempted to register class '%s' which doesn't support reloading. Perhaps your language binding don't support it? Reloading disabled for this extension.", String(class_name)));
		self->reloadable = false;
	}

	record.library = self;
	record.parent_class_name = parent_class_name;
	record.class_name = class_name;
	record.editor_class = self->level_initialized == INITIALIZATION_LEVEL_EDITOR;
	record.is_virtual = p_extension_funcs->is_virtual;
	record.is_abstract = p_extension_funcs->is_abstract;
	record.is_exposed = p_extension_funcs->is_exposed;
	record.is_runtime = is_runtime;
	record.set = p_extension_funcs->set_func;
	record.get = p_extension_funcs->get_func;
	record.get_property_list = p_extension_funcs->get_property_list_func;
	record.free_property_list = p_extension_funcs->free_property_list_func;
	record.property_can_revert = p_extension_funcs->property_can_revert_func;
	record.property_get_revert = p_extension_funcs->property_get_revert_func;
	record.validate_property = p_extension_funcs->validate_property_func;
	record.notification = callback_cast<ObjectQNExtension::NotificationFunc>(p_extension_funcs->notification_func);
	record.to_string = callback_cast<ObjectQNExtension::ToStringFunc>(p_extension_funcs->to_string_func);
	record.reference = p_extension_funcs->reference_func;
	record.unreference = p_extension_funcs->unreference_func;
	record.class_userdata = p_extension_funcs->class_userdata;
	record.create_instance = p_extension_funcs->create_instance_func;
	record.free_instance = p_extension_funcs->free_instance_func;
	record.get_virtual = callback_cast<ObjectQNExtension::GetVirtualFunc>(p_extension_funcs->get_virtual_func);
	record.get_virtual_call_data = p_extension_funcs->get_virtual_call_data_func;
	record.call_virtual_with_data = p_extension_funcs->call_virtual_with_data_func;
	record.recreate_instance = callback_cast<ObjectQNExtension::RecreateInstanceFunc>(p_extension_funcs->recreate_instance_func);
	if (p_deprecated_funcs) {
		record.old_api_unexposed = p_deprecated_funcs->legacy_unexposed_class;
		record.notification_v1 = p_deprecated_funcs->notification_func;
		record.free_property_list_v1 = p_deprecated_funcs->free_property_list_func;
		record.get_rid = p_deprecated_funcs->get_rid_func;
		record.create_instance_v1 = p_deprecated_funcs->create_instance_func;
		record.get_virtual_v1 = callback_cast<ObjectQNExtension::GetVirtualV1Func>(p_deprecated_funcs->get_virtual_func);
		record.get_virtual_call_data_v1 = p_deprecated_funcs->get_virtual_call_data_func;
	}
	record.reloadable = self->reloadable;
	if (record.reloadable) {
		record.tracking_userdata = extension;
		record.track_instance = &QNExtension::_track_instance;
		record.untrack_instance = &QNExtension::_untrack_instance;
	} else {
		record.tracking_userdata = nullptr;
		record.track_instance = nullptr;
		record.untrack_instance = nullptr;
	}

	record.create_qntype();
	ClassDB::register_extension_class(&record);

	if (p_extension_funcs->icon_path) {
		const String &icon_path = string_arg(p_extension_funcs->icon_path);
		if (!icon_path.is_empty()) {
			self->class_icon_paths[class_name] = icon_path;
		}
	}
}

void QNExtension::_register_extension_class_method(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionClassMethodInfo *p_method_info) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const StringName method_name = name_arg(p_method_info->name);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to register extension method '%s' for unexisting class '%s'.", String(method_name), String(class_name)));
	Extension *extension = *found;
	if (extension->is_reloading) {
		return;
	}

	if (self->is_reloading) {
		if (QNExtensionMethodBind **old = extension->methods.getptr(method_name)) {
			QNExtensionMethodBind *bind = *old;
			bool same = bind->is_reloading;
			same = same && bind->is_static() == bool(p_method_info->method_flags & QNEXTENSION_METHOD_FLAG_STATIC);
			same = same && bind->is_vararg() == bool(p_method_info->method_flags & QNEXTENSION_METHOD_FLAG_VARARG);
			same = same && bind->has_return() == bool(p_method_info->has_return_value);
			if (same && p_method_info->has_return_value) {
				same = bind->get_argument_type(-1) == Variant::Type(p_method_info->return_value_info->type);
			}
			same = same && bind->get_argument_count() == int(p_method_info->argument_count);
			for (uint32_t i = 0; same && i < p_method_info->argument_count; i++) {
				same = bind->get_argument_type(int(i)) == Variant::Type(p_method_info->arguments_info[i].type);
			}
			if (same) {
				bind->update(p_method_info);
				bind->is_reloading = false;
				if (!ClassDB::bind_method_custom(class_name, bind)) {
					extension->methods.erase(method_name);
				}
				return;
			}
			bind->valid = false;
			self->invalid_methods.push_back(bind);
			extension->methods.erase(method_name);
		}
	}

	QNExtensionMethodBind *bind = memnew(QNExtensionMethodBind);
	bind->update(p_method_info);
	bind->set_instance_class(class_name);
	// The class database deletes a bind it refuses: only an accepted one may be kept here.
	if (ClassDB::bind_method_custom(class_name, bind)) {
		extension->methods[method_name] = bind;
	}
}

void QNExtension::_register_extension_class_virtual_method(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr p_class_name, const QNExtensionClassVirtualMethodInfo *p_method_info) {
	ClassDB::add_extension_class_virtual_method(name_arg(p_class_name), p_method_info);
}

void QNExtension::_register_extension_class_integer_constant(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_enum_name, QNExtensionConstStringNamePtr p_constant_name, QNExtensionInt p_constant_value, QNExtensionBool p_is_bitfield) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const StringName constant_name = name_arg(p_constant_name);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to register extension constant '%s' for unexisting class '%s'.", String(constant_name), String(class_name)));
	if ((*found)->is_reloading) {
		return;
	}
	ClassDB::bind_integer_constant(class_name, name_arg(p_enum_name), constant_name, p_constant_value, p_is_bitfield);
}

void QNExtension::_register_extension_class_property(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionPropertyInfo *p_info, QNExtensionConstStringNamePtr p_setter, QNExtensionConstStringNamePtr p_getter) {
	_register_extension_class_property_indexed(p_library, p_class_name, p_info, p_setter, p_getter, -1);
}

void QNExtension::_register_extension_class_property_indexed(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionPropertyInfo *p_info, QNExtensionConstStringNamePtr p_setter, QNExtensionConstStringNamePtr p_getter, QNExtensionInt p_index) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const PropertyInfo info = property_from_extension(*p_info);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to register extension class property '%s' for unexisting class '%s'.", info.name, String(class_name)));
	if ((*found)->is_reloading) {
		return;
	}
	ClassDB::add_property(class_name, info, name_arg(p_setter), name_arg(p_getter), int32_t(p_index));
}

void QNExtension::_register_extension_class_property_group(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringPtr p_group_name, QNExtensionConstStringPtr p_prefix) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const String &group_name = string_arg(p_group_name);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to register extension class property group '%s' for unexisting class '%s'.", group_name, String(class_name)));
	if ((*found)->is_reloading) {
		return;
	}
	ClassDB::add_property_group(class_name, group_name, string_arg(p_prefix), 0);
}

void QNExtension::_register_extension_class_property_subgroup(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringPtr p_subgroup_name, QNExtensionConstStringPtr p_prefix) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const String &subgroup_name = string_arg(p_subgroup_name);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to register extension class property subgroup '%s' for unexisting class '%s'.", subgroup_name, String(class_name)));
	if ((*found)->is_reloading) {
		return;
	}
	ClassDB::add_property_subgroup(class_name, subgroup_name, string_arg(p_prefix), 0);
}

void QNExtension::_register_extension_class_signal(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_signal_name, const QNExtensionPropertyInfo *p_argument_info, QNExtensionInt p_argument_count) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	const StringName signal_name = name_arg(p_signal_name);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to register extension class signal '%s' for unexisting class '%s'.", String(signal_name), String(class_name)));
	if ((*found)->is_reloading) {
		return;
	}
	MethodInfo signal;
	signal.name = signal_name;
	for (QNExtensionInt i = 0; i < p_argument_count; i++) {
		signal.arguments.push_back(property_from_extension(p_argument_info[i]));
	}
	ClassDB::add_signal(class_name, signal);
}

void QNExtension::_unregister_extension_class(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name) {
	QNExtension *self = library_arg(p_library);
	const StringName class_name = name_arg(p_class_name);
	Extension **found = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(found, vformat("Attempt to unregister unexisting extension class '%s'.", String(class_name)));
	Extension *extension = *found;

	if (extension->is_reloading) {
		_clear_extension(extension);
	}
	ERR_FAIL_COND_MSG(extension->qnextension.children.size(), vformat("Attempt to unregister class '%s' while other extension classes inherit from it.", String(class_name)));

	if (!extension->is_reloading) {
		// Live objects point at the record; freeing it under them would leave them dangling.
		LiveInstanceSearch search;
		search.record = &extension->qnextension;
		ObjectDB::debug_objects(&find_live_instance, &search);
		ERR_FAIL_COND_MSG(search.found, vformat("Attempt to unregister extension class '%s' while objects of it are still alive. Free them first.", String(class_name)));
	}

	ClassDB::unregister_extension_class(class_name, !extension->is_reloading);
	if (extension->qnextension.parent) {
		extension->qnextension.parent->children.erase(&extension->qnextension);
	}
	if (!extension->is_reloading) {
		self->extension_classes.erase(class_name);
		memdelete(extension);
	}
	// provisional: the editor's documentation of the class is dropped here once editor help exists.
}

void QNExtension::_get_library_path(QNExtensionClassLibraryPtr p_library, QNExtensionUninitializedStringPtr r_path) {
	QNExtension *self = library_arg(p_library);
	const QNExtensionLibraryLoader *library_loader = Object::cast_to<QNExtensionLibraryLoader>(self->loader.ptr());
	memnew_placement(r_path, String(library_loader ? library_loader->get_library_path() : String()));
}

void QNExtension::_register_get_classes_used_callback(QNExtensionClassLibraryPtr p_library, QNExtensionEditorGetClassesUsedCallback p_callback) {
	library_arg(p_library)->get_classes_used_callback = p_callback;
}

void QNExtension::_register_main_loop_callbacks(QNExtensionClassLibraryPtr p_library, const QNExtensionMainLoopCallbacks *p_callbacks) {
	QNExtension *self = library_arg(p_library);
	self->startup_callback = p_callbacks->startup_func;
	self->shutdown_callback = p_callbacks->shutdown_func;
	self->frame_callback = p_callbacks->frame_func;
}

void QNExtension::_track_instance(void *p_user_data, Object *p_object) {
	Extension *extension = static_cast<Extension *>(p_user_data);
	MutexLock lock(extension->instances_mutex);
	extension->instances.insert(p_object->get_instance_id());
}

void QNExtension::_untrack_instance(void *p_user_data, Object *p_object) {
	Extension *extension = static_cast<Extension *>(p_user_data);
	MutexLock lock(extension->instances_mutex);
	extension->instances.erase(p_object->get_instance_id());
}

void QNExtension::_clear_extension(Extension *p_extension) {
	p_extension->qnextension.parent = nullptr;
	p_extension->qnextension.children.clear();
	HashSet<ObjectID> instances;
	{
		MutexLock lock(p_extension->instances_mutex);
		instances = p_extension->instances;
	}
	for (const ObjectID &id : instances) {
		if (Object *object = ObjectDB::get_instance(id)) {
			object->clear_internal_extension();
		}
	}
	p_extension->qnextension.destroy_qntype();
}

#define REGISTER_CLASS_INTERFACE_FUNC(m_name, m_function) register_interface_function(m_name, (QNExtensionInterfaceFunctionPtr)&QNExtension::m_function)

void QNExtension::_register_class_interface() {
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class", _register_extension_class);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class2", _register_extension_class2);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class3", _register_extension_class3);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class4", _register_extension_class4);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class5", _register_extension_class5);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_method", _register_extension_class_method);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_virtual_method", _register_extension_class_virtual_method);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_integer_constant", _register_extension_class_integer_constant);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_property", _register_extension_class_property);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_property_indexed", _register_extension_class_property_indexed);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_property_group", _register_extension_class_property_group);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_property_subgroup", _register_extension_class_property_subgroup);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_register_extension_class_signal", _register_extension_class_signal);
	REGISTER_CLASS_INTERFACE_FUNC("classdb_unregister_extension_class", _unregister_extension_class);
	REGISTER_CLASS_INTERFACE_FUNC("get_library_path", _get_library_path);
	REGISTER_CLASS_INTERFACE_FUNC("editor_register_get_classes_used_callback", _register_get_classes_used_callback);
	REGISTER_CLASS_INTERFACE_FUNC("register_main_loop_callbacks", _register_main_loop_callbacks);
}
