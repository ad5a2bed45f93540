// Tests for constants, enums, signals, properties with their accessors and default values in the class database.
#include "core/object/class_db.h"

#include "core/config/engine.h"

#include "tests/core/object/class_db_test_support.h"

#include <gtest/gtest.h>

namespace {

// Properties of every kind: plain, indexed, read-only, write-only, and a default value to read.
class CdbProps : public CdbBase {
	QNCLASS(CdbProps, CdbBase);

public:
	static inline int instances = 0;

	String title = "untitled";
	int64_t hidden = 0;

	CdbProps() { instances++; }

	void set_title(const String &p_title) { title = p_title; }
	String get_title() const { return title; }
	int64_t get_answer() const { return 42; }
	void set_hidden(int64_t p_value) { hidden = p_value; }
	int64_t get_with_arg(int64_t p_value) const { return p_value; }
	void set_two(int64_t, int64_t) {}

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_title", "title"), &CdbProps::set_title);
		ClassDB::bind_method(D_METHOD("get_title"), &CdbProps::get_title);
		ClassDB::bind_method(D_METHOD("get_answer"), &CdbProps::get_answer);
		ClassDB::bind_method(D_METHOD("set_hidden", "value"), &CdbProps::set_hidden);
		ClassDB::bind_method(D_METHOD("get_with_arg", "value"), &CdbProps::get_with_arg);
		ClassDB::bind_method(D_METHOD("set_two", "a", "b"), &CdbProps::set_two);
		ADD_GROUP("Looks", "look_");
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "title"), "set_title", "get_title");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "answer", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "", "get_answer");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "hidden", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_hidden", "");
		ADD_PROPERTYI(PropertyInfo(Variant::INT, "slot_3"), "set_slot", "get_slot", 3);
		ADD_SIGNAL(MethodInfo("title_changed", PropertyInfo(Variant::STRING, "title")));
	}
};

class CdbPropsChild : public CdbProps {
	QNCLASS(CdbPropsChild, CdbProps);
};

class ClassDBPropertyTest : public ClassDBTest {
protected:
	void SetUp() override {
		ClassDBTest::SetUp();
		ClassDB::register_class<CdbProps>();
		ClassDB::register_class<CdbPropsChild>();
		CdbProps::instances = 0;
	}
};

TEST_F(ClassDBPropertyTest, ConstantsAndEnums) {
	ClassDB::bind_integer_constant("CdbProps", "Mode", "MODE_A", 0);
	ClassDB::bind_integer_constant("CdbProps", "Mode", "MODE_B", 1, true);
	EXPECT_TRUE(ClassDB::is_enum_bitfield("CdbProps", "Mode"));
	ClassDB::bind_integer_constant("CdbProps", "Mode", "MODE_C", 2, false);
	EXPECT_FALSE(ClassDB::is_enum_bitfield("CdbProps", "Mode"));

	// "Outer.Inner" files under Inner; "A.B.C" under the middle part.
	ClassDB::bind_integer_constant("CdbProps", "CdbProps.Side", "SIDE_LEFT", 0);
	ClassDB::bind_integer_constant("CdbProps", "A.Middle.C", "DEEP", 5);
	ClassDB::bind_integer_constant("CdbProps", "", "PLAIN", 9);

	List<StringName> constants;
	ClassDB::get_enum_constants("CdbProps", "Mode", &constants);
	EXPECT_EQ(names_of(constants), (std::vector<std::string>{ "MODE_A", "MODE_B", "MODE_C" }));
	EXPECT_TRUE(ClassDB::has_enum("CdbPropsChild", "Side"));
	EXPECT_FALSE(ClassDB::has_enum("CdbPropsChild", "Side", true));
	EXPECT_TRUE(ClassDB::has_enum("CdbProps", "Middle"));
	EXPECT_EQ(ClassDB::get_integer_constant_enum("CdbPropsChild", "MODE_B"), StringName("Mode"));
	EXPECT_TRUE(ClassDB::get_integer_constant_enum("CdbProps", "PLAIN").is_empty());

	List<StringName> enums;
	ClassDB::get_enum_list("CdbProps", &enums);
	EXPECT_EQ(names_of(enums), then_object({ "Mode", "Side", "Middle" }, { "ConnectFlags" }));

	List<String> listed;
	ClassDB::get_integer_constant_list("CdbProps", &listed, true);
	EXPECT_EQ(listed.size(), 6);
	EXPECT_EQ(U8(listed.front()->get()), "MODE_A");

	struct Case {
		const char *cls;
		const char *name;
		int64_t value;
		bool success;
	};
	const Case cases[] = {
		{ "CdbProps", "MODE_A", 0, true },
		{ "CdbProps", "PLAIN", 9, true },
		{ "CdbPropsChild", "DEEP", 5, true },
		{ "CdbProps", "MISSING", 0, false },
		{ "CdbUnregistered", "PLAIN", 0, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		bool success = !c.success;
		EXPECT_EQ(ClassDB::get_integer_constant(c.cls, c.name, &success), c.value);
		EXPECT_EQ(success, c.success);
		EXPECT_EQ(ClassDB::has_integer_constant(c.cls, c.name), c.success);
	}
	EXPECT_EQ(take(), std::vector<std::string>{});

	// A second binding in one class keeps the first value and joins no enum; a derived class may shadow.
	ClassDB::bind_integer_constant("CdbProps", "Other", "PLAIN", 10);
	EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Method/function failed." });
	EXPECT_EQ(ClassDB::get_integer_constant("CdbProps", "PLAIN"), 9);
	EXPECT_FALSE(ClassDB::has_enum("CdbProps", "Other"));
	ClassDB::bind_integer_constant("CdbPropsChild", "", "PLAIN", 11);
	EXPECT_EQ(ClassDB::get_integer_constant("CdbPropsChild", "PLAIN"), 11);
	EXPECT_FALSE(ClassDB::has_integer_constant("CdbPropsChild", "MODE_A", true));

	// Both the class and its ancestor contribute to an enum of one name.
	ClassDB::bind_integer_constant("CdbPropsChild", "Mode", "MODE_D", 3);
	List<StringName> merged;
	ClassDB::get_enum_constants("CdbPropsChild", "Mode", &merged);
	EXPECT_EQ(names_of(merged), (std::vector<std::string>{ "MODE_D", "MODE_A", "MODE_B", "MODE_C" }));
	// A bitfield ancestor makes the enum a bitfield even when the derived one is not.
	ClassDB::bind_integer_constant("CdbProps", "Flags", "FLAG_A", 1, true);
	ClassDB::bind_integer_constant("CdbPropsChild", "Flags", "FLAG_B", 2, false);
	EXPECT_TRUE(ClassDB::is_enum_bitfield("CdbPropsChild", "Flags"));
	EXPECT_FALSE(ClassDB::is_enum_bitfield("CdbPropsChild", "Flags", true));

	ClassDB::bind_integer_constant("CdbUnregistered", "", "X", 1);
	EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Parameter \"type\" is null." });
}

TEST_F(ClassDBPropertyTest, Signals) {
	MethodInfo signal;
	ASSERT_TRUE(ClassDB::get_signal("CdbPropsChild", "title_changed", &signal));
	EXPECT_EQ(signal.arguments.size(), 1);
	EXPECT_TRUE(ClassDB::has_signal("CdbPropsChild", "title_changed"));
	EXPECT_FALSE(ClassDB::has_signal("CdbPropsChild", "title_changed", true));

	// A name an ancestor declares is refused.
	ClassDB::add_signal("CdbPropsChild", MethodInfo("title_changed"));
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].error, "Condition \"check->signal_map.has(sname)\" is true.");
	EXPECT_EQ(capture->reports[0].message, "Class 'CdbPropsChild' already has signal 'title_changed'.");
	capture->reports.clear();

	ClassDB::add_signal("CdbPropsChild", MethodInfo("opened"));
	ClassDB::add_signal("CdbPropsChild", MethodInfo("closed"));
	List<MethodInfo> signals;
	ClassDB::get_signal_list("CdbPropsChild", &signals);
	EXPECT_EQ(names_of(signals), then_object({ "opened", "closed", "title_changed" }, { "script_changed", "property_list_changed" }));
	List<MethodInfo> own;
	ClassDB::get_signal_list("CdbPropsChild", &own, true);
	EXPECT_EQ(own.size(), 2);

	ClassDB::get_signal_list("CdbUnregistered", &own);
	ClassDB::add_signal("CdbUnregistered", MethodInfo("x"));
	EXPECT_EQ(take_conditions(), (std::vector<std::string>{ "Parameter \"type\" is null.", "Parameter \"type\" is null." }));
	EXPECT_FALSE(ClassDB::get_signal("CdbProps", "missing", &signal));
}

TEST_F(ClassDBPropertyTest, PropertyRegistrationAndQueries) {
	List<PropertyInfo> own;
	ClassDB::get_property_list("CdbProps", &own, true);
	EXPECT_EQ(names_of(own), (std::vector<std::string>{ "Looks", "title", "answer", "hidden", "slot_3" }));
	EXPECT_EQ(own.front()->get().usage, uint32_t(PROPERTY_USAGE_GROUP));
	EXPECT_EQ(U8(own.front()->get().hint_string), "look_");

	List<PropertyInfo> all;
	ClassDB::get_property_list("CdbPropsChild", &all);
	EXPECT_EQ(names_of(all), (std::vector<std::string>{ "Looks", "title", "answer", "hidden", "slot_3", "speed" }));

	PropertyInfo info;
	EXPECT_TRUE(ClassDB::get_property_info("CdbPropsChild", "speed", &info));
	EXPECT_EQ(info.type, Variant::INT);
	EXPECT_FALSE(ClassDB::get_property_info("CdbPropsChild", "speed", &info, true));
	EXPECT_FALSE(ClassDB::get_property_info("CdbProps", "Looks", &info));

	bool valid = false;
	EXPECT_EQ(ClassDB::get_property_index("CdbPropsChild", "slot_3", &valid), 3);
	EXPECT_TRUE(valid);
	EXPECT_EQ(ClassDB::get_property_index("CdbPropsChild", "title", &valid), -1);
	EXPECT_TRUE(valid);
	EXPECT_EQ(ClassDB::get_property_index("CdbPropsChild", "nothing", &valid), -1);
	EXPECT_FALSE(valid);
	EXPECT_EQ(ClassDB::get_property_type("CdbPropsChild", "title", &valid), Variant::STRING);
	EXPECT_EQ(ClassDB::get_property_type("CdbPropsChild", "nothing", &valid), Variant::NIL);
	EXPECT_FALSE(valid);
	EXPECT_EQ(ClassDB::get_property_setter("CdbPropsChild", "title"), StringName("set_title"));
	EXPECT_EQ(ClassDB::get_property_getter("CdbPropsChild", "title"), StringName("get_title"));
	EXPECT_TRUE(ClassDB::get_property_setter("CdbPropsChild", "answer").is_empty());
	EXPECT_TRUE(ClassDB::has_property("CdbPropsChild", "speed"));
	EXPECT_FALSE(ClassDB::has_property("CdbPropsChild", "speed", true));
	EXPECT_FALSE(ClassDB::has_property("CdbProps", "Looks"));
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBPropertyTest, PropertyRegistrationRefusals) {
	struct Case {
		const char *what;
		const char *name;
		const char *setter;
		const char *getter;
		int index;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "missing setter", "p1", "set_nothing", "", -1, "Parameter \"mb_set\" is null.", "Invalid setter 'CdbProps::set_nothing' for property 'p1'." },
		{ "setter with two arguments", "p2", "set_two", "", -1, "Condition \"mb_set->get_argument_count() != exp_args\" is true.", "Invalid function for setter 'CdbProps::set_two' for property 'p2'." },
		{ "indexed setter with one argument", "p3", "set_title", "", 0, "Condition \"mb_set->get_argument_count() != exp_args\" is true.", "Invalid function for setter 'CdbProps::set_title' for property 'p3'." },
		{ "missing getter", "p4", "", "get_nothing", -1, "Parameter \"mb_get\" is null.", "Invalid getter 'CdbProps::get_nothing' for property 'p4'." },
		{ "getter with an argument", "p5", "", "get_with_arg", -1, "Condition \"mb_get->get_argument_count() != exp_args\" is true.", "Invalid function for getter 'CdbProps::get_with_arg' for property 'p5'." },
		{ "own property again", "title", "", "get_title", -1, "Condition \"type->property_setget.has(p_pinfo.name)\" is true.", "Object 'CdbProps' already has property 'title'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		ClassDB::add_property("CdbProps", PropertyInfo(Variant::INT, c.name), c.setter, c.getter, c.index);
		ASSERT_EQ(capture->reports.size(), 1u);
		EXPECT_EQ(capture->reports[0].error, c.condition);
		EXPECT_EQ(capture->reports[0].message, c.message);
		capture->reports.clear();
	}
	List<PropertyInfo> own;
	ClassDB::get_property_list("CdbProps", &own, true);
	EXPECT_EQ(own.size(), 5);
	EXPECT_FALSE(ClassDB::classes.getptr("CdbProps")->methods_in_properties.has("set_two"));

	// An ancestor's property name and an ancestor's getter are accepted.
	ClassDB::add_property("CdbPropsChild", PropertyInfo(Variant::STRING, "title"), "", "get_title");
	ClassDB::add_property("CdbPropsChild", PropertyInfo(Variant::INT, "speed_copy"), "", "get_speed");
	EXPECT_EQ(take(), std::vector<std::string>{});
	EXPECT_TRUE(ClassDB::has_property("CdbPropsChild", "title", true));
}

TEST_F(ClassDBPropertyTest, GroupsArraysAndLinkedProperties) {
	ClassDB::add_property_group("CdbPropsChild", "Plain", "plain_");
	ClassDB::add_property_subgroup("CdbPropsChild", "Deep", "deep_", 2);
	ClassDB::add_property_array_count("CdbPropsChild", "Items", "item_count", "set_speed", "get_speed", "item_", PROPERTY_USAGE_EDITOR);
	ClassDB::add_property_array("CdbPropsChild", "items", "item_");

	List<PropertyInfo> own;
	ClassDB::get_property_list("CdbPropsChild", &own, true);
	ASSERT_EQ(own.size(), 4);
	const PropertyInfo expected[] = {
		PropertyInfo(Variant::NIL, "Plain", PROPERTY_HINT_NONE, "plain_", PROPERTY_USAGE_GROUP),
		PropertyInfo(Variant::NIL, "Deep", PROPERTY_HINT_NONE, "deep_,2", PROPERTY_USAGE_SUBGROUP),
		PropertyInfo(Variant::INT, "item_count", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_ARRAY, "Items,item_"),
		PropertyInfo(Variant::NIL, "items", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_ARRAY, "item_"),
	};
	int i = 0;
	for (const PropertyInfo &pi : own) {
		SCOPED_TRACE(i);
		EXPECT_TRUE(pi == expected[i]);
		i++;
	}
	EXPECT_TRUE(ClassDB::has_property("CdbPropsChild", "item_count", true));
	EXPECT_FALSE(ClassDB::has_property("CdbPropsChild", "Plain", true));

	ClassDB::add_linked_property("CdbProps", "title", "answer");
	ClassDB::add_linked_property("CdbProps", "title", "hidden");
	ClassDB::add_linked_property("CdbProps", "title", "nothing");
	EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Condition \"!type->property_map.has(p_linked_property)\" is true." });
	List<StringName> linked;
	ClassDB::get_linked_properties_info("CdbProps", "title", &linked);
	EXPECT_EQ(names_of(linked), (std::vector<std::string>{ "answer", "hidden" }));
	// A derived class that does not repeat the link hides it.
	List<StringName> hidden;
	ClassDB::get_linked_properties_info("CdbPropsChild", "title", &hidden);
	EXPECT_TRUE(hidden.is_empty());
}

TEST_F(ClassDBPropertyTest, SetAndGetThroughTheAccessors) {
	CdbPropsChild *obj = memnew(CdbPropsChild);

	struct SetCase {
		const char *name;
		Variant value;
		bool handled;
		bool valid;
	};
	const SetCase sets[] = {
		{ "title", "hello", true, true },
		{ "speed", 12, true, true },
		{ "slot_3", 77, true, true },
		{ "answer", 1, true, false },
		{ "title", Vector2(), true, false },
		{ "nothing", 1, false, false },
	};
	for (const SetCase &c : sets) {
		SCOPED_TRACE(c.name);
		bool valid = !c.valid;
		EXPECT_EQ(ClassDB::set_property(obj, c.name, c.value, &valid), c.handled);
		if (c.handled) {
			EXPECT_EQ(valid, c.valid);
		} else {
			EXPECT_EQ(valid, !c.valid) << "an unknown property leaves the flag alone";
		}
	}
	EXPECT_EQ(obj->title, "hello");
	EXPECT_EQ(obj->speed, 12);
	EXPECT_EQ(obj->slots[3], 77);

	struct GetCase {
		const char *name;
		bool handled;
		Variant expected;
	};
	const GetCase gets[] = {
		{ "title", true, "hello" },
		{ "speed", true, 12 },
		{ "slot_3", true, 77 },
		{ "answer", true, 42 },
		{ "get_title", true, Callable(obj, "get_title") },
		{ "title_changed", true, Signal(obj, "title_changed") },
		{ "free", true, Callable(obj, "free") },
		{ "nothing", false, "untouched" },
	};
	for (const GetCase &c : gets) {
		SCOPED_TRACE(c.name);
		Variant value = "untouched";
		EXPECT_EQ(ClassDB::get_property(obj, c.name, value), c.handled);
		EXPECT_EQ(value, c.expected);
	}

	// A write-only property answers without touching the value.
	Variant value = "untouched";
	EXPECT_TRUE(ClassDB::get_property(obj, "hidden", value));
	EXPECT_EQ(value, Variant("untouched"));

	ClassDB::bind_integer_constant("CdbProps", "", "LIMIT", 0);
	EXPECT_TRUE(ClassDB::get_property(obj, "LIMIT", value));
	EXPECT_EQ(value, Variant(0));

	EXPECT_FALSE(ClassDB::set_property(nullptr, "title", 1));
	EXPECT_FALSE(ClassDB::get_property(nullptr, "title", value));
	EXPECT_EQ(take_conditions(), (std::vector<std::string>{ "Parameter \"p_object\" is null.", "Parameter \"p_object\" is null." }));
	memdelete(obj);

	// "free" is answered even for an object whose class has no record.
	CdbCounted *unrecorded = memnew(CdbCounted);
	ClassDB::classes.erase("CdbCounted");
	EXPECT_TRUE(ClassDB::get_property(unrecorded, "free", value));
	EXPECT_EQ(value, Variant(Callable(unrecorded, "free")));
	EXPECT_FALSE(ClassDB::get_property(unrecorded, "title", value));
	memdelete(unrecorded);
}

TEST_F(ClassDBPropertyTest, DefaultValuesAreReadOncePerClass) {
	ClassDB::set_property_default_value("CdbProps", "title", "explicit");

	bool valid = false;
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "title", &valid), Variant("explicit"));
	EXPECT_TRUE(valid);
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "speed", &valid), Variant(0));
	EXPECT_TRUE(valid);
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "answer", &valid), Variant(42));
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "hidden", &valid), Variant());
	EXPECT_FALSE(valid) << "a property that is neither stored nor edited has no default";
	EXPECT_EQ(CdbProps::instances, 1);
	EXPECT_EQ(ObjectDB::get_object_count(), 0u);

	// Set after the first read: replaces the stored value.
	ClassDB::set_property_default_value("CdbProps", "speed", 5);
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "speed"), Variant(5));
	EXPECT_EQ(CdbProps::instances, 1);

	// A class that cannot be created keeps only its explicit defaults.
	ClassDB::register_abstract_class<CdbAbstract>();
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbAbstract", "anything", &valid), Variant());
	EXPECT_FALSE(valid);

	ClassDB::cleanup_defaults();
	EXPECT_TRUE(ClassDB::default_values.is_empty());
	EXPECT_TRUE(ClassDB::default_values_cached.is_empty());
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "title"), Variant("untitled"));
	EXPECT_EQ(CdbProps::instances, 2);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBPropertyTest, TheSingletonOfAClassIsReadAndKept) {
	Engine engine;
	CdbProps *single = memnew(CdbProps);
	single->title = "the one";
	engine.add_singleton(Engine::Singleton("CdbProps", single));
	const int instances = CdbProps::instances;

	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "title"), Variant("the one"));
	EXPECT_EQ(CdbProps::instances, instances) << "no instance is made when a singleton exists";
	EXPECT_EQ(ObjectDB::get_instance(single->get_instance_id()), single) << "the singleton is not freed";
	engine.remove_singleton("CdbProps");
	memdelete(single);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBPropertyTest, AnObjectAsDefaultValueIsReported) {
	Object *obj = memnew(Object);
	ClassDB::set_property_default_value("CdbProps", "thing", obj);
	EXPECT_EQ(ClassDB::class_get_default_property_value("CdbProps", "thing"), Variant(obj));
	EXPECT_EQ(take(), std::vector<std::string>{ "Instantiated Object used as default value for CdbProps's \"thing\" property." });
	ClassDB::cleanup_defaults();
	memdelete(obj);
}

} // namespace
