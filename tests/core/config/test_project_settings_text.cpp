// Tests for the text project file: its exact written form, reading it back in file order, the
// format version check, parse error reports and the upgrades of older files.
#include "core/config/project_settings.h"

#include "core/variant/dictionary.h"

#include "tests/drivers/unix/file_size_limit.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <string>
#include <vector>

namespace {

using quarn_test::str;

const std::string HEADER = "; Engine configuration file.\n"
                           "; It's best edited using the editor UI and not directly,\n"
                           "; since the parameters that go here are not all obvious.\n"
                           ";\n"
                           "; Format:\n"
                           ";   [section] ; section goes between []\n"
                           ";   param=value ; assign values to parameters\n"
                           "\n";

class ProjectTextFileTest : public quarn_test::UnixFileSystemTest {
protected:
	std::string file() const { return project + "/project.quarn"; }

	Error load(const std::string &p_text) {
		write_file(file(), p_text);
		return settings->_load_settings_text("res://project.quarn");
	}
};

TEST_F(ProjectTextFileTest, KeysLoadInFileOrderUnderTheirSections) {
	ASSERT_EQ(load("config_version=5\n"
	               "root_key=1\n"
	               "[application]\n"
	               "config/name=\"Game\"\n"
	               "zeta/first=2\n"
	               "; a comment line\n"
	               "alpha/second=[1, 2]\n"
	               "[other]\n"
	               "\"spaced key=x\"=3\n"),
	          OK);
	capture.expect_none();
	EXPECT_FALSE(settings->has_setting("config_version"));
	EXPECT_EQ(settings->get_setting("root_key"), Variant(1));
	EXPECT_EQ(settings->get_setting("application/config/name"), Variant("Game"));
	EXPECT_EQ(settings->get_setting("other/spaced key=x"), Variant(3));
	// New settings are numbered as they are read, so the file's order is kept.
	const int root = settings->get_order("root_key");
	const int first = settings->get_order("application/zeta/first");
	const int second = settings->get_order("application/alpha/second");
	EXPECT_LT(root, first);
	EXPECT_LT(first, second);
	EXPECT_GE(root, ProjectSettings::CUSTOM_ORDER_BASE);
}

TEST_F(ProjectTextFileTest, FormatVersions) {
	struct Case {
		const char *text;
		Error result;
		bool version_setting; // "section/config_version" is an ordinary setting
	};
	const Case cases[] = {
		{ "config_version=5\n[a]\nk=1\n", OK, false },
		{ "config_version=3\n[a]\nk=1\n", OK, false },
		{ "[a]\nk=1\n", OK, false },
		// Only the unnamed section's key is the format version.
		{ "[a]\nk=1\nconfig_version=9\n", OK, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		settings->set_setting("a/config_version", Variant());
		EXPECT_EQ(load(c.text), c.result);
		EXPECT_EQ(settings->get_setting("a/k"), Variant(1));
		EXPECT_EQ(settings->has_setting("a/config_version"), c.version_setting);
		capture.expect_none();
	}
}

TEST_F(ProjectTextFileTest, ANewerFormatIsRefusedKeepingWhatWasRead) {
	EXPECT_EQ(load("early=1\nconfig_version=6\n[a]\nk=1\n"), ERR_FILE_CANT_OPEN);
	capture.expect_one("_load_settings_text", "core/config/project_settings_text.cpp", "Condition \"config_version > CONFIG_VERSION\" is true. Returning: ERR_FILE_CANT_OPEN",
	                   "Can't open project at 'res://project.quarn', its `config_version` (6) is from a more recent and incompatible version of the engine. Expected config version: 5.");
	EXPECT_EQ(settings->get_setting("early"), Variant(1));
	EXPECT_FALSE(settings->has_setting("a/k"));

	// A version past 32 bits is no smaller for it.
	EXPECT_EQ(load("config_version=4294967301\n[a]\nk=1\n"), ERR_FILE_CANT_OPEN);
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_FALSE(settings->has_setting("a/k"));
}

TEST_F(ProjectTextFileTest, ParseErrorsNameTheLineBreaksBeforeThem) {
	struct Case {
		const char *text;
		int line;
	};
	const Case cases[] = {
		{ "key=(\n", 0 },
		{ "config_version=5\n\n[a]\nk=1\nbroken=[1,\n", 5 },
		// A line break inside an unterminated string is passed too.
		{ "[a]\nk=\"unterminated\n", 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_NE(load(c.text), OK);
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_EQ(reports.size(), 1u);
		const std::string prefix = "Error parsing 'res://project.quarn' at line " + std::to_string(c.line) + ": ";
		EXPECT_EQ(reports[0].text().substr(0, prefix.size()), prefix);
		EXPECT_TRUE(reports[0].text().ends_with(" File might be corrupted.")) << reports[0].text();
	}
	// What was read before the error stays.
	EXPECT_EQ(settings->get_setting("a/k"), Variant(1));
}

TEST_F(ProjectTextFileTest, AMissingFileIsSilentlyNotFound) {
	EXPECT_EQ(settings->_load_settings_text("res://nothing.quarn"), ERR_FILE_NOT_FOUND);
	capture.expect_none();
}

TEST_F(ProjectTextFileTest, OlderFilesAreUpgraded) {
	Array events;
	events.push_back(7);
	// Input actions anywhere in the table become dictionaries, not only those of this file.
	settings->set_setting("input/earlier", events);
	ASSERT_EQ(load("[input]\nshoot=[1, 2]\nkeep={\n\"deadzone\": 0.2,\n\"events\": []\n}\n"), OK);
	const Dictionary shoot = settings->get_setting("input/shoot");
	ASSERT_EQ(shoot.size(), 2);
	EXPECT_EQ(shoot.keys()[0], Variant("deadzone"));
	EXPECT_EQ(shoot["deadzone"], Variant(0.5));
	EXPECT_EQ(Array(shoot["events"]).size(), 2);
	EXPECT_EQ(Dictionary(settings->get_setting("input/earlier"))["events"], Variant(events));
	EXPECT_EQ(Dictionary(settings->get_setting("input/keep"))["deadzone"], Variant(0.2));

	// Version 4 turns the old full-size splash flag into a stretch mode.
	ASSERT_EQ(load("config_version=4\n[application]\nboot_splash/fullsize=true\n"), OK);
	EXPECT_EQ(settings->get_setting("application/boot_splash/stretch_mode"), Variant(1));
	EXPECT_FALSE(settings->has_setting("application/boot_splash/fullsize"));
	ASSERT_EQ(load("config_version=5\n[application]\nboot_splash/fullsize=false\n"), OK);
	EXPECT_EQ(settings->get_setting("application/boot_splash/stretch_mode"), Variant(0));
	capture.expect_none();
}

TEST_F(ProjectTextFileTest, WrittenFilesHaveTheExactLayout) {
	settings->set_setting("application/config/name", "New Game Project");
	settings->set_setting("rendering/renderer/rendering_method", "mobile");
	settings->set_setting("plain", 3);
	settings->set_setting("rendering/needs quotes=", 1);

	struct Case {
		const char *name;
		RBMap<String, List<String>> props;
		HashMap<String, Variant> custom;
		String features;
		std::string expected;
	};
	RBMap<String, List<String>> two;
	two["rendering"].push_back("renderer/rendering_method");
	two["application"].push_back("config/name");
	RBMap<String, List<String>> unnamed;
	unnamed[""].push_back("plain");
	unnamed["rendering"].push_back("needs quotes=");
	HashMap<String, Variant> custom;
	custom["plain"] = "replaced";

	const Case cases[] = {
		{ "no settings", {}, {}, "", HEADER + "config_version=5\n\n" },
		{ "two sections", two, {}, "", HEADER + "config_version=5\n\n[application]\n\nconfig/name=\"New Game Project\"\n\n[rendering]\n\nrenderer/rendering_method=\"mobile\"\n" },
		{ "unnamed first, quoted key, custom value and features", unnamed, custom, "mobile,web",
		  HEADER + "config_version=5\ncustom_features=\"mobile,web\"\n\nplain=\"replaced\"\n\n[rendering]\n\n\"needs quotes=\"=1\n" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ASSERT_EQ(settings->_save_settings_text("res://saved.quarn", c.props, c.custom, c.features), OK);
		EXPECT_EQ(read_file(project + "/saved.quarn"), c.expected);
		EXPECT_FALSE(exists(project + "/saved.quarn.tmp"));
	}
	capture.expect_none();

	// The quoted key reads back as the same name.
	settings->set_setting("rendering/needs quotes=", Variant());
	ASSERT_EQ(settings->_load_settings_text("res://saved.quarn"), OK);
	EXPECT_EQ(settings->get_setting("rendering/needs quotes="), Variant(1));
	EXPECT_EQ(settings->get_setting("custom_features"), Variant("mobile,web"));
}

TEST_F(ProjectTextFileTest, AFileThatCannotBeWrittenIsReported) {
	RBMap<String, List<String>> props;
	EXPECT_NE(settings->_save_settings_text("res://missing/folder/project.quarn", props), OK);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().text(), "Couldn't save project.quarn - res://missing/folder/project.quarn.");
	EXPECT_FALSE(exists(project + "/missing"));
}

TEST_F(ProjectTextFileTest, ASaveThatRunsOutOfSpaceKeepsTheOldFile) {
	write_file(project + "/project.quarn", "old");
	RBMap<String, List<String>> props;
	Error err = OK;
	{
		// The header comment alone is longer than this.
		quarn_test::FileSizeLimit limit(16);
		err = settings->_save_settings_text("res://project.quarn", props);
	}
	EXPECT_EQ(err, ERR_FILE_CANT_WRITE);
	EXPECT_EQ(read_file(project + "/project.quarn"), "old");
	EXPECT_FALSE(exists(project + "/project.quarn.tmp"));
}

} // namespace
