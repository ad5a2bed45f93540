// Tests for the global constants registry and its table: indices, enums, bitfields, lookups,
// refusals, and registering again after emptying.
#include "core/core_constants.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test fills the registry and empties it again before the name table can go.
class CoreConstantsTest : public NameTableTest {
protected:
	void SetUp() override {
		NameTableTest::SetUp();
		register_global_constants();
	}
	void TearDown() override {
		unregister_global_constants();
		NameTableTest::TearDown();
	}
};

TEST_F(CoreConstantsTest, IndicesFollowTheTable) {
	EXPECT_EQ(CoreConstants::get_global_constant_count(), 512);
	struct Case {
		const char *name;
		int index;
		const char *enum_name;
		int64_t value;
	};
	const Case cases[] = {
		{ "SIDE_LEFT", 0, "Side", 0 },
		{ "VERTICAL", 8, "Orientation", 1 },
		{ "KEY_NONE", 39, "Key", 0 },
		{ "KEY_A", 194, "Key", 0x41 },
		{ "KEY_SECTION", 231, "Key", 0xA7 },
		{ "KEY_CODE_MASK", 232, "KeyModifierMask", 0x7FFFFF },
		{ "KEY_UNKNOWN", 160, "Key", 0x7FFFFF },
		{ "KEY_KP_0", 108, "Key", 0x400086 },
		{ "KEY_MENU", 118, "Key", 0x400042 },
		{ "MOUSE_BUTTON_MASK_MB_XBUTTON2", 258, "MouseButtonMask", 256 },
		{ "JOY_BUTTON_MAX", 282, "JoyButton", 128 },
		{ "MIDI_MESSAGE_SYSTEM_RESET", 310, "MIDIMessage", 0xFF },
		{ "OK", 311, "Error", 0 },
		{ "ERR_PRINTER_ON_FIRE", 359, "Error", 48 },
		{ "PROPERTY_HINT_LAYERS_AVOIDANCE", 373, "PropertyHint", 37 },
		{ "PROPERTY_HINT_MAX", 404, "PropertyHint", 45 },
		{ "PROPERTY_USAGE_SECRET", 434, "PropertyUsageFlags", 0x20000000 },
		{ "PROPERTY_USAGE_NO_EDITOR", 436, "PropertyUsageFlags", 2 },
		{ "METHOD_FLAGS_DEFAULT", 445, "MethodFlags", 1 },
		{ "TYPE_NIL", 446, "Variant.Type", 0 },
		{ "TYPE_INT", 448, "Variant.Type", 2 },
		{ "TYPE_MAX", 485, "Variant.Type", 39 },
		{ "OP_ADD", 492, "Variant.Operator", 6 },
		{ "OP_MAX", 511, "Variant.Operator", 25 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(CoreConstants::get_global_constant_index(c.name), c.index);
		EXPECT_EQ(std::string(CoreConstants::get_global_constant_name(c.index)), c.name);
		EXPECT_EQ(CoreConstants::get_global_constant_enum(c.index), StringName(c.enum_name));
		EXPECT_EQ(CoreConstants::get_global_constant_value(c.index), c.value);
	}
}

TEST_F(CoreConstantsTest, EveryEntryIsWellFormed) {
	int bitfields = 0;
	int negatives = 0;
	for (int i = 0; i < CoreConstants::get_global_constant_count(); i++) {
		EXPECT_FALSE(CoreConstants::get_ignore_value_in_docs(i));
		bitfields += CoreConstants::is_global_constant_bitfield(i) ? 1 : 0;
		const int64_t value = CoreConstants::get_global_constant_value(i);
		negatives += value < 0 ? 1 : 0;
		EXPECT_LE(value, 0x7F000000);
		EXPECT_EQ(CoreConstants::get_global_constant_index(CoreConstants::get_global_constant_name(i)), i) << "names are unique";
	}
	EXPECT_EQ(bitfields, 55);
	EXPECT_EQ(negatives, 2) << "JOY_BUTTON_INVALID and JOY_AXIS_INVALID";
}

TEST_F(CoreConstantsTest, EnumsAndNamesAreToldApart) {
	EXPECT_TRUE(CoreConstants::is_global_enum("Variant.Type"));
	EXPECT_FALSE(CoreConstants::is_global_enum("Variant::Type"));
	EXPECT_TRUE(CoreConstants::is_global_enum("Side"));
	EXPECT_FALSE(CoreConstants::is_global_enum("SIDE_LEFT"));
	EXPECT_TRUE(CoreConstants::is_global_constant("SIDE_LEFT"));
	EXPECT_FALSE(CoreConstants::is_global_constant("Side"));

	List<StringName> enums;
	enums.push_back("Existing");
	CoreConstants::get_global_enums(&enums);
	std::vector<std::string> names;
	for (const StringName &name : enums) {
		names.push_back(String(name).utf8().get_data());
	}
	const std::vector<std::string> expected = { "Existing", "Side", "Corner", "Orientation", "ClockDirection", "HorizontalAlignment", "VerticalAlignment", "InlineAlignment", "EulerOrder", "Key", "KeyModifierMask", "KeyLocation", "MouseButton", "MouseButtonMask", "JoyButton", "JoyAxis", "MIDIMessage", "Error", "PropertyHint", "PropertyUsageFlags", "MethodFlags", "Variant.Type", "Variant.Operator" };
	EXPECT_EQ(names, expected);
}

TEST_F(CoreConstantsTest, EnumValuesMergeIntoTheGivenMap) {
	HashMap<StringName, int64_t> values;
	CoreConstants::get_enum_values("InlineAlignment", &values);
	EXPECT_EQ(values.size(), 13u);
	int zeros = 0;
	for (const KeyValue<StringName, int64_t> &E : values) {
		zeros += E.value == 0 ? 1 : 0;
	}
	EXPECT_EQ(zeros, 3);

	HashMap<StringName, int64_t> merged;
	merged["NOT_IN_THE_ENUM"] = 1;
	merged["INLINE_ALIGNMENT_TOP"] = 99;
	CoreConstants::get_enum_values("InlineAlignment", &merged);
	EXPECT_EQ(merged.size(), 14u);
	EXPECT_EQ(merged["NOT_IN_THE_ENUM"], 1);
	EXPECT_EQ(merged["INLINE_ALIGNMENT_TOP"], 0);

	HashMap<StringName, int64_t> joy;
	CoreConstants::get_enum_values("JoyButton", &joy);
	EXPECT_EQ(joy["JOY_BUTTON_INVALID"], -1);
}

TEST_F(CoreConstantsTest, UnknownNamesAndNullMapsAreReported) {
	ReportCapture capture;
	EXPECT_EQ(CoreConstants::get_global_constant_index("NO_SUCH_CONSTANT"), -1);
	capture.expect_one("get_global_constant_index", "core/core_constants.cpp", "Condition \"!_global_constants_map.has(p_name)\" is true. Returning: -1", "Trying to get index of non-existing constant.");

	HashMap<StringName, int64_t> values;
	values["KEEP"] = 7;
	CoreConstants::get_enum_values("NoSuchEnum", &values);
	capture.expect_one("get_enum_values", "core/core_constants.cpp", "Condition \"!_global_enums.has(p_enum)\" is true.", "Trying to get values of non-existing enum.");
	EXPECT_EQ(values.size(), 1u);

	CoreConstants::get_enum_values("Side", nullptr);
	capture.expect_one("get_enum_values", "core/core_constants.cpp", "Parameter \"p_values\" is null.", "Trying to get enum values with null map.");
}

TEST_F(CoreConstantsTest, EmptyingAndRegisteringAgainKeepsTheIndices) {
	std::vector<std::string> first;
	for (int i = 0; i < CoreConstants::get_global_constant_count(); i++) {
		first.push_back(CoreConstants::get_global_constant_name(i));
	}

	unregister_global_constants();
	EXPECT_EQ(CoreConstants::get_global_constant_count(), 0);
	EXPECT_FALSE(CoreConstants::is_global_constant("SIDE_LEFT"));
	EXPECT_FALSE(CoreConstants::is_global_enum("Side"));
	List<StringName> enums;
	CoreConstants::get_global_enums(&enums);
	EXPECT_TRUE(enums.is_empty());

	register_global_constants();
	ASSERT_EQ(CoreConstants::get_global_constant_count(), (int)first.size());
	for (int i = 0; i < CoreConstants::get_global_constant_count(); i++) {
		ASSERT_EQ(first[i], CoreConstants::get_global_constant_name(i));
		ASSERT_EQ(CoreConstants::get_global_constant_index(first[i].c_str()), i);
	}
}

} // namespace
