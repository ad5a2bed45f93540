// Tests for the boot splash choice: the built-in pictures, the switched-off splash, project
// pictures by path and by uid, and the report for pictures that cannot be loaded.
#include "main/boot_splash.h"

#include "core/config/project_settings.h"
#include "core/io/image_loader.h"
#include "core/io/resource_uid.h"
#include "drivers/png/image_loader_png.h"

#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <string>

namespace {

class BootSplashTest : public quarn_test::UnixFileSystemTest {
protected:
	ResourceUID *uids = nullptr;

	static void SetUpTestSuite() { ensure_variant_registries(); }

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		uids = memnew(ResourceUID);
		Ref<ImageLoaderPNG> png;
		png.instantiate();
		ImageLoader::add_image_format_loader(png);
	}
	void TearDown() override {
		ImageLoader::cleanup();
		memdelete(uids);
		UnixFileSystemTest::TearDown();
	}

	// A small picture saved as PNG in the project folder.
	void write_png(const std::string &p_name) {
		const Ref<Image> icon = make_builtin_app_icon();
		const Vector<uint8_t> bytes = Image::png_packer(icon);
		// The packer's own four-byte tag is not part of the file.
		write_file(project + "/" + p_name, std::string((const char *)bytes.ptr() + 4, bytes.size() - 4));
	}
};

TEST_F(BootSplashTest, BuiltInPicturesDecode) {
	const Ref<Image> splash = make_builtin_boot_splash();
	EXPECT_EQ(splash->get_width(), 800);
	EXPECT_EQ(splash->get_height(), 600);
	EXPECT_EQ(splash->get_format(), Image::FORMAT_RGBA8);
	const Ref<Image> icon = make_builtin_app_icon();
	EXPECT_EQ(icon->get_width(), 128);
	EXPECT_EQ(icon->get_height(), 128);
	EXPECT_EQ(icon->get_format(), Image::FORMAT_RGBA8);
	capture.expect_none();
}

TEST_F(BootSplashTest, DefaultsGiveTheBuiltInSplash) {
	const BootSplashChoice choice = choose_boot_splash();
	EXPECT_TRUE(choice.image.is_null());
	EXPECT_EQ(choice.stretch_mode, 1);
	EXPECT_TRUE(choice.use_filter);
	EXPECT_EQ(choice.bg_color, Color(0.14, 0.14, 0.14, 1));
	EXPECT_TRUE(settings->has_setting("application/boot_splash/image"));
	EXPECT_TRUE(settings->has_setting("application/boot_splash/stretch_mode"));
	capture.expect_none();
}

TEST_F(BootSplashTest, SwitchedOffSplashIsOneTransparentPixel) {
	write_png("splash.png");
	settings->set_setting("application/boot_splash/show_image", false);
	settings->set_setting("application/boot_splash/image", "res://splash.png");
	const BootSplashChoice choice = choose_boot_splash();
	ASSERT_TRUE(choice.image.is_valid());
	EXPECT_EQ(choice.image->get_width(), 1);
	EXPECT_EQ(choice.image->get_height(), 1);
	EXPECT_EQ(choice.image->get_pixel(0, 0), Color(0, 0, 0, 0));
	capture.expect_none();
}

TEST_F(BootSplashTest, ProjectPictureByPathOrUidKeepsItsSettings) {
	write_png("splash.png");
	const ResourceUID::ID id = uids->create_id();
	uids->add_id(id, "  res://splash.png ");
	struct Case {
		const char *name;
		String path;
	};
	const Case cases[] = {
		{ "path", "res://splash.png" },
		{ "uid", uids->id_to_text(id) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		settings->set_setting("application/boot_splash/image", c.path);
		settings->set_setting("application/boot_splash/stretch_mode", 4);
		settings->set_setting("application/boot_splash/use_filter", false);
		const BootSplashChoice choice = choose_boot_splash();
		ASSERT_TRUE(choice.image.is_valid());
		EXPECT_EQ(choice.image->get_width(), 128);
		EXPECT_EQ(choice.stretch_mode, 4);
		EXPECT_FALSE(choice.use_filter);
		capture.expect_none();
	}
}

TEST_F(BootSplashTest, UnloadablePicturesFallBackToTheBuiltInSplash) {
	write_file(project + "/splash.jpg", "not a picture");
	struct Case {
		String path;
		const char *message;
	};
	const Case cases[] = {
		{ "res://splash.jpg", "Non-existing or invalid boot splash at 'res://splash.jpg'. The only supported format is PNG. Loading default splash." },
		{ "res://missing.png", "Non-existing or invalid boot splash at 'res://missing.png'.  Loading default splash." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		settings->set_setting("application/boot_splash/image", c.path);
		capture.reports.clear();
		const BootSplashChoice choice = choose_boot_splash();
		EXPECT_TRUE(choice.image.is_null());
		EXPECT_EQ(capture.count_containing(c.message), 1);
	}

	// An unknown uid shows the built-in splash without a word.
	settings->set_setting("application/boot_splash/image", "uid://d4n6yjhq1wl2x");
	capture.reports.clear();
	EXPECT_TRUE(choose_boot_splash().image.is_null());
	capture.expect_none();
}

} // namespace
