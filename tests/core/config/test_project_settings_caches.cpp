// Tests for the project's cache files: the global script class list and its registration with the
// script server, the scene groups cache, and autoload paths given as UIDs.
#include "core/config/project_settings.h"

#include "core/io/resource_uid.h"
#include "core/object/script_language.h"
#include "core/variant/dictionary.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <string>
#include <vector>

namespace {

using quarn_test::str;

Dictionary class_entry(const char *p_class, const char *p_base, bool p_tool) {
	Dictionary entry;
	entry["class"] = StringName(p_class);
	entry["language"] = StringName("QNScript");
	entry["path"] = String("res://") + p_class + ".qn";
	entry["base"] = StringName(p_base);
	entry["icon"] = String();
	entry["is_abstract"] = false;
	entry["is_tool"] = p_tool;
	return entry;
}

class ProjectCachesTest : public quarn_test::UnixFileSystemTest {
protected:
	void SetUp() override {
		UnixFileSystemTest::SetUp();
		ProjectSettingsTestAccess::set_project_data_dir_name(settings, ".quarn");
		std::filesystem::create_directories(project + "/.quarn");
		ScriptServer::global_classes_clear();
	}
	void TearDown() override {
		ScriptServer::global_classes_clear();
		UnixFileSystemTest::TearDown();
	}

	// A registry as a new run makes it, over the same project.
	void restart() {
		make_settings(s(project));
		ProjectSettingsTestAccess::set_project_data_dir_name(settings, ".quarn");
	}
};

TEST_F(ProjectCachesTest, TheClassListRoundTripsThroughItsFile) {
	EXPECT_EQ(str(settings->get_global_class_list_path()), "res://.quarn/global_script_class_cache.cfg");
	Array classes;
	classes.push_back(class_entry("Player", "CharacterBody2D", false));
	classes.push_back(class_entry("Tool", "Node", true));
	settings->store_global_class_list(classes);

	const std::string text = read_file(project + "/.quarn/global_script_class_cache.cfg");
	EXPECT_TRUE(text.starts_with("list=[{")) << text;
	EXPECT_TRUE(text.ends_with("}]\n")) << text;

	restart();
	const Array read = settings->get_global_class_list();
	EXPECT_TRUE(read.is_typed());
	EXPECT_EQ(read.get_typed_builtin(), uint32_t(Variant::DICTIONARY));
	EXPECT_EQ(read, classes);
	capture.expect_none();
}

TEST_F(ProjectCachesTest, TheFileIsReadOnceUntilARefresh) {
	const Array none = settings->get_global_class_list();
	EXPECT_TRUE(none.is_empty());
	EXPECT_EQ(none.get_typed_builtin(), uint32_t(Variant::DICTIONARY));

	// Written behind the registry's back: not seen until a refresh.
	Array classes;
	classes.push_back(class_entry("Player", "Node", false));
	Dictionary incomplete = class_entry("NoToolFlag", "Node", false);
	incomplete.erase("is_tool");
	classes.push_back(incomplete);
	classes.push_back(class_entry("Enemy", "Player", true));
	ProjectSettings *writer = memnew(ProjectSettings(String()));
	ProjectSettingsTestAccess::set_project_data_dir_name(writer, ".quarn");
	writer->store_global_class_list(classes);
	memdelete(writer);
	EXPECT_TRUE(settings->get_global_class_list().is_empty());

	settings->refresh_global_class_list();
	EXPECT_EQ(settings->get_global_class_list().size(), 3);
	EXPECT_TRUE(ScriptServer::is_global_class("Player"));
	EXPECT_TRUE(ScriptServer::is_global_class("Enemy"));
	EXPECT_TRUE(ScriptServer::is_global_class_tool("Enemy"));
	// An entry without one of the six keys is skipped.
	EXPECT_FALSE(ScriptServer::is_global_class("NoToolFlag"));
	capture.expect_none();
}

TEST_F(ProjectCachesTest, ValuesThatAreNoEntriesAreSkippedWithoutLosingTheOthers) {
	write_file(project + "/.quarn/global_script_class_cache.cfg",
	           "list=[1, \"text\", {\n\"base\": &\"Node\",\n\"class\": &\"Kept\",\n\"is_abstract\": false,\n\"is_tool\": false,\n\"language\": &\"QNScript\",\n\"path\": \"res://kept.qn\"\n}]\n");
	settings->refresh_global_class_list();
	const Array classes = settings->get_global_class_list();
	ASSERT_EQ(classes.size(), 3);
	EXPECT_EQ(classes[0], Variant(Dictionary()));
	EXPECT_TRUE(ScriptServer::is_global_class("Kept"));
	capture.expect_none();
}

TEST_F(ProjectCachesTest, TheScriptServerSavesAndReadsThroughTheRegistry) {
	ScriptServer::add_global_class("Saved", "Node", "QNScript", "res://saved.qn", false, false);
	ScriptServer::save_global_classes();
	ScriptServer::global_classes_clear();
	restart();
	ScriptServer::init_languages();
	EXPECT_TRUE(ScriptServer::is_global_class("Saved"));
	ScriptServer::finish_languages();
}

TEST_F(ProjectCachesTest, SceneGroupsCacheLeavesOutEmptySets) {
	HashSet<StringName> groups;
	groups.insert("enemies");
	groups.insert("flying");
	settings->add_scene_groups_cache("res://level.tscn", groups);
	settings->add_scene_groups_cache("res://empty.tscn", HashSet<StringName>());
	settings->add_scene_groups_cache("res://gone.tscn", groups);
	settings->remove_scene_groups_cache("res://gone.tscn");
	settings->remove_scene_groups_cache("res://never.tscn");
	settings->save_scene_groups_cache();
	EXPECT_EQ(read_file(project + "/.quarn/scene_groups_cache.cfg"), "[res://level.tscn]\n\ngroups=[&\"enemies\", &\"flying\"]\n");

	// Loading replaces named entries and keeps the others.
	restart();
	HashSet<StringName> kept;
	kept.insert("kept");
	settings->add_scene_groups_cache("res://empty.tscn", kept);
	settings->load_scene_groups_cache();
	const HashMap<StringName, HashSet<StringName>> &cache = settings->get_scene_groups_cache();
	ASSERT_EQ(cache.size(), 2u);
	ASSERT_TRUE(cache.has("res://level.tscn"));
	EXPECT_TRUE(cache.get("res://level.tscn").has("enemies"));
	EXPECT_TRUE(cache.get("res://level.tscn").has("flying"));
	EXPECT_TRUE(cache.get("res://empty.tscn").has("kept"));
	capture.expect_none();
}

TEST_F(ProjectCachesTest, AutoloadPathsGivenAsUidsAreFixed) {
	ResourceUID *uids = memnew(ResourceUID);
	const ResourceUID::ID id = uids->create_id();
	uids->add_id(id, "res://music/player.tscn");
	settings->set_setting("autoload/Music", "*" + uids->id_to_text(id));
	settings->set_setting("autoload/Plain", "res://plain.tscn");
	settings->fix_autoload_paths();
	EXPECT_EQ(str(settings->get_autoload("Music").path), "res://music/player.tscn");
	EXPECT_TRUE(settings->get_autoload("Music").is_global_variable);
	EXPECT_EQ(str(settings->get_autoload("Plain").path), "res://plain.tscn");
	memdelete(uids);
	capture.expect_none();
}

} // namespace
