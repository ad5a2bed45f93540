// Tests for Dictionary: sharing, key identity, access, the read-only state, iteration, ordering, equality, hashing, typing, merging and assignment.
#include "core/variant/dictionary.h"

#include "core/math/vector2.h"
#include "core/variant/array.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"

#include "tests/core/variant/container_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace container_test;

using DictionaryTest = ContainerTest;

const char *const READ_ONLY = "Dictionary is in read-only state.";

Dictionary typed_dictionary(Variant::Type p_key_type, Variant::Type p_value_type) {
	Dictionary dictionary;
	dictionary.set_typed(p_key_type, StringName(), Variant(), p_value_type, StringName(), Variant());
	return dictionary;
}

TEST_F(DictionaryTest, CopiesShareOneBodyAndDuplicatesDoNot) {
	Dictionary a;
	Dictionary b = a;
	b["x"] = 1;
	EXPECT_EQ(a.size(), 1);
	EXPECT_EQ(a.get("x", Variant()), Variant(1));
	EXPECT_TRUE(a.is_same_instance(b));
	EXPECT_EQ(a.id(), b.id());

	Dictionary c = a.duplicate(false);
	c["y"] = 2;
	EXPECT_EQ(a.size(), 1);
	EXPECT_FALSE(a.is_same_instance(c));

	// Shallow duplicates share nested containers; deep ones copy them.
	Dictionary nested;
	nested["list"] = Array{ 1 };
	const Dictionary shallow = nested.duplicate(false);
	const Dictionary deep = nested.duplicate(true);
	Array list = nested["list"];
	list.push_back(2);
	EXPECT_EQ(text(shallow), "{ \"list\": [1, 2] }");
	EXPECT_EQ(text(deep), "{ \"list\": [1] }");
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, KeysAreTypeStrictExceptStringsAndNames) {
	Dictionary d;
	d[1] = "int";
	d[1.0] = "float";
	d["1"] = "string";
	EXPECT_EQ(d.size(), 3);

	d[String("a")] = 1;
	d[StringName("a")] = 2;
	EXPECT_EQ(d.size(), 4);
	// The first key and its position stay; the value is replaced.
	EXPECT_EQ(d.get_key_at_index(3).get_type(), Variant::STRING);
	EXPECT_EQ(d.get_value_at_index(3), Variant(2));
	d.set(StringName("a"), 3);
	EXPECT_EQ(d.get_key_at_index(3).get_type(), Variant::STRING);
	EXPECT_EQ(d.get_value_at_index(3), Variant(3));

	// NaN keys can be stored and found again.
	d[NAN] = "nan";
	EXPECT_TRUE(d.has(NAN));
	EXPECT_EQ(d.get(NAN, Variant()), Variant("nan"));
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, TextForms) {
	Dictionary d;
	d["x"] = 1;
	EXPECT_EQ(text(d), "{ \"x\": 1 }");
	EXPECT_EQ(text(Dictionary()), "{  }");
}

TEST_F(DictionaryTest, NanValuesNeverCompareEqual) {
	Dictionary a;
	a["k"] = NAN;
	Dictionary b;
	b["k"] = NAN;
	EXPECT_FALSE(a == b);
	EXPECT_TRUE(a == a);
}

TEST_F(DictionaryTest, EqualityIgnoresOrderButHashingDoesNot) {
	const Dictionary a = { { 1, "x" }, { 2, "y" } };
	const Dictionary b = { { 2, "y" }, { 1, "x" } };
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	EXPECT_NE(a.hash(), b.hash());
	EXPECT_TRUE(Dictionary() == Dictionary());
	EXPECT_EQ(Dictionary().hash(), 0xA0C1B158u);
	EXPECT_EQ(Dictionary(a).hash(), a.duplicate(false).hash());

	const Dictionary c = { { 1, "x" }, { 2, "z" } };
	EXPECT_FALSE(a == c);
	const Dictionary d = { { 1, "x" }, { 3, "y" } };
	EXPECT_FALSE(a == d);
	EXPECT_FALSE(Variant(a).identity_compare(Variant(a.duplicate(false))));
}

TEST_F(DictionaryTest, InitializerRepeatsKeepTheFirstPositionAndTheLastValue) {
	const Dictionary d = { { "a", 1 }, { "b", 2 }, { "a", 3 } };
	EXPECT_EQ(text(d), "{ \"a\": 3, \"b\": 2 }");
}

TEST_F(DictionaryTest, SubscriptInsertsTheValueTypesDefault) {
	Dictionary untyped;
	EXPECT_EQ(untyped["new"], Variant());
	EXPECT_EQ(untyped.size(), 1);

	Dictionary ints = typed_dictionary(Variant::NIL, Variant::INT);
	const Variant inserted = ints["new"];
	EXPECT_EQ(inserted, Variant(0));
	EXPECT_EQ(inserted.get_type(), Variant::INT);

	// set appends new keys and keeps the position of existing ones.
	Dictionary ordered;
	ordered.set("a", 1);
	ordered.set("b", 2);
	ordered.set("a", 3);
	EXPECT_EQ(text(ordered), "{ \"a\": 3, \"b\": 2 }");
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, TypedKeysConvertOrGiveTheFallbackValue) {
	Dictionary d = typed_dictionary(Variant::INT, Variant::STRING);
	d[2.0] = "two";
	EXPECT_EQ(d.get_key_at_index(0).get_type(), Variant::INT);
	EXPECT_TRUE(d.has(2));

	Variant &fallback = d["2"];
	EXPECT_EQ(fallback, Variant(String()));
	fallback = "changed";
	EXPECT_EQ(d.size(), 1);
	EXPECT_EQ(take(), (std::vector<Report>{ { "_internal_validate", "Method/function failed. Returning: false", "Attempted to use `operator[]` a variable of type 'String' into a TypedDictionary.Key of type 'int'." } }));
	// The scratch value is reset on every refusal.
	EXPECT_EQ(d["2"], Variant(String()));
	take();
}

TEST_F(DictionaryTest, TypedSetChecksKeyThenValue) {
	Dictionary d = typed_dictionary(Variant::INT, Variant::STRING);
	EXPECT_FALSE(d.set("k", "x"));
	EXPECT_EQ(take(), (std::vector<Report>{
								{ "_internal_validate", "Method/function failed. Returning: false", "Attempted to set a variable of type 'String' into a TypedDictionary.Key of type 'int'." },
								{ "set", "Condition \"!_p->typed_key.validate(key, \"set\")\" is true. Returning: false", "" },
						}));
	EXPECT_TRUE(d.set(2.0, "y"));
	EXPECT_EQ(d.get(2, Variant()), Variant("y"));
	EXPECT_FALSE(d.set(3, 5));
	EXPECT_EQ(take(), (std::vector<Report>{
								{ "_internal_validate", "Method/function failed. Returning: false", "Attempted to set a variable of type 'int' into a TypedDictionary.Value of type 'String'." },
								{ "set", "Condition \"!_p->typed_value.validate(value, \"set\")\" is true. Returning: false", "" },
						}));
	EXPECT_EQ(d.size(), 1);
}

TEST_F(DictionaryTest, KeyRefusalsOfEveryLookup) {
	struct Case {
		const char *word;
		std::function<void(Dictionary &)> lookup;
		const char *condition;
	};
	const Case cases[] = {
		{ "get_valid", [](Dictionary &d) { EXPECT_EQ(d.get_valid("x"), Variant()); }, "Condition \"!_p->typed_key.validate(key, \"get_valid\")\" is true. Returning: Variant()" },
		{ "get", [](Dictionary &d) { EXPECT_EQ(d.get("x", 9), Variant(9)); }, "Condition \"!_p->typed_key.validate(key, \"get\")\" is true. Returning: p_default" },
		{ "use 'has'", [](Dictionary &d) { EXPECT_FALSE(d.has("x")); }, "Condition \"!_p->typed_key.validate(key, \"use 'has'\")\" is true. Returning: false" },
		{ "use 'has_all'", [](Dictionary &d) { EXPECT_FALSE(d.has_all(Array{ 1, "x" })); }, "Condition \"!_p->typed_key.validate(key, \"use 'has_all'\")\" is true. Returning: false" },
		{ "erase", [](Dictionary &d) { EXPECT_FALSE(d.erase("x")); }, "Condition \"!_p->typed_key.validate(key, \"erase\")\" is true. Returning: false" },
		{ "next", [](Dictionary &d) { const Variant key = "x"; EXPECT_EQ(d.next(&key), nullptr); }, "Condition \"!_p->typed_key.validate(key, \"next\")\" is true. Returning: nullptr" },
		{ "getptr", [](Dictionary &d) { EXPECT_EQ(d.getptr("x"), nullptr); }, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.word);
		Dictionary d = typed_dictionary(Variant::INT, Variant::NIL);
		d[1] = "one";
		c.lookup(d);
		const std::vector<Report> reports = take();
		ASSERT_EQ(reports.size(), c.condition ? 2u : 1u);
		EXPECT_EQ(reports[0].message, std::string("Attempted to ") + c.word + " a variable of type 'String' into a TypedDictionary.Key of type 'int'.");
		if (c.condition) {
			EXPECT_EQ(reports[1].error, c.condition);
		}
		EXPECT_EQ(d.size(), 1);
	}
}

TEST_F(DictionaryTest, ReadOnlyRefusesChangesAndServesScratchValues) {
	struct Case {
		const char *function;
		std::function<void(Dictionary &)> change;
		const char *condition;
	};
	const Case cases[] = {
		{ "set", [](Dictionary &d) { EXPECT_FALSE(d.set("a", 9)); }, "Condition \"_p->read_only\" is true. Returning: false" },
		{ "erase", [](Dictionary &d) { EXPECT_FALSE(d.erase("a")); }, "Condition \"_p->read_only\" is true. Returning: false" },
		{ "clear", [](Dictionary &d) { d.clear(); }, "Condition \"_p->read_only\" is true." },
		{ "sort", [](Dictionary &d) { d.sort(); }, "Condition \"_p->read_only\" is true." },
		{ "reserve", [](Dictionary &d) { d.reserve(100); }, "Condition \"_p->read_only\" is true." },
		{ "merge", [](Dictionary &d) { d.merge(Dictionary({ { "c", 3 } }), true); }, "Condition \"_p->read_only\" is true." },
		{ "set_typed", [](Dictionary &d) { d.set_typed(Variant::INT, StringName(), Variant(), Variant::NIL, StringName(), Variant()); }, "Condition \"_p->read_only\" is true." },
		{ "assign", [](Dictionary &d) { d.assign(Dictionary({ { "c", 3 } })); }, "Condition \"_p->read_only\" is true." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		Dictionary d = { { "b", 2 }, { "a", 1 } };
		Dictionary holder = d;
		holder.make_read_only();
		ASSERT_TRUE(d.is_read_only());
		c.change(d);
		EXPECT_EQ(take(), (std::vector<Report>{ { c.function, c.condition, READ_ONLY } }));
		EXPECT_EQ(text(d), "{ \"b\": 2, \"a\": 1 }");
	}

	Dictionary d = { { "a", 1 } };
	d.make_read_only();
	d["x"] = 5;
	EXPECT_FALSE(d.has("x"));
	EXPECT_EQ(d["y"], Variant());
	d["a"] = 10;
	EXPECT_EQ(d.get("a", Variant()), Variant(1));
	*d.getptr("a") = 11;
	EXPECT_EQ(d.get("a", Variant()), Variant(1));
	EXPECT_EQ(d.get_or_add("z", 7), Variant(7));
	EXPECT_FALSE(d.has("z"));
	EXPECT_EQ(d.get_or_add("a", 7), Variant(1));
	EXPECT_TRUE(take().empty());

	Dictionary copy = d.duplicate(false);
	EXPECT_FALSE(copy.is_read_only());
	EXPECT_TRUE(copy.set("x", 5));
	Dictionary joined = d.merged(Dictionary({ { "b", 2 } }), false);
	EXPECT_FALSE(joined.is_read_only());
	EXPECT_EQ(text(joined), "{ \"a\": 1, \"b\": 2 }");
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, ReadOnlyScratchTakesTheValueTypesDefaultForAbsentKeys) {
	Dictionary d = typed_dictionary(Variant::STRING, Variant::INT);
	d.make_read_only();
	d["x"] = 5;
	EXPECT_EQ(d["other"], Variant(0));
	EXPECT_TRUE(d.is_empty());
}

TEST_F(DictionaryTest, AbsentKeysOfTheConstSubscriptAndOtherReads) {
	const Dictionary d = { { "a", 1 } };
	EXPECT_EQ(d["k"], Variant());
	EXPECT_EQ(take(), (std::vector<Report>{ { "operator[]", "Condition \"!value\" is true. Returning: empty", "Bug: Dictionary::operator[] used when there was no value for the given key \"k\". Please report." } }));

	Dictionary writable = d.duplicate(false);
	EXPECT_FALSE(writable.erase("zz"));
	EXPECT_TRUE(writable.has_all(Array()));
	EXPECT_TRUE(writable.has_all(Array{ "a" }));
	EXPECT_FALSE(writable.has_all(Array{ "a", "b" }));
	EXPECT_EQ(writable.get_valid("zz"), Variant());
	EXPECT_EQ(writable.getptr("zz"), nullptr);
	EXPECT_EQ(writable.get_key_at_index(-1), Variant());
	EXPECT_EQ(writable.get_key_at_index(1), Variant());
	EXPECT_EQ(writable.get_value_at_index(1), Variant());
	EXPECT_EQ(writable.find_key(1), Variant("a"));
	EXPECT_EQ(writable.find_key(1.0), Variant());
	EXPECT_EQ(writable.get_or_add("b", 2), Variant(2));
	EXPECT_EQ(writable.get("b", Variant()), Variant(2));
	EXPECT_TRUE(take().empty());

	Dictionary ints = typed_dictionary(Variant::NIL, Variant::INT);
	EXPECT_EQ(ints.get_or_add("k", "x"), Variant("x"));
	EXPECT_FALSE(ints.has("k"));
	const std::vector<Report> reports = take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[1], (Report{ "get_or_add", "Condition \"!_p->typed_value.validate(value, \"add\")\" is true. Returning: value", "" }));
}

TEST_F(DictionaryTest, ReserveRefusesANegativeCapacity) {
	Dictionary d;
	d.reserve(-1);
	EXPECT_EQ(take(), (std::vector<Report>{ { "reserve", "Condition \"p_new_capacity < 0\" is true.", "New capacity must be non-negative." } }));
	d.reserve(50);
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, NextWalksInInsertionOrder) {
	EXPECT_EQ(Dictionary().next(nullptr), nullptr);

	Dictionary d = { { "a", 1 }, { "b", 2 } };
	const Variant *key = d.next(nullptr);
	ASSERT_NE(key, nullptr);
	EXPECT_EQ(*key, Variant("a"));
	key = d.next(key);
	ASSERT_NE(key, nullptr);
	EXPECT_EQ(*key, Variant("b"));
	EXPECT_EQ(d.next(key), nullptr);
	const Variant absent = "zz";
	EXPECT_EQ(d.next(&absent), nullptr);

	std::string walked;
	for (const KeyValue<Variant, Variant> &E : d) {
		walked += text(E.key) + "=" + text(E.value) + ";";
	}
	EXPECT_EQ(walked, "a=1;b=2;");
	EXPECT_EQ(text(d.values()), "[1, 2]");
	EXPECT_EQ(d.get_key_list().size(), 2u);
}

TEST_F(DictionaryTest, SortOrdersKeysStablyAndKeepsTheirValues) {
	Dictionary d = { { "b", 1 }, { "c", 2 }, { "a", 3 } };
	const Variant *value_of_b = d.getptr("b");
	d.sort();
	// Entries are relinked, not moved: pointers into them stay valid.
	EXPECT_EQ(d.getptr("b"), value_of_b);
	EXPECT_EQ(text(d), "{ \"a\": 3, \"b\": 1, \"c\": 2 }");
	EXPECT_EQ(d.get("b", Variant()), Variant(1));

	// 1 and 1.0 are two keys that neither orders before the other: they keep their order.
	Dictionary numbers = { { 2, "two" }, { 1.0, "float one" }, { 0, "zero" }, { 1, "int one" } };
	numbers.sort();
	EXPECT_EQ(text(numbers), "{ 0: \"zero\", 1.0: \"float one\", 1: \"int one\", 2: \"two\" }");
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, SelfContainingDictionaryStopsAtTheRecursionLimit) {
	Dictionary d;
	d["self"] = d;
	d.hash();
	EXPECT_EQ(take(), (std::vector<Report>{ { "recursive_hash", "Max recursion reached", "" } }));
	EXPECT_TRUE(d == d);
	EXPECT_TRUE(take().empty());

	Dictionary copy = d.duplicate(true);
	EXPECT_EQ(take(), (std::vector<Report>{ { "recursive_duplicate", "Max recursion reached", "" } }));

	// Break the cycles so that the bodies are freed.
	d.clear();
	Dictionary level = copy;
	while (!level.is_empty()) {
		Dictionary next = level["self"];
		level.clear();
		level = next;
	}
}

TEST_F(DictionaryTest, KeysAndValuesAreTypedLikeTheirSide) {
	Dictionary d;
	d.set_typed(Variant::STRING_NAME, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_EQ(d.keys().get_typed_builtin(), (uint32_t)Variant::STRING_NAME);
	EXPECT_TRUE(d.keys().is_empty());
	EXPECT_FALSE(d.values().is_typed());
	d["x"] = 1;
	const Array keys = d.keys();
	EXPECT_EQ(keys[0].get_type(), Variant::STRING_NAME);
}

// --- Typing ---

TEST_F(DictionaryTest, SetTypedRefusesInOrder) {
	struct Case {
		const char *name;
		std::function<void(Dictionary &, Dictionary &)> prepare;
		uint32_t key_type;
		const char *key_class;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "not empty", [](Dictionary &d, Dictionary &) { d[1] = 1; }, Variant::INT, "", "Condition \"_p->variant_map.size() > 0\" is true.", "Type can only be set when dictionary is empty." },
		{ "two users", [](Dictionary &d, Dictionary &other) { other = d; }, Variant::INT, "", "Condition \"_p->refcount.get() > 1\" is true.", "Type can only be set when dictionary has no more than one user." },
		{ "twice", [](Dictionary &d, Dictionary &) { d.set_typed(Variant::FLOAT, StringName(), Variant(), Variant::NIL, StringName(), Variant()); }, Variant::INT, "", "Condition \"_p->typed_key.type != Variant::NIL || _p->typed_value.type != Variant::NIL\" is true.", "Type can only be set once." },
		{ "class name on int", [](Dictionary &, Dictionary &) {}, Variant::INT, "Node", "Condition \"(p_key_class_name != StringName() && p_key_type != Variant::OBJECT) || (p_value_class_name != StringName() && p_value_type != Variant::OBJECT)\" is true.", "Class names can only be set for type OBJECT." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Dictionary d;
		Dictionary other;
		c.prepare(d, other);
		const uint32_t before = d.get_typed_key_builtin();
		d.set_typed(c.key_type, StringName(c.key_class), Variant(), Variant::NIL, StringName(), Variant());
		EXPECT_EQ(take(), (std::vector<Report>{ { "set_typed", c.condition, c.message } }));
		EXPECT_EQ(d.get_typed_key_builtin(), before);
	}

	// Typing both sides as Nil changes nothing that matters: it can still be typed afterwards.
	Dictionary later;
	later.set_typed(Variant::NIL, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	later.set_typed(Variant::INT, StringName(), Variant(), Variant::FLOAT, StringName(), Variant());
	EXPECT_TRUE(take().empty());
	EXPECT_TRUE(later.is_typed_key());
	EXPECT_TRUE(later.is_typed_value());
	EXPECT_EQ(later.get_value_type().builtin_type, Variant::FLOAT);
	EXPECT_STREQ(later.get_key_validator()->where, "TypedDictionary.Key");
	EXPECT_STREQ(later.get_value_validator()->where, "TypedDictionary.Value");

	Dictionary records;
	ContainerType key_type;
	key_type.builtin_type = Variant::OBJECT;
	key_type.class_name = StringName("Node");
	ContainerType value_type;
	value_type.builtin_type = Variant::INT;
	records.set_typed(key_type, value_type);
	EXPECT_EQ(records.get_typed_key_class_name(), StringName("Node"));
	EXPECT_EQ(records.get_typed_value_builtin(), (uint32_t)Variant::INT);
	EXPECT_TRUE(records.get_typed_key_script().is_null());
	EXPECT_FALSE(records.is_same_typed(later));
	EXPECT_TRUE(later.is_same_typed(typed_dictionary(Variant::INT, Variant::FLOAT)));
	EXPECT_TRUE(later.is_same_typed_key(typed_dictionary(Variant::INT, Variant::STRING)));
	EXPECT_FALSE(later.is_same_typed_value(typed_dictionary(Variant::INT, Variant::STRING)));
}

TEST_F(DictionaryTest, MergeStopsAtTheFirstRefusedEntry) {
	Dictionary ints = typed_dictionary(Variant::INT, Variant::NIL);
	const Dictionary source = { { 1, "a" }, { "two", "b" }, { 3, "c" } };
	ints.merge(source, false);
	const std::vector<Report> reports = take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[0].message, "Attempted to merge a variable of type 'String' into a TypedDictionary.Key of type 'int'.");
	EXPECT_EQ(reports[1], (Report{ "merge", "Condition \"!_p->typed_key.validate(key, \"merge\")\" is true.", "" }));
	EXPECT_EQ(text(ints), "{ 1: \"a\" }");
}

TEST_F(DictionaryTest, MergeOverwritesOnlyWhenAsked) {
	const Dictionary other = { { "b", 20 }, { "c", 30 } };
	Dictionary kept = { { "a", 1 }, { "b", 2 } };
	kept.merge(other, false);
	EXPECT_EQ(text(kept), "{ \"a\": 1, \"b\": 2, \"c\": 30 }");

	Dictionary replaced = { { "a", 1 }, { "b", 2 } };
	replaced.merge(other, true);
	EXPECT_EQ(text(replaced), "{ \"a\": 1, \"b\": 20, \"c\": 30 }");

	replaced.merge(replaced, true);
	EXPECT_EQ(replaced.size(), 3);

	const Dictionary joined = kept.merged(other, true);
	EXPECT_EQ(text(joined), "{ \"a\": 1, \"b\": 20, \"c\": 30 }");
	EXPECT_EQ(text(kept), "{ \"a\": 1, \"b\": 2, \"c\": 30 }");
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, AssignConvertsKeysAndValues) {
	Dictionary target = typed_dictionary(Variant::INT, Variant::FLOAT);
	target.assign(Dictionary({ { 1.0, 2 } }));
	EXPECT_EQ(text(target), "{ 1: 2.0 }");
	EXPECT_EQ(target.get_key_at_index(0).get_type(), Variant::INT);
	EXPECT_EQ(target.get_value_at_index(0).get_type(), Variant::FLOAT);

	// Two source keys that convert to one: one entry, the later value.
	Dictionary ints = typed_dictionary(Variant::INT, Variant::NIL);
	ints.assign(Dictionary({ { 1, "a" }, { 1.0, "b" } }));
	EXPECT_EQ(text(ints), "{ 1: \"b\" }");

	// Compatible sides share nothing but take every entry in the source's order.
	Dictionary untyped;
	untyped.assign(Dictionary({ { "x", 1 }, { "y", 2 } }));
	EXPECT_EQ(text(untyped), "{ \"x\": 1, \"y\": 2 }");
	EXPECT_TRUE(take().empty());
}

TEST_F(DictionaryTest, AssignRefusalsLeaveTheContentsIntact) {
	struct Case {
		const char *name;
		Dictionary source;
		Variant::Type key_type;
		Variant::Type value_type;
		Report report;
	};
	const Case cases[] = {
		{ "unconvertible key", Dictionary({ { "a", 1 } }), Variant::INT, Variant::NIL, { "assign", "Method/function failed.", "Unable to convert key from \"String\" to \"int\"." } },
		{ "unconvertible value", Dictionary({ { 1, "a" } }), Variant::INT, Variant::INT, { "assign", "Method/function failed.", "Unable to convert value at key \"1\" from \"String\" to \"int\"." } },
		{ "int keys into Vector2 keys", typed_dictionary(Variant::INT, Variant::NIL), Variant::VECTOR2, Variant::NIL, { "assign", "Method/function failed.", "Cannot assign contents of \"Dictionary[int, Nil]\" to \"Dictionary[Vector2, Nil]." } },
		{ "Object keys into int keys", typed_dictionary(Variant::OBJECT, Variant::NIL), Variant::INT, Variant::NIL, { "assign", "Method/function failed.", "Cannot assign contents of \"Dictionary[Object, Nil]\" to \"Dictionary[int, Nil]\"." } },
		{ "int values into Object values", typed_dictionary(Variant::NIL, Variant::INT), Variant::NIL, Variant::OBJECT, { "assign", "Method/function failed.", "Cannot assign contents of \"Dictionary[Nil, int]\" to \"Dictionary[Nil, Object]\"." } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Dictionary target = typed_dictionary(c.key_type, c.value_type);
		const std::string before = text(target);
		target.assign(c.source);
		EXPECT_EQ(take(), std::vector<Report>{ c.report });
		EXPECT_EQ(text(target), before);
	}

	Dictionary ints = typed_dictionary(Variant::INT, Variant::NIL);
	ints[5] = "kept";
	ints.assign(Dictionary({ { 1, 1 }, { "a", 2 } }));
	EXPECT_EQ(take().size(), 1u);
	EXPECT_EQ(text(ints), "{ 5: \"kept\" }");
}

TEST_F(DictionaryTest, AssignRefusesAReadOnlyTarget) {
	Dictionary target = { { "a", 1 } };
	target.make_read_only();
	target.assign(Dictionary({ { "b", 2 } }));
	EXPECT_EQ(take(), (std::vector<Report>{ { "assign", "Condition \"_p->read_only\" is true.", READ_ONLY } }));
	EXPECT_EQ(text(target), "{ \"a\": 1 }");
}

TEST_F(DictionaryTest, TypedConstructorWithABaseThatDoesNotFitIsEmpty) {
	const Dictionary fits(Dictionary({ { 1.0, 2 } }), Variant::INT, StringName(), Variant(), Variant::FLOAT, StringName(), Variant());
	EXPECT_EQ(text(fits), "{ 1: 2.0 }");

	const Dictionary refused(Dictionary({ { "a", 1 } }), Variant::INT, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_EQ(take(), (std::vector<Report>{ { "assign", "Method/function failed.", "Unable to convert key from \"String\" to \"int\"." } }));
	EXPECT_TRUE(refused.is_empty());
	EXPECT_TRUE(refused.is_typed_key());
}

} // namespace
