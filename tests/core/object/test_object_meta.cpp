// Tests for Object's metadata, script attachment, translation settings and editor state.
#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/object/script_test_support.h"

#include "core/config/engine.h"

#include <gtest/gtest.h>

namespace {

using ObjectMetaTest = ObjectLayersTest;

std::vector<std::string> meta_names(const Object *p_object) {
	List<StringName> list;
	p_object->get_meta_list(&list);
	std::vector<std::string> out;
	for (const StringName &name : list) {
		out.push_back(U8(name));
	}
	return out;
}

TEST_F(ObjectMetaTest, AddingAndRemovingAnnouncesPropertyListChanges) {
	struct Case {
		const char *name;
		std::vector<std::string> announced;
	};
	const Case cases[] = {
		{ "visible", { "property_list_changed", "property_list_changed" } },
		{ "_private", {} },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Mover *mover = memnew(Mover);
		mover->set_meta(c.name, 1);
		mover->set_meta(c.name, 2);
		EXPECT_EQ(mover->get_meta(c.name), Variant(2));
		EXPECT_EQ(meta_names(mover), std::vector<std::string>{ c.name });
		mover->set_meta(c.name, Variant());
		EXPECT_FALSE(mover->has_meta(c.name));
		EXPECT_EQ(mover->emitted, c.announced) << "one announcement when added, one when removed, none for a new value";
		memdelete(mover);
	}
	capture.expect_none();
}

TEST_F(ObjectMetaTest, InvalidIdentifiersAreReportedAndNotStored) {
	Mover *mover = memnew(Mover);
	for (const char *name : { "1st", "with space", "dash-ed" }) {
		SCOPED_TRACE(name);
		mover->set_meta(name, 1);
		EXPECT_FALSE(mover->has_meta(name));
		capture.expect_one("set_meta", "core/object/object_meta.cpp", "Condition \"!p_name.operator String().is_valid_ascii_identifier()\" is true.", "Invalid metadata identifier: '" + std::string(name) + "'.");
	}
	EXPECT_TRUE(mover->emitted.empty());
	EXPECT_TRUE(meta_names(mover).empty());
	memdelete(mover);
}

TEST_F(ObjectMetaTest, MissingEntries) {
	Mover *mover = memnew(Mover);
	struct Case {
		const char *name;
		Variant fallback;
		bool reported;
	};
	const Case cases[] = {
		{ "zero default", 0, false },
		{ "false default", false, false },
		{ "empty text default", "", false },
		{ "nil default", Variant(), true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Variant value = mover->get_meta("absent", c.fallback);
		EXPECT_EQ(value.get_type(), c.fallback.get_type());
		EXPECT_EQ(value, c.fallback);
		if (c.reported) {
			capture.expect_one("get_meta", "core/object/object_meta.cpp", "Method/function failed. Returning: Variant()", "The object does not have any 'meta' values with the key 'absent'.");
		} else {
			capture.expect_none();
		}
	}
	mover->remove_meta("absent");
	capture.expect_none();
	EXPECT_TRUE(mover->emitted.empty());

	// Through the bound method a script's single argument leaves the default nil.
	mover->call("get_meta", "absent");
	EXPECT_EQ(capture.take().size(), 1u);
	memdelete(mover);
}

TEST_F(ObjectMetaTest, ListsKeepInsertionOrderAndMergeOverwritesByName) {
	Mover *target = memnew(Mover);
	Mover *source = memnew(Mover);
	for (const char *name : { "c", "_b", "a" }) {
		target->set_meta(name, String(name));
	}
	EXPECT_EQ(meta_names(target), (std::vector<std::string>{ "c", "_b", "a" }));

	source->set_meta("a", "from source");
	source->set_meta("d", "new");
	target->merge_meta_from(source);
	EXPECT_EQ(meta_names(target), (std::vector<std::string>{ "c", "_b", "a", "d" }));
	EXPECT_EQ(target->get_meta("a"), Variant("from source"));
	EXPECT_EQ(target->get_meta("c"), Variant("c"));

	const Array bound = target->call("get_meta_list");
	EXPECT_EQ(bound.get_typed_builtin(), (uint32_t)Variant::STRING_NAME);
	ASSERT_EQ(bound.size(), 4);
	EXPECT_EQ(bound[1], Variant(StringName("_b")));
	memdelete(target);
	memdelete(source);
}

TEST_F(ObjectMetaTest, ScriptAttachment) {
	Mover *mover = memnew(Mover);

	// Nil while no script is attached: nothing changes, nothing is announced.
	mover->set_script(Variant());
	EXPECT_TRUE(mover->emitted.empty());

	// A value that holds no script is refused and the attached instance stays.
	TableScriptInstance *script = memnew(TableScriptInstance);
	mover->set_script_instance(script);
	Mover *not_a_script = memnew(Mover);
	for (const Variant &value : { Variant(not_a_script), Variant(5) }) {
		mover->set_script(value);
		capture.expect_one("set_script", "core/object/object_meta.cpp", "Condition \"s.is_null()\" is true.", "Cannot set object script. Parameter should be null or a reference to a valid script.");
	}
	EXPECT_EQ(mover->get_script_instance(), script);
	EXPECT_TRUE(mover->emitted.empty());
	EXPECT_EQ(mover->get_script(), Variant());

	// The same refusal through the property name.
	bool valid = false;
	mover->set("script", 5, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(capture.take().size(), 1u);
	EXPECT_EQ(mover->get_script_instance(), script);

	memdelete(not_a_script);
	memdelete(mover);
}

// Records the object's call lock while its instance is made.
class LockProbeScript : public FakeScript {
	QNCLASS(LockProbeScript, FakeScript);

public:
	uint32_t lock_seen = 0;
	ScriptInstance *instance_create(Object *p_this) override {
		lock_seen = ObjectDBTestAccess::call_lock_count(p_this);
		return FakeScript::instance_create(p_this);
	}
};

TEST_F(ObjectMetaTest, AttachingAndReplacingScripts) {
	std::vector<std::string> log;
	Ref<LockProbeScript> first;
	first.instantiate();
	first->log = &log;
	Ref<FakeScript> second;
	second.instantiate();
	second->log = &log;
	Mover *mover = memnew(Mover);
	const std::vector<std::string> announced = { "property_list_changed", "script_changed" };

	mover->set_script(first);
	EXPECT_EQ(log, std::vector<std::string>{ "instance" });
	EXPECT_EQ(mover->emitted, announced);
	EXPECT_EQ(mover->get_script(), Variant(first));
	ASSERT_NE(mover->get_script_instance(), nullptr);
	EXPECT_EQ(mover->get_script_instance()->get_owner(), mover);
	EXPECT_EQ(first->lock_seen, 2u) << "locked while the instance is made";
	EXPECT_EQ(lock_count(mover), 1u);

	// The script already attached: nothing happens.
	log.clear();
	mover->emitted.clear();
	mover->set_script(first);
	EXPECT_TRUE(log.empty());
	EXPECT_TRUE(mover->emitted.empty());

	// Replacing: the old instance goes before the new one is made.
	mover->set_script(second);
	EXPECT_EQ(log, (std::vector<std::string>{ "instance gone", "instance" }));
	EXPECT_EQ(mover->emitted, announced);
	EXPECT_EQ(mover->get_script(), Variant(second));

	// An empty script reference detaches like nil.
	log.clear();
	mover->emitted.clear();
	mover->set_script(Ref<Script>());
	EXPECT_EQ(log, std::vector<std::string>{ "instance gone" });
	EXPECT_EQ(mover->emitted, announced);
	EXPECT_EQ(mover->get_script_instance(), nullptr);
	mover->set_script(second);

	// Through the "script" property, nil removes it.
	log.clear();
	mover->emitted.clear();
	bool valid = false;
	mover->set("script", Variant(), &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(log, std::vector<std::string>{ "instance gone" });
	EXPECT_EQ(mover->emitted, announced);
	EXPECT_EQ(mover->get_script(), Variant());
	EXPECT_EQ(mover->get_script_instance(), nullptr);

	// The object holds its script through the instance only.
	mover->set("script", first);
	EXPECT_EQ(mover->get("script"), Variant(first));
	const int held = first->get_reference_count();
	memdelete(mover);
	EXPECT_EQ(first->get_reference_count(), held - 1);
	capture.expect_none();
}

// Frees the object it is asked to make an instance for, as script code run at creation may.
class FreeingScript : public FakeScript {
	QNCLASS(FreeingScript, FakeScript);

public:
	ScriptInstance *instance_create(Object *p_this) override {
		memdelete(p_this);
		return FakeScript::instance_create(nullptr);
	}
};

TEST_F(ObjectMetaTest, ObjectFreedWhileItsInstanceIsMade) {
	std::vector<std::string> log;
	Ref<FreeingScript> script;
	script.instantiate();
	script->log = &log;
	Mover *mover = memnew(Mover);
	const ObjectID id = mover->get_instance_id();

	// The object is gone when creation returns: the new instance is dropped and nothing touches
	// the freed object.
	mover->set_script(script);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
	EXPECT_EQ(log, (std::vector<std::string>{ "instance", "instance gone" }));
	capture.expect_none();
}

TEST_F(ObjectMetaTest, ScriptsThatCannotAttachAnInstance) {
	struct Case {
		const char *name;
		bool abstract;
		bool editor;
		// What the object has afterwards.
		bool has_instance;
		bool placeholder;
	};
	const Case cases[] = {
		{ "cannot instantiate, game", false, false, false, false },
		{ "cannot instantiate, editor", false, true, true, true },
		{ "abstract", true, true, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Engine engine;
		engine.set_editor_hint(c.editor);
		std::vector<std::string> log;
		Ref<FakeScript> script;
		script.instantiate();
		script->log = &log;
		script->instantiable = false;
		script->abstract = c.abstract;
		script->set_path_cache("res://actor.qn");
		Mover *mover = memnew(Mover);

		mover->set_script(script);
		if (c.abstract) {
			capture.expect_one("set_script", "core/object/object_meta.cpp", "Condition \"s->is_abstract()\" is true.", "Cannot set object script. Script 'res://actor.qn' should not be abstract.");
			EXPECT_TRUE(mover->emitted.empty()) << "a refused script announces nothing";
		} else {
			capture.expect_none();
			EXPECT_EQ(mover->emitted, (std::vector<std::string>{ "property_list_changed", "script_changed" }));
		}
		ScriptInstance *instance = mover->get_script_instance();
		EXPECT_EQ(instance != nullptr, c.has_instance);
		EXPECT_EQ(mover->get_script(), c.has_instance ? Variant(script) : Variant());
		if (instance) {
			EXPECT_EQ(instance->is_placeholder(), c.placeholder);
			EXPECT_EQ(log, std::vector<std::string>{ "placeholder" });
		}
		memdelete(mover);
	}
}

TEST_F(ObjectMetaTest, TranslationWithoutATranslationServer) {
	Mover *mover = memnew(Mover);
	struct Case {
		bool enabled;
		int n;
		const char *plural_result;
	};
	const Case cases[] = {
		{ true, 1, "apple" },
		{ true, 2, "apples" },
		{ false, 0, "apples" },
		{ false, 1, "apple" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.n) + (c.enabled ? " enabled" : " disabled"));
		mover->set_message_translation(c.enabled);
		EXPECT_EQ(mover->can_translate_messages(), c.enabled);
		EXPECT_EQ(mover->tr("apple", "fruit"), "apple");
		EXPECT_EQ(mover->tr_n("apple", "apples", c.n), c.plural_result);
	}
	EXPECT_EQ(mover->get_translation_domain(), StringName());
	mover->set_translation_domain("game");
	EXPECT_EQ(mover->get_translation_domain(), StringName("game"));
	EXPECT_EQ(mover->call("tr", "apple"), Variant("apple"));
	memdelete(mover);
}

TEST_F(ObjectMetaTest, EditorState) {
	Mover *mover = memnew(Mover);
	mover->set_edited(true);
	mover->set_edited(false);
	EXPECT_FALSE(mover->is_edited());
	EXPECT_EQ(mover->get_edited_version(), 2u) << "clearing the flag is an edit too";

	mover->editor_set_section_unfold("physics", true, true);
	EXPECT_TRUE(mover->editor_is_section_unfolded("physics"));
	EXPECT_FALSE(mover->is_edited()) << "initialising does not mark the object edited";
	EXPECT_EQ(mover->get_edited_version(), 2u);

	mover->editor_set_section_unfold("physics", false);
	EXPECT_FALSE(mover->editor_is_section_unfolded("physics"));
	EXPECT_TRUE(mover->is_edited());
	EXPECT_EQ(mover->get_edited_version(), 3u);
	memdelete(mover);
}

} // namespace
