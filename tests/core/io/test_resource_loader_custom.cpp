// Tests for loaders written as scripts: adding them by script path or as global classes, and removing them.
#include "core/io/resource_loader.h"

#include "core/object/script_language.h"

#include "tests/core/io/resource_loader_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quarn_test::ResourceLoaderTest;

// A script whose instances extend the native class it names.
class BaseNamingScript : public FakeScript {
public:
	StringName base_type;
	StringName get_instance_base_type() const override { return base_type; }
};

// Loads "res://<base>.qn" as a script extending the native class <base>.
class ScriptFileLoader : public ResourceFormatLoader {
	QNCLASS(ScriptFileLoader, ResourceFormatLoader);

public:
	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("qn"); }
	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		Ref<BaseNamingScript> script;
		script.instantiate();
		script->base_type = p_path.get_file().get_basename();
		if (r_error) {
			*r_error = OK;
		}
		return script;
	}
};

class CustomLoaderTest : public ResourceLoaderTest {
protected:
	void SetUp() override {
		ResourceLoaderTest::SetUp();
		ClassDB::register_class<ResourceFormatLoader>();
		ResourceLoader::add_resource_format_loader(memnew(ScriptFileLoader));
	}
	void TearDown() override {
		ScriptServer::global_classes_clear();
		ResourceLoaderTest::TearDown();
	}
};

TEST_F(CustomLoaderTest, AScriptExtendingTheLoaderClassIsAddedOnce) {
	const int before = ResourceLoader::get_loader_count();
	EXPECT_TRUE(ResourceLoader::add_custom_resource_format_loader("res://ResourceFormatLoader.qn"));
	EXPECT_EQ(ResourceLoader::get_loader_count(), before + 1);
	EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://ResourceFormatLoader.qn"));
	EXPECT_EQ(ResourceLoader::get_loader_count(), before + 1);
	capture.expect_none();

	// Only the loaders that carry a script go.
	ResourceLoader::remove_custom_loaders();
	EXPECT_EQ(ResourceLoader::get_loader_count(), before);
}

TEST_F(CustomLoaderTest, ScriptsThatCannotBeLoadersAreRefused) {
	const int before = ResourceLoader::get_loader_count();
	EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://RefCounted.qn"));
	capture.expect({ { "add_custom_resource_format_loader", "core/io/resource_loader.cpp", "Condition \"!valid_type\" is true. Returning: false", "Failed to add a custom resource loader, script 'res://RefCounted.qn' does not inherit 'ResourceFormatLoader'." } });

	EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://a.gem"));
	capture.expect({ { "add_custom_resource_format_loader", "core/io/resource_loader.cpp", "Condition \"!res->is_class(\"Script\")\" is true. Returning: false", "" } });
	EXPECT_EQ(ResourceLoader::get_loader_count(), before);
}

TEST_F(CustomLoaderTest, GlobalClassesExtendingTheLoaderClassAreAdded) {
	ScriptServer::add_global_class("GemFormat", "ResourceFormatLoader", "test", "res://ResourceFormatLoader.qn", false, false);
	ScriptServer::add_global_class("NotAFormat", "RefCounted", "test", "res://RefCounted.qn", false, false);
	const int before = ResourceLoader::get_loader_count();
	ResourceLoader::add_custom_loaders();
	EXPECT_EQ(ResourceLoader::get_loader_count(), before + 1);
	capture.expect_none();
	ResourceLoader::remove_custom_loaders();
	EXPECT_EQ(ResourceLoader::get_loader_count(), before);
}

} // namespace
