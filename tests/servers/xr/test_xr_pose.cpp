// Tests of XRPose: a new pose's values and the transform adjusted by the XR server's world scale
// and reference frame.
#include "servers/xr/xr_pose.h"

#include "tests/servers/xr/xr_test_support.h"

#include "core/math/math_funcs.h"

namespace {

using XRPoseTest = XRServerTest;

TEST_F(XRPoseTest, NewPoseIsUntracked) {
	Ref<XRPose> pose;
	pose.instantiate();
	EXPECT_FALSE(pose->get_has_tracking_data());
	EXPECT_EQ(pose->get_name(), StringName());
	EXPECT_EQ(pose->get_transform(), Transform3D());
	EXPECT_EQ(pose->get_linear_velocity(), Vector3());
	EXPECT_EQ(pose->get_angular_velocity(), Vector3());
	EXPECT_EQ(pose->get_tracking_confidence(), XRPose::XR_TRACKING_CONFIDENCE_NONE);
}

TEST_F(XRPoseTest, AdjustedTransformScalesTheOriginThenAppliesTheReferenceFrame) {
	Ref<TestInterface> hmd = memnew(TestInterface("hmd", true));
	server->set_primary_interface(hmd);
	const Basis quarter_turn(Vector3(0, 1, 0), Math_PI / 2);
	Ref<XRPose> pose;
	pose.instantiate();

	const struct {
		const char *title;
		double world_scale;
		Vector3 head; // the reference frame recentres on this head position
		Transform3D pose;
		Transform3D adjusted;
	} cases[] = {
		{ "scale only", 2.0, Vector3(), Transform3D(quarter_turn, Vector3(1, 2, 3)), Transform3D(quarter_turn, Vector3(2, 4, 6)) },
		{ "reference frame only", 1.0, Vector3(0, 1.5, 0), Transform3D(), Transform3D(Basis(), Vector3(0, -1.5, 0)) },
		{ "both, the frame after the scale", 3.0, Vector3(1, 0, 0), Transform3D(Basis(), Vector3(1, 0, 0)), Transform3D(Basis(), Vector3(2, 0, 0)) },
	};
	for (const auto &c : cases) {
		server->set_world_scale(c.world_scale);
		hmd->camera = Transform3D(Basis(), c.head);
		server->center_on_hmd(XRServer::DONT_RESET_ROTATION, false);
		pose->set_transform(c.pose);
		EXPECT_TRUE(pose->get_adjusted_transform().is_equal_approx(c.adjusted)) << c.title;
		EXPECT_EQ(pose->get_transform(), c.pose) << c.title;
	}

	memdelete(server);
	server = nullptr;
	EXPECT_EQ(pose->get_adjusted_transform(), cases[2].pose);
	server = memnew(XRServer);
}

} // namespace
