// Tests for the PNG image format loader: the "PNG "-tagged packing, memory decoding and files read
// part-way.
#include "drivers/png/image_loader_png.h"

#include "tests/core/io/image_test_support.h"
#include "tests/drivers/png/png_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

using ImageLoaderPNGTest = ImageTest;

TEST_F(ImageLoaderPNGTest, LosslessPackingRoundTripsTheFourFormats) {
	const Image::Format formats[] = { Image::FORMAT_L8, Image::FORMAT_LA8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8 };
	for (const Image::Format format : formats) {
		SCOPED_TRACE(u8(Image::get_format_name(format)));
		const Ref<Image> image = Image::create_from_data(5, 3, false, format, counting_bytes(15 * Image::get_format_pixel_size(format), 200));
		const Vector<uint8_t> packed = ImageLoaderPNG::lossless_pack_png(image);
		ASSERT_GT(packed.size(), 4);
		EXPECT_EQ(std::string((const char *)packed.ptr(), 4), "PNG ");
		const Ref<Image> back = ImageLoaderPNG::lossless_unpack_png(packed);
		ASSERT_TRUE(back.is_valid());
		EXPECT_EQ(back->get_size(), image->get_size());
		EXPECT_EQ(back->get_format(), format);
		EXPECT_EQ(std_bytes(back->get_data()), std_bytes(image->get_data()));
	}
	capture.expect_none();
}

TEST_F(ImageLoaderPNGTest, UnpackingRefusesMissingTags) {
	const uint8_t three[] = { 'P', 'N', 'G' };
	EXPECT_TRUE(ImageLoaderPNG::unpack_mem_png(three, 3).is_null());
	capture.expect_one("unpack_mem_png", "drivers/png/image_loader_png.cpp", "Condition \"p_size < 4\" is true. Returning: Ref<Image>()", "");
	const uint8_t untagged[10] = { 'P', 'N', 'G', '_', 0, 0, 0, 0, 0, 0 };
	EXPECT_TRUE(ImageLoaderPNG::unpack_mem_png(untagged, 10).is_null());
	capture.expect_one("unpack_mem_png", "drivers/png/image_loader_png.cpp", "Condition \"p_png[0] != 'P' || p_png[1] != 'N' || p_png[2] != 'G' || p_png[3] != ' '\" is true. Returning: Ref<Image>()", "");
	EXPECT_TRUE(ImageLoaderPNG::lossless_unpack_png(Vector<uint8_t>()).is_null());
	capture.expect_one("lossless_unpack_png", "drivers/png/image_loader_png.cpp", "Condition \"p_size < 4\" is true. Returning: Ref<Image>()", "");

	// The tag is right but what follows is no PNG.
	const uint8_t tagged_junk[8] = { 'P', 'N', 'G', ' ', 1, 2, 3, 4 };
	EXPECT_TRUE(ImageLoaderPNG::unpack_mem_png(tagged_junk, 8).is_null());
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().error, "Condition \"err\" is true. Returning: Ref<Image>()");
}

TEST_F(ImageLoaderPNGTest, ConstructionInstallsTheImageHooks) {
	const ImageMemLoadFunc saved = Image::_png_mem_loader_func;
	Image::_png_mem_loader_func = nullptr;
	{
		Ref<ImageLoaderPNG> loader;
		loader.instantiate();
	}
	EXPECT_EQ(Image::_png_mem_loader_func, &ImageLoaderPNG::load_mem_png) << "the hooks outlive the loader";
	EXPECT_EQ(Image::png_packer, &ImageLoaderPNG::lossless_pack_png);
	EXPECT_EQ(Image::png_unpacker, &ImageLoaderPNG::lossless_unpack_png);
	EXPECT_EQ(Image::_png_mem_unpacker_func, &ImageLoaderPNG::unpack_mem_png);
	Image::_png_mem_loader_func = saved;
}

using ImageLoaderPNGFileTest = quarn_test::UnixFileSystemTest;

TEST_F(ImageLoaderPNGFileTest, ReadsFromWhereTheFileStands) {
	const uint8_t grey[] = { 1, 2, 3, 4 };
	const std::vector<uint8_t> png = libpng_encode(2, 2, PNG_FORMAT_GRAY, grey);
	write_file(project + "/wrapped.bin", "HEAD" + std::string(png.begin(), png.end()));
	Ref<FileAccess> file = FileAccess::open("res://wrapped.bin", FileAccess::READ);
	ASSERT_TRUE(file.is_valid());
	file->seek(4);
	Ref<ImageLoaderPNG> loader;
	loader.instantiate();
	Ref<Image> image;
	image.instantiate();
	EXPECT_EQ(loader->load_image(image, file, ImageFormatLoader::FLAG_NONE, 1.0), OK);
	EXPECT_EQ(std_bytes(image->get_data()), (std::vector<uint8_t>{ 1, 2, 3, 4 }));
	capture.expect_none();
}

} // namespace
