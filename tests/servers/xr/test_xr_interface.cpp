// Tests of the XR interface base: the answers of the operations an interface need not supply.
#include "servers/xr/xr_interface.h"

#include "tests/servers/xr/xr_test_support.h"

namespace {

using XRInterfaceTest = XRServerTest;

TEST_F(XRInterfaceTest, InterfaceBaseAnswers) {
	Ref<TestInterface> iface = memnew(TestInterface("base", true));
	XRInterface *base = iface.ptr();

	for (int mode : { XRInterface::XR_PLAY_AREA_UNKNOWN, XRInterface::XR_PLAY_AREA_3DOF, XRInterface::XR_PLAY_AREA_STAGE, XRInterface::XR_PLAY_AREA_CUSTOM }) {
		const bool unknown = mode == XRInterface::XR_PLAY_AREA_UNKNOWN;
		EXPECT_EQ(base->supports_play_area_mode(XRInterface::PlayAreaMode(mode)), unknown) << mode;
		EXPECT_EQ(base->set_play_area_mode(XRInterface::PlayAreaMode(mode)), unknown) << mode;
		EXPECT_EQ(base->get_play_area_mode(), XRInterface::XR_PLAY_AREA_UNKNOWN) << mode;
	}
	EXPECT_EQ(int(XRInterface::XR_PLAY_AREA_CUSTOM), 2147483647);

	EXPECT_EQ(base->get_tracking_status(), XRInterface::XR_UNKNOWN_TRACKING);
	EXPECT_TRUE(base->pre_draw_viewport(RID()));
	EXPECT_EQ(base->get_environment_blend_mode(), XRInterface::XR_ENV_BLEND_MODE_OPAQUE);
	Array blend_modes = base->get_supported_environment_blend_modes();
	ASSERT_EQ(blend_modes.size(), 1);
	EXPECT_EQ(int(blend_modes[0]), 0);
	for (int mode : { XRInterface::XR_ENV_BLEND_MODE_OPAQUE, XRInterface::XR_ENV_BLEND_MODE_ADDITIVE }) {
		EXPECT_FALSE(base->set_environment_blend_mode(XRInterface::EnvironmentBlendMode(mode))) << mode;
	}
	EXPECT_FALSE(base->is_passthrough_supported());
	EXPECT_FALSE(base->start_passthrough());
	EXPECT_FALSE(base->get_anchor_detection_is_enabled());
	EXPECT_EQ(base->get_camera_feed_id(), 0);
	EXPECT_TRUE(base->get_play_area().is_empty());
	EXPECT_EQ(base->get_velocity_target_size(), Size2i());
	EXPECT_EQ(base->get_render_region(), Rect2i());
	EXPECT_EQ(base->get_vrs_texture_format(), XRInterface::XR_VRS_TEXTURE_FORMAT_UNIFIED);
	capture.expect_none();
}

} // namespace
