// ResourceSaverPNG: encoding an image as PNG into a file or a byte vector.
#include "drivers/png/resource_saver_png.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/string/vformat.h"
#include "drivers/png/png_driver_common.h"

Error ResourceSaverPNG::save_image(const String &p_path, const Ref<Image> &p_image) {
	Vector<uint8_t> buffer;
	Error err = PNGDriverCommon::image_to_png(p_image, buffer);
	ERR_FAIL_COND_V_MSG(err, err, "Can't convert image to PNG.");
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(err, err, vformat("Can't save PNG at path: '%s'.", p_path));

	file->store_buffer(buffer.ptr(), uint64_t(buffer.size()));
	if (file->get_error() != OK && file->get_error() != ERR_FILE_EOF) {
		return ERR_CANT_CREATE;
	}
	return OK;
}

Vector<uint8_t> ResourceSaverPNG::save_image_to_buffer(const Ref<Image> &p_image) {
	Vector<uint8_t> buffer;
	const Error err = PNGDriverCommon::image_to_png(p_image, buffer);
	ERR_FAIL_COND_V_MSG(err, Vector<uint8_t>(), "Can't convert image to PNG.");
	return buffer;
}

ResourceSaverPNG::ResourceSaverPNG() {
	Image::save_png_func = &save_image;
	Image::save_png_buffer_func = &save_image_to_buffer;
}
