// Tests for the Script resource base: the inspector heading, argument counts, the script-facing methods and script objects' own methods.
#include "core/object/script.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

namespace {

using ScriptTest = ResourceTest;

std::string u8(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST_F(ScriptTest, ClassCategory) {
	struct Case {
		const char *path;
		const char *name;
		const char *title;
	};
	const Case cases[] = {
		{ "", "", "Built-in script" },
		{ "res://level.tscn::FakeScript_1", "", "Built-in script" },
		{ "res://level.tscn::FakeScript_1", "Hero", "Hero (Built-in)" },
		{ "local://3", "Hero", "Hero (Built-in)" },
		{ "res://scripts/actors/hero.qn", "", "hero.qn" },
		{ "res://scripts/actors/hero.qn", "Hero", "Hero" },
	};
	Ref<FakeScript> script;
	script.instantiate();
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.path) + " / " + c.name);
		script->set_path_cache(c.path);
		script->set_name(c.name);
		const PropertyInfo category = script->get_class_category();
		EXPECT_EQ(u8(category.name), c.title);
		EXPECT_EQ(u8(category.hint_string), c.path);
		EXPECT_EQ(category.type, Variant::NIL);
		EXPECT_EQ(category.hint, PROPERTY_HINT_NONE);
		EXPECT_EQ(category.usage, uint32_t(PROPERTY_USAGE_CATEGORY));
		EXPECT_TRUE(category.class_name == StringName());
	}
}

TEST_F(ScriptTest, MethodArgumentCount) {
	Ref<FakeScript> base;
	base.instantiate();
	base->add_method("jump", 2);
	Ref<FakeScript> script;
	script.instantiate();
	script->add_method("run", 1);
	script->add_method("idle", 0);
	script->base = base;

	struct Case {
		const char *method;
		bool valid;
		int count;
	};
	const Case cases[] = {
		{ "run", true, 1 },
		{ "idle", true, 0 },
		// The script's own count does not look at base scripts...
		{ "jump", false, 0 },
		{ "fly", false, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		bool valid = !c.valid;
		EXPECT_EQ(script->get_script_method_argument_count(c.method, &valid), c.count);
		EXPECT_EQ(valid, c.valid);
		EXPECT_EQ(script->get_script_method_argument_count(c.method), c.count);
	}

	// ...but asked as an object, a script answers for its base scripts too.
	bool valid = false;
	EXPECT_EQ(static_cast<Object *>(script.ptr())->get_method_argument_count("jump", &valid), 2);
	EXPECT_TRUE(valid);
	EXPECT_EQ(static_cast<Object *>(script.ptr())->get_method_argument_count("fly", &valid), 0);
	EXPECT_FALSE(valid);
	script->base.unref();
}

TEST_F(ScriptTest, StaticMethodsBelongToTheScriptObject) {
	Ref<FakeScript> script;
	script.instantiate();
	script->static_methods.insert("make");
	const Object *object = script.ptr();
	EXPECT_TRUE(object->has_method("make"));
	EXPECT_FALSE(object->has_method("unmake"));
	EXPECT_TRUE(object->has_method("get_source_code")) << "the class's own methods stay";
}

TEST_F(ScriptTest, ListsAreTypedArraysOfDictionaries) {
	Ref<FakeScript> script;
	script.instantiate();
	for (int filled = 0; filled < 2; filled++) {
		SCOPED_TRACE(filled ? "filled" : "empty");
		if (filled) {
			script->add_method("run", 1);
			script->signals.push_back(MethodInfo("hit"));
			script->properties.push_back(PropertyInfo(Variant::INT, "hp"));
		}
		for (const char *method : { "get_script_property_list", "get_script_method_list", "get_script_signal_list" }) {
			SCOPED_TRACE(method);
			const Variant result = script->call(method);
			ASSERT_EQ(result.get_type(), Variant::ARRAY);
			const Array array = result;
			EXPECT_EQ(array.get_typed_builtin(), uint32_t(Variant::DICTIONARY));
			EXPECT_EQ(array.size(), filled);
			if (filled) {
				EXPECT_EQ(Dictionary(array[0]).get("name", Variant()).get_type(), Variant::STRING);
			}
		}
	}
}

TEST_F(ScriptTest, ScriptFacingMethods) {
	Ref<FakeScript> script;
	script.instantiate();
	std::vector<std::string> log;
	script->log = &log;
	script->constants["SPEED"] = 4;
	script->defaults["hp"] = 10;
	Dictionary config;
	config["jump"] = Dictionary();
	script->rpc_config = config;

	// Reloading without an argument does not keep the state.
	script->call("reload");
	script->call("reload", true);
	EXPECT_EQ(log, (std::vector<std::string>{ "reload:false", "reload:true" }));

	const Dictionary constants = script->call("get_script_constant_map");
	EXPECT_EQ(constants.size(), 1);
	EXPECT_EQ(constants.get(StringName("SPEED"), Variant()), Variant(4));

	EXPECT_EQ(script->call("get_property_default_value", "hp"), Variant(10));
	EXPECT_EQ(script->call("get_property_default_value", "mana").get_type(), Variant::NIL);

	// The configuration handed out is a deep copy.
	Dictionary handed = script->call("get_rpc_config");
	Dictionary inner = handed["jump"];
	inner["mode"] = 1;
	handed["extra"] = 2;
	const Dictionary again = script->call("get_rpc_config");
	EXPECT_EQ(again.size(), 1);
	EXPECT_TRUE(Dictionary(again["jump"]).is_empty());
	capture.expect_none();
}

TEST_F(ScriptTest, SourceCodeIsAPropertyNeitherStoredNorShown) {
	Ref<FakeScript> script;
	script.instantiate();
	bool valid = false;
	script->set("source_code", "extends Object", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(script->get_source_code(), "extends Object");
	EXPECT_EQ(script->get("source_code"), Variant("extends Object"));

	List<PropertyInfo> properties;
	script->get_property_list(&properties);
	bool listed = false;
	for (const PropertyInfo &property : properties) {
		if (property.name == "source_code") {
			listed = true;
			EXPECT_EQ(property.usage, uint32_t(PROPERTY_USAGE_NONE));
		}
	}
	EXPECT_TRUE(listed);
}

TEST_F(ScriptTest, ResourceBehaviourOfScripts) {
	Ref<FakeScript> script;
	script.instantiate();
	EXPECT_FALSE(script->editor_can_reload_from_file());
	EXPECT_TRUE(script->has_ancestry(Object::SCRIPT));
	EXPECT_TRUE(script->has_ancestry(Object::RESOURCE));
	// Nothing can be loaded yet: reloading from the file leaves the script as it was.
	script->set_source_code("pass");
	script->set_path("res://fake.qn");
	script->reload_from_file();
	EXPECT_EQ(script->get_source_code(), "pass");
	script->set_path("");
	capture.expect_none();
}

TEST_F(ScriptTest, ScriptNamesInTextForms) {
	struct Case {
		const char *name;
		const char *global_name;
		const char *path;
		const char *callable;
		const char *signal;
		const char *call_error;
	};
	const Case cases[] = {
		{ "global name first", "Hero", "res://actors/hero.qn", "Gem(Hero)::run", "Gem(hero.qn)::[signal]hit", "'Gem(hero.qn)::run': Method not found" },
		{ "file name without a global name", "", "res://actors/hero.qn", "Gem(hero.qn)::run", "Gem(hero.qn)::[signal]hit", "'Gem(hero.qn)::run': Method not found" },
		{ "built-in script", "", "res://level.tscn::FakeScript_1", "Gem::run", "Gem::[signal]hit", "'Gem::run': Method not found" },
		{ "built-in script with a global name", "Hero", "", "Gem(Hero)::run", "Gem::[signal]hit", "'Gem::run': Method not found" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<FakeScript> script;
		script.instantiate();
		script->global_name = c.global_name;
		script->set_path_cache(c.path);
		Ref<Gem> gem;
		gem.instantiate();
		gem->set_script(script);

		EXPECT_EQ(u8(String(Callable(gem.ptr(), "run"))), c.callable);
		EXPECT_EQ(u8(String(Signal(gem.ptr(), "hit"))), c.signal);
		Callable::CallError error;
		error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		EXPECT_EQ(u8(Variant::get_call_error_text(gem.ptr(), "run", nullptr, 0, error)), c.call_error);
		gem->set_script(Variant());
	}
}

TEST_F(ScriptTest, RegisteredAsAnAbstractClass) {
	ClassDB::register_class<Resource>();
	ClassDB::register_abstract_class<Script>();
	EXPECT_FALSE(ClassDB::can_instantiate("Script"));
	EXPECT_TRUE(ClassDB::is_parent_class("Script", "Resource"));
	EXPECT_TRUE(ClassDB::has_method("Script", "get_source_code"));
	EXPECT_TRUE(ClassDB::has_signal("Resource", "changed"));

	Object *made = ClassDB::instantiate("Resource");
	ASSERT_NE(made, nullptr);
	EXPECT_TRUE(made->has_ancestry(Object::RESOURCE));
	EXPECT_FALSE(made->has_ancestry(Object::SCRIPT));
	// Born with the count no Ref has adopted yet: the first holder takes it.
	Ref<Resource> held = Ref<Resource>(static_cast<Resource *>(made));
	EXPECT_EQ(held->get_reference_count(), 1);
}

} // namespace
