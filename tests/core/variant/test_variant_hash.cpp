// Tests for the structural hash of values: canonical floats, object identity, packed arrays and
// the recursion limit of nested containers.
#include "core/variant/variant.h"

#include "core/templates/hashfuncs.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class VariantHashTest : public VariantRegistryTest {};

TEST_F(VariantHashTest, FloatsHashCanonically) {
	EXPECT_EQ(Variant(0.0).hash(), Variant(-0.0).hash());
	EXPECT_EQ(Variant(std::nan("")).hash(), Variant(-std::nan("7")).hash());
	EXPECT_EQ(Variant(Vector3(-0.0f, 1, 2)).hash(), Variant(Vector3(0.0f, 1, 2)).hash());
	EXPECT_EQ(Variant(PackedFloat64Array{ -0.0 }).hash(), Variant(PackedFloat64Array{ 0.0 }).hash());
	EXPECT_NE(Variant(1.0).hash(), Variant(-1.0).hash());
}

TEST_F(VariantHashTest, EmptyPackedArraysHashToFixedValues) {
	EXPECT_EQ(Variant(PackedByteArray()).hash(), 546098158u);
	EXPECT_EQ(Variant(PackedInt32Array()).hash(), 546098158u);
	EXPECT_EQ(Variant(PackedInt64Array()).hash(), 546098158u);
	EXPECT_EQ(Variant(PackedStringArray()).hash(), 133200997u);
	EXPECT_EQ(Variant(PackedColorArray()).hash(), 133200997u);
	EXPECT_EQ(Variant(PackedVector4Array()).hash(), 133200997u);
}

TEST_F(VariantHashTest, ObjectsHashByTheirAddress) {
	Object object;
	const Variant a = &object, b = &object;
	EXPECT_EQ(a.hash(), b.hash());
	EXPECT_EQ(a.hash(), hash_one_uint64((uint64_t)(uintptr_t)&object));
}

TEST_F(VariantHashTest, SignalsHashTheirNameThenTheirObject) {
	const Signal signal(ObjectID(uint64_t(77)), "changed");
	EXPECT_EQ(Variant(signal).hash(), hash_murmur3_one_64(77, StringName("changed").hash()));
	EXPECT_EQ(Variant(NodePath()).hash(), 0u);
}

// A chain of p_depth arrays, each holding the next; the innermost holds p_leaf.
Array nested_chain(int p_depth, const Variant &p_leaf) {
	Array innermost = { p_leaf };
	Array current = innermost;
	for (int i = 1; i < p_depth; i++) {
		current = Array{ current };
	}
	return current;
}

TEST_F(VariantHashTest, NestedContainersStopAtTheRecursionLimit) {
	{
		// Counts 0 to 100 are inside the limit: every level contributes.
		ReportCapture catcher;
		EXPECT_NE(Variant(nested_chain(101, 5)).hash(), Variant(nested_chain(101, 6)).hash());
		EXPECT_TRUE(catcher.reports.empty());
	}
	{
		// The 102nd level is past the limit: it hashes to 0 whatever it holds, with one report.
		ReportCapture catcher;
		EXPECT_EQ(Variant(nested_chain(102, 5)).hash(), Variant(nested_chain(102, 6)).hash());
		ASSERT_EQ(catcher.reports.size(), 2u);
		EXPECT_EQ(catcher.reports[0].error, "Max recursion reached");
	}
	{
		// Dictionaries pass the count on as well.
		Dictionary inner;
		inner["deep"] = nested_chain(101, 1);
		ReportCapture catcher;
		Variant(inner).hash();
		EXPECT_EQ(catcher.reports.size(), 1u);
	}
}

} // namespace
