// Tests for the rendering project settings that the server declares at construction.
#include "servers/rendering/rendering_server.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/servers/rendering/rendering_test_support.h"

namespace {
const char *const SHADOW_SIZE = "rendering/lights_and_shadows/directional_shadow/size";
}

TEST_F(RenderingTest, ProjectValueSurvivesDeclarationWithTheDefaultAsInitialValue) {
	ps->set_setting(SHADOW_SIZE, 8192);
	start_server();
	EXPECT_EQ(ps->get_setting(SHADOW_SIZE), Variant(8192));
	EXPECT_EQ(ProjectSettingsTestAccess::initial_value(ps, SHADOW_SIZE), Variant(4096));
	capture.expect_none();
}

TEST_F(RenderingTest, FeatureOverridesApplyOnlyWithTheirTag) {
	start_server();
	struct Case {
		std::vector<std::string> tags;
		const char *setting;
		Variant expected;
	};
	const Case cases[] = {
		{ {}, SHADOW_SIZE, 4096 },
		{ { "mobile" }, SHADOW_SIZE, 2048 },
		{ { "mobile" }, "rendering/reflections/reflection_atlas/reflection_size", 128 },
		{ {}, "rendering/shader_compiler/shader_cache/strip_debug", false },
		{ { "release" }, "rendering/shader_compiler/shader_cache/strip_debug", true },
		{ { "mobile" }, "rendering/shading/overrides/force_lambert_over_burley", true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.setting);
		os->tags = c.tags;
		EXPECT_EQ(ps->get_setting_with_override(c.setting), c.expected);
	}
}

TEST_F(RenderingTest, DeclaredDefaultsKeepTheirOwnTypes) {
	start_server();
	struct Case {
		const char *setting;
		Variant expected;
	};
	const Case cases[] = {
		// Declared float with an integer default: the integer is kept as it is.
		{ "rendering/textures/webp_compression/lossless_compression_factor", 25 },
		{ "rendering/limits/time/time_rollover_secs", 3600 },
		{ "rendering/environment/ssao/adaptive_target", 0.5 },
		{ "rendering/driver/depth_prepass/disable_for_vendors", "PowerVR,Mali,Adreno,Apple" },
		{ "xr/shaders/enabled", false },
		{ "debug/shader_language/warnings/unused_local_variable", true },
		{ "debug/shader_language/warnings/magic_position_write", true },
		{ "debug/shader_language/warnings/float_comparison", true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.setting);
		const Variant value = ps->get_setting(c.setting);
		EXPECT_EQ(value.get_type(), c.expected.get_type());
		EXPECT_EQ(value, c.expected);
	}
	EXPECT_TRUE(ProjectSettingsTestAccess::restarts(ps, "xr/shaders/enabled"));
	EXPECT_TRUE(ProjectSettingsTestAccess::is_basic(ps, "xr/shaders/enabled"));
	EXPECT_FALSE(ProjectSettingsTestAccess::restarts(ps, "rendering/viewport/hdr_2d"));
	EXPECT_TRUE(ProjectSettingsTestAccess::is_basic(ps, "rendering/viewport/hdr_2d"));
}
