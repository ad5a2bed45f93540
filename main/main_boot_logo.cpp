// The boot splash on the main window, with the window icon and the project's clear colour.
#include "main/main.h"

#include "core/config/project_settings.h"
#include "core/os/os.h"
#include "main/boot_splash.h"
#include "servers/display/display_server.h"

void Main::setup_boot_logo() {
	const BootSplashChoice choice = choose_boot_splash();
	if (choice.image.is_valid()) {
		// provisional: RenderingServer::get_singleton()->set_boot_image_with_stretch(choice.image,
		// choice.bg_color, RenderingServer::SplashStretchMode(choice.stretch_mode),
		// choice.use_filter) once the rendering server exists.
	} else {
		// provisional: RenderingServer::get_singleton()->set_default_clear_color(choice.bg_color),
		// then set_boot_image_with_stretch(make_builtin_boot_splash(), choice.bg_color,
		// RenderingServer::SPLASH_STRETCH_MODE_DISABLED, true).
	}

	DisplayServer *display = DisplayServer::get_singleton();
	if (display && display->has_feature(DisplayServer::FEATURE_ICON) && OS::get_singleton()->get_bundle_icon_path().is_empty()) {
		display->set_icon(make_builtin_app_icon());
	}

	// provisional: RenderingServer::get_singleton()->set_default_clear_color(
	// GLOBAL_GET("rendering/environment/defaults/default_clear_color")), so the project's colour
	// is in force once the first scene draws.
}
