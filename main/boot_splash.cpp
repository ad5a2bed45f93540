// The boot splash: the splash settings, the choice of picture and the built-in pictures.
#include "main/boot_splash.h"

#include "core/config/project_settings.h"
#include "core/io/image_loader.h"
#include "core/io/resource_uid.h"
#include "main/boot_splash_images.h"

namespace {

// The picture path as written, or the path a "uid://" text names; empty for an unknown id.
String resolve_splash_path(const String &p_path) {
	if (!p_path.begins_with("uid://")) {
		return p_path;
	}
	const ResourceUID *uids = ResourceUID::get_singleton();
	if (!uids) {
		return String();
	}
	const ResourceUID::ID id = uids->text_to_id(p_path);
	return uids->has_id(id) ? uids->get_id_path(id).strip_edges() : String();
}

} // namespace

BootSplashChoice choose_boot_splash() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	// Shown in the documentation, basic, not restart-if-changed, not internal.
	const bool show_image = settings->_GLOBAL_DEF("application/boot_splash/show_image", true, false, false, true);
	const int stretch_mode = settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "application/boot_splash/stretch_mode", PROPERTY_HINT_ENUM, "Disabled,Keep,Keep Width,Keep Height,Cover,Ignore"), 1, false, false, true);
	const bool use_filter = settings->_GLOBAL_DEF("application/boot_splash/use_filter", true, false, false, true);
	const String path = resolve_splash_path(settings->_GLOBAL_DEF(PropertyInfo(Variant::STRING, "application/boot_splash/image", PROPERTY_HINT_FILE, "*.png"), String(), false, false, true));

	BootSplashChoice choice;
	choice.stretch_mode = stretch_mode;
	choice.use_filter = use_filter;

	if (!show_image) {
		// Only the background colour shows.
		Ref<Image> pixel;
		pixel.instantiate();
		pixel->initialize_data(1, 1, false, Image::FORMAT_RGBA8);
		pixel->set_pixel(0, 0, Color(0, 0, 0, 0));
		choice.image = pixel;
	} else if (!path.is_empty()) {
		Ref<Image> image;
		image.instantiate();
		if (ImageLoader::load_image(path, image) == OK) {
			choice.image = image;
		} else {
			ERR_PRINT("Non-existing or invalid boot splash at '" + path + "'. " + (path.ends_with(".png") ? String() : String("The only supported format is PNG.")) + " Loading default splash.");
		}
	}

	choice.bg_color = settings->get_setting("application/boot_splash/bg_color", Color(0.14, 0.14, 0.14, 1));
	return choice;
}

Ref<Image> make_builtin_boot_splash() {
	// The decoder is given the length: reading picture bytes without a bound is never safe.
	return memnew(Image(boot_splash_png, (int)boot_splash_png_size));
}

Ref<Image> make_builtin_app_icon() {
	return memnew(Image(app_icon_png, (int)app_icon_png_size));
}
