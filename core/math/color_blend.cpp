// Color mixing: lightening, darkening, compositing, luminance and the sRGB transfer function.
#include "core/math/color.h"

Color Color::lightened(float p_amount) const {
	Color res = *this;
	res.r = r + (1.0f - r) * p_amount;
	res.g = g + (1.0f - g) * p_amount;
	res.b = b + (1.0f - b) * p_amount;
	return res;
}

Color Color::darkened(float p_amount) const {
	Color res = *this;
	res.r = r * (1.0f - p_amount);
	res.g = g * (1.0f - p_amount);
	res.b = b * (1.0f - p_amount);
	return res;
}

Color Color::blend(const Color &p_over) const {
	Color res;
	const float sa = 1.0f - p_over.a;
	res.a = a * sa + p_over.a;
	if (res.a == 0) {
		// Nothing is visible, so no colour can be recovered from the weights.
		return Color(0, 0, 0, 0);
	}
	res.r = (p_over.r * p_over.a + r * a * sa) / res.a;
	res.g = (p_over.g * p_over.a + g * a * sa) / res.a;
	res.b = (p_over.b * p_over.a + b * a * sa) / res.a;
	return res;
}

float Color::get_luminance() const {
	// The weights of the linear primaries as the eye perceives them.
	return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

Color Color::srgb_to_linear() const {
	const auto channel = [](float p_c) {
		return p_c < 0.04045f ? p_c / 12.92f : Math::pow((p_c + 0.055f) / 1.055f, 2.4f);
	};
	return Color(channel(r), channel(g), channel(b), a);
}

Color Color::linear_to_srgb() const {
	const auto channel = [](float p_c) {
		return p_c < 0.0031308f ? 12.92f * p_c : 1.055f * Math::pow(p_c, 1.0f / 2.4f) - 0.055f;
	};
	return Color(channel(r), channel(g), channel(b), a);
}
