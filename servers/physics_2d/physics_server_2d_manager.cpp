// PhysicsServer2DManager: registration of the 2D engines, the choice of the default, the engine
// choice setting's hint and the creation of servers.
#include "servers/physics_2d/physics_server_2d.h"

#include "core/object/class_db.h"

PhysicsServer2DManager *PhysicsServer2DManager::singleton = nullptr;
const String PhysicsServer2DManager::setting_property_name = "physics/2d/physics_engine";

void PhysicsServer2DManager::on_servers_changed() {
	engines.publish_choices(setting_property_name);
}

void PhysicsServer2DManager::register_server(const String &p_name, const Callable &p_create_callback) {
	ERR_FAIL_COND(find_server_id(p_name) != -1);
	engines.add(p_name, p_create_callback);
	on_servers_changed();
}

void PhysicsServer2DManager::set_default_server(const String &p_name, int p_priority) {
	const int id = find_server_id(p_name);
	ERR_FAIL_COND(id == -1);
	engines.propose_default(id, p_priority);
}

int PhysicsServer2DManager::find_server_id(const String &p_name) {
	return engines.find(p_name);
}

int PhysicsServer2DManager::get_servers_count() {
	return engines.size();
}

String PhysicsServer2DManager::get_server_name(int p_id) {
	ERR_FAIL_INDEX_V(p_id, get_servers_count(), "");
	return engines.get_name(p_id);
}

PhysicsServer2D *PhysicsServer2DManager::new_default_server() {
	if (engines.get_default_id() == -1) {
		return nullptr;
	}
	Callable::CallError ce;
	const Variant ret = engines.create(engines.get_default_id(), ce);
	ERR_FAIL_COND_V(ce.error != Callable::CallError::CALL_OK, nullptr);
	// Anything but a live 2D server counts as no server.
	return Object::cast_to<PhysicsServer2D>(ret.get_validated_object());
}

PhysicsServer2D *PhysicsServer2DManager::new_server(const String &p_name) {
	const int id = find_server_id(p_name);
	if (id == -1) {
		return nullptr;
	}
	Callable::CallError ce;
	const Variant ret = engines.create(id, ce);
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
}
