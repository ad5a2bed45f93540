// Image: the format tables, the layout of the mipmap chain, construction, the size limits and the
// script registration.
#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

const char *Image::format_names[Image::FORMAT_MAX] = {
	"Lum8",
	"LumAlpha8",
	"Red8",
	"RedGreen",
	"RGB8",
	"RGBA8",
	"RGBA4444",
	// Shown as it has always been named, although the format has no alpha bit.
	"RGBA5551",
	"RFloat",
	"RGFloat",
	"RGBFloat",
	"RGBAFloat",
	"RHalf",
	"RGHalf",
	"RGBHalf",
	"RGBAHalf",
	"RGBE9995",
	"DXT1 RGB8",
	"DXT3 RGBA8",
	"DXT5 RGBA8",
	"RGTC Red8",
	"RGTC RedGreen8",
	"BPTC_RGBA",
	"BPTC_RGBF",
	"BPTC_RGBFU",
	"ETC",
	"ETC2_R11",
	"ETC2_R11S",
	"ETC2_RG11",
	"ETC2_RG11S",
	"ETC2_RGB8",
	"ETC2_RGBA8",
	"ETC2_RGB8A1",
	"ETC2_RA_AS_RG",
	"FORMAT_DXT5_RA_AS_RG",
	"ASTC_4x4",
	"ASTC_4x4_HDR",
	"ASTC_8x8",
	"ASTC_8x8_HDR",
	"R16",
	"RG16",
	"RGB16",
	"RGBA16",
	"R16Int",
	"RG16Int",
	"RGB16Int",
	"RGBA16Int",
};

namespace {

// Bytes per pixel before the shift, indexed by format; compressed formats count one byte per
// padded pixel and let the shift bring it down to their block size.
const uint8_t format_pixel_sizes[Image::FORMAT_MAX] = {
	1, 2, 1, 2, 3, 4, 2, 2, // L8 .. RGB565
	4, 8, 12, 16, // RF .. RGBAF
	2, 4, 6, 8, // RH .. RGBAH
	4, // RGBE9995
	1, 1, 1, 1, 1, 1, 1, 1, // DXT1 .. BPTC_RGBFU
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // ETC .. DXT5_RA_AS_RG
	1, 1, 1, 1, // ASTC
	2, 4, 6, 8, 2, 4, 6, 8, // R16 .. RGBA16I
};

} // namespace

// --- Format tables ---

int Image::get_format_pixel_size(Format p_format) {
	if (p_format < 0 || p_format >= FORMAT_MAX) {
		return 0;
	}
	return format_pixel_sizes[p_format];
}

int Image::get_format_pixel_rshift(Format p_format) {
	switch (p_format) {
		case FORMAT_DXT1:
		case FORMAT_RGTC_R:
		case FORMAT_ETC:
		case FORMAT_ETC2_R11:
		case FORMAT_ETC2_R11S:
		case FORMAT_ETC2_RGB8:
		case FORMAT_ETC2_RGB8A1:
			return 1;
		case FORMAT_ASTC_8x8:
			return 2;
		default:
			// ASTC 8x8 HDR keeps shift 0 on purpose: its levels reserve four times the space.
			return 0;
	}
}

int Image::get_format_block_size(Format p_format) {
	if (p_format >= FORMAT_DXT1 && p_format <= FORMAT_ASTC_4x4_HDR) {
		return 4;
	}
	if (p_format == FORMAT_ASTC_8x8 || p_format == FORMAT_ASTC_8x8_HDR) {
		return 8;
	}
	return 1;
}

void Image::get_format_min_pixel_size(Format p_format, int &r_w, int &r_h) {
	r_w = r_h = get_format_block_size(p_format);
}

bool Image::is_format_compressed(Format p_format) {
	return p_format >= FORMAT_DXT1 && p_format <= FORMAT_ASTC_8x8_HDR;
}

String Image::get_format_name(Format p_format) {
	ERR_FAIL_INDEX_V(p_format, FORMAT_MAX, String());
	return String(format_names[p_format]);
}

// --- Layout ---

namespace {

// One level of w × h: padded to whole blocks, then pixel size and shift, in 64 bits.
int64_t level_byte_size(int p_width, int p_height, Image::Format p_format) {
	const int block = Image::get_format_block_size(p_format);
	const int64_t padded_w = p_width % block ? p_width + (block - p_width % block) : p_width;
	const int64_t padded_h = p_height % block ? p_height + (block - p_height % block) : p_height;
	return (padded_w * padded_h * Image::get_format_pixel_size(p_format)) >> Image::get_format_pixel_rshift(p_format);
}

} // namespace

int Image::get_image_required_mipmaps(int p_width, int p_height, Format p_format) {
	(void)p_format; // The chain halves to 1 × 1 whatever the format's block size.
	int w = p_width;
	int h = p_height;
	int count = 0;
	while (w > 1 || h > 1) {
		w = MAX(1, w / 2);
		h = MAX(1, h / 2);
		count++;
	}
	return count;
}

int64_t Image::_get_dst_image_size(int p_width, int p_height, Format p_format, int &r_mipmaps, int p_mipmaps, int *r_mm_width, int *r_mm_height) {
	int64_t size = 0;
	int w = p_width;
	int h = p_height;
	int level = 0;
	while (true) {
		size += level_byte_size(w, h, p_format);
		if (p_mipmaps < 0 && w == 1 && h == 1) {
			break;
		}
		w = MAX(1, w >> 1);
		h = MAX(1, h >> 1);
		if (r_mm_width) {
			*r_mm_width = w;
		}
		if (r_mm_height) {
			*r_mm_height = h;
		}
		if (p_mipmaps >= 0 && level == p_mipmaps) {
			break;
		}
		level++;
	}
	r_mipmaps = level;
	return size;
}

void Image::_get_mipmap_offset_and_size(int p_mipmap, int64_t &r_offset, int &r_width, int &r_height) const {
	// Block formats never report a level smaller than one block, so walking the chain stops
	// shrinking there; the byte sizes are the same as the halving to 1 × 1 gives.
	int min_w = 1;
	int min_h = 1;
	get_format_min_pixel_size(format, min_w, min_h);
	int w = width;
	int h = height;
	int64_t offset = 0;
	for (int i = 0; i < p_mipmap; i++) {
		offset += level_byte_size(w, h, format);
		w = MAX(min_w, w / 2);
		h = MAX(min_h, h / 2);
	}
	r_offset = offset;
	r_width = w;
	r_height = h;
}

int Image::get_mipmap_count() const {
	return mipmaps ? get_image_required_mipmaps(width, height, format) : 0;
}

int64_t Image::get_mipmap_offset(int p_mipmap) const {
	ERR_FAIL_INDEX_V(p_mipmap, get_mipmap_count() + 1, -1);
	int64_t offset;
	int w;
	int h;
	_get_mipmap_offset_and_size(p_mipmap, offset, w, h);
	return offset;
}

void Image::get_mipmap_offset_and_size(int p_mipmap, int64_t &r_ofs, int64_t &r_size) const {
	int w;
	int h;
	get_mipmap_offset_size_and_dimensions(p_mipmap, r_ofs, r_size, w, h);
}

void Image::get_mipmap_offset_size_and_dimensions(int p_mipmap, int64_t &r_ofs, int64_t &r_size, int &r_w, int &r_h) const {
	int64_t offset;
	int w;
	int h;
	_get_mipmap_offset_and_size(p_mipmap, offset, w, h);
	int64_t next_offset;
	int next_w;
	int next_h;
	_get_mipmap_offset_and_size(p_mipmap + 1, next_offset, next_w, next_h);
	r_ofs = offset;
	r_size = next_offset - offset;
	r_w = w;
	r_h = h;
}

bool Image::is_size_po2() const {
	return width > 0 && height > 0 && (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

// --- Construction ---

bool Image::_check_dimensions(const char *p_function, int p_width, int p_height, Format p_format) {
	// The reports carry the condition texts of plain checks; they are spelled out here because
	// the pixel count must be taken as a 64-bit product.
	if (p_width <= 0) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_width <= 0\" is true.", vformat("The Image width specified (%d pixels) must be greater than 0 pixels.", p_width));
		return false;
	}
	if (p_height <= 0) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_height <= 0\" is true.", vformat("The Image height specified (%d pixels) must be greater than 0 pixels.", p_height));
		return false;
	}
	if (p_width > MAX_WIDTH) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_width > MAX_WIDTH\" is true.", vformat("The Image width specified (%d pixels) cannot be greater than %d pixels.", p_width, MAX_WIDTH));
		return false;
	}
	if (p_height > MAX_HEIGHT) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_height > MAX_HEIGHT\" is true.", vformat("The Image height specified (%d pixels) cannot be greater than %d pixels.", p_height, MAX_HEIGHT));
		return false;
	}
	if (int64_t(p_width) * int64_t(p_height) > MAX_PIXELS) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_width * p_height > MAX_PIXELS\" is true.", vformat("Too many pixels for Image. Maximum is %dx%d = %d pixels.", MAX_WIDTH, MAX_HEIGHT, MAX_PIXELS));
		return false;
	}
	if (p_format < 0 || p_format >= FORMAT_MAX) {
		_err_print_index_error(p_function, __FILE__, __LINE__, p_format, FORMAT_MAX, "p_format", "FORMAT_MAX", vformat("The Image format specified (%d) is out of range. See Image's Format enum.", p_format));
		return false;
	}
	return true;
}

Image::Image(int p_width, int p_height, bool p_use_mipmaps, Format p_format) {
	mipmaps = p_use_mipmaps;
	initialize_data(p_width, p_height, p_use_mipmaps, p_format);
}

Image::Image(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	mipmaps = p_use_mipmaps;
	initialize_data(p_width, p_height, p_use_mipmaps, p_format, p_data);
}

void Image::initialize_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format) {
	if (!_check_dimensions(FUNCTION_STR, p_width, p_height, p_format)) {
		return;
	}
	int levels = 0;
	const int64_t size = _get_dst_image_size(p_width, p_height, p_format, levels, p_use_mipmaps ? -1 : 0);

	// Built aside so that a failed allocation leaves the image as it was.
	Vector<uint8_t> new_data;
	ERR_FAIL_COND(new_data.resize(size) != OK);
	memset(new_data.ptrw(), 0, size);

	data = new_data;
	width = p_width;
	height = p_height;
	mipmaps = p_use_mipmaps;
	format = p_format;
}

void Image::initialize_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	if (!_check_dimensions(FUNCTION_STR, p_width, p_height, p_format)) {
		return;
	}
	int levels = 0;
	const int64_t size = _get_dst_image_size(p_width, p_height, p_format, levels, p_use_mipmaps ? -1 : 0);

	if (unlikely(p_data.size() != size)) {
		String description;
		if (!p_use_mipmaps) {
			description = "without mipmaps";
		} else {
			const int below = get_image_required_mipmaps(p_width, p_height, p_format);
			description = below == 1 ? String("with 1 mipmap") : vformat("with %d mipmaps", below);
		}
		const int pixel_size = is_format_compressed(p_format) ? 1 : get_format_pixel_size(p_format);
		const String image_text = vformat("%dx%dx%d (%s)", p_width, p_height, pixel_size, String(format_names[p_format]) + " " + description);
		ERR_FAIL_MSG(vformat("Expected Image data size of %s = %d bytes, got %d bytes instead.", image_text, size, p_data.size()));
	}

	height = p_height;
	width = p_width;
	format = p_format;
	data = p_data;
	mipmaps = p_use_mipmaps;
}

Ref<Image> Image::create_empty(int p_width, int p_height, bool p_use_mipmaps, Format p_format) {
	Ref<Image> image;
	image.instantiate();
	image->initialize_data(p_width, p_height, p_use_mipmaps, p_format);
	return image;
}

Ref<Image> Image::create_from_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	Ref<Image> image;
	image.instantiate();
	image->initialize_data(p_width, p_height, p_use_mipmaps, p_format, p_data);
	return image;
}

void Image::set_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	initialize_data(p_width, p_height, p_use_mipmaps, p_format, p_data);
}

// --- 3D texture slices ---

Image::Image3DValidateError Image::validate_3d_image(Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const Vector<Ref<Image>> &p_images) {
	int position = 0;
	int w = p_width;
	int h = p_height;
	int d = p_depth;
	const int count = p_images.size();
	while (true) {
		for (int i = 0; i < d; i++) {
			if (position < 0 || position >= count) {
				return VALIDATE_3D_ERR_MISSING_IMAGES;
			}
			const Ref<Image> &slice = p_images[position];
			if (slice.is_null() || slice->is_empty()) {
				return VALIDATE_3D_ERR_EMPTY_IMAGE;
			}
			if (slice->get_format() != p_format) {
				return VALIDATE_3D_ERR_FORMAT_MISMATCH;
			}
			if (slice->get_width() != w || slice->get_height() != h) {
				return VALIDATE_3D_ERR_SIZE_MISMATCH;
			}
			if (slice->has_mipmaps()) {
				return VALIDATE_3D_ERR_HAS_MIPMAPS;
			}
			position++;
		}
		// A depth of 0 or less checks nothing and moves the position back by that much.
		if (d < 0) {
			position += d;
		}
		if (!p_mipmaps || (w == 1 && h == 1 && d == 1)) {
			break;
		}
		w = MAX(1, w / 2);
		h = MAX(1, h / 2);
		d = MAX(1, d / 2);
	}
	return position != count ? VALIDATE_3D_ERR_TOO_MANY_IMAGES : VALIDATE_3D_OK;
}

String Image::get_3d_image_validation_error_text(Image3DValidateError p_error) {
	switch (p_error) {
		case VALIDATE_3D_OK:
			return "Ok";
		case VALIDATE_3D_ERR_EMPTY_IMAGE:
			return "Empty Image found";
		case VALIDATE_3D_ERR_MISSING_IMAGES:
			return "Missing Images";
		case VALIDATE_3D_ERR_TOO_MANY_IMAGES:
			return "Too many Images";
		case VALIDATE_3D_ERR_SIZE_MISMATCH:
			return "Image size mismatch";
		case VALIDATE_3D_ERR_FORMAT_MISMATCH:
			return "Image format mismatch";
		case VALIDATE_3D_ERR_HAS_MIPMAPS:
			return "Image has included mipmaps";
	}
	return String();
}

// --- Duplication ---

Ref<Resource> Image::_duplicate(const DuplicateParams &p_params) const {
	(void)p_params; // Pixels have no sub-resources: every kind of copy shares the buffer.
	Ref<Image> copy;
	copy.instantiate();
	copy->_copy_internals_from(*this);
	return copy;
}

// --- Script registration ---

void Image::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_width"), &Image::get_width);
	ClassDB::bind_method(D_METHOD("get_height"), &Image::get_height);
	ClassDB::bind_method(D_METHOD("get_size"), &Image::get_size);
	ClassDB::bind_method(D_METHOD("has_mipmaps"), &Image::has_mipmaps);
	ClassDB::bind_method(D_METHOD("get_format"), &Image::get_format);
	ClassDB::bind_method(D_METHOD("get_data"), &Image::get_data);
	ClassDB::bind_method(D_METHOD("convert", "format"), &Image::convert);
	ClassDB::bind_method(D_METHOD("get_mipmap_count"), &Image::get_mipmap_count);
	ClassDB::bind_method(D_METHOD("get_mipmap_offset", "mipmap"), &Image::get_mipmap_offset);
	ClassDB::bind_method(D_METHOD("crop", "width", "height"), &Image::crop);
	ClassDB::bind_method(D_METHOD("flip_x"), &Image::flip_x);
	ClassDB::bind_method(D_METHOD("flip_y"), &Image::flip_y);
	ClassDB::bind_method(D_METHOD("generate_mipmaps", "renormalize"), &Image::generate_mipmaps, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("clear_mipmaps"), &Image::clear_mipmaps);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("create_empty", "width", "height", "use_mipmaps", "format"), &Image::create_empty);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("create_from_data", "width", "height", "use_mipmaps", "format", "data"), &Image::create_from_data);
	ClassDB::bind_method(D_METHOD("set_data", "width", "height", "use_mipmaps", "format", "data"), &Image::set_data);
	ClassDB::bind_method(D_METHOD("is_empty"), &Image::is_empty);
	ClassDB::bind_method(D_METHOD("is_compressed"), &Image::is_compressed);
	ClassDB::bind_method(D_METHOD("is_invisible"), &Image::is_invisible);
	ClassDB::bind_method(D_METHOD("detect_alpha"), &Image::detect_alpha);
	ClassDB::bind_method(D_METHOD("decompress"), &Image::decompress);
	ClassDB::bind_method(D_METHOD("rotate_90", "direction"), &Image::rotate_90);
	ClassDB::bind_method(D_METHOD("rotate_180"), &Image::rotate_180);
	ClassDB::bind_method(D_METHOD("get_pixel", "x", "y"), &Image::get_pixel);
	ClassDB::bind_method(D_METHOD("set_pixel", "x", "y", "color"), &Image::set_pixel);
	ClassDB::bind_method(D_METHOD("copy_from", "src"), &Image::copy_internals_from);

	ClassDB::bind_method(D_METHOD("load", "path"), &Image::load);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("load_from_file", "path"), &Image::load_from_file);
	ClassDB::bind_method(D_METHOD("save_png", "path"), &Image::save_png);
	ClassDB::bind_method(D_METHOD("save_png_to_buffer"), &Image::save_png_to_buffer);
	ClassDB::bind_method(D_METHOD("save_jpg", "path", "quality"), &Image::save_jpg, DEFVAL(0.75));
	ClassDB::bind_method(D_METHOD("save_jpg_to_buffer", "quality"), &Image::save_jpg_to_buffer, DEFVAL(0.75));
	ClassDB::bind_method(D_METHOD("save_exr", "path", "grayscale"), &Image::save_exr, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("save_exr_to_buffer", "grayscale"), &Image::save_exr_to_buffer, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("save_dds", "path"), &Image::save_dds);
	ClassDB::bind_method(D_METHOD("save_dds_to_buffer"), &Image::save_dds_to_buffer);
	ClassDB::bind_method(D_METHOD("save_webp", "path", "lossy", "quality"), &Image::save_webp, DEFVAL(false), DEFVAL(0.75));
	ClassDB::bind_method(D_METHOD("save_webp_to_buffer", "lossy", "quality"), &Image::save_webp_to_buffer, DEFVAL(false), DEFVAL(0.75));
	ClassDB::bind_method(D_METHOD("load_png_from_buffer", "buffer"), &Image::load_png_from_buffer);
	ClassDB::bind_method(D_METHOD("load_jpg_from_buffer", "buffer"), &Image::load_jpg_from_buffer);
	ClassDB::bind_method(D_METHOD("load_webp_from_buffer", "buffer"), &Image::load_webp_from_buffer);
	ClassDB::bind_method(D_METHOD("load_tga_from_buffer", "buffer"), &Image::load_tga_from_buffer);
	ClassDB::bind_method(D_METHOD("load_bmp_from_buffer", "buffer"), &Image::load_bmp_from_buffer);
	ClassDB::bind_method(D_METHOD("load_ktx_from_buffer", "buffer"), &Image::load_ktx_from_buffer);
	ClassDB::bind_method(D_METHOD("load_dds_from_buffer", "buffer"), &Image::load_dds_from_buffer);
	ClassDB::bind_method(D_METHOD("load_exr_from_buffer", "buffer"), &Image::load_exr_from_buffer);
	ClassDB::bind_method(D_METHOD("load_svg_from_buffer", "buffer", "scale"), &Image::load_svg_from_buffer, DEFVAL(1.0));
	ClassDB::bind_method(D_METHOD("load_svg_from_string", "svg_str", "scale"), &Image::load_svg_from_string, DEFVAL(1.0));

	ClassDB::bind_method(D_METHOD("_set_data", "data"), &Image::_set_data);
	ClassDB::bind_method(D_METHOD("_get_data"), &Image::_get_data);
	ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE), "_set_data", "_get_data");

	BIND_CONSTANT(MAX_WIDTH);
	BIND_CONSTANT(MAX_HEIGHT);

	BIND_ENUM_CONSTANT(FORMAT_L8);
	BIND_ENUM_CONSTANT(FORMAT_LA8);
	BIND_ENUM_CONSTANT(FORMAT_R8);
	BIND_ENUM_CONSTANT(FORMAT_RG8);
	BIND_ENUM_CONSTANT(FORMAT_RGB8);
	BIND_ENUM_CONSTANT(FORMAT_RGBA8);
	BIND_ENUM_CONSTANT(FORMAT_RGBA4444);
	BIND_ENUM_CONSTANT(FORMAT_RGB565);
	BIND_ENUM_CONSTANT(FORMAT_RF);
	BIND_ENUM_CONSTANT(FORMAT_RGF);
	BIND_ENUM_CONSTANT(FORMAT_RGBF);
	BIND_ENUM_CONSTANT(FORMAT_RGBAF);
	BIND_ENUM_CONSTANT(FORMAT_RH);
	BIND_ENUM_CONSTANT(FORMAT_RGH);
	BIND_ENUM_CONSTANT(FORMAT_RGBH);
	BIND_ENUM_CONSTANT(FORMAT_RGBAH);
	BIND_ENUM_CONSTANT(FORMAT_RGBE9995);
	BIND_ENUM_CONSTANT(FORMAT_DXT1);
	BIND_ENUM_CONSTANT(FORMAT_DXT3);
	BIND_ENUM_CONSTANT(FORMAT_DXT5);
	BIND_ENUM_CONSTANT(FORMAT_RGTC_R);
	BIND_ENUM_CONSTANT(FORMAT_RGTC_RG);
	BIND_ENUM_CONSTANT(FORMAT_BPTC_RGBA);
	BIND_ENUM_CONSTANT(FORMAT_BPTC_RGBF);
	BIND_ENUM_CONSTANT(FORMAT_BPTC_RGBFU);
	BIND_ENUM_CONSTANT(FORMAT_ETC);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_R11);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_R11S);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_RG11);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_RG11S);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_RGB8);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_RGBA8);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_RGB8A1);
	BIND_ENUM_CONSTANT(FORMAT_ETC2_RA_AS_RG);
	BIND_ENUM_CONSTANT(FORMAT_DXT5_RA_AS_RG);
	BIND_ENUM_CONSTANT(FORMAT_ASTC_4x4);
	BIND_ENUM_CONSTANT(FORMAT_ASTC_4x4_HDR);
	BIND_ENUM_CONSTANT(FORMAT_ASTC_8x8);
	BIND_ENUM_CONSTANT(FORMAT_ASTC_8x8_HDR);
	BIND_ENUM_CONSTANT(FORMAT_R16);
	BIND_ENUM_CONSTANT(FORMAT_RG16);
	BIND_ENUM_CONSTANT(FORMAT_RGB16);
	BIND_ENUM_CONSTANT(FORMAT_RGBA16);
	BIND_ENUM_CONSTANT(FORMAT_R16I);
	BIND_ENUM_CONSTANT(FORMAT_RG16I);
	BIND_ENUM_CONSTANT(FORMAT_RGB16I);
	BIND_ENUM_CONSTANT(FORMAT_RGBA16I);
	BIND_ENUM_CONSTANT(FORMAT_MAX);

	BIND_ENUM_CONSTANT(INTERPOLATE_NEAREST);
	BIND_ENUM_CONSTANT(INTERPOLATE_BILINEAR);
	BIND_ENUM_CONSTANT(INTERPOLATE_CUBIC);
	BIND_ENUM_CONSTANT(INTERPOLATE_TRILINEAR);
	BIND_ENUM_CONSTANT(INTERPOLATE_LANCZOS);

	BIND_ENUM_CONSTANT(ALPHA_NONE);
	BIND_ENUM_CONSTANT(ALPHA_BIT);
	BIND_ENUM_CONSTANT(ALPHA_BLEND);
}
