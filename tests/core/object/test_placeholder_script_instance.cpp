// Tests for placeholder script instances: values against defaults, fallback mode, updates, refused calls and destruction.
#include "core/object/placeholder_script_instance.h"

#include "core/config/engine.h"
#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> names(const List<PropertyInfo> &p_list) {
	std::vector<std::string> out;
	for (const PropertyInfo &info : p_list) {
		out.push_back(String(info.name).utf8().get_data());
	}
	return out;
}

// A script declaring "hp" (default 10) and "label" (default "hero") and the constant MAX = 99.
class PlaceholderTest : public ResourceTest {
protected:
	Ref<FakeScript> script;
	std::vector<std::string> log;

	void SetUp() override {
		ResourceTest::SetUp();
		script.instantiate();
		script->log = &log;
		script->defaults["hp"] = 10;
		script->defaults["label"] = "hero";
		script->constants["MAX"] = 99;
	}
	void TearDown() override {
		script.unref();
		ResourceTest::TearDown();
	}

	PlaceHolderScriptInstance *make(Object *p_owner = nullptr) {
		PlaceHolderScriptInstance *placeholder = memnew(PlaceHolderScriptInstance(nullptr, script, p_owner));
		placeholder->update(List<PropertyInfo>(), HashMap<StringName, Variant>());
		return placeholder;
	}
};

TEST_F(PlaceholderTest, ValuesEqualToTheDefaultAreNotKept) {
	PlaceHolderScriptInstance *placeholder = make();
	struct Step {
		Variant value;
		bool stored;
	};
	// Compared by operator evaluation: 10.0 equals the default 10.
	const Step steps[] = {
		{ 25, true },
		{ 10, false },
		{ 10.0, false },
		{ 30, true },
		{ 10.0, false },
	};
	for (const Step &step : steps) {
		SCOPED_TRACE(step.value.stringify().utf8().get_data());
		EXPECT_TRUE(placeholder->set("hp", step.value));
		bool valid = false;
		placeholder->get_property_type("hp", &valid);
		EXPECT_EQ(valid, step.stored);
		Variant value;
		EXPECT_TRUE(placeholder->get("hp", value));
		EXPECT_EQ(value, step.stored ? step.value : Variant(10));
	}

	Variant constant;
	EXPECT_TRUE(placeholder->get("MAX", constant));
	EXPECT_EQ(constant, Variant(99));
	Variant unknown;
	EXPECT_FALSE(placeholder->get("mana", unknown));
	memdelete(placeholder);
}

TEST_F(PlaceholderTest, UndeclaredPropertiesAndFallbackMode) {
	struct Case {
		const char *name;
		bool fallback;
	};
	for (const Case &c : { Case{ "normal", false }, Case{ "fallback", true } }) {
		SCOPED_TRACE(c.name);
		script->fallback = c.fallback;
		PlaceHolderScriptInstance *placeholder = make();

		// set never takes an undeclared name; only fallback mode keeps it through the fallback.
		EXPECT_FALSE(placeholder->set("mana", 5));
		bool valid = true;
		placeholder->property_set_fallback("mana", 5, &valid);
		EXPECT_FALSE(valid) << "left false even when the value was kept";
		placeholder->property_set_fallback("mana", 6, &valid);
		valid = !c.fallback;
		const Variant back = placeholder->property_get_fallback("mana", &valid);
		EXPECT_EQ(valid, c.fallback);
		EXPECT_EQ(back, c.fallback ? Variant(6) : Variant());

		List<PropertyInfo> list;
		placeholder->get_property_list(&list);
		if (c.fallback) {
			ASSERT_EQ(names(list), std::vector<std::string>{ "mana" }) << "described once";
			EXPECT_EQ(list.front()->get().type, Variant::INT);
			EXPECT_EQ(list.front()->get().hint, PROPERTY_HINT_NONE);
			EXPECT_EQ(list.front()->get().usage, 4098u);
			// In fallback mode a declared default is no longer an answer of get.
			Variant value;
			EXPECT_FALSE(placeholder->get("hp", value));
		} else {
			EXPECT_TRUE(list.is_empty());
		}
		memdelete(placeholder);
	}
}

TEST_F(PlaceholderTest, UpdateKeepsReplacesAndDrops) {
	PlaceHolderScriptInstance *placeholder = make();
	ASSERT_TRUE(placeholder->set("hp", 25));
	ASSERT_TRUE(placeholder->set("label", "villain"));
	script->defaults["speed"] = 1.5;
	script->defaults["anything"] = 0.0;
	ASSERT_TRUE(placeholder->set("speed", 3.0));
	ASSERT_TRUE(placeholder->set("anything", 5));
	ASSERT_TRUE(placeholder->set("kept_wrong", 1) == false);

	List<PropertyInfo> properties;
	properties.push_back(PropertyInfo(Variant::NIL, "Stats", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CATEGORY));
	properties.push_back(PropertyInfo(Variant::INT, "hp"));
	properties.push_back(PropertyInfo(Variant::NIL, "Look", PROPERTY_HINT_NONE, "look_", PROPERTY_USAGE_GROUP));
	// "label" is now an int: its stored string is replaced by the value given.
	properties.push_back(PropertyInfo(Variant::INT, "label"));
	// "speed" is now an int, but nothing is given for it: the stored float stays.
	properties.push_back(PropertyInfo(Variant::INT, "speed"));
	// A description of type Nil matches any stored value.
	properties.push_back(PropertyInfo(Variant::NIL, "anything", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT));
	properties.push_back(PropertyInfo(Variant::NIL, "Sub", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_SUBGROUP));
	HashMap<StringName, Variant> given;
	given["hp"] = 11;
	given["label"] = 7;
	given["anything"] = 0.0;
	// A group name is never current, so nothing is stored for it.
	given["Look"] = 1;

	placeholder->update(properties, given);

	struct Expect {
		const char *name;
		Variant value;
	};
	const Expect kept[] = {
		{ "hp", 25 },
		{ "label", 7 },
		{ "speed", 3.0 },
		{ "anything", 5 },
	};
	for (const Expect &e : kept) {
		SCOPED_TRACE(e.name);
		bool valid = false;
		placeholder->get_property_type(e.name, &valid);
		EXPECT_TRUE(valid);
		Variant value;
		placeholder->get(e.name, value);
		EXPECT_EQ(value, e.value);
	}
	bool valid = true;
	placeholder->get_property_type("Look", &valid);
	EXPECT_FALSE(valid);

	List<PropertyInfo> listed;
	placeholder->get_property_list(&listed);
	EXPECT_EQ(names(listed), (std::vector<std::string>{ "Stats", "hp", "Look", "label", "speed", "anything", "Sub" }));

	// Dropped: properties no longer declared, and values now equal to their default.
	List<PropertyInfo> fewer;
	fewer.push_back(PropertyInfo(Variant::INT, "hp"));
	fewer.push_back(PropertyInfo(Variant::INT, "label"));
	script->defaults["label"] = 7;
	placeholder->update(fewer, HashMap<StringName, Variant>());
	for (const char *name : { "label", "speed", "anything" }) {
		SCOPED_TRACE(name);
		placeholder->get_property_type(name, &valid);
		EXPECT_FALSE(valid);
	}
	placeholder->get_property_type("hp", &valid);
	EXPECT_TRUE(valid);
	memdelete(placeholder);
}

TEST_F(PlaceholderTest, UpdateRefreshesConstantsAndTellsTheOwner) {
	Gem *owner = memnew(Gem);
	PlaceHolderScriptInstance *placeholder = make(owner);
	owner->set_script_instance(placeholder);
	owner->emitted.clear();
	script->constants.clear();
	script->constants["MIN"] = 1;

	placeholder->update(List<PropertyInfo>(), HashMap<StringName, Variant>());
	EXPECT_EQ(owner->emitted, std::vector<std::string>{ "property_list_changed" });
	Variant value;
	EXPECT_FALSE(placeholder->get("MAX", value));
	EXPECT_TRUE(placeholder->get("MIN", value));

	// A placeholder that is not the owner's instance keeps quiet.
	PlaceHolderScriptInstance *detached = make(owner);
	owner->emitted.clear();
	detached->update(List<PropertyInfo>(), HashMap<StringName, Variant>());
	EXPECT_TRUE(owner->emitted.empty());
	memdelete(detached);
	memdelete(owner);
}

TEST_F(PlaceholderTest, CallsAreRefused) {
	PlaceHolderScriptInstance *placeholder = make();
	struct Case {
		bool editor;
		const char *text;
	};
	const Case cases[] = {
		{ true, "Attempt to call a method on a placeholder instance. Check if the script is in tool mode." },
		{ false, "Attempt to call a method on a placeholder instance. Probably a bug, please report." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.editor ? "editor" : "game");
		Engine engine;
		engine.set_editor_hint(c.editor);
		Callable::CallError error;
		const Variant result = placeholder->callp("run", nullptr, 0, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INVALID_METHOD);
		EXPECT_EQ(result, Variant(c.text));
	}
	capture.expect_none();
	bool valid = true;
	EXPECT_EQ(placeholder->get_method_argument_count("run", &valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(placeholder->is_placeholder());
	EXPECT_EQ(placeholder->get_rpc_config().get_type(), Variant::NIL);
	memdelete(placeholder);
}

TEST_F(PlaceholderTest, MethodsComeFromTheScriptChain) {
	Ref<FakeScript> base;
	base.instantiate();
	base->add_method("jump", 0);
	script->base = base;
	script->add_method("run", 0);
	PlaceHolderScriptInstance *placeholder = make();

	EXPECT_TRUE(placeholder->has_method("run"));
	EXPECT_TRUE(placeholder->has_method("jump")) << "declared only in the base script";
	EXPECT_FALSE(placeholder->has_method("fly"));
	List<MethodInfo> methods;
	placeholder->get_method_list(&methods);
	EXPECT_EQ(methods.size(), 1);

	script->fallback = true;
	EXPECT_FALSE(placeholder->has_method("run"));
	methods.clear();
	placeholder->get_method_list(&methods);
	EXPECT_TRUE(methods.is_empty());
	memdelete(placeholder);
	script->base.unref();
}

TEST_F(PlaceholderTest, DestructionTellsTheScriptFirst) {
	PlaceHolderScriptInstance *placeholder = make();
	EXPECT_EQ(script->get_reference_count(), 2);
	memdelete(placeholder);
	// The placeholder's own reference was still held when the script heard of it.
	EXPECT_EQ(log, std::vector<std::string>{ "erased:2" });
	EXPECT_EQ(script->get_reference_count(), 1);
}

} // namespace
