// Tests for Variant equality, identity, ordering, the String/StringName comparators and hashing.
#include "core/variant/variant.h"

#include "core/object/object.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ordering goes through the operator table: every test runs with the registries filled.
class VariantCompareTest : public NameTableTest {
protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }
};
using VariantCompareObjectTest = FreshObjectDBTest;

TEST(VariantEquality, IsTypeStrict) {
	EXPECT_FALSE(Variant(1) == Variant(1.0));
	EXPECT_TRUE(Variant(1) != Variant(1.0));
	EXPECT_TRUE(Variant(1) < Variant(1.0)) << "type code 2 before 3";
	EXPECT_FALSE(Variant(1.0) < Variant(1));
	EXPECT_FALSE(Variant() == Variant(0));
	EXPECT_TRUE(Variant() == Variant());
}

TEST(VariantEquality, NanFloatsAreEqualAndNotUnequal) {
	const Variant a(NAN);
	const Variant b(std::nan("1"));
	EXPECT_TRUE(a == b);
	// The C++ operator is exactly the negation of ==; the script "!=" keeps IEEE semantics.
	EXPECT_FALSE(a != b);
	EXPECT_FALSE(a.hash_compare(b, 0, false));
	EXPECT_EQ(a.hash(), b.hash());
	EXPECT_TRUE(Variant(0.0) == Variant(-0.0));
	EXPECT_EQ(Variant(0.0).hash(), Variant(-0.0).hash());
}

TEST(VariantEquality, NanComponentsAreAlwaysSame) {
	EXPECT_TRUE(Variant(Vector2(NAN, 0)) == Variant(Vector2(NAN, 0)));
	EXPECT_TRUE(Variant(Color(NAN, 0, 0)) == Variant(Color(NAN, 0, 0)));
	EXPECT_TRUE(Variant(Vector<double>{ NAN }) == Variant(Vector<double>{ NAN }));
	EXPECT_TRUE(Variant(Vector<Vector3>{ Vector3(NAN, 1, 2) }) == Variant(Vector<Vector3>{ Vector3(NAN, 1, 2) }));
	EXPECT_TRUE(Variant(Vector<float>{ NAN }).hash_compare(Variant(Vector<float>{ NAN }), 0, false));
	Transform3D t;
	t.origin.x = NAN;
	EXPECT_TRUE(Variant(t) == Variant(t));
}

TEST(VariantEquality, NanInsideArraysIsNotEqual) {
	const Variant a = Array{ Variant(NAN) };
	const Variant b = Array{ Variant(NAN) };
	EXPECT_FALSE(a == b) << "nested floats compare without the NaN rule";
	EXPECT_TRUE(a == a) << "one storage is equal to itself";
	EXPECT_TRUE(a == Variant(a));
}

TEST(VariantEquality, PerTypeCases) {
	struct Case {
		Variant a;
		Variant b;
		bool equal;
	};
	const Case cases[] = {
		{ Variant(true), Variant(true), true },
		{ Variant(true), Variant(false), false },
		{ Variant(RID::from_uint64(2)), Variant(RID::from_uint64(2)), true },
		{ Variant(RID::from_uint64(2)), Variant(RID::from_uint64(3)), false },
		{ Variant(Vector2i(1, 2)), Variant(Vector2i(1, 2)), true },
		{ Variant(Rect2i(1, 2, 3, 4)), Variant(Rect2i(1, 2, 3, 5)), false },
		{ Variant(Rect2(1, 2, 3, 4)), Variant(Rect2(1, 2, 3, 4)), true },
		{ Variant(Vector<uint8_t>{ 1, 2 }), Variant(Vector<uint8_t>{ 1, 2 }), true },
		{ Variant(Vector<uint8_t>{ 1, 2 }), Variant(Vector<uint8_t>{ 1 }), false },
		{ Variant(Vector<int64_t>{}), Variant(Vector<int64_t>{}), true },
		{ Variant(Vector<String>{ "a" }), Variant(Vector<String>{ "a" }), true },
		{ Variant(Vector<String>{ "a" }), Variant(Vector<String>{ "b" }), false },
		{ Variant(Array{ Variant(1), Variant("x") }), Variant(Array{ Variant(1), Variant("x") }), true },
		{ Variant(Array{ Variant(1) }), Variant(Array{ Variant(1.0) }), false },
		{ Variant(AABB(Vector3(), Vector3(1, 1, 1))), Variant(AABB(Vector3(), Vector3(1, 1, 1))), true },
	};
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal);
		EXPECT_EQ(cases[i].a != cases[i].b, !cases[i].equal);
		if (cases[i].equal) {
			EXPECT_EQ(cases[i].a.hash(), cases[i].b.hash());
		}
	}
}

TEST_F(VariantCompareTest, StringsAndNamesAreDifferentTypesButAlikeForMaps) {
	const Variant text("a");
	const Variant name(StringName("a"));
	EXPECT_FALSE(text == name);
	EXPECT_TRUE(StringLikeVariantComparator::compare(text, name));
	EXPECT_TRUE(StringLikeVariantComparator::compare(name, text));
	EXPECT_FALSE(StringLikeVariantComparator::compare(text, Variant(StringName("b"))));
	EXPECT_FALSE(StringLikeVariantComparator::compare(Variant(1), Variant(1.0)));
	EXPECT_TRUE(StringLikeVariantComparator::compare(Variant(1), Variant(1)));
	EXPECT_EQ(text.hash(), name.hash()) << "one key must land in one bucket";

	Dictionary d;
	d[text] = 1;
	EXPECT_TRUE(d.has(name));
}

TEST_F(VariantCompareTest, StringLikeOrder) {
	struct Case {
		Variant a;
		Variant b;
		bool before;
	};
	const Case cases[] = {
		{ Variant("ab"), Variant(StringName("abc")), true },
		{ Variant(StringName("abc")), Variant("ab"), false },
		{ Variant("b"), Variant("abc"), false },
		{ Variant("a"), Variant("a"), false },
		{ Variant(""), Variant(StringName()), false },
		{ Variant(StringName()), Variant("x"), true },
		{ Variant(U"\U0001F600"), Variant(U"\uFFFF"), false },
		{ Variant(5), Variant("a"), true },
		{ Variant("a"), Variant(5), false },
		{ Variant(2), Variant(5), true },
		{ Variant(5), Variant(2), false },
	};
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(StringLikeVariantOrder::compare(cases[i].a, cases[i].b), cases[i].before);
	}
}

TEST(VariantIdentity, SameStorageOnly) {
	const Array contents = { Variant(1) };
	const Variant a = contents;
	const Variant separate = Array{ Variant(1) };
	EXPECT_TRUE(a == separate);
	EXPECT_FALSE(a.identity_compare(separate));
	const Variant copy = a;
	EXPECT_TRUE(a == copy);
	EXPECT_TRUE(a.identity_compare(copy));

	const Variant bytes(Vector<uint8_t>{ 1, 2 });
	const Variant other_bytes(Vector<uint8_t>{ 1, 2 });
	EXPECT_TRUE(bytes == other_bytes);
	EXPECT_FALSE(bytes.identity_compare(other_bytes));
	EXPECT_TRUE(bytes.identity_compare(Variant(bytes)));

	EXPECT_TRUE(Variant(Vector3(1, 2, 3)).identity_compare(Variant(Vector3(1, 2, 3))));
	EXPECT_FALSE(Variant(1).identity_compare(Variant(1.0)));
	const Dictionary dictionary;
	EXPECT_TRUE(Variant(dictionary).identity_compare(Variant(dictionary)));
	EXPECT_FALSE(Variant(dictionary).identity_compare(Variant(Dictionary())));
}

TEST_F(VariantCompareObjectTest, ObjectsCompareByTheLiveObject) {
	Object *a = memnew(Object);
	Object *b = memnew(Object);
	const Variant va(a);
	const Variant vb(b);
	EXPECT_TRUE(va == Variant(a));
	EXPECT_FALSE(va == vb);
	memdelete(a);
	memdelete(b);
	// Freed objects resolve to null, so they are equal to each other, while identity keeps the id.
	EXPECT_TRUE(va == vb);
	EXPECT_FALSE(va.identity_compare(vb));
	EXPECT_TRUE(va.identity_compare(va));
}

TEST_F(VariantCompareTest, OrderingWithinATypeFollowsTheScriptOperator) {
	struct Case {
		Variant a;
		Variant b;
		bool less;
	};
	const Case cases[] = {
		{ Variant(false), Variant(true), true },
		{ Variant(true), Variant(false), false },
		{ Variant(-3), Variant(2), true },
		{ Variant(2.5), Variant(2.5), false },
		{ Variant(NAN), Variant(1.0), false },
		{ Variant("abc"), Variant("abd"), true },
		{ Variant(Vector2(1, 5)), Variant(Vector2(2, 0)), true },
		{ Variant(Vector3i(1, 2, 3)), Variant(Vector3i(1, 2, 3)), false },
		{ Variant(Vector4i(1, 2, 3, 4)), Variant(Vector4i(1, 2, 3, 5)), true },
		{ Variant(RID::from_uint64(1)), Variant(RID::from_uint64(UINT64_MAX)), true },
		// No "<" cell: false both ways.
		{ Variant(Color(0, 0, 0)), Variant(Color(1, 1, 1)), false },
		{ Variant(Color(1, 1, 1)), Variant(Color(0, 0, 0)), false },
	};
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(cases[i].a < cases[i].b, cases[i].less);
	}
	// Names order by entry identity: a strict order, whichever way round.
	const Variant x(StringName("x")), y(StringName("y"));
	EXPECT_NE(x < y, y < x);
}

TEST(VariantHash, KnownValuesAndEmptyContainers) {
	EXPECT_EQ(Variant().hash(), 0u);
	EXPECT_EQ(Variant(true).hash(), 1u);
	EXPECT_EQ(Variant(5).hash(), hash_one_uint64(5));
	EXPECT_EQ(Variant(RID::from_uint64(5)).hash(), hash_one_uint64(5));
	EXPECT_EQ(Variant(2.5).hash(), hash_murmur3_one_double(2.5));
	EXPECT_EQ(Variant(Vector<uint8_t>()).hash(), 546098158u);
	EXPECT_EQ(Variant(Vector<int32_t>()).hash(), 0x208CCBEEu);
	EXPECT_EQ(Variant(Vector<String>()).hash(), HASH_MURMUR3_SEED);
	EXPECT_EQ(Variant(Vector<Vector2>()).hash(), HASH_MURMUR3_SEED);
	EXPECT_EQ(Variant(Vector<float>()).hash(), hash_murmur3_one_float(0.0f));
	EXPECT_EQ(Variant(Vector<double>()).hash(), hash_murmur3_one_double(0.0));
	EXPECT_EQ(Variant("abc").hash(), String("abc").hash());
	EXPECT_EQ(Variant(Array()).hash(), hash_fmix32(0x4516F40E));
	EXPECT_EQ(Variant(Dictionary()).hash(), hash_fmix32(0x176E7B6D));
}

TEST(VariantHash, DiffersWithContentsAndMatchesEquality) {
	EXPECT_NE(Variant(Vector2(1, 2)).hash(), Variant(Vector2(2, 1)).hash());
	EXPECT_NE(Variant(Vector<uint8_t>{ 1 }).hash(), Variant(Vector<uint8_t>{ 2 }).hash());
	EXPECT_EQ(Variant(Vector2(-0.0f, NAN)).hash(), Variant(Vector2(0.0f, std::nanf("2"))).hash());
	EXPECT_NE(Variant(Array{ Variant(1), Variant(2) }).hash(), Variant(Array{ Variant(2), Variant(1) }).hash());
	const Array nested = { Variant(Array{ Variant(1) }) };
	EXPECT_EQ(Variant(nested).hash(), Variant(Array{ Variant(Array{ Variant(1) }) }).hash());
}

TEST(VariantRecursion, SelfContainingArraysStopAtTheLimit) {
	Array a;
	a.resize(1);
	a[0] = a;
	Array b;
	b.resize(1);
	b[0] = b;
	{
		ReportCapture catcher;
		EXPECT_TRUE(Variant(a) == Variant(b));
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Max recursion reached");
	}
	{
		ReportCapture catcher;
		Variant(a).hash();
		EXPECT_EQ(catcher.reports.size(), 1u);
	}
	// Break the cycles, or the bodies keep each other alive.
	a[0] = Variant();
	b[0] = Variant();
}

} // namespace
