// Tests for Image's stored dictionary form, the codec hooks for saving and decoding, adopting
// another image's contents and duplication.
#include "core/io/image.h"

#include "tests/core/io/image_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every test starts with no codec installed and leaves the hooks as it found them.
class ImageIOTest : public ImageTest {
	ImageMemLoadFunc saved_png = nullptr;
	ImageMemLoadFunc saved_jpg = nullptr;
	ImageMemLoadFunc saved_webp = nullptr;
	ImageMemLoadFunc saved_tga = nullptr;
	ScalableImageMemLoadFunc saved_svg = nullptr;
	SaveWebPFunc saved_save_webp = nullptr;
	SaveWebPBufferFunc saved_save_webp_buffer = nullptr;
	SavePNGFunc saved_save_png = nullptr;
	SavePNGBufferFunc saved_save_png_buffer = nullptr;

protected:
	void SetUp() override {
		ImageTest::SetUp();
		std::swap(saved_png, Image::_png_mem_loader_func);
		std::swap(saved_jpg, Image::_jpg_mem_loader_func);
		std::swap(saved_webp, Image::_webp_mem_loader_func);
		std::swap(saved_tga, Image::_tga_mem_loader_func);
		std::swap(saved_svg, Image::_svg_scalable_mem_loader_func);
		std::swap(saved_save_webp, Image::save_webp_func);
		std::swap(saved_save_webp_buffer, Image::save_webp_buffer_func);
		std::swap(saved_save_png, Image::save_png_func);
		std::swap(saved_save_png_buffer, Image::save_png_buffer_func);
	}
	void TearDown() override {
		Image::_png_mem_loader_func = saved_png;
		Image::_jpg_mem_loader_func = saved_jpg;
		Image::_webp_mem_loader_func = saved_webp;
		Image::_tga_mem_loader_func = saved_tga;
		Image::_svg_scalable_mem_loader_func = saved_svg;
		Image::save_webp_func = saved_save_webp;
		Image::save_webp_buffer_func = saved_save_webp_buffer;
		Image::save_png_func = saved_save_png;
		Image::save_png_buffer_func = saved_save_png_buffer;
		ImageTest::TearDown();
	}
};

Dictionary image_dictionary(const Variant &p_width, const Variant &p_height, const Variant &p_format, bool p_mipmaps, const Vector<uint8_t> &p_data) {
	Dictionary d;
	d["width"] = p_width;
	d["height"] = p_height;
	d["format"] = p_format;
	d["mipmaps"] = p_mipmaps;
	d["data"] = p_data;
	return d;
}

TEST_F(ImageIOTest, DictionaryFormRoundTripsWithMipmaps) {
	const Ref<Image> source = Image::create_from_data(4, 2, true, Image::FORMAT_RGBAH, counting_bytes(8 * (8 + 2 + 1)));
	const Dictionary d = source->_get_data();
	ASSERT_EQ(d.size(), 5);
	EXPECT_EQ(u8(d.get_key_at_index(0)), "width");
	EXPECT_EQ(u8(d.get_key_at_index(4)), "data");
	EXPECT_EQ(u8(d["format"]), "RGBAHalf");

	Ref<Image> copy;
	copy.instantiate();
	copy->_set_data(d);
	EXPECT_EQ(copy->get_width(), 4);
	EXPECT_EQ(copy->get_height(), 2);
	EXPECT_EQ(copy->get_format(), Image::FORMAT_RGBAH);
	EXPECT_TRUE(copy->has_mipmaps());
	EXPECT_EQ(std_bytes(copy->get_data()), std_bytes(source->get_data()));

	// The one display name that looks like a constant is matched as it stands.
	copy->_set_data(image_dictionary(4, 4, "FORMAT_DXT5_RA_AS_RG", false, counting_bytes(16)));
	EXPECT_EQ(copy->get_format(), Image::FORMAT_DXT5_RA_AS_RG);
	capture.expect_none();
}

TEST_F(ImageIOTest, HostileDictionariesAreRefusedAndKeepThePreviousContents) {
	struct Case {
		const char *label;
		Dictionary data;
		const char *error;
	};
	Dictionary missing_format = image_dictionary(2, 2, "RGBA8", false, counting_bytes(16));
	missing_format.erase("format");
	const Case cases[] = {
		{ "one byte short", image_dictionary(2, 2, "RGBA8", false, counting_bytes(15)), "Method/function failed." },
		{ "one byte long", image_dictionary(2, 2, "RGBA8", false, counting_bytes(17)), "Method/function failed." },
		{ "mipmaps claimed, level 0 only", image_dictionary(2, 2, "RGBA8", true, counting_bytes(16)), "Method/function failed." },
		{ "width 16777217", image_dictionary(16777217, 1, "Lum8", false, counting_bytes(16)), "Condition \"p_width > MAX_WIDTH\" is true." },
		{ "negative height", image_dictionary(1, -1, "Lum8", false, counting_bytes(1)), "Condition \"p_height <= 0\" is true." },
		{ "too many pixels", image_dictionary(16777216, 16777216, "Lum8", false, Vector<uint8_t>()), "Condition \"p_width * p_height > MAX_PIXELS\" is true." },
		{ "a width that wraps to 1 as an int", image_dictionary(int64_t(1) << 32 | 1, 1, "Lum8", false, counting_bytes(1)), "Condition \"size_overflows\" is true." },
		{ "names match case-sensitively", image_dictionary(2, 2, "rgba8", false, counting_bytes(16)), "Condition \"ddformat == FORMAT_MAX\" is true." },
		{ "unknown format name", image_dictionary(2, 2, "RGBA9", false, counting_bytes(16)), "Condition \"ddformat == FORMAT_MAX\" is true." },
		{ "format missing", missing_format, "Condition \"!p_data.has(\"format\")\" is true." },
		{ "not even a dictionary of an image", Dictionary(), "Condition \"!p_data.has(\"width\")\" is true." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Ref<Image> image = Image::create_from_data(3, 1, true, Image::FORMAT_L8, counting_bytes(4));
		ASSERT_EQ(capture.take().size(), 0u);
		image->_set_data(c.data);
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_EQ(reports.size(), 1u);
		EXPECT_EQ(reports[0].error, c.error);
		EXPECT_EQ(image->get_width(), 3);
		EXPECT_EQ(image->get_height(), 1);
		EXPECT_TRUE(image->has_mipmaps());
		EXPECT_EQ(image->get_format(), Image::FORMAT_L8);
		EXPECT_EQ(std_bytes(image->get_data()), std_bytes(counting_bytes(4)));
	}
}

TEST_F(ImageIOTest, ConstructorWithARefusedSizeStaysEmptyWithItsFlag) {
	Ref<Image> image = memnew(Image(0, 4, true, Image::FORMAT_RGBA8));
	capture.expect_one("initialize_data", "core/io/image.cpp", "Condition \"p_width <= 0\" is true.", "The Image width specified (0 pixels) must be greater than 0 pixels.");
	EXPECT_TRUE(image->is_empty());
	EXPECT_EQ(image->get_width(), 0);
	EXPECT_EQ(image->get_format(), Image::FORMAT_L8);
	EXPECT_TRUE(image->has_mipmaps());
}

int webp_saves = 0;
float webp_quality = 0;

TEST_F(ImageIOTest, SavingGoesThroughTheHooks) {
	const Ref<Image> image = Image::create_empty(1, 1, false, Image::FORMAT_RGBA8);
	// No codec: silent.
	EXPECT_EQ(image->save_png("user://a.png"), ERR_UNAVAILABLE);
	EXPECT_EQ(image->save_webp("user://a.webp", true, 1.5), ERR_UNAVAILABLE);
	EXPECT_TRUE(image->save_jpg_to_buffer().is_empty());
	EXPECT_EQ(image->save_exr("user://a.exr"), ERR_UNAVAILABLE);
	capture.expect_none();

	webp_saves = 0;
	Image::save_webp_func = [](const String &, const Ref<Image> &, bool, float p_quality) {
		webp_saves++;
		webp_quality = p_quality;
		return OK;
	};
	Image::save_webp_buffer_func = [](const Ref<Image> &, bool, float) { return counting_bytes(3); };

	EXPECT_EQ(image->save_webp("user://a.webp", true, 1.5), ERR_INVALID_PARAMETER);
	capture.expect_one("save_webp", "core/io/image_io.cpp", "Condition \"p_lossy && !(0.0f <= p_quality && p_quality <= 1.0f)\" is true. Returning: ERR_INVALID_PARAMETER", "The WebP lossy quality was set to 1.500000, which is not valid. WebP lossy quality must be between 0.0 and 1.0 (inclusive).");
	EXPECT_EQ(image->save_webp("user://a.webp", true, NAN), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_TRUE(image->save_webp_to_buffer(true, -0.5).is_empty());
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(webp_saves, 0);

	// Lossless saves do not look at the quality.
	EXPECT_EQ(image->save_webp("user://a.webp", false, 1.5), OK);
	EXPECT_EQ(webp_saves, 1);
	EXPECT_EQ(webp_quality, 1.5f);
	EXPECT_EQ(image->save_webp_to_buffer(false, 1.5).size(), 3);
	capture.expect_none();
}

TEST_F(ImageIOTest, DecodingFromBuffersRefusesBeforeCallingTheCodec) {
	Ref<Image> image = Image::create_from_data(1, 1, false, Image::FORMAT_L8, byte_vector({ 9 }));

	// The empty buffer is refused even without a codec; the TGA codec's absence is checked first.
	EXPECT_EQ(image->load_png_from_buffer(Vector<uint8_t>()), ERR_INVALID_PARAMETER);
	capture.expect_one("_load_from_buffer", "core/io/image_io.cpp", "Condition \"buffer_size == 0\" is true. Returning: ERR_INVALID_PARAMETER", "");
	EXPECT_EQ(image->load_png_from_buffer(counting_bytes(4)), ERR_INVALID_PARAMETER);
	capture.expect_one("_load_from_buffer", "core/io/image_io.cpp", "Parameter \"p_loader\" is null.", "");
	EXPECT_EQ(image->load_tga_from_buffer(Vector<uint8_t>()), ERR_UNAVAILABLE);
	const std::vector<ReportCapture::Report> tga = capture.take();
	ASSERT_EQ(tga.size(), 1u);
	EXPECT_EQ(tga[0].error, "Parameter \"_tga_mem_loader_func\" is null.");
	EXPECT_EQ(tga[0].message.rfind("The TGA module isn't enabled.", 0), 0u);

	EXPECT_EQ(image->load_svg_from_string("", 1.0), ERR_UNAVAILABLE);
	EXPECT_EQ(capture.take().size(), 1u);
	Image::_svg_scalable_mem_loader_func = [](const uint8_t *, int, float) { return Ref<Image>(); };
	EXPECT_EQ(image->load_svg_from_string("", 1.0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.take().size(), 1u);

	// A decoder that gives nothing leaves the image as it was.
	Image::_png_mem_loader_func = [](const uint8_t *, int) { return Ref<Image>(); };
	EXPECT_EQ(image->load_png_from_buffer(counting_bytes(4)), ERR_PARSE_ERROR);
	capture.expect_one("_load_from_buffer", "core/io/image_io.cpp", "Condition \"image.is_null()\" is true. Returning: ERR_PARSE_ERROR", "");
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 9 }));

	Image::_png_mem_loader_func = [](const uint8_t *p_data, int p_size) { return Image::create_from_data(p_size, 1, false, Image::FORMAT_L8, byte_vector(std::vector<uint8_t>(p_data, p_data + p_size))); };
	EXPECT_EQ(image->load_png_from_buffer(counting_bytes(3)), OK);
	EXPECT_EQ(image->get_width(), 3);
	capture.expect_none();
}

TEST_F(ImageIOTest, ConstructingFromBytesTriesEachDecoder) {
	Image::_png_mem_loader_func = [](const uint8_t *, int) { return Ref<Image>(); };
	Image::_jpg_mem_loader_func = [](const uint8_t *, int) { return Image::create_empty(2, 2, false, Image::FORMAT_RGB8); };
	const uint8_t bytes[] = { 0xFF, 0xD8 };
	Ref<Image> image = memnew(Image(bytes, 2));
	EXPECT_EQ(image->get_format(), Image::FORMAT_RGB8);
	// The failed PNG attempt reports the null image it had to adopt.
	capture.expect_one("copy_internals_from", "core/io/image_io.cpp", "Condition \"p_image.is_null()\" is true.", "Cannot copy image internals: invalid Image object.");

	Image::_jpg_mem_loader_func = nullptr;
	Ref<Image> nothing = memnew(Image(bytes, 2));
	EXPECT_TRUE(nothing->is_empty());
	EXPECT_EQ(capture.take().size(), 1u);
}

TEST_F(ImageIOTest, DuplicatesShareThePixelsUntilWritten) {
	Ref<Image> image = Image::create_from_data(1, 1, true, Image::FORMAT_L8, byte_vector({ 5 }));
	Ref<Image> copy = image->duplicate();
	ASSERT_TRUE(copy.is_valid());
	EXPECT_EQ(copy->get_data().ptr(), image->get_data().ptr());
	EXPECT_TRUE(copy->has_mipmaps());
	copy->set_pixel(0, 0, Color(1, 1, 1));
	EXPECT_EQ(image->get_data()[0], 5);
	EXPECT_EQ(copy->get_data()[0], 255);

	image->copy_internals_from(Ref<Image>());
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(image->get_data()[0], 5);
}

} // namespace
