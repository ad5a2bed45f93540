// Registration of the drivers' types: the PNG loader and saver at the core stage.
#include "drivers/register_driver_types.h"

#include "core/io/image_loader.h"
#include "drivers/png/image_loader_png.h"
#include "drivers/png/resource_saver_png.h"

namespace {

// Held from registration to unregistration.
Ref<ImageLoaderPNG> image_loader_png;
Ref<ResourceSaverPNG> resource_saver_png;

} // namespace

void register_core_driver_types() {
	image_loader_png.instantiate();
	ImageLoader::add_image_format_loader(image_loader_png);

	resource_saver_png.instantiate();
	// provisional: ResourceSaver::add_resource_format_saver(resource_saver_png) once the saver
	// registry and ResourceSaverPNG's saver base exist.
}

void unregister_core_driver_types() {
	if (image_loader_png.is_valid()) {
		ImageLoader::remove_image_format_loader(image_loader_png);
		image_loader_png.unref();
	}
	// provisional: ResourceSaver::remove_resource_format_saver(resource_saver_png) first.
	resource_saver_png.unref();
}

void register_driver_types() {
}

void unregister_driver_types() {
}
