// Tests for the settings object's construction: the built-in settings with their defaults, flags,
// order and descriptions, custom features from the environment, and the registry of one file.
#include "core/config/project_settings.h"

#include "core/config/engine.h"
#include "core/io/compression.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <string>
#include <vector>

namespace {

using quarn_test::str;

// An OS whose environment holds one variable chosen by the test.
class EnvironmentOS : public quarn_test::TestOS {
public:
	String custom_features;

	String get_environment(const String &p_var) const override {
		return p_var == "QUARN_EDITOR_CUSTOM_FEATURES" ? custom_features : String();
	}
};

class BuiltinSettingsTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
	EnvironmentOS *os = nullptr;
	ProjectSettings *ps = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		os = memnew(EnvironmentOS);
		ps = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(ps);
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}
};

TEST_F(BuiltinSettingsTest, DefaultsFlagsAndInitialValues) {
	struct Case {
		const char *name;
		Variant value;
		bool basic;
		bool restart;
		bool internal;
	};
	const Case cases[] = {
		{ "application/config/name", String(), true, false, false },
		{ "application/config/tags", PackedStringArray(), false, false, true },
		{ "application/config/use_hidden_project_data_directory", true, false, true, false },
		{ "application/run/main_loop_type", String("SceneTree"), false, false, false },
		{ "display/window/size/viewport_width", 1152, true, false, false },
		{ "display/window/size/viewport_height", 648, true, false, false },
		{ "display/window/size/initial_position", Vector2i(), true, false, false },
		{ "audio/general/2d_panning_strength", 0.5, false, true, false },
		{ "audio/general/default_playback_type.web", 1, false, false, false },
		{ "display/window/stretch/scale", 1.0, true, false, false },
		{ "compression/formats/zstd/compression_level", Compression::zstd_level, false, false, false },
		{ "compression/formats/zlib/compression_level", Compression::zlib_level, false, false, false },
		{ "debug/settings/crash_handler/message", String("Please include this when reporting the bug to the project developer."), false, false, false },
		{ "rendering/rendering_device/d3d12/max_resource_descriptors", 65536, false, true, false },
		{ "application/config/features", PackedStringArray(), false, false, true },
		{ "internationalization/locale/translation_add_builtin_strings_to_pot", false, false, false, true },
		{ "navigation/pathfinding/max_threads", 4, false, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ASSERT_TRUE(ps->has_setting(c.name));
		EXPECT_EQ(ps->get_setting(c.name), c.value);
		EXPECT_EQ(ps->get_setting(c.name).get_type(), c.value.get_type());
		EXPECT_EQ(ProjectSettingsTestAccess::initial_value(ps, c.name), c.value);
		EXPECT_EQ(ProjectSettingsTestAccess::is_basic(ps, c.name), c.basic);
		EXPECT_EQ(ProjectSettingsTestAccess::restarts(ps, c.name), c.restart);
		EXPECT_EQ(ProjectSettingsTestAccess::is_internal(ps, c.name), c.internal);
		EXPECT_TRUE(ps->is_builtin_setting(c.name));
	}
	EXPECT_FALSE(ps->is_project_loaded());
	capture.expect_none();
}

TEST_F(BuiltinSettingsTest, SettingsKeepTheTableOrder) {
	// The first and last row, and rows on both sides of the place of the input actions.
	const char *rows[] = {
		"application/config/name",
		"application/config/quit_on_go_back",
		"audio/general/ios/mix_with_others",
		"display/window/subwindows/embed_subwindows",
		"compression/formats/zstd/long_distance_matching",
		"application/config/features",
		"navigation/3d/warnings/navmesh_cell_size_mismatch",
	};
	const int expected[] = { 0, 17, 48, 49, 60, 99, 115 };
	for (size_t i = 0; i < std::size(rows); i++) {
		SCOPED_TRACE(rows[i]);
		EXPECT_EQ(ps->get_order(rows[i]), expected[i]);
	}
}

TEST_F(BuiltinSettingsTest, EditorDescriptions) {
	struct Case {
		const char *name;
		Variant::Type type;
		PropertyHint hint;
		const char *hint_string;
	};
	const Case cases[] = {
		{ "application/run/main_scene", Variant::STRING, PROPERTY_HINT_FILE, "*.tscn,*.scn,*.res" },
		// Edited as text although the value is a list.
		{ "application/config/tags", Variant::STRING, PROPERTY_HINT_NONE, "" },
		{ "display/window/size/initial_position", Variant::VECTOR2I, PROPERTY_HINT_NONE, "" },
		{ "compression/formats/zstd/long_distance_matching", Variant::BOOL, PROPERTY_HINT_NONE, "" },
		// The later description of a setting replaces the one of its definition.
		{ "rendering/rendering_device/d3d12/max_sampler_descriptors", Variant::INT, PROPERTY_HINT_RANGE, "256,2048" },
		// Descriptions of settings that other subsystems declare later.
		{ "display/window/handheld/orientation", Variant::INT, PROPERTY_HINT_ENUM, "Landscape,Portrait,Reverse Landscape,Reverse Portrait,Sensor Landscape,Sensor Portrait,Sensor" },
		{ "display/window/vsync/vsync_mode", Variant::INT, PROPERTY_HINT_ENUM, "Disabled,Enabled,Adaptive,Mailbox" },
		{ "rendering/driver/threads/thread_model", Variant::INT, PROPERTY_HINT_ENUM, "Unsafe (deprecated),Safe,Separate" },
	};
	const HashMap<StringName, PropertyInfo> &info = ps->get_custom_property_info();
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const PropertyInfo *found = info.getptr(c.name);
		ASSERT_NE(found, nullptr);
		EXPECT_EQ(found->type, c.type);
		EXPECT_EQ(found->hint, c.hint);
		EXPECT_EQ(str(found->hint_string), c.hint_string);
	}
	EXPECT_FALSE(ps->has_setting("display/window/handheld/orientation"));
	EXPECT_FALSE(info.has("application/config/name"));
}

TEST_F(BuiltinSettingsTest, InputActionsAreAHiddenPrefix) {
	ps->add_hidden_prefix("input/");
	capture.expect_one("add_hidden_prefix", "core/config/project_settings_builtin.cpp", "Condition \"hidden_prefixes.has(p_prefix)\" is true.", "Hidden prefix 'input/' already exists.");
}

TEST_F(BuiltinSettingsTest, CustomFeaturesComeFromTheEnvironmentOutsideTheEditor) {
	Engine *engine = memnew(Engine);
	os->custom_features = "demo,,steam";
	for (bool editor : { false, true }) {
		SCOPED_TRACE(editor);
		engine->set_editor_hint(editor);
		memdelete(ps);
		ps = memnew(ProjectSettings);
		for (const char *tag : { "demo", "", "steam" }) {
			EXPECT_EQ(ps->has_custom_feature(tag), !editor) << tag;
		}
		EXPECT_FALSE(ps->has_setting("_custom_features"));
	}
	memdelete(engine);
}

class ProjectFileRegistryTest : public quarn_test::UnixFileSystemTest {};

TEST_F(ProjectFileRegistryTest, ASecondRegistryHoldsOneFileOnly) {
	write_file(project + "/other/project.quarn", "config_version=5\n[application]\nconfig/name=\"Other\"\n");
	ProjectSettings *other = memnew(ProjectSettings(s(project + "/other/project.quarn")));
	EXPECT_NE(ProjectSettings::get_singleton(), other);
	EXPECT_TRUE(other->is_project_loaded());
	EXPECT_EQ(str(other->get_resource_path()), project + "/other");
	EXPECT_EQ(other->get_setting("application/config/name"), Variant("Other"));
	EXPECT_FALSE(other->has_setting("display/window/size/viewport_width"));
	memdelete(other);

	ProjectSettings *missing = memnew(ProjectSettings(s(project + "/none/project.quarn")));
	EXPECT_FALSE(missing->is_project_loaded());
	EXPECT_TRUE(missing->get_resource_path().is_empty());
	EXPECT_FALSE(missing->has_setting("application/config/name"));
	memdelete(missing);
	capture.expect_none();
}

} // namespace
