// Tests for localizing host paths into "res://" paths, which looks folders up on the host.
#include "core/config/project_settings.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <filesystem>

namespace {

using quarn_test::str;

class ResourcePathsTest : public quarn_test::UnixFileSystemTest {
protected:
	std::string game;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		game = root + "/p/game";
		std::filesystem::create_directories(game + "/scenes");
		std::filesystem::create_directories(root + "/p/game_data");
		make_settings(s(game));
	}
};

TEST_F(ResourcePathsTest, LocalizeTurnsProjectPathsIntoResourcePaths) {
	struct Case {
		std::string path;
		std::string expected;
	};
	const Case cases[] = {
		{ game + "/scenes/main.tscn", "res://scenes/main.tscn" },
		{ game + "/scenes", "res://scenes/" },
		{ game, "res://" },
		{ game + "/", "res://" },
		{ game + "/scenes/../icon.svg", "res://icon.svg" },
		{ root + "/p/game_data/x.png", root + "/p/game_data/x.png" },
		{ "icon.svg", "res://icon.svg" },
		{ "res://icon.svg", "res://icon.svg" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		EXPECT_EQ(str(settings->localize_path(s(c.path))), c.expected);
		EXPECT_EQ(str(settings->globalize_path(settings->localize_path(s(c.path)))).rfind("res://", 0), std::string::npos);
	}
	capture.expect_none();
}

} // namespace
