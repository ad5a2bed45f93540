// Image: the per-format texel codec, pixel access, and the operations that rearrange level 0 in place
// (crop, quarter and half turns, mirroring, normal-map renormalisation) or classify it.
#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/string/vformat.h"

#include <cstring>

namespace {

// The largest texel: four 32-bit floats.
constexpr int MAX_PIXEL_SIZE = 16;

template <typename T>
T read_le(const uint8_t *p_ptr, uint32_t p_index) {
	T value;
	memcpy(&value, p_ptr + size_t(p_index) * sizeof(T), sizeof(T));
	return value;
}

template <typename T>
void write_le(uint8_t *p_ptr, uint32_t p_index, T p_value) {
	memcpy(p_ptr + size_t(p_index) * sizeof(T), &p_value, sizeof(T));
}

void swap_texels(uint8_t *p_texels, size_t p_a, size_t p_b, size_t p_pixel_size) {
	uint8_t saved[MAX_PIXEL_SIZE];
	memcpy(saved, p_texels + p_a * p_pixel_size, p_pixel_size);
	memcpy(p_texels + p_a * p_pixel_size, p_texels + p_b * p_pixel_size, p_pixel_size);
	memcpy(p_texels + p_b * p_pixel_size, saved, p_pixel_size);
}

// value × scale in double, clamped to 0 .. scale and truncated toward zero. NaN gives 0, which
// keeps the integer conversion defined.
uint32_t scale_clamp(float p_value, double p_scale) {
	const double scaled = double(p_value) * p_scale;
	if (!(scaled > 0.0)) {
		return 0;
	}
	return uint32_t(scaled > p_scale ? p_scale : scaled);
}

float unorm8(uint8_t p_value) {
	return float(p_value / 255.0);
}

uint32_t float_bits(float p_value) {
	uint32_t bits;
	memcpy(&bits, &p_value, sizeof(bits));
	return bits;
}

float bits_float(uint32_t p_bits) {
	float value;
	memcpy(&value, &p_bits, sizeof(value));
	return value;
}

// Shared-exponent packing: the largest channel picks the exponent, the float addition of that
// power of two rounds each channel into nine mantissa bits.
uint32_t encode_rgbe9995(float p_r, float p_g, float p_b) {
	const float max_value = 65408.0f; // 511 × 128
	const auto clamp_channel = [max_value](float p_channel) {
		return p_channel > 0.0f ? (p_channel < max_value ? p_channel : max_value) : 0.0f;
	};
	const float r = clamp_channel(p_r);
	const float g = clamp_channel(p_g);
	const float b = clamp_channel(p_b);
	const float largest = MAX(MAX(r, g), MAX(b, 1.0f / 65536.0f));

	const uint32_t e_bits = (float_bits(largest) + 0x07804000u) & 0x7F800000u;
	const float e = bits_float(e_bits);

	const uint32_t r_bits = float_bits(r + e) & 0x1FFu;
	const uint32_t g_bits = float_bits(g + e) & 0x1FFu;
	const uint32_t b_bits = float_bits(b + e) & 0x1FFu;
	return ((e_bits << 4) + 0x10000000u) | (b_bits << 18) | (g_bits << 9) | r_bits;
}

} // namespace

// --- Texel codec ---

Color Image::_get_color_at_ofs(const uint8_t *p_ptr, uint32_t p_ofs) const {
	switch (format) {
		case FORMAT_L8: {
			const float l = unorm8(p_ptr[p_ofs]);
			return Color(l, l, l, 1);
		}
		case FORMAT_LA8: {
			const float l = unorm8(p_ptr[size_t(p_ofs) * 2]);
			return Color(l, l, l, unorm8(p_ptr[size_t(p_ofs) * 2 + 1]));
		}
		case FORMAT_R8:
		case FORMAT_RG8:
		case FORMAT_RGB8:
		case FORMAT_RGBA8: {
			const int channels = format - FORMAT_R8 + 1;
			const uint8_t *texel = p_ptr + size_t(p_ofs) * channels;
			float c[4] = { 0, 0, 0, 1 };
			for (int i = 0; i < channels; i++) {
				c[i] = unorm8(texel[i]);
			}
			return Color(c[0], c[1], c[2], c[3]);
		}
		case FORMAT_RGBA4444: {
			const uint16_t u = read_le<uint16_t>(p_ptr, p_ofs);
			return Color(float((u >> 12) / 15.0), float(((u >> 8) & 0xF) / 15.0), float(((u >> 4) & 0xF) / 15.0), float((u & 0xF) / 15.0));
		}
		case FORMAT_RGB565: {
			const uint16_t u = read_le<uint16_t>(p_ptr, p_ofs);
			return Color(float((u >> 11) / 31.0), float(((u >> 5) & 0x3F) / 63.0), float((u & 0x1F) / 31.0), 1);
		}
		case FORMAT_RF:
		case FORMAT_RGF:
		case FORMAT_RGBF:
		case FORMAT_RGBAF: {
			const int channels = format - FORMAT_RF + 1;
			float c[4] = { 0, 0, 0, 1 };
			for (int i = 0; i < channels; i++) {
				c[i] = read_le<float>(p_ptr, p_ofs * channels + i);
			}
			return Color(c[0], c[1], c[2], c[3]);
		}
		case FORMAT_RH:
		case FORMAT_RGH:
		case FORMAT_RGBH:
		case FORMAT_RGBAH: {
			const int channels = format - FORMAT_RH + 1;
			float c[4] = { 0, 0, 0, 1 };
			for (int i = 0; i < channels; i++) {
				c[i] = Math::half_to_float(read_le<uint16_t>(p_ptr, p_ofs * channels + i));
			}
			return Color(c[0], c[1], c[2], c[3]);
		}
		case FORMAT_RGBE9995:
			return Color::from_rgbe9995(read_le<uint32_t>(p_ptr, p_ofs));
		case FORMAT_R16:
		case FORMAT_RG16:
		case FORMAT_RGB16:
		case FORMAT_RGBA16:
		case FORMAT_R16I:
		case FORMAT_RG16I:
		case FORMAT_RGB16I:
		case FORMAT_RGBA16I: {
			const bool normalized = format <= FORMAT_RGBA16;
			const int channels = format - (normalized ? FORMAT_R16 : FORMAT_R16I) + 1;
			float c[4] = { 0, 0, 0, 1 };
			for (int i = 0; i < channels; i++) {
				const float v = float(read_le<uint16_t>(p_ptr, p_ofs * channels + i));
				c[i] = normalized ? v / 65535.0f : v;
			}
			return Color(c[0], c[1], c[2], c[3]);
		}
		default:
			ERR_FAIL_V_MSG(Color(), "Can't get_pixel() on compressed image, sorry.");
	}
}

void Image::_set_color_at_ofs(uint8_t *p_ptr, uint32_t p_ofs, const Color &p_color) {
	const float channel_values[4] = { p_color.r, p_color.g, p_color.b, p_color.a };
	switch (format) {
		case FORMAT_L8:
			p_ptr[p_ofs] = uint8_t(scale_clamp(p_color.get_v(), 255.0));
			return;
		case FORMAT_LA8:
			p_ptr[size_t(p_ofs) * 2] = uint8_t(scale_clamp(p_color.get_v(), 255.0));
			p_ptr[size_t(p_ofs) * 2 + 1] = uint8_t(scale_clamp(p_color.a, 255.0));
			return;
		case FORMAT_R8:
		case FORMAT_RG8:
		case FORMAT_RGB8:
		case FORMAT_RGBA8: {
			const int channels = format - FORMAT_R8 + 1;
			uint8_t *texel = p_ptr + size_t(p_ofs) * channels;
			for (int i = 0; i < channels; i++) {
				texel[i] = uint8_t(scale_clamp(channel_values[i], 255.0));
			}
			return;
		}
		case FORMAT_RGBA4444: {
			const uint16_t u = uint16_t(scale_clamp(p_color.r, 15.0) << 12 | scale_clamp(p_color.g, 15.0) << 8 | scale_clamp(p_color.b, 15.0) << 4 | scale_clamp(p_color.a, 15.0));
			write_le<uint16_t>(p_ptr, p_ofs, u);
			return;
		}
		case FORMAT_RGB565: {
			const uint16_t u = uint16_t(scale_clamp(p_color.r, 31.0) << 11 | scale_clamp(p_color.g, 63.0) << 5 | scale_clamp(p_color.b, 31.0));
			write_le<uint16_t>(p_ptr, p_ofs, u);
			return;
		}
		case FORMAT_RF:
		case FORMAT_RGF:
		case FORMAT_RGBF:
		case FORMAT_RGBAF: {
			const int channels = format - FORMAT_RF + 1;
			for (int i = 0; i < channels; i++) {
				write_le<float>(p_ptr, p_ofs * channels + i, channel_values[i]);
			}
			return;
		}
		case FORMAT_RH:
		case FORMAT_RGH:
		case FORMAT_RGBH:
		case FORMAT_RGBAH: {
			const int channels = format - FORMAT_RH + 1;
			for (int i = 0; i < channels; i++) {
				write_le<uint16_t>(p_ptr, p_ofs * channels + i, Math::make_half_float(channel_values[i]));
			}
			return;
		}
		case FORMAT_RGBE9995:
			write_le<uint32_t>(p_ptr, p_ofs, encode_rgbe9995(p_color.r, p_color.g, p_color.b));
			return;
		case FORMAT_R16:
		case FORMAT_RG16:
		case FORMAT_RGB16:
		case FORMAT_RGBA16: {
			const int channels = format - FORMAT_R16 + 1;
			for (int i = 0; i < channels; i++) {
				write_le<uint16_t>(p_ptr, p_ofs * channels + i, uint16_t(scale_clamp(channel_values[i], 65535.0)));
			}
			return;
		}
		case FORMAT_R16I:
		case FORMAT_RG16I:
		case FORMAT_RGB16I:
		case FORMAT_RGBA16I: {
			const int channels = format - FORMAT_R16I + 1;
			for (int i = 0; i < channels; i++) {
				// Not normalised: the value itself, clamped in single precision and truncated.
				const float v = channel_values[i];
				const uint16_t stored = v > 0.0f ? uint16_t(v < 65535.0f ? v : 65535.0f) : 0;
				write_le<uint16_t>(p_ptr, p_ofs * channels + i, stored);
			}
			return;
		}
		default:
			ERR_FAIL_MSG("Can't set_pixel() on compressed image, sorry.");
	}
}

Color Image::get_pixel(int p_x, int p_y) const {
	ERR_FAIL_INDEX_V(p_x, width, Color());
	ERR_FAIL_INDEX_V(p_y, height, Color());
	return _get_color_at_ofs(data.ptr(), uint32_t(p_y) * uint32_t(width) + uint32_t(p_x));
}

void Image::set_pixel(int p_x, int p_y, const Color &p_color) {
	ERR_FAIL_INDEX(p_x, width);
	ERR_FAIL_INDEX(p_y, height);
	_set_color_at_ofs(data.ptrw(), uint32_t(p_y) * uint32_t(width) + uint32_t(p_x), p_color);
}

// --- Rearranging level 0 ---

void Image::crop_from_point(int p_x, int p_y, int p_width, int p_height) {
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot crop in compressed image formats.");
	ERR_FAIL_COND_MSG(p_x < 0, "Start x position cannot be smaller than 0.");
	ERR_FAIL_COND_MSG(p_y < 0, "Start y position cannot be smaller than 0.");
	ERR_FAIL_COND_MSG(p_width <= 0, "Width of image must be greater than 0.");
	ERR_FAIL_COND_MSG(p_height <= 0, "Height of image must be greater than 0.");
	ERR_FAIL_COND_MSG(int64_t(p_x) + p_width > MAX_WIDTH, vformat("End x position cannot be greater than %d.", MAX_WIDTH));
	ERR_FAIL_COND_MSG(int64_t(p_y) + p_height > MAX_HEIGHT, vformat("End y position cannot be greater than %d.", MAX_HEIGHT));

	if (p_x == 0 && p_y == 0 && p_width == width && p_height == height) {
		return;
	}

	Ref<Image> cropped = create_empty(p_width, p_height, false, format);
	// A size beyond the pixel limit was refused (and reported) by the new image: keep this one.
	if (cropped->is_empty()) {
		return;
	}
	const int pixel_size = get_format_pixel_size(format);
	const uint8_t *src = data.ptr();
	uint8_t *dst = cropped->ptrw();
	// Texels past the source's right or bottom edge stay zero.
	const int copy_w = MAX(0, MIN(p_width, width - p_x));
	const int copy_h = MAX(0, MIN(p_height, height - p_y));
	for (int y = 0; y < copy_h; y++) {
		memcpy(dst + size_t(y) * p_width * pixel_size, src + (size_t(p_y + y) * width + p_x) * pixel_size, size_t(copy_w) * pixel_size);
	}
	if (mipmaps) {
		cropped->generate_mipmaps(false);
	}
	_copy_internals_from(*cropped.ptr());
}

void Image::rotate_90(ClockDirection p_direction) {
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot rotate in compressed image formats.");
	ERR_FAIL_COND_MSG(width <= 0, vformat("The Image width specified (%d pixels) must be greater than 0 pixels.", width));
	ERR_FAIL_COND_MSG(height <= 0, vformat("The Image height specified (%d pixels) must be greater than 0 pixels.", height));

	const bool used_mipmaps = mipmaps;
	clear_mipmaps();

	const uint32_t w = uint32_t(width);
	const uint32_t h = uint32_t(height);
	const uint32_t n = w * h;
	const size_t pixel_size = size_t(get_format_pixel_size(format));
	uint8_t *texels = data.ptrw();
	const bool clockwise = p_direction == CLOCKWISE;

	// Index in the source of the texel that lands at index i of the rotated image (h wide, w high).
	const auto src = [w, h, clockwise](uint32_t i) -> uint32_t {
		return clockwise ? (h - 1 - i % h) * w + i / h : (i % h) * w + (w - 1 - i / h);
	};
	uint8_t saved[MAX_PIXEL_SIZE];
	const auto texel = [texels, pixel_size](uint32_t i) { return texels + size_t(i) * pixel_size; };

	if (w == h) {
		// Every cycle of a square turn has four texels; the middle one of an odd square stays.
		for (uint32_t y = 0; y < h / 2; y++) {
			for (uint32_t x = 0; x < (w + 1) / 2; x++) {
				uint32_t c = y * w + x;
				memcpy(saved, texel(c), pixel_size);
				for (int k = 0; k < 3; k++) {
					const uint32_t from = src(c);
					memcpy(texel(c), texel(from), pixel_size);
					c = from;
				}
				memcpy(texel(c), saved, pixel_size);
			}
		}
	} else {
		// Each permutation cycle is moved once, from its smallest index; the scan stops as soon as
		// every texel has been placed.
		uint32_t placed = 0;
		for (uint32_t i = 0; i < n && placed < n; i++) {
			uint32_t p = src(i);
			if (p == i) {
				placed++;
				continue;
			}
			while (p > i) {
				p = src(p);
			}
			if (p < i) {
				continue;
			}
			memcpy(saved, texel(i), pixel_size);
			uint32_t c = i;
			p = src(c);
			while (p != i) {
				memcpy(texel(c), texel(p), pixel_size);
				placed++;
				c = p;
				p = src(c);
			}
			memcpy(texel(c), saved, pixel_size);
			placed++;
		}
	}
	width = int(h);
	height = int(w);

	if (used_mipmaps) {
		generate_mipmaps(false);
	}
}

void Image::rotate_180() {
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot rotate in compressed image formats.");
	ERR_FAIL_COND_MSG(width <= 0, vformat("The Image width specified (%d pixels) must be greater than 0 pixels.", width));
	ERR_FAIL_COND_MSG(height <= 0, vformat("The Image height specified (%d pixels) must be greater than 0 pixels.", height));

	const bool used_mipmaps = mipmaps;
	clear_mipmaps();

	const size_t pixel_size = size_t(get_format_pixel_size(format));
	uint8_t *texels = data.ptrw();
	size_t front = 0;
	size_t back = size_t(width) * size_t(height) - 1;
	while (front < back) {
		swap_texels(texels, front, back, pixel_size);
		front++;
		back--;
	}

	if (used_mipmaps) {
		generate_mipmaps(false);
	}
}

void Image::flip_y() {
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot flip_y in compressed image formats.");

	const bool used_mipmaps = mipmaps;
	clear_mipmaps();

	const size_t pixel_size = size_t(get_format_pixel_size(format));
	uint8_t *texels = data.ptrw();
	for (int y = 0; y < height / 2; y++) {
		for (int x = 0; x < width; x++) {
			swap_texels(texels, size_t(y) * width + x, size_t(height - 1 - y) * width + x, pixel_size);
		}
	}

	// An empty image is left as it is, flag included.
	if (used_mipmaps && !data.is_empty()) {
		generate_mipmaps(false);
	}
}

void Image::flip_x() {
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot flip_x in compressed image formats.");

	const bool used_mipmaps = mipmaps;
	clear_mipmaps();

	const size_t pixel_size = size_t(get_format_pixel_size(format));
	uint8_t *texels = data.ptrw();
	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width / 2; x++) {
			swap_texels(texels, size_t(y) * width + x, size_t(y) * width + (width - 1 - x), pixel_size);
		}
	}

	if (used_mipmaps && !data.is_empty()) {
		generate_mipmaps(false);
	}
}

void Image::normalize() {
	const bool used_mipmaps = mipmaps;
	clear_mipmaps();

	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width; x++) {
			Color c = get_pixel(x, y);
			float v[3] = { float(c.r * 2.0 - 1.0), float(c.g * 2.0 - 1.0), float(c.b * 2.0 - 1.0) };
			const float length_squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
			if (length_squared == 0.0f) {
				v[0] = v[1] = v[2] = 0.0f;
			} else {
				const float length = Math::sqrt(length_squared);
				v[0] /= length;
				v[1] /= length;
				v[2] /= length;
			}
			// A zero vector comes out as 0.5 gray.
			c.r = v[0] * 0.5f + 0.5f;
			c.g = v[1] * 0.5f + 0.5f;
			c.b = v[2] * 0.5f + 0.5f;
			set_pixel(x, y, c);
		}
	}

	if (used_mipmaps && !data.is_empty()) {
		generate_mipmaps(true);
	}
}

// --- Classification ---

bool Image::is_invisible() const {
	int64_t offset;
	int64_t len;
	get_mipmap_offset_and_size(0, offset, len);
	if (len == 0 || data.is_empty()) {
		return true;
	}
	const uint8_t *bytes = data.ptr();
	switch (format) {
		case FORMAT_LA8:
			for (int64_t i = 0; i < len; i += 2) {
				if (bytes[i + 1] != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBA8:
			for (int64_t i = 0; i < len; i += 4) {
				if (bytes[i + 3] != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBA4444:
			for (int64_t i = 0; i < len; i += 2) {
				if ((read_le<uint16_t>(bytes + i, 0) & 0x000F) != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBAF:
			for (int64_t i = 0; i < len; i += 16) {
				// +0 and -0 both count as transparent.
				if ((read_le<uint32_t>(bytes + i, 3) & 0x7FFFFFFFu) != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBAH:
			for (int64_t i = 0; i < len; i += 8) {
				if ((read_le<uint16_t>(bytes + i, 3) & 0x7FFF) != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBA16:
		case FORMAT_RGBA16I:
			for (int64_t i = 0; i < len; i += 8) {
				if (read_le<uint16_t>(bytes + i, 3) != 0) {
					return false;
				}
			}
			return true;
		default:
			return false;
	}
}

Image::AlphaMode Image::detect_alpha() const {
	if (data.is_empty()) {
		return ALPHA_NONE;
	}
	if (format == FORMAT_DXT3 || format == FORMAT_DXT5) {
		return ALPHA_BLEND;
	}
	int stride;
	if (format == FORMAT_LA8) {
		stride = 2;
	} else if (format == FORMAT_RGBA8) {
		stride = 4;
	} else {
		return ALPHA_NONE;
	}
	const int64_t len = int64_t(width) * height * stride;
	const uint8_t *bytes = data.ptr();
	bool bit = false;
	for (int64_t i = stride - 1; i < len; i += stride) {
		const uint8_t alpha = bytes[i];
		if (alpha > 1 && alpha < 254) {
			return ALPHA_BLEND;
		}
		if (alpha <= 1) {
			bit = true;
		}
	}
	return bit ? ALPHA_BIT : ALPHA_NONE;
}

// --- Format changes ---

Error Image::decompress() {
	void (*hook)(Image *) = nullptr;
	if ((format >= FORMAT_DXT1 && format <= FORMAT_RGTC_RG) || format == FORMAT_DXT5_RA_AS_RG) {
		hook = _image_decompress_bc;
	} else if (format >= FORMAT_BPTC_RGBA && format <= FORMAT_BPTC_RGBFU) {
		hook = _image_decompress_bptc;
	} else if (format == FORMAT_ETC) {
		hook = _image_decompress_etc1;
	} else if (format >= FORMAT_ETC2_R11 && format <= FORMAT_ETC2_RA_AS_RG) {
		hook = _image_decompress_etc2;
	} else if (format >= FORMAT_ASTC_4x4 && format <= FORMAT_ASTC_8x8_HDR) {
		hook = _image_decompress_astc;
	}
	if (!hook) {
		return ERR_UNAVAILABLE;
	}
	hook(this);
	return OK;
}

void Image::convert(Format p_new_format) {
	ERR_FAIL_INDEX_MSG(p_new_format, FORMAT_MAX, vformat("The Image format specified (%d) is out of range. See Image's Format enum.", p_new_format));
	ERR_FAIL_COND_MSG(Image::is_format_compressed(format) || Image::is_format_compressed(p_new_format), "Cannot convert to (or from) compressed formats. Use compress() and decompress() instead.");
	if (data.is_empty() || p_new_format == format) {
		return;
	}

	// provisional: the per-family direct paths (exact luminance, bit-pattern moves) of the full
	// converter replace this per-texel path, which serves every pair of formats meanwhile.
	Ref<Image> converted = create_empty(width, height, mipmaps, p_new_format);
	if (converted->is_empty()) {
		return;
	}
	const int levels = get_mipmap_count() + 1;
	const uint8_t *src = data.ptr();
	uint8_t *dst = converted->ptrw();
	for (int level = 0; level < levels; level++) {
		int64_t src_offset;
		int64_t src_size;
		int w;
		int h;
		get_mipmap_offset_size_and_dimensions(level, src_offset, src_size, w, h);
		const int64_t dst_offset = converted->get_mipmap_offset(level);
		const uint32_t count = uint32_t(w) * uint32_t(h);
		for (uint32_t i = 0; i < count; i++) {
			converted->_set_color_at_ofs(dst + dst_offset, i, _get_color_at_ofs(src + src_offset, i));
		}
	}
	_copy_internals_from(*converted.ptr());
}
