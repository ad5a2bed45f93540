// Tests for ConfigFile: the section and key model, the text form it writes and what it reads back.
#include "core/io/config_file.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

namespace {

class ConfigFileTest : public VariantRegistryTest {
protected:
	Ref<ConfigFile> cfg;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		cfg.instantiate();
	}
	void TearDown() override {
		cfg.unref();
		VariantRegistryTest::TearDown();
	}

	std::vector<std::string> sections() const { return U8(cfg->get_sections()); }
	std::vector<std::string> keys(const char *p_section) const { return U8(cfg->get_section_keys(p_section)); }
	std::string text() const { return U8(cfg->encode_to_text()); }
};

TEST_F(ConfigFileTest, EncodedText) {
	struct Entry {
		const char *section;
		const char *key;
		Variant value;
	};
	struct Case {
		std::vector<Entry> entries;
		const char *text;
	};
	const Case cases[] = {
		{ {}, "" },
		{ { { "A", "k", 1 } }, "[A]\n\nk=1\n" },
		// The section-less key is stored last but written first, before an empty line.
		{ { { "A", "k1", 7 }, { "A", "k2", "hi" }, { "B", "k3", 0.5 }, { "", "k0", true } }, "k0=true\n\n[A]\n\nk1=7\nk2=\"hi\"\n\n[B]\n\nk3=0.5\n" },
		// Keys that need it are quoted; the empty key is written as nothing.
		{ { { "s", "a b", 1 }, { "s", "x=y", 2 }, { "s", "q\"", 3 }, { "s", "", 4 } }, "[s]\n\n\"a b\"=1\n\"x=y\"=2\n\"q\\\"\"=3\n=4\n" },
		{ { { "s", "v", Vector<uint8_t>{ 1, 2 } }, { "s", "f", 2.0 }, { "s", "n", Vector2(-INFINITY, 1) } }, "[s]\n\nv=PackedByteArray(1, 2)\nf=2.0\nn=Vector2(inf_neg, 1)\n" },
		{ { { "a]b", "k", 1 } }, "[a]b]\n\nk=1\n" },
	};
	for (const Case &c : cases) {
		cfg->clear();
		for (const Entry &e : c.entries) {
			cfg->set_value(e.section, e.key, e.value);
		}
		EXPECT_EQ(text(), c.text);
	}
}

TEST_F(ConfigFileTest, SettingNilErases) {
	ReportCapture capture;
	cfg->set_value("missing", "k", Variant());
	EXPECT_TRUE(sections().empty());

	cfg->set_value("A", "k1", 1);
	cfg->set_value("A", "k2", 2);
	cfg->set_value("B", "k", 3);
	cfg->set_value("A", "k1", 10); // Keeps its place.
	EXPECT_EQ(keys("A"), (std::vector<std::string>{ "k1", "k2" }));
	cfg->set_value("A", "k1", Variant());
	cfg->set_value("A", "k2", Variant());
	EXPECT_FALSE(cfg->has_section("A"));
	EXPECT_EQ(sections(), std::vector<std::string>{ "B" });
	// A later key recreates the section at the end.
	cfg->set_value("A", "k", 1);
	EXPECT_EQ(sections(), (std::vector<std::string>{ "B", "A" }));
	capture.expect_none();
}

TEST_F(ConfigFileTest, LookupsAndTheirReports) {
	cfg->set_value("s", "k", 5);
	ReportCapture capture;
	EXPECT_EQ(cfg->get_value("s", "k", 9), Variant(5));
	EXPECT_EQ(cfg->get_value("s", "x", 9), Variant(9));
	EXPECT_TRUE(cfg->has_section_key("s", "k"));
	EXPECT_FALSE(cfg->has_section_key("nope", "k"));
	capture.expect_none();

	EXPECT_EQ(cfg->get_value("s", "x"), Variant());
	capture.expect_one("get_value", "core/io/config_file.cpp", "Condition \"p_default.get_type() == Variant::NIL\" is true. Returning: Variant()", "Couldn't find the given section \"s\" and key \"x\", and no default was given.");
	EXPECT_TRUE(cfg->get_section_keys("nope").is_empty());
	capture.expect_one("get_section_keys", "core/io/config_file.cpp", "Condition \"!values.has(p_section)\" is true. Returning: keys", "Cannot get keys from nonexistent section \"nope\".");
	cfg->erase_section("nope");
	capture.expect_one("erase_section", "core/io/config_file.cpp", "Condition \"!values.has(p_section)\" is true.", "Cannot erase nonexistent section \"nope\".");
	cfg->erase_section_key("nope", "k");
	capture.expect_one("erase_section_key", "core/io/config_file.cpp", "Condition \"!values.has(p_section)\" is true.", "Cannot erase key \"k\" from nonexistent section \"nope\".");
	cfg->erase_section_key("s", "x");
	capture.expect_one("erase_section_key", "core/io/config_file.cpp", "Condition \"!values[p_section].has(p_key)\" is true.", "Cannot erase nonexistent key \"x\" from section \"s\".");
	cfg->erase_section_key("s", "k");
	EXPECT_FALSE(cfg->has_section("s"));
	capture.expect_none();
}

TEST_F(ConfigFileTest, ParseReadsWhatTheWriterWrites) {
	cfg->set_value("", "top", 1);
	cfg->set_value("A", "a b", Vector3(1, 2, 3));
	cfg->set_value("A", "list", Array{ 1, "two", Dictionary() });
	cfg->set_value("Z", "s", String(U"line\nbreak \"q\" \u00e9"));
	const String written = cfg->encode_to_text();
	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->parse(written), OK);
	EXPECT_EQ(U8(back->get_sections()), (std::vector<std::string>{ "", "A", "Z" }));
	EXPECT_EQ(U8(back->get_section_keys("A")), (std::vector<std::string>{ "a b", "list" }));
	EXPECT_EQ(back->get_value("A", "a b"), Variant(Vector3(1, 2, 3)));
	EXPECT_EQ(back->get_value("A", "list"), Variant(Array{ 1, "two", Dictionary() }));
	EXPECT_EQ(back->get_value("Z", "s"), cfg->get_value("Z", "s"));
	EXPECT_EQ(back->encode_to_text(), written);
}

TEST_F(ConfigFileTest, ParseMergesAndErases) {
	struct Case {
		const char *text;
		const char *encoded;
	};
	const Case cases[] = {
		// A "null" line erases a key read before; the emptied section vanishes.
		{ "[A]\nk=1\n[B]\nx=2\n[A]\nk=null\n", "[B]\n\nx=2\n" },
		// A repeated header adds to the first one; a repeated key keeps its place and takes the last value.
		{ "[A]\na=1\nb=2\n[B]\nc=3\n[A]\na=4\nd=5\n", "[A]\n\na=4\nb=2\nd=5\n\n[B]\n\nc=3\n" },
		// Keys before any header belong to the section-less part; a blank header changes nothing.
		{ "k=1\n[  ]\nj=2\n", "k=1\nj=2\n" },
		// A header and an assignment on one line; unquoted inner spaces are dropped; "=" with an empty key is dropped.
		{ "[A] k = 1\nmy key = 2\n=3\n", "[A]\n\nk=1\nmykey=2\n" },
		// CR LF line ends read like LF.
		{ "[A]\r\nk=1\r\ns=\"x\"\r\n", "[A]\n\nk=1\ns=\"x\"\n" },
		// Nothing there, or nothing finished.
		{ "", "" },
		{ "\n\n; comment without a line end", "" },
		{ "[A]\nkey_without_value", "" },
		// A section name escaped as the file writer escapes it reads back unescaped.
		{ "[a\\]b]\nk=1\n", "[a]b]\n\nk=1\n" },
	};
	for (const Case &c : cases) {
		cfg->clear();
		EXPECT_EQ(cfg->parse(c.text), OK) << c.text;
		EXPECT_EQ(text(), c.encoded) << c.text;
	}
}

TEST_F(ConfigFileTest, ParseFailures) {
	struct Case {
		const char *text;
		Error error;
		const char *report;
	};
	const Case cases[] = {
		{ "[open", ERR_PARSE_ERROR, "ConfigFile parse error at <string>:0: Unexpected EOF while parsing simple tag." },
		{ "[A]\nk=[1", ERR_FILE_CORRUPT, "ConfigFile parse error at <string>:1: Unexpected EOF while parsing array." },
		{ "k=True", ERR_PARSE_ERROR, "ConfigFile parse error at <string>:0: Unexpected identifier 'True'." },
		{ "\"k\nk=1", ERR_PARSE_ERROR, "ConfigFile parse error at <string>:1: Unterminated string." },
	};
	for (const Case &c : cases) {
		cfg->clear();
		ReportCapture capture;
		EXPECT_EQ(cfg->parse(c.text), c.error) << c.text;
		capture.expect_one("_parse", "core/io/config_file.cpp", c.report, "");
	}
	// Entries read before the failure stay.
	cfg->clear();
	ReportCapture capture;
	EXPECT_EQ(cfg->parse("[A]\nk=1\nj=Vector2(\n"), ERR_PARSE_ERROR);
	EXPECT_EQ(text(), "[A]\n\nk=1\n");
}

} // namespace
