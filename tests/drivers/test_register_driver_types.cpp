// Tests for the core driver registration: PNG files load through the image loader registry and
// images save as PNG once the drivers are registered.
#include "drivers/register_driver_types.h"

#include "core/io/image_loader.h"

#include "tests/core/io/image_test_support.h"
#include "tests/drivers/png/png_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

class DriverRegistrationTest : public quarn_test::UnixFileSystemTest {
protected:
	void SetUp() override {
		UnixFileSystemTest::SetUp();
		register_core_driver_types();
	}
	void TearDown() override {
		unregister_core_driver_types();
		UnixFileSystemTest::TearDown();
	}
};

TEST_F(DriverRegistrationTest, PNGFilesLoadThroughTheRegistry) {
	ASSERT_EQ(ImageLoader::get_image_format_loaders().size(), 1);
	const uint8_t rgba[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
	const std::vector<uint8_t> png = libpng_encode(2, 1, PNG_FORMAT_RGBA, rgba);
	write_file(project + "/X.PNG", std::string(png.begin(), png.end()));

	Ref<Image> image;
	image.instantiate();
	EXPECT_EQ(image->load("res://X.PNG"), OK);
	EXPECT_EQ(image->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(std_bytes(image->get_data()), std::vector<uint8_t>(rgba, rgba + 8));

	const Ref<Image> from_file = Image::load_from_file("res://X.PNG");
	ASSERT_TRUE(from_file.is_valid());
	EXPECT_EQ(from_file->get_size(), Vector2i(2, 1));
	capture.expect_none();

	// Broken bytes behind the right extension: the PNG loader's failure is the registry's.
	write_file(project + "/broken.png", "not a png at all");
	EXPECT_TRUE(Image::load_from_file("res://broken.png").is_null());
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().message, "Failed to load image. Error 16");
}

TEST_F(DriverRegistrationTest, ImagesSaveAsPNG) {
	const Ref<Image> image = Image::create_from_data(2, 2, false, Image::FORMAT_LA8, counting_bytes(8));
	ASSERT_EQ(image->save_png("user://saved.png"), OK);
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(back->load("user://saved.png"), OK);
	EXPECT_EQ(back->get_format(), Image::FORMAT_LA8);
	EXPECT_EQ(std_bytes(back->get_data()), std_bytes(image->get_data()));

	const Vector<uint8_t> buffer = image->save_png_to_buffer();
	Ref<Image> from_buffer;
	from_buffer.instantiate();
	EXPECT_EQ(from_buffer->load_png_from_buffer(buffer), OK);
	EXPECT_EQ(std_bytes(from_buffer->get_data()), std_bytes(image->get_data()));
	capture.expect_none();

	EXPECT_EQ(image->save_png("user://no/such/folder/saved.png"), ERR_FILE_NOT_FOUND);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().message, "Can't save PNG at path: '" + quarn_test::str(String("user://no/such/folder/saved.png")) + "'.");
}

TEST_F(DriverRegistrationTest, UnregisteringEmptiesTheRegistry) {
	unregister_core_driver_types();
	EXPECT_TRUE(ImageLoader::get_image_format_loaders().is_empty());
	register_core_driver_types();
	EXPECT_EQ(ImageLoader::get_image_format_loaders().size(), 1);
}

} // namespace

namespace {

TEST_F(DriverRegistrationTest, RawImageFilesWrapPNGs) {
	const uint8_t grey[] = { 9, 8, 7, 6 };
	const std::vector<uint8_t> png = libpng_encode(2, 2, PNG_FORMAT_GRAY, grey);
	// The importer writes the name in lower case; the reader must not care.
	write_file(project + "/icon.image", std::string("QNIM\x03\x00\x00\x00PNG", 11) + std::string(png.begin(), png.end()));
	Ref<ResourceFormatLoaderImage> raw;
	raw.instantiate();
	Error err = FAILED;
	const Ref<Image> image = raw->load("res://icon.image", "", &err);
	EXPECT_EQ(err, OK);
	ASSERT_TRUE(image.is_valid());
	EXPECT_EQ(image->get_format(), Image::FORMAT_L8);
	EXPECT_EQ(std_bytes(image->get_data()), std::vector<uint8_t>(grey, grey + 4));
	capture.expect_none();
}

} // namespace
