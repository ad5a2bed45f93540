// Tests for ResourceSaver and ResourceFormatSaver: choosing a saver, path changes during a save, the
// registry's order and limits, UID rewrites, hooks, the recorded file time, and savers written as
// scripts.
#include "core/io/resource_saver.h"

#include "core/io/file_access.h"
#include "core/object/script_language.h"

#include "tests/core/io/resource_saver_test_support.h"
#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace quarn_test {
namespace {

using Strings = std::vector<std::string>;

Ref<Resource> make_resource(const String &p_path = String()) {
	Ref<Resource> resource;
	resource.instantiate();
	if (!p_path.is_empty()) {
		resource->set_path(p_path);
	}
	return resource;
}

// --- Refusals ---

TEST_F(ResourceSaverTest, RefusedSavesAskNoSaver) {
	add_saver("a");

	EXPECT_EQ(ResourceSaver::save(Ref<Resource>(), "res://x.res"), ERR_INVALID_PARAMETER);
	capture.expect_one("save", "core/io/resource_saver.cpp", "Required object \"rp_resource\" is null.", "Can't save empty resource to path 'res://x.res'.");

	// An empty path falls back to the resource's own, which is empty too.
	EXPECT_EQ(ResourceSaver::save(make_resource(), ""), ERR_INVALID_PARAMETER);
	capture.expect_one("save", "core/io/resource_saver.cpp", "Condition \"path.is_empty()\" is true. Returning: ERR_INVALID_PARAMETER",
			"Can't save resource to empty path. Provide non-empty path or a Resource with non-empty resource_path.");

	EXPECT_EQ(ResourceSaver::set_uid("", 7), ERR_INVALID_PARAMETER);
	capture.expect_one("set_uid", "core/io/resource_saver.cpp", "Condition \"p_path.is_empty()\" is true. Returning: ERR_INVALID_PARAMETER",
			"Can't update UID to empty path. Provide non-empty path.");
	EXPECT_TRUE(log.empty());
}

TEST_F(ResourceSaverTest, NothingRegisteredIsUnrecognized) {
	EXPECT_EQ(ResourceSaver::save(make_resource(), "res://x.res"), ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(ResourceSaver::set_uid("res://x.res", 7), ERR_FILE_UNRECOGNIZED);
	capture.expect_none();
}

// --- Choosing a saver ---

TEST_F(ResourceSaverTest, SaverChoiceFollowsRecognitionAndFallsThroughFailures) {
	struct SaverSetup {
		const char *tag;
		bool accepts;
		const char *extension;
		Error result;
	};
	struct Case {
		const char *name;
		std::vector<SaverSetup> savers;
		const char *path;
		Error expected;
		Strings saves;
	};
	const Case cases[] = {
		{ "the first accepting saver that succeeds writes", { { "a", true, "res", OK }, { "b", true, "res", OK } }, "res://x.res", OK, { "a:save" } },
		{ "a failure falls through to the next", { { "a", true, "res", ERR_FILE_CANT_WRITE }, { "b", true, "res", OK } }, "res://x.res", OK, { "a:save", "b:save" } },
		{ "the last failure is the result", { { "a", true, "res", ERR_FILE_CANT_WRITE }, { "b", true, "res", ERR_FILE_CANT_OPEN } }, "res://x.res", ERR_FILE_CANT_OPEN, { "a:save", "b:save" } },
		{ "a saver refusing the resource is skipped", { { "a", false, "res", OK }, { "b", true, "res", OK } }, "res://x.res", OK, { "b:save" } },
		{ "a saver refusing the path is skipped", { { "a", true, "tres", OK }, { "b", true, "res", OK } }, "res://x.res", OK, { "b:save" } },
		{ "the extension matches whatever its letter case", { { "a", true, "res", OK } }, "res://x.RES", OK, { "a:save" } },
		{ "no accepting saver", { { "a", false, "res", OK }, { "b", true, "tres", OK } }, "res://x.res", ERR_FILE_UNRECOGNIZED, {} },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ResourceSaverTestAccess::reset();
		log.clear();
		for (const SaverSetup &setup : c.savers) {
			Ref<ScriptedSaver> saver = add_saver(setup.tag, setup.result);
			saver->accepts = setup.accepts;
			saver->extensions.clear();
			saver->extensions.push_back(setup.extension);
		}
		EXPECT_EQ(ResourceSaver::save(make_resource(), c.path), c.expected);
		Strings saves;
		for (const std::string &entry : log) {
			if (entry.ends_with(":save")) {
				saves.push_back(entry);
			}
		}
		EXPECT_EQ(saves, c.saves);
	}
	capture.expect_none();
}

TEST_F(ResourceSaverTest, AnEmptyPathSavesToTheResourcesOwn) {
	Ref<ScriptedSaver> saver = add_saver("a");
	Ref<Resource> resource = make_resource("res://own.res");
	EXPECT_EQ(ResourceSaver::save(resource), OK);
	EXPECT_EQ(saver->path_during_save, "res://own.res");
}

// --- FLAG_CHANGE_PATH ---

TEST_F(ResourceSaverTest, ChangePathLendsTheLocalizedPathOnlyDuringTheSave) {
	make_settings("/project");
	struct Case {
		const char *name;
		Error first_result;
		Error expected;
	};
	// A failing saver gives the path back just as a succeeding one does; the next saver then sees
	// the same old path again.
	const Case cases[] = {
		{ "success", OK, OK },
		{ "failure, then success", ERR_FILE_CANT_WRITE, OK },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ResourceSaverTestAccess::reset();
		Ref<ScriptedSaver> first = add_saver("a", c.first_result);
		Ref<ScriptedSaver> second = add_saver("b");
		Ref<Resource> resource = make_resource("res://old.res");

		EXPECT_EQ(ResourceSaver::save(resource, "gems/new.res", ResourceSaver::FLAG_CHANGE_PATH), c.expected);
		EXPECT_EQ(first->path_during_save, "res://gems/new.res");
		EXPECT_EQ(resource->get_path(), "res://old.res");
		EXPECT_EQ(ResourceCache::get_ref("res://old.res").ptr(), resource.ptr());
		EXPECT_FALSE(ResourceCache::has("res://gems/new.res"));
		if (c.first_result != OK) {
			EXPECT_EQ(second->path_during_save, "res://gems/new.res");
		}
	}
	capture.expect_none();
}

TEST_F(ResourceSaverTest, AFailedChangePathSaveRestoresTheOldPath) {
	add_saver("a", ERR_FILE_CANT_WRITE);
	for (const char *old_path : { "res://old.res", "" }) {
		SCOPED_TRACE(old_path);
		Ref<Resource> resource = make_resource(old_path);
		EXPECT_EQ(ResourceSaver::save(resource, "res://new.res", ResourceSaver::FLAG_CHANGE_PATH), ERR_FILE_CANT_WRITE);
		EXPECT_EQ(resource->get_path(), old_path);
		EXPECT_FALSE(ResourceCache::has("res://new.res")) << "the resource stays out of the cache under a file it never reached";
	}
}

TEST_F(ResourceSaverTest, WithoutChangePathTheResourceKeepsItsPath) {
	Ref<ScriptedSaver> saver = add_saver("a");
	Ref<Resource> resource = make_resource("res://old.res");
	EXPECT_EQ(ResourceSaver::save(resource, "res://new.res"), OK);
	EXPECT_EQ(saver->path_during_save, "res://old.res");
}

// --- Registry ---

TEST_F(ResourceSaverTest, AtFrontPutsASaverBeforeAllEarlierOnes) {
	add_saver("a");
	add_saver("b", OK, true);
	add_saver("c", OK, true);
	add_saver("d");
	const Strings expected = { "c", "b", "a", "d" };
	ASSERT_EQ(ResourceSaverTestAccess::saver_count(), 4);
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(Ref<ScriptedSaver>(ResourceSaverTestAccess::saver_at(i))->tag, expected[i]);
	}

	// The front saver is asked first and, succeeding, is the only one to save.
	EXPECT_EQ(ResourceSaver::save(make_resource(), "res://x.res"), OK);
	EXPECT_EQ(log, (Strings{ "c:recognize", "c:save" }));
}

TEST_F(ResourceSaverTest, TheRegistryHoldsAtMost64Savers) {
	for (int i = 0; i < ResourceSaver::MAX_SAVERS; i++) {
		add_saver("full");
	}
	capture.expect_none();
	Ref<ScriptedSaver> extra = add_saver("extra", OK, true);
	capture.expect_one("add_resource_format_saver", "core/io/resource_saver.cpp", "Condition \"saver_count >= MAX_SAVERS\" is true.", "");
	EXPECT_EQ(ResourceSaverTestAccess::saver_count(), 64);
	EXPECT_EQ(extra->get_reference_count(), 1) << "the registry keeps no reference to a refused saver";
	EXPECT_NE(ResourceSaverTestAccess::saver_at(0), Ref<ResourceFormatSaver>(extra));
}

TEST_F(ResourceSaverTest, RemovalTakesTheFirstSlotAndKeepsTheOrder) {
	Ref<ScriptedSaver> a = add_saver("a");
	Ref<ScriptedSaver> b = add_saver("b");
	ResourceSaver::add_resource_format_saver(a);
	add_saver("c");

	ResourceSaver::remove_resource_format_saver(a);
	ASSERT_EQ(ResourceSaverTestAccess::saver_count(), 3);
	const Strings expected = { "b", "a", "c" };
	for (int i = 0; i < 3; i++) {
		EXPECT_EQ(Ref<ScriptedSaver>(ResourceSaverTestAccess::saver_at(i))->tag, expected[i]);
	}
	EXPECT_TRUE(ResourceSaverTestAccess::saver_at(3).is_null()) << "the freed slot lets go of its reference";
	capture.expect_none();

	Ref<ScriptedSaver> stranger;
	stranger.instantiate();
	ResourceSaver::remove_resource_format_saver(stranger);
	capture.expect_one("remove_resource_format_saver", "core/io/resource_saver.cpp", "Condition \"i >= saver_count\" is true.", "");
	EXPECT_EQ(ResourceSaverTestAccess::saver_count(), 3);
}

TEST_F(ResourceSaverTest, NullSaversAndResourcesAreRefused) {
	add_saver("a");
	const char *saver_message = "It's not a reference to a valid ResourceFormatSaver object.";
	ResourceSaver::add_resource_format_saver(Ref<ResourceFormatSaver>());
	capture.expect_one("add_resource_format_saver", "core/io/resource_saver.cpp", "Condition \"p_format_saver.is_null()\" is true.", saver_message);
	ResourceSaver::remove_resource_format_saver(Ref<ResourceFormatSaver>());
	capture.expect_one("remove_resource_format_saver", "core/io/resource_saver.cpp", "Condition \"p_format_saver.is_null()\" is true.", saver_message);
	EXPECT_EQ(ResourceSaverTestAccess::saver_count(), 1);

	List<String> extensions;
	extensions.push_back("kept");
	ResourceSaver::get_recognized_extensions(Ref<Resource>(), &extensions);
	capture.expect_one("get_recognized_extensions", "core/io/resource_saver.cpp", "Condition \"p_resource.is_null()\" is true.", "It's not a reference to a valid Resource object.");
	EXPECT_EQ(extensions.size(), 1);
}

TEST_F(ResourceSaverTest, RecognizedExtensionsKeepRegistryOrderAndDuplicates) {
	Ref<ScriptedSaver> a = add_saver("a");
	a->extensions.push_back("tres");
	add_saver("b");
	List<String> extensions;
	ResourceSaver::get_recognized_extensions(make_resource(), &extensions);
	Strings listed;
	for (const String &extension : extensions) {
		listed.push_back(str(extension));
	}
	EXPECT_EQ(listed, (Strings{ "res", "tres", "res" }));
}

// --- UIDs ---

TEST_F(ResourceSaverTest, SetUidStopsAtTheFirstSuccess) {
	add_saver("a", ERR_FILE_UNRECOGNIZED);
	add_saver("b", OK);
	add_saver("c", OK);
	EXPECT_EQ(ResourceSaver::set_uid("res://x.res", 99), OK);
	// No saver is asked whether it recognizes the file.
	EXPECT_EQ(log, (Strings{ "a:set_uid", "b:set_uid" }));

	ResourceSaverTestAccess::reset();
	add_saver("a", ERR_FILE_UNRECOGNIZED);
	add_saver("b", ERR_FILE_CORRUPT);
	EXPECT_EQ(ResourceSaver::set_uid("res://x.res", 99), ERR_FILE_CORRUPT) << "the last saver's result";
}

ResourceUID::ID answer_uid(const String &p_path, bool p_generate) {
	return p_path.length() + (p_generate ? 1000 : 0);
}

TEST_F(ResourceSaverTest, ResourceIdForPathAsksTheHook) {
	EXPECT_EQ(ResourceSaver::get_resource_id_for_path("res://a.res"), ResourceUID::INVALID_ID);
	EXPECT_EQ(ResourceSaver::get_resource_id_for_path("res://a.res", true), ResourceUID::INVALID_ID);
	ResourceSaver::set_get_resource_id_for_path(&answer_uid);
	EXPECT_EQ(ResourceSaver::get_resource_id_for_path("res://a.res"), 11);
	EXPECT_EQ(ResourceSaver::get_resource_id_for_path("res://a.res", true), 1011);
	ResourceSaver::set_get_resource_id_for_path(nullptr);
	EXPECT_EQ(ResourceSaver::get_resource_id_for_path("res://a.res"), ResourceUID::INVALID_ID);
}

// --- The save callback ---

Strings *saved_paths = nullptr;

void record_save(Ref<Resource>, const String &p_path) {
	saved_paths->push_back(str(p_path));
}

TEST_F(ResourceSaverTest, TheSaveCallbackRunsForSuccessfulProjectSaves) {
	Strings seen;
	saved_paths = &seen;
	ResourceSaver::set_save_callback(&record_save);
	Ref<ScriptedSaver> saver = add_saver("a");

	for (const char *path : { "res://a.res", "user://b.res", "/elsewhere/c.res" }) {
		EXPECT_EQ(ResourceSaver::save(make_resource(), path), OK);
	}
	saver->result = ERR_FILE_CANT_WRITE;
	EXPECT_EQ(ResourceSaver::save(make_resource(), "res://failed.res"), ERR_FILE_CANT_WRITE);

	EXPECT_EQ(seen, (Strings{ "res://a.res" }));
	ResourceSaver::set_save_callback(nullptr);
	saved_paths = nullptr;
}

// --- Real files ---

// Writes a one-line file for any resource saved under ".res".
class TextSaver : public ResourceFormatSaver {
	QNCLASS(TextSaver, ResourceFormatSaver);

public:
	Error save(const Ref<Resource> &, const String &p_path, uint32_t) override {
		Error err;
		Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE, &err);
		if (file.is_null()) {
			return err;
		}
		file->store_string("saved\n");
		return OK;
	}
	bool recognize(const Ref<Resource> &) const override { return true; }
	void get_recognized_extensions(const Ref<Resource> &, List<String> *p_extensions) const override { p_extensions->push_back("res"); }
};

class ResourceSaverUnixTest : public UnixFileSystemTest {
protected:
	void SetUp() override {
		UnixFileSystemTest::SetUp();
		ResourceSaverTestAccess::reset();
	}
	void TearDown() override {
		ResourceSaverTestAccess::reset();
		UnixFileSystemTest::TearDown();
	}
};

TEST_F(ResourceSaverUnixTest, TimestampOnSaveRecordsTheFilesModificationTime) {
	Ref<TextSaver> saver;
	saver.instantiate();
	ResourceSaver::add_resource_format_saver(saver);
	Ref<Resource> resource;
	resource.instantiate();

	EXPECT_EQ(ResourceSaver::save(resource, "res://plain.res"), OK);
	EXPECT_EQ(resource->get_file_modified_time(), 0u) << "off by default";

	ResourceSaver::timestamp_on_save = true;
	EXPECT_EQ(ResourceSaver::save(resource, "res://stamped.res"), OK);
	EXPECT_EQ(read_file(project + "/stamped.res"), "saved\n");
	const uint64_t stamped = FileAccess::get_modified_time("res://stamped.res");
	EXPECT_NE(stamped, 0u);
	EXPECT_EQ(resource->get_file_modified_time(), stamped);

	// A failed save leaves the recorded time alone.
	EXPECT_NE(ResourceSaver::save(resource, "res://no/such/folder/x.res"), OK);
	EXPECT_EQ(resource->get_file_modified_time(), stamped);
	capture.take();
}

// --- Defaults and script overrides ---

TEST_F(ResourceSaverTest, ABareSaverAnswersItsDefaults) {
	Ref<ResourceFormatSaver> saver;
	saver.instantiate();
	Ref<Resource> resource = make_resource();
	EXPECT_EQ(saver->save(resource, "res://x.res", 0), ERR_METHOD_NOT_FOUND);
	EXPECT_EQ(saver->set_uid("res://x.res", 3), ERR_FILE_UNRECOGNIZED);
	EXPECT_FALSE(saver->recognize(resource));
	EXPECT_FALSE(saver->recognize_path(resource, "res://x.res"));
	List<String> extensions;
	saver->get_recognized_extensions(resource, &extensions);
	EXPECT_TRUE(extensions.is_empty());
}

class ScriptSaverTest : public ResourceSaverTest {
protected:
	void SetUp() override {
		ResourceSaverTest::SetUp();
		ClassDB::register_class<ResourceFormatSaver>();
		ClassDB::register_class<FakeScript>();
		ScriptServer::global_classes_clear();
	}
	void TearDown() override {
		ScriptServer::global_classes_clear();
		ResourceSaverTest::TearDown();
	}
};

// A FakeScript extending ResourceFormatSaver natively.
class SaverScript : public FakeScript {
	QNCLASS(SaverScript, FakeScript);

public:
	StringName native_base = "ResourceFormatSaver";
	StringName get_instance_base_type() const override { return native_base; }
};

TEST_F(ScriptSaverTest, ScriptOverridesAnswerEachOperation) {
	ClassDB::register_class<SaverScript>();
	Ref<SaverScript> script;
	script.instantiate();
	for (const char *method : { "_save", "_set_uid", "_recognize", "_get_recognized_extensions" }) {
		script->add_method(method, 0);
	}
	Ref<ResourceFormatSaver> saver;
	saver.instantiate();
	saver->set_script(script);
	FakeScriptInstance *instance = static_cast<FakeScriptInstance *>(saver->get_script_instance());
	ASSERT_NE(instance, nullptr);
	instance->values["_save"] = (int)ERR_BUSY;
	instance->values["_set_uid"] = (int)OK;
	instance->values["_recognize"] = true;
	PackedStringArray extensions;
	extensions.push_back("gem");
	extensions.push_back("GemX");
	instance->values["_get_recognized_extensions"] = extensions;

	Ref<Resource> resource = make_resource();
	EXPECT_EQ(saver->save(resource, "res://x.gem", 0), ERR_BUSY);
	EXPECT_EQ(saver->set_uid("res://x.gem", 3), OK);
	EXPECT_TRUE(saver->recognize(resource));
	List<String> listed;
	saver->get_recognized_extensions(resource, &listed);
	ASSERT_EQ(listed.size(), 2);
	EXPECT_EQ(listed.front()->get(), "gem");
	// The default path check asks the script's list.
	EXPECT_TRUE(saver->recognize_path(resource, "res://x.gemx"));
	EXPECT_FALSE(saver->recognize_path(resource, "res://x.res"));

	// A script answering _recognize_path overrides the extension match.
	script->add_method("_recognize_path", 0);
	instance->values["_recognize_path"] = true;
	EXPECT_TRUE(saver->recognize_path(resource, "res://x.res"));
}

TEST_F(ScriptSaverTest, CustomSaversAreAddedOncePerScriptAndRemovedTogether) {
	ClassDB::register_class<SaverScript>();
	Ref<SaverScript> script;
	script.instantiate();
	script->set_path("res://savers/gem_saver.qs");
	Ref<ScriptedSaver> native = add_saver("native");

	EXPECT_TRUE(ResourceSaver::add_custom_resource_format_saver("res://savers/gem_saver.qs"));
	EXPECT_FALSE(ResourceSaver::add_custom_resource_format_saver("res://savers/gem_saver.qs"));
	capture.expect_none();
	ASSERT_EQ(ResourceSaverTestAccess::saver_count(), 2);
	Ref<ResourceFormatSaver> custom = ResourceSaverTestAccess::saver_at(1);
	ASSERT_NE(custom->get_script_instance(), nullptr) << "appended at the end, with its script";
	EXPECT_EQ(custom->get_script_instance()->get_script(), Ref<Script>(script));

	ResourceSaver::remove_custom_savers();
	ASSERT_EQ(ResourceSaverTestAccess::saver_count(), 1);
	EXPECT_EQ(ResourceSaverTestAccess::saver_at(0), Ref<ResourceFormatSaver>(native));
}

TEST_F(ScriptSaverTest, CustomSaverRefusals) {
	ClassDB::register_class<SaverScript>();
	ClassDB::register_class<Gem>();
	Ref<Gem> not_a_script;
	not_a_script.instantiate();
	not_a_script->set_path("res://gem.res");
	Ref<SaverScript> wrong_base;
	wrong_base.instantiate();
	wrong_base->native_base = "RefCounted";
	wrong_base->set_path("res://wrong.qs");

	EXPECT_FALSE(ResourceSaver::add_custom_resource_format_saver("res://missing.qs"));
	// The loader reports the missing file first.
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().error, "Condition \"res.is_null()\" is true. Returning: false");
	EXPECT_FALSE(ResourceSaver::add_custom_resource_format_saver("res://gem.res"));
	capture.expect_one("add_custom_resource_format_saver", "core/io/resource_saver.cpp", "Condition \"!res->is_class(\"Script\")\" is true. Returning: false", "");
	EXPECT_FALSE(ResourceSaver::add_custom_resource_format_saver("res://wrong.qs"));
	capture.expect_one("add_custom_resource_format_saver", "core/io/resource_saver.cpp", "Method/function failed. Returning: false",
			"Failed to add a custom resource saver, script 'res://wrong.qs' does not inherit 'ResourceFormatSaver'.");
	EXPECT_EQ(ResourceSaverTestAccess::saver_count(), 0);
}

TEST_F(ScriptSaverTest, GlobalClassesWithTheSaverBaseBecomeSavers) {
	ClassDB::register_class<SaverScript>();
	Ref<SaverScript> script;
	script.instantiate();
	script->set_path("res://savers/gem_saver.qs");
	Ref<SaverScript> other;
	other.instantiate();
	other->set_path("res://savers/other.qs");
	ScriptServer::add_global_class("GemSaver", "ResourceFormatSaver", "QS", "res://savers/gem_saver.qs", false, false);
	ScriptServer::add_global_class("NotASaver", "RefCounted", "QS", "res://savers/other.qs", false, false);

	ResourceSaver::add_custom_savers();
	ASSERT_EQ(ResourceSaverTestAccess::saver_count(), 1);
	EXPECT_EQ(ResourceSaverTestAccess::saver_at(0)->get_script_instance()->get_script(), Ref<Script>(script));

	ResourceSaver::remove_custom_savers();
	EXPECT_EQ(ResourceSaverTestAccess::saver_count(), 0);
}

} // namespace
} // namespace quarn_test
