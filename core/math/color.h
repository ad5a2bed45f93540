// Color: an RGBA colour of four single-precision channels, with its packed, HTML, HSV and named forms.
#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;

struct [[nodiscard]] Color {
	// Channels are nominally 0 to 1 but stored unclamped (HDR values, arithmetic results); only the
	// operations that say so clamp.
	union {
		struct {
			float r;
			float g;
			float b;
			float a;
		};
		float components[4] = { 0, 0, 0, 1.0f };
	};

	_FORCE_INLINE_ float &operator[](int p_idx) {
		DEV_ASSERT((unsigned int)p_idx < 4);
		return components[p_idx];
	}
	_FORCE_INLINE_ const float &operator[](int p_idx) const {
		DEV_ASSERT((unsigned int)p_idx < 4);
		return components[p_idx];
	}

	// Packed forms: each channel is round(c × 255) (or × 65535), halves away from zero, saturated
	// to its own 8 (16) bits so that an out-of-range channel never spills into its neighbour.
	uint32_t to_argb32() const;
	uint32_t to_abgr32() const;
	uint32_t to_rgba32() const;
	uint64_t to_argb64() const;
	uint64_t to_abgr64() const;
	uint64_t to_rgba64() const;

	// Six (or eight, with alpha) lower-case hexadecimal digits rrggbb[aa], without "#"; channels are clamped.
	String to_html(bool p_alpha = true) const;

	// HSV of r, g and b; hue runs 0 to 1, ties between equal maxima go to red, then green.
	float get_h() const;
	float get_s() const;
	float get_v() const;
	void set_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);

	// Per channel: p_min's channel when below it, else p_max's when above it.
	Color clamp(const Color &p_min = Color(0, 0, 0, 0), const Color &p_max = Color(1, 1, 1, 1)) const;
	// r, g and b become 1 − c; alpha is kept.
	void invert();
	Color inverted() const;

	// Mixing (color_blend.cpp). Lightening moves r, g and b p_amount of the way to 1, darkening to
	// 0; alpha is kept by both.
	Color lightened(float p_amount) const;
	Color darkened(float p_amount) const;
	// p_over composited on top of this colour; a fully transparent result is (0, 0, 0, 0).
	Color blend(const Color &p_over) const;
	// The relative luminance of linear r, g and b.
	float get_luminance() const;
	// The sRGB transfer function and its inverse on r, g and b; alpha is kept.
	Color srgb_to_linear() const;
	Color linear_to_srgb() const;

	bool is_equal_approx(const Color &p_color) const;
	// Exactly equal per channel, a NaN matching a NaN.
	bool is_same(const Color &p_color) const;

	_FORCE_INLINE_ Color lerp(const Color &p_to, float p_weight) const {
		return Color(Math::lerp(r, p_to.r, p_weight), Math::lerp(g, p_to.g, p_weight), Math::lerp(b, p_to.b, p_weight), Math::lerp(a, p_to.a, p_weight));
	}

	// 0xRRGGBBAA, each byte divided by 255.
	static constexpr Color hex(uint32_t p_hex) {
		return Color(float((p_hex >> 24) & 0xFF) / 255.0f, float((p_hex >> 16) & 0xFF) / 255.0f,
				float((p_hex >> 8) & 0xFF) / 255.0f, float(p_hex & 0xFF) / 255.0f);
	}
	// 0xRRRRGGGGBBBBAAAA, each 16-bit group divided by 65535.
	static Color hex64(uint64_t p_hex);
	// Each argument divided by 255, unclamped.
	static Color from_rgba8(int64_t p_r8, int64_t p_g8, int64_t p_b8, int64_t p_a8 = 255);
	// The RGB9E5 shared-exponent layout: 9-bit mantissas of r, g, b from bit 0 up, a 5-bit exponent on top.
	static Color from_rgbe9995(uint32_t p_rgbe);
	static Color from_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);

	// An HTML code: optional "#", then 3, 4, 6 or 8 hexadecimal digits. Empty text gives Color()
	// silently; anything else malformed is reported and gives Color().
	static Color html(const String &p_rgba);
	// Whether html() would accept the text without a report (the empty text is not valid). Never reports.
	static bool html_is_valid(const String &p_color);

	// Named colours: names are matched ignoring spaces, "-", "_", "'", "." and letter case.
	static int find_named_color(const String &p_name);
	static Color named(const String &p_name);
	static Color named(const String &p_name, const Color &p_default);
	static int get_named_color_count();
	static String get_named_color_name(int p_idx);
	static Color get_named_color(int p_idx);
	// An HTML code when html_is_valid() accepts the text, else a colour name, else p_default; never reports.
	static Color from_string(const String &p_string, const Color &p_default);

	// Makes rich printing parse colour tag values with from_string() (black when they do not parse).
	// color.cpp calls it while static data is initialised; calling it again is harmless.
	static void install_print_rich_color_parser();

	constexpr bool operator==(const Color &p_color) const {
		return r == p_color.r && g == p_color.g && b == p_color.b && a == p_color.a;
	}
	constexpr bool operator!=(const Color &p_color) const {
		return r != p_color.r || g != p_color.g || b != p_color.b || a != p_color.a;
	}
	// Lexicographic in the order r, g, b, a: the element order of sorted colour arrays.
	constexpr bool operator<(const Color &p_color) const {
		if (r == p_color.r) {
			if (g == p_color.g) {
				if (b == p_color.b) {
					return a < p_color.a;
				}
				return b < p_color.b;
			}
			return g < p_color.g;
		}
		return r < p_color.r;
	}

	constexpr Color operator+(const Color &p_color) const { return Color(r + p_color.r, g + p_color.g, b + p_color.b, a + p_color.a); }
	constexpr Color operator-(const Color &p_color) const { return Color(r - p_color.r, g - p_color.g, b - p_color.b, a - p_color.a); }
	constexpr Color operator*(const Color &p_color) const { return Color(r * p_color.r, g * p_color.g, b * p_color.b, a * p_color.a); }
	constexpr Color operator/(const Color &p_color) const { return Color(r / p_color.r, g / p_color.g, b / p_color.b, a / p_color.a); }
	constexpr Color operator*(float p_scalar) const { return Color(r * p_scalar, g * p_scalar, b * p_scalar, a * p_scalar); }
	constexpr Color operator/(float p_scalar) const { return Color(r / p_scalar, g / p_scalar, b / p_scalar, a / p_scalar); }
	// Negation is the complement of every channel, alpha included (unlike invert()).
	constexpr Color operator-() const { return Color(1.0f - r, 1.0f - g, 1.0f - b, 1.0f - a); }

	constexpr Color &operator+=(const Color &p_color) { return *this = *this + p_color; }
	constexpr Color &operator-=(const Color &p_color) { return *this = *this - p_color; }
	constexpr Color &operator*=(const Color &p_color) { return *this = *this * p_color; }
	constexpr Color &operator/=(const Color &p_color) { return *this = *this / p_color; }
	constexpr Color &operator*=(float p_scalar) { return *this = *this * p_scalar; }
	constexpr Color &operator/=(float p_scalar) { return *this = *this / p_scalar; }

	// "(r, g, b, a)", each channel with four decimals.
	operator String() const;

	constexpr Color() :
			r(0), g(0), b(0), a(1.0f) {}
	constexpr Color(float p_r, float p_g, float p_b, float p_a = 1.0f) :
			r(p_r), g(p_g), b(p_b), a(p_a) {}
	constexpr Color(const Color &p_color, float p_a) :
			r(p_color.r), g(p_color.g), b(p_color.b), a(p_a) {}
};

constexpr Color operator*(float p_scalar, const Color &p_color) {
	return p_color * p_scalar;
}
