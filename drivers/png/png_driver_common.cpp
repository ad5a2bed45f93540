// PNGDriverCommon: PNG decoding and encoding over libpng's simplified interface (png_image).
#include "drivers/png/png_driver_common.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"

#include <png.h>

#include <cstring>

namespace {

// The libpng format flags that do not change the channel count: linear, colour map, BGR and
// alpha-first. Clearing them leaves one of the four 8-bit layouts.
constexpr png_uint_32 PNG_LAYOUT_FLAGS = 0x3C;

// Reports libpng's message when its result carries the error bit; a warning alone stays silent.
// The editor meets many files with a known-bad sRGB profile, which libpng handles fine.
void check_error(const png_image &p_image) {
	if (!(p_image.warning_or_error & PNG_IMAGE_ERROR)) {
		return;
	}
	const Engine *engine = Engine::get_singleton();
	if (engine && engine->is_editor_hint() && strcmp(p_image.message, "iCCP: known incorrect sRGB profile") == 0) {
		return;
	}
	_err_print_error("check_error", __FILE__, __LINE__, p_image.message, false, ERR_HANDLER_WARNING);
}

} // namespace

namespace PNGDriverCommon {

Error png_to_image(const uint8_t *p_source, size_t p_size, bool p_force_linear, Ref<Image> p_image) {
	png_image png_img;
	memset(&png_img, 0, sizeof(png_img));
	png_img.version = PNG_IMAGE_VERSION;

	bool success = png_image_begin_read_from_memory(&png_img, p_source, p_size);
	check_error(png_img);
	ERR_FAIL_COND_V(!success, ERR_FILE_CORRUPT);

	png_img.format &= ~PNG_LAYOUT_FLAGS;
	Image::Format dest_format;
	switch (png_img.format) {
		case PNG_FORMAT_GRAY:
			dest_format = Image::FORMAT_L8;
			break;
		case PNG_FORMAT_GA:
			dest_format = Image::FORMAT_LA8;
			break;
		case PNG_FORMAT_RGB:
			dest_format = Image::FORMAT_RGB8;
			break;
		case PNG_FORMAT_RGBA:
			dest_format = Image::FORMAT_RGBA8;
			break;
		default:
			png_image_free(&png_img);
			ERR_FAIL_V_MSG(ERR_UNAVAILABLE, "Unsupported png format.");
	}

	// The header's size comes from the file: one the image could never hold is refused before the
	// pixel buffer is allocated for it.
	if (png_img.width > uint32_t(Image::MAX_WIDTH) || png_img.height > uint32_t(Image::MAX_HEIGHT) || uint64_t(png_img.width) * png_img.height > uint64_t(Image::MAX_PIXELS)) {
		png_image_free(&png_img);
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, "The PNG's size exceeds the largest image.");
	}

	if (!p_force_linear) {
		// 16-bit channels are reduced to 8 bits as sRGB-encoded values.
		png_img.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
	}

	const png_uint_32 stride = PNG_IMAGE_ROW_STRIDE(png_img);
	Vector<uint8_t> buffer;
	const Error err = buffer.resize(int64_t(PNG_IMAGE_BUFFER_SIZE(png_img, stride)));
	if (err) {
		png_image_free(&png_img);
		return err;
	}

	success = png_image_finish_read(&png_img, nullptr, buffer.ptrw(), stride, nullptr);
	check_error(png_img);
	ERR_FAIL_COND_V(!success, ERR_FILE_CORRUPT);

	p_image->set_data(int(png_img.width), int(png_img.height), false, dest_format, buffer);
	return OK;
}

Error image_to_png(const Ref<Image> &p_image, Vector<uint8_t> &r_buffer) {
	ERR_FAIL_COND_V(p_image.is_null(), ERR_INVALID_PARAMETER);
	// A private copy that shares the pixels until a conversion replaces them.
	Ref<Image> source_image;
	source_image.instantiate();
	source_image->copy_internals_from(p_image);

	if (source_image->is_compressed()) {
		source_image->decompress();
	}
	ERR_FAIL_COND_V(source_image->is_compressed(), FAILED);

	png_image png_img;
	memset(&png_img, 0, sizeof(png_img));
	png_img.version = PNG_IMAGE_VERSION;
	png_img.width = uint32_t(source_image->get_width());
	png_img.height = uint32_t(source_image->get_height());

	switch (source_image->get_format()) {
		case Image::FORMAT_L8:
			png_img.format = PNG_FORMAT_GRAY;
			break;
		case Image::FORMAT_LA8:
			png_img.format = PNG_FORMAT_GA;
			break;
		case Image::FORMAT_RGB8:
			png_img.format = PNG_FORMAT_RGB;
			break;
		case Image::FORMAT_RGBA8:
			png_img.format = PNG_FORMAT_RGBA;
			break;
		default:
			if (source_image->detect_alpha() != Image::ALPHA_NONE) {
				source_image->convert(Image::FORMAT_RGBA8);
				png_img.format = PNG_FORMAT_RGBA;
			} else {
				source_image->convert(Image::FORMAT_RGB8);
				png_img.format = PNG_FORMAT_RGB;
			}
	}

	const Vector<uint8_t> image_data = source_image->get_data();

	// libpng's upper bound for 8-bit data without a colour map.
	const uint64_t raw = uint64_t(png_img.height) * (1 + uint64_t(PNG_IMAGE_PIXEL_CHANNELS(png_img.format)) * png_img.width);
	const uint64_t compressed = raw + (raw + 7) / 8 + (raw + 63) / 64 + 11;
	const uint64_t png_size_estimate = compressed + 12 * (compressed / 8192) + 117;

	const int64_t buffer_offset = r_buffer.size();
	Error err = r_buffer.resize(buffer_offset + int64_t(png_size_estimate));
	ERR_FAIL_COND_V(err, err);

	png_alloc_size_t compressed_size = png_size_estimate;
	int success = png_image_write_to_memory(&png_img, r_buffer.ptrw() + buffer_offset, &compressed_size, 0, image_data.ptr(), 0, nullptr);
	check_error(png_img);
	if (!success) {
		// libpng tells how much it needed; only a larger figure is worth a second try. Either way a
		// failure leaves the caller's bytes as they were.
		if (compressed_size <= png_size_estimate) {
			r_buffer.resize(buffer_offset);
			ERR_FAIL_COND_V(compressed_size <= png_size_estimate, FAILED);
		}
		err = r_buffer.resize(buffer_offset + int64_t(compressed_size));
		if (err) {
			r_buffer.resize(buffer_offset);
			ERR_FAIL_COND_V(err, err);
		}
		success = png_image_write_to_memory(&png_img, r_buffer.ptrw() + buffer_offset, &compressed_size, 0, image_data.ptr(), 0, nullptr);
		check_error(png_img);
		if (!success) {
			r_buffer.resize(buffer_offset);
			ERR_FAIL_COND_V(!success, FAILED);
		}
	}

	err = r_buffer.resize(buffer_offset + int64_t(compressed_size));
	ERR_FAIL_COND_V(err, err);
	return OK;
}

} // namespace PNGDriverCommon
