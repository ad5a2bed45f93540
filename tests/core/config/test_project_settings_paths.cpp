// Tests for the resource path mapping: globalizing scheme paths, the project data folder names,
// and localizing paths that need no folder lookup.
#include "core/config/project_settings.h"

#include "tests/core/io/file_access_fixture.h"

namespace {

using quarn_test::str;

class ProjectSettingsPathsTest : public quarn_test::FileAccessFixture {};

TEST_F(ProjectSettingsPathsTest, GlobalizeMapsSchemesToHostPaths) {
	struct Case {
		const char *resource_path;
		const char *user_dir;
		const char *path;
		const char *expected;
	};
	const Case cases[] = {
		{ "/p/game", "", "res://icon.svg", "/p/game/icon.svg" },
		{ "/p/game", "", "res://a/res://b", "/p/game/a//p/game/b" },
		{ "", "", "res://icon.svg", "icon.svg" },
		{ "/p/game", "/home/u/data", "user://save.dat", "/home/u/data/save.dat" },
		{ "/p/game", "", "user://save.dat", "save.dat" },
		{ "/p/game", "", "uid://abc", "" },
		{ "/p/game", "", "/elsewhere/x", "/elsewhere/x" },
		{ "/p/game", "", "http://host/x", "http://host/x" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		make_settings(c.resource_path);
		os->user_data_dir = c.user_dir;
		EXPECT_EQ(str(settings->globalize_path(c.path)), c.expected);
		EXPECT_EQ(str(os->get_resource_dir()), c.resource_path);
	}
}

TEST_F(ProjectSettingsPathsTest, LocalizeReturnsPathsOutsideTheProjectSimplified) {
	struct Case {
		const char *resource_path;
		const char *path;
		const char *expected;
	};
	const Case cases[] = {
		{ "", "/a/./b/../c", "/a/c" },
		{ "/p/game", "/p/game_data/x.png", "/p/game_data/x.png" },
		{ "/p/game", "/other/x", "/other/x" },
		{ "/p/game", "user://x", "user://x" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		make_settings(c.resource_path);
		EXPECT_EQ(str(settings->localize_path(c.path)), c.expected);
	}
}

TEST_F(ProjectSettingsPathsTest, ProjectDataFolderNames) {
	make_settings("/p/game");
	EXPECT_EQ(str(settings->get_project_data_path()), "res://");
	ProjectSettingsTestAccess::set_project_data_dir_name(settings, ".quarn");
	EXPECT_EQ(str(settings->get_project_data_path()), "res://.quarn");
	EXPECT_EQ(str(settings->get_imported_files_path()), "res://.quarn/imported");
}

} // namespace
