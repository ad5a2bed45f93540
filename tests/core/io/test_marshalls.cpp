#include "core/io/marshalls.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "tests/core/object/class_db_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A plain object with two stored properties and one that is not stored.
class MarshallsThing : public Object {
	QNCLASS(MarshallsThing, Object);

public:
	int64_t hp = 0;
	String label;
	int64_t scratch = 0;

	void set_hp(int64_t p_hp) { hp = p_hp; }
	int64_t get_hp() const { return hp; }
	void set_label(const String &p_label) { label = p_label; }
	String get_label() const { return label; }
	void set_scratch(int64_t p_v) { scratch = p_v; }
	int64_t get_scratch() const { return scratch; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_hp", "hp"), &MarshallsThing::set_hp);
		ClassDB::bind_method(D_METHOD("get_hp"), &MarshallsThing::get_hp);
		ClassDB::bind_method(D_METHOD("set_label", "label"), &MarshallsThing::set_label);
		ClassDB::bind_method(D_METHOD("get_label"), &MarshallsThing::get_label);
		ClassDB::bind_method(D_METHOD("set_scratch", "v"), &MarshallsThing::set_scratch);
		ClassDB::bind_method(D_METHOD("get_scratch"), &MarshallsThing::get_scratch);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "hp"), "set_hp", "get_hp");
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "label"), "set_label", "get_label");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "scratch", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_scratch", "get_scratch");
	}
};

// A reference-counted one.
class MarshallsCounted : public RefCounted {
	QNCLASS(MarshallsCounted, RefCounted);
};

class MarshallsTest : public ClassDBTest {
protected:
	void SetUp() override {
		ClassDBTest::SetUp();
		ClassDB::register_class<MarshallsThing>();
		ClassDB::register_class<MarshallsCounted>();
		ClassDB::register_class<EncodedObjectAsID>();
	}

	// Encodes twice, measuring and writing, and checks that both passes agree.
	static std::vector<uint8_t> encode(const Variant &p_value, bool p_full_objects = false) {
		int measured = -1;
		EXPECT_EQ(encode_variant(p_value, nullptr, measured, p_full_objects), OK);
		std::vector<uint8_t> out(measured > 0 ? measured : 0, 0xCD);
		int written = -1;
		EXPECT_EQ(encode_variant(p_value, out.data(), written, p_full_objects), OK);
		EXPECT_EQ(written, measured);
		EXPECT_EQ(written % 4, 0);
		return out;
	}

	// Decodes all of p_bytes and expects every byte to be used.
	static Variant decode(const std::vector<uint8_t> &p_bytes, bool p_allow_objects = false) {
		Variant out;
		int used = -1;
		EXPECT_EQ(decode_variant(out, p_bytes.data(), int(p_bytes.size()), &used, p_allow_objects), OK);
		EXPECT_EQ(used, int(p_bytes.size()));
		return out;
	}

	// The error of decoding p_bytes; the value passed in must come back untouched.
	static Error decode_error(const std::vector<uint8_t> &p_bytes, bool p_allow_objects = false) {
		Variant out = "untouched";
		int used = 0;
		const Error err = decode_variant(out, p_bytes.data(), int(p_bytes.size()), &used, p_allow_objects);
		EXPECT_EQ(out, Variant("untouched"));
		return err;
	}
};

// Little-endian words, for hand-made buffers.
std::vector<uint8_t> words(std::initializer_list<uint32_t> p_words) {
	std::vector<uint8_t> out;
	for (uint32_t w : p_words) {
		for (int i = 0; i < 4; i++) {
			out.push_back(uint8_t(w >> (i * 8)));
		}
	}
	return out;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> p_a, const std::vector<uint8_t> &p_b) {
	p_a.insert(p_a.end(), p_b.begin(), p_b.end());
	return p_a;
}

// A string block: length, bytes, zero padding.
std::vector<uint8_t> block(const std::string &p_text) {
	std::vector<uint8_t> out = words({ uint32_t(p_text.size()) });
	out.insert(out.end(), p_text.begin(), p_text.end());
	while (out.size() % 4) {
		out.push_back(0);
	}
	return out;
}

uint32_t header_of(const std::vector<uint8_t> &p_bytes) {
	return p_bytes.size() >= 4 ? decode_uint32(p_bytes.data()) : 0xFFFFFFFF;
}

struct LayoutCase {
	const char *name;
	Variant value;
	std::vector<uint8_t> bytes;
};

TEST_F(MarshallsTest, ExactLayouts) {
	PackedStringArray one_empty;
	one_empty.push_back(String());
	PackedByteArray five;
	for (uint8_t b : { 1, 2, 3, 4, 5 }) {
		five.push_back(b);
	}
	Array typed_ints;
	typed_ints.set_typed(Variant::INT, StringName(), Variant());
	typed_ints.push_back(7);

	const LayoutCase cases[] = {
		{ "int32 max", 2147483647, words({ 2, 0x7FFFFFFF }) },
		{ "int32 min", int64_t(-2147483648LL), words({ 2, 0x80000000 }) },
		{ "just past int32", int64_t(2147483648LL), words({ 0x10002, 0x80000000, 0 }) },
		{ "0.5 fits a single", 0.5, words({ 3, 0x3F000000 }) },
		{ "infinity fits a single", std::numeric_limits<double>::infinity(), words({ 3, 0x7F800000 }) },
		{ "0.1 needs a double", 0.1, words({ 0x10003, 0x9999999A, 0x3FB99999 }) },
		{ "true", true, words({ 1, 1 }) },
		{ "abc", "abc", words({ 4, 3 }) + std::vector<uint8_t>{ 'a', 'b', 'c', 0 } },
		{ "empty string", "", words({ 4, 0 }) },
		{ "string name", StringName("ab"), words({ 21, 2 }) + std::vector<uint8_t>{ 'a', 'b', 0, 0 } },
		{ "one empty string in a string array", one_empty, words({ 34, 1, 1, 0 }) },
		{ "five bytes", five, words({ 29, 5 }) + std::vector<uint8_t>{ 1, 2, 3, 4, 5, 0, 0, 0 } },
		{ "callable", Callable(), words({ 25 }) },
		{ "nil", Variant(), words({ 0 }) },
		{ "typed int array", typed_ints, words({ 0x1001C, 2, 1, 2, 7 }) },
		{ "vector2i", Vector2i(-1, 2), words({ 6, 0xFFFFFFFF, 2 }) },
		{ "node path", NodePath("/a:b"), words({ 22, 0x80000001, 1, 1, 1 }) + std::vector<uint8_t>{ 'a', 0, 0, 0 } + words({ 1 }) + std::vector<uint8_t>{ 'b', 0, 0, 0 } },
		{ "rid", RID::from_uint64(0x0102030405060708ULL), words({ 23, 0x05060708, 0x01020304 }) },
	};
	for (const LayoutCase &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(encode(c.value), c.bytes);
		// What reads back is what went in.
		EXPECT_EQ(decode(c.bytes), c.value);
	}
	capture->expect_none();
}

TEST_F(MarshallsTest, NaNGoesWideAndReadsBackAsNaN) {
	const std::vector<uint8_t> bytes = encode(std::nan(""));
	EXPECT_EQ(header_of(bytes), 0x10003u);
	EXPECT_EQ(bytes.size(), 12u);
	EXPECT_TRUE(std::isnan(double(decode(bytes))));
	// -0.0 survives a single.
	const std::vector<uint8_t> neg_zero = encode(-0.0);
	EXPECT_EQ(neg_zero.size(), 8u);
	EXPECT_TRUE(std::signbit(double(decode(neg_zero))));
}

TEST_F(MarshallsTest, EveryTypeRoundTrips) {
	Dictionary dict;
	dict["k"] = Vector3(1, 2, 3);
	dict[5] = Array({ 1, "two", 3.5 });
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::FLOAT, StringName(), Variant());
	typed_dict["x"] = 1.5;

	PackedInt32Array i32;
	i32.push_back(-5);
	PackedInt64Array i64;
	i64.push_back(int64_t(1) << 40);
	PackedFloat32Array f32;
	f32.push_back(1.25f);
	PackedFloat64Array f64;
	f64.push_back(0.1);
	PackedStringArray strings;
	strings.push_back("é");
	strings.push_back("");
	strings.push_back("four");
	PackedVector2Array v2;
	v2.push_back(Vector2(1, 2));
	PackedVector3Array v3;
	v3.push_back(Vector3(1, 2, 3));
	PackedColorArray colors;
	colors.push_back(Color(0.1f, 0.2f, 0.3f, 0.4f));
	PackedVector4Array v4;
	v4.push_back(Vector4(1, 2, 3, 4));

	const Variant values[] = {
		Variant(),
		false,
		-7,
		int64_t(-1) << 50,
		1.5,
		0.1,
		"text with é",
		Vector2(1.5f, -2.5f),
		Vector2i(3, -4),
		Rect2(1, 2, 3, 4),
		Rect2i(-1, -2, 3, 4),
		Vector3(1, 2, 3),
		Vector3i(1, -2, 3),
		Transform2D(1, 2, 3, 4, 5, 6),
		Vector4(1, 2, 3, 4),
		Vector4i(1, 2, 3, -4),
		Plane(0, 1, 0, 5),
		Quaternion(0, 0, 0.6f, 0.8f),
		::AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)),
		Basis(1, 2, 3, 4, 5, 6, 7, 8, 9),
		Transform3D(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12)),
		Projection(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16)),
		Color(0.25f, 0.5f, 0.75f, 1),
		StringName("name"),
		NodePath("a/b:c:d"),
		RID::from_uint64(99),
		Signal(ObjectID(uint64_t(1234)), "changed"),
		dict,
		typed_dict,
		Array({ 1, Array({ 2, Array() }), Dictionary() }),
		PackedByteArray(),
		i32,
		i64,
		f32,
		f64,
		strings,
		v2,
		v3,
		colors,
		v4,
	};
	for (const Variant &value : values) {
		SCOPED_TRACE(Variant::get_type_name(value.get_type()).utf8().get_data());
		const Variant back = decode(encode(value));
		EXPECT_EQ(back.get_type(), value.get_type());
		EXPECT_EQ(back, value);
	}
	const Dictionary typed_back = decode(encode(typed_dict));
	EXPECT_EQ(typed_back.get_typed_key_builtin(), uint32_t(Variant::STRING));
	EXPECT_EQ(typed_back.get_typed_value_builtin(), uint32_t(Variant::FLOAT));
	capture->expect_none();
}

TEST_F(MarshallsTest, ObjectsByIdAndInFull) {
	MarshallsThing *thing = memnew(MarshallsThing);
	thing->hp = 42;
	thing->label = "orc";
	thing->scratch = 9;
	const uint64_t id = uint64_t(thing->get_instance_id());

	// By ID: header 0x10018 and the 8-byte ID, read back as an EncodedObjectAsID.
	const std::vector<uint8_t> by_id = encode(thing);
	EXPECT_EQ(by_id, words({ 0x10018, uint32_t(id), uint32_t(id >> 32) }));
	{
		const Variant back = decode(by_id);
		const EncodedObjectAsID *as_id = dynamic_cast<EncodedObjectAsID *>(back.get_validated_object());
		ASSERT_NE(as_id, nullptr);
		EXPECT_EQ(uint64_t(as_id->get_object_id()), id);
	}
	// The ID form is read whatever the permission; the ID 0 is a null object.
	const Variant null_object = decode(words({ 0x10018, 0, 0 }));
	EXPECT_EQ(null_object.get_type(), Variant::OBJECT);
	EXPECT_EQ(null_object.get_validated_object(), nullptr);

	// In full: class name and stored properties; "scratch" is not stored.
	const std::vector<uint8_t> full = encode(thing, true);
	EXPECT_EQ(header_of(full), 24u);
	EXPECT_EQ(decode_error(full, false), ERR_UNAUTHORIZED);
	capture->reports.clear();
	{
		const Variant back = decode(full, true);
		MarshallsThing *copy = dynamic_cast<MarshallsThing *>(back.get_validated_object());
		ASSERT_NE(copy, nullptr);
		EXPECT_NE(copy, thing);
		EXPECT_EQ(copy->hp, 42);
		EXPECT_EQ(U8(copy->label), "orc");
		EXPECT_EQ(copy->scratch, 0);
		memdelete(copy);
	}

	// A freed object is a bare nil header.
	memdelete(thing);
	const Variant freed = Variant(ObjectDB::get_instance(ObjectID(id)));
	EXPECT_EQ(encode(Variant((Object *)nullptr)), words({ 0 }));
	EXPECT_EQ(freed.get_validated_object(), nullptr);
	capture->expect_none();
}

TEST_F(MarshallsTest, FailedFullObjectDecodeLeavesNoObjectBehind) {
	Ref<MarshallsCounted> counted;
	counted.instantiate();
	MarshallsThing *thing = memnew(MarshallsThing);
	for (Object *obj : { (Object *)counted.ptr(), (Object *)thing }) {
		SCOPED_TRACE(U8(obj->get_class()));
		std::vector<uint8_t> full = encode(Variant(obj), true);
		const uint64_t before = ObjectDB::get_object_count();
		// Cut the buffer inside the last property: the object is made, then the read fails.
		full.resize(full.size() - 4);
		EXPECT_NE(decode_error(full, true), OK);
		EXPECT_EQ(ObjectDB::get_object_count(), before);
		capture->reports.clear();
	}
	memdelete(thing);
	counted.unref();

	// A class the database cannot create is refused before anything is made.
	const std::vector<uint8_t> unknown = words({ 24 }) + block("Nope") + words({ 0 });
	EXPECT_EQ(decode_error(unknown, true), ERR_INVALID_DATA);
	EXPECT_EQ(capture->reports.back().error, "Condition \"!ClassDB::can_instantiate(str)\" is true. Returning: ERR_INVALID_DATA");
	capture->reports.clear();
}

TEST_F(MarshallsTest, ScriptReferencesAreRefusedWhileScriptsCannotLoad) {
	// A "script" property that is not a path, and one that is.
	const std::vector<uint8_t> name = words({ 24 }) + block("MarshallsThing");
	const std::vector<uint8_t> script_key = words({ 1 }) + block("script");
	EXPECT_EQ(decode_error(name + script_key + words({ 2, 5 }), true), ERR_INVALID_DATA);
	EXPECT_EQ(capture->reports.back().message, "Invalid value for \"script\" property, expected script path as String.");
	capture->reports.clear();

	const std::vector<uint8_t> path = words({ 4 }) + block("res://a.qnsc");
	EXPECT_EQ(decode_error(name + script_key + path, true), ERR_INVALID_DATA);
	EXPECT_EQ(capture->reports.back().message, "Invalid script path \"res://a.qnsc\".");
	capture->reports.clear();
	EXPECT_EQ(ObjectDB::get_object_count(), 0u);

	// A nil "script" is no script: the object is made.
	const Variant ok = decode(name + script_key + words({ 0 }), true);
	Object *obj = ok.get_validated_object();
	ASSERT_NE(obj, nullptr);
	memdelete(obj);
	capture->expect_none();
}

TEST_F(MarshallsTest, TypedArraysOfAClass) {
	Array things;
	things.set_typed(Variant::OBJECT, "MarshallsThing", Variant());
	const std::vector<uint8_t> by_id = encode(things);
	EXPECT_EQ(by_id, words({ 0x2001C }) + block("EncodedObjectAsID") + words({ 0 }));
	const Array back = decode(by_id);
	EXPECT_EQ(U8(back.get_typed_class_name()), "EncodedObjectAsID");

	const Array full_back = decode(encode(things, true), true);
	EXPECT_EQ(U8(full_back.get_typed_class_name()), "MarshallsThing");
	capture->expect_none();
}

TEST_F(MarshallsTest, ScriptsTravelByTheirResourcePath) {
	Ref<FakeScript> script;
	script.instantiate();
	script->set_path_cache("res://thing.qnsc");
	MarshallsThing *thing = memnew(MarshallsThing);
	thing->set_script(Variant(script));
	ASSERT_EQ(thing->get_script().get_validated_object(), script.ptr());

	const std::vector<uint8_t> full = encode(thing, true);
	const std::vector<uint8_t> script_entry = block("script") + words({ 4 }) + block("res://thing.qnsc");
	EXPECT_NE(std::search(full.begin(), full.end(), script_entry.begin(), script_entry.end()), full.end());

	// A typed array names the script's path in full and stands in a class name otherwise.
	Array typed;
	typed.set_typed(Variant::OBJECT, "Object", Variant(script));
	EXPECT_EQ(encode(typed, true), words({ 0x3001C }) + block("res://thing.qnsc") + words({ 0 }));
	EXPECT_EQ(encode(typed, false), words({ 0x2001C }) + block("EncodedObjectAsID") + words({ 0 }));
	capture->expect_none();

	// Without a resource path there is nothing to send.
	script->set_path_cache("");
	int len = 0;
	EXPECT_EQ(encode_variant(thing, nullptr, len, true), ERR_UNAVAILABLE);
	EXPECT_EQ(capture->reports.front().message, "Failed to encode a path to a custom script.");
	capture->reports.clear();
	EXPECT_EQ(encode_variant(typed, nullptr, len, true), ERR_UNAVAILABLE);
	EXPECT_EQ(capture->reports.front().message, "Failed to encode a path to a custom script for a container type.");
	capture->reports.clear();

	thing->set_script(Variant());
	memdelete(thing);
}

// Array nesting: the top array at depth 0, the innermost at depth p_levels - 1.
Array nested(int p_levels) {
	Array inner;
	for (int i = 1; i < p_levels; i++) {
		Array outer;
		outer.push_back(inner);
		inner = outer;
	}
	return inner;
}

TEST_F(MarshallsTest, NestingBoundInBothDirections) {
	const Array deepest = nested(Variant::MAX_RECURSION_DEPTH + 1);
	const std::vector<uint8_t> bytes = encode(deepest);
	EXPECT_EQ(bytes.size(), size_t(Variant::MAX_RECURSION_DEPTH + 1) * 8);
	decode(bytes);
	capture->expect_none();

	// One level more fails to encode...
	int len = 0;
	EXPECT_EQ(encode_variant(nested(Variant::MAX_RECURSION_DEPTH + 2), nullptr, len), ERR_OUT_OF_MEMORY);
	EXPECT_EQ(capture->reports.front().message, "Potential infinite recursion detected. Bailing.");
	capture->reports.clear();

	// ...and, written by hand, to decode.
	std::vector<uint8_t> too_deep;
	for (int i = 0; i < Variant::MAX_RECURSION_DEPTH + 1; i++) {
		too_deep = too_deep + words({ 28, 1 });
	}
	too_deep = too_deep + words({ 28, 0 });
	EXPECT_EQ(decode_error(too_deep), ERR_OUT_OF_MEMORY);
	EXPECT_EQ(capture->reports.front().message, "Variant is too deep. Bailing.");
	capture->reports.clear();
}

struct BadInputCase {
	const char *name;
	std::vector<uint8_t> bytes;
	Error error;
	const char *condition; // The first report's condition text.
};

TEST_F(MarshallsTest, RefusesBadInput) {
	const BadInputCase cases[] = {
		{ "three bytes", { 2, 0, 0 }, ERR_INVALID_DATA, "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "type byte 39", words({ 39 }), ERR_INVALID_DATA, "Condition \"(header & HEADER_TYPE_MASK) >= Variant::VARIANT_MAX\" is true. Returning: ERR_INVALID_DATA" },
		{ "int without payload", words({ 2 }), ERR_INVALID_DATA, "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "wide int with 4 bytes", words({ 0x10002, 1 }), ERR_INVALID_DATA, "Condition \"len < 8\" is true. Returning: ERR_INVALID_DATA" },
		{ "vector3 short", words({ 9, 0, 0 }), ERR_INVALID_DATA, "Condition \"(size_t)len < sizeof(float) * 3\" is true. Returning: ERR_INVALID_DATA" },
		{ "string length with bit 31", words({ 4, 0x80000001, 0 }), ERR_FILE_EOF,
				"Condition \"((int32_t)(pad)) < 0 || ((int32_t)(strlen)) < 0 || ((int32_t)(strlen)) > 2147483647 - ((int32_t)(pad))\" is true. Returning: ERR_FILE_EOF" },
		{ "string longer than the data", words({ 4, 5, 0 }), ERR_FILE_EOF, "Condition \"strlen < 0 || strlen + pad > len\" is true. Returning: ERR_FILE_EOF" },
		{ "node path without bit 31", words({ 22, 1, 0, 0 }), ERR_INVALID_DATA, "Method/function failed. Returning: ERR_INVALID_DATA" },
		{ "node path without counts", words({ 22, 0x80000000 }), ERR_INVALID_DATA, "Condition \"len < 12\" is true. Returning: ERR_INVALID_DATA" },
		{ "byte array count past the data", words({ 29, 9, 0 }), ERR_INVALID_DATA, "Condition \"count < 0 || count > len\" is true. Returning: ERR_INVALID_DATA" },
		// A count of 2^31 reads as negative and is refused before anything is sized from it.
		{ "byte array announcing 2^31 bytes", words({ 29, 0x80000000, 0 }), ERR_INVALID_DATA, "Condition \"count < 0 || count > len\" is true. Returning: ERR_INVALID_DATA" },
		{ "int32 array with a huge count", words({ 30, 0x7FFFFFFF }), ERR_INVALID_DATA,
				"Condition \"((int32_t)(count)) < 0 || ((int32_t)(4)) <= 0 || ((int32_t)(count)) > 2147483647 / ((int32_t)(4))\" is true. Returning: ERR_INVALID_DATA" },
		{ "vector3 array count past the data", words({ 36, 2, 0, 0, 0 }), ERR_INVALID_DATA, "Condition \"count < 0 || count * sizeof(float) * 3 > (size_t)len\" is true. Returning: ERR_INVALID_DATA" },
		{ "string array with a huge count", words({ 34, 0x7FFFFFFF, 1, 0 }), ERR_INVALID_DATA, "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "array with a huge count", words({ 28, 0xFFFFFFFF, 0 }), ERR_INVALID_DATA, "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "dictionary with a huge count", words({ 27, 0x7FFFFFFF, 2, 1 }), ERR_INVALID_DATA, "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "typed array of type 39", words({ 0x1001C, 39, 0 }), ERR_INVALID_DATA, "Index bt = 39 is out of bounds (Variant::VARIANT_MAX = 39)." },
		{ "full object without permission", words({ 24, 0 }), ERR_UNAUTHORIZED, "Condition \"!p_allow_objects\" is true. Returning: ERR_UNAUTHORIZED" },
		{ "signal without its ID", words({ 26, 1 }) + std::vector<uint8_t>{ 's', 0, 0, 0 }, ERR_INVALID_DATA, "Condition \"len < 8\" is true. Returning: ERR_INVALID_DATA" },
	};
	for (const BadInputCase &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(decode_error(c.bytes), c.error);
		ASSERT_FALSE(capture->reports.empty());
		EXPECT_EQ(capture->reports.front().error, c.condition);
		capture->reports.clear();
	}
}

TEST_F(MarshallsTest, ReaderTolerances) {
	// Header bytes 1 and 3 are ignored.
	EXPECT_EQ(decode(std::vector<uint8_t>{ 2, 1, 0, 0xFF, 5, 0, 0, 0 }), Variant(5));
	// Any non-zero bool payload is true.
	EXPECT_EQ(decode(words({ 1, 7 })), Variant(true));
	// A wide Vector3 of doubles reads as the single-precision vector.
	std::vector<uint8_t> wide = words({ 0x10009 });
	for (double d : { 1.5, -2.0, 0.1 }) {
		uint8_t b[8];
		encode_double(d, b);
		wide.insert(wide.end(), b, b + 8);
	}
	EXPECT_EQ(decode(wide), Variant(Vector3(1.5f, -2.0f, 0.1f)));
	// Flag bit 1 of a node path reads one more subname.
	const Variant np = decode(words({ 22, 0x80000001, 0, 2, 1 }) + std::vector<uint8_t>{ 'a', 0, 0, 0 } + words({ 1 }) + std::vector<uint8_t>{ 'x', 0, 0, 0 });
	EXPECT_EQ(U8(String(NodePath(np))), "a:x");
	// A byte array whose padding lies past the data still counts it.
	Variant bytes;
	int used = 0;
	const std::vector<uint8_t> short_pad = words({ 29, 5 }) + std::vector<uint8_t>{ 1, 2, 3, 4, 5 };
	EXPECT_EQ(decode_variant(bytes, short_pad.data(), int(short_pad.size()), &used), OK);
	EXPECT_EQ(used, 16);
	capture->expect_none();
}

TEST(Marshalls, Vector3ToFloat32Array) {
	const Vector3 points[] = { Vector3(1, 2, 3), Vector3(4, 5, 6) };
	const Vector<float> flat = vector3_to_float32_array(points, 2);
	ASSERT_EQ(flat.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(flat[i], float(i + 1));
	}
	EXPECT_EQ(vector3_to_float32_array(points, 0).size(), 0);
}

} // namespace
