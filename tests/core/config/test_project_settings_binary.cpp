// Tests for the binary project file: the round trip with custom features, the exact bytes of small
// files, and damaged files: wrong magic, undecodable entries and lengths past the end.
#include "core/config/project_settings.h"

#include "core/io/marshalls.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using quarn_test::str;

std::string u32(uint32_t p_value) {
	std::string out(4, '\0');
	memcpy(out.data(), &p_value, 4);
	return out;
}

// One entry: the name's length and bytes, the value's length and bytes.
std::string entry(const std::string &p_name, const std::string &p_value) {
	return u32(p_name.size()) + p_name + u32(p_value.size()) + p_value;
}

std::string encoded(const Variant &p_value) {
	int len = 0;
	encode_variant(p_value, nullptr, len, true);
	std::string out(len, '\0');
	encode_variant(p_value, reinterpret_cast<uint8_t *>(out.data()), len, true);
	return out;
}

class ProjectBinaryFileTest : public quarn_test::UnixFileSystemTest {
protected:
	std::string file() const { return project + "/project.binary"; }

	Error load(const std::string &p_bytes) {
		write_file(file(), p_bytes);
		return settings->_load_settings_binary("res://project.binary");
	}
};

TEST_F(ProjectBinaryFileTest, RoundTripCarriesCustomFeaturesAsTags) {
	// A name beyond ASCII goes through its UTF-8 bytes.
	const String odd_name = String::utf8("rendering/\xc3\xb1"
	                                     "ame");
	const String game = String::utf8("Spiel \xc3\xbc");
	settings->set_setting("application/config/name", game);
	settings->set_setting("plain", 4);
	settings->set_setting(odd_name, Vector2(1, 2));
	RBMap<String, List<String>> props;
	props[""].push_back("plain");
	props["application"].push_back("config/name");
	props["rendering"].push_back(odd_name.get_slicec('/', 1));
	ASSERT_EQ(settings->_save_settings_binary("res://project.binary", props, HashMap<String, Variant>(), "mobile,web"), OK);
	capture.expect_none();

	const std::string bytes = read_file(file());
	EXPECT_EQ(bytes.substr(0, 4), "ECFG");
	EXPECT_EQ(bytes.substr(4, 4), u32(4));
	EXPECT_EQ(bytes.substr(8), entry("_custom_features", encoded(String("mobile,web"))) + entry("plain", encoded(4)) + entry("application/config/name", encoded(game)) + entry("rendering/\xc3\xb1"
	                                                                                                                                                                           "ame",
	                                                                                                                                                                           encoded(Vector2(1, 2))));

	// Read into a registry of its own, which the OS asks for custom features.
	make_settings(s(project));
	ASSERT_EQ(settings->_load_settings_binary("res://project.binary"), OK);
	EXPECT_TRUE(os->has_feature("mobile"));
	EXPECT_TRUE(os->has_feature("web"));
	EXPECT_FALSE(settings->has_setting("_custom_features"));
	EXPECT_EQ(settings->get_setting("application/config/name"), Variant(game));
	EXPECT_EQ(settings->get_setting(odd_name), Variant(Vector2(1, 2)));
	EXPECT_EQ(settings->get_setting("plain"), Variant(4));
	capture.expect_none();
}

TEST_F(ProjectBinaryFileTest, AnEmptyListIsEightBytes) {
	ASSERT_EQ(settings->_save_settings_binary("res://project.binary", RBMap<String, List<String>>()), OK);
	EXPECT_EQ(read_file(file()), std::string("ECFG") + u32(0));
	EXPECT_EQ(settings->_load_settings_binary("res://project.binary"), OK);
	capture.expect_none();
}

TEST_F(ProjectBinaryFileTest, AWrongMagicByteIsCorruptAndSetsNothing) {
	const std::string good = std::string("ECFG") + u32(1) + entry("k/v", encoded(1));
	for (int i = 0; i < 4; i++) {
		SCOPED_TRACE(i);
		std::string bytes = good;
		bytes[i] ^= 0x20;
		EXPECT_EQ(load(bytes), ERR_FILE_CORRUPT);
		capture.expect_one("_load_settings_binary", "core/config/project_settings_binary.cpp", "Condition \"memcmp(magic, BINARY_MAGIC, 4) != 0\" is true. Returning: ERR_FILE_CORRUPT", "Corrupted header in binary project.binary (not ECFG).");
		EXPECT_FALSE(settings->has_setting("k/v"));
	}
}

TEST_F(ProjectBinaryFileTest, ADamagedEntryIsSkippedAndLaterEntriesRead) {
	// A value whose type word names no type.
	const std::string bytes = std::string("ECFG") + u32(3) + entry("a/first", encoded(1)) + entry("a/broken", u32(0xFFFF)) + entry("a/last", encoded(3));
	EXPECT_EQ(load(bytes), OK);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().text(), "Error decoding property: 'a/broken'.");
	EXPECT_EQ(settings->get_setting("a/first"), Variant(1));
	EXPECT_FALSE(settings->has_setting("a/broken"));
	EXPECT_EQ(settings->get_setting("a/last"), Variant(3));
}

TEST_F(ProjectBinaryFileTest, LengthsPastTheEndStopTheRead) {
	const std::string first = entry("a/first", encoded(1));
	struct Case {
		const char *name;
		std::string bytes;
	};
	const Case cases[] = {
		{ "count larger than the entries", std::string("ECFG") + u32(5) + first },
		{ "name longer than the file", std::string("ECFG") + u32(2) + first + u32(0xFFFFFFF0) + "a/x" },
		{ "value longer than the file", std::string("ECFG") + u32(2) + first + u32(3) + "a/x" + u32(1000) + "xx" },
		{ "cut inside a length", std::string("ECFG") + u32(2) + first + "\x03\x00" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		settings->set_setting("a/first", Variant());
		EXPECT_EQ(load(c.bytes), ERR_FILE_CORRUPT);
		capture.expect_one("_load_settings_binary", "core/config/project_settings_binary.cpp", "Condition \"truncated\" is true. Returning: ERR_FILE_CORRUPT", "Truncated binary project file 'res://project.binary': its entries run past the end of the file.");
		EXPECT_EQ(settings->get_setting("a/first"), Variant(1));
		EXPECT_FALSE(settings->has_setting("a/x"));
	}
}

TEST_F(ProjectBinaryFileTest, AnUnencodableValueFailsTheSaveAndKeepsTheOldFile) {
	write_file(file(), "old contents");
	// An array that holds itself nests without end.
	Array loop;
	loop.push_back(loop);
	settings->set_setting("a/loop", loop);
	RBMap<String, List<String>> props;
	props["a"].push_back("loop");
	EXPECT_EQ(settings->_save_settings_binary("res://project.binary", props), ERR_INVALID_DATA);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().text(), "Error when trying to encode Variant.");
	EXPECT_EQ(read_file(file()), "old contents");
	EXPECT_FALSE(exists(file() + ".tmp"));
	loop.clear();
}

TEST_F(ProjectBinaryFileTest, AMissingFileIsNotFoundSilently) {
	EXPECT_EQ(settings->_load_settings_binary("res://none.binary"), ERR_FILE_NOT_FOUND);
	capture.expect_none();
}

} // namespace
