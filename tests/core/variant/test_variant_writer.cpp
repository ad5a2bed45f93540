// Tests for the text value writer: the exact text of each form, every type read back equal, and
// values that contain themselves.
#include "core/variant/variant_parser.h"

#include "core/object/class_db.h"
#include "core/object/ref_counted.h"

#include "tests/core/variant/variant_parser_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

class TvStored : public RefCounted {
	QNCLASS(TvStored, RefCounted);

public:
	int64_t speed = 0;
	String label;
	int64_t hidden = 0;

	void set_speed(int64_t p_speed) { speed = p_speed; }
	int64_t get_speed() const { return speed; }
	void set_label(const String &p_label) { label = p_label; }
	String get_label() const { return label; }
	void set_hidden(int64_t p_hidden) { hidden = p_hidden; }
	int64_t get_hidden() const { return hidden; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_speed", "speed"), &TvStored::set_speed);
		ClassDB::bind_method(D_METHOD("get_speed"), &TvStored::get_speed);
		ClassDB::bind_method(D_METHOD("set_label", "label"), &TvStored::set_label);
		ClassDB::bind_method(D_METHOD("get_label"), &TvStored::get_label);
		ClassDB::bind_method(D_METHOD("set_hidden", "hidden"), &TvStored::set_hidden);
		ClassDB::bind_method(D_METHOD("get_hidden"), &TvStored::get_hidden);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "speed"), "set_speed", "get_speed");
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "label"), "set_label", "get_label");
		// Shown in the editor but not stored: the writer leaves it out.
		ADD_PROPERTY(PropertyInfo(Variant::INT, "hidden", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_hidden", "get_hidden");
	}
};

class WriterTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		ClassDB::register_class<TvStored>();
	}
};

TEST_F(WriterTest, ExactTexts) {
	struct Case {
		Variant value;
		const char *text;
	};
	Dictionary unordered;
	unordered["b"] = 1;
	unordered["a"] = 2;
	Dictionary mixed_keys;
	mixed_keys["s"] = 1;
	mixed_keys[5] = 2;
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::INT, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	Array typed_array;
	typed_array.set_typed(Variant::INT, StringName(), Variant());
	typed_array.push_back(3);
	const Case cases[] = {
		{ Variant(), "null" },
		{ true, "true" },
		{ -42, "-42" },
		{ 0.0, "0.0" },
		{ -0.0, "0.0" },
		{ 1.0, "1.0" },
		{ 0.5, "0.5" },
		{ 0.1, "0.1" },
		{ 100.0, "100.0" },
		{ 123456789.0, "123456789.0" },
		{ 1e15, "1e+15" },
		{ 1e16, "1e+16" },
		{ 0.00001, "1e-05" },
		{ 0.0001, "0.0001" },
		{ INFINITY, "inf" },
		{ -INFINITY, "inf_neg" },
		{ NAN, "nan" },
		{ "line\nquote\"back\\", "\"line\nquote\\\"back\\\\\"" },
		{ StringName("a\n'b"), "&\"a\\n\\'b\"" },
		{ NodePath("a/b:c"), "NodePath(\"a/b:c\")" },
		{ Vector2(1, -2.5), "Vector2(1, -2.5)" },
		{ Vector2(-0.0f, 123456789.0f), "Vector2(0, 123456790)" },
		{ Vector3i(1, -2, 3), "Vector3i(1, -2, 3)" },
		{ Rect2i(1, 2, 3, 4), "Rect2i(1, 2, 3, 4)" },
		{ Color(1, 0.5, 0, 1), "Color(1, 0.5, 0, 1)" },
		{ Transform2D(), "Transform2D(1, 0, 0, 1, 0, 0)" },
		{ Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), "Basis(1, 2, 3, 4, 5, 6, 7, 8, 9)" },
		{ RID(), "RID()" },
		{ RID::from_uint64(7), "RID(7)" },
		{ Callable(), "Callable()" },
		{ Signal(), "Signal()" },
		{ Dictionary(), "{}" },
		{ unordered, "{\n\"a\": 2,\n\"b\": 1\n}" },
		{ mixed_keys, "{\n5: 2,\n\"s\": 1\n}" },
		{ typed_dict, "Dictionary[int, Variant]({})" },
		{ Array(), "[]" },
		{ Array{ 1, "x" }, "[1, \"x\"]" },
		{ typed_array, "Array[int]([3])" },
		{ Vector<uint8_t>{ 1, 2, 3 }, "PackedByteArray(1, 2, 3)" },
		{ Vector<uint8_t>(), "PackedByteArray()" },
		{ Vector<double>{ 1 }, "PackedFloat64Array(1)" },
		{ Vector<String>{ "a\nb" }, "PackedStringArray(\"a\\nb\")" },
		{ Vector<Vector2>{ Vector2(1, 2), Vector2(3, 4) }, "PackedVector2Array(1, 2, 3, 4)" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(write_text(c.value), c.text) << c.text;
	}
	// Without the compat flag bytes are one Base64 text and a negative infinity is "-inf".
	EXPECT_EQ(write_text(Vector<uint8_t>{ 1, 2, 3 }, false), "PackedByteArray(\"AQID\")");
	EXPECT_EQ(write_text(Vector<uint8_t>(), false), "PackedByteArray()");
	EXPECT_EQ(write_text(-INFINITY, false), "-inf");
	EXPECT_EQ(write_text(Vector2(-INFINITY, 0), false), "Vector2(-inf, 0)");
	EXPECT_EQ(write_text(Vector2(-INFINITY, 0), true), "Vector2(inf_neg, 0)");
}

TEST_F(WriterTest, ObjectsWriteTheirStoredProperties) {
	Ref<TvStored> obj;
	obj.instantiate();
	obj->speed = 3;
	obj->label = "x";
	obj->hidden = 9;
	const std::string text = write_text(Variant(obj));
	EXPECT_EQ(text, "Object(TvStored,\"speed\":3,\"label\":\"x\",\"script\":null)\n");
	EXPECT_EQ(write_text(Variant((Object *)nullptr)), "null");
}

// Every type, written and read back, gives the value it started from.
TEST_F(WriterTest, EveryTypeReadsBackEqual) {
	Dictionary dict;
	dict["k"] = Vector3(1, 2, 3);
	dict[4] = Array{ 1, 2.5, "s" };
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::INT, StringName(), Variant());
	typed_dict["a"] = 1;
	Array typed_array;
	typed_array.set_typed(Variant::STRING, StringName(), Variant());
	typed_array.push_back("x");
	Projection projection;
	projection.columns[3] = Vector4(1, 2, 3, 4);

	const Variant values[] = {
		Variant(),
		true,
		int64_t(-9223372036854775807LL - 1),
		0.1,
		1e300,
		-0.0025,
		-INFINITY,
		String(U"text \"with\" \\ and \u00e9\nnew line"),
		Vector2(1.5f, -0.1f),
		Vector2i(-3, 4),
		Rect2(1, 2, 3, 4),
		Rect2i(-1, -2, 3, 4),
		Vector3(0.3f, 1e-7f, -1e20f),
		Vector3i(1, 2, 3),
		Transform2D(0.5f, Vector2(3, 4)),
		Vector4(1, 2, 3, 4),
		Vector4i(1, 2, 3, 4),
		Plane(Vector3(0, 1, 0), 2),
		Quaternion(0.1f, 0.2f, 0.3f, 0.9f),
		AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)),
		Basis(1, 2, 3, 4, 5, 6, 7, 8, 9),
		Transform3D(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12)),
		projection,
		Color(0.1f, 0.2f, 0.3f, 0.4f),
		StringName(U"name\t'\u00e9'"),
		NodePath("/root/a:b"),
		RID::from_uint64(123456789),
		Callable(),
		Signal(),
		dict,
		typed_dict,
		Array{ Array{ 1 }, Dictionary(), "x" },
		typed_array,
		Vector<uint8_t>{ 0, 127, 255 },
		Vector<int32_t>{ INT32_MIN, 0, INT32_MAX },
		Vector<int64_t>{ INT64_MIN, INT64_MAX },
		Vector<float>{ 0.1f, -INFINITY },
		Vector<double>{ 0.1, 1e-300 },
		Vector<String>{ "a\"b", "\t" },
		Vector<Vector2>{ Vector2(1, 2) },
		Vector<Vector3>{ Vector3(1, 2, 3) },
		Vector<Color>{ Color(1, 0, 0, 0.5f) },
		Vector<Vector4>{ Vector4(1, 2, 3, 4) },
	};
	bool seen[Variant::VARIANT_MAX] = {};
	for (const Variant &v : values) {
		seen[v.get_type()] = true;
		for (bool compat : { true, false }) {
			const std::string text = write_text(v, compat);
			const ParseOutcome back = parse_text(String::utf8(text.c_str()));
			ASSERT_EQ(back.error, OK) << text << ": " << back.message;
			EXPECT_EQ(back.value.get_type(), v.get_type()) << text;
			EXPECT_EQ(back.value, v) << text;
		}
	}
	// Objects come back as a new instance of their class with the stored properties.
	Ref<TvStored> obj;
	obj.instantiate();
	obj->speed = 5;
	obj->label = "y";
	seen[Variant::OBJECT] = true;
	const ParseOutcome back = parse_text(String::utf8(write_text(Variant(obj)).c_str()));
	ASSERT_EQ(back.error, OK) << back.message;
	const TvStored *copy = dynamic_cast<const TvStored *>(back.value.get_validated_object());
	ASSERT_NE(copy, nullptr);
	EXPECT_NE(copy, obj.ptr());
	EXPECT_EQ(copy->speed, 5);
	EXPECT_EQ(copy->label, String("y"));

	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		EXPECT_TRUE(seen[t]) << "no round trip case for " << U8(Variant::get_type_name((Variant::Type)t));
	}
}

TEST_F(WriterTest, AnArrayHoldingItselfIsCutAtTheLimit) {
	Array a;
	a.push_back(a);
	ReportCapture capture;
	const std::string text = write_text(a);
	const std::string expected = std::string(101, '[') + "[]" + std::string(101, ']');
	EXPECT_EQ(text, expected);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "Max recursion reached");
	EXPECT_EQ(capture.reports[0].function, "write");
	a.clear();
}

// A container holding itself many times would be expanded as a tree of 2^100 branches; the write
// stops expanding after the first cut and ends at once.
TEST_F(WriterTest, RepeatedSelfReferencesEndInTimeProportionalToTheOutput) {
	struct Case {
		const char *name;
		Variant value;
	};
	Array twice;
	twice.push_back(twice);
	twice.push_back(twice);
	Dictionary map;
	map["a"] = map;
	map["b"] = map;
	map["c"] = Array{ map, map };
	Array ring_a;
	Array ring_b;
	ring_a.push_back(ring_b);
	ring_a.push_back(ring_b);
	ring_b.push_back(ring_a);
	ring_b.push_back(ring_a);
	const Case cases[] = { { "array", twice }, { "dictionary", map }, { "two arrays", ring_a } };
	for (const Case &c : cases) {
		ReportCapture capture;
		const auto start = std::chrono::steady_clock::now();
		const std::string text = write_text(c.value);
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		EXPECT_LT(seconds, 5.0) << c.name;
		EXPECT_LT(text.size(), 100000u) << c.name;
		EXPECT_EQ(capture.reports.size(), 1u) << c.name;
		// What was written still reads back.
		EXPECT_EQ(parse_text(String::utf8(text.c_str())).error, OK) << c.name;
	}
	twice.clear();
	map.clear();
	ring_a.clear();
	ring_b.clear();
}

} // namespace
