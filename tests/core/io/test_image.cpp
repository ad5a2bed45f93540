// Tests for Image's format tables, mipmap layout, size limits and construction checks.
#include "core/io/image.h"

#include "tests/core/io/image_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ImageTest, MipmapLayoutTable) {
	struct Case {
		Image::Format format;
		int width;
		int height;
		bool mipmaps;
		int mipmap_count;
		std::vector<int64_t> offsets;
		int64_t total;
	};
	const Case cases[] = {
		{ Image::FORMAT_RGBA8, 4, 4, true, 2, { 0, 64, 80 }, 84 },
		{ Image::FORMAT_RGB8, 8, 2, true, 3, { 0, 48, 60, 66 }, 69 },
		{ Image::FORMAT_DXT1, 16, 16, true, 4, { 0, 128, 160, 168, 176 }, 184 },
		{ Image::FORMAT_DXT5, 5, 3, false, 0, { 0 }, 32 },
		{ Image::FORMAT_DXT5, 5, 3, true, 2, { 0, 32, 48 }, 64 },
		{ Image::FORMAT_ASTC_8x8, 16, 16, true, 4, { 0, 64, 80, 96, 112 }, 128 },
		// Shift 0 instead of 2: every level takes four times the space.
		{ Image::FORMAT_ASTC_8x8_HDR, 16, 16, true, 4, { 0, 256, 320, 384, 448 }, 512 },
		// The flag stays on although the chain has only level 0.
		{ Image::FORMAT_RGBA8, 1, 1, true, 0, { 0 }, 4 },
		{ Image::FORMAT_RGBAF, 256, 1, true, 8, { 0, 4096, 6144, 7168, 7680, 7936, 8064, 8128, 8160 }, 8176 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(u8(Image::get_format_name(c.format)) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) + (c.mipmaps ? " with mipmaps" : ""));
		const Ref<Image> image = Image::create_empty(c.width, c.height, c.mipmaps, c.format);
		EXPECT_EQ(image->get_data().size(), c.total);
		EXPECT_EQ(image->has_mipmaps(), c.mipmaps);
		EXPECT_EQ(image->get_mipmap_count(), c.mipmap_count);
		for (int level = 0; level <= c.mipmap_count; level++) {
			EXPECT_EQ(image->get_mipmap_offset(level), c.offsets[level]) << "level " << level;
		}
		// The last level ends the buffer exactly.
		int64_t offset;
		int64_t size;
		image->get_mipmap_offset_and_size(c.mipmap_count, offset, size);
		EXPECT_EQ(offset + size, c.total);
		int64_t zero_offset = -1;
		int64_t zero_size = -1;
		int zero_w = 0;
		int zero_h = 0;
		image->get_mipmap_offset_size_and_dimensions(-1, zero_offset, zero_size, zero_w, zero_h);
		EXPECT_EQ(zero_offset, 0);
		EXPECT_EQ(zero_size, 0);
		EXPECT_EQ(zero_w, c.width);
		EXPECT_EQ(zero_h, c.height);
	}
	capture.expect_none();
}

TEST_F(ImageTest, BlockLevelsNeverShrinkBelowOneBlock) {
	const Ref<Image> image = Image::create_empty(16, 16, true, Image::FORMAT_DXT1);
	const int expected_sides[] = { 16, 8, 4, 4, 4 };
	for (int level = 0; level < 5; level++) {
		int64_t offset;
		int64_t size;
		int w;
		int h;
		image->get_mipmap_offset_size_and_dimensions(level, offset, size, w, h);
		EXPECT_EQ(w, expected_sides[level]);
		EXPECT_EQ(h, expected_sides[level]);
	}
	int64_t offset;
	int64_t size;
	int w;
	int h;
	image->get_mipmap_offset_size_and_dimensions(4, offset, size, w, h);
	EXPECT_EQ(size, 8);
}

TEST_F(ImageTest, MipmapOffsetOutOfRangeReportsAndGivesMinusOne) {
	const Ref<Image> image = Image::create_empty(4, 4, true, Image::FORMAT_RGBA8);
	EXPECT_EQ(image->get_mipmap_offset(-1), -1);
	capture.expect_one("get_mipmap_offset", "core/io/image.cpp", "Index p_mipmap = -1 is out of bounds (get_mipmap_count() + 1 = 3).", "");
	EXPECT_EQ(image->get_mipmap_offset(3), -1);
	EXPECT_EQ(capture.take().size(), 1u);
}

TEST_F(ImageTest, DstImageSizeCountsLevels) {
	int levels = -1;
	int w = 0;
	int h = 0;
	EXPECT_EQ(Image::_get_dst_image_size(4, 4, Image::FORMAT_RGBA8, levels), 84);
	EXPECT_EQ(levels, 2);
	EXPECT_EQ(Image::_get_dst_image_size(4, 4, Image::FORMAT_RGBA8, levels, 0, &w, &h), 64);
	EXPECT_EQ(levels, 0);
	EXPECT_EQ(w, 2);
	EXPECT_EQ(h, 2);
	EXPECT_EQ(Image::_get_dst_image_size(16, 16, Image::FORMAT_DXT1, levels), 184);
	EXPECT_EQ(levels, 4);
}

TEST_F(ImageTest, RefusedSizesAndFormatsLeaveTheImageUnchanged) {
	struct Case {
		int width;
		int height;
		Image::Format format;
		const char *error;
		const char *message;
	};
	const Case cases[] = {
		{ 0, 4, Image::FORMAT_RGBA8, "Condition \"p_width <= 0\" is true.", "The Image width specified (0 pixels) must be greater than 0 pixels." },
		{ 4, -3, Image::FORMAT_RGBA8, "Condition \"p_height <= 0\" is true.", "The Image height specified (-3 pixels) must be greater than 0 pixels." },
		{ 16777217, 1, Image::FORMAT_RGBA8, "Condition \"p_width > MAX_WIDTH\" is true.", "The Image width specified (16777217 pixels) cannot be greater than 16777216 pixels." },
		{ 1, 16777217, Image::FORMAT_RGBA8, "Condition \"p_height > MAX_HEIGHT\" is true.", "The Image height specified (16777217 pixels) cannot be greater than 16777216 pixels." },
		{ 16777216, 16777216, Image::FORMAT_L8, "Condition \"p_width * p_height > MAX_PIXELS\" is true.", "Too many pixels for Image. Maximum is 16777216x16777216 = 268435456 pixels." },
		// The format is checked last.
		{ 0, 4, Image::FORMAT_MAX, "Condition \"p_width <= 0\" is true.", "The Image width specified (0 pixels) must be greater than 0 pixels." },
		{ 4, 4, Image::FORMAT_MAX, "Index p_format = 47 is out of bounds (FORMAT_MAX = 47).", "The Image format specified (47) is out of range. See Image's Format enum." },
		{ 4, 4, Image::Format(-1), "Index p_format = -1 is out of bounds (FORMAT_MAX = 47).", "The Image format specified (-1) is out of range. See Image's Format enum." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		Ref<Image> image = Image::create_from_data(2, 1, false, Image::FORMAT_RGB8, counting_bytes(6));
		capture.expect_none();
		image->initialize_data(c.width, c.height, true, c.format);
		capture.expect_one("initialize_data", "core/io/image.cpp", c.error, c.message);
		EXPECT_EQ(image->get_width(), 2);
		EXPECT_EQ(image->get_height(), 1);
		EXPECT_FALSE(image->has_mipmaps());
		EXPECT_EQ(image->get_format(), Image::FORMAT_RGB8);
		EXPECT_EQ(std_bytes(image->get_data()), std_bytes(counting_bytes(6)));
	}
}

TEST_F(ImageTest, InitializeDataZeroFillsAndReplaces) {
	Ref<Image> image = Image::create_from_data(2, 1, false, Image::FORMAT_RGB8, counting_bytes(6));
	image->initialize_data(2, 2, true, Image::FORMAT_LA8);
	EXPECT_EQ(image->get_format(), Image::FORMAT_LA8);
	EXPECT_EQ(std_bytes(image->get_data()), std::vector<uint8_t>(10, 0));
	EXPECT_TRUE(image->has_mipmaps());
}

TEST_F(ImageTest, FormatTables) {
	struct Case {
		Image::Format format;
		int pixel_size;
		int rshift;
		int block;
		bool compressed;
		const char *name;
	};
	const Case cases[] = {
		{ Image::FORMAT_L8, 1, 0, 1, false, "Lum8" },
		{ Image::FORMAT_RGB565, 2, 0, 1, false, "RGBA5551" },
		{ Image::FORMAT_RGBE9995, 4, 0, 1, false, "RGBE9995" },
		{ Image::FORMAT_DXT1, 1, 1, 4, true, "DXT1 RGB8" },
		{ Image::FORMAT_DXT5_RA_AS_RG, 1, 0, 4, true, "FORMAT_DXT5_RA_AS_RG" },
		{ Image::FORMAT_ETC2_RGB8A1, 1, 1, 4, true, "ETC2_RGB8A1" },
		{ Image::FORMAT_ASTC_8x8, 1, 2, 8, true, "ASTC_8x8" },
		{ Image::FORMAT_ASTC_8x8_HDR, 1, 0, 8, true, "ASTC_8x8_HDR" },
		{ Image::FORMAT_R16, 2, 0, 1, false, "R16" },
		{ Image::FORMAT_RGBA16I, 8, 0, 1, false, "RGBA16Int" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Image::get_format_pixel_size(c.format), c.pixel_size);
		EXPECT_EQ(Image::get_format_pixel_rshift(c.format), c.rshift);
		EXPECT_EQ(Image::get_format_block_size(c.format), c.block);
		int w = 0;
		int h = 0;
		Image::get_format_min_pixel_size(c.format, w, h);
		EXPECT_EQ(w, c.block);
		EXPECT_EQ(h, c.block);
		EXPECT_EQ(Image::is_format_compressed(c.format), c.compressed);
		EXPECT_EQ(u8(Image::get_format_name(c.format)), c.name);
	}
	// Outside the table the queries give their neutral values; the name is reported.
	for (const Image::Format outside : { Image::FORMAT_MAX, Image::Format(-1) }) {
		EXPECT_EQ(Image::get_format_pixel_size(outside), 0);
		EXPECT_EQ(Image::get_format_pixel_rshift(outside), 0);
		EXPECT_EQ(Image::get_format_block_size(outside), 1);
		EXPECT_FALSE(Image::is_format_compressed(outside));
	}
	capture.expect_none();
	EXPECT_TRUE(Image::get_format_name(Image::FORMAT_MAX).is_empty());
	capture.expect_one("get_format_name", "core/io/image.cpp", "Index p_format = 47 is out of bounds (FORMAT_MAX = 47).", "");
}

TEST_F(ImageTest, PowerOfTwoQueries) {
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_FALSE(empty->is_size_po2());
	EXPECT_TRUE(Image::create_empty(8, 1, false, Image::FORMAT_L8)->is_size_po2());
	EXPECT_FALSE(Image::create_empty(8, 3, false, Image::FORMAT_L8)->is_size_po2());
}

TEST_F(ImageTest, Validate3DImageSlices) {
	// Depth 4 with mipmaps at 8 × 8 takes 4 + 2 + 1 + 1 slices.
	const int sides[] = { 8, 8, 8, 8, 4, 4, 2, 1 };
	Vector<Ref<Image>> slices;
	for (int side : sides) {
		slices.push_back(Image::create_empty(side, side, false, Image::FORMAT_RGBA8));
	}
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 8, 8, 4, true, slices), Image::VALIDATE_3D_OK);

	Vector<Ref<Image>> fewer = slices;
	fewer.remove_at(7);
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 8, 8, 4, true, fewer), Image::VALIDATE_3D_ERR_MISSING_IMAGES);

	Vector<Ref<Image>> more = slices;
	more.push_back(Image::create_empty(1, 1, false, Image::FORMAT_RGBA8));
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 8, 8, 4, true, more), Image::VALIDATE_3D_ERR_TOO_MANY_IMAGES);

	struct Case {
		Ref<Image> second;
		Image::Image3DValidateError expected;
	};
	const Case cases[] = {
		{ Ref<Image>(), Image::VALIDATE_3D_ERR_EMPTY_IMAGE },
		{ Image::create_empty(8, 8, false, Image::FORMAT_RGB8), Image::VALIDATE_3D_ERR_FORMAT_MISMATCH },
		{ Image::create_empty(8, 4, false, Image::FORMAT_RGBA8), Image::VALIDATE_3D_ERR_SIZE_MISMATCH },
		{ Image::create_empty(8, 8, true, Image::FORMAT_RGBA8), Image::VALIDATE_3D_ERR_HAS_MIPMAPS },
	};
	for (const Case &c : cases) {
		Vector<Ref<Image>> changed = slices;
		changed.set(1, c.second);
		EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 8, 8, 4, true, changed), c.expected);
	}
	EXPECT_EQ(u8(Image::get_3d_image_validation_error_text(Image::VALIDATE_3D_ERR_HAS_MIPMAPS)), "Image has included mipmaps");
	EXPECT_TRUE(Image::get_3d_image_validation_error_text(Image::Image3DValidateError(99)).is_empty());
}

} // namespace
