// Tests for iteration of iterable values and for duplication (core/variant/variant_setget.cpp).
#include "core/variant/variant.h"

#include "core/math/color.h"

#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/core/variant/variant_test_access.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class VariantIterTest : public VariantRegistryTest {};
class VariantDuplicateTest : public VariantRegistryTest {};

struct Iteration {
	std::vector<Variant> elements;
	bool valid = true;
};

// Runs a script loop over p_value, as the script runtime does, with a guard against endless loops.
Iteration iterate(const Variant &p_value) {
	Iteration out;
	Variant iter;
	bool valid = false;
	for (bool more = p_value.iter_init(iter, valid); more && valid; more = p_value.iter_next(iter, valid)) {
		out.elements.push_back(p_value.iter_get(iter, valid));
		if (!valid || out.elements.size() > 100) {
			break;
		}
	}
	out.valid = valid;
	return out;
}

TEST_F(VariantIterTest, LoopsYieldTheElementsOfEachIterableType) {
	Dictionary dictionary;
	dictionary["b"] = 1;
	dictionary[StringName("a")] = 2;
	dictionary[3] = 3;
	struct Case {
		const char *label;
		Variant value;
		std::vector<Variant> expected;
	};
	const Case cases[] = {
		{ "int counts from 0", 3, { 0, 1, 2 } },
		{ "zero int", 0, {} },
		{ "negative int", -4, {} },
		{ "float counts whole steps below it", 2.5, { 0.0, 1.0, 2.0 } },
		{ "float equal to a step stops before it", 2.0, { 0.0, 1.0 } },
		{ "zero float", 0.0, {} },
		{ "Vector2 range", Vector2(1.5f, 4), { 1.5, 2.5, 3.5 } },
		{ "empty Vector2 range", Vector2(4, 1), {} },
		{ "Vector2i range", Vector2i(2, 5), { 2, 3, 4 } },
		{ "reversed Vector2i range", Vector2i(5, 2), {} },
		{ "Vector3i range with a negative step", Vector3i(10, 0, -3), { 10, 7, 4, 1 } },
		{ "Vector3i step away from the end", Vector3i(0, 10, -1), {} },
		{ "Vector3i zero step", Vector3i(0, 10, 0), {} },
		{ "Vector3i empty range", Vector3i(5, 5, 1), {} },
		{ "Vector3 range", Vector3(0, 1, 0.25f), { 0.0, 0.25, 0.5, 0.75 } },
		{ "Vector3 counting down", Vector3(1, 0, -0.5f), { 1.0, 0.5 } },
		{ "String yields one-character strings", U"h\u00e9y", { "h", U"\u00e9", "y" } },
		{ "empty String", "", {} },
		{ "Dictionary yields its keys in insertion order", dictionary, { "b", StringName("a"), 3 } },
		{ "empty Dictionary", Dictionary(), {} },
		{ "Array", Array{ 1, "two", Vector2() }, { 1, "two", Vector2() } },
		{ "empty Array", Array(), {} },
		{ "packed bytes as ints", PackedByteArray{ 7, 255 }, { 7, 255 } },
		{ "packed int32", PackedInt32Array{ -1, 2 }, { -1, 2 } },
		{ "packed int64", PackedInt64Array{ INT64_MAX }, { INT64_MAX } },
		{ "packed float32 as floats", PackedFloat32Array{ 0.5f }, { 0.5 } },
		{ "packed float64", PackedFloat64Array{ 0.25 }, { 0.25 } },
		{ "packed strings", PackedStringArray{ "x", "y" }, { "x", "y" } },
		{ "packed Vector2", PackedVector2Array{ Vector2(1, 2) }, { Vector2(1, 2) } },
		{ "packed Vector3", PackedVector3Array{ Vector3(1, 2, 3) }, { Vector3(1, 2, 3) } },
		{ "packed Color", PackedColorArray{ Color(1, 0, 0) }, { Color(1, 0, 0) } },
		{ "packed Vector4", PackedVector4Array{ Vector4(1, 2, 3, 4) }, { Vector4(1, 2, 3, 4) } },
		{ "empty packed array", PackedColorArray(), {} },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		const Iteration result = iterate(c.value);
		EXPECT_TRUE(result.valid);
		ASSERT_EQ(result.elements.size(), c.expected.size());
		for (size_t i = 0; i < c.expected.size(); i++) {
			EXPECT_EQ(result.elements[i], c.expected[i]) << "element " << i;
		}
	}
}

TEST_F(VariantIterTest, IteratorsHoldTheTypeOfThePosition) {
	struct Case {
		Variant value;
		Variant::Type iterator_type;
	};
	const Case cases[] = {
		{ 3, Variant::INT }, { 2.5, Variant::FLOAT }, { Vector2(0, 2), Variant::FLOAT }, { Vector2i(0, 2), Variant::INT },
		{ Vector3(0, 2, 1), Variant::FLOAT }, { Vector3i(0, 2, 1), Variant::INT }, { "ab", Variant::INT },
		{ Array{ 1 }, Variant::INT }, { PackedInt64Array{ 1 }, Variant::INT },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(Variant::get_type_name(c.value.get_type()).utf8().get_data());
		Variant iter;
		bool valid = false;
		ASSERT_TRUE(c.value.iter_init(iter, valid));
		EXPECT_TRUE(valid);
		EXPECT_EQ(iter.get_type(), c.iterator_type);
	}
}

TEST_F(VariantIterTest, ValuesThatCannotBeIteratedAreNotValid) {
	const Variant values[] = { Variant(), true, Vector4(0, 3, 1, 0), Color(), StringName("abc"), NodePath("a"), Callable(), Rect2(0, 0, 2, 2), Variant((Object *)nullptr) };
	for (const Variant &value : values) {
		SCOPED_TRACE(Variant::get_type_name(value.get_type()).utf8().get_data());
		ReportCapture catcher;
		Variant iter = 0;
		bool valid = true;
		EXPECT_FALSE(value.iter_init(iter, valid));
		EXPECT_FALSE(valid);
		valid = true;
		EXPECT_FALSE(value.iter_next(iter, valid));
		EXPECT_FALSE(valid);
		valid = true;
		EXPECT_EQ(value.iter_get(iter, valid), Variant());
		EXPECT_FALSE(valid);
		EXPECT_TRUE(catcher.reports.empty());
	}
}

TEST_F(VariantIterTest, OutOfRangeIteratorsOnSequencesAreReported) {
	struct Case {
		Variant value;
		Variant iter;
		const char *message;
	};
	const Case cases[] = {
		{ Array{ 1, 2 }, 2, "iter_get: Index 2 is out of bounds for Array of size 2." },
		{ Array(), -1, "iter_get: Index -1 is out of bounds for Array of size 0." },
		{ PackedByteArray{ 1 }, 5, "iter_get: Index 5 is out of bounds for PackedByteArray of size 1." },
		{ PackedInt64Array{ 1 }, int64_t(1) << 40, "iter_get: Index 1099511627776 is out of bounds for PackedInt64Array of size 1." },
		{ PackedVector4Array(), 0, "iter_get: Index 0 is out of bounds for PackedVector4Array of size 0." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		ReportCapture catcher;
		bool valid = true;
		EXPECT_EQ(c.value.iter_get(c.iter, valid), Variant());
		EXPECT_FALSE(valid);
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, c.message);
	}
	// A string gives what its substring operation gives outside the text.
	bool valid = false;
	EXPECT_EQ(Variant("ab").iter_get(7, valid), Variant(String("ab").substr(7, 1)));
	EXPECT_TRUE(valid);
}

TEST_F(VariantIterTest, ObjectsWithoutAnObjectAreNotIterable) {
	Variant iter;
	bool valid = true;
	const Variant empty_object = (Object *)nullptr;
	EXPECT_FALSE(empty_object.iter_init(iter, valid));
	EXPECT_FALSE(valid);
}

TEST_F(VariantIterTest, DictionaryIteratorFollowsKeyOrderWhileIterating) {
	Dictionary dictionary;
	dictionary["first"] = 1;
	dictionary["second"] = 2;
	const Variant value = dictionary;
	Variant iter;
	bool valid = false;
	ASSERT_TRUE(value.iter_init(iter, valid));
	EXPECT_EQ(value.iter_get(iter, valid), Variant("first"));
	ASSERT_TRUE(value.iter_next(iter, valid));
	EXPECT_EQ(iter, Variant("second"));
	EXPECT_FALSE(value.iter_next(iter, valid));
	EXPECT_TRUE(valid);
}

// --- Duplication ---

TEST_F(VariantDuplicateTest, ShallowCopiesShareNestedContainersAndDeepCopiesDoNot) {
	const Array inner = { 1, 2 };
	Dictionary inner_dictionary;
	inner_dictionary["k"] = inner;
	const Array outer = { inner, inner_dictionary };
	const Variant value = outer;

	const Array shallow = value.duplicate(false);
	EXPECT_FALSE(shallow.is_same_instance(outer));
	EXPECT_TRUE(Array(shallow[0]).is_same_instance(inner));
	EXPECT_TRUE(Dictionary(shallow[1]).is_same_instance(inner_dictionary));

	const Array deep = value.duplicate(true);
	EXPECT_EQ(deep, outer);
	EXPECT_FALSE(Array(deep[0]).is_same_instance(inner));
	const Dictionary deep_dictionary = deep[1];
	EXPECT_FALSE(deep_dictionary.is_same_instance(inner_dictionary));
	EXPECT_FALSE(Array(deep_dictionary["k"]).is_same_instance(inner));

	// The deep copy is independent: writes to it do not reach the source.
	Array(deep[0]).push_back(3);
	EXPECT_EQ(inner.size(), 2);
}

TEST_F(VariantDuplicateTest, DictionariesDuplicateLikeArrays) {
	Dictionary dictionary;
	dictionary["list"] = Array{ 1 };
	const Dictionary shallow = Variant(dictionary).duplicate();
	const Dictionary deep = Variant(dictionary).duplicate(true);
	EXPECT_FALSE(shallow.is_same_instance(dictionary));
	EXPECT_TRUE(Array(shallow["list"]).is_same_instance(Array(dictionary["list"])));
	EXPECT_FALSE(Array(deep["list"]).is_same_instance(Array(dictionary["list"])));
	EXPECT_EQ(deep, dictionary);
}

TEST_F(VariantDuplicateTest, PackedArraysGetAHolderOfTheirOwn) {
	const Variant value = PackedInt32Array{ 1, 2, 3 };
	for (bool deep : { false, true }) {
		SCOPED_TRACE(deep);
		const Variant copy = value.duplicate(deep);
		EXPECT_EQ(copy, value);
		EXPECT_NE(VariantTestAccess::holder(copy), VariantTestAccess::holder(value));
		EXPECT_EQ(VariantTestAccess::holder_count(copy), 1u);
	}
}

TEST_F(VariantDuplicateTest, DeepCopiesGivePackedElementsAHolderOfTheirOwn) {
	const Variant packed = PackedByteArray{ 1 };
	const Array outer = { packed };
	const Array deep = Variant(outer).duplicate(true);
	EXPECT_EQ(deep[0], packed);
	EXPECT_FALSE(deep[0].identity_compare(packed));
	const Array shallow = Variant(outer).duplicate(false);
	EXPECT_TRUE(shallow[0].identity_compare(packed));
}

TEST_F(VariantDuplicateTest, OtherValuesAreCopied) {
	const Variant values[] = { Variant(), 5, "text", StringName("n"), Transform2D(1, 2, 3, 4, 5, 6), Callable(ObjectID(), "m") };
	for (const Variant &value : values) {
		SCOPED_TRACE(Variant::get_type_name(value.get_type()).utf8().get_data());
		EXPECT_EQ(value.duplicate(), value);
		EXPECT_EQ(value.duplicate(true), value);
		EXPECT_EQ(value.duplicate_deep(DEEP_DUPLICATE_ALL), value);
	}
	Object object;
	const Variant object_value = &object;
	EXPECT_EQ((Object *)object_value.duplicate(), &object);
}

TEST_F(VariantDuplicateTest, DeepDuplicationStopsAtTheRecursionLimit) {
	Array self;
	self.push_back(1);
	self.push_back(Variant());
	self[1] = self;
	ReportCapture catcher;
	const Array copy = Variant(self).duplicate(true);
	EXPECT_FALSE(copy.is_same_instance(self));
	ASSERT_FALSE(catcher.reports.empty());
	EXPECT_EQ(catcher.reports[0].message.empty() ? catcher.reports[0].error : catcher.reports[0].message, "Max recursion reached");
	self[1] = Variant(); // Break the cycle, or the bodies keep each other alive.
	// The copy is a chain of nested copies ending in an empty array: cut it as well.
	Array link = copy;
	while (link.size() > 1) {
		Array next = link[1];
		link[1] = Variant();
		link = next;
	}
}

TEST_F(VariantDuplicateTest, DeepDuplicationRejectsAnUnknownMode) {
	ReportCapture catcher;
	EXPECT_EQ(Variant(Array{ 1 }).duplicate_deep(RESOURCE_DEEP_DUPLICATE_MAX), Variant());
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].function, "duplicate_deep");
	EXPECT_EQ(catcher.reports[0].error, "Index p_deep_subresources_mode = 3 is out of bounds (RESOURCE_DEEP_DUPLICATE_MAX = 3).");
}

} // namespace
