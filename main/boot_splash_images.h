// The built-in boot splash and application icon, kept as PNG bytes in the program.
#pragma once

#include <cstddef>
#include <cstdint>

// 800 by 600, 8-bit RGBA.
extern const uint8_t boot_splash_png[];
extern const size_t boot_splash_png_size;
// 128 by 128, 8-bit RGBA.
extern const uint8_t app_icon_png[];
extern const size_t app_icon_png_size;
