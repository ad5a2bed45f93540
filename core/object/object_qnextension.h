// ObjectQNExtension: the record of a class that a native extension library registered.
#pragma once

#include "core/extension/qnextension_interface.h"
#include "core/string/string_name.h"
#include "core/templates/list.h"
#include "core/typedefs.h"

class Object;
class QNExtension;
class QNType;
class String;

// Names, flags and the callbacks through which the engine creates, frees and talks to the
// instances of one extension class. A null callback means the extension does not provide it.
// The extension interface owns the record until the class is unregistered; the class database,
// every object of the class and the script bridges point at it. The record owns its descriptor.
struct ObjectQNExtension {
	typedef QNExtensionBool (*SetFunc)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionConstVariantPtr p_value);
	typedef QNExtensionBool (*GetFunc)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret);
	typedef const QNExtensionPropertyInfo *(*GetPropertyListFunc)(QNExtensionClassInstancePtr p_instance, uint32_t *r_count);
	typedef void (*FreePropertyListFunc)(QNExtensionClassInstancePtr p_instance, const QNExtensionPropertyInfo *p_list, uint32_t p_count);
	typedef void (*FreePropertyListV1Func)(QNExtensionClassInstancePtr p_instance, const QNExtensionPropertyInfo *p_list);
	typedef QNExtensionBool (*PropertyCanRevertFunc)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name);
	typedef QNExtensionBool (*PropertyGetRevertFunc)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret);
	typedef QNExtensionBool (*ValidatePropertyFunc)(QNExtensionClassInstancePtr p_instance, QNExtensionPropertyInfo *p_property);
	typedef void (*NotificationV1Func)(void *p_instance, int32_t p_what);
	typedef void (*NotificationFunc)(void *p_instance, int32_t p_what, bool p_reversed);
	typedef void (*ToStringFunc)(void *p_instance, bool *r_is_valid, String *r_out);
	typedef void (*ReferenceFunc)(void *p_instance);
	typedef uint64_t (*GetRIDFunc)(QNExtensionClassInstancePtr p_instance);
	typedef QNExtensionObjectPtr (*CreateInstanceV1Func)(void *p_class_userdata);
	typedef QNExtensionObjectPtr (*CreateInstanceFunc)(void *p_class_userdata, QNExtensionBool p_notify_postinitialize);
	typedef void (*FreeInstanceFunc)(void *p_class_userdata, void *p_instance);
	typedef void *(*GetVirtualV1Func)(void *p_class_userdata, QNExtensionConstStringNamePtr p_name);
	typedef void *(*GetVirtualFunc)(void *p_class_userdata, QNExtensionConstStringNamePtr p_name, uint32_t p_hash);
	typedef void (*CallVirtualWithDataFunc)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, void *p_virtual_call_userdata, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);
	typedef void *(*RecreateInstanceFunc)(void *p_class_userdata, Object *p_object);
	typedef void (*TrackInstanceFunc)(void *p_tracking_userdata, Object *p_object);

	QNExtension *library = nullptr;
	// The parent's record when the parent is a class of the same extension.
	ObjectQNExtension *parent = nullptr;
	List<ObjectQNExtension *> children;
	StringName parent_class_name;
	StringName class_name;
	bool editor_class = false;
	bool reloadable = false;
	bool is_virtual = false;
	bool is_abstract = false;
	bool is_exposed = true;
	// The editor shows a placeholder instead of running instances of a runtime class.
	bool is_runtime = false;
	bool is_placeholder = false;
	// Registered unexposed through an older entry point: instantiation does not require exposure.
	bool old_api_unexposed = false;

	SetFunc set = nullptr;
	GetFunc get = nullptr;
	GetPropertyListFunc get_property_list = nullptr;
	FreePropertyListFunc free_property_list = nullptr;
	PropertyCanRevertFunc property_can_revert = nullptr;
	PropertyGetRevertFunc property_get_revert = nullptr;
	ValidatePropertyFunc validate_property = nullptr;
	// Older forms, filled only by older registrations.
	NotificationV1Func notification_v1 = nullptr;
	FreePropertyListV1Func free_property_list_v1 = nullptr;
	NotificationFunc notification = nullptr;
	ToStringFunc to_string = nullptr;
	ReferenceFunc reference = nullptr;
	ReferenceFunc unreference = nullptr;
	GetRIDFunc get_rid = nullptr;

	// Passed back as the first argument of every class callback.
	void *class_userdata = nullptr;
	CreateInstanceV1Func create_instance_v1 = nullptr;
	CreateInstanceFunc create_instance = nullptr;
	FreeInstanceFunc free_instance = nullptr;
	GetVirtualV1Func get_virtual_v1 = nullptr;
	GetVirtualV1Func get_virtual_call_data_v1 = nullptr;
	GetVirtualFunc get_virtual = nullptr;
	GetVirtualFunc get_virtual_call_data = nullptr;
	CallVirtualWithDataFunc call_virtual_with_data = nullptr;
	RecreateInstanceFunc recreate_instance = nullptr;

	// Hot-reload bookkeeping: told when an object of the class is created or goes away.
	void *tracking_userdata = nullptr;
	TrackInstanceFunc track_instance = nullptr;
	TrackInstanceFunc untrack_instance = nullptr;

	// The class's own descriptor, owned by the record.
	QNType *qntype = nullptr;

	// Makes the descriptor: parent_class_name's descriptor as parent, class_name as name.
	void create_qntype();
	void destroy_qntype();

	ObjectQNExtension() {}
	~ObjectQNExtension();

	// One record owns one descriptor: copies would free it twice.
	QN_NON_COPYABLE(ObjectQNExtension)
};
