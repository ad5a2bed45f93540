// PhysicsServer3DRenderingServerHandler: forwards each mesh write to the script's override and
// says once per method and process when nobody overrides it.
#include "servers/physics_3d/physics_server_3d.h"

#include "core/object/class_db.h"
#include "core/object/script_instance.h"

#include <atomic>

bool PhysicsServer3DRenderingServerHandler::_call_override(const StringName &p_method, const Variant **p_args, int p_argcount) {
	// provisional: a native extension's implementation is looked up through the object's virtual
	// table once extension virtual calls are wired; scripts answer until then.
	ScriptInstance *instance = get_script_instance();
	if (!instance) {
		return false;
	}
	Callable::CallError error;
	instance->callp(p_method, p_args, p_argcount, error);
	return error.error == Callable::CallError::CALL_OK;
}

// One flag per method, shared by every handler: a missing override is said once, not per vertex.
static void _report_missing_once(std::atomic<bool> &r_reported, const char *p_function, const String &p_class, const char *p_method) {
	if (!r_reported.exchange(true)) {
		_err_print_error(p_function, "servers/physics_3d/physics_server_3d.h", __LINE__, "Required virtual method " + p_class + "::" + p_method + " must be overridden before calling.");
	}
}

void PhysicsServer3DRenderingServerHandler::set_vertex(int p_vertex_id, const Vector3 &p_vertex) {
	const Variant id = p_vertex_id;
	const Variant vertex = p_vertex;
	const Variant *args[2] = { &id, &vertex };
	if (!_call_override("_set_vertex", args, 2)) {
		static std::atomic<bool> reported{ false };
		_report_missing_once(reported, "_qnvirtual__set_vertex_call", get_class(), "_set_vertex");
	}
}

void PhysicsServer3DRenderingServerHandler::set_normal(int p_vertex_id, const Vector3 &p_normal) {
	const Variant id = p_vertex_id;
	const Variant normal = p_normal;
	const Variant *args[2] = { &id, &normal };
	if (!_call_override("_set_normal", args, 2)) {
		static std::atomic<bool> reported{ false };
		_report_missing_once(reported, "_qnvirtual__set_normal_call", get_class(), "_set_normal");
	}
}

void PhysicsServer3DRenderingServerHandler::set_aabb(const AABB &p_aabb) {
	const Variant aabb = p_aabb;
	const Variant *args[1] = { &aabb };
	if (!_call_override("_set_aabb", args, 1)) {
		static std::atomic<bool> reported{ false };
		_report_missing_once(reported, "_qnvirtual__set_aabb_call", get_class(), "_set_aabb");
	}
}

void PhysicsServer3DRenderingServerHandler::_bind_methods() {
	MethodInfo set_vertex_info("_set_vertex", PropertyInfo(Variant::INT, "vertex_id"), PropertyInfo(Variant::VECTOR3, "vertex"));
	set_vertex_info.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED;
	// The argument names go along too: without them the class database warns at binding.
	ClassDB::add_virtual_method(get_class_static(), set_vertex_info, true, { "vertex_id", "vertex" });
	MethodInfo set_normal_info("_set_normal", PropertyInfo(Variant::INT, "vertex_id"), PropertyInfo(Variant::VECTOR3, "normal"));
	set_normal_info.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED;
	ClassDB::add_virtual_method(get_class_static(), set_normal_info, true, { "vertex_id", "normal" });
	MethodInfo set_aabb_info("_set_aabb", PropertyInfo(Variant::AABB, "aabb"));
	set_aabb_info.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED;
	ClassDB::add_virtual_method(get_class_static(), set_aabb_info, true, { "aabb" });

	ClassDB::bind_method(D_METHOD("set_vertex", "vertex_id", "vertex"), &PhysicsServer3DRenderingServerHandler::set_vertex);
	ClassDB::bind_method(D_METHOD("set_normal", "vertex_id", "normal"), &PhysicsServer3DRenderingServerHandler::set_normal);
	ClassDB::bind_method(D_METHOD("set_aabb", "aabb"), &PhysicsServer3DRenderingServerHandler::set_aabb);
}
