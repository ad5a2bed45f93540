// Tests for the compositor base: the boot image shortcut and the XR flag fixed at construction.
#include "servers/rendering/renderer_compositor.h"
#include "servers/xr/xr_server.h"

#include "tests/servers/rendering/rendering_test_support.h"

namespace {

// A dummy compositor that records the boot images it is given.
class BootRecordingRasterizer : public RasterizerDummy {
public:
	static inline std::vector<int> stretch_modes;

	static RendererCompositor *create() { return memnew(BootRecordingRasterizer); }

	void set_boot_image_with_stretch(const Ref<Image> &, const Color &, RenderingServer::SplashStretchMode p_stretch_mode, bool) override {
		stretch_modes.push_back(int(p_stretch_mode));
	}
};

} // namespace

TEST_F(RenderingTest, BootImageScaleFlagPicksTheStretchMode) {
	BootRecordingRasterizer::stretch_modes.clear();
	RendererCompositor::_create_func = BootRecordingRasterizer::create;
	rs = memnew(RenderingServerDefault(false));
	rs->init();
	const Ref<Image> image = Image::create_empty(2, 2, false, Image::FORMAT_L8);
	rs->set_boot_image(image, Color(), true);
	rs->set_boot_image(image, Color(), false);
	RendererCompositor::get_singleton()->set_boot_image(image, Color(), true);
	EXPECT_EQ(BootRecordingRasterizer::stretch_modes, (std::vector<int>{ RenderingServer::SPLASH_STRETCH_MODE_KEEP, RenderingServer::SPLASH_STRETCH_MODE_DISABLED, RenderingServer::SPLASH_STRETCH_MODE_KEEP }));
}

TEST_F(RenderingTest, ForcedXrModeOverridesTheProjectSetting) {
	start_server();
	stop_server(); // the settings stay declared; the compositor singleton is free again
	struct Case {
		XRServer::XRMode mode;
		bool setting;
		bool expected;
	};
	const Case cases[] = {
		{ XRServer::XR_MODE_DEFAULT, true, true },
		{ XRServer::XR_MODE_DEFAULT, false, false },
		{ XRServer::XR_MODE_OFF, true, false },
		{ XRServer::XR_MODE_ON, false, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << "mode " << c.mode << " setting " << c.setting);
		// The mode is read before any XR server exists, as at start-up.
		XRServer::set_xr_mode(c.mode);
		ps->set_setting("xr/shaders/enabled", c.setting);
		RasterizerDummy *dummy = memnew(RasterizerDummy);
		EXPECT_EQ(dummy->is_xr_enabled(), c.expected);
		memdelete(dummy);
	}
	XRServer::set_xr_mode(XRServer::XR_MODE_DEFAULT);
	capture.expect_none();
}

TEST_F(RenderingTest, SecondCompositorIsRefusedAndLeavesTheFirst) {
	ps->set_setting("xr/shaders/enabled", false);
	RasterizerDummy *first = memnew(RasterizerDummy);
	ASSERT_EQ(RendererCompositor::get_singleton(), first);
	// Its canvas renderer refuses to take over the singleton too.
	RasterizerDummy *second = memnew(RasterizerDummy);
	const std::vector<ReportCapture::Report> reports = capture.take();
	std::vector<std::string> messages;
	for (const ReportCapture::Report &r : reports) {
		messages.push_back(r.message);
	}
	EXPECT_EQ(messages, (std::vector<std::string>{ "A RendererCompositor singleton already exists.", "A RendererCanvasRender singleton already exists." }));
	memdelete(second);
	EXPECT_EQ(RendererCompositor::get_singleton(), first);
	EXPECT_NE(RendererCanvasRender::singleton, nullptr);
	memdelete(first);
	EXPECT_EQ(RendererCompositor::get_singleton(), nullptr);
	EXPECT_EQ(RendererCanvasRender::singleton, nullptr);
}
