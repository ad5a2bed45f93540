// XRTracker: the base of everything the XR server keeps in its tracker registry: a kind, a name
// and a description.
#pragma once

#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "servers/xr/xr_server.h"

// Interfaces create trackers, set their name and kind and register them with the XR server, which
// keys them by the name they have at that moment.
class XRTracker : public RefCounted {
	QNCLASS(XRTracker, RefCounted);

protected:
	XRServer::TrackerType type = XRServer::TRACKER_UNKNOWN;
	StringName name = "Unknown";
	String description;

	static void _bind_methods();

public:
	XRServer::TrackerType get_tracker_type() const { return type; }
	// Trackers of one kind override this to refuse others; the base stores any value.
	virtual void set_tracker_type(XRServer::TrackerType p_type);
	StringName get_tracker_name() const { return name; }
	void set_tracker_name(const StringName &p_name) { name = p_name; }
	String get_tracker_desc() const { return description; }
	void set_tracker_desc(const String &p_desc) { description = p_desc; }
};
