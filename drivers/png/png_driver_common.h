// PNGDriverCommon: conversion between PNG bytes and an Image through libpng's simplified interface.
#pragma once

#include "core/io/image.h"

namespace PNGDriverCommon {

// Decodes p_size bytes at p_source into p_image as L8, LA8, RGB8 or RGBA8 (palette, grey and 16-bit
// files are reduced by libpng). 16-bit data is taken as sRGB-encoded unless p_force_linear. The
// image changes only after a complete decode.
Error png_to_image(const uint8_t *p_source, size_t p_size, bool p_force_linear, Ref<Image> p_image);

// Appends the PNG encoding of p_image to r_buffer, after what it already holds. Formats other
// than L8, LA8, RGB8 and RGBA8 are written from a converted copy; the caller's image is untouched.
Error image_to_png(const Ref<Image> &p_image, Vector<uint8_t> &r_buffer);

} // namespace PNGDriverCommon
