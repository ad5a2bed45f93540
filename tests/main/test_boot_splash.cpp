// Tests for the boot splash choice: the built-in pictures, the switched-off splash, project
// pictures by path and by uid, and the report for pictures that cannot be loaded; then what the
// start-up's splash step hands to the rendering and display servers.
#include "main/boot_splash.h"
#include "main/main.h"

#include "core/config/project_settings.h"
#include "core/io/image_loader.h"
#include "core/io/resource_uid.h"
#include "drivers/png/image_loader_png.h"
#include "servers/display/display_server_headless.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"

#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <string>
#include <vector>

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

// The single-threaded rendering server on the dummy compositor, recording the splash calls in
// order before passing them on.
class SplashRecordingServer : public RenderingServerDefault {
public:
	struct Call {
		std::string what;
		Color color;
		Ref<Image> image;
		SplashStretchMode stretch_mode = SPLASH_STRETCH_MODE_DISABLED;
		bool use_filter = false;
	};
	std::vector<Call> calls;

	void set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, SplashStretchMode p_stretch_mode, bool p_use_filter = true) override {
		calls.push_back({ "boot_image", p_color, p_image, p_stretch_mode, p_use_filter });
		RenderingServerDefault::set_boot_image_with_stretch(p_image, p_color, p_stretch_mode, p_use_filter);
	}
	void set_default_clear_color(const Color &p_color) override {
		calls.push_back({ "clear_color", p_color, Ref<Image>(), SPLASH_STRETCH_MODE_DISABLED, false });
		RenderingServerDefault::set_default_clear_color(p_color);
	}

	SplashRecordingServer() : RenderingServerDefault(false) {}
};

// A headless display that may claim the icon feature and records the icons it is given.
class IconRecordingHeadless : public DisplayServerHeadless {
public:
	bool icon_feature = false;
	std::vector<Ref<Image>> icons;

	bool has_feature(Feature p_feature) const override { return icon_feature && p_feature == FEATURE_ICON; }
	void set_icon(const Ref<Image> &p_icon) override { icons.push_back(p_icon); }
};

class BootLogoTest : public BootSplashTest {
protected:
	SplashRecordingServer *rendering = nullptr;
	IconRecordingHeadless *display = nullptr;

	const Color background = Color(0.14, 0.14, 0.14, 1);
	const Color project_clear = Color(0.5, 0.25, 0.125, 1);

	void SetUp() override {
		BootSplashTest::SetUp();
		Thread::make_main_thread();
		display = memnew(IconRecordingHeadless);
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		rendering = memnew(SplashRecordingServer);
		rendering->init();
		settings->set_setting("rendering/environment/defaults/default_clear_color", project_clear);
		rendering->calls.clear();
	}
	void TearDown() override {
		rendering->finish();
		memdelete(rendering);
		RenderingServerDefault::changes = 0;
		memdelete(display);
		BootSplashTest::TearDown();
	}
};

TEST_F(BootLogoTest, SplashReachesTheRenderingServerThenTheProjectClearColour) {
	write_png("splash.png");
	struct Case {
		const char *name;
		bool show_image;
		const char *path;
		int width;
		bool clears_to_background_first;
		RenderingServer::SplashStretchMode stretch_mode;
		bool use_filter;
	};
	// The project asks for Cover without filtering throughout; only its own picture gets that.
	const Case cases[] = {
		{ "built-in splash", true, "", 800, true, RenderingServer::SPLASH_STRETCH_MODE_DISABLED, true },
		{ "project picture", true, "res://splash.png", 128, false, RenderingServer::SPLASH_STRETCH_MODE_COVER, false },
		{ "splash switched off", false, "res://splash.png", 1, false, RenderingServer::SPLASH_STRETCH_MODE_COVER, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		settings->set_setting("application/boot_splash/show_image", c.show_image);
		settings->set_setting("application/boot_splash/image", c.path);
		settings->set_setting("application/boot_splash/stretch_mode", 4);
		settings->set_setting("application/boot_splash/use_filter", false);
		rendering->calls.clear();

		Main::setup_boot_logo();

		std::vector<std::string> order;
		for (const SplashRecordingServer::Call &call : rendering->calls) {
			order.push_back(call.what);
		}
		const std::vector<std::string> expected = c.clears_to_background_first
				? std::vector<std::string>{ "clear_color", "boot_image", "clear_color" }
				: std::vector<std::string>{ "boot_image", "clear_color" };
		ASSERT_EQ(order, expected);
		if (c.clears_to_background_first) {
			EXPECT_EQ(rendering->calls.front().color, background);
		}
		const SplashRecordingServer::Call &boot = rendering->calls[order.size() - 2];
		ASSERT_TRUE(boot.image.is_valid());
		EXPECT_EQ(boot.image->get_width(), c.width);
		EXPECT_EQ(boot.color, background);
		EXPECT_EQ(boot.stretch_mode, c.stretch_mode);
		EXPECT_EQ(boot.use_filter, c.use_filter);
		// The project's colour is what stays in force.
		EXPECT_EQ(rendering->calls.back().color, project_clear);
		EXPECT_EQ(rendering->get_default_clear_color(), project_clear);
		capture.expect_none();
	}
}

TEST_F(BootLogoTest, WindowIconOnlyWhereTheDisplayTakesOne) {
	Main::setup_boot_logo();
	EXPECT_TRUE(display->icons.empty());

	display->icon_feature = true;
	Main::setup_boot_logo();
	ASSERT_EQ(display->icons.size(), 1u);
	EXPECT_EQ(display->icons[0]->get_width(), 128);
	EXPECT_EQ(display->icons[0]->get_height(), 128);
}

} // namespace
