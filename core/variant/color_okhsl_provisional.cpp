// provisional: the Okhsl colour model over Oklab, for the colour members, until Color has it.
#include "core/variant/color_okhsl_provisional.h"

#include <cfloat>
#include <cmath>

namespace {

// Everything is single precision, as the model's fitted constants are.
struct Lab {
	float L, a, b;
};
struct RGB {
	float r, g, b;
};
// A lightness and chroma pair, and a saturation and "toe" pair of a hue's gamut triangle.
struct LC {
	float L, C;
};
struct ST {
	float S, T;
};
// The three chroma anchors of a lightness and hue: low, middle and gamut edge.
struct Cs {
	float C_0, C_mid, C_max;
};

const float TAU = 6.2831855f;
const float PI = 3.14159265f;

float srgb_transfer(float p_x) {
	return p_x <= 0.0031308f ? 12.92f * p_x : 1.055f * std::pow(p_x, 0.41666666f) - 0.055f;
}

float srgb_transfer_inv(float p_x) {
	return p_x <= 0.04045f ? p_x / 12.92f : std::pow((p_x + 0.055f) / 1.055f, 2.4f);
}

Lab linear_srgb_to_oklab(const RGB &p_c) {
	const float l = 0.4122214708f * p_c.r + 0.5363325363f * p_c.g + 0.0514459929f * p_c.b;
	const float m = 0.2119034982f * p_c.r + 0.6806995451f * p_c.g + 0.1073969566f * p_c.b;
	const float s = 0.0883024619f * p_c.r + 0.2817188376f * p_c.g + 0.6299787005f * p_c.b;
	const float l_ = std::cbrt(l);
	const float m_ = std::cbrt(m);
	const float s_ = std::cbrt(s);
	return {
		0.2104542553f * l_ + 0.7936177850f * m_ - 0.0040720468f * s_,
		1.9779984951f * l_ - 2.4285922050f * m_ + 0.4505937099f * s_,
		0.0259040371f * l_ + 0.7827717662f * m_ - 0.8086757660f * s_,
	};
}

RGB oklab_to_linear_srgb(const Lab &p_c) {
	const float l_ = p_c.L + 0.3963377774f * p_c.a + 0.2158037573f * p_c.b;
	const float m_ = p_c.L - 0.1055613458f * p_c.a - 0.0638541728f * p_c.b;
	const float s_ = p_c.L - 0.0894841775f * p_c.a - 1.2914855480f * p_c.b;
	const float l = l_ * l_ * l_;
	const float m = m_ * m_ * m_;
	const float s = s_ * s_ * s_;
	return {
		4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s,
		-1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s,
		-0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s,
	};
}

// The largest saturation C / L of the hue (a, b), normalised, that stays inside sRGB: a polynomial
// fit per clipping channel, refined by one Halley step.
float compute_max_saturation(float p_a, float p_b) {
	float k0, k1, k2, k3, k4, wl, wm, ws;
	if (-1.88170328f * p_a - 0.80936493f * p_b > 1) {
		// Red clips first.
		k0 = 1.19086277f, k1 = 1.76576728f, k2 = 0.59662641f, k3 = 0.75515197f, k4 = 0.56771245f;
		wl = 4.0767416621f, wm = -3.3077115913f, ws = 0.2309699292f;
	} else if (1.81444104f * p_a - 1.19445276f * p_b > 1) {
		// Green clips first.
		k0 = 0.73956515f, k1 = -0.45954404f, k2 = 0.08285427f, k3 = 0.12541070f, k4 = 0.14503204f;
		wl = -1.2684380046f, wm = 2.6097574011f, ws = -0.3413193965f;
	} else {
		// Blue clips first.
		k0 = 1.35733652f, k1 = -0.00915799f, k2 = -1.15130210f, k3 = -0.50559606f, k4 = 0.00692167f;
		wl = -0.0041960863f, wm = -0.7034186147f, ws = 1.7076147010f;
	}

	float S = k0 + k1 * p_a + k2 * p_b + k3 * p_a * p_a + k4 * p_a * p_b;

	const float k_l = 0.3963377774f * p_a + 0.2158037573f * p_b;
	const float k_m = -0.1055613458f * p_a - 0.0638541728f * p_b;
	const float k_s = -0.0894841775f * p_a - 1.2914855480f * p_b;

	const float l_ = 1.0f + S * k_l;
	const float m_ = 1.0f + S * k_m;
	const float s_ = 1.0f + S * k_s;
	const float l = l_ * l_ * l_;
	const float m = m_ * m_ * m_;
	const float s = s_ * s_ * s_;
	const float l_dS = 3.0f * k_l * l_ * l_;
	const float m_dS = 3.0f * k_m * m_ * m_;
	const float s_dS = 3.0f * k_s * s_ * s_;
	const float l_dS2 = 6.0f * k_l * k_l * l_;
	const float m_dS2 = 6.0f * k_m * k_m * m_;
	const float s_dS2 = 6.0f * k_s * k_s * s_;

	const float f = wl * l + wm * m + ws * s;
	const float f1 = wl * l_dS + wm * m_dS + ws * s_dS;
	const float f2 = wl * l_dS2 + wm * m_dS2 + ws * s_dS2;
	return S - f * f1 / (f1 * f1 - 0.5f * f * f2);
}

// The most chromatic colour of the hue inside sRGB.
LC find_cusp(float p_a, float p_b) {
	const float S_cusp = compute_max_saturation(p_a, p_b);
	const RGB rgb_at_max = oklab_to_linear_srgb({ 1.0f, S_cusp * p_a, S_cusp * p_b });
	const float L_cusp = std::cbrt(1.0f / std::fmax(std::fmax(rgb_at_max.r, rgb_at_max.g), rgb_at_max.b));
	return { L_cusp, L_cusp * S_cusp };
}

// Where the line from (L0, 0) towards (L1, C1) leaves the sRGB gamut of the hue, as a fraction t of
// the way; above the cusp refined by one Halley step per channel.
float find_gamut_intersection(float p_a, float p_b, float p_L1, float p_C1, float p_L0, const LC &p_cusp) {
	if (((p_L1 - p_L0) * p_cusp.C - (p_cusp.L - p_L0) * p_C1) <= 0.0f) {
		// Lower half: the triangle's lower edge is exact.
		return p_cusp.C * p_L0 / (p_C1 * p_cusp.L + p_cusp.C * (p_L0 - p_L1));
	}

	float t = p_cusp.C * (p_L0 - 1.0f) / (p_C1 * (p_cusp.L - 1.0f) + p_cusp.C * (p_L0 - p_L1));

	const float dL = p_L1 - p_L0;
	const float dC = p_C1;
	const float k_l = 0.3963377774f * p_a + 0.2158037573f * p_b;
	const float k_m = -0.1055613458f * p_a - 0.0638541728f * p_b;
	const float k_s = -0.0894841775f * p_a - 1.2914855480f * p_b;
	const float l_dt = dL + dC * k_l;
	const float m_dt = dL + dC * k_m;
	const float s_dt = dL + dC * k_s;

	const float L = p_L0 * (1.0f - t) + t * p_L1;
	const float C = t * p_C1;
	const float l_ = L + C * k_l;
	const float m_ = L + C * k_m;
	const float s_ = L + C * k_s;
	const float l = l_ * l_ * l_;
	const float m = m_ * m_ * m_;
	const float s = s_ * s_ * s_;
	const float ldt = 3.0f * l_dt * l_ * l_;
	const float mdt = 3.0f * m_dt * m_ * m_;
	const float sdt = 3.0f * s_dt * s_ * s_;
	const float ldt2 = 6.0f * l_dt * l_dt * l_;
	const float mdt2 = 6.0f * m_dt * m_dt * m_;
	const float sdt2 = 6.0f * s_dt * s_dt * s_;

	const float r = 4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s - 1.0f;
	const float r1 = 4.0767416621f * ldt - 3.3077115913f * mdt + 0.2309699292f * sdt;
	const float r2 = 4.0767416621f * ldt2 - 3.3077115913f * mdt2 + 0.2309699292f * sdt2;
	const float u_r = r1 / (r1 * r1 - 0.5f * r * r2);
	const float t_r = u_r >= 0.0f ? -r * u_r : FLT_MAX;

	const float g = -1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s - 1.0f;
	const float g1 = -1.2684380046f * ldt + 2.6097574011f * mdt - 0.3413193965f * sdt;
	const float g2 = -1.2684380046f * ldt2 + 2.6097574011f * mdt2 - 0.3413193965f * sdt2;
	const float u_g = g1 / (g1 * g1 - 0.5f * g * g2);
	const float t_g = u_g >= 0.0f ? -g * u_g : FLT_MAX;

	const float b = -0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s - 1.0f;
	const float b1 = -0.0041960863f * ldt - 0.7034186147f * mdt + 1.7076147010f * sdt;
	const float b2 = -0.0041960863f * ldt2 - 0.7034186147f * mdt2 + 1.7076147010f * sdt2;
	const float u_b = b1 / (b1 * b1 - 0.5f * b * b2);
	const float t_b = u_b >= 0.0f ? -b * u_b : FLT_MAX;

	return t + std::fmin(t_r, std::fmin(t_g, t_b));
}

const float TOE_K1 = 0.206f;
const float TOE_K2 = 0.03f;
const float TOE_K3 = (1.0f + TOE_K1) / (1.0f + TOE_K2);

// Lightness as perceived (toe) from Oklab L, and back.
float toe(float p_x) {
	const float u = TOE_K3 * p_x - TOE_K1;
	return 0.5f * (u + std::sqrt(u * u + 0.14050485f * p_x));
}

float toe_inv(float p_x) {
	return (p_x * p_x + TOE_K1 * p_x) / (TOE_K3 * (p_x + TOE_K2));
}

ST to_st(const LC &p_cusp) {
	return { p_cusp.C / p_cusp.L, p_cusp.C / (1.0f - p_cusp.L) };
}

// A smooth approximation of the gamut triangle used for the middle of the saturation scale.
ST get_st_mid(float p_a, float p_b) {
	const float S = 0.11516993f + 1.0f / (7.44778970f + 4.15901240f * p_b + p_a * (-2.19557347f + 1.75198401f * p_b + p_a * (-2.13704948f - 10.02301043f * p_b + p_a * (-4.24894561f + 5.38770819f * p_b + 4.69891013f * p_a))));
	const float T = 0.11239642f + 1.0f / (1.61320320f - 0.68124379f * p_b + p_a * (0.40370612f + 0.90148123f * p_b + p_a * (-0.27087943f + 0.61223990f * p_b + p_a * (0.00299215f - 0.45399568f * p_b - 0.14661872f * p_a))));
	return { S, T };
}

Cs get_cs(float p_L, float p_a, float p_b) {
	const LC cusp = find_cusp(p_a, p_b);
	const float C_max = find_gamut_intersection(p_a, p_b, p_L, 1.0f, p_L, cusp);
	const ST st_max = to_st(cusp);
	// Scales the soft minima so that C_mid stays inside the gamut.
	const float k = C_max / std::fmin(p_L * st_max.S, (1.0f - p_L) * st_max.T);

	const ST st_mid = get_st_mid(p_a, p_b);
	const float C_a_mid = p_L * st_mid.S;
	const float C_b_mid = (1.0f - p_L) * st_mid.T;
	const float C_mid = 0.9f * k * std::sqrt(std::sqrt(1.0f / (1.0f / (C_a_mid * C_a_mid * C_a_mid * C_a_mid) + 1.0f / (C_b_mid * C_b_mid * C_b_mid * C_b_mid))));

	const float C_a_0 = p_L * 0.4f;
	const float C_b_0 = (1.0f - p_L) * 0.8f;
	const float C_0 = std::sqrt(1.0f / (1.0f / (C_a_0 * C_a_0) + 1.0f / (C_b_0 * C_b_0)));

	return { C_0, C_mid, C_max };
}

const float MID = 0.8f;
const float ONE_MINUS_MID = 0.19999999f;
const float MID_INV = 1.25f;

RGB okhsl_to_srgb(float p_h, float p_s, float p_l) {
	if (p_l == 1.0f) {
		return { 1.0f, 1.0f, 1.0f };
	}
	if (p_l == 0.0f) {
		return { 0.0f, 0.0f, 0.0f };
	}
	const float a_ = std::cos(TAU * p_h);
	const float b_ = std::sin(TAU * p_h);
	const float L = toe_inv(p_l);
	const Cs cs = get_cs(L, a_, b_);

	float C;
	if (p_s < MID) {
		const float t = MID_INV * p_s;
		const float k_1 = MID * cs.C_0;
		const float k_2 = 1.0f - k_1 / cs.C_mid;
		C = t * k_1 / (1.0f - k_2 * t);
	} else {
		const float t = (p_s - MID) / ONE_MINUS_MID;
		const float k_0 = cs.C_mid;
		const float k_1 = ONE_MINUS_MID * cs.C_mid * cs.C_mid * MID_INV * MID_INV / cs.C_0;
		const float k_2 = 1.0f - k_1 / (cs.C_max - cs.C_mid);
		C = k_0 + t * k_1 / (1.0f - k_2 * t);
	}

	const RGB rgb = oklab_to_linear_srgb({ L, C * a_, C * b_ });
	return { srgb_transfer(rgb.r), srgb_transfer(rgb.g), srgb_transfer(rgb.b) };
}

struct HSL {
	float h, s, l;
};

HSL srgb_to_okhsl(const Color &p_color) {
	// Black has no hue or chroma to divide by.
	if (p_color.r == 0.0f && p_color.g == 0.0f && p_color.b == 0.0f) {
		return { 0.0f, 0.0f, 0.0f };
	}
	const Lab lab = linear_srgb_to_oklab({ srgb_transfer_inv(p_color.r), srgb_transfer_inv(p_color.g), srgb_transfer_inv(p_color.b) });

	const float C = std::sqrt(lab.a * lab.a + lab.b * lab.b);
	const float a_ = lab.a / C;
	const float b_ = lab.b / C;
	const float L = lab.L;
	const float h = 0.5f + 0.5f * std::atan2(-lab.b, -lab.a) / PI;

	const Cs cs = get_cs(L, a_, b_);
	float s;
	if (C < cs.C_mid) {
		const float k_1 = MID * cs.C_0;
		const float k_2 = 1.0f - k_1 / cs.C_mid;
		const float t = C / (k_1 + k_2 * C);
		s = t * MID;
	} else {
		const float k_0 = cs.C_mid;
		const float k_1 = ONE_MINUS_MID * cs.C_mid * cs.C_mid * MID_INV * MID_INV / cs.C_0;
		const float k_2 = 1.0f - k_1 / (cs.C_max - cs.C_mid);
		const float t = (C - k_0) / (k_1 + k_2 * (C - k_0));
		s = MID + ONE_MINUS_MID * t;
	}
	return { h, s, toe(L) };
}

// Greys give a meaningless hue and NaNs along the way: a NaN reads as 0.
float unit(float p_value) {
	if (std::isnan(p_value)) {
		return 0.0f;
	}
	return std::fmin(std::fmax(p_value, 0.0f), 1.0f);
}

} // namespace

float color_get_ok_hsl_h_provisional(const Color &p_color) {
	return unit(srgb_to_okhsl(p_color).h);
}

float color_get_ok_hsl_s_provisional(const Color &p_color) {
	return unit(srgb_to_okhsl(p_color).s);
}

float color_get_ok_hsl_l_provisional(const Color &p_color) {
	return unit(srgb_to_okhsl(p_color).l);
}

void color_set_ok_hsl_provisional(Color &r_color, float p_h, float p_s, float p_l, float p_alpha) {
	const RGB rgb = okhsl_to_srgb(p_h, p_s, p_l);
	r_color = Color(rgb.r, rgb.g, rgb.b, p_alpha).clamp();
}
