// PhysicsServer2DManager: registration of the 2D engines, the choice of the default, the engine
// choice setting's hint and the creation of servers.
#include "servers/physics_2d/physics_server_2d.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"

PhysicsServer2DManager *PhysicsServer2DManager::singleton = nullptr;
const String PhysicsServer2DManager::setting_property_name = "physics/2d/physics_engine";

void PhysicsServer2DManager::on_servers_changed() {
	// Newest first, after the "DEFAULT" choice that names no engine.
	String hint_text = "DEFAULT";
	for (int i = get_servers_count() - 1; 0 <= i; --i) {
		hint_text += "," + get_server_name(i);
	}
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (!ps) {
		return;
	}
	ps->set_custom_property_info(PropertyInfo(Variant::STRING, setting_property_name, PROPERTY_HINT_ENUM, hint_text));
	ps->set_restart_if_changed(setting_property_name, true);
	ps->set_as_basic(setting_property_name, true);
}

void PhysicsServer2DManager::register_server(const String &p_name, const Callable &p_create_callback) {
	// The callable is only checked when a server is asked of it.
	ERR_FAIL_COND(find_server_id(p_name) != -1);
	physics_2d_servers.push_back({ p_name, p_create_callback });
	on_servers_changed();
}

void PhysicsServer2DManager::set_default_server(const String &p_name, int p_priority) {
	const int id = find_server_id(p_name);
	ERR_FAIL_COND(id == -1);
	// Strictly higher only: of two equal proposals the first stays.
	if (default_server_priority < p_priority) {
		default_server_id = id;
		default_server_priority = p_priority;
	}
}

int PhysicsServer2DManager::find_server_id(const String &p_name) {
	for (int i = physics_2d_servers.size() - 1; 0 <= i; --i) {
		if (p_name == physics_2d_servers[i].name) {
			return i;
		}
	}
	return -1;
}

int PhysicsServer2DManager::get_servers_count() {
	return physics_2d_servers.size();
}

String PhysicsServer2DManager::get_server_name(int p_id) {
	ERR_FAIL_INDEX_V(p_id, get_servers_count(), "");
	return physics_2d_servers[p_id].name;
}

PhysicsServer2D *PhysicsServer2DManager::new_default_server() {
	if (default_server_id == -1) {
		return nullptr;
	}
	Variant ret;
	Callable::CallError ce;
	physics_2d_servers[default_server_id].create_callback.callp(nullptr, 0, ret, ce);
	ERR_FAIL_COND_V(ce.error != Callable::CallError::CALL_OK, nullptr);
	// Anything but a live 2D server counts as no server.
	return Object::cast_to<PhysicsServer2D>(ret.get_validated_object());
}

PhysicsServer2D *PhysicsServer2DManager::new_server(const String &p_name) {
	const int id = find_server_id(p_name);
	if (id == -1) {
		return nullptr;
	}
	Variant ret;
	Callable::CallError ce;
	physics_2d_servers[id].create_callback.callp(nullptr, 0, ret, ce);
	ERR_FAIL_COND_V(ce.error != Callable::CallError::CALL_OK, nullptr);
	return Object::cast_to<PhysicsServer2D>(ret.get_validated_object());
}

void PhysicsServer2DManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("register_server", "name", "create_callback"), &PhysicsServer2DManager::register_server);
	ClassDB::bind_method(D_METHOD("set_default_server", "name", "priority"), &PhysicsServer2DManager::set_default_server);
}

PhysicsServer2DManager::PhysicsServer2DManager() {
	singleton = this;
}

PhysicsServer2DManager::~PhysicsServer2DManager() {
	singleton = nullptr;
	physics_2d_servers.clear();
}
