// Tests for PNG decoding and encoding: the formats libpng delivers, appending to a buffer, converted
// sources, and refused or broken input.
#include "drivers/png/png_driver_common.h"

#include "tests/core/io/image_test_support.h"
#include "tests/drivers/png/png_test_support.h"

#include <gtest/gtest.h>

namespace {

using PNGDriverTest = ImageTest;

Ref<Image> decode(const std::vector<uint8_t> &p_png, Error *r_error = nullptr) {
	Ref<Image> image;
	image.instantiate();
	const Error err = PNGDriverCommon::png_to_image(p_png.data(), p_png.size(), false, image);
	if (r_error) {
		*r_error = err;
	}
	return image;
}

TEST_F(PNGDriverTest, EveryPNGKindArrivesAsOneOfFourEightBitFormats) {
	const uint16_t rgba16[] = { 65535, 0, 32768, 65535, 0, 65535, 0, 0 };
	const uint8_t grey[] = { 0, 128, 255, 7 };
	const uint8_t grey_alpha[] = { 10, 20, 30, 40 };
	const uint8_t rgb_palette[] = { 255, 0, 0, 0, 0, 255 };
	const uint8_t rgba_palette[] = { 255, 0, 0, 255, 0, 0, 255, 0 };
	const uint8_t indices[] = { 0, 1, 1, 0 };
	struct Case {
		const char *label;
		std::vector<uint8_t> png;
		Image::Format format;
		std::vector<uint8_t> pixels;
	};
	const Case cases[] = {
		{ "16-bit RGBA", libpng_encode(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, rgba16), Image::FORMAT_RGBA8, {} },
		{ "grey", libpng_encode(2, 2, PNG_FORMAT_GRAY, grey), Image::FORMAT_L8, { 0, 128, 255, 7 } },
		{ "grey and alpha", libpng_encode(2, 1, PNG_FORMAT_GA, grey_alpha), Image::FORMAT_LA8, { 10, 20, 30, 40 } },
		{ "palette without transparency", libpng_encode(2, 2, PNG_FORMAT_RGB_COLORMAP, indices, rgb_palette, 2), Image::FORMAT_RGB8, { 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0 } },
		{ "palette with transparency", libpng_encode(2, 2, PNG_FORMAT_RGBA_COLORMAP, indices, rgba_palette, 2), Image::FORMAT_RGBA8, { 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0, 0, 255 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		ASSERT_FALSE(c.png.empty());
		Error err = FAILED;
		const Ref<Image> image = decode(c.png, &err);
		EXPECT_EQ(err, OK);
		EXPECT_EQ(image->get_format(), c.format);
		EXPECT_FALSE(image->has_mipmaps());
		if (!c.pixels.empty()) {
			EXPECT_EQ(std_bytes(image->get_data()), c.pixels);
		}
	}
	// The 16-bit extremes survive the reduction to 8 bits.
	const Ref<Image> wide = decode(cases[0].png);
	EXPECT_EQ(wide->get_data()[0], 255);
	EXPECT_EQ(wide->get_data()[1], 0);
	EXPECT_EQ(wide->get_data()[7], 0);
	capture.expect_none();
}

TEST_F(PNGDriverTest, EncodingAppendsAfterTheBuffersContents) {
	const Ref<Image> image = Image::create_from_data(3, 2, false, Image::FORMAT_RGB8, counting_bytes(18));
	Vector<uint8_t> buffer = byte_vector({ 'P', 'N', 'G', ' ' });
	ASSERT_EQ(PNGDriverCommon::image_to_png(image, buffer), OK);
	const std::vector<uint8_t> bytes = std_bytes(buffer);
	ASSERT_GT(bytes.size(), 12u);
	EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{ 'P', 'N', 'G', ' ' }));
	EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 12), (std::vector<uint8_t>{ 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' }));

	const Ref<Image> back = decode(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
	EXPECT_EQ(back->get_format(), Image::FORMAT_RGB8);
	EXPECT_EQ(std_bytes(back->get_data()), std_bytes(image->get_data()));
	capture.expect_none();
}

TEST_F(PNGDriverTest, OtherFormatsAreWrittenFromAConvertedCopy) {
	Ref<Image> image = Image::create_empty(2, 1, false, Image::FORMAT_RGBAF);
	image->set_pixel(0, 0, Color(1, 0, 0, 0.5));
	image->set_pixel(1, 0, Color(0, 1, 0, 1));
	Vector<uint8_t> buffer;
	ASSERT_EQ(PNGDriverCommon::image_to_png(image, buffer), OK);
	EXPECT_EQ(image->get_format(), Image::FORMAT_RGBAF) << "the caller's image keeps its format";

	// Float alpha is never detected, so the file is RGB.
	const Ref<Image> back = decode(std_bytes(buffer));
	EXPECT_EQ(back->get_format(), Image::FORMAT_RGB8);
	EXPECT_EQ(std_bytes(back->get_data()), (std::vector<uint8_t>{ 255, 0, 0, 0, 255, 0 }));

	// A compressed image that no codec can decompress is refused.
	const Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	EXPECT_EQ(PNGDriverCommon::image_to_png(dxt, buffer), FAILED);
	capture.expect_one("image_to_png", "drivers/png/png_driver_common.cpp", "Condition \"source_image->is_compressed()\" is true. Returning: FAILED", "");
	capture.expect_none();
}

TEST_F(PNGDriverTest, BrokenInputLeavesTheImageUnchanged) {
	const uint8_t grey[] = { 1, 2, 3, 4 };
	const std::vector<uint8_t> good = libpng_encode(2, 2, PNG_FORMAT_GRAY, grey);
	struct Case {
		const char *label;
		std::vector<uint8_t> bytes;
		Error expected;
		const char *error;
	};
	const Case cases[] = {
		{ "not a PNG", { 'h', 'e', 'l', 'l', 'o' }, ERR_FILE_CORRUPT, "Condition \"!success\" is true. Returning: ERR_FILE_CORRUPT" },
		{ "cut after the header", std::vector<uint8_t>(good.begin(), good.begin() + 40), ERR_FILE_CORRUPT, "Condition \"!success\" is true. Returning: ERR_FILE_CORRUPT" },
		// The header asks for more pixels than any image holds: refused before allocating them.
		{ "more pixels than an image may have", png_header_only(16385, 16385), ERR_FILE_CORRUPT, "Method/function failed. Returning: ERR_FILE_CORRUPT" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Ref<Image> image = Image::create_from_data(1, 1, false, Image::FORMAT_L8, byte_vector({ 9 }));
		EXPECT_EQ(PNGDriverCommon::png_to_image(c.bytes.data(), c.bytes.size(), false, image), c.expected);
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_FALSE(reports.empty());
		EXPECT_EQ(reports.back().error, c.error);
		EXPECT_EQ(image->get_width(), 1);
		EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 9 }));
	}
}

TEST_F(PNGDriverTest, LibpngErrorsAreWarningsBeforeTheFailure) {
	const std::vector<uint8_t> junk = { 'h', 'e', 'l', 'l', 'o', '!', '!', '!' };
	Ref<Image> image;
	image.instantiate();
	EXPECT_EQ(PNGDriverCommon::png_to_image(junk.data(), junk.size(), false, image), ERR_FILE_CORRUPT);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(reports[0].function, "check_error");
	EXPECT_FALSE(reports[0].error.empty());
	EXPECT_EQ(reports[1].type, ERR_HANDLER_ERROR);
}

} // namespace
