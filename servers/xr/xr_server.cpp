// XRServer: the spatial frame and its render-thread copies, recentering, the interface and
// tracker registries, the per-frame calls and the script bindings.
#include "servers/xr/xr_server.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "servers/rendering/rendering_server.h"
#include "servers/xr/xr_interface.h"
#include "servers/xr/xr_tracker.h"

namespace {

// The receiver with the value bound by copy, so the call queued for the render thread carries
// the value it was made with; a static receiver names no object and never goes stale.
Callable with_value(const Callable &p_receiver, const Variant &p_value) {
	const Variant *args[1] = { &p_value };
	return p_receiver.bindp(args, 1);
}

// Emits a signal of the server with the given arguments.
template <typename... A>
void emit(Object *p_object, const char *p_signal, const A &...p_args) {
	const Variant values[] = { Variant(), Variant(p_args)... };
	const Variant *arguments[sizeof...(A) + 1];
	for (size_t i = 0; i < sizeof...(A); i++) {
		arguments[i] = &values[i + 1];
	}
	p_object->emit_signalp(StringName(p_signal), arguments, int(sizeof...(A)));
}

} // namespace

XRServer::XRServer() {
	singleton = this;
}

XRServer::~XRServer() {
	primary_interface.unref();
	interfaces.clear();
	trackers.clear();
	if (singleton == this) {
		singleton = nullptr;
	}
}

// --- The spatial frame ---

bool XRServer::_reads_render_copy() {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	return rendering_server != nullptr && rendering_server->is_on_render_thread();
}

void XRServer::_set_render_world_scale(double p_world_scale) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering_server);
	ERR_FAIL_COND(!rendering_server->is_on_render_thread());
	XRServer *xr_server = singleton;
	ERR_FAIL_NULL(xr_server);
	xr_server->render_world_scale = p_world_scale;
}

void XRServer::_set_render_world_origin(const Transform3D &p_world_origin) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering_server);
	ERR_FAIL_COND(!rendering_server->is_on_render_thread());
	XRServer *xr_server = singleton;
	ERR_FAIL_NULL(xr_server);
	xr_server->render_world_origin = p_world_origin;
}

void XRServer::_set_render_reference_frame(const Transform3D &p_reference_frame) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering_server);
	ERR_FAIL_COND(!rendering_server->is_on_render_thread());
	XRServer *xr_server = singleton;
	ERR_FAIL_NULL(xr_server);
	xr_server->render_reference_frame = p_reference_frame;
}

void XRServer::set_render_world_scale(double p_world_scale) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering_server);
	rendering_server->call_on_render_thread(with_value(callable_mp_static(&XRServer::_set_render_world_scale), p_world_scale));
}

void XRServer::set_render_world_origin(const Transform3D &p_world_origin) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering_server);
	rendering_server->call_on_render_thread(with_value(callable_mp_static(&XRServer::_set_render_world_origin), p_world_origin));
}

void XRServer::set_render_reference_frame(const Transform3D &p_reference_frame) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering_server);
	rendering_server->call_on_render_thread(with_value(callable_mp_static(&XRServer::_set_render_reference_frame), p_reference_frame));
}

double XRServer::get_world_scale() const {
	return _reads_render_copy() ? render_world_scale : world_scale;
}

void XRServer::set_world_scale(double p_world_scale) {
	world_scale = CLAMP(p_world_scale, 0.01, 1000.0);
	set_render_world_scale(world_scale);
}

Transform3D XRServer::get_world_origin() const {
	return _reads_render_copy() ? render_world_origin : world_origin;
}

void XRServer::set_world_origin(const Transform3D &p_world_origin) {
	world_origin = p_world_origin;
	set_render_world_origin(world_origin);
}

Transform3D XRServer::get_reference_frame() const {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL_V(rendering_server, reference_frame);
	return rendering_server->is_on_render_thread() ? render_reference_frame : reference_frame;
}

void XRServer::clear_reference_frame() {
	reference_frame = Transform3D();
	set_render_reference_frame(reference_frame);
	emit(this, "reference_frame_changed");
}

void XRServer::center_on_hmd(RotationMode p_rotation_mode, bool p_keep_height) {
	if (primary_interface.is_null()) {
		return;
	}
	// Without the old correction, so the head pose comes back in raw tracking space.
	reference_frame = Transform3D();
	Transform3D new_reference_frame = primary_interface->get_camera_transform();

	if (p_rotation_mode == RESET_BUT_KEEP_TILT) {
		// Take out the heading only: forward becomes the horizontal part of the head's Z axis.
		Vector3 z = new_reference_frame.basis.get_column(2);
		z.y = 0.0;
		z = z.length() > 0.0 ? z.normalized() : Vector3();
		const Vector3 y(0.0, 1.0, 0.0);
		Vector3 x = y.cross(z);
		x = x.length() > 0.0 ? x.normalized() : Vector3();
		new_reference_frame.basis.set_columns(x, y, z);
	} else if (p_rotation_mode == DONT_RESET_ROTATION) {
		new_reference_frame.basis = Basis();
	}
	if (p_keep_height) {
		new_reference_frame.origin.y = 0.0;
	}

	reference_frame = new_reference_frame.inverse();
	set_render_reference_frame(reference_frame);
	emit(this, "reference_frame_changed");
}

Transform3D XRServer::get_hmd_transform() {
	if (primary_interface.is_valid()) {
		return primary_interface->get_camera_transform();
	}
	return Transform3D();
}

// --- Interfaces ---

void XRServer::add_interface(const Ref<XRInterface> &p_interface) {
	ERR_FAIL_COND(p_interface.is_null());
	for (const Ref<XRInterface> &interface : interfaces) {
		ERR_FAIL_COND_MSG(interface == p_interface, "Interface was already added");
	}
	interfaces.push_back(p_interface);
	emit(this, "interface_added", p_interface->get_name());
}

void XRServer::remove_interface(const Ref<XRInterface> &p_interface) {
	ERR_FAIL_COND(p_interface.is_null());
	int idx = -1;
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i] == p_interface) {
			idx = i;
			break;
		}
	}
	ERR_FAIL_COND_MSG(idx == -1, "Interface not found.");
	print_verbose("XR: Removed interface \"" + String(p_interface->get_name()) + "\"");
	emit(this, "interface_removed", p_interface->get_name());
	interfaces.remove_at(idx);
}

Ref<XRInterface> XRServer::get_interface(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, interfaces.size(), Ref<XRInterface>());
	return interfaces[p_index];
}

Array XRServer::get_interfaces() const {
	Array list;
	list.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (int i = 0; i < interfaces.size(); i++) {
		Dictionary entry;
		entry["id"] = i;
		entry["name"] = interfaces[i]->get_name();
		list.push_back(entry);
	}
	return list;
}

Ref<XRInterface> XRServer::find_interface(const String &p_name) const {
	for (const Ref<XRInterface> &interface : interfaces) {
		if (interface->get_name() == p_name) {
			return interface;
		}
	}
	return Ref<XRInterface>();
}

void XRServer::set_primary_interface(const Ref<XRInterface> &p_primary_interface) {
	if (p_primary_interface.is_null()) {
		print_verbose("XR: Clearing primary interface");
		primary_interface.unref();
	} else {
		primary_interface = p_primary_interface;
		print_verbose("XR: Primary interface set to: " + String(primary_interface->get_name()));
	}
}

// --- Trackers ---

void XRServer::add_tracker(const Ref<XRTracker> &p_tracker) {
	ERR_FAIL_COND(p_tracker.is_null());
	const StringName name = p_tracker->get_tracker_name();
	if (trackers.has(name)) {
		const Ref<XRTracker> registered = trackers[name];
		if (registered == p_tracker) {
			return;
		}
		trackers[name] = p_tracker;
		emit(this, "tracker_updated", name, int(p_tracker->get_tracker_type()));
	} else {
		trackers[name] = p_tracker;
		emit(this, "tracker_added", name, int(p_tracker->get_tracker_type()));
	}
}

void XRServer::remove_tracker(const Ref<XRTracker> &p_tracker) {
	ERR_FAIL_COND(p_tracker.is_null());
	const StringName name = p_tracker->get_tracker_name();
	if (!trackers.has(name)) {
		return;
	}
	// Handlers still find the tracker while they are told it goes.
	emit(this, "tracker_removed", name, int(p_tracker->get_tracker_type()));
	trackers.erase(name);
}

Dictionary XRServer::get_trackers(int p_tracker_types) {
	Dictionary found;
	for (const KeyValue<Variant, Variant> &entry : trackers) {
		const Ref<XRTracker> tracker = entry.value;
		if (tracker.is_valid() && (tracker->get_tracker_type() & p_tracker_types) != 0) {
			found[tracker->get_tracker_name()] = tracker;
		}
	}
	return found;
}

Ref<XRTracker> XRServer::get_tracker(const StringName &p_name) const {
	const Variant *tracker = trackers.getptr(p_name);
	return tracker ? Ref<XRTracker>(*tracker) : Ref<XRTracker>();
}

// --- Suggested names ---

PackedStringArray XRServer::get_suggested_tracker_names() const {
	PackedStringArray names;
	for (const Ref<XRInterface> &interface : interfaces) {
		for (const String &name : interface->get_suggested_tracker_names()) {
			if (!names.has(name)) {
				names.push_back(name);
			}
		}
	}
	if (names.is_empty()) {
		names.push_back("head");
		names.push_back("left_hand");
		names.push_back("right_hand");
	}
	return names;
}

PackedStringArray XRServer::get_suggested_pose_names(const StringName &p_tracker_name) const {
	PackedStringArray names;
	for (const Ref<XRInterface> &interface : interfaces) {
		for (const String &name : interface->get_suggested_pose_names(p_tracker_name)) {
			if (!names.has(name)) {
				names.push_back(name);
			}
		}
	}
	if (names.is_empty()) {
		names.push_back("default");
		if (p_tracker_name == StringName("left_hand") || p_tracker_name == StringName("right_hand")) {
			names.push_back("aim");
			names.push_back("grip");
			names.push_back("skeleton");
		}
	}
	return names;
}

// --- Per-frame calls ---

void XRServer::_process() {
	for (const Ref<XRInterface> &interface : interfaces) {
		if (interface.is_valid() && interface->is_initialized()) {
			interface->process();
		}
	}
}

void XRServer::pre_render() {
	for (const Ref<XRInterface> &interface : interfaces) {
		if (interface.is_valid() && interface->is_initialized()) {
			interface->pre_render();
		}
	}
}

void XRServer::end_frame() {
	for (const Ref<XRInterface> &interface : interfaces) {
		if (interface.is_valid() && interface->is_initialized()) {
			interface->end_frame();
		}
	}
}

void XRServer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_world_scale"), &XRServer::get_world_scale);
	ClassDB::bind_method(D_METHOD("set_world_scale", "scale"), &XRServer::set_world_scale);
	ClassDB::bind_method(D_METHOD("get_world_origin"), &XRServer::get_world_origin);
	ClassDB::bind_method(D_METHOD("set_world_origin", "world_origin"), &XRServer::set_world_origin);
	ClassDB::bind_method(D_METHOD("get_reference_frame"), &XRServer::get_reference_frame);
	ClassDB::bind_method(D_METHOD("clear_reference_frame"), &XRServer::clear_reference_frame);
	ClassDB::bind_method(D_METHOD("center_on_hmd", "rotation_mode", "keep_height"), &XRServer::center_on_hmd);
	ClassDB::bind_method(D_METHOD("get_hmd_transform"), &XRServer::get_hmd_transform);
	ClassDB::bind_method(D_METHOD("set_camera_locked_to_origin", "enabled"), &XRServer::set_camera_locked_to_origin);
	ClassDB::bind_method(D_METHOD("is_camera_locked_to_origin"), &XRServer::is_camera_locked_to_origin);

	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "world_scale"), "set_world_scale", "get_world_scale");
	ADD_PROPERTY(PropertyInfo(Variant::TRANSFORM3D, "world_origin"), "set_world_origin", "get_world_origin");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "camera_locked_to_origin"), "set_camera_locked_to_origin", "is_camera_locked_to_origin");

	ClassDB::bind_method(D_METHOD("add_interface", "interface"), &XRServer::add_interface);
	ClassDB::bind_method(D_METHOD("get_interface_count"), &XRServer::get_interface_count);
	ClassDB::bind_method(D_METHOD("remove_interface", "interface"), &XRServer::remove_interface);
	ClassDB::bind_method(D_METHOD("get_interface", "idx"), &XRServer::get_interface);
	ClassDB::bind_method(D_METHOD("get_interfaces"), &XRServer::get_interfaces);
	ClassDB::bind_method(D_METHOD("find_interface", "name"), &XRServer::find_interface);

	ClassDB::bind_method(D_METHOD("add_tracker", "tracker"), &XRServer::add_tracker);
	ClassDB::bind_method(D_METHOD("remove_tracker", "tracker"), &XRServer::remove_tracker);
	ClassDB::bind_method(D_METHOD("get_trackers", "tracker_types"), &XRServer::get_trackers);
	ClassDB::bind_method(D_METHOD("get_tracker", "tracker_name"), &XRServer::get_tracker);

	ClassDB::bind_method(D_METHOD("get_primary_interface"), &XRServer::get_primary_interface);
	ClassDB::bind_method(D_METHOD("set_primary_interface", "interface"), &XRServer::set_primary_interface);

	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "primary_interface"), "set_primary_interface", "get_primary_interface");

	BIND_ENUM_CONSTANT(TRACKER_HEAD);
	BIND_ENUM_CONSTANT(TRACKER_CONTROLLER);
	BIND_ENUM_CONSTANT(TRACKER_BASESTATION);
	BIND_ENUM_CONSTANT(TRACKER_ANCHOR);
	BIND_ENUM_CONSTANT(TRACKER_HAND);
	BIND_ENUM_CONSTANT(TRACKER_BODY);
	BIND_ENUM_CONSTANT(TRACKER_FACE);
	BIND_ENUM_CONSTANT(TRACKER_ANY_KNOWN);
	BIND_ENUM_CONSTANT(TRACKER_UNKNOWN);
	BIND_ENUM_CONSTANT(TRACKER_ANY);

	BIND_ENUM_CONSTANT(RESET_FULL_ROTATION);
	BIND_ENUM_CONSTANT(RESET_BUT_KEEP_TILT);
	BIND_ENUM_CONSTANT(DONT_RESET_ROTATION);

	ADD_SIGNAL(MethodInfo("reference_frame_changed"));
	ADD_SIGNAL(MethodInfo("interface_added", PropertyInfo(Variant::STRING_NAME, "interface_name")));
	ADD_SIGNAL(MethodInfo("interface_removed", PropertyInfo(Variant::STRING_NAME, "interface_name")));
	ADD_SIGNAL(MethodInfo("tracker_added", PropertyInfo(Variant::STRING_NAME, "tracker_name"), PropertyInfo(Variant::INT, "type")));
	ADD_SIGNAL(MethodInfo("tracker_updated", PropertyInfo(Variant::STRING_NAME, "tracker_name"), PropertyInfo(Variant::INT, "type")));
	ADD_SIGNAL(MethodInfo("tracker_removed", PropertyInfo(Variant::STRING_NAME, "tracker_name"), PropertyInfo(Variant::INT, "type")));
}
