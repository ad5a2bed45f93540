// ImageLoaderPNG: ".png" files and PNG bytes into images, and the lossless PNG packing.
#include "drivers/png/image_loader_png.h"

#include "core/error/error_macros.h"
#include "drivers/png/png_driver_common.h"

#include <cstring>

Error ImageLoaderPNG::load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	(void)p_scale; // PNG has one size.
	const uint64_t length = p_fileaccess->get_length();
	Vector<uint8_t> file_buffer;
	const Error err = file_buffer.resize(int64_t(length));
	if (err) {
		return err;
	}
	// A file handed over part-way (behind a header) holds fewer bytes than its length: only the
	// bytes really read are decoded.
	const uint64_t read = length ? p_fileaccess->get_buffer(file_buffer.ptrw(), length) : 0;
	if (read != length) {
		file_buffer.resize(read == uint64_t(-1) ? 0 : int64_t(read));
	}
	return PNGDriverCommon::png_to_image(file_buffer.ptr(), size_t(file_buffer.size()), p_flags.has_flag(FLAG_FORCE_LINEAR), p_image);
}

void ImageLoaderPNG::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("png");
}

Ref<Image> ImageLoaderPNG::load_mem_png(const uint8_t *p_png, int p_size) {
	Ref<Image> img;
	img.instantiate();
	// A negative count cannot describe any bytes.
	const Error err = p_size < 0 ? ERR_INVALID_PARAMETER : PNGDriverCommon::png_to_image(p_png, size_t(p_size), false, img);
	ERR_FAIL_COND_V(err, Ref<Image>());
	return img;
}

Ref<Image> ImageLoaderPNG::unpack_mem_png(const uint8_t *p_png, int p_size) {
	ERR_FAIL_COND_V(p_size < 4, Ref<Image>());
	ERR_FAIL_COND_V(p_png[0] != 'P' || p_png[1] != 'N' || p_png[2] != 'G' || p_png[3] != ' ', Ref<Image>());
	return load_mem_png(&p_png[4], p_size - 4);
}

Ref<Image> ImageLoaderPNG::lossless_unpack_png(const Vector<uint8_t> &p_data) {
	const int64_t p_size = p_data.size();
	ERR_FAIL_COND_V(p_size < 4, Ref<Image>());
	const uint8_t *p_png = p_data.ptr();
	ERR_FAIL_COND_V(p_png[0] != 'P' || p_png[1] != 'N' || p_png[2] != 'G' || p_png[3] != ' ', Ref<Image>());
	ERR_FAIL_COND_V(p_size - 4 > INT32_MAX, Ref<Image>());
	return load_mem_png(&p_png[4], int(p_size - 4));
}

Vector<uint8_t> ImageLoaderPNG::lossless_pack_png(const Ref<Image> &p_image) {
	Vector<uint8_t> out_buffer;
	if (out_buffer.resize(4) != OK) {
		ERR_FAIL_V(Vector<uint8_t>());
	}
	memcpy(out_buffer.ptrw(), "PNG ", 4);
	if (PNGDriverCommon::image_to_png(p_image, out_buffer) != OK) {
		ERR_FAIL_V(Vector<uint8_t>());
	}
	return out_buffer;
}

ImageLoaderPNG::ImageLoaderPNG() {
	Image::_png_mem_loader_func = load_mem_png;
	Image::_png_mem_unpacker_func = unpack_mem_png;
	Image::png_unpacker = lossless_unpack_png;
	Image::png_packer = lossless_pack_png;
}
