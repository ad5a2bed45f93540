// Tests for Image's texel codec, pixel access, geometric operations, renormalisation, classification
// and the byte-count check of raw data.
#include "core/io/image.h"

#include "tests/core/io/image_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST_F(ImageTest, SetPixelEncodesTruncatingAndClamping) {
	struct Case {
		const char *label;
		Image::Format format;
		Color color;
		std::vector<uint8_t> bytes;
	};
	const Case cases[] = {
		{ "8-bit channels truncate", Image::FORMAT_RGBA8, Color(0.5, 0.5, 0.5, 1), { 127, 127, 127, 255 } },
		{ "8-bit channels clamp", Image::FORMAT_RGB8, Color(1.2, -0.3, 0.25, 1), { 255, 0, 63 } },
		{ "luminance takes the largest channel", Image::FORMAT_L8, Color(0.2, 0.9, 0.1, 1), { 229 } },
		{ "luminance and alpha", Image::FORMAT_LA8, Color(0.2, 0.9, 0.1, 0.5), { 229, 127 } },
		{ "red only", Image::FORMAT_R8, Color(1, 1, 1, 1), { 255 } },
		{ "4-bit channels", Image::FORMAT_RGBA4444, Color(1, 0, 0, 1), { 0x0F, 0xF0 } },
		{ "565 drops alpha", Image::FORMAT_RGB565, Color(1, 1, 1, 0), { 0xFF, 0xFF } },
		{ "half one", Image::FORMAT_RH, Color(1, 0, 0, 1), { 0x00, 0x3C } },
		{ "largest half", Image::FORMAT_RH, Color(65504, 0, 0, 1), { 0xFF, 0x7B } },
		{ "half overflow is infinity", Image::FORMAT_RH, Color(70000, 0, 0, 1), { 0x00, 0x7C } },
		{ "tiny half is +0", Image::FORMAT_RH, Color(1.0e-5, 0, 0, 1), { 0x00, 0x00 } },
		{ "tiny negative half loses its sign", Image::FORMAT_RH, Color(-1.0e-5, 0, 0, 1), { 0x00, 0x00 } },
		{ "16-bit integer clamps high", Image::FORMAT_R16I, Color(70000, 0, 0, 1), { 0xFF, 0xFF } },
		{ "16-bit integer clamps low", Image::FORMAT_R16I, Color(-5, 0, 0, 1), { 0x00, 0x00 } },
		{ "16-bit normalised", Image::FORMAT_RG16, Color(1, 0.5, 0, 1), { 0xFF, 0xFF, 0xFF, 0x7F } },
		{ "NaN stores zero in integer formats", Image::FORMAT_R8, Color(NAN, 0, 0, 1), { 0 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Ref<Image> image = Image::create_empty(1, 1, false, c.format);
		image->set_pixel(0, 0, c.color);
		EXPECT_EQ(std_bytes(image->get_data()), c.bytes);
	}
	capture.expect_none();
}

TEST_F(ImageTest, GetPixelDecodes) {
	struct Case {
		const char *label;
		Image::Format format;
		std::vector<uint8_t> bytes;
		Color color;
	};
	const Case cases[] = {
		{ "luminance", Image::FORMAT_L8, { 255 }, Color(1, 1, 1, 1) },
		{ "luminance and alpha", Image::FORMAT_LA8, { 0, 255 }, Color(0, 0, 0, 1) },
		{ "missing channels read 0, missing alpha 1", Image::FORMAT_RG8, { 255, 0 }, Color(1, 0, 0, 1) },
		{ "4-bit word 0xF00F", Image::FORMAT_RGBA4444, { 0x0F, 0xF0 }, Color(1, 0, 0, 1) },
		{ "565 word 0xFFFF", Image::FORMAT_RGB565, { 0xFF, 0xFF }, Color(1, 1, 1, 1) },
		{ "16-bit integers are not scaled", Image::FORMAT_R16I, { 0xFF, 0xFF }, Color(65535, 0, 0, 1) },
		{ "half", Image::FORMAT_RGH, { 0x00, 0x3C, 0x00, 0xC0 }, Color(1, -2, 0, 1) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		const Ref<Image> image = Image::create_from_data(1, 1, false, c.format, byte_vector(c.bytes));
		EXPECT_EQ(image->get_pixel(0, 0), c.color);
	}
	capture.expect_none();
}

TEST_F(ImageTest, CodecRoundTrips) {
	// Shared exponent: a largest channel of 1 keeps three exact mantissas.
	Ref<Image> rgbe = Image::create_empty(1, 1, false, Image::FORMAT_RGBE9995);
	rgbe->set_pixel(0, 0, Color(1, 0.5, 0.25));
	EXPECT_EQ(rgbe->get_pixel(0, 0), Color(1, 0.5, 0.25, 1));

	// Truncation loses one step of a 16-bit normalised value.
	Ref<Image> r16 = Image::create_from_data(1, 1, false, Image::FORMAT_R16, byte_vector({ 1, 0 }));
	r16->set_pixel(0, 0, r16->get_pixel(0, 0));
	EXPECT_EQ(std_bytes(r16->get_data()), (std::vector<uint8_t>{ 0, 0 }));

	Ref<Image> rgba = Image::create_from_data(1, 1, false, Image::FORMAT_RGBA8, byte_vector({ 1, 128, 254, 77 }));
	rgba->set_pixel(0, 0, rgba->get_pixel(0, 0));
	EXPECT_EQ(std_bytes(rgba->get_data()), (std::vector<uint8_t>{ 1, 128, 254, 77 }));
}

TEST_F(ImageTest, PixelAccessOutsideOrOnCompressedDataIsReported) {
	Ref<Image> image = Image::create_empty(2, 2, false, Image::FORMAT_RGBA8);
	EXPECT_EQ(image->get_pixel(-1, 0), Color());
	capture.expect_one("get_pixel", "core/io/image_pixels.cpp", "Index p_x = -1 is out of bounds (width = 2).", "");
	EXPECT_EQ(image->get_pixel(0, 2), Color());
	capture.expect_one("get_pixel", "core/io/image_pixels.cpp", "Index p_y = 2 is out of bounds (height = 2).", "");
	image->set_pixel(2, 0, Color(1, 1, 1));
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(std_bytes(image->get_data()), std::vector<uint8_t>(16, 0));

	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	EXPECT_EQ(dxt->get_pixel(0, 0), Color());
	capture.expect_one("_get_color_at_ofs", "core/io/image_pixels.cpp", "Method/function failed. Returning: Color()", "Can't get_pixel() on compressed image, sorry.");
	dxt->set_pixel(0, 0, Color(1, 1, 1));
	capture.expect_one("_set_color_at_ofs", "core/io/image_pixels.cpp", "Method/function failed.", "Can't set_pixel() on compressed image, sorry.");
}

TEST_F(ImageTest, SetPixelLeavesSharedBuffersAlone) {
	Ref<Image> image = Image::create_empty(1, 1, false, Image::FORMAT_L8);
	const Vector<uint8_t> before = image->get_data();
	image->set_pixel(0, 0, Color(1, 1, 1));
	EXPECT_EQ(before[0], 0);
	EXPECT_EQ(image->get_data()[0], 255);
}

// The texel of p_image at (x, y) as its first byte; the rotation tests give each texel a distinct one.
uint8_t texel(const Ref<Image> &p_image, int p_x, int p_y) {
	return p_image->get_data()[int64_t(p_y) * p_image->get_width() + p_x];
}

TEST_F(ImageTest, QuarterTurnsMatchTheirDefinition) {
	const int sizes[][2] = { { 3, 2 }, { 2, 3 }, { 5, 3 }, { 4, 4 }, { 3, 3 }, { 1, 7 }, { 7, 1 }, { 6, 4 } };
	for (const auto &size : sizes) {
		for (const ClockDirection direction : { CLOCKWISE, COUNTERCLOCKWISE }) {
			const int w = size[0];
			const int h = size[1];
			SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (direction == CLOCKWISE ? " clockwise" : " counterclockwise"));
			const Ref<Image> source = Image::create_from_data(w, h, false, Image::FORMAT_L8, counting_bytes(w * h));
			Ref<Image> rotated = Image::create_from_data(w, h, false, Image::FORMAT_L8, counting_bytes(w * h));
			rotated->rotate_90(direction);
			ASSERT_EQ(rotated->get_width(), h);
			ASSERT_EQ(rotated->get_height(), w);
			for (int y = 0; y < w; y++) {
				for (int x = 0; x < h; x++) {
					// Clockwise, the new row y is the old column y read from the bottom up.
					const uint8_t expected = direction == CLOCKWISE ? texel(source, y, h - 1 - x) : texel(source, w - 1 - y, x);
					EXPECT_EQ(texel(rotated, x, y), expected) << "at " << x << "," << y;
				}
			}
		}
	}
	capture.expect_none();
}

TEST_F(ImageTest, QuarterTurnOfTheDocumentedImage) {
	// Rows (a, b, c) and (d, e, f) turn into (d, a), (e, b), (f, c).
	Ref<Image> image = Image::create_from_data(3, 2, false, Image::FORMAT_L8, byte_vector({ 'a', 'b', 'c', 'd', 'e', 'f' }));
	image->rotate_90(CLOCKWISE);
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 'd', 'a', 'e', 'b', 'f', 'c' }));
	for (int i = 0; i < 3; i++) {
		image->rotate_90(CLOCKWISE);
	}
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 'a', 'b', 'c', 'd', 'e', 'f' }));
	image->rotate_90(COUNTERCLOCKWISE);
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 'c', 'f', 'b', 'e', 'a', 'd' }));
}

TEST_F(ImageTest, WiderTexelsMoveWhole) {
	Ref<Image> image = Image::create_from_data(2, 1, false, Image::FORMAT_RGBAF, counting_bytes(32));
	image->rotate_180();
	const std::vector<uint8_t> bytes = std_bytes(image->get_data());
	const std::vector<uint8_t> original = std_bytes(counting_bytes(32));
	EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16), std::vector<uint8_t>(original.begin() + 16, original.end()));
	EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()), std::vector<uint8_t>(original.begin(), original.begin() + 16));
}

TEST_F(ImageTest, HalfTurnsAndMirrors) {
	struct Case {
		const char *label;
		int width;
		int height;
		void (Image::*operation)();
		std::vector<uint8_t> expected;
	};
	const Case cases[] = {
		{ "rotate_180 of 1 x 1", 1, 1, &Image::rotate_180, { 1 } },
		{ "rotate_180 of 3 x 1", 3, 1, &Image::rotate_180, { 3, 2, 1 } },
		{ "rotate_180 of 2 x 2", 2, 2, &Image::rotate_180, { 4, 3, 2, 1 } },
		{ "flip_x of 1 x 3", 1, 3, &Image::flip_x, { 1, 2, 3 } },
		{ "flip_x of 3 x 2", 3, 2, &Image::flip_x, { 3, 2, 1, 6, 5, 4 } },
		{ "flip_y of 3 x 1", 3, 1, &Image::flip_y, { 1, 2, 3 } },
		{ "flip_y of 2 x 3", 2, 3, &Image::flip_y, { 5, 6, 3, 4, 1, 2 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Ref<Image> image = Image::create_from_data(c.width, c.height, false, Image::FORMAT_L8, counting_bytes(c.width * c.height));
		(image.ptr()->*c.operation)();
		EXPECT_EQ(std_bytes(image->get_data()), c.expected);
	}
	capture.expect_none();
}

TEST_F(ImageTest, GeometricOperationsRefuseCompressedImages) {
	struct Case {
		const char *function;
		void (*operation)(Image *);
		const char *message;
	};
	const Case cases[] = {
		{ "crop_from_point", [](Image *p_image) { p_image->crop(2, 2); }, "Cannot crop in compressed image formats." },
		{ "rotate_90", [](Image *p_image) { p_image->rotate_90(CLOCKWISE); }, "Cannot rotate in compressed image formats." },
		{ "rotate_180", [](Image *p_image) { p_image->rotate_180(); }, "Cannot rotate in compressed image formats." },
		{ "flip_x", [](Image *p_image) { p_image->flip_x(); }, "Cannot flip_x in compressed image formats." },
		{ "flip_y", [](Image *p_image) { p_image->flip_y(); }, "Cannot flip_y in compressed image formats." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		Ref<Image> image = Image::create_from_data(4, 4, false, Image::FORMAT_DXT1, counting_bytes(8));
		c.operation(image.ptr());
		capture.expect_one(c.function, "core/io/image_pixels.cpp", "Condition \"is_compressed()\" is true.", c.message);
		EXPECT_EQ(std_bytes(image->get_data()), std_bytes(counting_bytes(8)));
	}
}

TEST_F(ImageTest, CropKeepsTheCornerAndZeroFillsBeyond) {
	Ref<Image> image = Image::create_from_data(2, 2, false, Image::FORMAT_L8, byte_vector({ 1, 2, 3, 4 }));
	image->crop(3, 3);
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 1, 2, 0, 3, 4, 0, 0, 0, 0 }));

	image->crop_from_point(1, 1, 2, 1);
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 4, 0 }));

	// The same rectangle changes nothing, not even the buffer's sharing.
	const Vector<uint8_t> shared = image->get_data();
	image->crop(2, 1);
	EXPECT_EQ(image->get_data().ptr(), shared.ptr());
	capture.expect_none();

	image->crop_from_point(16777215, 0, 2, 1);
	capture.expect_one("crop_from_point", "core/io/image_pixels.cpp", "Condition \"int64_t(p_x) + p_width > MAX_WIDTH\" is true.", "End x position cannot be greater than 16777216.");
	image->crop_from_point(0, -1, 2, 1);
	capture.expect_one("crop_from_point", "core/io/image_pixels.cpp", "Condition \"p_y < 0\" is true.", "Start y position cannot be smaller than 0.");
	EXPECT_EQ(image->get_width(), 2);
}

TEST_F(ImageTest, OperationsKeepAndRebuildTheMipmapChain) {
	struct Case {
		const char *label;
		void (*operation)(Image *);
	};
	const Case cases[] = {
		{ "crop", [](Image *p_image) { p_image->crop(2, 2); } },
		{ "rotate_90", [](Image *p_image) { p_image->rotate_90(CLOCKWISE); } },
		{ "rotate_180", [](Image *p_image) { p_image->rotate_180(); } },
		{ "flip_x", [](Image *p_image) { p_image->flip_x(); } },
		{ "flip_y", [](Image *p_image) { p_image->flip_y(); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Ref<Image> image = Image::create_from_data(4, 2, true, Image::FORMAT_L8, counting_bytes(8 + 2 + 1));
		c.operation(image.ptr());
		ASSERT_TRUE(image->has_mipmaps());
		int levels = 0;
		EXPECT_EQ(image->get_data().size(), Image::_get_dst_image_size(image->get_width(), image->get_height(), Image::FORMAT_L8, levels));
		// The last level (1 x 1) is the rounded mean of the level before it, not stale bytes; a
		// side of 1 pairs its only row or column with itself.
		const int last = image->get_mipmap_count();
		int64_t offset;
		int64_t size;
		image->get_mipmap_offset_and_size(last, offset, size);
		int64_t prev_offset;
		int64_t prev_size;
		int prev_w;
		int prev_h;
		image->get_mipmap_offset_size_and_dimensions(last - 1, prev_offset, prev_size, prev_w, prev_h);
		const uint8_t *bytes = image->get_data().ptr();
		const uint8_t *prev = bytes + prev_offset;
		const int right = prev_w == 1 ? 0 : 1;
		const int down = prev_h == 1 ? 0 : prev_w;
		const uint32_t sum = prev[0] + prev[right] + prev[down] + prev[down + right];
		EXPECT_EQ(bytes[offset], uint8_t((sum + 2) >> 2));
	}
	capture.expect_none();
}

TEST_F(ImageTest, NormalizeRenormalisesLevelZero) {
	struct Case {
		std::vector<uint8_t> in;
		std::vector<uint8_t> out;
	};
	const Case cases[] = {
		{ { 128, 128, 128 }, { 201, 201, 201 } },
		{ { 127, 127, 127 }, { 53, 53, 53 } },
		// A zero vector turns into 0.5 gray, truncated.
		{ { 0, 0, 0 }, { 53, 53, 53 } },
		{ { 128, 128, 255 }, { 127, 127, 254 } },
	};
	for (const Case &c : cases) {
		Ref<Image> image = Image::create_from_data(1, 1, false, Image::FORMAT_RGB8, byte_vector(c.in));
		image->normalize();
		EXPECT_EQ(std_bytes(image->get_data()), c.out);
	}
	Ref<Image> floats = Image::create_empty(1, 1, false, Image::FORMAT_RGBF);
	floats->set_pixel(0, 0, Color(0.5, 0.5, 0.5));
	floats->normalize();
	EXPECT_EQ(floats->get_pixel(0, 0), Color(0.5, 0.5, 0.5, 1));
	capture.expect_none();
}

TEST_F(ImageTest, InvisibilityLooksAtAlphaOnly) {
	struct Case {
		const char *label;
		Image::Format format;
		std::vector<uint8_t> bytes;
		bool invisible;
	};
	const Case cases[] = {
		{ "no alpha channel", Image::FORMAT_RGB8, { 0, 0, 0 }, false },
		{ "all alphas zero", Image::FORMAT_RGBA8, { 9, 9, 9, 0, 9, 9, 9, 0 }, true },
		{ "one alpha set", Image::FORMAT_RGBA8, { 9, 9, 9, 0, 9, 9, 9, 1 }, false },
		{ "4-bit alpha", Image::FORMAT_RGBA4444, { 0xF0, 0xFF }, true },
		{ "negative zero float alpha", Image::FORMAT_RGBAF, { 0, 0, 128, 63, 0, 0, 128, 63, 0, 0, 128, 63, 0, 0, 0, 0x80 }, true },
		{ "negative zero half alpha", Image::FORMAT_RGBAH, { 0, 0x3C, 0, 0x3C, 0, 0x3C, 0, 0x80 }, true },
		{ "16-bit alpha", Image::FORMAT_RGBA16, { 1, 1, 1, 1, 1, 1, 0, 1 }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		const Ref<Image> image = Image::create_from_data(int(c.bytes.size()) / Image::get_format_pixel_size(c.format), 1, false, c.format, byte_vector(c.bytes));
		EXPECT_EQ(image->is_invisible(), c.invisible);
	}
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_TRUE(empty->is_invisible());
	capture.expect_none();
}

int etc2_calls = 0;

TEST_F(ImageTest, DecompressGoesThroughTheFormatsHook) {
	Ref<Image> plain = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	EXPECT_EQ(plain->decompress(), ERR_UNAVAILABLE);

	Ref<Image> etc2 = Image::create_empty(4, 4, false, Image::FORMAT_ETC2_RA_AS_RG);
	EXPECT_EQ(etc2->decompress(), ERR_UNAVAILABLE) << "no codec installed";

	void (*saved)(Image *) = Image::_image_decompress_etc2;
	etc2_calls = 0;
	Image::_image_decompress_etc2 = [](Image *p_image) {
		etc2_calls++;
		p_image->initialize_data(4, 4, false, Image::FORMAT_RG8);
	};
	EXPECT_EQ(etc2->decompress(), OK);
	Image::_image_decompress_etc2 = saved;
	EXPECT_EQ(etc2_calls, 1);
	EXPECT_EQ(etc2->get_format(), Image::FORMAT_RG8);
	capture.expect_none();
}

TEST_F(ImageTest, RawDataOfTheWrongSizeIsRefused) {
	struct Case {
		int side;
		bool mipmaps;
		int64_t bytes;
		const char *message;
	};
	const Case cases[] = {
		{ 4, false, 10, "Expected Image data size of 4x4x4 (RGBA8 without mipmaps) = 64 bytes, got 10 bytes instead." },
		{ 4, true, 64, "Expected Image data size of 4x4x4 (RGBA8 with 2 mipmaps) = 84 bytes, got 64 bytes instead." },
		{ 2, true, 16, "Expected Image data size of 2x2x4 (RGBA8 with 1 mipmap) = 20 bytes, got 16 bytes instead." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		Ref<Image> image = Image::create_from_data(1, 1, false, Image::FORMAT_L8, byte_vector({ 7 }));
		image->set_data(c.side, c.side, c.mipmaps, Image::FORMAT_RGBA8, counting_bytes(c.bytes));
		capture.expect_one("initialize_data", "core/io/image.cpp", "Method/function failed.", c.message);
		EXPECT_EQ(image->get_width(), 1);
		EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 7 }));
	}
	// The right size is taken as it is, shared.
	const Vector<uint8_t> bytes = counting_bytes(84);
	Ref<Image> image = Image::create_from_data(4, 4, true, Image::FORMAT_RGBA8, bytes);
	EXPECT_EQ(image->get_data().ptr(), bytes.ptr());
	capture.expect_none();
}

TEST_F(ImageTest, GenerateMipmapsAveragesLevelByLevel) {
	// Level 0 columns of 0 and 4 average to 2; the 1 x 1 level averages the 2 x 2 level.
	Ref<Image> image = Image::create_from_data(4, 4, false, Image::FORMAT_L8, byte_vector({ 0, 4, 10, 10, 0, 4, 10, 10, 1, 1, 30, 30, 1, 2, 30, 30 }));
	EXPECT_EQ(image->generate_mipmaps(), OK);
	EXPECT_TRUE(image->has_mipmaps());
	const std::vector<uint8_t> bytes = std_bytes(image->get_data());
	ASSERT_EQ(bytes.size(), 21u);
	EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()), (std::vector<uint8_t>{ 2, 10, 1, 30, 11 }));

	Ref<Image> normals = Image::create_from_data(2, 2, false, Image::FORMAT_RGB8, byte_vector(std::vector<uint8_t>(12, 0)));
	normals->generate_mipmaps(true);
	EXPECT_EQ(std_bytes(normals->get_data()), (std::vector<uint8_t>{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 54, 54, 54 }));

	Ref<Image> single = Image::create_empty(1, 1, false, Image::FORMAT_RGBA8);
	EXPECT_EQ(single->generate_mipmaps(), OK);
	EXPECT_TRUE(single->has_mipmaps());
	EXPECT_EQ(single->get_data().size(), 4);

	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	EXPECT_EQ(dxt->generate_mipmaps(), ERR_UNAVAILABLE);
	capture.expect_one("generate_mipmaps", "core/io/image_mipmaps.cpp", "Condition \"is_compressed()\" is true. Returning: ERR_UNAVAILABLE", "Cannot generate mipmaps from compressed image formats.");
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_EQ(empty->generate_mipmaps(), ERR_UNCONFIGURED);
	EXPECT_EQ(capture.take().size(), 1u);

	image->clear_mipmaps();
	EXPECT_FALSE(image->has_mipmaps());
	EXPECT_EQ(image->get_data().size(), 16);
}

} // namespace
