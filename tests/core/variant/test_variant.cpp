// Tests for the Variant type model and storage: type names, construction, copying, pools and predicates.
#include "core/variant/variant.h"

#include "core/object/object.h"
#include "core/object/ref_counted.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"
#include "tests/core/variant/variant_test_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using VariantTest = NameTableTest;
using VariantObjectTest = FreshObjectDBTest;

TEST(VariantLayout, IsATypeCodeAndASixteenBytePayload) {
	EXPECT_EQ(sizeof(Variant), 24u);
	EXPECT_EQ(sizeof(Variant::Type), 4u);
	EXPECT_EQ(Variant().get_type(), Variant::NIL);
}

TEST(VariantTypeNames, EveryCodeHasItsNameAndOthersAreEmpty) {
	const char *const names[] = {
		"Nil", "bool", "int", "float", "String", "Vector2", "Vector2i", "Rect2", "Rect2i", "Vector3",
		"Vector3i", "Transform2D", "Vector4", "Vector4i", "Plane", "Quaternion", "AABB", "Basis",
		"Transform3D", "Projection", "Color", "StringName", "NodePath", "RID", "Object", "Callable",
		"Signal", "Dictionary", "Array", "PackedByteArray", "PackedInt32Array", "PackedInt64Array",
		"PackedFloat32Array", "PackedFloat64Array", "PackedStringArray", "PackedVector2Array",
		"PackedVector3Array", "PackedColorArray", "PackedVector4Array"
	};
	static_assert(std::size(names) == Variant::VARIANT_MAX);
	for (int i = 0; i < Variant::VARIANT_MAX; i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(Variant::get_type_name(Variant::Type(i)), names[i]);
		EXPECT_EQ(Variant::get_type_by_name(names[i]), Variant::Type(i));
	}
	for (int code : { 39, 40, 1000, -1 }) {
		SCOPED_TRACE(code);
		EXPECT_EQ(Variant::get_type_name(Variant::Type(code)), "");
	}
}

TEST(VariantTypeNames, LookupIsExactAndCaseSensitive) {
	ReportCapture catcher;
	EXPECT_EQ(Variant::get_type_by_name("int"), Variant::INT);
	EXPECT_EQ(Variant::get_type_by_name("Int"), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_type_by_name(""), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_type_by_name("int "), Variant::VARIANT_MAX);
	EXPECT_TRUE(catcher.reports.empty());
}

TEST(VariantConstruction, IntegersAreWidenedToSixtyFourBits) {
	struct Case {
		Variant value;
		int64_t expected;
	};
	const Case cases[] = {
		{ Variant((unsigned int)4294967295u), 4294967295LL },
		{ Variant((signed char)-1), -1 },
		{ Variant((unsigned char)255), 255 },
		{ Variant((short)-32768), -32768 },
		{ Variant((unsigned short)65535), 65535 },
		{ Variant(-7), -7 },
		{ Variant((long long)INT64_MIN), INT64_MIN },
		{ Variant((int64_t)INT64_MAX), INT64_MAX },
		// A 64-bit unsigned value is stored bit for bit.
		{ Variant((unsigned long long)UINT64_MAX), -1 },
		{ Variant((uint64_t)1 << 63), INT64_MIN },
		{ Variant(ObjectID((uint64_t)7)), 7 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.expected);
		EXPECT_EQ(c.value.get_type(), Variant::INT);
		EXPECT_EQ((int64_t)c.value, c.expected);
	}
}

TEST(VariantConstruction, FloatsAreStoredAsDoubles) {
	const Variant f(0.1f);
	EXPECT_EQ(f.get_type(), Variant::FLOAT);
	// The double nearest the float, not 0.1.
	EXPECT_EQ((double)f, (double)0.1f);
	EXPECT_NE((double)f, 0.1);
	EXPECT_EQ((double)Variant(0.1), 0.1);
}

TEST_F(VariantTest, TextConstructorsTreatNullAsEmpty) {
	const Variant from_null((const char *)nullptr);
	EXPECT_EQ(from_null.get_type(), Variant::STRING);
	EXPECT_EQ(String(from_null), "");
	const Variant from_null32((const char32_t *)nullptr);
	EXPECT_EQ(from_null32.get_type(), Variant::STRING);
	EXPECT_EQ(String(from_null32), "");

	// Bytes are Latin-1: 0xE9 is U+00E9.
	const Variant latin1("caf\xe9");
	EXPECT_EQ(String(latin1).length(), 4);
	EXPECT_EQ(String(latin1)[3], U'\u00e9');
	EXPECT_EQ(String(Variant(U"\U0001F600x")).length(), 2);

	const Variant name(StringName("speed"));
	EXPECT_EQ(name.get_type(), Variant::STRING_NAME);
	EXPECT_EQ(StringName(name), StringName("speed"));
}

TEST_F(VariantTest, EachNativeValueGivesItsType) {
	struct Case {
		Variant value;
		Variant::Type type;
	};
	const Case cases[] = {
		{ Variant(true), Variant::BOOL },
		{ Variant(Vector2(1, 2)), Variant::VECTOR2 },
		{ Variant(Vector2i(1, 2)), Variant::VECTOR2I },
		{ Variant(Rect2(1, 2, 3, 4)), Variant::RECT2 },
		{ Variant(Rect2i(1, 2, 3, 4)), Variant::RECT2I },
		{ Variant(Vector3(1, 2, 3)), Variant::VECTOR3 },
		{ Variant(Vector3i(1, 2, 3)), Variant::VECTOR3I },
		{ Variant(Transform2D()), Variant::TRANSFORM2D },
		{ Variant(Vector4(1, 2, 3, 4)), Variant::VECTOR4 },
		{ Variant(Vector4i(1, 2, 3, 4)), Variant::VECTOR4I },
		{ Variant(Plane(0, 1, 0, 2)), Variant::PLANE },
		{ Variant(Quaternion()), Variant::QUATERNION },
		{ Variant(AABB()), Variant::AABB },
		{ Variant(Basis()), Variant::BASIS },
		{ Variant(Transform3D()), Variant::TRANSFORM3D },
		{ Variant(Projection()), Variant::PROJECTION },
		{ Variant(Color(1, 0, 0)), Variant::COLOR },
		{ Variant(NodePath("a/b")), Variant::NODE_PATH },
		{ Variant(RID::from_uint64(5)), Variant::RID },
		{ Variant((const Object *)nullptr), Variant::OBJECT },
		{ Variant(Callable()), Variant::CALLABLE },
		{ Variant(Signal()), Variant::SIGNAL },
		{ Variant(Dictionary()), Variant::DICTIONARY },
		{ Variant(Array()), Variant::ARRAY },
		{ Variant({ Variant(1), Variant("x") }), Variant::ARRAY },
		{ Variant(Vector<uint8_t>()), Variant::PACKED_BYTE_ARRAY },
		{ Variant(Vector<int32_t>()), Variant::PACKED_INT32_ARRAY },
		{ Variant(Vector<int64_t>()), Variant::PACKED_INT64_ARRAY },
		{ Variant(Vector<float>()), Variant::PACKED_FLOAT32_ARRAY },
		{ Variant(Vector<double>()), Variant::PACKED_FLOAT64_ARRAY },
		{ Variant(Vector<String>()), Variant::PACKED_STRING_ARRAY },
		{ Variant(Vector<Vector2>()), Variant::PACKED_VECTOR2_ARRAY },
		{ Variant(Vector<Vector3>()), Variant::PACKED_VECTOR3_ARRAY },
		{ Variant(Vector<Color>()), Variant::PACKED_COLOR_ARRAY },
		{ Variant(Vector<Vector4>()), Variant::PACKED_VECTOR4_ARRAY },
		{ Variant(Vector<RID>{ RID::from_uint64(1) }), Variant::ARRAY },
		{ Variant(Vector<Plane>{ Plane() }), Variant::ARRAY },
		{ Variant(Vector<Variant>{ Variant(1) }), Variant::ARRAY },
		{ Variant(Vector<StringName>{ StringName("n") }), Variant::PACKED_STRING_ARRAY },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(U8(Variant::get_type_name(c.type)));
		EXPECT_EQ(c.value.get_type(), c.type);
	}
}

TEST(VariantConstruction, InlineValuesLeaveTheRestOfThePayloadZero) {
	const Variant b(true);
	EXPECT_EQ(VariantTestAccess::word(b, 0), 1u);
	EXPECT_EQ(VariantTestAccess::word(b, 1), 0u);
	const Variant v(Vector3(1, 2, 3));
	EXPECT_EQ(VariantTestAccess::word(v, 1) >> 32, 0u);
	// A value reused for a smaller type keeps the promise too.
	Variant w(Vector4(1, 2, 3, 4));
	w = Variant(false);
	EXPECT_EQ(VariantTestAccess::word(w, 0), 0u);
	EXPECT_EQ(VariantTestAccess::word(w, 1), 0u);
}

TEST(VariantConstruction, FacesBecomeTheirVerticesFaceAfterFace) {
	const Vector<Face3> faces = {
		Face3(Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)),
		Face3(Vector3(4, 0, 0), Vector3(5, 0, 0), Vector3(6, 0, 0)),
	};
	const Variant v(faces);
	ASSERT_EQ(v.get_type(), Variant::PACKED_VECTOR3_ARRAY);
	const Vector<Vector3> vertices = v;
	ASSERT_EQ(vertices.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(vertices[i], Vector3(i + 1, 0, 0));
	}
	EXPECT_EQ(Variant(Vector<Face3>()).get_type(), Variant::PACKED_VECTOR3_ARRAY);
}

TEST(VariantConstruction, PackedArraysShareTheVectorBuffer) {
	Vector<int32_t> source = { 1, 2, 3 };
	const Variant v(source);
	const Vector<int32_t> back = v;
	EXPECT_EQ(back.ptr(), source.ptr()) << "no copy on the way in or out";
	source.write[0] = 9; // Copy-on-write: the value keeps its elements.
	const Vector<int32_t> after = v;
	EXPECT_EQ(after[0], 1);
}

TEST(VariantCopy, PackedArrayCopiesShareOneHolderAndFreeItOnce) {
	Variant *a = new Variant(Vector<int32_t>{ 1, 2 });
	Variant::PackedArrayRefBase *holder = VariantTestAccess::holder(*a);
	EXPECT_EQ(VariantTestAccess::holder_count(*a), 1u);
	Variant *b = new Variant(*a);
	EXPECT_EQ(VariantTestAccess::holder(*b), holder);
	EXPECT_EQ(VariantTestAccess::holder_count(*a), 2u);
	delete a;
	EXPECT_EQ(VariantTestAccess::holder_count(*b), 1u);
	delete b; // The sanitizer reports a double free or a leak if the count is wrong.
}

TEST(VariantCopy, CopiesOnManyThreadsKeepTheCountsRight) {
	const Variant shared(Vector<int32_t>{ 1, 2, 3 });
	const Variant pooled(Transform2D(1, 2, 3, 4, 5, 6));
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&shared, &pooled] {
			for (int i = 0; i < 5000; i++) {
				Variant a = shared;
				Variant b = pooled;
				a = b;
				b = shared;
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	EXPECT_EQ(VariantTestAccess::holder_count(shared), 1u);
}

TEST(VariantCopy, ACopyOfADyingHolderGetsAFreshEmptyArray) {
	const Variant source(Vector<String>{ "a", "b" });
	const uint32_t count = VariantTestAccess::kill_holder(source);
	const Variant copy(source);
	VariantTestAccess::revive_holder(source, count);
	EXPECT_EQ(copy.get_type(), Variant::PACKED_STRING_ARRAY);
	EXPECT_NE(VariantTestAccess::holder(copy), VariantTestAccess::holder(source));
	EXPECT_EQ(Vector<String>(copy).size(), 0);
	EXPECT_EQ(VariantTestAccess::holder_count(copy), 1u);
}

TEST(VariantCopy, AssigningFromADyingHolderKeepsTheOldArray) {
	const Variant source(Vector<int32_t>{ 7 });
	Variant target(Vector<int32_t>{ 1, 2 });
	Variant::PackedArrayRefBase *old_holder = VariantTestAccess::holder(target);
	const uint32_t count = VariantTestAccess::kill_holder(source);
	target = source;
	VariantTestAccess::revive_holder(source, count);
	EXPECT_EQ(VariantTestAccess::holder(target), old_holder);
	EXPECT_EQ(Vector<int32_t>(target).size(), 2);
}

TEST(VariantCopy, PooledValuesAreCopiedNotShared) {
	Transform3D t;
	t.origin = Vector3(1, 2, 3);
	Variant a(t);
	Variant b(a);
	EXPECT_EQ(Transform3D(b).origin, Vector3(1, 2, 3));
	Transform3D changed = t;
	changed.origin = Vector3(4, 5, 6);
	b = Variant(changed); // Same type: b's own block is overwritten.
	EXPECT_EQ(Transform3D(a).origin, Vector3(1, 2, 3));
	EXPECT_EQ(Transform3D(b).origin, Vector3(4, 5, 6));
	// Switching types returns the block and takes one from another pool.
	b = Variant(Projection());
	EXPECT_EQ(b.get_type(), Variant::PROJECTION);
	b = Variant(AABB(Vector3(1, 1, 1), Vector3(2, 2, 2)));
	EXPECT_EQ(AABB(b).size, Vector3(2, 2, 2));
	b = Variant();
	EXPECT_EQ(b.get_type(), Variant::NIL);
}

TEST(VariantCopy, ContainersAreSharedBetweenCopies) {
	Array array;
	const Variant a(array);
	const Variant b = a;
	array.resize(3);
	EXPECT_EQ(Array(b).size(), 3);
	EXPECT_TRUE(a.identity_compare(b));
}

TEST(VariantPredicates, NullAndSharedAndReadOnly) {
	EXPECT_TRUE(Variant().is_null());
	EXPECT_TRUE(Variant(0).is_null());
	EXPECT_TRUE(Variant(5).is_null()) << "only an OBJECT holding a pointer is not null";
	EXPECT_TRUE(Variant((const Object *)nullptr).is_null());

	struct SharedCase {
		Variant::Type type;
		bool shared;
	};
	const SharedCase shared[] = {
		{ Variant::OBJECT, true },
		{ Variant::DICTIONARY, true },
		{ Variant::ARRAY, true },
		{ Variant::PACKED_BYTE_ARRAY, false },
		{ Variant::STRING, false },
		{ Variant::CALLABLE, false },
	};
	for (const SharedCase &c : shared) {
		SCOPED_TRACE(c.type);
		EXPECT_EQ(Variant::is_type_shared(c.type), c.shared);
	}

	Array array;
	const Variant v(array);
	EXPECT_FALSE(v.is_read_only());
	array.make_read_only();
	EXPECT_TRUE(v.is_read_only());
	Dictionary dictionary;
	dictionary.make_read_only();
	EXPECT_TRUE(Variant(dictionary).is_read_only());
	EXPECT_FALSE(Variant("text").is_read_only());
}

TEST_F(VariantTest, ZeroAndOneTestsPerType) {
	struct Case {
		Variant value;
		bool zero;
		bool one;
	};
	Transform2D moved;
	moved.columns[2] = Vector2(1, 0);
	const Case cases[] = {
		{ Variant(), true, true },
		{ Variant(false), true, false },
		{ Variant(true), false, true },
		{ Variant(0), true, false },
		{ Variant(1), false, true },
		{ Variant(2), false, false },
		{ Variant(-0.0), true, false },
		{ Variant(1.0), false, true },
		{ Variant(NAN), false, false },
		{ Variant(""), true, false },
		{ Variant("x"), false, true },
		{ Variant(Vector2(0, 0)), true, false },
		{ Variant(Vector2(-0.0f, 0)), true, false },
		{ Variant(Vector2(NAN, 0)), false, false },
		{ Variant(Vector2(1, 1)), false, true },
		{ Variant(Vector3i(1, 1, 1)), false, true },
		{ Variant(Rect2i()), true, false },
		{ Variant(Plane(1, 1, 1, 1)), false, true },
		{ Variant(Quaternion(0, 0, 0, 1)), true, false },
		{ Variant(Quaternion(0, 0, 0, 0)), false, true },
		{ Variant(Color(0, 0, 0, 1)), true, false },
		{ Variant(Color(0, 0, 0, 0)), false, false },
		{ Variant(Color(1, 1, 1, 1)), false, true },
		{ Variant(Transform2D()), true, false },
		{ Variant(moved), false, true },
		{ Variant(Basis()), true, false },
		{ Variant(Transform3D()), true, false },
		{ Variant(Projection()), true, false },
		{ Variant(AABB()), true, false },
		{ Variant(StringName()), true, false },
		{ Variant(NodePath()), true, false },
		{ Variant(RID()), true, false },
		{ Variant(RID::from_uint64(3)), false, true },
		{ Variant(Callable()), true, false },
		{ Variant(Signal()), true, false },
		{ Variant(Array()), true, false },
		{ Variant(Dictionary()), true, false },
		{ Variant(Vector<uint8_t>()), true, false },
		{ Variant(Vector<uint8_t>{ 0 }), false, true },
	};
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(cases[i].value.is_zero(), cases[i].zero);
		EXPECT_EQ(cases[i].value.is_one(), cases[i].one);
		EXPECT_EQ(bool(cases[i].value), !cases[i].zero);
	}
}

TEST_F(VariantTest, ZeroKeepsTheTypeAndGivesItsDefault) {
	Transform3D t;
	t.origin = Vector3(1, 2, 3);
	Variant transform(t);
	transform.zero();
	EXPECT_EQ(transform.get_type(), Variant::TRANSFORM3D);
	EXPECT_TRUE(transform.is_zero());

	// A packed array gets a new holder: copies of the old one keep their elements.
	Variant strings(Vector<String>{ "a" });
	const Variant copy = strings;
	strings.zero();
	EXPECT_EQ(strings.get_type(), Variant::PACKED_STRING_ARRAY);
	EXPECT_EQ(Vector<String>(strings).size(), 0);
	EXPECT_EQ(Vector<String>(copy).size(), 1);

	struct Case {
		Variant value;
	};
	const Case cases[] = {
		{ Variant(5) }, { Variant(2.5) }, { Variant(true) }, { Variant("x") }, { Variant(Vector3(1, 2, 3)) },
		{ Variant(Quaternion(1, 0, 0, 0)) }, { Variant(Color(1, 1, 1, 0)) }, { Variant(StringName("n")) },
		{ Variant(NodePath("a")) }, { Variant(RID::from_uint64(9)) }, { Variant({ Variant(1) }) },
		{ Variant(AABB(Vector3(1, 1, 1), Vector3(1, 1, 1))) }, { Variant(Basis(0, 0, 1, 0, 1, 0, 1, 0, 0)) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(U8(Variant::get_type_name(c.value.get_type())));
		Variant v = c.value;
		v.zero();
		EXPECT_EQ(v.get_type(), c.value.get_type());
		EXPECT_TRUE(v.is_zero());
	}
}

class Plain : public Object {
	QNCLASS(Plain, Object);
};

class Counted : public RefCounted {
	QNCLASS(Counted, RefCounted);

public:
	static inline int destroyed = 0;
	~Counted() override { destroyed++; }
};

TEST_F(VariantObjectTest, AFreedPlainObjectIsNotNullButResolvesToNothing) {
	Plain *object = memnew(Plain);
	const Variant v(object);
	EXPECT_FALSE(v.is_null());
	EXPECT_FALSE(v.is_ref_counted());
	EXPECT_EQ(v.get_validated_object(), object);
	EXPECT_FALSE(v.is_zero());
	bool freed = true;
	EXPECT_EQ(v.get_validated_object_with_check(freed), object);
	EXPECT_FALSE(freed);

	memdelete(object);
	EXPECT_FALSE(v.is_null());
	EXPECT_EQ(v.get_validated_object(), nullptr);
	EXPECT_TRUE(v.is_zero());
	EXPECT_EQ(v.get_validated_object_with_check(freed), nullptr);
	EXPECT_TRUE(freed);

	const Variant null_object((const Object *)nullptr);
	freed = true;
	EXPECT_EQ(null_object.get_validated_object_with_check(freed), nullptr);
	EXPECT_FALSE(freed);
	freed = true;
	EXPECT_EQ(Variant(3).get_validated_object_with_check(freed), nullptr);
	EXPECT_FALSE(freed);
}

TEST_F(VariantObjectTest, ValuesHoldReferencesOnRefCountedObjects) {
	Counted::destroyed = 0;
	Counted *object = memnew(Counted);
	{
		Variant a(object);
		EXPECT_TRUE(a.is_ref_counted());
		EXPECT_EQ(object->get_reference_count(), 1);
		Variant b = a;
		EXPECT_EQ(object->get_reference_count(), 2);
		Variant c;
		c = b;
		EXPECT_EQ(object->get_reference_count(), 3);
		c = Variant(1); // Dropping to another type releases the reference.
		EXPECT_EQ(object->get_reference_count(), 2);
		b = Variant((const Object *)nullptr); // Object to object assignment releases too.
		EXPECT_EQ(object->get_reference_count(), 1);
	}
	EXPECT_EQ(Counted::destroyed, 1) << "the last value deleted the object";
}

TEST_F(VariantObjectTest, ASlotBeyondTheTableIsReportedAndTreatedAsFreed) {
	Plain *object = memnew(Plain);
	Variant v(object);
	memdelete(object);
	VariantTestAccess::set_object_id(v, ObjectID((uint64_t)0xFFFFFF | ((uint64_t)1 << 24)));
	ReportCapture catcher;
	bool freed = false;
	EXPECT_EQ(v.get_validated_object_with_check(freed), nullptr);
	EXPECT_TRUE(freed);
	EXPECT_TRUE(v.is_zero());
	ASSERT_EQ(catcher.reports.size(), 2u);
	for (const ReportCapture::Report &report : catcher.reports) {
		EXPECT_EQ(report.function, "get_instance");
		EXPECT_EQ(report.error, "Condition \"slot >= slot_max\" is true. Returning: nullptr");
	}
	VariantTestAccess::set_object_id(v, ObjectID());
}

} // namespace
