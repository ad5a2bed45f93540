// Tests for ResourceFormatLoader: extension matching and the answers of script-defined loaders.
#include "core/io/resource_format_loader.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/object_layers_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names its extensions and the one type it handles.
class ExtensionLoader : public ResourceFormatLoader {
	QNCLASS(ExtensionLoader, ResourceFormatLoader);

public:
	Vector<String> extensions;
	String type;

	void get_recognized_extensions(List<String> *r_extensions) const override {
		for (const String &extension : extensions) {
			r_extensions->push_back(extension);
		}
	}
	bool handles_type(const String &p_type) const override { return p_type == type; }
};

class ResourceFormatLoaderTest : public ResourceTest {};

TEST_F(ResourceFormatLoaderTest, PathsAreRecognisedByTheirEndingIgnoringCase) {
	struct Case {
		const char *extension;
		const char *path;
		const char *type;
		bool recognised;
	};
	const Case cases[] = {
		{ "png", "res://a.png", "", true },
		{ "png", "res://a.PNG", "", true },
		{ ".png", "res://a.png", "", true },
		{ "png", "res://apng", "", false },
		{ "png", "res://a.png.import", "", false },
		{ "tar.gz", "res://a.TAR.gz", "", true },
		{ "gz", "res://a.tar.gz", "", true },
		{ "png", "png", "", false },
		// A named type limits the extensions to those of a loader handling it.
		{ "png", "res://a.png", "Texture", true },
		{ "png", "res://a.png", "Mesh", false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.extension) + " " + c.path + " " + c.type);
		Ref<ExtensionLoader> loader;
		loader.instantiate();
		loader->extensions.push_back(c.extension);
		loader->type = "Texture";
		EXPECT_EQ(loader->recognize_path(c.path, c.type), c.recognised);
	}
}

TEST_F(ResourceFormatLoaderTest, ABaseLoaderWithoutAScriptGivesNeutralAnswers) {
	Ref<ResourceFormatLoader> loader;
	loader.instantiate();
	List<String> extensions;
	loader->get_recognized_extensions(&extensions);
	EXPECT_TRUE(extensions.is_empty());
	EXPECT_FALSE(loader->recognize_path("res://a.png"));
	EXPECT_FALSE(loader->handles_type("Resource"));
	EXPECT_EQ(loader->get_resource_type("res://a.png"), String());
	EXPECT_FALSE(loader->has_custom_uid_support());
	HashMap<String, String> renames;
	renames["res://a"] = "res://b";
	EXPECT_EQ(loader->rename_dependencies("res://a.png", renames), OK);
	HashSet<StringName> classes;
	loader->get_classes_used("res://a.png", &classes);
	EXPECT_EQ(classes.size(), 0u);
}

TEST_F(ResourceFormatLoaderTest, AMissingLoadOverrideIsReportedOncePerProcess) {
	// Other tests may have met the report already; after two calls at most one more is there.
	Ref<ResourceFormatLoader> loader;
	loader.instantiate();
	Error err = ERR_BUG;
	EXPECT_TRUE(loader->load("res://a.x", "", &err).is_null());
	EXPECT_TRUE(loader->load("res://a.x", "", &err).is_null());
	EXPECT_EQ(err, ERR_BUG) << "the error is left untouched";
	EXPECT_LE(capture.reports.size(), 1u);
	for (const ReportCapture::Report &report : capture.take()) {
		EXPECT_EQ(report.function, "_qnvirtual__load_call");
		EXPECT_EQ(report.text(), "Required virtual method ResourceFormatLoader::_load must be overridden before calling.");
	}
}

// A loader whose answers come from a script instance.
class ScriptedLoaderTest : public ResourceFormatLoaderTest {
protected:
	Ref<ResourceFormatLoader> loader;
	TableScriptInstance *script = nullptr;

	void SetUp() override {
		ResourceFormatLoaderTest::SetUp();
		loader.instantiate();
		script = memnew(TableScriptInstance);
		loader->set_script_instance(script);
	}
	void TearDown() override {
		loader.unref();
		ResourceFormatLoaderTest::TearDown();
	}
	void answer(const char *p_method, const Variant &p_value) {
		script->methods[p_method] = [p_value](const Variant **, int, Callable::CallError &) { return p_value; };
	}
};

TEST_F(ScriptedLoaderTest, ScriptAnswersAreUsed) {
	PackedStringArray extensions;
	extensions.push_back("gem");
	answer("_get_recognized_extensions", extensions);
	answer("_get_resource_uid", int64_t(34));
	PackedStringArray dependencies;
	dependencies.push_back("res://a.gem");
	dependencies.push_back("res://b.gem");
	answer("_get_dependencies", dependencies);
	answer("_rename_dependencies", int(ERR_FILE_CANT_WRITE));

	EXPECT_TRUE(loader->recognize_path("res://x.GEM"));
	EXPECT_TRUE(loader->has_custom_uid_support());
	EXPECT_EQ(loader->get_resource_uid("res://x.gem"), 34);
	List<String> listed;
	loader->get_dependencies("res://x.gem", &listed);
	ASSERT_EQ(listed.size(), 2);
	EXPECT_EQ(listed.front()->get(), "res://a.gem");
	EXPECT_EQ(loader->rename_dependencies("res://x.gem", HashMap<String, String>()), ERR_FILE_CANT_WRITE);

	// Without its own answer the classes used are the resource's type.
	answer("_get_resource_type", String("Gem"));
	HashSet<StringName> classes;
	loader->get_classes_used("res://x.gem", &classes);
	EXPECT_TRUE(classes.has("Gem"));
}

TEST_F(ScriptedLoaderTest, AnIntegerFromLoadIsAnErrorCode) {
	answer("_load", int(ERR_FILE_CORRUPT));
	Error err = OK;
	EXPECT_TRUE(loader->load("res://x.gem", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
}

TEST_F(ScriptedLoaderTest, AResourceFromLoadIsTheResult) {
	Ref<Resource> made;
	made.instantiate();
	answer("_load", made);
	Error err = ERR_BUG;
	EXPECT_EQ(loader->load("res://x.gem", "", &err), made);
	EXPECT_EQ(err, OK);
	script->methods.clear();
}

} // namespace
