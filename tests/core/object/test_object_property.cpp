// Tests for Object's properties by name: the order of the layers in set and get, metadata names, indexed paths, the property list, validation, revert values and static types.
#include "tests/core/object/object_layers_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ObjectPropertyTest = ObjectLayersTest;

// Named like the script resource class: the property list recognises scripts by class name.
class Script : public Object {
	QNCLASS(Script, Object);
};

class ScriptSubclass : public Script {
	QNCLASS(ScriptSubclass, Script);
};

// An extension record whose set and get take the name "ext_value" and log every name asked.
struct PropertyExtension {
	ObjectQNExtension record;
	std::vector<std::string> asked;
	Variant value;

	static PropertyExtension *self(void *p_instance) { return (PropertyExtension *)p_instance; }

	PropertyExtension() {
		record.class_name = StringName("PropertyExt");
		record.set = [](QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionConstVariantPtr p_value) -> QNExtensionBool {
			const StringName &name = *(const StringName *)p_name;
			self(p_instance)->asked.push_back("set:" + U8(name));
			if (name != StringName("ext_value")) {
				return false;
			}
			self(p_instance)->value = *(const Variant *)p_value;
			return true;
		};
		record.get = [](QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret) -> QNExtensionBool {
			const StringName &name = *(const StringName *)p_name;
			self(p_instance)->asked.push_back("get:" + U8(name));
			if (name != StringName("ext_value")) {
				return false;
			}
			*(Variant *)r_ret = self(p_instance)->value;
			return true;
		};
	}
};

TEST_F(ObjectPropertyTest, EachLayerTakesItsNamesAndLaterLayersAreNotAsked) {
	struct Case {
		const char *name;
		Variant value;
		// Who must hold the value afterwards.
		const char *holder;
	};
	const Case cases[] = {
		{ "script_value", 1, "script" },
		// The script takes "speed" before the class database sees it.
		{ "speed", 2, "script" },
		{ "ext_value", 3, "extension" },
		{ "position", Vector2(4, 5), "class" },
		{ "chain_value", 6, "chain" },
		{ "fallback_value", 7, "fallback" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		std::vector<std::string> script_log;
		PropertyExtension extension;
		Mover *mover = memnew(Mover);
		TableScriptInstance *script = memnew(TableScriptInstance(&script_log));
		script->properties.insert(StringName("script_value"), Variant());
		script->properties.insert(StringName("speed"), Variant());
		script->fallback.insert(StringName("fallback_value"), Variant());
		mover->set_script_instance(script);
		mover->_set_extension(&extension.record, &extension);

		bool valid = false;
		mover->set(c.name, c.value, &valid);
		EXPECT_TRUE(valid);
		EXPECT_TRUE(mover->is_edited());
		const std::string holder = c.holder;
		EXPECT_EQ(script->properties.has(StringName(c.name)) && (*script->properties.getptr(StringName(c.name)) == c.value), holder == "script");
		EXPECT_EQ(extension.value == c.value, holder == "extension");
		EXPECT_EQ(script->fallback.has(StringName(c.name)) && (*script->fallback.getptr(StringName(c.name)) == c.value), holder == "fallback");
		if (holder == "script") {
			EXPECT_EQ(extension.asked, std::vector<std::string>()) << "the extension must not be asked";
			EXPECT_EQ(mover->get_speed(), 0) << "the class database must not be reached";
		}

		valid = false;
		EXPECT_EQ(mover->get(c.name, &valid), c.value);
		EXPECT_TRUE(valid);

		// Unhook the extension, which lives on the stack, before deletion.
		mover->_set_extension(nullptr, nullptr);
		memdelete(mover);
	}
	capture.expect_none();
}

TEST_F(ObjectPropertyTest, UnknownNamesAreNotValidAndChangeNothing) {
	Mover *mover = memnew(Mover);
	bool valid = true;
	mover->set("nothing", 1, &valid);
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_EQ(mover->get("nothing", &valid), Variant());
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_EQ(mover->getvar(5, &valid), Variant()) << "only text keys name properties";
	EXPECT_FALSE(valid);
	mover->setvar(5, 1, &valid);
	EXPECT_FALSE(valid);
	mover->setvar(String("speed"), 9, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(mover->getvar(StringName("speed"), &valid), Variant(9));
	EXPECT_TRUE(valid);
	capture.expect_none();
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, MetadataNamesAsProperties) {
	Mover *mover = memnew(Mover);
	bool valid = true;
	EXPECT_EQ(mover->get("metadata/k", &valid), Variant());
	EXPECT_FALSE(valid) << "reading a metadata name before it exists";

	mover->set("metadata/k", 5, &valid);
	EXPECT_TRUE(valid);
	EXPECT_TRUE(mover->has_meta("k"));
	EXPECT_EQ(mover->get_meta("k"), Variant(5));
	EXPECT_EQ(mover->get("metadata/k", &valid), Variant(5));
	EXPECT_TRUE(valid);

	mover->set_meta("k", 6);
	EXPECT_EQ(mover->get("metadata/k"), Variant(6)) << "the property reaches the stored value";
	mover->set("metadata/k", 7);
	EXPECT_EQ(mover->get_meta("k"), Variant(7));

	// An invalid name is reported by the metadata store; the write still counts as handled.
	mover->set("metadata/1bad", 1, &valid);
	EXPECT_TRUE(valid);
	EXPECT_FALSE(mover->has_meta("1bad"));
	capture.expect_one("set_meta", "core/object/object_meta.cpp", "Condition \"!p_name.operator String().is_valid_ascii_identifier()\" is true.", "Invalid metadata identifier: '1bad'.");

	mover->remove_meta("k");
	EXPECT_EQ(mover->get("metadata/k", &valid), Variant());
	EXPECT_FALSE(valid);
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, ScriptNameIsAlwaysKnown) {
	Mover *mover = memnew(Mover);
	bool valid = false;
	EXPECT_EQ(mover->get("script", &valid), Variant());
	EXPECT_TRUE(valid);
	mover->set("script", Variant(), &valid);
	EXPECT_TRUE(valid);
	capture.expect_none();
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, IndexedAccessChangesOnlyTheNamedComponent) {
	Mover *mover = memnew(Mover);
	mover->set_position(Vector2(1, 2));
	bool valid = false;
	mover->set_indexed({ "position", "x" }, 9.0, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(mover->get_position(), Vector2(9, 2));
	EXPECT_EQ(mover->get_indexed({ "position", "y" }, &valid), Variant(2.0));
	EXPECT_TRUE(valid);

	struct Case {
		const char *name;
		Vector<StringName> path;
	};
	const Case failures[] = {
		{ "empty path", {} },
		{ "unknown property", { "nothing", "x" } },
		{ "unknown member", { "position", "w" } },
		{ "member of a member that has none", { "position", "x", "y" } },
	};
	for (const Case &c : failures) {
		SCOPED_TRACE(c.name);
		valid = true;
		mover->set_indexed(c.path, 1.0, &valid);
		EXPECT_FALSE(valid);
		EXPECT_EQ(mover->get_position(), Vector2(9, 2)) << "a failed path leaves the object unchanged";
		valid = true;
		mover->get_indexed(c.path, &valid);
		EXPECT_FALSE(valid);
	}

	// One name is a plain property access.
	mover->set_indexed({ "speed" }, 3, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(mover->get_speed(), 3);

	// The bound forms take the path as a property path: "position:y" and ":position:y" alike.
	mover->call("set_indexed", NodePath("position:y"), 4.0);
	EXPECT_EQ(mover->get_position(), Vector2(9, 4));
	EXPECT_EQ(mover->call("get_indexed", NodePath(":position:y")), Variant(4.0));
	capture.expect_none();
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, PropertyListOrder) {
	Mover *mover = memnew(Mover);
	mover->set_meta("later", 1);
	mover->set_meta("_private", Variant(mover));
	struct Case {
		bool reversed;
		bool with_script;
		std::vector<std::string> expected;
	};
	const Case cases[] = {
		{ false, false, { "Mover", "position", "speed", "chain_value", "script", "metadata/later", "metadata/_private" } },
		{ false, true, { "Mover", "position", "speed", "chain_value", "script", "script_prop", "metadata/later", "metadata/_private" } },
		{ true, true, { "script_prop", "Mover", "position", "speed", "chain_value", "script", "metadata/later", "metadata/_private" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.reversed ? "reversed" : "forward") + (c.with_script ? ", script" : ""));
		if (c.with_script) {
			TableScriptInstance *script = memnew(TableScriptInstance);
			script->property_list.push_back(PropertyInfo(Variant::INT, "script_prop"));
			mover->set_script_instance(script);
		}
		List<PropertyInfo> list;
		mover->get_property_list(&list, c.reversed);
		EXPECT_EQ(names(list), c.expected);
	}

	List<PropertyInfo> list;
	mover->get_property_list(&list);
	for (const PropertyInfo &info : list) {
		if (info.name == "Mover") {
			EXPECT_EQ(info.usage, (uint32_t)PROPERTY_USAGE_CATEGORY);
			EXPECT_EQ(info.hint_string, "Mover");
		} else if (info.name == "script") {
			EXPECT_EQ(info.type, Variant::OBJECT);
			EXPECT_EQ(info.hint, PROPERTY_HINT_RESOURCE_TYPE);
			EXPECT_EQ(info.hint_string, "Script");
			EXPECT_EQ(info.usage, 1048582u);
		} else if (info.name == "metadata/later") {
			EXPECT_EQ(info.type, Variant::INT);
			EXPECT_EQ(info.hint, PROPERTY_HINT_NONE);
			EXPECT_EQ(info.usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
		} else if (info.name == "metadata/_private") {
			EXPECT_EQ(info.type, Variant::OBJECT);
			EXPECT_EQ(info.hint, PROPERTY_HINT_RESOURCE_TYPE);
			EXPECT_EQ(info.hint_string, "Resource");
		}
	}
	mover->remove_meta("_private");
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, OnlyScriptsLackTheScriptEntry) {
	struct Case {
		const char *name;
		Object *object;
		int script_entries;
	};
	const Case cases[] = {
		{ "plain object", memnew(Object), 1 },
		{ "class with properties", memnew(Mover), 1 },
		{ "script", memnew(Script), 0 },
		{ "class derived from a script", memnew(ScriptSubclass), 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		List<PropertyInfo> list;
		c.object->get_property_list(&list);
		const std::vector<std::string> listed = names(list);
		EXPECT_EQ(std::count(listed.begin(), listed.end(), "script"), c.script_entries);
		memdelete(c.object);
	}
}

TEST_F(ObjectPropertyTest, InheritedHandlersRunOnceAndCategoriesFollowTheChain) {
	FastMover *mover = memnew(FastMover);
	List<PropertyInfo> list;
	mover->get_property_list(&list);
	EXPECT_EQ(names(list), (std::vector<std::string>{ "Mover", "position", "speed", "chain_value", "FastMover", "script" }));
	list.clear();
	mover->get_property_list(&list, true);
	EXPECT_EQ(names(list), (std::vector<std::string>{ "FastMover", "Mover", "position", "speed", "chain_value", "script" }));

	bool valid = false;
	mover->set("chain_value", 3, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(mover->get("chain_value"), Variant(3));
	EXPECT_TRUE(mover->property_can_revert("speed"));
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, ValidationAndRevertAskEveryLayer) {
	Mover *mover = memnew(Mover);
	PropertyInfo speed(Variant::INT, "speed");
	mover->validate_property(speed);
	EXPECT_EQ(speed.hint_string, "validated by Mover");

	TableScriptInstance *script = memnew(TableScriptInstance);
	mover->set_script_instance(script);
	PropertyInfo hidden(Variant::INT, "hidden_by_script");
	mover->validate_property(hidden);
	EXPECT_EQ(hidden.usage, (uint32_t)PROPERTY_USAGE_NONE);

	struct Case {
		const char *name;
		bool can_revert;
		Variant revert;
	};
	const Case cases[] = {
		{ "script_revert", true, "from script" },
		{ "speed", true, 10 },
		{ "position", false, Variant() },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(mover->property_can_revert(c.name), c.can_revert);
		EXPECT_EQ(mover->property_get_revert(c.name), c.revert);
	}
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, StaticPropertyTypes) {
	Mover *mover = memnew(Mover);
	TableScriptInstance *script = memnew(TableScriptInstance);
	script->properties.insert(StringName("script_text"), "text");
	script->properties.insert(StringName("script_dict"), Dictionary());
	mover->set_script_instance(script);
	struct Case {
		const char *name;
		Vector<StringName> path;
		bool valid;
		Variant::Type type;
	};
	const Case cases[] = {
		{ "class property", { "position" }, true, Variant::VECTOR2 },
		{ "script property", { "script_text" }, true, Variant::STRING },
		{ "component", { "position", "x" }, true, Variant::FLOAT },
		{ "unknown member", { "position", "q" }, false, Variant::NIL },
		{ "through a dictionary", { "script_dict", "size" }, false, Variant::NIL },
		{ "dictionary itself", { "script_dict" }, true, Variant::DICTIONARY },
		{ "unknown property", { "nothing" }, false, Variant::NIL },
		{ "empty path", {}, false, Variant::NIL },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		bool valid = !c.valid;
		EXPECT_EQ(mover->get_static_property_type_indexed(c.path, &valid), c.type);
		EXPECT_EQ(valid, c.valid);
		if (c.path.size() == 1) {
			valid = !c.valid;
			EXPECT_EQ(mover->get_static_property_type(c.path[0], &valid), c.type) << "one name answers as the plain query";
			EXPECT_EQ(valid, c.valid);
		}
	}
	memdelete(mover);
}

TEST_F(ObjectPropertyTest, InOperatorFindsPropertiesOfEveryLayer) {
	Mover *mover = memnew(Mover);
	mover->set_meta("tag", 1);
	const Variant object = mover;
	const auto in = [&object](const char *p_name) {
		Variant ret;
		bool valid = false;
		Variant::evaluate(Variant::OP_IN, String(p_name), object, ret, valid);
		EXPECT_TRUE(valid) << p_name;
		return ret;
	};
	for (const char *name : { "position", "chain_value", "script", "metadata/tag" }) {
		EXPECT_EQ(in(name), Variant(true)) << name;
	}
	EXPECT_EQ(in("nothing"), Variant(false));
	memdelete(mover);
}

} // namespace
