// Fuzz target: PNG bytes decoded through the PNG driver, with and without linear 16-bit handling.
//
// The first byte chooses force_linear (bit 0); the rest is the PNG file. An image that decodes must
// hold exactly its pixels in one of the four 8-bit formats, and must encode and decode back to the
// same pixels.
#include "fuzz/fuzz_support.h"

#include "drivers/png/png_driver_common.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1) {
		return 0;
	}
	const bool force_linear = (p_data[0] & 1) != 0;
	Ref<Image> image;
	image.instantiate();
	const Error err = PNGDriverCommon::png_to_image(p_data + 1, p_size - 1, force_linear, image);
	if (err != OK) {
		// Nothing of a failed decode reaches the image.
		FUZZ_CHECK(image->is_empty());
		return 0;
	}
	const Image::Format format = image->get_format();
	FUZZ_CHECK(format == Image::FORMAT_L8 || format == Image::FORMAT_LA8 || format == Image::FORMAT_RGB8 || format == Image::FORMAT_RGBA8);
	FUZZ_CHECK(!image->has_mipmaps());
	FUZZ_CHECK(image->get_data().size() == int64_t(image->get_width()) * image->get_height() * Image::get_format_pixel_size(format));

	Vector<uint8_t> encoded;
	FUZZ_CHECK(PNGDriverCommon::image_to_png(image, encoded) == OK);
	Ref<Image> again;
	again.instantiate();
	FUZZ_CHECK(PNGDriverCommon::png_to_image(encoded.ptr(), size_t(encoded.size()), false, again) == OK);
	FUZZ_CHECK(again->get_format() == format);
	FUZZ_CHECK(again->get_data().size() == image->get_data().size());
	FUZZ_CHECK(memcmp(again->get_data().ptr(), image->get_data().ptr(), size_t(image->get_data().size())) == 0);
	return 0;
}
