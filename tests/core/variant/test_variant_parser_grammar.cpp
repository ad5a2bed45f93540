// Tests for the text value grammar: values of every form, the failures and their codes, the
// nesting bound, and objects built by "Object(".
#include "core/variant/variant_parser.h"

#include "core/object/class_db.h"
#include "core/object/ref_counted.h"

#include "tests/core/variant/variant_parser_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Records every property set on it; "speed" is a bound property.
class TvRecorder : public RefCounted {
	QNCLASS(TvRecorder, RefCounted);

public:
	int64_t speed = 0;
	std::vector<std::string> set_names;

	void set_speed(int64_t p_speed) { speed = p_speed; }
	int64_t get_speed() const { return speed; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_speed", "speed"), &TvRecorder::set_speed);
		ClassDB::bind_method(D_METHOD("get_speed"), &TvRecorder::get_speed);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "speed"), "set_speed", "get_speed");
	}
	bool _set(const StringName &p_name, const Variant &) {
		set_names.push_back(U8(p_name));
		return false;
	}
};

// Not reference-counted: the parse owns it until the construct is complete.
class TvPlain : public Object {
	QNCLASS(TvPlain, Object);
};

class GrammarTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		ClassDB::register_class<TvRecorder>();
		ClassDB::register_class<TvPlain>();
	}
};

TEST_F(GrammarTest, Values) {
	struct Case {
		const char *text;
		Variant expected;
	};
	Array typed_ints;
	typed_ints.set_typed(Variant::INT, StringName(), Variant());
	typed_ints.push_back(1);
	typed_ints.push_back(2);
	Dictionary dup;
	dup["k"] = 2;
	const Case cases[] = {
		{ "true", true },
		{ "null", Variant() },
		{ "nil", Variant() },
		{ "-5", -5 },
		{ "\"s\"", "s" },
		{ "&\"n\"", StringName("n") },
		{ "Vector2(1, 2)", Vector2(1, 2) },
		{ "Vector2i(1.9, -1.9)", Vector2i(1, -1) },
		{ "Vector3(inf_neg, 0, 0)", Vector3(-INFINITY, 0, 0) },
		{ "Quat(0, 0, 0, 1)", Quaternion(0, 0, 0, 1) },
		{ "Matrix32(1, 0, 0, 1, 0, 0)", Transform2D() },
		{ "Rect3(0, 0, 0, 1, 1, 1)", AABB(Vector3(), Vector3(1, 1, 1)) },
		{ "Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1)", Basis() },
		{ "Transform(1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6)", Transform3D(Basis(), Vector3(4, 5, 6)) },
		{ "PackedVector2Array(1, 2, 3)", Vector<Vector2>{ Vector2(1, 2) } },
		{ "PackedColorArray()", Vector<Color>() },
		{ "PackedByteArray(256, -1, 3.7)", Vector<uint8_t>{ 0, 255, 3 } },
		{ "PackedByteArray()", Vector<uint8_t>() },
		{ "PackedByteArray(\"AQID\")", Vector<uint8_t>{ 1, 2, 3 } },
		{ "PackedByteArray(\"\")", Vector<uint8_t>() },
		{ "PackedStringArray()", Vector<String>() },
		{ "PackedStringArray(\"a\")", Vector<String>{ "a" } },
		{ "PackedStringArray(\"a\",)", Vector<String>{ "a" } },
		{ "PackedInt64Array(inf)", Vector<int64_t>{ INT64_MAX } },
		{ "{}", Dictionary() },
		{ "[]", Array() },
		{ "[1, 2, ]", Array{ 1, 2 } },
		{ "{ \"k\": 1, \"k\": 2, }", dup },
		{ "Array[int]([1, 2])", typed_ints },
		{ "Signal()", Signal() },
		{ "Callable()", Callable() },
		{ "RID()", RID() },
		{ "RID(5)", RID::from_uint64(5) },
		{ "NodePath(\"a/b:c\")", NodePath("a/b:c") },
	};
	for (const Case &c : cases) {
		const ParseOutcome out = parse_text(c.text);
		ASSERT_EQ(out.error, OK) << c.text << ": " << out.message;
		EXPECT_EQ(out.value.get_type(), c.expected.get_type()) << c.text;
		EXPECT_EQ(out.value, c.expected) << c.text;
	}
}

TEST_F(GrammarTest, SpecialNumbers) {
	const ParseOutcome out = parse_text("Vector3(inf, -inf, nan)");
	ASSERT_EQ(out.error, OK);
	const Vector3 v = out.value;
	EXPECT_EQ(v.x, INFINITY);
	EXPECT_EQ(v.y, -INFINITY);
	EXPECT_TRUE(std::isnan(v.z));
	EXPECT_TRUE(std::isnan(double(parse_text("nan").value)));
}

TEST_F(GrammarTest, TypedContainers) {
	const ParseOutcome resources = parse_text("Array[Resource]([])");
	ASSERT_EQ(resources.error, OK) << resources.message;
	const Array r = resources.value;
	EXPECT_EQ(r.get_typed_builtin(), (uint32_t)Variant::OBJECT);
	EXPECT_EQ(r.get_typed_class_name(), StringName("Resource"));

	const ParseOutcome unknown = parse_text("Array[NoSuchType]([1, \"x\"])");
	ASSERT_EQ(unknown.error, OK) << unknown.message;
	EXPECT_FALSE(Array(unknown.value).is_typed());
	EXPECT_EQ(Array(unknown.value).size(), 2);

	const ParseOutcome objects = parse_text("Array[TvRecorder]([])");
	ASSERT_EQ(objects.error, OK) << objects.message;
	EXPECT_EQ(Array(objects.value).get_typed_class_name(), StringName("TvRecorder"));

	const ParseOutcome dict = parse_text("Dictionary[String, Variant]({ \"a\": 1 })");
	ASSERT_EQ(dict.error, OK) << dict.message;
	const Dictionary d = dict.value;
	EXPECT_TRUE(d.is_typed_key());
	EXPECT_FALSE(d.is_typed_value());
	EXPECT_EQ(d.get_typed_key_builtin(), (uint32_t)Variant::STRING);
	EXPECT_EQ(int(d["a"]), 1);
}

TEST_F(GrammarTest, Failures) {
	struct Case {
		const char *text;
		Error error;
		const char *message;
	};
	const Case cases[] = {
		{ "Vector2()", ERR_PARSE_ERROR, "Expected 2 arguments for constructor" },
		{ "Vector2(1)", ERR_PARSE_ERROR, "Expected 2 arguments for constructor" },
		{ "Vector2(1, 2,)", ERR_PARSE_ERROR, "Expected float in constructor" },
		{ "Vector2(1 2)", ERR_PARSE_ERROR, "Expected ',' or ')' in constructor" },
		{ "Vector2 1", ERR_PARSE_ERROR, "Expected '(' in constructor" },
		{ "Vector2(1, \"x)", ERR_PARSE_ERROR, "Expected float in constructor" },
		{ "[1, 2", ERR_FILE_CORRUPT, "Unexpected EOF while parsing array" },
		{ "{\"a\": 1", ERR_FILE_CORRUPT, "Unexpected EOF while parsing dictionary" },
		{ "[1 2]", ERR_PARSE_ERROR, "Expected ','" },
		{ "{\"a\" 1}", ERR_PARSE_ERROR, "Expected ':'" },
		{ "{\"a\": 1 \"b\": 2}", ERR_PARSE_ERROR, "Expected '}' or ','" },
		{ "True", ERR_PARSE_ERROR, "Unexpected identifier 'True'" },
		{ ")", ERR_PARSE_ERROR, "Expected value, got '')''" },
		{ "Signal(1)", ERR_PARSE_ERROR, "Expected ')'" },
		{ "RID(x)", ERR_PARSE_ERROR, "Expected number as argument or ')'" },
		{ "NodePath(1)", ERR_PARSE_ERROR, "Expected string as argument for NodePath()" },
		{ "PackedByteArray([)", ERR_PARSE_ERROR, "Expected base64 string, or list of numbers in constructor" },
		{ "PackedByteArray(1, x)", ERR_PARSE_ERROR, "Expected number in constructor" },
		{ "PackedByteArray(\"not base64!\")", ERR_PARSE_ERROR, "Invalid base64-encoded string" },
		{ "PackedByteArray(\"AQID\" 1)", ERR_PARSE_ERROR, "Expected ')' in constructor" },
		{ "PackedStringArray(1)", ERR_PARSE_ERROR, "Expected string" },
		{ "Array[int]([1] x", ERR_PARSE_ERROR, "Expected ')'" },
		{ "Array(1)", ERR_PARSE_ERROR, "Expected '['" },
		{ "Dictionary[int int]({})", ERR_PARSE_ERROR, "Expected ',' after key type" },
		{ "Resource(\"uid://a\", \"uid://b\")", ERR_PARSE_ERROR, "Two uid:// paths in one Resource reference" },
		{ "Resource(\"res://a.tres\", \"res://b.tres\")", ERR_PARSE_ERROR, "Two non-uid paths in one Resource reference" },
		{ "Resource(\"res://missing.tres\")", ERR_PARSE_ERROR, "Can't load resource at path: res://missing.tres with uid: " },
		{ "ExtResource(\"1_abc\")", ERR_PARSE_ERROR, "Can't load resource at path: 1_abc with uid: " },
		{ "Resource(1)", ERR_PARSE_ERROR, "Expected string as argument for Resource()" },
		{ "Object(NoSuchClass,)", ERR_PARSE_ERROR, "Can't instantiate Object() of type 'NoSuchClass'" },
		{ "Object(TvRecorder \"speed\")", ERR_PARSE_ERROR, "Expected ',' after object type" },
		{ "Object(TvRecorder, 1)", ERR_PARSE_ERROR, "Expected property name as string" },
		{ "Object(TvRecorder, \"speed\": 1", ERR_FILE_CORRUPT, "Unexpected EOF while parsing Object()" },
		{ "\"open", ERR_PARSE_ERROR, "Unterminated string" },
	};
	for (const Case &c : cases) {
		const ParseOutcome out = parse_text(c.text);
		EXPECT_EQ(out.error, c.error) << c.text;
		EXPECT_EQ(out.message, c.message) << c.text;
	}
}

TEST_F(GrammarTest, NothingButBlanksIsTheEndOfTheStream) {
	const ParseOutcome out = parse_text("  ; comment\n\n");
	EXPECT_EQ(out.error, ERR_FILE_EOF);
	EXPECT_EQ(out.line, 2);
}

// Hostile text nests deeper than any stack allows; the bound refuses it with a parse error.
TEST_F(GrammarTest, NestingIsBounded) {
	struct Case {
		const char *open;
		const char *innermost;
		const char *close;
	};
	const Case forms[] = { { "[", "", "]" }, { "{\"k\": ", "0", "}" }, { "Array[Array]([", "", "])" }, { "Object(TvRecorder, \"p\": ", "0", ")" } };
	const int max = VariantParser::MAX_NESTING;
	for (const Case &f : forms) {
		const String within = String(f.open).repeat(max);
		const String closing = String(f.close).repeat(max);
		const ParseOutcome ok = parse_text(within + f.innermost + closing);
		EXPECT_EQ(ok.error, OK) << f.open << ": " << ok.message;
		const ParseOutcome deep = parse_text(within + f.open + f.innermost + f.close + closing);
		EXPECT_EQ(deep.error, ERR_PARSE_ERROR) << f.open;
		EXPECT_EQ(deep.message, "Nesting deeper than 1024 levels") << f.open;
	}
	// Far deeper text, never closed, fails the same way without exhausting the stack.
	const ParseOutcome hostile = parse_text(String("[").repeat(200000));
	EXPECT_EQ(hostile.error, ERR_PARSE_ERROR);
	EXPECT_EQ(hostile.message, "Nesting deeper than 1024 levels");
}

TEST_F(GrammarTest, ObjectSetsItsPropertiesButNeverItsScript) {
	ReportCapture capture;
	const ParseOutcome out = parse_text("Object(TvRecorder,\"speed\":7,\"script\":Object(TvRecorder,),\"other\":1,)");
	ASSERT_EQ(out.error, OK) << out.message;
	TvRecorder *rec = dynamic_cast<TvRecorder *>(out.value.get_validated_object());
	ASSERT_NE(rec, nullptr);
	EXPECT_EQ(rec->speed, 7);
	EXPECT_EQ(rec->set_names, (std::vector<std::string>{ "other" }));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "Refusing to set the \"script\" property of an Object() of type 'TvRecorder' read from text.");

	// A null script attaches nothing and is skipped without a report.
	const ParseOutcome null_script = parse_text("Object(TvRecorder,\"script\":null)");
	ASSERT_EQ(null_script.error, OK) << null_script.message;
	EXPECT_TRUE(dynamic_cast<TvRecorder *>(null_script.value.get_validated_object())->set_names.empty());
	EXPECT_EQ(capture.reports.size(), 1u);

	const ParseOutcome empty = parse_text("Object(TvRecorder,)");
	ASSERT_EQ(empty.error, OK) << empty.message;
	EXPECT_TRUE(dynamic_cast<TvRecorder *>(empty.value.get_validated_object())->set_names.empty());
}

// An object made by "Object(" is released when a later part of the construct fails; the fixture
// checks that no object is left alive.
TEST_F(GrammarTest, AFailedObjectConstructReleasesItsObject) {
	const char *texts[] = {
		"Object(TvPlain \"x\")",
		"Object(TvPlain, \"x\": ]",
		"Object(TvPlain, \"x\": 1",
		"Object(TvRecorder, \"speed\": 1 2)",
		"Object(TvPlain, \"a\": Object(TvPlain, \"b\": [)",
	};
	for (const char *text : texts) {
		const ParseOutcome out = parse_text(text);
		EXPECT_NE(out.error, OK) << text;
		EXPECT_EQ(ObjectDB::get_object_count(), 0u) << text;
	}
	// A plain object that was completed belongs to the caller.
	const ParseOutcome done = parse_text("Object(TvPlain,)");
	ASSERT_EQ(done.error, OK);
	memdelete(done.value.get_validated_object());
}

} // namespace
