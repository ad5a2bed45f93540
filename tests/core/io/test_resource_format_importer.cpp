// Tests for ResourceFormatImporter against ".import" files on disk: which imported path, type and UID a
// side file gives, validity, the path list, import order, loading and the UID rewrite.
#include "core/io/resource_importer.h"

#include "core/io/resource_saver.h"

#include "tests/core/io/resource_importer_test_support.h"
#include "tests/core/io/resource_loader_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quarn_test {
namespace {

using Strings = std::vector<std::string>;

// The features the running system reports to the reader.
std::set<std::string> system_features;

bool has_test_feature(const String &p_feature) {
	return system_features.contains(str(p_feature));
}

class FormatImporterTest : public UnixFileSystemTest {
protected:
	ResourceUID *uids = nullptr;
	Ref<ResourceFormatImporter> importer;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		uids = memnew(ResourceUID);
		importer.instantiate();
		system_features.clear();
		os->set_has_server_feature_callback(&has_test_feature);
	}
	void TearDown() override {
		ResourceImporter::load_on_startup = nullptr;
		importer.unref();
		memdelete(uids);
		UnixFileSystemTest::TearDown();
	}

	// Writes res://<p_source>.import.
	void write_import(const std::string &p_source, const std::string &p_text) {
		write_file(project + "/" + p_source + ".import", p_text);
	}
};

// --- Reading the side file ---

TEST_F(FormatImporterTest, TheSideFileNamesPathTypeAndUid) {
	ClassDB::add_compatibility_class("OldTexture", "NewTexture");
	Ref<FieldImporter> fileless = FieldImporter::make("fileless", { "txt" }, "Resource", "");
	Ref<FieldImporter> writing = FieldImporter::make("writing", { "txt" }, "Resource", "ctex");
	importer->add_importer(fileless);
	importer->add_importer(writing);

	struct Case {
		const char *name;
		std::set<std::string> features;
		const char *text;
		Error error;
		const char *path;
		const char *type;
		int64_t uid;
	};
	const char *features_s3tc_etc2 = "[remap]\ntype=\"T\"\npath.s3tc=\"res://a.s3tc.ctex\"\npath.etc2=\"res://a.etc2.ctex\"\n";
	const Case cases[] = {
		{ "the first feature the system has wins", { "etc2" }, features_s3tc_etc2, OK, "res://a.etc2.ctex", "T", -1 },
		{ "file order decides between features present", { "etc2", "s3tc" }, features_s3tc_etc2, OK, "res://a.s3tc.ctex", "T", -1 },
		{ "no feature present leaves the path empty", {}, features_s3tc_etc2, OK, "", "T", -1 },
		{ "a plain path before feature keys wins", { "etc2", "s3tc" }, "[remap]\npath=\"res://plain.ctex\"\npath.s3tc=\"res://a.s3tc.ctex\"\ntype=\"T\"\n", OK, "res://plain.ctex", "T", -1 },
		{ "a plain path after a taken feature key is ignored", { "s3tc" }, "[remap]\npath.s3tc=\"res://a.s3tc.ctex\"\npath=\"res://plain.ctex\"\ntype=\"T\"\n", OK, "res://a.s3tc.ctex", "T", -1 },
		{ "a plain path after an absent feature key is taken", {}, "[remap]\npath.s3tc=\"res://a.s3tc.ctex\"\npath=\"res://plain.ctex\"\ntype=\"T\"\n", OK, "res://plain.ctex", "T", -1 },
		{ "a later plain path does not replace the first", {}, "[remap]\npath=\"res://one\"\npath=\"res://two\"\ntype=\"T\"\n", OK, "res://one", "T", -1 },
		{ "for other keys the last occurrence wins", {}, "[remap]\npath=\"res://one\"\ntype=\"A\"\ntype=\"B\"\n", OK, "res://one", "B", -1 },
		{ "an old class name is mapped to its current one", {}, "[remap]\npath=\"res://one\"\ntype=\"OldTexture\"\n", OK, "res://one", "NewTexture", -1 },
		{ "keys before the first section count", {}, "type=\"T\"\n[remap]\npath=\"res://one\"\n", OK, "res://one", "T", -1 },
		{ "a UID in text form", {}, "[remap]\npath=\"res://one\"\ntype=\"T\"\nuid=\"uid://ba\"\n", OK, "res://one", "T", 34 },
		{ "an invalid UID text gives no UID and no error", {}, "[remap]\npath=\"res://one\"\ntype=\"T\"\nuid=\"uid://<invalid>\"\n", OK, "res://one", "T", -1 },
		{ "a UID that does not parse gives no UID and no error", {}, "[remap]\npath=\"res://one\"\ntype=\"T\"\nuid=\"uid://A!\"\n", OK, "res://one", "T", -1 },
		{ "reading stops at another section", {}, "[remap]\npath=\"res://one\"\ntype=\"T\"\n[deps]\ntype=\"Other\"\n", OK, "res://one", "T", -1 },
		{ "a path without type at the end of the file is not checked", {}, "[remap]\npath=\"res://one\"\n", OK, "res://one", "", -1 },
		{ "a path without type before another section is corrupt", {}, "[remap]\npath=\"res://one\"\n[deps]\n", ERR_FILE_CORRUPT, "", "", -1 },
		{ "a type without path or importer is corrupt", {}, "[remap]\ntype=\"T\"\n[deps]\n", ERR_FILE_CORRUPT, "", "", -1 },
		{ "an importer writing no file may leave out the path", {}, "[remap]\nimporter=\"fileless\"\ntype=\"T\"\n[deps]\n", OK, "", "T", -1 },
		{ "an importer writing files may not", {}, "[remap]\nimporter=\"writing\"\ntype=\"T\"\n[deps]\n", ERR_FILE_CORRUPT, "", "", -1 },
		{ "an unregistered importer without path is corrupt", {}, "[remap]\nimporter=\"gone\"\ntype=\"T\"\n[deps]\n", ERR_FILE_CORRUPT, "", "", -1 },
		{ "the editor variant is chosen by the metadata key", {}, "[remap]\npath=\"res://.quarn/imported/a.png-0123.ctex\"\ntype=\"T\"\nmetadata={\n\"has_editor_variant\": false\n}\n[deps]\n", OK, "res://.quarn/imported/a.png-0123.editor.ctex", "T", -1 },
		{ "other metadata keeps the path", {}, "[remap]\npath=\"res://a.ctex\"\ntype=\"T\"\nmetadata={\n\"vram\": true\n}\n[deps]\n", OK, "res://a.ctex", "T", -1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		system_features = c.features;
		write_import("a.png", c.text);

		StringName type;
		ResourceUID::ID uid = 7;
		String group = "stale";
		EXPECT_EQ(importer->get_resource_import_info("res://a.png", type, uid, group), c.error);
		EXPECT_EQ(str(importer->get_internal_resource_path("res://a.png")), c.path);
		EXPECT_EQ(str(type), c.type);
		EXPECT_EQ(uid, c.uid);
		EXPECT_EQ(str(importer->get_resource_type("res://a.png")), c.type);
		EXPECT_EQ(importer->get_resource_uid("res://a.png"), c.uid);
	}
	capture.expect_none();
}

TEST_F(FormatImporterTest, ASyntaxErrorIsReportedWithFileAndLine) {
	write_import("a.png", "[remap]\npath=\"res://one\"\ntype=\"T\"\nuid=\"unterminated\n");
	EXPECT_EQ(importer->get_resource_type("res://a.png"), "");
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_TRUE(reports[0].error.starts_with("ResourceFormatImporter::load - res://a.png.import:")) << reports[0].error;

	// The same file listed path by path reports with the listing's own words and keeps what it read.
	List<String> paths;
	importer->get_internal_resource_path_list("res://a.png", &paths);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_TRUE(capture.reports[0].error.starts_with("ResourceFormatImporter::get_internal_resource_path_list - res://a.png.import:")) << capture.reports[0].error;
	capture.take();
	EXPECT_EQ(paths.size(), 1);
}

TEST_F(FormatImporterTest, AMissingSideFileGivesEmptyAnswers) {
	StringName type = "stale";
	ResourceUID::ID uid = 7;
	String group = "stale";
	EXPECT_EQ(importer->get_resource_import_info("res://none.png", type, uid, group), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(type, StringName());
	EXPECT_EQ(uid, ResourceUID::INVALID_ID);
	EXPECT_EQ(group, "");
	EXPECT_EQ(importer->get_resource_type("res://none.png"), "");
	EXPECT_EQ(importer->get_resource_metadata("res://none.png"), Variant());
	EXPECT_FALSE(importer->exists("res://none.png"));
	EXPECT_FALSE(importer->recognize_path("res://none.png"));
	EXPECT_FALSE(importer->is_imported("res://none.png"));
	EXPECT_FALSE(importer->is_import_valid("res://none.png"));
	EXPECT_FALSE(importer->are_import_settings_valid("res://none.png"));
	capture.take();
}

TEST_F(FormatImporterTest, ValidityAndGroupFile) {
	struct Case {
		const char *name;
		const char *text;
		bool valid;
		const char *group;
	};
	const Case cases[] = {
		{ "no valid key", "[remap]\npath=\"res://a\"\ntype=\"T\"\ngroup_file=\"res://g.atlas\"\n", true, "res://g.atlas" },
		{ "valid=false", "[remap]\npath=\"res://a\"\ntype=\"T\"\ngroup_file=\"res://g.atlas\"\nvalid=false\n", false, "" },
		// The flag looks past the reading error: the fields read before it stand.
		{ "a corrupt record stays valid", "[remap]\npath=\"res://a\"\ngroup_file=\"res://g.atlas\"\n[deps]\n", true, "res://g.atlas" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		write_import("a.png", c.text);
		EXPECT_EQ(importer->is_import_valid("res://a.png"), c.valid);
		EXPECT_EQ(str(importer->get_import_group_file("res://a.png")), c.group);
		EXPECT_TRUE(importer->exists("res://a.png"));
		EXPECT_TRUE(importer->is_imported("res://a.png"));
	}
}

TEST_F(FormatImporterTest, ImportSettingsAreValidWhenEveryNamedImporterAgrees) {
	Ref<FieldImporter> first = FieldImporter::make("tex", { "png" });
	Ref<FieldImporter> second = FieldImporter::make("tex", { "png" });
	Ref<FieldImporter> other = FieldImporter::make("other", { "png" });
	other->settings_valid = false;
	importer->add_importer(first);
	importer->add_importer(other);
	importer->add_importer(second);
	write_import("a.png", "[remap]\nimporter=\"tex\"\npath=\"res://a\"\ntype=\"T\"\n");

	EXPECT_TRUE(importer->are_import_settings_valid("res://a.png"));
	EXPECT_EQ(first->validity_asked.size(), 1);
	EXPECT_EQ(second->validity_asked.size(), 1);
	EXPECT_TRUE(other->validity_asked.is_empty());

	second->settings_valid = false;
	EXPECT_FALSE(importer->are_import_settings_valid("res://a.png"));

	write_import("a.png", "[remap]\nimporter=\"tex\"\npath=\"res://a\"\ntype=\"T\"\nvalid=false\n");
	first->validity_asked.clear();
	EXPECT_FALSE(importer->are_import_settings_valid("res://a.png"));
	EXPECT_TRUE(first->validity_asked.is_empty()) << "an invalid record asks no importer";
}

TEST_F(FormatImporterTest, ThePathListHoldsEveryPathEntryInFileOrder) {
	write_import("a.png", "importer=\"x\"\n[remap]\npath.s3tc=\"res://a.s3tc\"\npath=\"res://plain\"\npath.etc2=\"res://a.etc2\"\ntype=\"T\"\n[deps]\npath=\"res://not_listed\"\n");
	List<String> paths;
	importer->get_internal_resource_path_list("res://a.png", &paths);
	Strings listed;
	for (const String &path : paths) {
		listed.push_back(str(path));
	}
	EXPECT_EQ(listed, (Strings{ "res://a.s3tc", "res://plain", "res://a.etc2" }));

	paths.clear();
	importer->get_internal_resource_path_list("res://none.png", &paths);
	EXPECT_TRUE(paths.is_empty());
	capture.expect_none();
}

// --- Import order and build dependencies ---

TEST_F(FormatImporterTest, ImportOrderComesFromTheNamedOrTheMatchingImporter) {
	Ref<FieldImporter> scene = FieldImporter::make("scene", { "glb" });
	scene->override_order = ResourceImporter::IMPORT_ORDER_SCENE;
	scene->threaded = true;
	Ref<FieldImporter> texture = FieldImporter::make("texture", { "png" });
	importer->add_importer(scene);
	importer->add_importer(texture);
	// The side file's importer overrides the extension.
	write_import("a.png", "[remap]\nimporter=\"scene\"\npath=\"res://a\"\ntype=\"T\"\n");
	// A side file that fails to read names no importer, whatever the extension says.
	write_import("broken.png", "[remap]\nimporter=\"texture\"\ntype=\"T\"\n[deps]\n");

	struct Case {
		const char *path;
		Error error;
		int order;
		bool threads;
		const char *name;
	};
	const Case cases[] = {
		{ "res://a.png", OK, 100, true, "scene" },
		{ "res://b.png", OK, 0, false, "texture" },
		{ "res://c.glb", OK, 100, true, "scene" },
		{ "res://broken.png", ERR_INVALID_PARAMETER, 0, false, "" },
		{ "res://d.wav", ERR_INVALID_PARAMETER, 0, false, "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		int order = -5;
		bool threads = true;
		String name = "stale";
		EXPECT_EQ(importer->get_import_order_threads_and_importer(c.path, order, threads, name), c.error);
		EXPECT_EQ(order, c.order);
		EXPECT_EQ(threads, c.threads);
		EXPECT_EQ(str(name), c.name);
		EXPECT_EQ(importer->get_import_order(c.path), c.order);
	}
}

TEST_F(FormatImporterTest, BuildDependenciesNeedTheSideFile) {
	ClassDB::register_class<FieldImporter>();
	// A scripted importer would add its list; a plain one adds nothing, and neither is asked
	// without a side file.
	Ref<FieldImporter> texture = FieldImporter::make("texture", { "png" });
	importer->add_importer(texture);
	HashSet<String> dependencies;
	importer->get_build_dependencies("res://a.png", &dependencies);
	EXPECT_TRUE(dependencies.is_empty());
}

// --- Loading ---

Ref<Resource> startup_result;
Strings startup_calls;

Ref<Resource> load_on_startup(ResourceFormatImporter *, const String &p_path, Error *r_error, bool p_use_sub_threads, float *, ResourceFormatLoader::CacheMode p_cache_mode) {
	startup_calls.push_back(str(p_path) + (p_use_sub_threads ? " threads " : " ") + std::to_string(p_cache_mode));
	if (r_error) {
		*r_error = ERR_BUSY;
	}
	return startup_result;
}

TEST_F(FormatImporterTest, TheStartupHookTakesEveryLoad) {
	ResourceImporter::load_on_startup = &load_on_startup;
	startup_calls.clear();
	startup_result.instantiate();

	Error err = OK;
	const Ref<Resource> res = importer->load("res://a.png", "res://ignored", &err, true, nullptr, ResourceFormatLoader::CACHE_MODE_REPLACE);
	EXPECT_EQ(res, startup_result);
	EXPECT_EQ(err, ERR_BUSY);
	EXPECT_EQ(startup_calls, (Strings{ "res://a.png threads 2" }));
	startup_result.unref();
}

TEST_F(FormatImporterTest, FailedLoadsReportOrStaySilent) {
	Error err = OK;
	EXPECT_TRUE(importer->load("res://none.png", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);

	write_import("a.png", "[remap]\npath=\"res://a\"\n[deps]\n");
	err = OK;
	EXPECT_TRUE(importer->load("res://a.png", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);

	// A silenced load of a record whose imported file is missing leaves the error alone.
	write_import("a.png", "[remap]\npath=\"res://.quarn/imported/a.png-0.ctex\"\ntype=\"T\"\n");
	err = ERR_SKIP;
	EXPECT_TRUE(importer->load_internal("res://a.png", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_REUSE, true).is_null());
	EXPECT_EQ(err, ERR_SKIP);
	capture.take();
}

// A project whose loader table has the import loader in front of the Gem loader.
class ImportedLoadTest : public ResourceLoaderTest {
protected:
	Ref<ResourceFormatImporter> importer;

	void SetUp() override {
		ResourceLoaderTest::SetUp();
		importer.instantiate();
		ResourceLoader::add_resource_format_loader(importer, true);
	}
	void TearDown() override {
		importer.unref();
		ResourceLoaderTest::TearDown();
	}
};

TEST_F(ImportedLoadTest, ASourceLoadsAsItsImportedFile) {
	write_file(project + "/art/icon.png.import", "[remap]\nimporter=\"gem\"\ntype=\"Gem\"\npath=\"res://.quarn/imported/icon.png-1.gem\"\n\n[deps]\nsource_file=\"res://art/icon.png\"\n");
	gems->power = 3;

	Error err = FAILED;
	const Ref<Gem> loaded = ResourceLoader::load("res://art/icon.png", "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
	EXPECT_EQ(err, OK);
	ASSERT_TRUE(loaded.is_valid());
	EXPECT_EQ(loaded->get_power(), 3);
	EXPECT_EQ(gems->paths, (Strings{ "res://.quarn/imported/icon.png-1.gem" }));
	EXPECT_EQ(loaded->get_import_path(), "res://.quarn/imported/icon.png-1.gem");
	EXPECT_EQ(loaded->get_path(), "res://art/icon.png") << "the resource is known by its source";

	// A second load is served from the cache without reading anything.
	EXPECT_EQ(ResourceLoader::load("res://art/icon.png"), Ref<Resource>(loaded));
	EXPECT_EQ(gems->loads, 1);
	capture.expect_none();
}

TEST_F(ImportedLoadTest, ACorruptSideFileFailsTheLoad) {
	write_file(project + "/icon.png.import", "[remap]\npath=\"res://.quarn/imported/icon.png-1.gem\"\n[deps]\n");
	Error err = OK;
	EXPECT_TRUE(ResourceLoader::load("res://icon.png", "", ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
	EXPECT_EQ(gems->loads, 0);
	capture.take();
}

// Answers the dependency and class questions with the path it was asked about.
class EchoLoader : public ResourceFormatLoader {
	QNCLASS(EchoLoader, ResourceFormatLoader);

public:
	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("echo"); }
	void get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types) override {
		r_dependencies->push_back(p_path + (p_add_types ? "::Gem" : ""));
	}
	void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override { r_classes->insert(StringName(p_path)); }
};

TEST_F(ImportedLoadTest, DependenciesAndClassesAreThoseOfTheImportedFile) {
	Ref<EchoLoader> echo;
	echo.instantiate();
	ResourceLoader::add_resource_format_loader(echo);
	write_file(project + "/icon.png.import", "[remap]\ntype=\"Gem\"\npath=\"res://.quarn/imported/icon.png-1.echo\"\n[deps]\n");

	List<String> dependencies;
	importer->get_dependencies("res://icon.png", &dependencies, true);
	ASSERT_EQ(dependencies.size(), 1);
	EXPECT_EQ(dependencies.front()->get(), "res://.quarn/imported/icon.png-1.echo::Gem");
	HashSet<StringName> classes;
	importer->get_classes_used("res://icon.png", &classes);
	EXPECT_TRUE(classes.has("res://.quarn/imported/icon.png-1.echo"));
	EXPECT_EQ(classes.size(), 1u);

	// A side file that fails to read asks nothing.
	write_file(project + "/icon.png.import", "[remap]\npath=\"res://.quarn/imported/icon.png-1.echo\"\n[deps]\n");
	dependencies.clear();
	importer->get_dependencies("res://icon.png", &dependencies, true);
	EXPECT_TRUE(dependencies.is_empty());
	capture.expect_none();
}

// --- Rewriting the UID ---

TEST_F(FormatImporterTest, TheImporterSaverRewritesTheUidInTheRemapSection) {
	Ref<ResourceFormatImporterSaver> saver;
	saver.instantiate();
	write_import("a.png", "[remap]\nimporter=\"texture\"\ntype=\"T\"\nuid=\"uid://ba\"\npath=\"res://a\"\n\n[deps]\nsource_file=\"res://a.png\"\n");

	EXPECT_EQ(saver->set_uid("res://a.png", 25), OK);
	EXPECT_EQ(importer->get_resource_uid("res://a.png"), 25);
	EXPECT_EQ(str(importer->get_internal_resource_path("res://a.png")), "res://a");
	const std::string text = read_file(project + "/a.png.import");
	EXPECT_NE(text.find("uid=\"uid://0\""), std::string::npos) << text;
	EXPECT_NE(text.find("source_file=\"res://a.png\""), std::string::npos) << "other sections survive";

	// Without a side file nothing is written.
	EXPECT_NE(saver->set_uid("res://none.png", 25), OK);
	EXPECT_FALSE(exists(project + "/none.png.import"));
	capture.take();
}

TEST_F(FormatImporterTest, AFailedUidWriteIsReportedAndKeepsTheOldFile) {
	Ref<ResourceFormatImporterSaver> saver;
	saver.instantiate();
	const std::string original = "[remap]\ntype=\"T\"\nuid=\"uid://ba\"\npath=\"res://a\"\n";
	write_import("a.png", original);
	// The save writes a temporary file beside the target first; a folder in its place makes that fail.
	std::filesystem::create_directory(project + "/a.png.import.tmp");

	EXPECT_NE(saver->set_uid("res://a.png", 25), OK);
	EXPECT_EQ(read_file(project + "/a.png.import"), original);
	EXPECT_EQ(importer->get_resource_uid("res://a.png"), 34);
	capture.take();
}

TEST_F(FormatImporterTest, ResourceSaverReachesTheImporterSaver) {
	Ref<ResourceFormatImporterSaver> saver;
	saver.instantiate();
	ResourceSaver::add_resource_format_saver(saver);
	write_import("a.png", "[remap]\ntype=\"T\"\npath=\"res://a\"\n");

	EXPECT_EQ(ResourceSaver::set_uid("res://a.png", 34), OK);
	EXPECT_EQ(importer->get_resource_uid("res://a.png"), 34);
	// It writes no resources.
	Ref<Resource> resource;
	resource.instantiate();
	EXPECT_EQ(ResourceSaver::save(resource, "res://x.res"), ERR_FILE_UNRECOGNIZED);
	ResourceSaver::remove_resource_format_saver(saver);
}

} // namespace
} // namespace quarn_test
