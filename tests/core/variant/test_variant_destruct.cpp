// Tests for the destructor registry: which types have one, and that it releases a raw value once.
#include "core/variant/variant.h"

#include "core/math/color.h"
#include "core/variant/variant_internal.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using V = Variant;

class VariantDestructTest : public VariantRegistryTest {};

TEST_F(VariantDestructTest, ExactlyTheResourceOwningTypesHaveOne) {
	const std::vector<V::Type> owning = {
		V::STRING, V::STRING_NAME, V::NODE_PATH, V::CALLABLE, V::SIGNAL, V::DICTIONARY, V::ARRAY,
		V::PACKED_BYTE_ARRAY, V::PACKED_INT32_ARRAY, V::PACKED_INT64_ARRAY, V::PACKED_FLOAT32_ARRAY,
		V::PACKED_FLOAT64_ARRAY, V::PACKED_STRING_ARRAY, V::PACKED_VECTOR2_ARRAY, V::PACKED_VECTOR3_ARRAY,
		V::PACKED_COLOR_ARRAY, V::PACKED_VECTOR4_ARRAY
	};
	for (int t = 0; t < V::VARIANT_MAX; t++) {
		const V::Type type = V::Type(t);
		SCOPED_TRACE(V::get_type_name(type).utf8().get_data());
		const bool expected = std::find(owning.begin(), owning.end(), type) != owning.end();
		EXPECT_EQ(V::has_destructor(type), expected);
		EXPECT_EQ(V::get_ptr_destructor(type) != nullptr, expected);
	}
}

TEST_F(VariantDestructTest, BadTypesAreReported) {
	ReportCapture catcher;
	EXPECT_FALSE(V::has_destructor(V::VARIANT_MAX));
	EXPECT_EQ(V::get_ptr_destructor(V::Type(-1)), nullptr);
	ASSERT_EQ(catcher.reports.size(), 2u);
	EXPECT_EQ(catcher.reports[0].error, "Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39).");
	EXPECT_EQ(catcher.reports[1].error, "Index p_type = -1 is out of bounds (Variant::VARIANT_MAX = 39).");
}

// A raw copy of p_native made by the pointer constructor "from" its own type (entry 1), then
// destroyed by the registry. A missed release leaks and a double release is a double free, both
// caught by the address sanitizer; the source must survive either way.
template <typename T>
void copy_and_destroy(const T &p_native) {
	const V::Type type = VariantTypeOf<T>;
	SCOPED_TRACE(V::get_type_name(type).utf8().get_data());
	ASSERT_TRUE(V::has_destructor(type));
	alignas(T) unsigned char storage[sizeof(T)];
	const void *args[] = { &p_native };
	V::get_ptr_constructor(type, 1)(storage, args);
	EXPECT_TRUE(*reinterpret_cast<T *>(storage) == p_native);
	V::get_ptr_destructor(type)(storage);
}

TEST_F(VariantDestructTest, ReleasesEachRawValueOnce) {
	const Array array = { 1, "two" };
	Dictionary dictionary;
	dictionary["k"] = PackedStringArray{ "v" };
	copy_and_destroy(String("a string long enough to live on the heap"));
	copy_and_destroy(StringName("destruct_name"));
	copy_and_destroy(NodePath("a/b:c"));
	copy_and_destroy(Callable(ObjectID(), "method"));
	copy_and_destroy(Signal(ObjectID(), "signal"));
	copy_and_destroy(dictionary);
	copy_and_destroy(array);
	copy_and_destroy(PackedByteArray{ 1, 2 });
	copy_and_destroy(PackedInt32Array{ 3 });
	copy_and_destroy(PackedInt64Array{ 4 });
	copy_and_destroy(PackedFloat32Array{ 5 });
	copy_and_destroy(PackedFloat64Array{ 6 });
	copy_and_destroy(PackedStringArray{ "seven" });
	copy_and_destroy(PackedVector2Array{ Vector2(8, 8) });
	copy_and_destroy(PackedVector3Array{ Vector3(9, 9, 9) });
	copy_and_destroy(PackedColorArray{ Color(1, 0, 0) });
	copy_and_destroy(PackedVector4Array{ Vector4(1, 1, 1, 1) });
	EXPECT_EQ(array.size(), 2);
	EXPECT_TRUE(dictionary.has("k"));
}

// Containers and packed arrays built in raw storage hold the only reference to a new body:
// destroying them must free it (a leak otherwise).
TEST_F(VariantDestructTest, ReleasesBodiesBuiltInRawStorage) {
	const PackedInt32Array ints = { 1, 2, 3 };
	alignas(Array) unsigned char array_storage[sizeof(Array)];
	const void *to_array[] = { &ints };
	V::get_ptr_constructor(V::ARRAY, 4)(array_storage, to_array);
	EXPECT_EQ(reinterpret_cast<Array *>(array_storage)->size(), 3);
	V::get_ptr_destructor(V::ARRAY)(array_storage);

	alignas(Dictionary) unsigned char dictionary_storage[sizeof(Dictionary)];
	V::get_ptr_constructor(V::DICTIONARY, 0)(dictionary_storage, nullptr);
	(*reinterpret_cast<Dictionary *>(dictionary_storage))["key"] = "value";
	V::get_ptr_destructor(V::DICTIONARY)(dictionary_storage);
}

} // namespace
