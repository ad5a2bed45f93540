// PhysicsServer3DRenderingServerHandler: forwards each mesh write to the script's override and
// says once per method and process when nobody overrides it.
#include "servers/physics_3d/physics_server_3d.h"

#include "core/object/class_db.h"
#include "core/object/script_instance.h"

#include <atomic>

namespace {

// Where the handler's overridable methods are declared, as reports name it.
constexpr const char *DECLARATION_FILE = "servers/physics_3d/physics_server_3d.h";

} // namespace

void PhysicsServer3DRenderingServerHandler::set_vertex(int p_vertex_id, const Vector3 &p_vertex) {
	const Variant id = p_vertex_id;
	const Variant vertex = p_vertex;
	const Variant *args[2] = { &id, &vertex };
	Variant ret;
	if (!_call_script_override("_set_vertex", args, 2, ret)) {
		static std::atomic<bool> reported{ false };
		_report_required_virtual_once(reported, "_set_vertex", "_qnvirtual__set_vertex_call", DECLARATION_FILE, __LINE__);
	}
}

void PhysicsServer3DRenderingServerHandler::set_normal(int p_vertex_id, const Vector3 &p_normal) {
	const Variant id = p_vertex_id;
	const Variant normal = p_normal;
	const Variant *args[2] = { &id, &normal };
	Variant ret;
	if (!_call_script_override("_set_normal", args, 2, ret)) {
		static std::atomic<bool> reported{ false };
		_report_required_virtual_once(reported, "_set_normal", "_qnvirtual__set_normal_call", DECLARATION_FILE, __LINE__);
	}
}

void PhysicsServer3DRenderingServerHandler::set_aabb(const AABB &p_aabb) {
	const Variant aabb = p_aabb;
	const Variant *args[1] = { &aabb };
	Variant ret;
	if (!_call_script_override("_set_aabb", args, 1, ret)) {
		static std::atomic<bool> reported{ false };
		_report_required_virtual_once(reported, "_set_aabb", "_qnvirtual__set_aabb_call", DECLARATION_FILE, __LINE__);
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
