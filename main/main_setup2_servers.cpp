// The server helpers of the second set-up phase and of shut-down: the text server choice, the
// physics servers, the display pair and the theme database, and the undo of the first servers
// when no display can be created.
#include "main/main.h"

#include "core/config/project_settings.h"
#include "core/extension/qnextension_manager.h"
#include "core/input/input.h"
#include "core/string/vformat.h"
#include "main/main_internal.h"
#include "servers/display/display_server.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "servers/register_server_types.h"
#include "servers/rendering/rendering_server.h"
#include "servers/text/text_server.h"

#include <bit>

Error Main::_choose_text_server() {
	const String setting = "internationalization/rendering/text_driver";
	main_global_def(Variant::STRING, setting, "", PROPERTY_HINT_NONE, "", true);

	// The dummy server is never offered as a choice.
	String options;
	for (int i = 0; i < text_server_manager->get_interface_count(); i++) {
		const String name = text_server_manager->get_interface(i)->get_name();
		if (name == "Dummy") {
			continue;
		}
		if (!options.is_empty()) {
			options += ",";
		}
		options += name;
	}
	ProjectSettings::get_singleton()->set_custom_property_info(PropertyInfo(Variant::STRING, setting, PROPERTY_HINT_ENUM, options));

	if (text_driver.is_empty()) {
		text_driver = main_setting(setting);
	}
	if (!text_driver.is_empty()) {
		for (int i = 0; i < text_server_manager->get_interface_count(); i++) {
			if (text_server_manager->get_interface(i)->get_name() == text_driver) {
				text_driver_idx = i;
				break;
			}
		}
	}
	if (text_driver_idx < 0) {
		// The server with the most features wins; a later one wins a tie.
		int best = -1;
		for (int i = 0; i < text_server_manager->get_interface_count(); i++) {
			const int count = std::popcount((uint64_t)text_server_manager->get_interface(i)->get_features());
			if (count >= best) {
				best = count;
				text_driver_idx = i;
			}
		}
	}
	if (text_driver_idx < 0) {
		main_report_error("setup2", "Method/function failed. Returning: ERR_CANT_CREATE", "TextServer: Unable to create TextServer interface.");
		return ERR_CANT_CREATE;
	}
	const Ref<TextServer> chosen = text_server_manager->get_interface(text_driver_idx);
	text_server_manager->set_primary_interface(chosen);
	if (chosen->has_feature(TextServer::FEATURE_USE_SUPPORT_DATA)) {
		chosen->load_support_data("res://" + chosen->get_support_data_filename());
	}
	return OK;
}

void Main::_setup2_display_failed() {
	QNExtensionManager::get_singleton()->deinitialize_extensions(QNExtension::INITIALIZATION_LEVEL_SERVERS);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
	unregister_server_types();
	// The navigation managers were created with the other managers; nothing else would free them.
	NavigationServer2DManager::finalize_server_manager();
	NavigationServer3DManager::finalize_server_manager();
	if (input) {
		memdelete(input);
		input = nullptr;
	}
	if (text_server_manager) {
		memdelete(text_server_manager);
		text_server_manager = nullptr;
	}
	if (physics_server_3d_manager) {
		memdelete(physics_server_3d_manager);
		physics_server_3d_manager = nullptr;
	}
	if (physics_server_2d_manager) {
		memdelete(physics_server_2d_manager);
		physics_server_2d_manager = nullptr;
	}
}

void Main::initialize_physics() {
	const String name_3d = PhysicsServer3DManager::setting_property_name;
	physics_server_3d = physics_server_3d_manager->new_server(main_setting(name_3d));
	if (!physics_server_3d) {
		physics_server_3d = physics_server_3d_manager->new_default_server();
	}
	if (!physics_server_3d) {
		main_report_warning("initialize_physics", vformat("Falling back to dummy PhysicsServer3D; 3D physics functionality will be disabled. If this is intended, set the %s project setting to Dummy.", name_3d));
		physics_server_3d = memnew(PhysicsServer3DDummy);
	}
	physics_server_3d->init();

	const String name_2d = PhysicsServer2DManager::setting_property_name;
	physics_server_2d = physics_server_2d_manager->new_server(main_setting(name_2d));
	if (!physics_server_2d) {
		physics_server_2d = physics_server_2d_manager->new_default_server();
	}
	if (!physics_server_2d) {
		main_report_warning("initialize_physics", vformat("Falling back to dummy PhysicsServer2D; 2D physics functionality will be disabled. If this is intended, set the %s project setting to Dummy.", name_2d));
		physics_server_2d = memnew(PhysicsServer2DDummy);
	}
	physics_server_2d->init();
}

void Main::finalize_physics() {
	if (physics_server_3d) {
		physics_server_3d->finish();
		memdelete(physics_server_3d);
		physics_server_3d = nullptr;
	}
	if (physics_server_2d) {
		physics_server_2d->finish();
		memdelete(physics_server_2d);
		physics_server_2d = nullptr;
	}
}

void Main::finalize_display() {
	if (rendering_server) {
		rendering_server->finish();
		memdelete(rendering_server);
		rendering_server = nullptr;
	}
	if (display_server) {
		memdelete(display_server);
		display_server = nullptr;
	}
}

void Main::initialize_theme_db() {
	theme_db = memnew(ThemeDB);
}

void Main::finalize_theme_db() {
	if (theme_db) {
		memdelete(theme_db);
		theme_db = nullptr;
	}
}
