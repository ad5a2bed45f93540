// Image: the in-memory picture resource, one pixel format and a byte buffer holding level 0 and, when
// asked, the whole mipmap chain down to 1 × 1.
//
// Every operation keeps one invariant: an image is empty (no bytes, 0 × 0) or its buffer has
// exactly the size its layout gives for width, height, format and mipmap flag. Refused arguments
// are reported and leave the image as it was:
//
//     Ref<Image> img = Image::create_empty(4, 4, true, Image::FORMAT_RGBA8); // 84 zero bytes
//     img->set_pixel(0, 0, Color(1, 0, 0));
//     img->get_mipmap_offset(1);                                             // 64
//     img->set_data(4, 4, false, Image::FORMAT_RGBA8, ten_bytes);            // reported, unchanged
//
// Codecs are not part of the image: they reach it through the static hooks below, which the
// codec drivers and modules fill while they are initialised. A null hook means "not available".
//
// One image is modified by one thread at a time; images sharing a buffer may live on different
// threads, since a writer first takes a private copy.
#pragma once

#include "core/io/resource.h"
#include "core/math/color.h"
#include "core/math/math_defs.h"
#include "core/math/vector2i.h"
#include "core/templates/vector.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_call_math_enums.h"

class Image;

typedef Error (*SavePNGFunc)(const String &p_path, const Ref<Image> &p_img);
typedef Vector<uint8_t> (*SavePNGBufferFunc)(const Ref<Image> &p_img);
typedef Error (*SaveJPGFunc)(const String &p_path, const Ref<Image> &p_img, float p_quality);
typedef Vector<uint8_t> (*SaveJPGBufferFunc)(const Ref<Image> &p_img, float p_quality);
typedef Error (*SaveEXRFunc)(const String &p_path, const Ref<Image> &p_img, bool p_grayscale);
typedef Vector<uint8_t> (*SaveEXRBufferFunc)(const Ref<Image> &p_img, bool p_grayscale);
typedef Error (*SaveDDSFunc)(const String &p_path, const Ref<Image> &p_img);
typedef Vector<uint8_t> (*SaveDDSBufferFunc)(const Ref<Image> &p_img);
typedef Error (*SaveWebPFunc)(const String &p_path, const Ref<Image> &p_img, bool p_lossy, float p_quality);
typedef Vector<uint8_t> (*SaveWebPBufferFunc)(const Ref<Image> &p_img, bool p_lossy, float p_quality);

typedef Ref<Image> (*ImageMemLoadFunc)(const uint8_t *p_data, int p_size);
typedef Ref<Image> (*ScalableImageMemLoadFunc)(const uint8_t *p_data, int p_size, float p_scale);

class Image : public Resource {
	QNCLASS(Image, Resource);

public:
	enum {
		MAX_WIDTH = (1 << 24),
		MAX_HEIGHT = (1 << 24),
		MAX_PIXELS = 268435456,
	};

	enum Format : int32_t {
		FORMAT_L8,
		FORMAT_LA8,
		FORMAT_R8,
		FORMAT_RG8,
		FORMAT_RGB8,
		FORMAT_RGBA8,
		FORMAT_RGBA4444,
		FORMAT_RGB565,
		FORMAT_RF,
		FORMAT_RGF,
		FORMAT_RGBF,
		FORMAT_RGBAF,
		FORMAT_RH,
		FORMAT_RGH,
		FORMAT_RGBH,
		FORMAT_RGBAH,
		FORMAT_RGBE9995,
		FORMAT_DXT1,
		FORMAT_DXT3,
		FORMAT_DXT5,
		FORMAT_RGTC_R,
		FORMAT_RGTC_RG,
		FORMAT_BPTC_RGBA,
		FORMAT_BPTC_RGBF,
		FORMAT_BPTC_RGBFU,
		FORMAT_ETC,
		FORMAT_ETC2_R11,
		FORMAT_ETC2_R11S,
		FORMAT_ETC2_RG11,
		FORMAT_ETC2_RG11S,
		FORMAT_ETC2_RGB8,
		FORMAT_ETC2_RGBA8,
		FORMAT_ETC2_RGB8A1,
		FORMAT_ETC2_RA_AS_RG,
		FORMAT_DXT5_RA_AS_RG,
		FORMAT_ASTC_4x4,
		FORMAT_ASTC_4x4_HDR,
		FORMAT_ASTC_8x8,
		FORMAT_ASTC_8x8_HDR,
		FORMAT_R16,
		FORMAT_RG16,
		FORMAT_RGB16,
		FORMAT_RGBA16,
		FORMAT_R16I,
		FORMAT_RG16I,
		FORMAT_RGB16I,
		FORMAT_RGBA16I,
		FORMAT_MAX
	};

	static const char *format_names[FORMAT_MAX];

	enum Interpolation {
		INTERPOLATE_NEAREST,
		INTERPOLATE_BILINEAR,
		INTERPOLATE_CUBIC,
		INTERPOLATE_TRILINEAR,
		INTERPOLATE_LANCZOS,
	};

	enum AlphaMode {
		ALPHA_NONE,
		ALPHA_BIT,
		ALPHA_BLEND,
	};

	enum Image3DValidateError {
		VALIDATE_3D_OK,
		VALIDATE_3D_ERR_EMPTY_IMAGE,
		VALIDATE_3D_ERR_MISSING_IMAGES,
		VALIDATE_3D_ERR_TOO_MANY_IMAGES,
		VALIDATE_3D_ERR_SIZE_MISMATCH,
		VALIDATE_3D_ERR_FORMAT_MISMATCH,
		VALIDATE_3D_ERR_HAS_MIPMAPS,
	};

	// --- Codec hooks: null until a codec driver or module installs its function ---

	static inline SavePNGFunc save_png_func = nullptr;
	static inline SaveJPGFunc save_jpg_func = nullptr;
	static inline SaveEXRFunc save_exr_func = nullptr;
	static inline SaveDDSFunc save_dds_func = nullptr;
	static inline SaveWebPFunc save_webp_func = nullptr;
	static inline SavePNGBufferFunc save_png_buffer_func = nullptr;
	static inline SaveJPGBufferFunc save_jpg_buffer_func = nullptr;
	static inline SaveEXRBufferFunc save_exr_buffer_func = nullptr;
	static inline SaveDDSBufferFunc save_dds_buffer_func = nullptr;
	static inline SaveWebPBufferFunc save_webp_buffer_func = nullptr;

	static inline ImageMemLoadFunc _png_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _png_mem_unpacker_func = nullptr;
	static inline ImageMemLoadFunc _jpg_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _webp_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _tga_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _bmp_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _ktx_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _dds_mem_loader_func = nullptr;
	static inline ImageMemLoadFunc _exr_mem_loader_func = nullptr;
	static inline ScalableImageMemLoadFunc _svg_scalable_mem_loader_func = nullptr;

	// The engine's lossless packings; filled by the codecs, called by the texture code.
	static inline Vector<uint8_t> (*png_packer)(const Ref<Image> &p_image) = nullptr;
	static inline Ref<Image> (*png_unpacker)(const Vector<uint8_t> &p_buffer) = nullptr;
	static inline Vector<uint8_t> (*webp_lossy_packer)(const Ref<Image> &p_image, float p_quality) = nullptr;
	static inline Vector<uint8_t> (*webp_lossless_packer)(const Ref<Image> &p_image) = nullptr;
	static inline Ref<Image> (*webp_unpacker)(const Vector<uint8_t> &p_buffer) = nullptr;

	// Decompressors: each rewrites the image in place into an uncompressed equivalent.
	static inline void (*_image_decompress_bc)(Image *) = nullptr;
	static inline void (*_image_decompress_bptc)(Image *) = nullptr;
	static inline void (*_image_decompress_etc1)(Image *) = nullptr;
	static inline void (*_image_decompress_etc2)(Image *) = nullptr;
	static inline void (*_image_decompress_astc)(Image *) = nullptr;

private:
	Format format = FORMAT_L8;
	Vector<uint8_t> data;
	int width = 0;
	int height = 0;
	bool mipmaps = false;

	// The offset, byte size and dimensions of a level as the layout counts them (blocks included).
	void _get_mipmap_offset_and_size(int p_mipmap, int64_t &r_offset, int &r_width, int &r_height) const;
	// The shared path of the memory decoders: decode, then adopt only on success.
	Error _load_from_buffer(const Vector<uint8_t> &p_array, ImageMemLoadFunc p_loader);

	// The six size and format checks shared by both initialize_data forms, reported under
	// p_function; true when the arguments pass.
	static bool _check_dimensions(const char *p_function, int p_width, int p_height, Format p_format);

protected:
	static void _bind_methods();
	Ref<Resource> _duplicate(const DuplicateParams &p_params) const override;

public:
	// --- Format tables (pure functions) ---

	static int get_format_pixel_size(Format p_format);
	static int get_format_pixel_rshift(Format p_format);
	static int get_format_block_size(Format p_format);
	static void get_format_min_pixel_size(Format p_format, int &r_w, int &r_h);
	static bool is_format_compressed(Format p_format);
	// The display name; an index report and an empty text outside the table.
	static String get_format_name(Format p_format);
	// Levels below level 0 for that size, halving to 1 × 1 whatever the format.
	static int get_image_required_mipmaps(int p_width, int p_height, Format p_format);
	// The byte size of levels 0 .. p_mipmaps (-1: the whole chain); r_mipmaps receives the number of
	// levels counted below level 0, the pointers the dimensions of the level after the last one.
	static int64_t _get_dst_image_size(int p_width, int p_height, Format p_format, int &r_mipmaps, int p_mipmaps = -1, int *r_mm_width = nullptr, int *r_mm_height = nullptr);

	static Image3DValidateError validate_3d_image(Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const Vector<Ref<Image>> &p_images);
	static String get_3d_image_validation_error_text(Image3DValidateError p_error);

	// --- Construction ---

	Image() = default;
	Image(int p_width, int p_height, bool p_use_mipmaps, Format p_format);
	Image(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data);
	// Tries each installed PNG, JPEG and WebP memory decoder in turn; stays empty when none decodes.
	Image(const uint8_t *p_mem_png_jpg, int p_len = -1);
	~Image() override = default;

	// Zero-filled buffer of the whole chain; refused arguments leave the image unchanged.
	void initialize_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format);
	// Shares p_data when its size is exactly the layout's; refused otherwise, image unchanged.
	void initialize_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data);

	// The returned image is empty when the arguments were refused.
	static Ref<Image> create_empty(int p_width, int p_height, bool p_use_mipmaps, Format p_format);
	static Ref<Image> create_from_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data);
	void set_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data);

	// --- Queries ---

	int get_width() const { return width; }
	int get_height() const { return height; }
	Vector2i get_size() const { return Vector2i(width, height); }
	bool has_mipmaps() const { return mipmaps; }
	Format get_format() const { return format; }
	bool is_empty() const { return data.is_empty(); }
	bool is_compressed() const { return is_format_compressed(format); }
	// Both sides are powers of two (0 is not).
	bool is_size_po2() const;
	int get_mipmap_count() const;
	// -1 with an index report outside 0 .. get_mipmap_count().
	int64_t get_mipmap_offset(int p_mipmap) const;
	// Neither checks the level; a negative one gives offset 0, size 0 and the level-0 dimensions.
	void get_mipmap_offset_and_size(int p_mipmap, int64_t &r_ofs, int64_t &r_size) const;
	void get_mipmap_offset_size_and_dimensions(int p_mipmap, int64_t &r_ofs, int64_t &r_size, int &r_w, int &r_h) const;
	// The buffer of every level, shared.
	Vector<uint8_t> get_data() const { return data; }
	const uint8_t *ptr() const { return data.ptr(); }
	// Makes the buffer private first.
	uint8_t *ptrw() { return data.ptrw(); }
	// Empty data: ALPHA_NONE. Only the 8-bit alpha formats are scanned.
	AlphaMode detect_alpha() const;
	// True when level 0 is empty or every alpha of an alpha format is zero.
	bool is_invisible() const;

	// --- Texels ---

	Color get_pixel(int p_x, int p_y) const;
	Color get_pixelv(const Point2i &p_point) const { return get_pixel(p_point.x, p_point.y); }
	// Only level 0 changes; existing mipmap levels keep their bytes.
	void set_pixel(int p_x, int p_y, const Color &p_color);
	void set_pixelv(const Point2i &p_point, const Color &p_color) { set_pixel(p_point.x, p_point.y, p_color); }
	// The codec of the image's format on texel p_ofs of the level starting at p_ptr.
	Color _get_color_at_ofs(const uint8_t *p_ptr, uint32_t p_ofs) const;
	void _set_color_at_ofs(uint8_t *p_ptr, uint32_t p_ofs, const Color &p_color);

	// --- Whole-image operations ---

	void crop_from_point(int p_x, int p_y, int p_width, int p_height);
	void crop(int p_width, int p_height) { crop_from_point(0, 0, p_width, p_height); }
	void rotate_90(ClockDirection p_direction);
	void rotate_180();
	void flip_x();
	void flip_y();
	// Renormalises level 0 as a normal map and rebuilds the chain renormalising.
	void normalize();
	// ERR_UNAVAILABLE when the format is uncompressed or no decompressor serves it.
	Error decompress();
	// Rewrites every level into another uncompressed format, keeping size and mipmap flag.
	void convert(Format p_new_format);

	Error generate_mipmaps(bool p_renormalize = false);
	void clear_mipmaps();

	// --- Files, buffers and serialisation ---

	Error load(const String &p_path);
	static Ref<Image> load_from_file(const String &p_path);

	Error save_png(const String &p_path) const;
	Error save_jpg(const String &p_path, float p_quality = 0.75) const;
	Error save_exr(const String &p_path, bool p_grayscale = false) const;
	Error save_dds(const String &p_path) const;
	Error save_webp(const String &p_path, bool p_lossy = false, float p_quality = 0.75) const;
	Vector<uint8_t> save_png_to_buffer() const;
	Vector<uint8_t> save_jpg_to_buffer(float p_quality = 0.75) const;
	Vector<uint8_t> save_exr_to_buffer(bool p_grayscale = false) const;
	Vector<uint8_t> save_dds_to_buffer() const;
	Vector<uint8_t> save_webp_to_buffer(bool p_lossy = false, float p_quality = 0.75) const;

	Error load_png_from_buffer(const Vector<uint8_t> &p_array);
	Error load_jpg_from_buffer(const Vector<uint8_t> &p_array);
	Error load_webp_from_buffer(const Vector<uint8_t> &p_array);
	Error load_tga_from_buffer(const Vector<uint8_t> &p_array);
	Error load_bmp_from_buffer(const Vector<uint8_t> &p_array);
	Error load_ktx_from_buffer(const Vector<uint8_t> &p_array);
	Error load_dds_from_buffer(const Vector<uint8_t> &p_array);
	Error load_exr_from_buffer(const Vector<uint8_t> &p_array);
	Error load_svg_from_buffer(const Vector<uint8_t> &p_array, float p_scale = 1.0);
	Error load_svg_from_string(const String &p_svg_str, float p_scale = 1.0);

	// The stored "data" property: width, height, format by display name, mipmap flag, bytes.
	Dictionary _get_data() const;
	// Every check of initialize_data applies; anything refused leaves the image as it was.
	void _set_data(const Dictionary &p_data);

	// Shares the buffer of p_image; a null source is reported and changes nothing.
	void copy_internals_from(const Ref<Image> &p_image);
	void _copy_internals_from(const Image &p_image) {
		format = p_image.format;
		width = p_image.width;
		height = p_image.height;
		mipmaps = p_image.mipmaps;
		data = p_image.data;
	}
};

VARIANT_ENUM_CAST(Image::Format)
VARIANT_ENUM_CAST(Image::Interpolation)
VARIANT_ENUM_CAST(Image::AlphaMode)
