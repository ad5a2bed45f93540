// Tests for ConfigFile saving and loading real files through the Unix file accessor: order, escaped
// section names, UTF-8 text, merging, the replaced target and refused paths.
#include "core/io/config_file.h"

#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/drivers/unix/file_size_limit.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

class ConfigFileUnixTest : public quarn_test::UnixFileSystemTest {
protected:
	Ref<ConfigFile> cfg;

	static void SetUpTestSuite() { ensure_variant_registries(); }
	void SetUp() override {
		UnixFileSystemTest::SetUp();
		cfg.instantiate();
	}
	void TearDown() override {
		cfg.unref();
		UnixFileSystemTest::TearDown();
	}
};

TEST_F(ConfigFileUnixTest, SaveThenLoadKeepsSectionAndKeyOrder) {
	cfg->set_value("zeta", "b", 1);
	cfg->set_value("zeta", "a", Vector2(1, 2));
	cfg->set_value("alpha", "y", "text");
	cfg->set_value("", "top", true);
	cfg->set_value("alpha", "x", Array{ 1, "two" });
	cfg->set_value("mid", "k", PackedStringArray{ "p", "q" });
	ASSERT_EQ(cfg->save("res://settings.cfg"), OK);
	EXPECT_EQ(read_file(project + "/settings.cfg"), quarn_test::str(cfg->encode_to_text()));
	EXPECT_FALSE(exists(project + "/settings.cfg.tmp"));

	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->load("res://settings.cfg"), OK);
	EXPECT_EQ(U8(back->get_sections()), (std::vector<std::string>{ "", "zeta", "alpha", "mid" }));
	EXPECT_EQ(U8(back->get_section_keys("zeta")), (std::vector<std::string>{ "b", "a" }));
	EXPECT_EQ(U8(back->get_section_keys("alpha")), (std::vector<std::string>{ "y", "x" }));
	EXPECT_EQ(back->get_value("zeta", "a"), Variant(Vector2(1, 2)));
	EXPECT_EQ(back->get_value("alpha", "x"), Variant(Array{ 1, "two" }));
	EXPECT_EQ(back->encode_to_text(), cfg->encode_to_text());
}

TEST_F(ConfigFileUnixTest, ASectionNameHoldingABracketRoundTripsThroughSave) {
	cfg->set_value("a]b", "k", 1);
	ASSERT_EQ(cfg->save("user://s.cfg"), OK);
	EXPECT_EQ(read_file(user + "/s.cfg"), "[a\\]b]\n\nk=1\n");
	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->load("user://s.cfg"), OK);
	EXPECT_EQ(U8(back->get_sections()), std::vector<std::string>{ "a]b" });
	EXPECT_EQ(back->get_value("a]b", "k"), Variant(1));
}

TEST_F(ConfigFileUnixTest, FilesAreUtf8AndLineEndsMayBeCrLf) {
	cfg->set_value(String(U"s\u00e9ction"), String(U"cl\u00e9"), String(U"valeur \u00e9\u00e8"));
	ASSERT_EQ(cfg->save("res://u.cfg"), OK);
	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->load("res://u.cfg"), OK);
	EXPECT_EQ(back->get_value(String(U"s\u00e9ction"), String(U"cl\u00e9")), Variant(String(U"valeur \u00e9\u00e8")));

	write_file(project + "/crlf.cfg", "[A]\r\nk=1\r\ns=\"x\"\r\n");
	write_file(project + "/lf.cfg", "[A]\nk=1\ns=\"x\"\n");
	Ref<ConfigFile> crlf;
	crlf.instantiate();
	Ref<ConfigFile> lf;
	lf.instantiate();
	ASSERT_EQ(crlf->load("res://crlf.cfg"), OK);
	ASSERT_EQ(lf->load("res://lf.cfg"), OK);
	EXPECT_EQ(crlf->encode_to_text(), lf->encode_to_text());
}

TEST_F(ConfigFileUnixTest, LoadMergesAndReportsParseErrorsWithThePath) {
	cfg->set_value("keep", "k", 1);
	write_file(project + "/more.cfg", "[keep]\nj=2\n[new]\nx=3\n");
	ASSERT_EQ(cfg->load("res://more.cfg"), OK);
	EXPECT_EQ(quarn_test::str(cfg->encode_to_text()), "[keep]\n\nk=1\nj=2\n\n[new]\n\nx=3\n");

	write_file(project + "/bad.cfg", "[A]\nk=1\n[open");
	capture.take();
	EXPECT_EQ(cfg->load("res://bad.cfg"), ERR_PARSE_ERROR);
	capture.expect_one("_parse", "core/io/config_file.cpp", "ConfigFile parse error at res://bad.cfg:2: Unexpected EOF while parsing simple tag.", "");
}

TEST_F(ConfigFileUnixTest, FailedOpensChangeNothing) {
	cfg->set_value("s", "k", 1);
	capture.take();
	EXPECT_EQ(cfg->load("res://missing.cfg"), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(quarn_test::str(cfg->encode_to_text()), "[s]\n\nk=1\n");
	// A path that leaves the project folder is refused, and nothing is written outside it.
	EXPECT_NE(cfg->save("res://../outside.cfg"), OK);
	EXPECT_FALSE(exists(root + "/outside.cfg"));
	EXPECT_FALSE(exists(root + "/outside.cfg.tmp"));
	EXPECT_NE(cfg->save("res://no_such_folder/x.cfg"), OK);
	capture.take();
}

TEST_F(ConfigFileUnixTest, SaveReplacesAnExistingFile) {
	write_file(project + "/r.cfg", "[old]\nv=1\n; a longer old file than the new one\n");
	cfg->set_value("new", "v", 2);
	ASSERT_EQ(cfg->save("res://r.cfg"), OK);
	EXPECT_EQ(read_file(project + "/r.cfg"), "[new]\n\nv=2\n");
	EXPECT_FALSE(exists(project + "/r.cfg.tmp"));
}

// Bytes that could not be written (the size limit stands in for a full disk; the last ones only
// fail when the file is closed) fail the save and leave the old file as it was.
TEST_F(ConfigFileUnixTest, ASaveThatRunsOutOfSpaceKeepsTheOldFile) {
	const std::string old_text = "[old]\nv=1\n";
	write_file(project + "/r.cfg", old_text);
	cfg->set_value("new", "v", String(std::string(200, 'x').c_str()));
	Error err = OK;
	{
		quarn_test::FileSizeLimit limit(32);
		err = cfg->save("res://r.cfg");
	}
	EXPECT_EQ(err, ERR_FILE_CANT_WRITE);
	EXPECT_EQ(read_file(project + "/r.cfg"), old_text);
	EXPECT_FALSE(exists(project + "/r.cfg.tmp"));
}

} // namespace
