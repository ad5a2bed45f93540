// ObjectQNExtension: the record of a class that a native extension library registered.
#pragma once

#include "core/string/string_name.h"
#include "core/typedefs.h"

class Object;
class QNExtension;
class QNType;
class String;

// The callbacks through which the engine drives an extension instance. Every callback may be null.
// Only the fields the object core needs are here so far; the class database's registration of
// extension classes adds the property, method and virtual-call callbacks around them.
struct ObjectQNExtension {
	typedef void (*NotificationFunc)(void *p_instance, int32_t p_what, bool p_reversed);
	typedef void (*LegacyNotificationFunc)(void *p_instance, int32_t p_what);
	typedef void (*ToStringFunc)(void *p_instance, bool *r_is_valid, String *r_out);
	typedef void (*ReferenceFunc)(void *p_instance);
	typedef void (*FreeInstanceFunc)(void *p_class_userdata, void *p_instance);
	typedef void *(*RecreateInstanceFunc)(void *p_class_userdata, Object *p_object);
	typedef void (*TrackInstanceFunc)(void *p_tracking_userdata, Object *p_object);

	QNExtension *library = nullptr;
	ObjectQNExtension *parent = nullptr;
	StringName parent_class_name;
	StringName class_name;
	bool reloadable = false;
	bool is_placeholder = false;

	LegacyNotificationFunc legacy_notification_func = nullptr;
	NotificationFunc notification_func = nullptr;
	ToStringFunc to_string_func = nullptr;
	ReferenceFunc reference_func = nullptr;
	ReferenceFunc unreference_func = nullptr;
	void *class_userdata = nullptr;
	FreeInstanceFunc free_instance_func = nullptr;
	RecreateInstanceFunc recreate_instance_func = nullptr;
	void *tracking_userdata = nullptr;
	TrackInstanceFunc track_instance = nullptr;
	TrackInstanceFunc untrack_instance = nullptr;

	// The class's own descriptor, owned by the record.
	QNType *qntype = nullptr;
};
