// XRServer: the registered XR interfaces and the primary one, the tracker registry, and the world
// scale, world origin and reference frame, kept once for the main thread and once for the render
// thread.
#pragma once

#include "core/math/transform_3d.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/binder_common.h"
#include "core/variant/dictionary.h"
#include "servers/xr/xr_interface.h"

class XRTracker;

// One instance, created by the start-up after the rendering server. The registries, the primary
// interface, the main-thread values and every signal belong to the main thread; the render-thread
// copies are written only on the render thread, in the order of the render commands, so a frame
// being drawn keeps the values it was set up with. No lock is taken.
class XRServer : public Object {
	QNCLASS(XRServer, Object);

public:
	enum XRMode {
		XR_MODE_DEFAULT,
		XR_MODE_OFF,
		XR_MODE_ON,
	};

	enum TrackerType {
		TRACKER_HEAD = 0x01,
		TRACKER_CONTROLLER = 0x02,
		TRACKER_BASESTATION = 0x04,
		TRACKER_ANCHOR = 0x08,
		TRACKER_HAND = 0x10,
		TRACKER_BODY = 0x20,
		TRACKER_FACE = 0x40,
		TRACKER_ANY_KNOWN = 0x7f,
		TRACKER_UNKNOWN = 0x80,
		TRACKER_ANY = 0xff,
	};

	enum RotationMode {
		RESET_FULL_ROTATION,
		RESET_BUT_KEEP_TILT,
		DONT_RESET_ROTATION,
	};

private:
	static inline XRServer *singleton = nullptr;
	static inline XRMode xr_mode = XR_MODE_DEFAULT;

	Vector<Ref<XRInterface>> interfaces;
	Dictionary trackers;
	Ref<XRInterface> primary_interface;

	double world_scale = 1.0;
	Transform3D world_origin;
	Transform3D reference_frame;
	bool camera_locked_to_origin = false;

	double render_world_scale = 1.0;
	Transform3D render_world_origin;
	Transform3D render_reference_frame;

	static void _set_render_world_scale(double p_world_scale);
	static void _set_render_world_origin(const Transform3D &p_world_origin);
	static void _set_render_reference_frame(const Transform3D &p_reference_frame);
	void set_render_world_scale(double p_world_scale);
	void set_render_world_origin(const Transform3D &p_world_origin);
	void set_render_reference_frame(const Transform3D &p_reference_frame);

	// Whether the caller runs on the rendering server's render thread and so reads the copies.
	static bool _reads_render_copy();

protected:
	static void _bind_methods();

public:
	static XRServer *get_singleton() { return singleton; }
	static XRMode get_xr_mode() { return xr_mode; }
	static void set_xr_mode(XRMode p_mode) { xr_mode = p_mode; }

	double get_world_scale() const;
	// Clamped to 0.01 to 1000.
	void set_world_scale(double p_world_scale);
	Transform3D get_world_origin() const;
	void set_world_origin(const Transform3D &p_world_origin);
	Transform3D get_reference_frame() const;
	void clear_reference_frame();
	// Recentres the tracking space on the primary interface's head pose.
	void center_on_hmd(RotationMode p_rotation_mode, bool p_keep_height);
	Transform3D get_hmd_transform();
	void set_camera_locked_to_origin(bool p_enabled) { camera_locked_to_origin = p_enabled; }
	bool is_camera_locked_to_origin() const { return camera_locked_to_origin; }

	void add_interface(const Ref<XRInterface> &p_interface);
	void remove_interface(const Ref<XRInterface> &p_interface);
	int get_interface_count() const { return interfaces.size(); }
	Ref<XRInterface> get_interface(int p_index) const;
	// One dictionary per interface, in order, with its position under "id" and its name under "name".
	Array get_interfaces() const;
	Ref<XRInterface> find_interface(const String &p_name) const;
	Ref<XRInterface> get_primary_interface() const { return primary_interface; }
	// It need not be registered; null clears it.
	void set_primary_interface(const Ref<XRInterface> &p_primary_interface);

	// A new name is added; another object under a registered name takes its place in the order.
	void add_tracker(const Ref<XRTracker> &p_tracker);
	// Matches by name only, whichever object is registered under it.
	void remove_tracker(const Ref<XRTracker> &p_tracker);
	Dictionary get_trackers(int p_tracker_types);
	Ref<XRTracker> get_tracker(const StringName &p_name) const;

	PackedStringArray get_suggested_tracker_names() const;
	PackedStringArray get_suggested_pose_names(const StringName &p_tracker_name) const;

	// The per-frame calls to every initialized interface: _process from the main loop,
	// pre_render and end_frame around the drawing of a frame.
	void _process();
	void pre_render();
	void end_frame();

	XRServer();
	~XRServer() override;
};

VARIANT_ENUM_CAST(XRServer::XRMode);
VARIANT_ENUM_CAST(XRServer::TrackerType);
VARIANT_ENUM_CAST(XRServer::RotationMode);
