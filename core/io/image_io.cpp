// Image: loading files through the image loader registry, saving and decoding through the codec
// hooks, the stored dictionary form, and adopting another image's contents.
#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/io/image_loader.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/string/vformat.h"

// --- Files ---

// An exported project keeps only the imported form of a "res://" image, so reading the source
// file works in the editor and fails later: worth a warning, not a refusal.
#define WARN_IF_IMPORTED_RESOURCE(m_path)                                                                                                                                                                         \
	if (m_path.begins_with("res://") && ResourceLoader::exists(m_path)) {                                                                                                                                          \
		WARN_PRINT(vformat("Loaded resource as image file, this will not work on export: '%s'. Instead, import the image file as an Image resource and load it normally as a resource.", m_path)); \
	}

Error Image::load(const String &p_path) {
	const String path = ResourceUID::ensure_path(p_path);
	WARN_IF_IMPORTED_RESOURCE(path);
	return ImageLoader::load_image(path, this);
}

Ref<Image> Image::load_from_file(const String &p_path) {
	const String path = ResourceUID::ensure_path(p_path);
	WARN_IF_IMPORTED_RESOURCE(path);
	Ref<Image> image;
	image.instantiate();
	const Error err = ImageLoader::load_image(path, image);
	ERR_FAIL_COND_V_MSG(err != OK, Ref<Image>(), vformat("Failed to load image. Error %d", err));
	return image;
}

// --- Saving: a missing codec is not an error of the caller, so it is silent ---

Error Image::save_png(const String &p_path) const {
	if (!save_png_func) {
		return ERR_UNAVAILABLE;
	}
	return save_png_func(p_path, Ref<Image>((Image *)this));
}

Error Image::save_jpg(const String &p_path, float p_quality) const {
	if (!save_jpg_func) {
		return ERR_UNAVAILABLE;
	}
	return save_jpg_func(p_path, Ref<Image>((Image *)this), p_quality);
}

Error Image::save_exr(const String &p_path, bool p_grayscale) const {
	if (!save_exr_func) {
		return ERR_UNAVAILABLE;
	}
	return save_exr_func(p_path, Ref<Image>((Image *)this), p_grayscale);
}

Error Image::save_dds(const String &p_path) const {
	if (!save_dds_func) {
		return ERR_UNAVAILABLE;
	}
	return save_dds_func(p_path, Ref<Image>((Image *)this));
}

Error Image::save_webp(const String &p_path, bool p_lossy, float p_quality) const {
	if (!save_webp_func) {
		return ERR_UNAVAILABLE;
	}
	ERR_FAIL_COND_V_MSG(p_lossy && !(0.0f <= p_quality && p_quality <= 1.0f), ERR_INVALID_PARAMETER, vformat("The WebP lossy quality was set to %f, which is not valid. WebP lossy quality must be between 0.0 and 1.0 (inclusive).", p_quality));
	return save_webp_func(p_path, Ref<Image>((Image *)this), p_lossy, p_quality);
}

Vector<uint8_t> Image::save_png_to_buffer() const {
	if (!save_png_buffer_func) {
		return Vector<uint8_t>();
	}
	return save_png_buffer_func(Ref<Image>((Image *)this));
}

Vector<uint8_t> Image::save_jpg_to_buffer(float p_quality) const {
	if (!save_jpg_buffer_func) {
		return Vector<uint8_t>();
	}
	return save_jpg_buffer_func(Ref<Image>((Image *)this), p_quality);
}

Vector<uint8_t> Image::save_exr_to_buffer(bool p_grayscale) const {
	if (!save_exr_buffer_func) {
		return Vector<uint8_t>();
	}
	return save_exr_buffer_func(Ref<Image>((Image *)this), p_grayscale);
}

Vector<uint8_t> Image::save_dds_to_buffer() const {
	if (!save_dds_buffer_func) {
		return Vector<uint8_t>();
	}
	return save_dds_buffer_func(Ref<Image>((Image *)this));
}

Vector<uint8_t> Image::save_webp_to_buffer(bool p_lossy, float p_quality) const {
	if (!save_webp_buffer_func) {
		return Vector<uint8_t>();
	}
	ERR_FAIL_COND_V_MSG(p_lossy && !(0.0f <= p_quality && p_quality <= 1.0f), Vector<uint8_t>(), vformat("The WebP lossy quality was set to %f, which is not valid. WebP lossy quality must be between 0.0 and 1.0 (inclusive).", p_quality));
	return save_webp_buffer_func(Ref<Image>((Image *)this), p_lossy, p_quality);
}

// --- Decoding bytes in memory ---

Error Image::_load_from_buffer(const Vector<uint8_t> &p_array, ImageMemLoadFunc p_loader) {
	const int64_t buffer_size = p_array.size();
	ERR_FAIL_COND_V(buffer_size == 0, ERR_INVALID_PARAMETER);
	ERR_FAIL_NULL_V(p_loader, ERR_INVALID_PARAMETER);
	// The decoders take an int count; a larger buffer cannot be a valid file for them.
	ERR_FAIL_COND_V(buffer_size > INT32_MAX, ERR_INVALID_PARAMETER);

	const Ref<Image> image = p_loader(p_array.ptr(), int(buffer_size));
	ERR_FAIL_COND_V(image.is_null(), ERR_PARSE_ERROR);

	copy_internals_from(image);
	return OK;
}

Error Image::load_png_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_from_buffer(p_array, _png_mem_loader_func);
}

Error Image::load_jpg_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_from_buffer(p_array, _jpg_mem_loader_func);
}

Error Image::load_webp_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_from_buffer(p_array, _webp_mem_loader_func);
}

Error Image::load_tga_from_buffer(const Vector<uint8_t> &p_array) {
	ERR_FAIL_NULL_V_MSG(_tga_mem_loader_func, ERR_UNAVAILABLE, "The TGA module isn't enabled. Recompile the editor or export template binary with the TGA module enabled.");
	return _load_from_buffer(p_array, _tga_mem_loader_func);
}

Error Image::load_bmp_from_buffer(const Vector<uint8_t> &p_array) {
	ERR_FAIL_NULL_V_MSG(_bmp_mem_loader_func, ERR_UNAVAILABLE, "The BMP module isn't enabled. Recompile the editor or export template binary with the BMP module enabled.");
	return _load_from_buffer(p_array, _bmp_mem_loader_func);
}

Error Image::load_ktx_from_buffer(const Vector<uint8_t> &p_array) {
	ERR_FAIL_NULL_V_MSG(_ktx_mem_loader_func, ERR_UNAVAILABLE, "The KTX module isn't enabled. Recompile the editor or export template binary with the KTX module enabled.");
	return _load_from_buffer(p_array, _ktx_mem_loader_func);
}

Error Image::load_dds_from_buffer(const Vector<uint8_t> &p_array) {
	ERR_FAIL_NULL_V_MSG(_dds_mem_loader_func, ERR_UNAVAILABLE, "The DDS module isn't enabled. Recompile the editor or export template binary with the DDS module enabled.");
	return _load_from_buffer(p_array, _dds_mem_loader_func);
}

Error Image::load_exr_from_buffer(const Vector<uint8_t> &p_array) {
	ERR_FAIL_NULL_V_MSG(_exr_mem_loader_func, ERR_UNAVAILABLE, "The TinyEXR module isn't enabled. Recompile the editor or export template binary with the TinyEXR module enabled.");
	return _load_from_buffer(p_array, _exr_mem_loader_func);
}

Error Image::load_svg_from_buffer(const Vector<uint8_t> &p_array, float p_scale) {
	ERR_FAIL_NULL_V_MSG(_svg_scalable_mem_loader_func, ERR_UNAVAILABLE, "The SVG module isn't enabled. Recompile the editor or export template binary with the SVG module enabled.");
	const int64_t buffer_size = p_array.size();
	ERR_FAIL_COND_V(buffer_size == 0, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(buffer_size > INT32_MAX, ERR_INVALID_PARAMETER);

	const Ref<Image> image = _svg_scalable_mem_loader_func(p_array.ptr(), int(buffer_size), p_scale);
	ERR_FAIL_COND_V(image.is_null(), ERR_PARSE_ERROR);

	copy_internals_from(image);
	return OK;
}

Error Image::load_svg_from_string(const String &p_svg_str, float p_scale) {
	return load_svg_from_buffer(p_svg_str.to_utf8_buffer(), p_scale);
}

Image::Image(const uint8_t *p_mem_png_jpg, int p_len) {
	// Each decoder that does not recognise the bytes returns null, which copy_internals_from
	// reports; the next one is tried only while nothing was decoded.
	if (_png_mem_loader_func) {
		copy_internals_from(_png_mem_loader_func(p_mem_png_jpg, p_len));
	}
	if (is_empty() && _jpg_mem_loader_func) {
		copy_internals_from(_jpg_mem_loader_func(p_mem_png_jpg, p_len));
	}
	if (is_empty() && _webp_mem_loader_func) {
		copy_internals_from(_webp_mem_loader_func(p_mem_png_jpg, p_len));
	}
}

void Image::copy_internals_from(const Ref<Image> &p_image) {
	ERR_FAIL_COND_MSG(p_image.is_null(), "Cannot copy image internals: invalid Image object.");
	_copy_internals_from(*p_image.ptr());
}

// --- The stored dictionary form ---

Dictionary Image::_get_data() const {
	Dictionary d;
	d["width"] = width;
	d["height"] = height;
	d["format"] = get_format_name(format);
	d["mipmaps"] = mipmaps;
	d["data"] = data;
	return d;
}

void Image::_set_data(const Dictionary &p_data) {
	// The dictionary comes from files and scripts: every value is checked before the image
	// changes, and the size check of initialize_data is what keeps the buffer consistent.
	ERR_FAIL_COND(!p_data.has("width"));
	ERR_FAIL_COND(!p_data.has("height"));
	ERR_FAIL_COND(!p_data.has("format"));
	ERR_FAIL_COND(!p_data.has("mipmaps"));
	ERR_FAIL_COND(!p_data.has("data"));

	const int64_t dwidth = p_data["width"];
	const int64_t dheight = p_data["height"];
	const String dformat = p_data["format"];
	const bool dmipmaps = p_data["mipmaps"];
	const Vector<uint8_t> ddata = p_data["data"];

	Format ddformat = FORMAT_MAX;
	for (int i = 0; i < FORMAT_MAX; i++) {
		if (dformat == get_format_name(Format(i))) {
			ddformat = Format(i);
			break;
		}
	}
	ERR_FAIL_COND(ddformat == FORMAT_MAX);

	// A size that does not even fit the int fields would otherwise wrap into a small, valid one.
	const bool size_overflows = dwidth < INT32_MIN || dwidth > INT32_MAX || dheight < INT32_MIN || dheight > INT32_MAX;
	ERR_FAIL_COND(size_overflows);

	initialize_data(int(dwidth), int(dheight), dmipmaps, ddformat, ddata);
}
