// Tests for ResourceImporter's defaults and the importer registry of ResourceFormatImporter: choosing an
// importer for a file, extensions by type, the settings hash and the import base path.
#include "core/io/resource_importer.h"

#include "tests/core/io/file_access_fixture.h"
#include "tests/core/io/resource_importer_test_support.h"
#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarn_test {
namespace {

using Strings = std::vector<std::string>;

class ResourceImporterTest : public FileAccessFixture {
protected:
	Ref<ResourceFormatImporter> registry;

	void SetUp() override {
		FileAccessFixture::SetUp();
		registry.instantiate();
	}
	void TearDown() override {
		registry.unref();
		FileAccessFixture::TearDown();
	}

	Strings extensions_for(const String &p_type) const {
		List<String> list;
		if (p_type == "*") {
			registry->get_recognized_extensions(&list);
		} else {
			registry->get_recognized_extensions_for_type(p_type, &list);
		}
		Strings out;
		for (const String &extension : list) {
			out.push_back(str(extension));
		}
		return out;
	}
};

// --- The importer base ---

TEST_F(ResourceImporterTest, AnImporterOverridingNothingOptionalAnswersTheDefaults) {
	Ref<ResourceImporter> importer = FieldImporter::make("plain", { "png" });
	EXPECT_EQ(importer->get_priority(), 1.0f);
	EXPECT_EQ(importer->get_import_order(), ResourceImporter::IMPORT_ORDER_DEFAULT);
	EXPECT_EQ(importer->get_format_version(), 0);
	EXPECT_EQ(importer->get_preset_count(), 0);
	EXPECT_EQ(importer->get_preset_name(0), "");
	EXPECT_FALSE(importer->has_advanced_options());
	EXPECT_EQ(importer->get_option_group_file(), "");
	EXPECT_FALSE(importer->can_import_threaded());
	EXPECT_EQ(importer->import_group_file("res://g", {}, {}), ERR_UNAVAILABLE);
	EXPECT_TRUE(importer->are_import_settings_valid("res://a.png", Dictionary()));
	EXPECT_EQ(importer->get_import_settings_string(), "");

	// Without a script, build dependencies add nothing.
	HashSet<String> dependencies;
	dependencies.insert("kept");
	importer->get_build_dependencies("res://a.png", &dependencies);
	EXPECT_EQ(dependencies.size(), 1u);
}

TEST_F(ResourceImporterTest, AScriptListsBuildDependenciesOnceEach) {
	ClassDB::register_class<FakeScript>();
	struct Case {
		const char *name;
		Vector<String> answer;
		Strings expected;
	};
	const Case cases[] = {
		{ "an empty answer adds nothing", {}, { "kept" } },
		{ "an equal pair adds one", { "res://dep.txt", "res://dep.txt" }, { "kept", "res://dep.txt" } },
		{ "a string already there stays once", { "kept", "res://b.txt" }, { "kept", "res://b.txt" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<FakeScript> script;
		script.instantiate();
		script->add_method("_get_build_dependencies", 1);
		Ref<FieldImporter> importer = FieldImporter::make("scripted", { "png" });
		importer->set_script(script);
		FakeScriptInstance *instance = static_cast<FakeScriptInstance *>(importer->get_script_instance());
		ASSERT_NE(instance, nullptr);
		PackedStringArray answer;
		for (const String &dependency : c.answer) {
			answer.push_back(dependency);
		}
		instance->values["_get_build_dependencies"] = answer;

		HashSet<String> dependencies;
		dependencies.insert("kept");
		importer->get_build_dependencies("res://a.png", &dependencies);
		Strings found;
		for (const String &dependency : dependencies) {
			found.push_back(str(dependency));
		}
		std::sort(found.begin(), found.end());
		EXPECT_EQ(found, c.expected);
	}
}

// --- Registration and choice ---

TEST_F(ResourceImporterTest, ANullImporterIsRefused) {
	registry->add_importer(Ref<ResourceImporter>());
	capture.expect_one("add_importer", "core/io/resource_importer_registry.cpp", "Condition \"p_importer.is_null()\" is true.", "");
	List<Ref<ResourceImporter>> listed;
	registry->get_importers(&listed);
	EXPECT_TRUE(listed.is_empty());
}

TEST_F(ResourceImporterTest, ImporterByFileFollowsPriorityThenRegistrationOrder) {
	struct Entry {
		const char *name;
		Vector<String> extensions;
		float priority;
		bool first;
	};
	struct Case {
		const char *name;
		std::vector<Entry> importers;
		const char *file;
		const char *expected;
	};
	const Case cases[] = {
		{ "the extension matches whatever its letter case", { { "png", { "png" }, 1, false } }, "res://a.PNG", "png" },
		{ "no dot is needed before the extension", { { "png", { "png" }, 1, false } }, "res://apng", "png" },
		{ "another extension does not match", { { "png", { "png" }, 1, false } }, "res://a.jpg", "" },
		{ "a tie goes to the earlier importer", { { "first", { "png" }, 1, false }, { "second", { "png" }, 1, false } }, "res://a.png", "first" },
		{ "first priority puts a later importer in front", { { "first", { "png" }, 1, false }, { "front", { "png" }, 1, true } }, "res://a.png", "front" },
		{ "a higher priority wins over an earlier importer", { { "low", { "png" }, 1, false }, { "high", { "png" }, 2, false } }, "res://a.png", "high" },
		{ "a priority of 0 never wins", { { "zero", { "png" }, 0, false } }, "res://a.png", "" },
		{ "any listed extension counts", { { "images", { "jpg", "png" }, 1, false } }, "res://a.png", "images" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		registry.instantiate();
		for (const Entry &entry : c.importers) {
			Ref<FieldImporter> importer = FieldImporter::make(entry.name, entry.extensions);
			importer->override_priority = entry.priority;
			registry->add_importer(importer, entry.first);
		}
		const Ref<ResourceImporter> found = registry->get_importer_by_file(c.file);
		EXPECT_EQ(found.is_valid() ? str(found->get_importer_name()) : "", c.expected);
	}
}

TEST_F(ResourceImporterTest, ImportersForFileListEveryMatchOnce) {
	Ref<FieldImporter> zero = FieldImporter::make("zero", { "png" });
	zero->override_priority = 0;
	registry->add_importer(zero);
	registry->add_importer(FieldImporter::make("twice", { "png", "PNG" }));
	registry->add_importer(FieldImporter::make("sound", { "wav" }));

	List<Ref<ResourceImporter>> found;
	registry->get_importers_for_file("res://a.png", &found);
	Strings names;
	for (const Ref<ResourceImporter> &importer : found) {
		names.push_back(str(importer->get_importer_name()));
	}
	// Priority plays no part here.
	EXPECT_EQ(names, (Strings{ "zero", "twice" }));
}

TEST_F(ResourceImporterTest, RemovalAndLookupByName) {
	Ref<FieldImporter> a = FieldImporter::make("same", { "a" });
	Ref<FieldImporter> b = FieldImporter::make("same", { "b" });
	registry->add_importer(a);
	registry->add_importer(b);
	registry->add_importer(a);
	EXPECT_EQ(registry->get_importer_by_name("same"), Ref<ResourceImporter>(a));
	EXPECT_TRUE(registry->get_importer_by_name("other").is_null());

	registry->remove_importer(a);
	List<Ref<ResourceImporter>> listed;
	registry->get_importers(&listed);
	ASSERT_EQ(listed.size(), 2);
	EXPECT_EQ(listed.front()->get(), Ref<ResourceImporter>(b));
	EXPECT_EQ(listed.back()->get(), Ref<ResourceImporter>(a));
}

TEST_F(ResourceImporterTest, RecognizedExtensionsByType) {
	ClassDB::register_class<Gem>();
	ClassDB::register_class<Pebble>();
	registry->add_importer(FieldImporter::make("gem", { "gem", "png" }, "Gem"));
	registry->add_importer(FieldImporter::make("pebble", { "png", "peb" }, "Pebble"));
	registry->add_importer(FieldImporter::make("untyped", { "raw" }, ""));

	struct Case {
		const char *type;
		Strings expected;
	};
	const Case cases[] = {
		// Each extension once, at its first place.
		{ "*", { "gem", "png", "peb", "raw" } },
		{ "", { "gem", "png", "peb", "raw" } },
		{ "Resource", { "gem", "png", "peb" } },
		{ "Gem", { "gem", "png" } },
		{ "Pebble", { "png", "peb" } },
		{ "Object", { "gem", "png", "peb" } },
		{ "Unknown", {} },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.type);
		EXPECT_EQ(extensions_for(c.type), c.expected);
	}
}

TEST_F(ResourceImporterTest, EveryTypeIsHandled) {
	EXPECT_TRUE(registry->handles_type("Anything"));
	EXPECT_TRUE(registry->handles_type(""));
	EXPECT_TRUE(registry->has_custom_uid_support());
}

TEST_F(ResourceImporterTest, SettingsHashIgnoresRegistrationOrder) {
	Ref<FieldImporter> a = FieldImporter::make("alpha", { "a" });
	a->settings_string = "x=1";
	Ref<FieldImporter> b = FieldImporter::make("beta", { "b" });
	b->settings_string = "y=2";

	registry->add_importer(b);
	registry->add_importer(a);
	const String hash = registry->get_import_settings_hash();
	EXPECT_EQ(hash, String(":alpha:x=1:beta:y=2").md5_text());

	Ref<ResourceFormatImporter> other;
	other.instantiate();
	other->add_importer(a);
	other->add_importer(b);
	EXPECT_EQ(other->get_import_settings_hash(), hash);
	b->settings_string = "y=3";
	EXPECT_NE(other->get_import_settings_hash(), hash);
}

TEST_F(ResourceImporterTest, ImportBasePathNamesTheFileAndHashesTheWholePath) {
	make_settings("/project");
	const String base = settings->get_imported_files_path();
	EXPECT_EQ(registry->get_import_base_path("res://icon.png"), base.path_join("icon.png-" + String("res://icon.png").md5_text()));
	const String nested = registry->get_import_base_path("res://sub/icon.png");
	EXPECT_EQ(nested, base.path_join("icon.png-" + String("res://sub/icon.png").md5_text()));
	EXPECT_NE(nested, registry->get_import_base_path("res://icon.png"));
}

TEST_F(ResourceImporterTest, TheNewestInstanceIsTheSingletonUntilItGoes) {
	EXPECT_EQ(ResourceFormatImporter::get_singleton(), registry.ptr());
	{
		Ref<ResourceFormatImporter> newer;
		newer.instantiate();
		EXPECT_EQ(ResourceFormatImporter::get_singleton(), newer.ptr());
	}
	EXPECT_EQ(ResourceFormatImporter::get_singleton(), nullptr) << "no pointer to a freed object stays behind";
}

} // namespace
} // namespace quarn_test
