// Test support: PNG files made in the test with libpng itself, so no binary fixture is needed.
#pragma once

#include "core/templates/vector.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

// Encodes width × height pixels of the libpng format (8-bit or, with PNG_FORMAT_FLAG_LINEAR,
// 16-bit channels; with PNG_FORMAT_FLAG_COLORMAP, indices into p_colormap) as a PNG file.
inline std::vector<uint8_t> libpng_encode(uint32_t p_width, uint32_t p_height, uint32_t p_format, const void *p_pixels, const void *p_colormap = nullptr, uint32_t p_colormap_entries = 0) {
	png_image image;
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = p_width;
	image.height = p_height;
	image.format = p_format;
	image.colormap_entries = p_colormap_entries;
	png_alloc_size_t size = 0;
	png_image_write_to_memory(&image, nullptr, &size, 0, p_pixels, 0, p_colormap);
	std::vector<uint8_t> out(size);
	if (!png_image_write_to_memory(&image, out.data(), &size, 0, p_pixels, 0, p_colormap)) {
		return {};
	}
	out.resize(size);
	return out;
}

// One PNG chunk with its length and checksum.
inline void append_chunk(std::vector<uint8_t> &r_out, const char *p_type, const std::vector<uint8_t> &p_data) {
	const uint32_t length = uint32_t(p_data.size());
	const uint8_t length_bytes[4] = { uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length) };
	r_out.insert(r_out.end(), length_bytes, length_bytes + 4);
	std::vector<uint8_t> typed(p_type, p_type + 4);
	typed.insert(typed.end(), p_data.begin(), p_data.end());
	r_out.insert(r_out.end(), typed.begin(), typed.end());
	const uint32_t crc = uint32_t(crc32(0, typed.data(), uInt(typed.size())));
	const uint8_t crc_bytes[4] = { uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc) };
	r_out.insert(r_out.end(), crc_bytes, crc_bytes + 4);
}

// A well-formed signature and 8-bit grey header claiming the given size, followed by a pixel data
// chunk too short for it.
inline std::vector<uint8_t> png_header_only(uint32_t p_width, uint32_t p_height) {
	std::vector<uint8_t> out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
	const std::vector<uint8_t> ihdr = {
		uint8_t(p_width >> 24), uint8_t(p_width >> 16), uint8_t(p_width >> 8), uint8_t(p_width),
		uint8_t(p_height >> 24), uint8_t(p_height >> 16), uint8_t(p_height >> 8), uint8_t(p_height),
		8, 0, 0, 0, 0
	};
	append_chunk(out, "IHDR", ihdr);
	append_chunk(out, "IDAT", { 0x78, 0x9C, 0x03, 0x00 });
	append_chunk(out, "IEND", {});
	return out;
}

inline Vector<uint8_t> to_vector(const std::vector<uint8_t> &p_bytes) {
	Vector<uint8_t> out;
	out.resize(int64_t(p_bytes.size()));
	if (!p_bytes.empty()) {
		memcpy(out.ptrw(), p_bytes.data(), p_bytes.size());
	}
	return out;
}
