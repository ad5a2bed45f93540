// The boot splash on the main window, with the window icon and the project's clear colour.
#include "main/main.h"

#include "core/config/project_settings.h"
#include "core/os/os.h"
#include "main/boot_splash.h"
#include "servers/display/display_server.h"
#include "servers/rendering/rendering_server.h"

void Main::setup_boot_logo() {
	RenderingServer *rendering = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rendering);

	const BootSplashChoice choice = choose_boot_splash();
	if (choice.image.is_valid()) {
		rendering->set_boot_image_with_stretch(choice.image, choice.bg_color, RenderingServer::SplashStretchMode(choice.stretch_mode), choice.use_filter);
	} else {
		// The built-in splash is drawn for its own size: the project's stretch and filter
		// settings are meant for the project's picture.
		const Ref<Image> splash = make_builtin_boot_splash();
		rendering->set_default_clear_color(choice.bg_color);
		rendering->set_boot_image_with_stretch(splash, choice.bg_color, RenderingServer::SPLASH_STRETCH_MODE_DISABLED, true);
	}

	DisplayServer *display = DisplayServer::get_singleton();
	if (display && display->has_feature(DisplayServer::FEATURE_ICON) && OS::get_singleton()->get_bundle_icon_path().is_empty()) {
		display->set_icon(make_builtin_app_icon());
	}

	// The splash background was only for the splash: the first scene draws on the project's colour.
	rendering->set_default_clear_color(ProjectSettings::get_singleton()->get_setting("rendering/environment/defaults/default_clear_color", Color(0.3, 0.3, 0.3, 1)));
}
