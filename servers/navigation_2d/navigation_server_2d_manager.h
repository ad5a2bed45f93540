// NavigationServer2DManager: the registry of 2D navigation server implementations by name, and the creation of the
// one 2D navigation server at start-up.
#pragma once

#include "core/object/object.h"
#include "core/templates/vector.h"
#include "core/variant/callable.h"
#include "servers/server_engine_registry.h"

class NavigationServer2D;

// Start-up order: initialize_server_manager, then registrations ("Dummy" first, then the modules'
// implementations), then initialize_server; shutdown runs finalize_server, then
// finalize_server_manager. Registrations made after initialize_server only extend the choices
// offered for the next start.
class NavigationServer2DManager : public Object {
	QNCLASS(NavigationServer2DManager, Object);

	ServerEngineRegistry engines;

	static inline NavigationServer2DManager *singleton = nullptr;
	static inline NavigationServer2D *navigation_server_2d = nullptr;

	// Republishes the registered names as the choices of the engine-selection setting.
	void on_servers_changed();
	// The entry's server, or null when the callable fails or answers anything but a 2D server.
	NavigationServer2D *_create_server(int p_id) const;

protected:
	static void _bind_methods();

public:
	static constexpr const char *setting_property_name = "navigation/2d/navigation_engine";

	static void initialize_server_manager();
	static void finalize_server_manager();
	static NavigationServer2DManager *get_singleton() { return singleton; }

	// Creates the server the project setting names, else the default, else the dummy, and
	// calls its init.
	static void initialize_server();
	static void finalize_server();
	static NavigationServer2D *create_dummy_server_callback();

	void register_server(const String &p_name, const Callable &p_create_callback);
	// The earlier of two calls with equal priorities keeps the default.
	void set_default_server(const String &p_name, int p_priority);
	// The id of the newest entry with this exact name, or -1.
	int find_server_id(const String &p_name) const;
	int get_servers_count() const { return engines.size(); }
	String get_server_name(int p_id) const;
	NavigationServer2D *new_default_server() const;
	// Null, silently, for a name that is not registered.
	NavigationServer2D *new_server(const String &p_name) const;
};
