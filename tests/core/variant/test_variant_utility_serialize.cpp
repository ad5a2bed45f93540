// Tests for the global functions that turn values into bytes or text and back.
#include "core/object/object.h"
#include "core/variant/variant_utility.h"

#include "tests/core/variant/variant_utility_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t header_of(const PackedByteArray &p_bytes) {
	return p_bytes.size() < 4 ? 0 : uint32_t(p_bytes[0]) | uint32_t(p_bytes[1]) << 8 | uint32_t(p_bytes[2]) << 16 | uint32_t(p_bytes[3]) << 24;
}

TEST_F(VariantUtilityTest, BytesRoundTrip) {
	Array array;
	array.push_back(1);
	array.push_back("two");
	Dictionary dictionary;
	dictionary["k"] = Vector2(1, 2);
	PackedInt32Array packed;
	packed.push_back(-5);
	const Variant values[] = { Variant(), true, 2147483648LL, 0.1, "abc", Vector3i(1, 2, 3), Color(1, 0, 0), array, dictionary, packed };
	for (const Variant &value : values) {
		const PackedByteArray bytes = utility("var_to_bytes", { value });
		EXPECT_FALSE(bytes.is_empty()) << ::testing::PrintToString(value);
		EXPECT_EQ(bytes, PackedByteArray(utility("var_to_bytes_with_objects", { value }))) << ::testing::PrintToString(value);
		EXPECT_TRUE(same_value(utility("bytes_to_var", { bytes }), value));
		EXPECT_TRUE(same_value(utility("bytes_to_var_with_objects", { bytes }), value));
	}
	// A 4-byte header, a 4-byte length and the text padded to 4 bytes.
	EXPECT_EQ(PackedByteArray(utility("var_to_bytes", { "abc" })).size(), 12);
}

TEST_F(VariantUtilityTest, BytesRefusals) {
	ReportCapture capture;
	// Nothing to decode: nil, with the decoder's own report and none of ours.
	EXPECT_TRUE(same_value(utility("bytes_to_var", { PackedByteArray() }), Variant()));
	capture.expect_one("decode_variant", "core/io/marshalls.cpp", "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA", "");

	// Nesting past the recursion bound cannot be encoded: an empty array.
	Array outer;
	for (int i = 0; i < Variant::MAX_RECURSION_DEPTH + 1; i++) {
		Array next;
		next.push_back(outer);
		outer = next;
	}
	EXPECT_TRUE(PackedByteArray(utility("var_to_bytes", { outer })).is_empty());
	EXPECT_FALSE(capture.reports.empty());
	capture.reports.clear();

	// An object travels by ID; in full only when its class can be created again, else the array is
	// empty.
	Object *object = memnew(Object);
	const PackedByteArray by_id = utility("var_to_bytes", { object });
	const PackedByteArray full = utility("var_to_bytes_with_objects", { object });
	memdelete(object);
	EXPECT_EQ(header_of(by_id), 0x10018u);
	EXPECT_TRUE(full.is_empty());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "encode_object");
	capture.reports.clear();

	// A full object is read only by the form that allows objects.
	PackedByteArray full_header;
	for (uint8_t byte : { 24, 0, 0, 0, 0, 0, 0, 0 }) {
		full_header.push_back(byte);
	}
	EXPECT_TRUE(same_value(utility("bytes_to_var", { full_header }), Variant()));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"!p_allow_objects\" is true. Returning: ERR_UNAUTHORIZED");
}

TEST_F(VariantUtilityTest, TextRoundTrip) {
	struct Case {
		Variant value;
		const char *text;
	};
	Dictionary dictionary;
	dictionary["b"] = 2;
	dictionary["a"] = Array();
	const Case cases[] = {
		{ 0.0, "0.0" },
		{ 1e15, "1e+15" },
		{ Vector2(1, -2.5), "Vector2(1, -2.5)" },
		{ "say \"hi\"", "\"say \\\"hi\\\"\"" },
		{ dictionary, "{\n\"a\": [],\n\"b\": 2\n}" },
		{ Variant(), "null" },
	};
	for (const Case &c : cases) {
		EXPECT_TRUE(same_value(utility("var_to_str", { c.value }), c.text)) << c.text;
		EXPECT_TRUE(same_value(utility("str_to_var", { c.text }), c.value)) << c.text;
	}

	ReportCapture capture;
	// Nothing to read, or a text that does not parse: nil, and nothing printed.
	for (const char *text : { "", "   ", "True" }) {
		EXPECT_TRUE(same_value(utility("str_to_var", { text }), Variant())) << text;
	}
	capture.expect_none();
}

} // namespace
