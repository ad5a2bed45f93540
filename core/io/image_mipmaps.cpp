// Image: building and dropping the mipmap chain, with the per-format 2 × 2 averaging and the optional
// renormalisation of normal maps.
#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

#include <cmath>
#include <cstring>

namespace {

// --- Averages of four components: top-left, top-right, bottom-left, bottom-right ---

// Rounded to nearest, halves up.
void average_4_uint8(uint8_t &r_out, uint8_t p_a, uint8_t p_b, uint8_t p_c, uint8_t p_d) {
	r_out = uint8_t((uint32_t(p_a) + p_b + p_c + p_d + 2) >> 2);
}

void average_4_uint16(uint16_t &r_out, uint16_t p_a, uint16_t p_b, uint16_t p_c, uint16_t p_d) {
	r_out = uint16_t((uint32_t(p_a) + p_b + p_c + p_d + 2) >> 2);
}

void average_4_float(float &r_out, float p_a, float p_b, float p_c, float p_d) {
	r_out = (p_a + p_b + p_c + p_d) * 0.25f;
}

void average_4_half(uint16_t &r_out, uint16_t p_a, uint16_t p_b, uint16_t p_c, uint16_t p_d) {
	r_out = Math::make_half_float((Math::half_to_float(p_a) + Math::half_to_float(p_b) + Math::half_to_float(p_c) + Math::half_to_float(p_d)) * 0.25f);
}

// The packed formats average their decoded channels and pack them the way set_pixel does, so one
// codec instance of the format does the decoding and encoding.
struct PackedCodec {
	Image *codec;

	template <typename T>
	void average(T &r_out, T p_a, T p_b, T p_c, T p_d) const {
		const T in[4] = { p_a, p_b, p_c, p_d };
		Color sum(0, 0, 0, 0);
		Color c[4];
		for (int i = 0; i < 4; i++) {
			c[i] = codec->_get_color_at_ofs((const uint8_t *)&in[i], 0);
		}
		sum.r = (c[0].r + c[1].r + c[2].r + c[3].r) * 0.25f;
		sum.g = (c[0].g + c[1].g + c[2].g + c[3].g) * 0.25f;
		sum.b = (c[0].b + c[1].b + c[2].b + c[3].b) * 0.25f;
		sum.a = (c[0].a + c[1].a + c[2].a + c[3].a) * 0.25f;
		codec->_set_color_at_ofs((uint8_t *)&r_out, 0, sum);
	}
};

// --- Renormalisation of the first three components of one texel; alpha is never touched ---

void normalize_3(float *r_n) {
	const float length_squared = r_n[0] * r_n[0] + r_n[1] * r_n[1] + r_n[2] * r_n[2];
	if (length_squared == 0.0f) {
		r_n[0] = r_n[1] = r_n[2] = 0.0f;
		return;
	}
	const float length = std::sqrt(length_squared);
	r_n[0] /= length;
	r_n[1] /= length;
	r_n[2] /= length;
}

template <typename T, int MAX>
void renormalize_unorm(T *r_texel) {
	float n[3];
	for (int i = 0; i < 3; i++) {
		n[i] = float(r_texel[i] / double(MAX)) * 2.0f - 1.0f;
	}
	normalize_3(n);
	for (int i = 0; i < 3; i++) {
		const double v = std::round((n[i] + 1.0f) * 0.5f * float(MAX));
		r_texel[i] = T(v < 0.0 ? 0.0 : (v > MAX ? double(MAX) : v));
	}
}

void renormalize_float(float *r_texel) {
	float n[3] = { r_texel[0] * 2.0f - 1.0f, r_texel[1] * 2.0f - 1.0f, r_texel[2] * 2.0f - 1.0f };
	normalize_3(n);
	for (int i = 0; i < 3; i++) {
		r_texel[i] = (n[i] + 1.0f) * 0.5f;
	}
}

void renormalize_half(uint16_t *r_texel) {
	float values[3] = { Math::half_to_float(r_texel[0]), Math::half_to_float(r_texel[1]), Math::half_to_float(r_texel[2]) };
	renormalize_float(values);
	for (int i = 0; i < 3; i++) {
		r_texel[i] = Math::make_half_float(values[i]);
	}
}

// One level into the next. A source of width (height) 1 pairs its only column (row) with itself;
// an odd last column or row is not read.
template <typename T, int CC, typename Average, typename Renormalize>
void downsample_2x2(const T *p_src, T *p_dst, uint32_t p_width, uint32_t p_height, Average p_average, Renormalize p_renormalize) {
	const uint32_t dst_w = MAX(p_width >> 1, 1u);
	const uint32_t dst_h = MAX(p_height >> 1, 1u);
	const uint32_t right = p_width == 1 ? 0 : CC;
	const uint32_t down = p_height == 1 ? 0 : p_width * CC;

	for (uint32_t y = 0; y < dst_h; y++) {
		const T *upper = p_src + size_t(y) * 2 * down;
		const T *lower = upper + down;
		T *dst = p_dst + size_t(y) * dst_w * CC;
		for (uint32_t x = 0; x < dst_w; x++) {
			for (int c = 0; c < CC; c++) {
				p_average(dst[c], upper[c], upper[c + right], lower[c], lower[c + right]);
			}
			p_renormalize(dst);
			upper += 2 * right;
			lower += 2 * right;
			dst += CC;
		}
	}
}

template <typename T>
void no_renormalize(T *) {}

// Runs the format's instance on one level; renormalisation only where the format allows it.
template <typename T, int CC>
void downsample_level(const uint8_t *p_src, uint8_t *p_dst, uint32_t p_width, uint32_t p_height, void (*p_average)(T &, T, T, T, T), void (*p_renormalize)(T *)) {
	downsample_2x2<T, CC>((const T *)p_src, (T *)p_dst, p_width, p_height, p_average, p_renormalize ? p_renormalize : &no_renormalize<T>);
}

} // namespace

void Image::clear_mipmaps() {
	if (!mipmaps || data.is_empty()) {
		return;
	}
	int64_t offset;
	int64_t size;
	get_mipmap_offset_and_size(0, offset, size);
	data.resize(size);
	mipmaps = false;
}

Error Image::generate_mipmaps(bool p_renormalize) {
	ERR_FAIL_COND_V_MSG(is_compressed(), ERR_UNAVAILABLE, "Cannot generate mipmaps from compressed image formats.");
	ERR_FAIL_COND_V_MSG(width == 0 || height == 0, ERR_UNCONFIGURED, "Cannot generate mipmaps with width or height equal to 0.");

	int levels = 0;
	const int64_t total = _get_dst_image_size(width, height, format, levels);
	ERR_FAIL_COND_V(data.resize(total) != OK, ERR_OUT_OF_MEMORY);
	uint8_t *bytes = data.ptrw();

	// Each level is built from the one just built, never from level 0.
	mipmaps = true;
	for (int i = 1; i <= levels; i++) {
		int64_t src_offset;
		int64_t src_size;
		int src_w;
		int src_h;
		get_mipmap_offset_size_and_dimensions(i - 1, src_offset, src_size, src_w, src_h);
		const int64_t dst_offset = get_mipmap_offset(i);
		const uint8_t *src = bytes + src_offset;
		uint8_t *dst = bytes + dst_offset;
		const uint32_t w = uint32_t(src_w);
		const uint32_t h = uint32_t(src_h);
		const bool renorm = p_renormalize;

		switch (format) {
			case FORMAT_L8:
			case FORMAT_R8:
				downsample_level<uint8_t, 1>(src, dst, w, h, &average_4_uint8, nullptr);
				break;
			case FORMAT_LA8:
			case FORMAT_RG8:
				downsample_level<uint8_t, 2>(src, dst, w, h, &average_4_uint8, nullptr);
				break;
			case FORMAT_RGB8:
				downsample_level<uint8_t, 3>(src, dst, w, h, &average_4_uint8, renorm ? &renormalize_unorm<uint8_t, 255> : nullptr);
				break;
			case FORMAT_RGBA8:
				downsample_level<uint8_t, 4>(src, dst, w, h, &average_4_uint8, renorm ? &renormalize_unorm<uint8_t, 255> : nullptr);
				break;
			case FORMAT_RGBA4444:
			case FORMAT_RGB565: {
				const PackedCodec codec{ this };
				downsample_2x2<uint16_t, 1>((const uint16_t *)src, (uint16_t *)dst, w, h, [&codec](uint16_t &r_out, uint16_t a, uint16_t b, uint16_t c, uint16_t d) { codec.average(r_out, a, b, c, d); }, &no_renormalize<uint16_t>);
			} break;
			case FORMAT_RF:
				downsample_level<float, 1>(src, dst, w, h, &average_4_float, nullptr);
				break;
			case FORMAT_RGF:
				downsample_level<float, 2>(src, dst, w, h, &average_4_float, nullptr);
				break;
			case FORMAT_RGBF:
				downsample_level<float, 3>(src, dst, w, h, &average_4_float, renorm ? &renormalize_float : nullptr);
				break;
			case FORMAT_RGBAF:
				downsample_level<float, 4>(src, dst, w, h, &average_4_float, renorm ? &renormalize_float : nullptr);
				break;
			case FORMAT_RH:
				downsample_level<uint16_t, 1>(src, dst, w, h, &average_4_half, nullptr);
				break;
			case FORMAT_RGH:
				downsample_level<uint16_t, 2>(src, dst, w, h, &average_4_half, nullptr);
				break;
			case FORMAT_RGBH:
				downsample_level<uint16_t, 3>(src, dst, w, h, &average_4_half, renorm ? &renormalize_half : nullptr);
				break;
			case FORMAT_RGBAH:
				downsample_level<uint16_t, 4>(src, dst, w, h, &average_4_half, renorm ? &renormalize_half : nullptr);
				break;
			case FORMAT_RGBE9995: {
				const PackedCodec codec{ this };
				downsample_2x2<uint32_t, 1>((const uint32_t *)src, (uint32_t *)dst, w, h, [&codec](uint32_t &r_out, uint32_t a, uint32_t b, uint32_t c, uint32_t d) { codec.average(r_out, a, b, c, d); }, &no_renormalize<uint32_t>);
			} break;
			case FORMAT_R16:
			case FORMAT_R16I:
				downsample_level<uint16_t, 1>(src, dst, w, h, &average_4_uint16, nullptr);
				break;
			case FORMAT_RG16:
			case FORMAT_RG16I:
				downsample_level<uint16_t, 2>(src, dst, w, h, &average_4_uint16, nullptr);
				break;
			case FORMAT_RGB16:
			case FORMAT_RGB16I:
				downsample_level<uint16_t, 3>(src, dst, w, h, &average_4_uint16, renorm ? &renormalize_unorm<uint16_t, 65535> : nullptr);
				break;
			case FORMAT_RGBA16:
			case FORMAT_RGBA16I:
				downsample_level<uint16_t, 4>(src, dst, w, h, &average_4_uint16, renorm ? &renormalize_unorm<uint16_t, 65535> : nullptr);
				break;
			default:
				break;
		}
	}
	return OK;
}
