// NavigationServer2DManager: registration, default selection, the engine-selection setting and the creation of the
// 2D navigation server.
#include "servers/navigation_2d/navigation_server_2d_manager.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_2d/navigation_server_2d_dummy.h"

void NavigationServer2DManager::on_servers_changed() {
	ERR_FAIL_NULL(ProjectSettings::get_singleton());
	engines.publish_choices(setting_property_name);
}

void NavigationServer2DManager::register_server(const String &p_name, const Callable &p_create_callback) {
	ERR_FAIL_COND(find_server_id(p_name) != -1);
	engines.add(p_name, p_create_callback);
	on_servers_changed();
}

void NavigationServer2DManager::set_default_server(const String &p_name, int p_priority) {
	const int id = find_server_id(p_name);
	ERR_FAIL_COND(id == -1);
	engines.propose_default(id, p_priority);
}

int NavigationServer2DManager::find_server_id(const String &p_name) const {
	return engines.find(p_name);
}

String NavigationServer2DManager::get_server_name(int p_id) const {
	ERR_FAIL_INDEX_V(p_id, get_servers_count(), String());
	return engines.get_name(p_id);
}

NavigationServer2D *NavigationServer2DManager::_create_server(int p_id) const {
	Callable::CallError ce;
	const Variant ret = engines.create(p_id, ce);
	ERR_FAIL_COND_V(ce.error != Callable::CallError::CALL_OK, nullptr);
	// An object of another kind counts as no server; the caller falls back to the next choice.
	return Object::cast_to<NavigationServer2D>(ret.get_validated_object());
}

NavigationServer2D *NavigationServer2DManager::new_default_server() const {
	if (engines.get_default_id() == -1) {
		return nullptr;
	}
	return _create_server(engines.get_default_id());
}

NavigationServer2D *NavigationServer2DManager::new_server(const String &p_name) const {
	const int id = find_server_id(p_name);
	if (id == -1) {
		return nullptr;
	}
	return _create_server(id);
}

void NavigationServer2DManager::initialize_server_manager() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = memnew(NavigationServer2DManager);
}

void NavigationServer2DManager::finalize_server_manager() {
	ERR_FAIL_NULL(singleton);
	memdelete(singleton);
	singleton = nullptr;
}

void NavigationServer2DManager::initialize_server() {
	ERR_FAIL_COND(navigation_server_2d != nullptr);
	ERR_FAIL_NULL(singleton);
	// "DEFAULT" names no registration, so it leads on to the default implementation.
	const String chosen = ProjectSettings::get_singleton() ? String(ProjectSettings::get_singleton()->get_setting_with_override(setting_property_name)) : String();
	NavigationServer2D *server = singleton->new_server(chosen);
	if (server == nullptr) {
		server = singleton->new_default_server();
	}
	if (server == nullptr) {
		if (is_print_verbose_enabled()) {
			WARN_PRINT("Failed to initialize NavigationServer2D. Fall back to dummy server.");
		}
		server = memnew(NavigationServer2DDummy);
	}
	navigation_server_2d = server;
	navigation_server_2d->init();
}

void NavigationServer2DManager::finalize_server() {
	ERR_FAIL_NULL(navigation_server_2d);
	navigation_server_2d->finish();
	memdelete(navigation_server_2d);
	navigation_server_2d = nullptr;
}

NavigationServer2D *NavigationServer2DManager::create_dummy_server_callback() {
	return memnew(NavigationServer2DDummy);
}

void NavigationServer2DManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("register_server", "name", "create_callback"), &NavigationServer2DManager::register_server);
	ClassDB::bind_method(D_METHOD("set_default_server", "name", "priority"), &NavigationServer2DManager::set_default_server);
}
