// Tests for Variant conversions: the convertibility matrices and reading values as native types.
#include "core/variant/variant.h"

#include "core/object/object.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using VariantConvertTest = NameTableTest;
using VariantConvertObjectTest = FreshObjectDBTest;

TEST(VariantCanConvert, MatrixCases) {
	struct Case {
		Variant::Type from;
		Variant::Type to;
		bool lenient;
		bool strict;
	};
	const Case cases[] = {
		{ Variant::NIL, Variant::STRING, false, false },
		{ Variant::NIL, Variant::OBJECT, true, true },
		{ Variant::OBJECT, Variant::NIL, true, true },
		{ Variant::NIL, Variant::NIL, true, true },
		{ Variant::OBJECT, Variant::STRING, false, false },
		{ Variant::INT, Variant::STRING, true, false },
		{ Variant::ARRAY, Variant::STRING, true, false },
		{ Variant::STRING_NAME, Variant::STRING, true, true },
		{ Variant::NODE_PATH, Variant::STRING, true, true },
		{ Variant::STRING, Variant::BOOL, true, false },
		{ Variant::FLOAT, Variant::INT, true, true },
		{ Variant::STRING, Variant::FLOAT, true, false },
		{ Variant::VECTOR2, Variant::VECTOR3, false, false },
		{ Variant::VECTOR2I, Variant::VECTOR2, true, true },
		{ Variant::RECT2, Variant::RECT2I, true, true },
		{ Variant::PLANE, Variant::PLANE, true, true },
		{ Variant::AABB, Variant::PLANE, false, false },
		{ Variant::BASIS, Variant::QUATERNION, true, true },
		{ Variant::PROJECTION, Variant::TRANSFORM3D, true, true },
		{ Variant::TRANSFORM2D, Variant::PROJECTION, false, false },
		{ Variant::INT, Variant::COLOR, true, true },
		{ Variant::STRING, Variant::STRING_NAME, true, true },
		{ Variant::OBJECT, Variant::RID, true, true },
		{ Variant::INT, Variant::OBJECT, false, false },
		{ Variant::CALLABLE, Variant::SIGNAL, false, false },
		{ Variant::PACKED_BYTE_ARRAY, Variant::ARRAY, true, true },
		{ Variant::ARRAY, Variant::PACKED_VECTOR4_ARRAY, true, true },
		{ Variant::PACKED_INT32_ARRAY, Variant::PACKED_INT64_ARRAY, false, false },
		{ Variant::INT, Variant::VARIANT_MAX, false, false },
		{ Variant::Type(57), Variant::INT, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
		EXPECT_EQ(Variant::can_convert(c.from, c.to), c.lenient);
		EXPECT_EQ(Variant::can_convert_strict(c.from, c.to), c.strict);
	}
}

TEST(VariantCanConvert, StrictNeverAcceptsWhatLenientRefuses) {
	for (int from = 0; from < Variant::VARIANT_MAX; from++) {
		for (int to = 0; to < Variant::VARIANT_MAX; to++) {
			if (Variant::can_convert_strict(Variant::Type(from), Variant::Type(to))) {
				EXPECT_TRUE(Variant::can_convert(Variant::Type(from), Variant::Type(to))) << from << " -> " << to;
			}
		}
	}
}

TEST(VariantToInteger, WidthsAndSources) {
	EXPECT_EQ((int)Variant(-2.9), -2);
	EXPECT_EQ((int)Variant(2.9), 2);
	EXPECT_EQ((unsigned char)Variant(300), 44);
	EXPECT_EQ((signed char)Variant(200), -56);
	EXPECT_EQ((short)Variant(70000), 4464);
	EXPECT_EQ((unsigned short)Variant(-1), 65535);
	EXPECT_EQ((unsigned int)Variant(-1), 4294967295u);
	EXPECT_EQ((int64_t)Variant(true), 1);
	EXPECT_EQ((int)Variant(Vector2(3, 4)), 0);
	EXPECT_EQ((int64_t)Variant("42abc"), String("42abc").to_int());
	EXPECT_EQ((int64_t)Variant(" -17"), String(" -17").to_int());
	EXPECT_EQ((uint64_t)Variant(1e19), 10000000000000000000ull);
	EXPECT_EQ((char32_t)Variant(65.7), U'A');
	// 8- and 16-bit targets truncate through 32 bits.
	EXPECT_EQ((unsigned char)Variant(300.5), 44);
}

TEST(VariantToInteger, OutOfRangeFloatsSaturateInsteadOfMisbehaving) {
	EXPECT_EQ((int)Variant(1e20), INT32_MAX);
	EXPECT_EQ((int64_t)Variant(-1e30), INT64_MIN);
	EXPECT_EQ((int64_t)Variant(NAN), 0);
	EXPECT_EQ((uint64_t)Variant(1e30), UINT64_MAX);
}

TEST(VariantToFloat, Sources) {
	EXPECT_EQ((double)Variant(true), 1.0);
	EXPECT_EQ((double)Variant(INT64_C(9007199254740993)), 9007199254740992.0);
	EXPECT_EQ((double)Variant("2.5e2"), 250.0);
	EXPECT_EQ((double)Variant(Vector2(1, 1)), 0.0);
	EXPECT_EQ((float)Variant(0.1), 0.1f);
}

TEST(VariantToObjectID, ObjectsAndIntegers) {
	EXPECT_EQ((uint64_t)ObjectID(Variant(7)), 7u);
	EXPECT_EQ((uint64_t)ObjectID(Variant("7")), 0u);
}

TEST_F(VariantConvertTest, NamesAndPaths) {
	EXPECT_EQ(StringName(Variant("abc")), StringName("abc"));
	EXPECT_EQ(StringName(Variant(StringName("n"))), StringName("n"));
	EXPECT_TRUE(StringName(Variant(5)).is_empty());
	EXPECT_EQ(String(NodePath(Variant("a/b:c"))), "a/b:c");
	EXPECT_TRUE(NodePath(Variant(1.5)).is_empty());
}

TEST(VariantToVector, EveryVectorSourceAndTarget) {
	const Variant v2(Vector2(1.5, -2.5));
	const Variant v3i(Vector3i(16777217, 1, 0));
	const Variant v4(Vector4(1.9, 2.9, 3.9, 4.9));

	EXPECT_EQ(Vector2i(v2), Vector2i(1, -2));
	EXPECT_EQ(Vector3(v2), Vector3(1.5, -2.5, 0));
	EXPECT_EQ(Vector4i(v2), Vector4i(1, -2, 0, 0));
	// Integer to integer copies exactly, except Vector2i, which goes through floats.
	EXPECT_EQ(Vector2i(v3i), Vector2i(16777216, 1));
	EXPECT_EQ(Vector4i(v3i), Vector4i(16777217, 1, 0, 0));
	EXPECT_EQ(Vector3i(v3i), Vector3i(16777217, 1, 0));
	EXPECT_EQ(Vector3i(v4), Vector3i(1, 2, 3));
	EXPECT_EQ(Vector2(v4), Vector2(1.9, 2.9));
	EXPECT_EQ(Vector3(Variant(Vector2i(3, 4))), Vector3(3, 4, 0));
	EXPECT_EQ(Vector4(Variant(Vector3i(1, 2, 3))), Vector4(1, 2, 3, 0));
	EXPECT_EQ(Vector3(Variant("1, 2, 3")), Vector3());
	EXPECT_EQ(Vector2i(Variant(Color(1, 1, 1))), Vector2i());
}

TEST(VariantToMath, RectanglesPlanesAndBoxes) {
	EXPECT_EQ(Rect2i(Variant(Rect2(1.5, 2.5, 3.5, 4.5))), Rect2i(1, 2, 3, 4));
	EXPECT_EQ(Rect2(Variant(Rect2i(1, 2, 3, 4))), Rect2(1, 2, 3, 4));
	EXPECT_EQ(Rect2(Variant(5)), Rect2());
	const Plane zero = Variant(Vector3(1, 2, 3));
	EXPECT_EQ(zero.normal, Vector3());
	EXPECT_EQ(zero.d, 0);
	EXPECT_EQ(AABB(Variant(Plane(1, 0, 0, 1))).size, Vector3());
}

TEST(VariantToMath, RotationsAndTransforms) {
	Transform3D t3;
	t3.origin = Vector3(1, 2, 3);
	const Transform2D t2 = Variant(t3);
	EXPECT_TRUE(t2.is_same(Transform2D(1, 0, 0, 1, 1, 2)));

	// 2D columns (x, y, origin) become basis rows (x.x, y.x, 0), (x.y, y.y, 0), (0, 0, 1).
	const Transform3D back = Variant(Transform2D(1, 2, 3, 4, 5, 6));
	EXPECT_EQ(back.basis.rows[0], Vector3(1, 3, 0));
	EXPECT_EQ(back.basis.rows[1], Vector3(2, 4, 0));
	EXPECT_EQ(back.basis.rows[2], Vector3(0, 0, 1));
	EXPECT_EQ(back.origin, Vector3(5, 6, 0));

	const Quaternion q(Vector3(0, 1, 0), 0.5f);
	const Basis from_q = Variant(q);
	EXPECT_TRUE(from_q.is_equal_approx(Basis(q)));
	const Quaternion from_basis = Variant(Basis(q));
	EXPECT_TRUE(from_basis.is_equal_approx(q));
	const Transform3D from_quaternion = Variant(q);
	EXPECT_EQ(from_quaternion.origin, Vector3());
	EXPECT_TRUE(from_quaternion.basis.is_equal_approx(Basis(q)));

	EXPECT_TRUE(Projection(Variant(Transform3D())).is_same(Projection()));
	EXPECT_TRUE(Transform3D(Variant(Projection())).is_same(Transform3D()));
	EXPECT_TRUE(Quaternion(Variant(7)).is_same(Quaternion()));
	EXPECT_TRUE(Basis(Variant("x")).is_same(Basis()));
	EXPECT_TRUE(Transform2D(Variant(Basis())).is_same(Transform2D()));
}

TEST_F(VariantConvertTest, ColorsFromIntegersAndText) {
	EXPECT_TRUE(Color(Variant(0xFF0000FF)).is_same(Color(1, 0, 0, 1)));
	// Only the low 32 bits count.
	EXPECT_TRUE(Color(Variant(INT64_C(0x12FF0000FF))).is_same(Color(1, 0, 0, 1)));
	EXPECT_TRUE(Color(Variant("#ff0000")).is_same(Color(1, 0, 0, 1)));
	EXPECT_TRUE(Color(Variant("red")).is_same(Color::named("red")));
	EXPECT_TRUE(Color(Variant(Vector4(1, 1, 1, 1))).is_same(Color(0, 0, 0, 1)));

	ReportCapture catcher;
	EXPECT_TRUE(Color(Variant("not a colour")).is_same(Color(0, 0, 0, 1)));
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].message, "Invalid color name: not a colour.");
}

TEST_F(VariantConvertTest, HandlesGiveCopiesOrDefaults) {
	const Array array = { Variant(1) };
	const Array same = Variant(array);
	EXPECT_TRUE(same.is_same_instance(array));
	const Array fresh = Variant(3);
	EXPECT_TRUE(fresh.is_empty());
	EXPECT_FALSE(fresh.is_same_instance(Array(Variant(3))));
	EXPECT_TRUE(Dictionary(Variant("x")).is_empty());
	EXPECT_TRUE(Callable(Variant(1)).is_null());
	EXPECT_TRUE(Signal(Variant(1)).is_null());
	EXPECT_EQ((Object *)Variant(1), nullptr);
	EXPECT_EQ(RID(Variant(RID::from_uint64(5))).get_id(), 5u);
	EXPECT_EQ(RID(Variant(5)).get_id(), 0u);
}

TEST_F(VariantConvertTest, PackedArraysToArraysAndBack) {
	const Array ints = Variant(Vector<int32_t>{ 1, 2 });
	ASSERT_EQ(ints.size(), 2);
	EXPECT_EQ(ints[0].get_type(), Variant::INT);
	EXPECT_EQ((int)ints[1], 2);
	const Array floats = Variant(Vector<float>{ 1.5f });
	EXPECT_EQ(floats[0].get_type(), Variant::FLOAT);

	const Vector<String> texts = Variant(Array{ Variant(1), Variant(2.5) });
	ASSERT_EQ(texts.size(), 2);
	EXPECT_EQ(texts[0], "1");
	EXPECT_EQ(texts[1], "2.5");

	const Vector<int32_t> truncated = Variant(Vector<float>{ 1.5f, -2.7f });
	EXPECT_EQ(truncated, (Vector<int32_t>{ 1, -2 }));

	const Vector<Vector3> widened = Variant(Array{ Variant(Vector2(1, 2)), Variant("x") });
	EXPECT_EQ(widened, (Vector<Vector3>{ Vector3(1, 2, 0), Vector3() }));

	EXPECT_TRUE(Vector<uint8_t>(Variant(5)).is_empty());
	const Vector<Color> colours = Variant(Vector<String>{ "red", "#00ff00" });
	EXPECT_TRUE(colours[1].is_same(Color(0, 1, 0, 1)));

	const Vector<StringName> names = Variant(Vector<String>{ "a", "b" });
	EXPECT_EQ(names[1], StringName("b"));
	const Vector<RID> rids = Variant(Array{ Variant(RID::from_uint64(3)), Variant(1) });
	EXPECT_EQ(rids[0].get_id(), 3u);
	EXPECT_EQ(rids[1].get_id(), 0u);
	const Vector<Plane> planes = Variant(Array{ Variant(Plane(0, 1, 0, 1)), Variant(2) });
	EXPECT_EQ(planes[0].d, 1);
	EXPECT_EQ(planes[1].normal, Vector3());
	const Vector<Variant> values = Variant(Vector<int64_t>{ 4 });
	EXPECT_EQ(values[0], Variant(4));
}

TEST(VariantToFaces, EveryThreeVerticesMakeAFace) {
	Vector<Vector3> vertices;
	for (int i = 0; i < 7; i++) {
		vertices.push_back(Vector3(i, 0, 0));
	}
	const Vector<Face3> faces = Variant(vertices);
	ASSERT_EQ(faces.size(), 2);
	EXPECT_EQ(faces[1].vertex[0], Vector3(3, 0, 0));
	EXPECT_EQ(faces[1].vertex[2], Vector3(5, 0, 0));
	EXPECT_TRUE(Vector<Face3>(Variant(Vector<Vector3>())).is_empty());
}

TEST_F(VariantConvertObjectTest, RidOfObjects) {
	ReportCapture catcher;
	EXPECT_EQ(RID(Variant((const Object *)nullptr)).get_id(), 0u);
	EXPECT_TRUE(catcher.reports.empty()) << "a null object is asked nothing";

	Object *object = memnew(Object);
	const Variant v(object);
	EXPECT_EQ(RID(v).get_id(), 0u) << "an object without get_rid gives no RID";
	memdelete(object);
	EXPECT_EQ(RID(v).get_id(), 0u);
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].function, "operator RID");
	EXPECT_EQ(catcher.reports[0].error, "Parameter \"ObjectDB::get_instance(_get_obj().id)\" is null.");
	EXPECT_EQ(catcher.reports[0].message, "Invalid pointer (object was freed).");
}

} // namespace
