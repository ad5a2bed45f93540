// provisional: the Okhsl reads and writes of Color that the colour members use, until Color has them.
#pragma once

#include "core/math/color.h"

// Hue, saturation and lightness of the colour's r, g and b in the Okhsl model, each in 0 to 1 (a
// NaN becomes 0); alpha is ignored.
float color_get_ok_hsl_h_provisional(const Color &p_color);
float color_get_ok_hsl_s_provisional(const Color &p_color);
float color_get_ok_hsl_l_provisional(const Color &p_color);
// Sets r, g and b from an Okhsl triple and a to p_alpha, then clamps all four channels to 0 to 1.
void color_set_ok_hsl_provisional(Color &r_color, float p_h, float p_s, float p_l, float p_alpha);
