// Tests for the binary format's loader as the registry sees it: loads by path, the quiet per-file
// queries and the extensions it offers.
#include "core/io/resource_format_binary.h"

#include "core/io/file_access.h"

#include "tests/core/io/resource_format_binary_support.h"

#include <string>
#include <vector>

namespace {

using quarn_test::binary_file;
using quarn_test::BinaryResourceTest;
using quarn_test::FileBytes;
using quarn_test::str;

class BinaryFormatLoaderTest : public BinaryResourceTest {
protected:
	Ref<ResourceFormatLoaderBinary> format;

	void SetUp() override {
		BinaryResourceTest::SetUp();
		format.instantiate();
	}
	void TearDown() override {
		format.unref();
		BinaryResourceTest::TearDown();
	}

	void save_bag(const String &p_path) {
		Ref<Bag> bag;
		bag.instantiate();
		bag->set("v_n", 4);
		ASSERT_EQ(save(bag, p_path), OK);
	}
};

TEST_F(BinaryFormatLoaderTest, LoadsThroughTheOriginalPath) {
	save_bag("res://a/b.res");
	Error err = FAILED;
	float progress = 0;
	// Loaded from one file but known by the path that was asked for.
	const Ref<Resource> res = format->load("res://a/b.res", "res://a/asked.res", &err, false, &progress, ResourceFormatLoader::CACHE_MODE_REUSE);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(str(res->get_path()), "res://a/asked.res");
	EXPECT_EQ(res->get("v_n"), Variant(4));
	EXPECT_EQ(progress, 1.0f);
}

TEST_F(BinaryFormatLoaderTest, MissingFileCannotBeOpened) {
	Error err = OK;
	EXPECT_TRUE(format->load("res://none.res", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CANT_OPEN);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].message, "Cannot open file 'res://none.res'.");
}

TEST_F(BinaryFormatLoaderTest, QueriesAnswerQuietlyForFilesTheyCannotRead) {
	const std::string record = FileBytes{}.str("Bag").u32(0).bytes;
	put_file("res://new.res", binary_file({}, record, 7));
	put_file("res://ok.res", binary_file({}, record));
	put_file("res://text.res", "not a resource");

	struct Case {
		const char *path;
		const char *type;
	};
	const Case cases[] = {
		{ "res://ok.res", "Bag" },
		{ "res://new.res", "" },
		{ "res://text.res", "" },
		{ "res://none.res", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		EXPECT_EQ(str(format->get_resource_type(String::utf8(c.path))), c.type);
		EXPECT_EQ(str(format->get_resource_script_class(String::utf8(c.path))), "");
	}
	capture.expect_none();
}

TEST_F(BinaryFormatLoaderTest, UidOnlyForResourceExtensions) {
	ClassDB::add_resource_base_extension("res", "Resource");
	std::string bytes = binary_file({}, FileBytes{}.str("Bag").u32(0).bytes);
	// The UID field follows the class name, import offset and flags.
	bytes.replace(24 + 8 + 8 + 4, 8, FileBytes{}.u64(99).bytes);
	put_file("res://u.res", bytes);
	put_file("res://u.png", bytes);
	EXPECT_EQ(format->get_resource_uid("res://u.res"), 99);
	EXPECT_EQ(format->get_resource_uid("res://u.png"), ResourceUID::INVALID_ID) << "an unknown extension is not even opened";
	EXPECT_EQ(format->get_resource_uid("res://none.res"), ResourceUID::INVALID_ID);
	capture.expect_none();
}

TEST_F(BinaryFormatLoaderTest, ExtensionsAreSortedAndLowerCase) {
	// "res" comes from the resource classes themselves.
	ClassDB::add_resource_base_extension("TRES", "Gem");
	ClassDB::add_resource_base_extension("bag", "Bag");
	auto listed = [](const List<String> &p_list) {
		std::vector<std::string> out;
		for (const String &s : p_list) {
			out.push_back(str(s));
		}
		return out;
	};
	List<String> all;
	format->get_recognized_extensions(&all);
	EXPECT_EQ(listed(all), (std::vector<std::string>{ "tres", "bag", "res" })) << "sorted as registered, then lowered";
	List<String> for_gem;
	format->get_recognized_extensions_for_type("Gem", &for_gem);
	EXPECT_EQ(listed(for_gem), (std::vector<std::string>{ "tres", "res" }));
	List<String> for_extension;
	format->get_recognized_extensions_for_type("QNExtension", &for_extension);
	EXPECT_TRUE(for_extension.is_empty());
}

} // namespace
