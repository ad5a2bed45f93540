// Tests for Array: sharing, the read-only state, typing, element changes, assignment, equality, hashing, duplication and text forms.
#include "core/variant/array.h"

#include "core/math/transform_2d.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "tests/core/variant/container_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace container_test;

using ArrayTest = ContainerTest;

const char *const READ_ONLY = "Array is in read-only state.";
const char *const READ_ONLY_COND = "Condition \"_p->read_only\" is true.";

Array typed_array(Variant::Type p_type) {
	Array array;
	array.set_typed(p_type, StringName(), Variant());
	return array;
}

// The validator's refusal of a value of the wrong type (printed before the operation's own report).
Report m1(const char *p_operation, const char *p_value_type, const char *p_where, const char *p_type) {
	return { "_internal_validate", "Method/function failed. Returning: false", std::string("Attempted to ") + p_operation + " a variable of type '" + p_value_type + "' into a " + p_where + " of type '" + p_type + "'." };
}

TEST_F(ArrayTest, CopiesShareOneBodyAndDuplicatesDoNot) {
	Array a = { 1, 2 };
	Array b = a;
	b.push_back(3);
	EXPECT_EQ(a.size(), 3);
	EXPECT_TRUE(a.is_same_instance(b));
	EXPECT_EQ(a.id(), b.id());

	Array c = a.duplicate(false);
	c.push_back(4);
	EXPECT_EQ(a.size(), 3);
	EXPECT_FALSE(a.is_same_instance(c));
	EXPECT_EQ(text(c), "[1, 2, 3, 4]");

	// A shallow duplicate shares nested containers; a deep one does not.
	Array nested = { Array{ 1 } };
	Array shallow = nested.duplicate(false);
	Array deep = nested.duplicate(true);
	Array inner = nested[0];
	inner.push_back(2);
	EXPECT_EQ(text(shallow), "[[1, 2]]");
	EXPECT_EQ(text(deep), "[[1]]");
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, ReadOnlyArrayRefusesEveryChangeAndKeepsItsContents) {
	struct Case {
		const char *name;
		std::function<void(Array &)> change;
		Report report;
	};
	const Array other = { 9 };
	const Case cases[] = {
		{ "clear", [](Array &a) { a.clear(); }, { "clear", READ_ONLY_COND, READ_ONLY } },
		{ "push_back", [](Array &a) { a.push_back(4); }, { "push_back", READ_ONLY_COND, READ_ONLY } },
		{ "push_front", [](Array &a) { a.push_front(4); }, { "push_front", READ_ONLY_COND, READ_ONLY } },
		{ "append_array", [&](Array &a) { a.append_array(other); }, { "append_array", READ_ONLY_COND, READ_ONLY } },
		{ "fill", [](Array &a) { a.fill(0); }, { "fill", READ_ONLY_COND, READ_ONLY } },
		{ "erase", [](Array &a) { a.erase(1); }, { "erase", READ_ONLY_COND, READ_ONLY } },
		{ "remove_at", [](Array &a) { a.remove_at(0); }, { "remove_at", READ_ONLY_COND, READ_ONLY } },
		{ "set", [](Array &a) { a.set(0, 7); }, { "set", READ_ONLY_COND, READ_ONLY } },
		{ "sort", [](Array &a) { a.sort(); }, { "sort", READ_ONLY_COND, READ_ONLY } },
		{ "sort_custom", [](Array &a) { a.sort_custom(callable2([](const Variant &x, const Variant &y) { return (int64_t)x > (int64_t)y; })); }, { "sort_custom", READ_ONLY_COND, READ_ONLY } },
		{ "shuffle", [](Array &a) { a.shuffle(); }, { "shuffle", READ_ONLY_COND, READ_ONLY } },
		{ "reverse", [](Array &a) { a.reverse(); }, { "reverse", READ_ONLY_COND, READ_ONLY } },
		{ "set_typed", [](Array &a) { a.set_typed(Variant::INT, StringName(), Variant()); }, { "set_typed", READ_ONLY_COND, READ_ONLY } },
		{ "assign", [&](Array &a) { a.assign(other); }, { "assign", READ_ONLY_COND, READ_ONLY } },
		{ "insert", [](Array &a) { EXPECT_EQ(a.insert(0, 4), ERR_LOCKED); }, { "insert", "Condition \"_p->read_only\" is true. Returning: ERR_LOCKED", READ_ONLY } },
		{ "resize", [](Array &a) { EXPECT_EQ(a.resize(9), ERR_LOCKED); }, { "resize", "Condition \"_p->read_only\" is true. Returning: ERR_LOCKED", READ_ONLY } },
		{ "reserve", [](Array &a) { EXPECT_EQ(a.reserve(9), ERR_LOCKED); }, { "reserve", "Condition \"_p->read_only\" is true. Returning: ERR_LOCKED", READ_ONLY } },
		{ "pop_back", [](Array &a) { EXPECT_EQ(a.pop_back(), Variant()); }, { "pop_back", "Condition \"_p->read_only\" is true. Returning: Variant()", READ_ONLY } },
		{ "pop_front", [](Array &a) { EXPECT_EQ(a.pop_front(), Variant()); }, { "pop_front", "Condition \"_p->read_only\" is true. Returning: Variant()", READ_ONLY } },
		{ "pop_at", [](Array &a) { EXPECT_EQ(a.pop_at(0), Variant()); }, { "pop_at", "Condition \"_p->read_only\" is true. Returning: Variant()", READ_ONLY } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Array array = { 3, 1, 2 };
		Array holder = array;
		holder.make_read_only();
		ASSERT_TRUE(array.is_read_only());
		c.change(array);
		EXPECT_EQ(take(), std::vector<Report>{ c.report });
		EXPECT_EQ(text(array), "[3, 1, 2]");
		EXPECT_FALSE(array.is_typed());
	}
}

TEST_F(ArrayTest, WritesThroughReadOnlyAccessorsReachOnlyTheScratchValue) {
	Array array = { 1, 2 };
	array.make_read_only();
	array[0] = 10;
	EXPECT_EQ(array[0], Variant(1));
	for (Variant &element : array) {
		element = 99;
	}
	EXPECT_EQ(text(array), "[1, 2]");

	// Reads still work, and duplicates start writable.
	EXPECT_EQ(array.front(), Variant(1));
	Array copy = array.duplicate(false);
	EXPECT_FALSE(copy.is_read_only());
	copy.push_back(3);
	EXPECT_EQ(text(copy), "[1, 2, 3]");

	EXPECT_TRUE(Array::create_read_only().is_read_only());
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, TypedArrayConvertsStrictlyAndRefusesTheRest) {
	Array floats = typed_array(Variant::FLOAT);
	floats.push_back(1);
	ASSERT_EQ(floats.size(), 1);
	EXPECT_EQ(floats[0].get_type(), Variant::FLOAT);
	EXPECT_EQ(floats[0], Variant(1.0));
	EXPECT_TRUE(take().empty());

	floats.push_back("x");
	EXPECT_EQ(take(), (std::vector<Report>{ m1("push_back", "String", "TypedArray", "float"), { "push_back", "Condition \"!_p->typed.validate(value, \"push_back\")\" is true.", "" } }));
	EXPECT_EQ(floats.size(), 1);

	// Nil converts strictly only to Object.
	Array ints = typed_array(Variant::INT);
	ints.push_back(Variant());
	EXPECT_EQ(take(), (std::vector<Report>{ m1("push_back", "Nil", "TypedArray", "int"), { "push_back", "Condition \"!_p->typed.validate(value, \"push_back\")\" is true.", "" } }));
	EXPECT_TRUE(ints.is_empty());

	Array objects = typed_array(Variant::OBJECT);
	objects.push_back(Variant());
	EXPECT_EQ(objects.size(), 1);
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, EveryCheckedWriteNamesItsOperation) {
	struct Case {
		const char *word;
		std::function<void(Array &)> write;
		const char *condition;
	};
	const Array strings = { "s" };
	const Case cases[] = {
		{ "push_front", [](Array &a) { a.push_front("s"); }, "Condition \"!_p->typed.validate(value, \"push_front\")\" is true." },
		{ "insert", [](Array &a) { EXPECT_EQ(a.insert(0, "s"), ERR_INVALID_PARAMETER); }, "Condition \"!_p->typed.validate(value, \"insert\")\" is true. Returning: ERR_INVALID_PARAMETER" },
		{ "fill", [](Array &a) { a.fill("s"); }, "Condition \"!_p->typed.validate(value, \"fill\")\" is true." },
		{ "erase", [](Array &a) { a.erase("s"); }, "Condition \"!_p->typed.validate(value, \"erase\")\" is true." },
		{ "set", [](Array &a) { a.set(0, "s"); }, "Condition \"!_p->typed.validate(value, \"set\")\" is true." },
		{ "append_array", [&](Array &a) { a.append_array(strings); }, "Condition \"!_p->typed.validate(write[i], \"append_array\")\" is true." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.word);
		Array ints = typed_array(Variant::INT);
		ints.push_back(5);
		c.write(ints);
		const std::vector<Report> reports = take();
		ASSERT_EQ(reports.size(), 2u);
		EXPECT_EQ(reports[0], m1(c.word, "String", "TypedArray", "int"));
		EXPECT_EQ(reports[1].function, c.word);
		EXPECT_EQ(reports[1].error, c.condition);
		EXPECT_EQ(text(ints), "[5]");
	}
}

TEST_F(ArrayTest, AppendArrayChecksOnlyWhatItMustAndAppendsAllOrNothing) {
	Array floats = typed_array(Variant::FLOAT);
	floats.append_array(Array{ 1, 2.5 });
	EXPECT_EQ(text(floats), "[1.0, 2.5]");
	EXPECT_EQ(floats[0].get_type(), Variant::FLOAT);

	floats.append_array(Array{ 3, "x", 4 });
	EXPECT_EQ(take().size(), 2u);
	EXPECT_EQ(text(floats), "[1.0, 2.5]");

	// Appending an array to itself appends what it held before the call.
	Array self = { 1, 2 };
	self.append_array(self);
	EXPECT_EQ(text(self), "[1, 2, 1, 2]");
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, InsertTakesNegativePositionsFromTheEnd) {
	struct Case {
		int pos;
		Error error;
		const char *result;
	};
	const Case cases[] = {
		{ -1, OK, "[\"a\", \"b\", \"v\", \"c\"]" },
		{ 0, OK, "[\"v\", \"a\", \"b\", \"c\"]" },
		{ 3, OK, "[\"a\", \"b\", \"c\", \"v\"]" },
		{ -3, OK, "[\"v\", \"a\", \"b\", \"c\"]" },
		{ 4, ERR_INVALID_PARAMETER, "[\"a\", \"b\", \"c\"]" },
		{ -4, ERR_INVALID_PARAMETER, "[\"a\", \"b\", \"c\"]" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pos);
		Array array = { "a", "b", "c" };
		EXPECT_EQ(array.insert(c.pos, "v"), c.error);
		EXPECT_EQ(text(array), c.result);
		const std::vector<Report> reports = take();
		if (c.error == OK) {
			EXPECT_TRUE(reports.empty());
		} else {
			ASSERT_EQ(reports.size(), 1u);
			EXPECT_EQ(reports[0].function, "insert");
			const int adjusted = c.pos < 0 ? c.pos + 3 : c.pos;
			EXPECT_EQ(reports[0].error, "Index p_pos = " + std::to_string(adjusted) + " is out of bounds (_p->array.size() + 1 = 4).");
			EXPECT_EQ(reports[0].message, "The calculated index " + std::to_string(adjusted) + " is out of bounds (the array has 3 elements). Leaving the array untouched.");
		}
	}
}

TEST_F(ArrayTest, RemovalsCountNegativePositionsFromTheEnd) {
	Array array = { 1, 2, 3 };
	array.remove_at(-1);
	EXPECT_EQ(text(array), "[1, 2]");
	array.remove_at(2);
	EXPECT_EQ(take(), (std::vector<Report>{ { "remove_at", "Index p_pos = 2 is out of bounds (_p->array.size() = 2).", "The calculated index 2 is out of bounds (the array has 2 elements). Leaving the array untouched." } }));

	array = Array{ 1, 2, 3 };
	EXPECT_EQ(array.pop_at(-1), Variant(3));
	EXPECT_EQ(array.pop_at(5), Variant());
	EXPECT_EQ(take(), (std::vector<Report>{ { "pop_at", "Index p_pos = 5 is out of bounds (_p->array.size() = 2).", "The calculated index 5 is out of bounds (the array has 2 elements). Leaving the array untouched and returning `null`." } }));
	EXPECT_EQ(array.pop_front(), Variant(1));
	EXPECT_EQ(array.pop_back(), Variant(2));

	// An empty array pops nil without a report.
	EXPECT_EQ(array.pop_at(0), Variant());
	EXPECT_EQ(array.pop_back(), Variant());
	EXPECT_EQ(array.pop_front(), Variant());
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, EmptyArrayHasNoFrontBackOrRandomElement) {
	const Array empty;
	const std::function<Variant()> reads[] = { [&] { return empty.front(); }, [&] { return empty.back(); }, [&] { return empty.pick_random(); } };
	const char *const names[] = { "front", "back", "pick_random" };
	for (int i = 0; i < 3; i++) {
		SCOPED_TRACE(names[i]);
		EXPECT_EQ(reads[i](), Variant());
		EXPECT_EQ(take(), (std::vector<Report>{ { names[i], "Condition \"_p->array.is_empty()\" is true. Returning: Variant()", "Can't take value from empty array." } }));
	}
	const Array one = { 7 };
	EXPECT_EQ(one.pick_random(), Variant(7));
}

TEST_F(ArrayTest, ResizeFillsTypedSlotsWithTheTypesDefault) {
	Array transforms = typed_array(Variant::TRANSFORM2D);
	EXPECT_EQ(transforms.resize(3), OK);
	for (int i = 0; i < 3; i++) {
		EXPECT_EQ(transforms[i].get_type(), Variant::TRANSFORM2D);
		EXPECT_EQ((Transform2D)transforms[i], Transform2D());
	}

	for (Variant::Type type : { Variant::OBJECT, Variant::NIL }) {
		Array array = typed_array(type);
		array.resize(3);
		EXPECT_EQ(text(array), "[<null>, <null>, <null>]");
	}

	// Every slot gets a container of its own.
	Array arrays = typed_array(Variant::ARRAY);
	arrays.resize(3);
	Array first = arrays[0];
	first.push_back(1);
	EXPECT_EQ(text(arrays), "[[1], [], []]");

	Array strings = typed_array(Variant::STRING);
	strings.resize(1);
	EXPECT_EQ(text(strings), "[\"\"]");

	Array ints = typed_array(Variant::INT);
	ints.resize(2);
	EXPECT_EQ(text(ints), "[0, 0]");
	ints.resize(1);
	EXPECT_EQ(text(ints), "[0]");
	EXPECT_TRUE(take().empty());

	EXPECT_EQ(ints.resize(-1), ERR_INVALID_PARAMETER);
	EXPECT_EQ(ints.reserve(-1), ERR_INVALID_PARAMETER);
	const std::vector<Report> reports = take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[1].error, "Condition \"p_size < 0\" is true. Returning: ERR_INVALID_PARAMETER");
	EXPECT_EQ(text(ints), "[0]");
}

TEST_F(ArrayTest, SetTypedRefusesInOrder) {
	struct Case {
		const char *name;
		std::function<void(Array &, Array &)> prepare;
		uint32_t type;
		const char *class_name;
		Report report;
	};
	const Case cases[] = {
		{ "not empty", [](Array &a, Array &) { a.push_back(1); }, Variant::INT, "", { "set_typed", "Condition \"_p->array.size() > 0\" is true.", "Type can only be set when array is empty." } },
		{ "two users", [](Array &a, Array &b) { b = a; }, Variant::INT, "", { "set_typed", "Condition \"_p->refcount.get() > 1\" is true.", "Type can only be set when array has no more than one user." } },
		{ "twice", [](Array &a, Array &) { a.set_typed(Variant::FLOAT, StringName(), Variant()); }, Variant::INT, "", { "set_typed", "Condition \"_p->typed.type != Variant::NIL\" is true.", "Type can only be set once." } },
		{ "class name on int", [](Array &, Array &) {}, Variant::INT, "Node", { "set_typed", "Condition \"p_class_name != StringName() && p_type != Variant::OBJECT\" is true.", "Class names can only be set for type OBJECT" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Array array;
		Array other;
		c.prepare(array, other);
		const uint32_t type_before = array.get_typed_builtin();
		array.set_typed(c.type, StringName(c.class_name), Variant());
		EXPECT_EQ(take(), std::vector<Report>{ c.report });
		EXPECT_EQ(array.get_typed_builtin(), type_before);
	}

	Array typed;
	typed.set_typed(Variant::OBJECT, StringName("Node"), Variant());
	EXPECT_TRUE(take().empty());
	const ContainerType type = typed.get_element_type();
	EXPECT_EQ(type.builtin_type, Variant::OBJECT);
	EXPECT_EQ(type.class_name, StringName("Node"));
	EXPECT_EQ(typed.get_typed_class_name(), StringName("Node"));
	EXPECT_TRUE(typed.get_typed_script().is_null());
	Array same;
	same.set_typed(type);
	EXPECT_TRUE(same.is_same_typed(typed));
	EXPECT_FALSE(same.is_same_typed(Array()));
}

TEST_F(ArrayTest, AssignConvertsToTheTargetsTypeOrChangesNothing) {
	Array ints = typed_array(Variant::INT);
	ints.push_back(7);
	ints.assign(Array{ 1, 2.5, "3" });
	EXPECT_EQ(take(), (std::vector<Report>{ { "assign", "Method/function failed.", "Unable to convert array index 2 from \"String\" to \"int\"." } }));
	EXPECT_EQ(text(ints), "[7]");

	ints.assign(Array{ 1, 2.5 });
	EXPECT_EQ(text(ints), "[1, 2]");
	EXPECT_EQ(ints[1].get_type(), Variant::INT);

	// Typed sources convert as a whole when their types convert strictly.
	Array floats = typed_array(Variant::FLOAT);
	floats.push_back(1.5);
	ints.assign(floats);
	EXPECT_EQ(text(ints), "[1]");
	ints.assign(typed_array(Variant::OBJECT));
	Array strings = typed_array(Variant::STRING);
	ints.assign(strings);
	EXPECT_EQ(take(), (std::vector<Report>{
								{ "assign", "Method/function failed.", "Cannot assign contents of \"Array[Object]\" to \"Array[int]\"." },
								{ "assign", "Method/function failed.", "Cannot assign contents of \"Array[String]\" to \"Array[int]\"." },
						}));
	EXPECT_EQ(text(ints), "[1]");
	EXPECT_TRUE(ints.is_typed());

	// An untyped target takes anything, sharing the source's elements until one side writes.
	Array untyped;
	Array holder = untyped;
	untyped.assign(Array{ "a", 1 });
	EXPECT_EQ(text(holder), "[\"a\", 1]");
	EXPECT_FALSE(untyped.is_typed());
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, AssignRefusesAReadOnlyTarget) {
	Array target = { 1 };
	target.make_read_only();
	target.assign(Array{ 2, 3 });
	EXPECT_EQ(take(), (std::vector<Report>{ { "assign", READ_ONLY_COND, READ_ONLY } }));
	EXPECT_EQ(text(target), "[1]");
}

TEST_F(ArrayTest, TypedConstructorKeepsWhatFits) {
	Array converted(Array{ 1, 2 }, Variant::FLOAT, StringName(), Variant());
	EXPECT_EQ(text(converted), "[1.0, 2.0]");
	EXPECT_EQ(converted.get_typed_builtin(), (uint32_t)Variant::FLOAT);

	Array refused(Array{ "x" }, Variant::INT, StringName(), Variant());
	EXPECT_EQ(take().size(), 1u);
	EXPECT_TRUE(refused.is_empty());
	EXPECT_TRUE(refused.is_typed());

	// A refused type leaves the array untyped, and the contents are then taken as they are.
	Array untyped(Array{ "x" }, Variant::INT, StringName("Node"), Variant());
	EXPECT_EQ(take().size(), 1u);
	EXPECT_FALSE(untyped.is_typed());
	EXPECT_EQ(text(untyped), "[\"x\"]");
}

TEST_F(ArrayTest, EqualityAndHashFollowTheContents) {
	EXPECT_TRUE(Array() == Array());
	EXPECT_EQ(Array().hash(), 0xF4627479u);

	const Array a = { 1, Array{ 2 } };
	const Array b = { 1, Array{ 2 } };
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	EXPECT_EQ(a.hash(), b.hash());
	EXPECT_TRUE(Variant(a) == Variant(b));
	EXPECT_FALSE(Variant(a).identity_compare(Variant(b)));
	EXPECT_TRUE(Variant(a).identity_compare(Variant(Array(a))));

	// Type-strict elements: 1 and 1.0 differ.
	EXPECT_FALSE(Array{ 1 } == Array{ 1.0 });
	EXPECT_FALSE(Array{ 1 } == Array({ 1, 2 }));
	EXPECT_TRUE(take().empty());
}

TEST_F(ArrayTest, SelfContainingArrayStopsAtTheRecursionLimit) {
	Array a;
	a.push_back(a);
	Array b;
	b.push_back(b);

	EXPECT_TRUE(a == b);
	EXPECT_EQ(take(), (std::vector<Report>{ { "recursive_equal", "Max recursion reached", "" } }));

	a.hash();
	EXPECT_EQ(take(), (std::vector<Report>{ { "recursive_hash", "Max recursion reached", "" } }));

	Array copy = a.duplicate(true);
	EXPECT_EQ(take(), (std::vector<Report>{ { "recursive_duplicate", "Max recursion reached", "" } }));
	EXPECT_FALSE(copy.is_same_instance(a));

	// The text form nests 101 levels and then gives up, once.
	const std::string form = text(a);
	EXPECT_EQ(take(), (std::vector<Report>{ { "stringify", "Condition \"recursion_count > 100\" is true. Returning: \"[...]\"", "Maximum array recursion reached!" } }));
	EXPECT_EQ(form, std::string(101, '[') + "[...]" + std::string(101, ']'));

	// Break the cycles so that the bodies are freed.
	a.clear();
	b.clear();
	Array level = copy;
	while (!level.is_empty()) {
		Array next = level[0];
		level.clear();
		level = next;
	}
}

TEST_F(ArrayTest, TextFormsQuoteStringsNamesAndPaths) {
	const Array array = { 1, "x", StringName("y"), NodePath("z") };
	EXPECT_EQ(text(array), "[1, \"x\", &\"y\", ^\"z\"]");
	EXPECT_EQ(text(Array()), "[]");
}

TEST_F(ArrayTest, EraseIsTypeStrictWhileSearchesMatchNamesByText) {
	Array array = { StringName("a") };
	array.erase(String("a"));
	EXPECT_EQ(array.size(), 1);
	EXPECT_EQ(array.find(String("a"), 0), 0);
	array.erase(StringName("a"));
	EXPECT_TRUE(array.is_empty());
}

TEST_F(ArrayTest, MutableIterationWritesElementsOfAWritableArray) {
	Array array = { 1, 2 };
	Array shared = array.duplicate(false);
	for (Variant &element : array) {
		element = (int64_t)element * 10;
	}
	EXPECT_EQ(text(array), "[10, 20]");
	// The buffer was unshared before the first write.
	EXPECT_EQ(text(shared), "[1, 2]");
	int sum = 0;
	for (const Variant &element : array.span()) {
		sum += (int)element;
	}
	EXPECT_EQ(sum, 30);
}

} // namespace
