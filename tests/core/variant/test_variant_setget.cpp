// Tests for Variant member access: named members, indexed and keyed access and the generic set and get.
#include "core/variant/variant_setget.h"

#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/variant/variant_builtin_method.h"
#include "core/variant/variant_internal.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Tables filled for each test and emptied after it, as at engine start-up and shutdown, over fresh
// name and object tables.
class VariantSetGetTest : public FreshObjectDBTest {
protected:
	ReportCapture catcher;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		Variant::_register_variant_setters_getters();
	}
	void TearDown() override {
		Variant::_unregister_variant_setters_getters();
		FreshObjectDBTest::TearDown();
	}

	// The error texts reported so far, clearing the record.
	std::vector<std::string> take_errors() {
		std::vector<std::string> out;
		for (const ReportCapture::Report &r : catcher.reports) {
			out.push_back(r.function + ": " + r.error);
		}
		catcher.reports.clear();
		return out;
	}
};

std::string text(const Variant &p_value) {
	return U8(Variant::get_type_name(p_value.get_type())) + " " + U8(p_value.stringify());
}

// Exact equality, except floats and colours within p_tolerance (HSV and Okhsl values are computed).
bool near(const Variant &p_a, const Variant &p_b, double p_tolerance) {
	if (p_a.get_type() != p_b.get_type()) {
		return false;
	}
	if (p_a.get_type() == Variant::FLOAT) {
		return std::abs(double(p_a) - double(p_b)) <= p_tolerance;
	}
	if (p_a.get_type() == Variant::COLOR) {
		const Color a = p_a;
		const Color b = p_b;
		for (int i = 0; i < 4; i++) {
			if (std::abs(a[i] - b[i]) > p_tolerance) {
				return false;
			}
		}
		return true;
	}
	return p_a == p_b;
}

class SetGetPlain : public Object {
	QNCLASS(SetGetPlain, Object);
};

// --- Named members ---

struct MemberCase {
	Variant base;
	const char *name;
	Variant::Type member_type;
	Variant read;
	Variant write;
	Variant after;
	double tolerance = 0.0;
};

const Color RED_HALF_ALPHA(1, 0, 0, 0.5f);
// The colour at Okhsl (0.25, 0.7, 0.6), to four decimals.
const Color OK_SAMPLE(0.6672f, 0.5554f, 0.2317f, 1);

std::vector<MemberCase> member_cases() {
	const Basis basis(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
	const Projection projection(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16));
	const Transform2D t2d(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6));
	const Transform3D t3d(basis, Vector3(10, 11, 12));
	const Vector4 v4w(-1, -2, -3, -4);
	const Color color(0.5f, 0.25f, 1, 0.75f);
	return {
		{ Vector2(1.5, -2), "x", Variant::FLOAT, 1.5, 4.0, Vector2(4, -2) },
		{ Vector2(1.5, -2), "y", Variant::FLOAT, -2.0, 4.0, Vector2(1.5, 4) },
		{ Vector2i(3, -4), "x", Variant::INT, 3, 7, Vector2i(7, -4) },
		{ Vector2i(3, -4), "y", Variant::INT, -4, 7, Vector2i(3, 7) },
		{ Vector3(1, 2, 3), "x", Variant::FLOAT, 1.0, -1.0, Vector3(-1, 2, 3) },
		{ Vector3(1, 2, 3), "y", Variant::FLOAT, 2.0, -1.0, Vector3(1, -1, 3) },
		{ Vector3(1, 2, 3), "z", Variant::FLOAT, 3.0, -1.0, Vector3(1, 2, -1) },
		{ Vector3i(1, 2, 3), "x", Variant::INT, 1, -1, Vector3i(-1, 2, 3) },
		{ Vector3i(1, 2, 3), "y", Variant::INT, 2, -1, Vector3i(1, -1, 3) },
		{ Vector3i(1, 2, 3), "z", Variant::INT, 3, -1, Vector3i(1, 2, -1) },
		{ Vector4(1, 2, 3, 4), "x", Variant::FLOAT, 1.0, 0.5, Vector4(0.5, 2, 3, 4) },
		{ Vector4(1, 2, 3, 4), "y", Variant::FLOAT, 2.0, 0.5, Vector4(1, 0.5, 3, 4) },
		{ Vector4(1, 2, 3, 4), "z", Variant::FLOAT, 3.0, 0.5, Vector4(1, 2, 0.5, 4) },
		{ Vector4(1, 2, 3, 4), "w", Variant::FLOAT, 4.0, 0.5, Vector4(1, 2, 3, 0.5) },
		{ Vector4i(1, 2, 3, 4), "x", Variant::INT, 1, 9, Vector4i(9, 2, 3, 4) },
		{ Vector4i(1, 2, 3, 4), "y", Variant::INT, 2, 9, Vector4i(1, 9, 3, 4) },
		{ Vector4i(1, 2, 3, 4), "z", Variant::INT, 3, 9, Vector4i(1, 2, 9, 4) },
		{ Vector4i(1, 2, 3, 4), "w", Variant::INT, 4, 9, Vector4i(1, 2, 3, 9) },
		{ Rect2(1, 1, 2, 2), "position", Variant::VECTOR2, Vector2(1, 1), Vector2(0, 0), Rect2(0, 0, 2, 2) },
		{ Rect2(1, 1, 2, 2), "size", Variant::VECTOR2, Vector2(2, 2), Vector2(3, 4), Rect2(1, 1, 3, 4) },
		// end is position + size; writing it resizes and never moves the position.
		{ Rect2(1, 1, 2, 2), "end", Variant::VECTOR2, Vector2(3, 3), Vector2(5, 5), Rect2(1, 1, 4, 4) },
		{ Rect2i(1, 1, 2, 2), "position", Variant::VECTOR2I, Vector2i(1, 1), Vector2i(0, 0), Rect2i(0, 0, 2, 2) },
		{ Rect2i(1, 1, 2, 2), "size", Variant::VECTOR2I, Vector2i(2, 2), Vector2i(3, 4), Rect2i(1, 1, 3, 4) },
		{ Rect2i(1, 1, 2, 2), "end", Variant::VECTOR2I, Vector2i(3, 3), Vector2i(5, 5), Rect2i(1, 1, 4, 4) },
		{ AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), "position", Variant::VECTOR3, Vector3(1, 2, 3), Vector3(), AABB(Vector3(), Vector3(4, 5, 6)) },
		{ AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), "size", Variant::VECTOR3, Vector3(4, 5, 6), Vector3(1, 1, 1), AABB(Vector3(1, 2, 3), Vector3(1, 1, 1)) },
		{ AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), "end", Variant::VECTOR3, Vector3(5, 7, 9), Vector3(2, 2, 2), AABB(Vector3(1, 2, 3), Vector3(1, 0, -1)) },
		{ t2d, "x", Variant::VECTOR2, Vector2(1, 2), Vector2(-1, -1), Transform2D(Vector2(-1, -1), Vector2(3, 4), Vector2(5, 6)) },
		{ t2d, "y", Variant::VECTOR2, Vector2(3, 4), Vector2(-1, -1), Transform2D(Vector2(1, 2), Vector2(-1, -1), Vector2(5, 6)) },
		{ t2d, "origin", Variant::VECTOR2, Vector2(5, 6), Vector2(-1, -1), Transform2D(Vector2(1, 2), Vector2(3, 4), Vector2(-1, -1)) },
		{ Plane(Vector3(0, 1, 0), 5), "x", Variant::FLOAT, 0.0, 2.0, Plane(Vector3(2, 1, 0), 5) },
		{ Plane(Vector3(0, 1, 0), 5), "y", Variant::FLOAT, 1.0, 2.0, Plane(Vector3(0, 2, 0), 5) },
		{ Plane(Vector3(0, 1, 0), 5), "z", Variant::FLOAT, 0.0, 2.0, Plane(Vector3(0, 1, 2), 5) },
		{ Plane(Vector3(0, 1, 0), 5), "d", Variant::FLOAT, 5.0, 2.0, Plane(Vector3(0, 1, 0), 2) },
		{ Plane(Vector3(0, 1, 0), 5), "normal", Variant::VECTOR3, Vector3(0, 1, 0), Vector3(1, 0, 0), Plane(Vector3(1, 0, 0), 5) },
		{ Quaternion(1, 2, 3, 4), "x", Variant::FLOAT, 1.0, 0.0, Quaternion(0, 2, 3, 4) },
		{ Quaternion(1, 2, 3, 4), "y", Variant::FLOAT, 2.0, 0.0, Quaternion(1, 0, 3, 4) },
		{ Quaternion(1, 2, 3, 4), "z", Variant::FLOAT, 3.0, 0.0, Quaternion(1, 2, 0, 4) },
		{ Quaternion(1, 2, 3, 4), "w", Variant::FLOAT, 4.0, 0.0, Quaternion(1, 2, 3, 0) },
		// Basis members are its columns.
		{ basis, "x", Variant::VECTOR3, Vector3(1, 2, 3), Vector3(0, 0, 0), Basis(Vector3(), Vector3(4, 5, 6), Vector3(7, 8, 9)) },
		{ basis, "y", Variant::VECTOR3, Vector3(4, 5, 6), Vector3(0, 0, 0), Basis(Vector3(1, 2, 3), Vector3(), Vector3(7, 8, 9)) },
		{ basis, "z", Variant::VECTOR3, Vector3(7, 8, 9), Vector3(0, 0, 0), Basis(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3()) },
		{ t3d, "basis", Variant::BASIS, basis, Basis(), Transform3D(Basis(), Vector3(10, 11, 12)) },
		{ t3d, "origin", Variant::VECTOR3, Vector3(10, 11, 12), Vector3(), Transform3D(basis, Vector3()) },
		{ projection, "x", Variant::VECTOR4, Vector4(1, 2, 3, 4), v4w, Projection(v4w, Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16)) },
		{ projection, "y", Variant::VECTOR4, Vector4(5, 6, 7, 8), v4w, Projection(Vector4(1, 2, 3, 4), v4w, Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16)) },
		{ projection, "z", Variant::VECTOR4, Vector4(9, 10, 11, 12), v4w, Projection(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), v4w, Vector4(13, 14, 15, 16)) },
		{ projection, "w", Variant::VECTOR4, Vector4(13, 14, 15, 16), v4w, Projection(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), v4w) },
		{ color, "r", Variant::FLOAT, 0.5, 0.125, Color(0.125f, 0.25f, 1, 0.75f) },
		{ color, "g", Variant::FLOAT, 0.25, 0.125, Color(0.5f, 0.125f, 1, 0.75f) },
		{ color, "b", Variant::FLOAT, 1.0, 0.125, Color(0.5f, 0.25f, 0.125f, 0.75f) },
		{ color, "a", Variant::FLOAT, 0.75, 0.125, Color(0.5f, 0.25f, 1, 0.125f) },
		// 127.5, 63.75, 255 and 191.25 rounded; 51 / 255 is 0.2.
		{ color, "r8", Variant::INT, 128, 51, Color(0.2f, 0.25f, 1, 0.75f) },
		{ color, "g8", Variant::INT, 64, 51, Color(0.5f, 0.2f, 1, 0.75f) },
		{ color, "b8", Variant::INT, 255, 51, Color(0.5f, 0.25f, 0.2f, 0.75f) },
		{ color, "a8", Variant::INT, 191, 51, Color(0.5f, 0.25f, 1, 0.2f) },
		// Writing one coordinate keeps the other two and alpha.
		{ RED_HALF_ALPHA, "h", Variant::FLOAT, 0.0, 2.0 / 3.0, Color(0, 0, 1, 0.5f), 1e-5 },
		{ RED_HALF_ALPHA, "s", Variant::FLOAT, 1.0, 0.5, Color(1, 0.5f, 0.5f, 0.5f), 1e-5 },
		{ RED_HALF_ALPHA, "v", Variant::FLOAT, 1.0, 0.5, Color(0.5f, 0, 0, 0.5f), 1e-5 },
		{ OK_SAMPLE, "ok_hsl_h", Variant::FLOAT, 0.25, 0.25, OK_SAMPLE, 2e-4 },
		{ OK_SAMPLE, "ok_hsl_s", Variant::FLOAT, 0.7, 0.7, OK_SAMPLE, 2e-4 },
		{ OK_SAMPLE, "ok_hsl_l", Variant::FLOAT, 0.6, 0.6, OK_SAMPLE, 2e-4 },
	};
}

std::string describe(const MemberCase &p_case) {
	return U8(Variant::get_type_name(p_case.base.get_type())) + "." + p_case.name;
}

TEST_F(VariantSetGetTest, EveryMemberReadsAndWritesInAllThreeForms) {
	const std::vector<MemberCase> cases = member_cases();
	ASSERT_EQ(cases.size(), 62u);
	for (const MemberCase &c : cases) {
		SCOPED_TRACE(describe(c));
		const Variant::Type base_type = c.base.get_type();
		const StringName name(c.name);
		ASSERT_TRUE(Variant::has_member(base_type, name));
		EXPECT_EQ(Variant::get_member_type(base_type, name), c.member_type);

		// Generic.
		bool valid = false;
		const Variant read = c.base.get_named(name, valid);
		EXPECT_TRUE(valid);
		EXPECT_TRUE(near(read, c.read, c.tolerance)) << text(read);
		Variant written = c.base;
		valid = false;
		written.set_named(name, c.write, valid);
		EXPECT_TRUE(valid);
		EXPECT_TRUE(near(written, c.after, c.tolerance)) << text(written);

		// Validated: the result already holds the member's type.
		Variant validated_read;
		VariantInternal::initialize(&validated_read, c.member_type);
		Variant::get_member_validated_getter(base_type, name)(&c.base, &validated_read);
		EXPECT_TRUE(near(validated_read, c.read, c.tolerance)) << text(validated_read);
		Variant validated_written = c.base;
		Variant::get_member_validated_setter(base_type, name)(&validated_written, &c.write);
		EXPECT_TRUE(near(validated_written, c.after, c.tolerance)) << text(validated_written);

		// Pointer: raw values, numbers as double and int64_t, which is how a Variant stores them.
		Variant ptr_read;
		VariantInternal::initialize(&ptr_read, c.member_type);
		Variant::get_member_ptr_getter(base_type, name)(VariantInternal::get_opaque_pointer(&c.base), VariantInternal::get_opaque_pointer(&ptr_read));
		EXPECT_TRUE(near(ptr_read, c.read, c.tolerance)) << text(ptr_read);
		Variant ptr_written = c.base;
		ptr_written = ptr_written.duplicate(); // A pooled base must not share its block with the case.
		Variant::get_member_ptr_setter(base_type, name)(VariantInternal::get_opaque_pointer(&ptr_written), VariantInternal::get_opaque_pointer(&c.write));
		EXPECT_TRUE(near(ptr_written, c.after, c.tolerance)) << text(ptr_written);
	}
	EXPECT_TRUE(take_errors().empty());
}

TEST_F(VariantSetGetTest, MemberListsFollowTheRegistrationOrder) {
	const std::vector<MemberCase> cases = member_cases();
	// The table lists each type's members in order; the lists must match it exactly.
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		const Variant::Type type = Variant::Type(t);
		std::vector<std::string> expected;
		for (const MemberCase &c : cases) {
			if (c.base.get_type() == type) {
				expected.push_back(c.name);
			}
		}
		List<StringName> names;
		Variant::get_member_list(type, &names);
		std::vector<std::string> listed;
		for (const StringName &name : names) {
			listed.push_back(U8(name));
		}
		EXPECT_EQ(listed, expected) << U8(Variant::get_type_name(type));
		EXPECT_EQ(Variant::get_member_count(type), int(expected.size()));
	}
	EXPECT_EQ(Variant::get_member_count(Variant::COLOR), 14);
	EXPECT_EQ(Variant::get_member_count(Variant::STRING), 0);

	// The property list of a value is its members, in the same order, with default usage.
	List<PropertyInfo> properties;
	Variant(Rect2()).get_property_list(&properties);
	std::vector<std::string> listed;
	for (const PropertyInfo &p : properties) {
		listed.push_back(U8(p.name) + ":" + U8(Variant::get_type_name(p.type)) + ":" + std::to_string(p.usage));
	}
	EXPECT_EQ(listed, (std::vector<std::string>{ "position:Vector2:6", "size:Vector2:6", "end:Vector2:6" }));
}

TEST_F(VariantSetGetTest, MemberLookupsAnswerNeutrallyForUnknownNamesAndTypes) {
	EXPECT_EQ(Variant::get_member_type(Variant::COLOR, "a8"), Variant::INT);
	EXPECT_EQ(Variant::get_member_type(Variant::VECTOR2, "q"), Variant::NIL);
	EXPECT_FALSE(Variant::has_member(Variant::VECTOR2, "q"));
	EXPECT_EQ(Variant::get_member_validated_setter(Variant::VECTOR2, "q"), nullptr);
	EXPECT_EQ(Variant::get_member_ptr_getter(Variant::INT, "x"), nullptr);
	EXPECT_TRUE(take_errors().empty());

	const Variant::Type bad = Variant::VARIANT_MAX;
	EXPECT_FALSE(Variant::has_member(bad, "x"));
	EXPECT_EQ(Variant::get_member_type(bad, "x"), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_member_count(bad), -1);
	EXPECT_EQ(Variant::get_member_validated_setter(bad, "x"), nullptr);
	EXPECT_EQ(Variant::get_member_validated_getter(bad, "x"), nullptr);
	EXPECT_EQ(Variant::get_member_ptr_setter(bad, "x"), nullptr);
	EXPECT_EQ(Variant::get_member_ptr_getter(bad, "x"), nullptr);
	const std::vector<std::string> errors = take_errors();
	ASSERT_EQ(errors.size(), 7u);
	EXPECT_EQ(errors[0], "has_member: Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39).");

	List<StringName> names;
	Variant::get_member_list(bad, &names);
	EXPECT_TRUE(names.is_empty());
}

struct NumberWriteCase {
	const char *label;
	Variant base;
	const char *name;
	Variant value;
	bool valid;
	Variant after;
};

TEST_F(VariantSetGetTest, MemberWritesConvertNumbersAndRefuseOtherTypes) {
	const NumberWriteCase cases[] = {
		{ "an int into a float member", Vector2(1, 1), "x", 3, true, Vector2(3, 1) },
		{ "a text into a float member", Vector2(1, 1), "x", "3", false, Vector2(1, 1) },
		{ "a float truncates into an int member", Vector2i(1, 1), "x", 2.9, true, Vector2i(2, 1) },
		{ "a negative float truncates toward zero", Vector2i(1, 1), "y", -2.9, true, Vector2i(1, -2) },
		{ "an int member keeps the low 32 bits", Vector2i(1, 1), "x", int64_t(0x100000005), true, Vector2i(5, 1) },
		{ "a bool is no number", Vector3(1, 1, 1), "z", true, false, Vector3(1, 1, 1) },
		{ "a vector member takes only its exact type", Rect2(1, 1, 2, 2), "size", Vector2i(3, 3), false, Rect2(1, 1, 2, 2) },
		{ "nil is refused", Transform3D(), "origin", Variant(), false, Transform3D() },
		{ "r8 clamps above", Color(0, 0, 0, 1), "r8", 300, true, Color(1, 0, 0, 1) },
		{ "r8 clamps below", Color(0.5f, 0, 0, 1), "r8", -5, true, Color(0, 0, 0, 1) },
		{ "an unknown name", Vector2(1, 1), "length", 1, false, Vector2(1, 1) },
	};
	for (const NumberWriteCase &c : cases) {
		SCOPED_TRACE(c.label);
		Variant v = c.base;
		bool valid = !c.valid;
		v.set_named(c.name, c.value, valid);
		EXPECT_EQ(valid, c.valid);
		EXPECT_EQ(v, c.after) << text(v);
	}
}

TEST_F(VariantSetGetTest, ColourCoordinatesKeepTheOthers) {
	bool valid;
	EXPECT_EQ(int64_t(Variant(Color(0.5f, 0, 0)).get_named("r8", valid)), 128);

	// Writing h keeps saturation, value and alpha.
	Variant c = Color(0.8f, 0.4f, 0.2f, 0.3f);
	const double s = c.get_named("s", valid);
	const double v = c.get_named("v", valid);
	c.set_named("h", 0.5, valid);
	EXPECT_TRUE(valid);
	EXPECT_NEAR(double(c.get_named("h", valid)), 0.5, 1e-5);
	EXPECT_NEAR(double(c.get_named("s", valid)), s, 1e-5);
	EXPECT_NEAR(double(c.get_named("v", valid)), v, 1e-5);
	EXPECT_FLOAT_EQ(Color(c).a, 0.3f);

	// The same for lightness in Okhsl.
	Variant ok = OK_SAMPLE;
	ok.set_named("ok_hsl_l", 0.3, valid);
	EXPECT_TRUE(valid);
	EXPECT_NEAR(double(ok.get_named("ok_hsl_h", valid)), 0.25, 2e-4);
	EXPECT_NEAR(double(ok.get_named("ok_hsl_s", valid)), 0.7, 2e-4);
	EXPECT_NEAR(double(ok.get_named("ok_hsl_l", valid)), 0.3, 2e-4);
	EXPECT_FLOAT_EQ(Color(ok).a, 1.0f);
}

struct OkHslCase {
	const char *label;
	Color color;
	double h, s, l;
};

TEST_F(VariantSetGetTest, OkHslReadsOfReferenceColours) {
	const OkHslCase cases[] = {
		{ "black, of any alpha", Color(0, 0, 0, 0.3f), 0, 0, 0 },
		{ "red", Color(1, 0, 0), 0.08121, 1, 0.56808 },
		{ "mid grey", Color(0.5f, 0.5f, 0.5f), -1, 0, 0.53376 },
		{ "white", Color(1, 1, 1), -1, 0, 1 },
	};
	for (const OkHslCase &c : cases) {
		SCOPED_TRACE(c.label);
		bool valid;
		const Variant v = c.color;
		if (c.h >= 0) { // A grey's hue is meaningless.
			EXPECT_NEAR(double(v.get_named("ok_hsl_h", valid)), c.h, 1e-4);
		}
		EXPECT_NEAR(double(v.get_named("ok_hsl_s", valid)), c.s, 1e-4);
		EXPECT_NEAR(double(v.get_named("ok_hsl_l", valid)), c.l, 1e-4);
	}
}

TEST_F(VariantSetGetTest, NamedAccessFallsBackByType) {
	bool valid = false;

	// Dictionaries: string keys, as String or StringName alike.
	Dictionary with_x;
	with_x["x"] = 7;
	EXPECT_EQ(Variant(with_x).get_named("x", valid), Variant(7));
	EXPECT_TRUE(valid);
	Dictionary with_name_x;
	with_name_x[StringName("x")] = 8;
	EXPECT_EQ(Variant(with_name_x).get_named("x", valid), Variant(8));
	EXPECT_TRUE(valid);
	// A dictionary's names are never its methods, even where the type has one of that name.
	variant_builtin_methods(Variant::DICTIONARY).insert("x", BuiltinMethodEntry());
	EXPECT_EQ(Variant(Dictionary()).get_named("x", valid), Variant());
	EXPECT_FALSE(valid);
	variant_builtin_methods(Variant::DICTIONARY).erase("x");

	Variant d = Dictionary();
	d.set_named("hp", 3, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(Dictionary(d)[Variant("hp")], Variant(3));
	Dictionary locked;
	locked.make_read_only();
	Variant locked_value = locked;
	locked_value.set_named("hp", 3, valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(locked.size(), 0);
	catcher.reports.clear();

	// Types without members or keys have nothing to read or write by name.
	Variant number = 5;
	number.set_named("x", 1, valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(number, Variant(5));
	EXPECT_EQ(Variant("text").get_named("no_such_method", valid), Variant());
	EXPECT_FALSE(valid);
	EXPECT_TRUE(take_errors().empty());
}

TEST_F(VariantSetGetTest, ObjectsAnswerByTheirLiveness) {
	SetGetPlain *object = memnew(SetGetPlain);
	Variant v = object;
	bool valid = true;
	// A live object without such a property.
	EXPECT_EQ(v.get_named("anything", valid), Variant());
	EXPECT_FALSE(valid);
	valid = true;
	v.set_named("anything", 1, valid);
	EXPECT_FALSE(valid);

	memdelete(object);
	valid = true;
	EXPECT_EQ(v.get_named("anything", valid), Variant("Instance base is null."));
	EXPECT_FALSE(valid);
	valid = true;
	v.set_named("anything", 1, valid);
	EXPECT_FALSE(valid);

	valid = true;
	v.set_keyed("anything", 1, valid);
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_EQ(v.get_keyed("anything", valid), Variant());
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_FALSE(v.has_key("anything", valid));
	EXPECT_FALSE(valid);
	EXPECT_TRUE(take_errors().empty());

	List<PropertyInfo> properties;
	v.get_property_list(&properties);
	EXPECT_TRUE(properties.is_empty());
	EXPECT_EQ(take_errors(), (std::vector<std::string>{ "get_property_list: Parameter \"obj\" is null." }));
}

TEST_F(VariantSetGetTest, UnregisteringEmptiesOnlyTheNamedMembers) {
	Variant::_unregister_variant_setters_getters();
	EXPECT_FALSE(Variant::has_member(Variant::VECTOR2, "x"));
	EXPECT_EQ(Variant::get_member_count(Variant::COLOR), 0);
	bool valid = true;
	Variant v = Vector2(1, 2);
	v.set_named("x", 5, valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(v, Variant(Vector2(1, 2)));
	EXPECT_TRUE(Variant::has_indexing(Variant::VECTOR2));
	EXPECT_TRUE(Variant::is_keyed(Variant::DICTIONARY));

	// Registering again gives the same lists, once.
	Variant::_register_variant_setters_getters();
	EXPECT_EQ(Variant::get_member_count(Variant::COLOR), 14);
	EXPECT_EQ(int(v.get_named("y", valid)), 2);
}

// --- Indexed access ---

struct IndexCase {
	const char *label;
	Variant base;
	int64_t index;
	Variant value; // Nil: a read.
	bool valid;
	bool oob;
	Variant expected; // The value read, or the base after the write.
};

TEST_F(VariantSetGetTest, IndexedReadsAndWrites) {
	PackedByteArray bytes = { 1, 2, 3 };
	PackedInt32Array ints = { 1, 2, 3 };
	PackedFloat32Array floats = { 1.5f, 2.5f };
	PackedStringArray strings = { "a", "b" };
	PackedVector2Array points = { Vector2(1, 2) };
	const Transform2D t2d(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6));
	const IndexCase cases[] = {
		{ "string from the end", String("abc"), -1, Variant(), true, false, "c" },
		{ "string past the end", String("abc"), 3, Variant(), false, true, Variant() },
		{ "string too far back", String("abc"), -4, Variant(), false, true, Variant() },
		{ "empty string removes", String("abc"), 0, "", true, false, "bc" },
		{ "longer string puts its first character", String("abc"), 1, "xyz", true, false, "axc" },
		{ "string write from the end", String("abc"), -1, "z", true, false, "abz" },
		{ "string takes only strings", String("abc"), 0, 1, false, false, "abc" },
		{ "string type is tested before the index", String("abc"), 9, 1, false, false, "abc" },
		{ "string write out of range", String("abc"), 3, "z", false, true, "abc" },
		{ "vector reads a component", Vector2(1, 2), 1, Variant(), true, false, 2.0 },
		{ "vector does not wrap", Vector2(1, 2), -1, Variant(), false, true, Variant() },
		{ "vector past the end", Vector2(1, 2), 2, Variant(), false, true, Variant() },
		{ "vector takes an int", Vector2(1, 2), 0, 7, true, false, Vector2(7, 2) },
		{ "vector refuses a text, in range", Vector2(1, 2), 0, "1", false, false, Vector2(1, 2) },
		{ "vector tests the index first", Vector2(1, 2), 5, "1", false, true, Vector2(1, 2) },
		{ "int vector reads an int", Vector3i(4, 5, 6), 2, Variant(), true, false, 6 },
		{ "int vector truncates a float", Vector4i(), 3, 2.7, true, false, Vector4i(0, 0, 0, 2) },
		{ "quaternion component", Quaternion(1, 2, 3, 4), 3, Variant(), true, false, 4.0 },
		{ "colour channel", Color(0.5f, 0.25f, 0, 1), 1, 1, true, false, Color(0.5f, 1, 0, 1) },
		{ "transform column", t2d, 2, Variant(), true, false, Vector2(5, 6) },
		{ "transform refuses another vector type", t2d, 0, Vector3(1, 1, 1), false, false, t2d },
		{ "transform type is tested before the index", t2d, 7, Vector3(1, 1, 1), false, false, t2d },
		{ "transform column out of range", t2d, 3, Vector2(), false, true, t2d },
		{ "transform column write", t2d, 0, Vector2(9, 9), true, false, Transform2D(Vector2(9, 9), Vector2(3, 4), Vector2(5, 6)) },
		{ "basis column", Basis(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)), 1, Variant(), true, false, Vector3(4, 5, 6) },
		{ "projection column", Projection(), 3, Vector4(1, 2, 3, 4), true, false, Projection(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(1, 2, 3, 4)) },
		{ "byte array keeps the low 8 bits", bytes, 0, 300, true, false, PackedByteArray({ 44, 2, 3 }) },
		{ "byte array truncates a float", bytes, 0, 2.7, true, false, PackedByteArray({ 2, 2, 3 }) },
		{ "byte array from the end", bytes, -1, Variant(), true, false, 3 },
		{ "byte array tests the index first", bytes, 3, "x", false, true, bytes },
		{ "byte array refuses a text", bytes, 0, "x", false, false, bytes },
		{ "int32 array keeps the low 32 bits", ints, 1, int64_t(0x100000009), true, false, PackedInt32Array({ 1, 9, 3 }) },
		{ "float array takes an int", floats, -2, 4, true, false, PackedFloat32Array({ 4, 2.5f }) },
		{ "float array reads a float", floats, 1, Variant(), true, false, 2.5 },
		{ "string array", strings, -1, Variant(), true, false, "b" },
		{ "string array takes only strings", strings, 0, StringName("n"), false, false, strings },
		{ "string array type is tested before the index", strings, 5, 1, false, false, strings },
		{ "vector array", points, 0, Vector2(3, 4), true, false, PackedVector2Array({ Vector2(3, 4) }) },
		{ "vector array out of range", points, 1, Vector2(3, 4), false, true, points },
		{ "array from the end", Array({ 1, "two" }), -1, Variant(), true, false, "two" },
		{ "array too far back", Array({ 1, "two" }), -3, Variant(), false, true, Variant() },
		{ "array takes anything", Array({ 1, "two" }), 0, Vector2(), true, false, Array({ Vector2(), "two" }) },
		{ "array write out of range", Array({ 1 }), 1, 2, false, true, Array({ 1 }) },
	};
	for (const IndexCase &c : cases) {
		SCOPED_TRACE(c.label);
		Variant base = c.base.duplicate(); // Writes must not reach the shared case data.
		bool valid = !c.valid;
		bool oob = !c.oob;
		if (c.value.get_type() == Variant::NIL) {
			const Variant read = base.get_indexed(c.index, valid, oob);
			EXPECT_EQ(read, c.expected) << text(read);
		} else {
			base.set_indexed(c.index, c.value, valid, oob);
			EXPECT_EQ(base, c.expected) << text(base);
		}
		EXPECT_EQ(valid, c.valid);
		EXPECT_EQ(oob, c.oob);
	}
	EXPECT_TRUE(take_errors().empty());
}

TEST_F(VariantSetGetTest, IndexedWritesCopyASharedPackedBuffer) {
	PackedInt64Array original = { 1, 2 };
	Variant v = original; // Shares the buffer with original.
	bool valid, oob;
	v.set_indexed(0, 5, valid, oob);
	EXPECT_TRUE(valid);
	EXPECT_EQ(original[0], 1);
	EXPECT_EQ(PackedInt64Array(v)[0], 5);
}

TEST_F(VariantSetGetTest, ReadOnlyContainersRefuseIndexedWrites) {
	Array array = { 1, 2 };
	array.make_read_only();
	Variant a = array;
	bool valid = true, oob = false;
	a.set_indexed(0, 9, valid, oob);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(oob);
	const Variant nine = 9;
	oob = false;
	Variant::get_member_validated_indexed_setter(Variant::ARRAY)(&a, 1, &nine, &oob);
	EXPECT_TRUE(oob);
	EXPECT_EQ(text(array), "Array [1, 2]");

	Dictionary dictionary;
	dictionary[0] = "zero";
	dictionary.make_read_only();
	Variant d = dictionary;
	valid = true, oob = false;
	d.set_indexed(0, 9, valid, oob);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(oob);
	EXPECT_EQ(dictionary[0], Variant("zero"));
	// The refusal is the dictionary's own report.
	EXPECT_FALSE(take_errors().empty());
}

TEST_F(VariantSetGetTest, ATypedArrayRefusesThroughItsOwnCheck) {
	Array typed;
	typed.set_typed(Variant::INT, StringName(), Variant());
	typed.push_back(1);
	Variant v = typed;
	bool valid = false, oob = true;
	v.set_indexed(0, "text", valid, oob);
	// The element type refused the value and reported it; the index itself was good.
	EXPECT_TRUE(valid);
	EXPECT_FALSE(oob);
	EXPECT_EQ(typed[0], Variant(1));
	EXPECT_FALSE(take_errors().empty());
}

TEST_F(VariantSetGetTest, DictionariesIndexByIntegerKey) {
	Dictionary dictionary;
	dictionary["first"] = 1;
	dictionary[0] = "under zero";
	Variant d = dictionary;
	bool valid, oob;
	// Index 0 is the key 0, not the first entry.
	EXPECT_EQ(d.get_indexed(0, valid, oob), Variant("under zero"));
	EXPECT_TRUE(valid);
	EXPECT_EQ(d.get_indexed(1, valid, oob), Variant());
	EXPECT_FALSE(valid);
	EXPECT_TRUE(oob);
	d.set_indexed(-5, "negative key", valid, oob);
	EXPECT_TRUE(valid);
	EXPECT_FALSE(oob);
	EXPECT_EQ(dictionary[-5], Variant("negative key"));
	EXPECT_EQ(d.get_indexed_size(), 3u);
}

TEST_F(VariantSetGetTest, ValidatedAndPointerIndexedFormsMatchTheGenericOnes) {
	// Validated: values of exactly the element type.
	Variant vec = Vector3(1, 2, 3);
	const Variant two = 2.0;
	bool oob = true;
	Variant::get_member_validated_indexed_setter(Variant::VECTOR3)(&vec, 0, &two, &oob);
	EXPECT_FALSE(oob);
	EXPECT_EQ(vec, Variant(Vector3(2, 2, 3)));
	Variant read = 0.0;
	Variant::get_member_validated_indexed_getter(Variant::VECTOR3)(&vec, 2, &read, &oob);
	EXPECT_EQ(read, Variant(3.0));
	Variant::get_member_validated_indexed_getter(Variant::VECTOR3)(&vec, 3, &read, &oob);
	EXPECT_TRUE(oob);
	EXPECT_EQ(read, Variant(3.0)); // Untouched.

	// Pointer: raw values; integer elements as int64_t, counted containers wrap.
	PackedByteArray bytes = { 1, 2, 3 };
	int64_t byte = 0;
	Variant::get_member_ptr_indexed_getter(Variant::PACKED_BYTE_ARRAY)(&bytes, -1, &byte);
	EXPECT_EQ(byte, 3);
	const int64_t wide = 257;
	Variant::get_member_ptr_indexed_setter(Variant::PACKED_BYTE_ARRAY)(&bytes, 0, &wide);
	EXPECT_EQ(bytes[0], 1); // 257 keeps its low 8 bits.

	String s = "abc";
	String character;
	Variant::get_member_ptr_indexed_getter(Variant::STRING)(&s, 1, &character);
	EXPECT_EQ(U8(character), "b");
	const String empty;
	Variant::get_member_ptr_indexed_setter(Variant::STRING)(&s, -3, &empty);
	EXPECT_EQ(U8(s), "bc");

	Vector2i v2i(5, 6);
	int64_t component = 0;
	Variant::get_member_ptr_indexed_getter(Variant::VECTOR2I)(&v2i, 1, &component);
	EXPECT_EQ(component, 6);

	Dictionary dictionary;
	dictionary[3] = "three";
	Variant value;
	Variant::get_member_ptr_indexed_getter(Variant::DICTIONARY)(&dictionary, 3, &value);
	EXPECT_EQ(value, Variant("three"));
	EXPECT_TRUE(take_errors().empty());
}

TEST_F(VariantSetGetTest, PointerIndexedFormsReportARangeErrorAndTouchNothing) {
	Vector2 v(1, 2);
	double component = -1;
	Variant::get_member_ptr_indexed_getter(Variant::VECTOR2)(&v, -1, &component);
	EXPECT_EQ(component, -1);
	const double nine = 9;
	Variant::get_member_ptr_indexed_setter(Variant::VECTOR2)(&v, 2, &nine);
	EXPECT_EQ(v, Vector2(1, 2));

	Array array = { 1 };
	Variant element = "untouched";
	Variant::get_member_ptr_indexed_getter(Variant::ARRAY)(&array, -2, &element);
	EXPECT_EQ(element, Variant("untouched"));

	Dictionary dictionary;
	Variant::get_member_ptr_indexed_getter(Variant::DICTIONARY)(&dictionary, 0, &element);
	EXPECT_EQ(element, Variant("untouched"));

	EXPECT_EQ(take_errors(), (std::vector<std::string>{
									 "ptr_get: Index index = -1 is out of bounds (2 = 2).",
									 "ptr_set: Index index = 2 is out of bounds (2 = 2).",
									 "ptr_get: Index index = -1 is out of bounds (v.size() = 1).",
									 "ptr_get: Parameter \"ptr\" is null.",
							 }));
}

TEST_F(VariantSetGetTest, IndexedLookups) {
	struct Row {
		Variant::Type type;
		bool indexing;
		Variant::Type element;
		uint32_t usage;
	};
	const Row rows[] = {
		{ Variant::STRING, true, Variant::STRING, PROPERTY_USAGE_DEFAULT },
		{ Variant::VECTOR2I, true, Variant::INT, PROPERTY_USAGE_DEFAULT },
		{ Variant::COLOR, true, Variant::FLOAT, PROPERTY_USAGE_DEFAULT },
		{ Variant::BASIS, true, Variant::VECTOR3, PROPERTY_USAGE_DEFAULT },
		{ Variant::PACKED_FLOAT64_ARRAY, true, Variant::FLOAT, PROPERTY_USAGE_DEFAULT },
		{ Variant::PACKED_COLOR_ARRAY, true, Variant::COLOR, PROPERTY_USAGE_DEFAULT },
		{ Variant::ARRAY, true, Variant::NIL, PROPERTY_USAGE_NIL_IS_VARIANT },
		{ Variant::DICTIONARY, true, Variant::NIL, PROPERTY_USAGE_DEFAULT },
		{ Variant::RECT2, false, Variant::NIL, 0 },
		{ Variant::TRANSFORM3D, false, Variant::NIL, 0 },
		{ Variant::INT, false, Variant::NIL, 0 },
	};
	for (const Row &row : rows) {
		SCOPED_TRACE(U8(Variant::get_type_name(row.type)));
		EXPECT_EQ(Variant::has_indexing(row.type), row.indexing);
		EXPECT_EQ(Variant::get_indexed_element_type(row.type), row.element);
		EXPECT_EQ(Variant::get_indexed_element_usage(row.type), row.usage);
		EXPECT_EQ(Variant::get_member_validated_indexed_setter(row.type) != nullptr, row.indexing);
		EXPECT_EQ(Variant::get_member_ptr_indexed_getter(row.type) != nullptr, row.indexing);
	}
	EXPECT_EQ(Variant(Color()).get_indexed_size(), 4u);
	EXPECT_EQ(Variant(Transform2D()).get_indexed_size(), 3u);
	EXPECT_EQ(Variant("four").get_indexed_size(), 4u);
	EXPECT_EQ(Variant(1).get_indexed_size(), 0u);

	// No indexing: both flags false.
	bool valid = true, oob = true;
	Variant r = Rect2();
	r.set_indexed(0, 1, valid, oob);
	EXPECT_FALSE(valid);
	EXPECT_FALSE(oob);
	EXPECT_TRUE(take_errors().empty());

	const Variant::Type bad = Variant::VARIANT_MAX;
	EXPECT_FALSE(Variant::has_indexing(bad));
	EXPECT_EQ(Variant::get_indexed_element_type(bad), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_indexed_element_usage(bad), uint32_t(PROPERTY_USAGE_DEFAULT));
	EXPECT_EQ(Variant::get_member_ptr_indexed_setter(bad), nullptr);
	EXPECT_FALSE(Variant::is_keyed(bad));
	EXPECT_EQ(Variant::get_member_ptr_keyed_checker(bad), nullptr);
	const std::vector<std::string> errors = take_errors();
	ASSERT_EQ(errors.size(), 6u);
	EXPECT_EQ(errors[0], "has_indexing: Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39).");
	EXPECT_EQ(errors[4], "is_keyed: Index p_type = 39 is out of bounds (VARIANT_MAX = 39).");
}

// --- Keyed access ---

TEST_F(VariantSetGetTest, DictionaryKeyedAccess) {
	Dictionary dictionary;
	Variant d = dictionary;
	bool valid = false;
	d.set_keyed(Vector2(1, 2), "at a vector", valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(d.get_keyed(Vector2(1, 2), valid), Variant("at a vector"));
	EXPECT_TRUE(valid);
	EXPECT_TRUE(d.has_key(Vector2(1, 2), valid));
	EXPECT_TRUE(valid);

	// A missing key: not valid, nothing read, and the checker still answers validly.
	valid = true;
	EXPECT_EQ(d.get_keyed("missing", valid), Variant());
	EXPECT_FALSE(valid);
	EXPECT_FALSE(d.has_key("missing", valid));
	EXPECT_TRUE(valid);
	Variant untouched = "untouched";
	Variant::get_member_validated_keyed_getter(Variant::DICTIONARY)(&d, &untouched, &untouched, &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(untouched, Variant("untouched"));
	EXPECT_EQ(dictionary.size(), 1);

	// Pointer forms on the raw dictionary.
	const Variant key = 5, value = "five";
	Variant::get_member_ptr_keyed_setter(Variant::DICTIONARY)(&dictionary, &key, &value);
	Variant read;
	Variant::get_member_ptr_keyed_getter(Variant::DICTIONARY)(&dictionary, &key, &read);
	EXPECT_EQ(read, value);
	EXPECT_EQ(Variant::get_member_ptr_keyed_checker(Variant::DICTIONARY)(&dictionary, &key), 1u);
	const Variant absent = 6;
	EXPECT_EQ(Variant::get_member_ptr_keyed_checker(Variant::DICTIONARY)(&dictionary, &absent), 0u);
	EXPECT_TRUE(take_errors().empty());
	Variant::get_member_ptr_keyed_getter(Variant::DICTIONARY)(&dictionary, &absent, &read);
	EXPECT_EQ(read, value);
	EXPECT_EQ(take_errors(), (std::vector<std::string>{ "ptr_get: Parameter \"ptr\" is null." }));

	// Read-only: the dictionary refuses (and reports) the write.
	dictionary.make_read_only();
	d.set_keyed("new", 1, valid);
	EXPECT_FALSE(valid);
	EXPECT_FALSE(dictionary.has("new"));
}

TEST_F(VariantSetGetTest, KeyedAccessOnOtherTypes) {
	EXPECT_TRUE(Variant::is_keyed(Variant::DICTIONARY));
	EXPECT_TRUE(Variant::is_keyed(Variant::OBJECT));
	EXPECT_FALSE(Variant::is_keyed(Variant::ARRAY));
	EXPECT_EQ(Variant::get_member_validated_keyed_setter(Variant::ARRAY), nullptr);

	Variant array = Array({ 1 });
	bool valid = true;
	array.set_keyed(0, 2, valid);
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_EQ(array.get_keyed(0, valid), Variant());
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_FALSE(array.has_key(0, valid));
	EXPECT_FALSE(valid);

	// Pointer forms on a null object pointer report and do nothing.
	Object *null_object = nullptr;
	const Variant key = "name", value = 1;
	Variant read = "untouched";
	Variant::get_member_ptr_keyed_setter(Variant::OBJECT)(&null_object, &key, &value);
	Variant::get_member_ptr_keyed_getter(Variant::OBJECT)(&null_object, &key, &read);
	EXPECT_EQ(Variant::get_member_ptr_keyed_checker(Variant::OBJECT)(&null_object, &key), 0u);
	EXPECT_EQ(read, Variant("untouched"));
	EXPECT_EQ(take_errors(), (std::vector<std::string>{
									 "ptr_set: Parameter \"obj\" is null.",
									 "ptr_get: Parameter \"obj\" is null.",
									 "ptr_has: Parameter \"obj\" is null.",
							 }));
}

// --- Generic set and get ---

struct GenericCase {
	const char *label;
	Variant base;
	Variant key;
	Variant value; // Nil: a get.
	bool valid;
	int error;
	Variant expected; // The value read, or the base after the set.
};

TEST_F(VariantSetGetTest, GenericSetAndGetDispatchByKey) {
	Dictionary with_zero;
	with_zero[0] = "zero";
	const GenericCase cases[] = {
		{ "a name reads a member", Vector2(1, 2), "y", Variant(), true, 0, 2.0 },
		{ "a StringName reads a member", Vector2(1, 2), StringName("x"), Variant(), true, 0, 1.0 },
		{ "a float key truncates to an index", Vector2(1, 2), 1.9, Variant(), true, 0, 2.0 },
		{ "an int key reads an element", String("abc"), -1, Variant(), true, 0, "c" },
		{ "an index out of range", Vector2(1, 2), 2, Variant(), false, 3, Variant() },
		{ "an unknown name", Vector2(1, 2), "q", Variant(), false, 2, Variant() },
		{ "an index on a type without indexing", Rect2(), 0, Variant(), false, 0, Variant() },
		{ "a key of another type", Vector2(1, 2), Vector2(), Variant(), false, 0, Variant() },
		{ "dictionaries read by key", with_zero, 0, Variant(), true, 0, "zero" },
		{ "a missing dictionary key", with_zero, 1, Variant(), false, 1, Variant() },
		{ "a name writes a member", Vector2(1, 2), "x", 5, true, 0, Vector2(5, 2) },
		{ "an index writes an element", Vector2(1, 2), 1, 5, true, 0, Vector2(1, 5) },
		{ "a float index writes an element", Vector3(1, 2, 3), 2.5, 7, true, 0, Vector3(1, 2, 7) },
		{ "a wrong value type at a good index", Vector2(1, 2), 0, "5", false, 0, Vector2(1, 2) },
		{ "a write out of range", Vector2(1, 2), 9, 5, false, 3, Vector2(1, 2) },
		{ "a write of an unknown name", Vector2(1, 2), "q", 5, false, 2, Vector2(1, 2) },
		{ "a vector as the key", Vector2(1, 2), Vector2(), 5, false, 0, Vector2(1, 2) },
		// An int key on a dictionary is a key, never an index.
		{ "an int key writes a dictionary entry", Dictionary(), 0, "zero", true, 0, with_zero },
	};
	for (const GenericCase &c : cases) {
		SCOPED_TRACE(c.label);
		Variant base = c.base.duplicate();
		bool valid = !c.valid;
		if (c.value.get_type() == Variant::NIL) {
			Variant::VariantGetError error = Variant::GET_INDEXED_ERR;
			const Variant read = base.get(c.key, &valid, &error);
			EXPECT_EQ(read, c.expected) << text(read);
			EXPECT_EQ(int(error), c.error);
		} else {
			Variant::VariantSetError error = Variant::SET_INDEXED_ERR;
			base.set(c.key, c.value, &valid, &error);
			EXPECT_EQ(base, c.expected) << text(base);
			EXPECT_EQ(int(error), c.error);
		}
		EXPECT_EQ(valid, c.valid);
	}
}

TEST_F(VariantSetGetTest, KeyedErrorsNeedAValidityOut) {
	Variant d = Dictionary();
	Variant::VariantGetError error = Variant::GET_NAMED_ERR;
	EXPECT_EQ(d.get("missing", nullptr, &error), Variant());
	EXPECT_EQ(error, Variant::GET_OK);
	bool valid = true;
	d.get("missing", &valid, &error);
	EXPECT_FALSE(valid);
	EXPECT_EQ(error, Variant::GET_KEYED_ERR);
	// Without outputs the calls still work.
	d.set("k", 1);
	EXPECT_EQ(d.get("k"), Variant(1));
}

TEST_F(VariantSetGetTest, DictionaryPropertiesAreItsStringKeys) {
	Dictionary dictionary;
	dictionary["a"] = 1;
	dictionary[2] = "skipped";
	dictionary[StringName("b")] = "text";
	List<PropertyInfo> properties;
	Variant(dictionary).get_property_list(&properties);
	std::vector<std::string> listed;
	for (const PropertyInfo &p : properties) {
		listed.push_back(U8(p.name) + ":" + U8(Variant::get_type_name(p.type)) + ":" + std::to_string(p.usage));
	}
	EXPECT_EQ(listed, (std::vector<std::string>{ "a:int:6", "b:String:6" }));

	// Types without members have no properties.
	properties.clear();
	Variant(5).get_property_list(&properties);
	EXPECT_TRUE(properties.is_empty());
}

} // namespace
