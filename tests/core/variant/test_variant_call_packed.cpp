// Tests for the packed arrays' builtin method tables: lists, element narrowing, searches, the byte
// forms, index reports and the older duplicate/bsearch signatures.
#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PackedCallTest : public VariantCallTest {};

const Variant::Type PACKED_TYPES[] = { Variant::PACKED_BYTE_ARRAY, Variant::PACKED_INT32_ARRAY, Variant::PACKED_INT64_ARRAY,
	Variant::PACKED_FLOAT32_ARRAY, Variant::PACKED_FLOAT64_ARRAY, Variant::PACKED_STRING_ARRAY, Variant::PACKED_VECTOR2_ARRAY,
	Variant::PACKED_VECTOR3_ARRAY, Variant::PACKED_COLOR_ARRAY, Variant::PACKED_VECTOR4_ARRAY };

TEST_F(PackedCallTest, EveryTypeListsTheCommonMethodsInOrder) {
	std::vector<std::string> common = { "get", "set", "size", "is_empty", "push_back", "append", "append_array", "remove_at",
		"insert", "fill", "resize", "clear", "has", "reverse", "slice", "to_byte_array", "sort", "bsearch", "duplicate",
		"find", "rfind", "count", "erase" };
	for (Variant::Type type : PACKED_TYPES) {
		SCOPED_TRACE(Variant::get_type_name(type).utf8().get_data());
		std::vector<std::string> expected = common;
		if (type == Variant::PACKED_BYTE_ARRAY) {
			expected.erase(expected.begin() + 15); // Bytes are bytes already.
		}
		EXPECT_EQ(method_names(type), expected);
		EXPECT_TRUE(Variant::is_builtin_method_const(type, "duplicate"));
		EXPECT_FALSE(Variant::is_builtin_method_const(type, "erase"));
		EXPECT_EQ(Variant::get_builtin_method_default_arguments(type, "slice"), Vector<Variant>({ 2147483647 }));
		EXPECT_EQ(Variant::get_builtin_method_default_arguments(type, "bsearch"), Vector<Variant>({ true }));
		EXPECT_EQ(Variant::get_builtin_method_argument_name(type, "insert", 0), String("at_index"));
	}
	EXPECT_EQ(Variant::get_builtin_method_argument_type(Variant::PACKED_COLOR_ARRAY, "push_back", 0), Variant::COLOR);
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::PACKED_FLOAT32_ARRAY, "get"), Variant::FLOAT);
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::PACKED_VECTOR3_ARRAY, "to_byte_array"), Variant::PACKED_BYTE_ARRAY);
}

TEST_F(PackedCallTest, OlderSignaturesAreFoundOnlyByHash) {
	for (Variant::Type type : PACKED_TYPES) {
		SCOPED_TRACE(Variant::get_type_name(type).utf8().get_data());
		for (const char *name : { "duplicate", "bsearch" }) {
			const Vector<uint32_t> old = Variant::get_builtin_method_compatibility_hashes(type, name);
			ASSERT_EQ(old.size(), 1);
			EXPECT_NE(old[0], Variant::get_builtin_method_hash(type, name));
			EXPECT_NE(Variant::get_ptr_builtin_method_with_compatibility(type, name, old[0]), nullptr);
		}
		EXPECT_TRUE(Variant::get_builtin_method_compatibility_hashes(type, "find").is_empty());
	}

	PackedInt32Array data = { 1, 2, 2, 3 };
	const uint32_t old_duplicate = Variant::get_builtin_method_compatibility_hashes(Variant::PACKED_INT32_ARRAY, "duplicate")[0];
	PackedInt32Array copy;
	Variant::get_ptr_builtin_method_with_compatibility(Variant::PACKED_INT32_ARRAY, "duplicate", old_duplicate)(&data, nullptr, &copy, 0);
	EXPECT_EQ(copy, data);

	const uint32_t old_bsearch = Variant::get_builtin_method_compatibility_hashes(Variant::PACKED_INT32_ARRAY, "bsearch")[0];
	for (bool before : { true, false }) {
		int64_t value = 2;
		const void *args[] = { &value, &before };
		int64_t old_result = -1, new_result = -1;
		Variant::get_ptr_builtin_method_with_compatibility(Variant::PACKED_INT32_ARRAY, "bsearch", old_bsearch)(&data, args, &old_result, 2);
		Variant::get_ptr_builtin_method(Variant::PACKED_INT32_ARRAY, "bsearch")(&data, args, &new_result, 2);
		EXPECT_EQ(old_result, before ? 1 : 3);
		EXPECT_EQ(old_result, new_result);
	}
}

TEST_F(PackedCallTest, ValuesAreNarrowedToTheElementType) {
	struct Case {
		Variant array;
		Variant pushed;
		Variant stored;
	};
	const Case cases[] = {
		{ PackedByteArray(), 256, 0 },
		{ PackedByteArray(), -1, 255 },
		{ PackedInt32Array(), (int64_t(1) << 32) + 1, 1 },
		{ PackedInt64Array(), int64_t(1) << 40, int64_t(1) << 40 },
		{ PackedFloat32Array(), 0.1, double(0.1f) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.stored.stringify().utf8().get_data());
		Variant array = c.array.duplicate();
		EXPECT_EQ(call_ok(array, "push_back", { c.pushed }), Variant(false));
		EXPECT_EQ(call_ok(array, "get", { 0 }), c.stored);
		EXPECT_EQ(call_ok(array, "has", { c.pushed }), Variant(true)); // The search value narrows the same way.
	}
	Variant bytes = PackedByteArray({ 1, 2, 3 });
	call_ok(bytes, "set", { 0, 300 });
	EXPECT_EQ(call_ok(bytes, "get", { 0 }), Variant(44));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(PackedCallTest, NanIsNeverFound) {
	for (Variant base : { Variant(PackedFloat32Array({ 1.0f, NAN })), Variant(PackedFloat64Array({ 1.0, NAN })) }) {
		SCOPED_TRACE(Variant::get_type_name(base.get_type()).utf8().get_data());
		EXPECT_EQ(call_ok(base, "has", { NAN }), Variant(false));
		EXPECT_EQ(call_ok(base, "find", { NAN }), Variant(-1));
		EXPECT_EQ(call_ok(base, "rfind", { NAN }), Variant(-1));
		EXPECT_EQ(call_ok(base, "count", { NAN }), Variant(0));
		EXPECT_EQ(call_ok(base, "erase", { NAN }), Variant(false));
		EXPECT_EQ(call_ok(base, "size"), Variant(2));
	}
	Variant zeros = PackedFloat64Array({ -0.0, 0.0 });
	EXPECT_EQ(call_ok(zeros, "count", { 0.0 }), Variant(2));
}

TEST_F(PackedCallTest, SearchesAndSlicesOnBytes) {
	struct Case {
		const char *method;
		PackedByteArray data;
		std::vector<Variant> args;
		Variant expected;
	};
	const Case cases[] = {
		{ "find", { 1, 2, 3 }, { 3, -1 }, 2 },
		{ "find", { 1, 2, 3 }, { 1, -4 }, -1 },
		{ "find", { 1, 2, 3 }, { 1, 3 }, -1 },
		{ "find", {}, { 1 }, -1 },
		{ "rfind", { 1, 2, 1 }, { 1 }, 2 },
		{ "rfind", { 1, 2, 1 }, { 1, 0 }, 0 },
		{ "rfind", { 1, 2, 1 }, { 1, 3 }, -1 },
		{ "rfind", { 1, 2, 1 }, { 1, -4 }, -1 },
		{ "bsearch", { 1, 2, 2, 3 }, { 2 }, 1 },
		{ "bsearch", { 1, 2, 2, 3 }, { 2, false }, 3 },
		{ "bsearch", { 1, 2, 2, 3 }, { 9 }, 4 },
		{ "bsearch", { 1, 200 }, { 200 }, 1 },
		{ "bsearch", {}, { 1 }, 0 },
		{ "slice", { 0, 1, 2, 3, 4 }, { 1 }, PackedByteArray({ 1, 2, 3, 4 }) },
		{ "slice", { 0, 1, 2, 3, 4 }, { -2 }, PackedByteArray({ 3, 4 }) },
		{ "slice", { 0, 1, 2, 3, 4 }, { -100, 100 }, PackedByteArray({ 0, 1, 2, 3, 4 }) },
		{ "slice", { 0, 1, 2, 3, 4 }, { 1, -1 }, PackedByteArray({ 1, 2, 3 }) },
		{ "slice", {}, { 2, 1 }, PackedByteArray() },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		Variant data = c.data;
		EXPECT_EQ(call_ok(data, c.method, c.args), c.expected);
	}
	EXPECT_TRUE(capture.reports.empty());

	Variant data = PackedByteArray({ 0, 1, 2, 3, 4 });
	EXPECT_EQ(call_ok(data, "slice", { 3, 1 }), Variant(PackedByteArray()));
	capture.expect_one("slice", "core/templates/vector.h", "Condition \"begin > end\" is true. Returning: result", "");
}

TEST_F(PackedCallTest, IndexChecksReportAndReturnTheDefault) {
	struct Case {
		Variant array;
		const char *function;
		int line;
		Variant fallback;
	};
	const Case cases[] = {
		{ PackedByteArray({ 1, 2, 3 }), "func_PackedByteArray_get", 671, 0 },
		{ PackedColorArray({ Color(1, 1, 1), Color(), Color() }), "func_PackedColorArray_get", 672, Color(0, 0, 0, 1) },
		{ PackedStringArray({ "a", "b", "c" }), "func_PackedStringArray_get", 677, String() },
		{ PackedVector4Array({ Vector4(), Vector4(), Vector4() }), "func_PackedVector4Array_get", 680, Vector4() },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		Variant array = c.array;
		for (int index : { -1, 3 }) {
			EXPECT_EQ(call_ok(array, "get", { index }), c.fallback);
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.reports[0].function, c.function);
			EXPECT_EQ(capture.reports[0].line, c.line);
			EXPECT_EQ(capture.reports[0].error, "Index p_index = " + std::to_string(index) + " is out of bounds (p_instance->size() = 3).");
			capture.reports.clear();
		}
	}

	// A refused set leaves the array and its copies sharing one unchanged buffer.
	PackedByteArray bytes = { 1, 2, 3 };
	PackedByteArray copy = bytes;
	Variant base = bytes;
	call_ok(base, "set", { 3, 9 });
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "func_PackedByteArray_set");
	EXPECT_EQ(capture.reports[0].line, 671);
	capture.reports.clear();
	EXPECT_EQ(PackedByteArray(base).ptr(), copy.ptr());

	// A write through one copy leaves the other alone.
	call_ok(base, "set", { 0, 9 });
	EXPECT_EQ(copy[0], 1);
	EXPECT_EQ(PackedByteArray(base)[0], 9);
}

TEST_F(PackedCallTest, GrowingAndShrinking) {
	Variant bytes = PackedByteArray({ 7 });
	EXPECT_EQ(call_ok(bytes, "resize", { 5 }), Variant(0));
	EXPECT_EQ(bytes, Variant(PackedByteArray({ 7, 0, 0, 0, 0 })));
	EXPECT_EQ(call_ok(bytes, "resize", { -1 }), Variant(int(ERR_INVALID_PARAMETER)));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"p_size < 0\" is true. Returning: ERR_INVALID_PARAMETER");
	capture.reports.clear();
	EXPECT_EQ(call_ok(bytes, "size"), Variant(5));

	Variant colors = PackedColorArray();
	call_ok(colors, "resize", { 2 });
	EXPECT_EQ(call_ok(colors, "get", { 1 }), Variant(Color(0, 0, 0, 1)));

	Variant data = PackedByteArray({ 1, 2, 3 });
	EXPECT_EQ(call_ok(data, "insert", { 3, 4 }), Variant(0));
	EXPECT_EQ(call_ok(data, "insert", { -1, 4 }), Variant(int(ERR_INVALID_PARAMETER)));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Index p_pos = -1 is out of bounds (new_size = 5).");
	capture.reports.clear();
	call_ok(data, "remove_at", { -1 });
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Index p_index = -1 is out of bounds (prev_size = 4).");
	capture.reports.clear();

	Variant twice = PackedByteArray({ 2, 1, 2 });
	EXPECT_EQ(call_ok(twice, "erase", { 2 }), Variant(true));
	EXPECT_EQ(twice, Variant(PackedByteArray({ 1, 2 })));
	call_ok(twice, "append_array", { twice });
	EXPECT_EQ(twice, Variant(PackedByteArray({ 1, 2, 1, 2 })));
	call_ok(twice, "reverse");
	EXPECT_EQ(twice, Variant(PackedByteArray({ 2, 1, 2, 1 })));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(PackedCallTest, ToByteArrayLaysOutTheElements) {
	Variant strings = PackedStringArray({ "a", "bc" });
	EXPECT_EQ(call_ok(strings, "to_byte_array"), Variant(PackedByteArray({ 0x61, 0x00, 0x62, 0x63, 0x00 })));
	Variant no_strings = PackedStringArray();
	EXPECT_EQ(call_ok(no_strings, "to_byte_array"), Variant(PackedByteArray()));

	Variant ints = PackedInt32Array({ 1, -2 });
	EXPECT_EQ(call_ok(ints, "to_byte_array"), Variant(PackedByteArray({ 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF })));
	Variant vectors = PackedVector3Array({ Vector3(), Vector3(1, 2, 3) });
	EXPECT_EQ(PackedByteArray(call_ok(vectors, "to_byte_array")).size(), 24);
	Variant floats = PackedFloat32Array({ 1.0f });
	EXPECT_EQ(call_ok(floats, "to_byte_array"), Variant(PackedByteArray({ 0x00, 0x00, 0x80, 0x3F })));
}

TEST_F(PackedCallTest, SortOrdersByComponents) {
	Variant vectors = PackedVector2Array({ Vector2(2, 0), Vector2(1, 5), Vector2(1, 0) });
	call_ok(vectors, "sort");
	EXPECT_EQ(vectors, Variant(PackedVector2Array({ Vector2(1, 0), Vector2(1, 5), Vector2(2, 0) })));

	Variant colors = PackedColorArray({ Color(0, 0, 1, 1), Color(0, 0, 1, 0.5), Color(0, 1, 0, 1) });
	call_ok(colors, "sort");
	EXPECT_EQ(colors, Variant(PackedColorArray({ Color(0, 0, 1, 0.5), Color(0, 0, 1, 1), Color(0, 1, 0, 1) })));

	Variant bytes = PackedByteArray({ 200, 100 });
	call_ok(bytes, "sort");
	EXPECT_EQ(bytes, Variant(PackedByteArray({ 100, 200 })));
	EXPECT_EQ(call_validated(bytes, "bsearch", { 200, true }), Variant(1));
}

} // namespace
