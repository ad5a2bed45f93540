// The C records through which an extension library describes its classes: the class callbacks and
// the five versions of the class-creation record. Every version keeps the members of the one
// before it in the same order; the bools come first, the pointers after them.
#pragma once

#include "core/extension/qnextension_interface.h"

typedef QNExtensionBool (*QNExtensionClassSet)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionConstVariantPtr p_value);
typedef QNExtensionBool (*QNExtensionClassGet)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret);
typedef const QNExtensionPropertyInfo *(*QNExtensionClassGetPropertyList)(QNExtensionClassInstancePtr p_instance, uint32_t *r_count);
typedef void (*QNExtensionClassFreePropertyList)(QNExtensionClassInstancePtr p_instance, const QNExtensionPropertyInfo *p_list);
typedef void (*QNExtensionClassFreePropertyList2)(QNExtensionClassInstancePtr p_instance, const QNExtensionPropertyInfo *p_list, uint32_t p_count);
typedef QNExtensionBool (*QNExtensionClassPropertyCanRevert)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name);
typedef QNExtensionBool (*QNExtensionClassPropertyGetRevert)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret);
typedef QNExtensionBool (*QNExtensionClassValidateProperty)(QNExtensionClassInstancePtr p_instance, QNExtensionPropertyInfo *p_property);
typedef void (*QNExtensionClassNotification)(QNExtensionClassInstancePtr p_instance, int32_t p_what);
typedef void (*QNExtensionClassNotification2)(QNExtensionClassInstancePtr p_instance, int32_t p_what, QNExtensionBool p_reversed);
typedef void (*QNExtensionClassToString)(QNExtensionClassInstancePtr p_instance, QNExtensionBool *r_is_valid, QNExtensionStringPtr p_out);
typedef void (*QNExtensionClassReference)(QNExtensionClassInstancePtr p_instance);
typedef void (*QNExtensionClassUnreference)(QNExtensionClassInstancePtr p_instance);
typedef QNExtensionObjectPtr (*QNExtensionClassCreateInstance)(void *p_class_userdata);
typedef QNExtensionObjectPtr (*QNExtensionClassCreateInstance2)(void *p_class_userdata, QNExtensionBool p_notify_postinitialize);
typedef void (*QNExtensionClassFreeInstance)(void *p_class_userdata, QNExtensionClassInstancePtr p_instance);
typedef QNExtensionClassInstancePtr (*QNExtensionClassRecreateInstance)(void *p_class_userdata, QNExtensionObjectPtr p_object);
typedef void (*QNExtensionClassCallVirtual)(QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);
typedef QNExtensionClassCallVirtual (*QNExtensionClassGetVirtual)(void *p_class_userdata, QNExtensionConstStringNamePtr p_name);
typedef QNExtensionClassCallVirtual (*QNExtensionClassGetVirtual2)(void *p_class_userdata, QNExtensionConstStringNamePtr p_name, uint32_t p_hash);
typedef void *(*QNExtensionClassGetVirtualCallData)(void *p_class_userdata, QNExtensionConstStringNamePtr p_name);
typedef void *(*QNExtensionClassGetVirtualCallData2)(void *p_class_userdata, QNExtensionConstStringNamePtr p_name, uint32_t p_hash);
typedef void (*QNExtensionClassCallVirtualWithData)(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, void *p_virtual_call_userdata, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);
typedef uint64_t (*QNExtensionClassGetRID)(QNExtensionClassInstancePtr p_instance);

typedef struct {
	QNExtensionBool is_virtual;
	QNExtensionBool is_abstract;
	QNExtensionClassSet set_func;
	QNExtensionClassGet get_func;
	QNExtensionClassGetPropertyList get_property_list_func;
	QNExtensionClassFreePropertyList free_property_list_func;
	QNExtensionClassPropertyCanRevert property_can_revert_func;
	QNExtensionClassPropertyGetRevert property_get_revert_func;
	QNExtensionClassNotification notification_func;
	QNExtensionClassToString to_string_func;
	QNExtensionClassReference reference_func;
	QNExtensionClassUnreference unreference_func;
	QNExtensionClassCreateInstance create_instance_func;
	QNExtensionClassFreeInstance free_instance_func;
	QNExtensionClassGetVirtual get_virtual_func;
	QNExtensionClassGetRID get_rid_func;
	void *class_userdata;
} QNExtensionClassCreationInfo;

typedef struct {
	QNExtensionBool is_virtual;
	QNExtensionBool is_abstract;
	QNExtensionBool is_exposed;
	QNExtensionClassSet set_func;
	QNExtensionClassGet get_func;
	QNExtensionClassGetPropertyList get_property_list_func;
	QNExtensionClassFreePropertyList free_property_list_func;
	QNExtensionClassPropertyCanRevert property_can_revert_func;
	QNExtensionClassPropertyGetRevert property_get_revert_func;
	QNExtensionClassValidateProperty validate_property_func;
	QNExtensionClassNotification2 notification_func;
	QNExtensionClassToString to_string_func;
	QNExtensionClassReference reference_func;
	QNExtensionClassUnreference unreference_func;
	QNExtensionClassCreateInstance create_instance_func;
	QNExtensionClassFreeInstance free_instance_func;
	QNExtensionClassRecreateInstance recreate_instance_func;
	QNExtensionClassGetVirtual get_virtual_func;
	QNExtensionClassGetVirtualCallData get_virtual_call_data_func;
	QNExtensionClassCallVirtualWithData call_virtual_with_data_func;
	QNExtensionClassGetRID get_rid_func;
	void *class_userdata;
} QNExtensionClassCreationInfo2;

typedef struct {
	QNExtensionBool is_virtual;
	QNExtensionBool is_abstract;
	QNExtensionBool is_exposed;
	QNExtensionBool is_runtime;
	QNExtensionClassSet set_func;
	QNExtensionClassGet get_func;
	QNExtensionClassGetPropertyList get_property_list_func;
	QNExtensionClassFreePropertyList2 free_property_list_func;
	QNExtensionClassPropertyCanRevert property_can_revert_func;
	QNExtensionClassPropertyGetRevert property_get_revert_func;
	QNExtensionClassValidateProperty validate_property_func;
	QNExtensionClassNotification2 notification_func;
	QNExtensionClassToString to_string_func;
	QNExtensionClassReference reference_func;
	QNExtensionClassUnreference unreference_func;
	QNExtensionClassCreateInstance create_instance_func;
	QNExtensionClassFreeInstance free_instance_func;
	QNExtensionClassRecreateInstance recreate_instance_func;
	QNExtensionClassGetVirtual get_virtual_func;
	QNExtensionClassGetVirtualCallData get_virtual_call_data_func;
	QNExtensionClassCallVirtualWithData call_virtual_with_data_func;
	QNExtensionClassGetRID get_rid_func;
	void *class_userdata;
} QNExtensionClassCreationInfo3;

typedef struct {
	QNExtensionBool is_virtual;
	QNExtensionBool is_abstract;
	QNExtensionBool is_exposed;
	QNExtensionBool is_runtime;
	QNExtensionConstStringPtr icon_path;
	QNExtensionClassSet set_func;
	QNExtensionClassGet get_func;
	QNExtensionClassGetPropertyList get_property_list_func;
	QNExtensionClassFreePropertyList2 free_property_list_func;
	QNExtensionClassPropertyCanRevert property_can_revert_func;
	QNExtensionClassPropertyGetRevert property_get_revert_func;
	QNExtensionClassValidateProperty validate_property_func;
	QNExtensionClassNotification2 notification_func;
	QNExtensionClassToString to_string_func;
	QNExtensionClassReference reference_func;
	QNExtensionClassUnreference unreference_func;
	QNExtensionClassCreateInstance2 create_instance_func;
	QNExtensionClassFreeInstance free_instance_func;
	QNExtensionClassRecreateInstance recreate_instance_func;
	QNExtensionClassGetVirtual2 get_virtual_func;
	QNExtensionClassGetVirtualCallData2 get_virtual_call_data_func;
	QNExtensionClassCallVirtualWithData call_virtual_with_data_func;
	void *class_userdata;
} QNExtensionClassCreationInfo4;

typedef QNExtensionClassCreationInfo4 QNExtensionClassCreationInfo5;

// What a library calls from the main loop: once when it starts, every frame, once as it stops.
typedef struct {
	void (*startup_func)();
	void (*shutdown_func)();
	void (*frame_func)();
} QNExtensionMainLoopCallbacks;
