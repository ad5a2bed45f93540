// Tests for finding and loading the project: the folder search, override files, the feature-tag
// compatibility step, main packs, packs beside the executable and packs mounted later.
#include "core/config/project_settings.h"

#include "core/io/compression.h"
#include "core/io/dir_access.h"

#include "tests/core/io/pack_fixture.h"

#include <string>
#include <vector>

namespace {

using quarn_test::str;

class ProjectSetupTest : public quarn_test::PackTest {
	bool saved_ldm = false;
	int saved_levels[4] = {};

protected:
	void SetUp() override {
		PackTest::SetUp();
		saved_ldm = Compression::zstd_long_distance_matching;
		saved_levels[0] = Compression::zstd_level;
		saved_levels[1] = Compression::zstd_window_log_size;
		saved_levels[2] = Compression::zlib_level;
		saved_levels[3] = Compression::gzip_level;
		// A registry as start-up makes it: no project folder known, no bundle to look in.
		remove_settings();
		settings = memnew(ProjectSettings);
		os->bundle_resource_dir = String();
	}
	void TearDown() override {
		Compression::zstd_long_distance_matching = saved_ldm;
		Compression::zstd_level = saved_levels[0];
		Compression::zstd_window_log_size = saved_levels[1];
		Compression::zlib_level = saved_levels[2];
		Compression::gzip_level = saved_levels[3];
		PackTest::TearDown();
	}

	// The bytes of a binary project file holding p_values, made by the engine's own writer.
	std::string binary_project(const std::vector<std::pair<std::string, Variant>> &p_values) {
		ProjectSettings *writer = memnew(ProjectSettings(String()));
		RBMap<String, List<String>> props;
		HashMap<String, Variant> custom;
		for (const auto &[name, value] : p_values) {
			const String full = s(name);
			props[full.get_slicec('/', 0)].push_back(full.substr(full.find_char('/') + 1));
			custom[full] = value;
		}
		const std::string path = temp + "/made.binary";
		EXPECT_EQ(writer->_save_settings_binary(s(path), props, custom), OK);
		memdelete(writer);
		return read_file(path);
	}
};

TEST_F(ProjectSetupTest, TheSearchGoesUpwardsOnlyWhenAsked) {
	write_file(project + "/project.quarn", "config_version=5\nfirst=1\n[application]\nconfig/name=\"Found\"\n");
	std::filesystem::create_directories(project + "/sub/deeper");

	EXPECT_EQ(settings->setup(s(project + "/sub/deeper"), String(), false), ERR_FILE_NOT_FOUND);
	EXPECT_FALSE(settings->is_project_loaded());
	EXPECT_EQ(settings->get_setting("application/config/name"), Variant(String()));
	// The data folder name follows the default even without a project.
	EXPECT_EQ(str(settings->get_project_data_dir_name()), ".quarn");

	// A failed search leaves its last folder as the resource folder, which a second set-up would
	// read again: start over as a new run would.
	remove_settings();
	settings = memnew(ProjectSettings);
	ASSERT_EQ(settings->setup(s(project + "/sub/deeper"), String(), true), OK);
	EXPECT_TRUE(settings->is_project_loaded());
	EXPECT_FALSE(settings->is_using_datapack());
	EXPECT_EQ(str(settings->get_resource_path()), project);
	EXPECT_EQ(settings->get_setting("first"), Variant(1));
	EXPECT_EQ(settings->get_setting("application/config/name"), Variant("Found"));
	capture.expect_none();
}

TEST_F(ProjectSetupTest, ANewerProjectFileFailsTheLoad) {
	write_file(project + "/project.quarn", "config_version=6\n");
	EXPECT_EQ(settings->setup(s(project), String()), ERR_FILE_CANT_OPEN);
	EXPECT_FALSE(settings->is_project_loaded());
	const std::vector<std::string> texts = capture.texts();
	EXPECT_EQ(texts, (std::vector<std::string>{
	                     "Can't open project at '" + project + "/project.quarn', its `config_version` (6) is from a more recent and incompatible version of the engine. Expected config version: 5.",
	                     "Couldn't load file '" + project + "/project.quarn', error code " + std::to_string(ERR_FILE_CANT_OPEN) + ".",
	                 }));
}

TEST_F(ProjectSetupTest, OverrideFilesApplyUnlessTurnedOff) {
	struct Case {
		const char *name;
		std::string project_extra;
		bool ignore_override;
		int expected_a;
		int expected_b;
	};
	const Case cases[] = {
		{ "overrides apply in order", "", false, 2, 3 },
		{ "the project turns them off", "[application]\nconfig/disable_project_settings_override=true\n", false, 1, 0 },
		{ "the caller skips them", "", true, 1, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		remove_settings();
		settings = memnew(ProjectSettings);
		write_file(project + "/project.quarn", "config_version=5\n[x]\na=1\nb=0\n" + c.project_extra + "[application]\nconfig/project_settings_override=\"" + user + "/custom.cfg\"\n");
		write_file(project + "/override.cfg", "[x]\na=2\nb=2\n");
		// The project's own override file comes last.
		write_file(user + "/custom.cfg", "[x]\nb=3\n");
		ASSERT_EQ(settings->setup(s(project), String(), false, c.ignore_override), OK);
		EXPECT_EQ(settings->get_setting("x/a"), Variant(c.expected_a));
		EXPECT_EQ(settings->get_setting("x/b"), Variant(c.expected_b));
		capture.expect_none();
	}
}

TEST_F(ProjectSetupTest, OnlyTheFirstVersionTagDecidesTheSkeletonCompatibility) {
	const char *setting = "animation/compatibility/default_parent_skeleton_in_mesh_instance_3d";
	struct Case {
		const char *features;
		bool expected;
	};
	const Case cases[] = {
		{ "PackedStringArray(\"4.5\", \"Forward Plus\")", true },
		{ "PackedStringArray(\"4.2\")", true },
		{ "PackedStringArray(\"4.6\", \"Mobile\")", false },
		{ "PackedStringArray(\"3.1\", \"4.5\")", false },
		{ "PackedStringArray(\"Mobile\", \"4.4\")", true },
		{ "PackedStringArray(\"4.5.1\", \"4.6\")", false },
		{ "PackedStringArray()", false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.features);
		remove_settings();
		settings = memnew(ProjectSettings);
		write_file(project + "/project.quarn", std::string("config_version=5\n[application]\nconfig/features=") + c.features + "\n");
		ASSERT_EQ(settings->setup(s(project), String()), OK);
		EXPECT_EQ(settings->get_setting(setting), Variant(c.expected));
	}

	// The binary form skips the step.
	remove_settings();
	settings = memnew(ProjectSettings);
	PackedStringArray features;
	features.push_back("4.5");
	write_file(project + "/project.binary", binary_project({ { "application/config/features", features } }));
	ASSERT_EQ(settings->setup(s(project), String()), OK);
	EXPECT_EQ(settings->get_setting(setting), Variant(false));
	capture.expect_none();
}

TEST_F(ProjectSetupTest, ADamagedBinaryFileFallsBackToTheTextFile) {
	write_file(project + "/project.binary", "NOPE");
	write_file(project + "/project.quarn", "config_version=5\n[x]\na=5\n");
	ASSERT_EQ(settings->setup(s(project), String()), OK);
	EXPECT_EQ(settings->get_setting("x/a"), Variant(5));
	const std::vector<std::string> texts = capture.texts();
	ASSERT_EQ(texts.size(), 2u);
	EXPECT_EQ(texts[1], "Couldn't load file '" + project + "/project.binary', error code " + std::to_string(ERR_FILE_CORRUPT) + ".");
}

TEST_F(ProjectSetupTest, AMainPackLoadsItsProjectAndTheOverrideBesideIt) {
	write_file(temp + "/project.binary", binary_project({ { "x/a", 1 }, { "x/b", 1 }, { "x/c", 1 } }));
	std::filesystem::create_directories(root + "/dist");
	write_pack(root + "/dist/game.pck", { { "res://project.binary", read_file(temp + "/project.binary") }, { "res://override.cfg", "[x]\na=2\n" } });
	write_file(root + "/dist/override.cfg", "[x]\nb=3\n");

	ASSERT_EQ(settings->setup(s(project), s(root + "/dist/game.pck")), OK);
	EXPECT_TRUE(settings->is_using_datapack());
	EXPECT_TRUE(settings->is_project_loaded());
	// The override inside the pack is not read for a main pack.
	EXPECT_EQ(settings->get_setting("x/a"), Variant(1));
	EXPECT_EQ(settings->get_setting("x/b"), Variant(3));
	EXPECT_EQ(settings->get_setting("x/c"), Variant(1));
	capture.expect_none();
}

TEST_F(ProjectSetupTest, AMainPackThatCannotBeMountedIsReported) {
	EXPECT_EQ(settings->setup(s(project), s(root + "/missing.pck")), ERR_CANT_OPEN);
	const std::vector<std::string> texts = capture.texts();
	ASSERT_FALSE(texts.empty());
	EXPECT_EQ(texts.back(), "Cannot open resource pack '" + root + "/missing.pck'.");
	EXPECT_FALSE(settings->is_project_loaded());
}

TEST_F(ProjectSetupTest, AnExportedGameReadsThePackBesideTheExecutable) {
	write_file(root + "/bin/game.x86_64", "not a pack");
	write_file(temp + "/project.binary", binary_project({ { "x/a", 1 }, { "x/b", 1 }, { "x/c", 1 } }));
	write_pack(root + "/bin/game.pck", { { "res://project.binary", read_file(temp + "/project.binary") }, { "res://override.cfg", "[x]\na=2\nb=2\n" } });
	write_file(root + "/bin/override.cfg", "[x]\nb=3\n");
	os->set_cmdline((root + "/bin/game.x86_64").c_str(), List<String>(), List<String>());

	ASSERT_EQ(settings->setup(s(project), String()), OK);
	// Later files win: the pack's override, then the one beside the executable.
	EXPECT_EQ(settings->get_setting("x/a"), Variant(2));
	EXPECT_EQ(settings->get_setting("x/b"), Variant(3));
	EXPECT_EQ(settings->get_setting("x/c"), Variant(1));
}

TEST_F(ProjectSetupTest, SetupPushesTheDataFolderNameAndCompressionLevels) {
	write_file(project + "/project.quarn", "config_version=5\n"
	                                       "[application]\nconfig/use_hidden_project_data_directory=false\n"
	                                       "[compression]\nformats/zstd/long_distance_matching=true\nformats/zstd/compression_level=7\n"
	                                       "formats/zstd/window_log_size=20\nformats/zlib/compression_level=4\nformats/gzip/compression_level=5\n");
	ASSERT_EQ(settings->setup(s(project), String()), OK);
	EXPECT_EQ(str(settings->get_project_data_dir_name()), "quarn");
	EXPECT_TRUE(Compression::zstd_long_distance_matching);
	EXPECT_EQ(Compression::zstd_level, 7);
	EXPECT_EQ(Compression::zstd_window_log_size, 20);
	EXPECT_EQ(Compression::zlib_level, 4);
	EXPECT_EQ(Compression::gzip_level, 5);
}

TEST_F(ProjectSetupTest, APackMountedLaterKeepsTheProjectFolderReachable) {
	write_file(project + "/project.quarn", "config_version=5\n");
	write_file(project + "/folder.txt", "from the folder");
	ASSERT_EQ(settings->setup(s(project), String()), OK);
	EXPECT_FALSE(settings->load_resource_pack("res://"));
	EXPECT_FALSE(settings->is_using_datapack());

	write_pack(root + "/dlc.pck", { { "res://dlc.txt", "from the pack" } });
	ASSERT_TRUE(settings->load_resource_pack(s(root + "/dlc.pck")));
	EXPECT_TRUE(settings->is_using_datapack());
	EXPECT_EQ(read_res("res://folder.txt"), "from the folder");
	EXPECT_EQ(read_res("res://dlc.txt"), "from the pack");
	Ref<DirAccess> dir = DirAccess::create(DirAccess::ACCESS_RESOURCES);
	EXPECT_TRUE(dir->file_exists("res://dlc.txt"));
	EXPECT_TRUE(dir->file_exists("res://folder.txt"));
	capture.expect_none();
}

} // namespace
