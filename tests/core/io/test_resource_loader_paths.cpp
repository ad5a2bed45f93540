// Tests for the paths ResourceLoader loads from: failure reports, UIDs, translation and ".remap" remaps, folder listings.
#include "core/io/resource_loader.h"

#include "core/io/resource_uid.h"
#include "core/string/translation_server.h"
#include "core/variant/variant_parser.h"

#include "tests/core/io/resource_loader_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn_test::GemLoader;
using quarn_test::ResourceLoaderTest;
using quarn_test::str;

const char *const TASKS_FILE = "core/io/resource_loader_tasks.cpp";
const char *const REMAP_FILE = "core/io/resource_loader_remap.cpp";

// Recognises ".bad" files and fails every load of them with a corrupt-file error.
class FailingLoader : public ResourceFormatLoader {
	QNCLASS(FailingLoader, ResourceFormatLoader);

public:
	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("bad"); }
	Ref<Resource> load(const String &, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (r_error) {
			*r_error = ERR_FILE_CORRUPT;
		}
		return Ref<Resource>();
	}
};

// Recognises source scripts, by extension only.
class ScriptLoader : public ResourceFormatLoader {
	QNCLASS(ScriptLoader, ResourceFormatLoader);

public:
	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("qn"); }
};

class ResourceLoaderPathTest : public ResourceLoaderTest {
protected:
	void write(const std::string &p_res_path, const std::string &p_content = "") {
		write_file(project + "/" + p_res_path, p_content);
	}
};

TEST_F(ResourceLoaderPathTest, LoadsThatFindNothingSayWhy) {
	ResourceLoader::add_resource_format_loader(memnew(FailingLoader));
	write("data.xyz");
	write("broken.bad");
	struct Case {
		const char *path;
		const char *hint;
		Error error;
		const char *function;
		const char *message;
	};
	const Case cases[] = {
		{ "res://missing.xyz", "", ERR_FILE_NOT_FOUND, "_load", "Resource file not found: res://missing.xyz (expected type: unknown)" },
		{ "res://missing.xyz", "Texture", ERR_FILE_NOT_FOUND, "_load", "Resource file not found: res://missing.xyz (expected type: Texture)" },
		{ "res://data.xyz", "", ERR_FILE_UNRECOGNIZED, "_load", "No loader found for resource: res://data.xyz (expected type: unknown)" },
		{ "res://data.xyz", "Texture", ERR_FILE_UNRECOGNIZED, "_load", "No loader found for resource: res://data.xyz (expected type: Texture)" },
		// A loader recognised the file and failed it: its own error stays.
		{ "res://broken.bad", "", ERR_FILE_CORRUPT, "_load", "Failed loading resource: res://broken.bad." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.path) + " " + c.hint);
		Error err = OK;
		EXPECT_TRUE(ResourceLoader::load(c.path, c.hint, ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
		EXPECT_EQ(err, c.error);
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_EQ(reports.size(), 1u);
		EXPECT_EQ(reports[0].function, c.function);
		EXPECT_EQ(reports[0].file, TASKS_FILE);
		EXPECT_EQ(reports[0].message, c.message);
	}
}

class ResourceLoaderUidTest : public ResourceLoaderPathTest {
protected:
	ResourceUID *uids = nullptr;

	void SetUp() override {
		ResourceLoaderPathTest::SetUp();
		uids = memnew(ResourceUID);
	}
	void TearDown() override {
		memdelete(uids);
		ResourceLoaderPathTest::TearDown();
	}
};

TEST_F(ResourceLoaderUidTest, AUidTextLoadsTheFileRegisteredForIt) {
	const ResourceUID::ID id = uids->create_id();
	uids->add_id(id, "res://gems/a.gem");
	const String text = uids->id_to_text(id);

	const Ref<Resource> loaded = ResourceLoader::load(text);
	ASSERT_TRUE(loaded.is_valid());
	EXPECT_EQ(loaded->get_path(), "res://gems/a.gem");
	EXPECT_EQ(gems->paths, (std::vector<std::string>{ "res://gems/a.gem" }));
	// The same resource, by path or by UID.
	EXPECT_EQ(ResourceLoader::load("res://gems/a.gem"), loaded);
	EXPECT_TRUE(ResourceLoader::exists(text));
	EXPECT_EQ(gems->loads, 1);
}

TEST_F(ResourceLoaderUidTest, TextReferencesPreferTheUidAndFallBackToThePath) {
	const ResourceUID::ID id = uids->create_id();
	uids->add_id(id, "res://by_uid.gem");
	const String text = uids->id_to_text(id);
	const ResourceUID::ID unknown = (id + 1) & INT64_MAX;
	struct Case {
		String source;
		const char *loaded_path;
	};
	const Case cases[] = {
		{ "Resource(\"" + text + "\", \"res://by_path.gem\")", "res://by_uid.gem" },
		{ "Resource(\"res://by_path.gem\", \"" + text + "\")", "res://by_uid.gem" },
		{ "Resource(\"" + uids->id_to_text(unknown) + "\", \"res://by_path.gem\")", "res://by_path.gem" },
		{ "Resource(\"res://by_path.gem\")", "res://by_path.gem" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(str(c.source));
		VariantParser::StreamString stream;
		stream.text = c.source;
		Variant value;
		String error;
		int line = 0;
		ASSERT_EQ(VariantParser::parse(&stream, value, error, line), OK) << str(error);
		const Ref<Resource> res = value;
		ASSERT_TRUE(res.is_valid());
		EXPECT_EQ(res->get_path(), c.loaded_path);
	}
	capture.take();
}

TEST_F(ResourceLoaderUidTest, AGameWritesTheUidOfAPathItKnows) {
	// Outside the editor the UID of a path comes from the path index.
	uids->set_use_path_index(true);
	uids->add_id(34, "res://a.gem");
	EXPECT_EQ(ResourceLoader::get_resource_uid("res://a.gem"), 34);
	EXPECT_EQ(VariantWriter::resource_reference_text("res://a.gem"), "Resource(\"uid://ba\", \"res://a.gem\")");
	EXPECT_EQ(VariantWriter::resource_reference_text("res://b.gem"), "Resource(\"res://b.gem\")");
	EXPECT_EQ(ResourceUID::path_to_uid("res://a.gem"), "uid://ba");
	EXPECT_EQ(ResourceUID::path_to_uid("res://b.gem"), "res://b.gem");
}

TEST_F(ResourceLoaderUidTest, AUidSideFileGivesTheUidOfItsFile) {
	write("a.gem");
	write("a.gem.uid", "uid://ba\n");
	write("b.gem");
	EXPECT_EQ(gems->get_resource_uid("res://a.gem"), 34);
	EXPECT_EQ(gems->get_resource_uid("res://b.gem"), ResourceUID::INVALID_ID);
	EXPECT_FALSE(ResourceLoader::should_create_uid_file("res://a.gem"));
	EXPECT_TRUE(ResourceLoader::should_create_uid_file("res://b.gem"));
	EXPECT_FALSE(ResourceLoader::should_create_uid_file("res://b.unknown"));
}

// A translation server whose locale the test sets.
class ResourceLoaderTranslationTest : public ResourceLoaderPathTest {
protected:
	TranslationServer *server = nullptr;

	void SetUp() override {
		ResourceLoaderPathTest::SetUp();
		server = memnew(TranslationServer);
	}
	void TearDown() override {
		delete_server();
		ResourceLoaderPathTest::TearDown();
	}
	void delete_server() {
		if (server) {
			memdelete(server);
			server = nullptr;
		}
	}
};

TEST_F(ResourceLoaderTranslationTest, TheBestMatchingLocaleWins) {
	write("a.gem");
	write("a_pt.gem");
	write("a_br.gem");
	write("a_es.gem");
	write("a_fr.gem.import");
	struct Case {
		const char *locale;
		std::vector<const char *> entries;
		const char *remapped;
	};
	const Case cases[] = {
		{ "pt_BR", { "res://a_pt.gem:pt", "res://a_br.gem:pt_BR" }, "res://a_br.gem" },
		{ "pt_BR", { "res://a_br.gem:pt_BR", "res://a_pt.gem:pt" }, "res://a_br.gem" },
		{ "pt_BR", { "res://a_pt.gem:pt", "res://a_es.gem:es" }, "res://a_pt.gem" },
		{ "pt_BR", { "res://a_es.gem:es" }, "res://a.gem" },
		// An entry without a locale is skipped; spaces around the locale do not count.
		{ "es", { "res://a_pt.gem", "res://a_es.gem: es " }, "res://a_es.gem" },
		// A variant that exists only through its import side file is taken.
		{ "fr", { "res://a_fr.gem:fr" }, "res://a_fr.gem" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.locale);
		server->set_locale(c.locale);
		Vector<String> entries;
		for (const char *entry : c.entries) {
			entries.push_back(entry);
		}
		ResourceLoaderTestAccess::set_translation_remap("res://a.gem", entries);
		bool translated = false;
		EXPECT_EQ(ResourceLoader::_path_remap("res://a.gem", &translated), c.remapped);
		EXPECT_TRUE(translated) << "an entry for the path marks it translated, matched or not";
	}
	capture.expect_none();
}

TEST_F(ResourceLoaderTranslationTest, UnusableLocalesAndMissingVariantsKeepThePath) {
	Vector<String> entries;
	entries.push_back("res://a_pt.gem:pt");
	ResourceLoaderTestAccess::set_translation_remap("res://a.gem", entries);

	// Without a server the locale is empty, as a misconfigured one would be.
	delete_server();
	bool translated = false;
	EXPECT_EQ(ResourceLoader::_path_remap("res://a.gem", &translated), "res://a.gem");
	EXPECT_FALSE(translated);
	capture.expect({ { "_path_remap", REMAP_FILE, "Condition \"locale.length() < 2\" is true. Returning: p_path", "Could not remap path 'res://a.gem' for translation as configured locale '' is invalid." } });

	server = memnew(TranslationServer);
	server->set_locale("pt");
	EXPECT_EQ(ResourceLoader::_path_remap("res://a.gem", &translated), "res://a.gem");
	EXPECT_TRUE(translated);
	capture.expect({ { "_path_remap", REMAP_FILE, "Translation remap 'res://a_pt.gem' does not exist. Falling back to 'res://a.gem'.", "", ERR_HANDLER_WARNING } });
}

TEST_F(ResourceLoaderTranslationTest, ATranslatedLoadFollowsTheLocaleWhenItChanges) {
	write("a_pt.gem");
	write("a_es.gem");
	Vector<String> entries;
	entries.push_back("res://a_pt.gem:pt");
	entries.push_back("res://a_es.gem:es");
	ResourceLoaderTestAccess::set_translation_remap("res://a.gem", entries);

	server->set_locale("pt");
	const Ref<Resource> loaded = ResourceLoader::load("res://a.gem");
	ASSERT_TRUE(loaded.is_valid());
	EXPECT_EQ(loaded->get_path(), "res://a.gem");
	EXPECT_TRUE(loaded->is_translation_remapped());

	server->set_locale("es");
	ResourceLoader::reload_translation_remaps();
	EXPECT_EQ(gems->paths, (std::vector<std::string>{ "res://a_pt.gem", "res://a_es.gem" }));

	ResourceLoader::clear_translation_remaps();
	EXPECT_FALSE(loaded->is_translation_remapped());
	EXPECT_EQ(ResourceLoader::_path_remap("res://a.gem"), "res://a.gem");
}

TEST_F(ResourceLoaderPathTest, ARemapSideFileRedirectsTheLoad) {
	struct Case {
		const char *remap_text;
		const char *remapped;
	};
	const Case cases[] = {
		{ "[remap]\n\npath=\"res://new.gem\"\n", "res://new.gem" },
		{ "path=\"res://new.gem\"\n", "res://new.gem" },
		// Only the remap section is read.
		{ "[other]\npath=\"res://new.gem\"\n", "res://old.gem" },
		{ "[remap]\n\nkey=1\n", "res://old.gem" },
		{ "", "res://old.gem" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.remap_text);
		write("old.gem.remap", c.remap_text);
		EXPECT_EQ(ResourceLoader::path_remap("res://old.gem"), c.remapped);
	}
	capture.expect_none();

	write("old.gem.remap", "[remap]\npath=\"res://new.gem\"\n");
	const Ref<Resource> loaded = ResourceLoader::load("res://old.gem");
	ASSERT_TRUE(loaded.is_valid());
	EXPECT_EQ(gems->paths, (std::vector<std::string>{ "res://new.gem" }));
	EXPECT_EQ(loaded->get_path(), "res://old.gem") << "the resource is known by the path asked for";

	write("old.gem.remap", "[remap\n");
	EXPECT_EQ(ResourceLoader::path_remap("res://old.gem"), "res://old.gem");
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].text().rfind("Parse error: res://old.gem.remap:", 0), 0u) << reports[0].text();
}

TEST_F(ResourceLoaderPathTest, ADirectoryListsWhatCanBeLoadedOnce) {
	ResourceLoader::add_resource_format_loader(memnew(ScriptLoader));
	write("dir/icon.gem");
	write("dir/icon.gem.import");
	write("dir/moved.gem.remap");
	write("dir/tool.qnc");
	write("dir/notes.txt");
	write("dir/sub/deep.gem");
	const Vector<String> listed = ResourceLoader::list_directory("res://dir");
	std::vector<std::string> names;
	for (const String &name : listed) {
		names.push_back(str(name));
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "icon.gem", "moved.gem", "sub/", "tool.qn" }));
	EXPECT_TRUE(ResourceLoader::list_directory("res://nowhere").is_empty());
}

TEST_F(ResourceLoaderPathTest, AResourceReloadsItsFileIntoItself) {
	gems->power = 1;
	const Ref<Gem> loaded = ResourceLoader::load("res://a.gem");
	ASSERT_TRUE(loaded.is_valid());
	gems->power = 5;
	loaded->reload_from_file();
	EXPECT_EQ(loaded->get_power(), 5);
	EXPECT_EQ(ResourceCache::get_ref("res://a.gem"), loaded);
}

} // namespace
