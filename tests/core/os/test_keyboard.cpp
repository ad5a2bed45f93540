// Tests for key names: printing and parsing key values with modifiers, the name table and its
// enumeration, which keys type characters, and the normalisation of platform characters.
#include "core/os/keyboard.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr KeyModifierMask CMD_OR_CTRL = KeyModifierMask::CMD_OR_CTRL;
constexpr KeyModifierMask SHIFT = KeyModifierMask::SHIFT;
constexpr KeyModifierMask ALT = KeyModifierMask::ALT;
constexpr KeyModifierMask META = KeyModifierMask::META;
constexpr KeyModifierMask CTRL = KeyModifierMask::CTRL;

struct PrintCase {
	Key value;
	const char *text; // UTF-8
};

TEST(KeyboardTest, PrintsModifiersInFixedOrderThenTheKeyName) {
	const PrintCase cases[] = {
		{ CTRL | SHIFT | Key::A, "Ctrl+Shift+A" },
		{ CMD_OR_CTRL | Key::S, "Command+S" }, // this platform prefers Command
		{ Key(uint32_t(SHIFT)), "Shift" },
		{ Key::NONE, "" },
		{ META | SHIFT | ALT | CTRL | Key::F5, "Ctrl+Option+Shift+Command+F5" },
		{ CMD_OR_CTRL | META | Key::Q, "Command+Command+Q" }, // never deduplicated
		{ CMD_OR_CTRL | CTRL | Key::C, "Ctrl+Command+C" },
		// The keypad and group-switch flags are never printed.
		{ KeyModifierMask::KPAD | Key::KP_7, "Kp 7" },
		{ Key(uint32_t(KeyModifierMask::GROUP_SWITCH)), "" },
		{ Key::META, "Command" },
		{ Key::ALT, "Option" },
		{ Key::KEYBOARD, "On-screen keyboard" },
		{ Key::UNKNOWN, "Unknown" },
		{ Key::PLUS, "Plus" },
		{ Key::KEY_0, "0" },
		{ Key::SECTION, "Section" },
		// Codes without a name print as their own character.
		{ Key(0x61), "a" },
		{ Key(0xe9), "é" },
		{ SHIFT | Key(0xe9), "Shift+é" },
		{ Key(0x20ac), "€" },
		{ CTRL | Key(0x1f600), "Ctrl+😀" },
	};
	for (const PrintCase &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(U8(keycode_get_string(c.value)), std::string(c.text));
	}
}

struct ParseCase {
	const char *text; // UTF-8
	Key value;
};

TEST(KeyboardTest, ParsesTextIgnoringCaseAndUnknownWords) {
	const ParseCase cases[] = {
		{ "Ctrl+Shift+A", CTRL | SHIFT | Key::A },
		{ "ctrl+shift+a", CTRL | SHIFT | Key::A },
		{ "CTRL+SHIFT+a", CTRL | SHIFT | Key::A },
		{ "Foo+A", Key::A },
		{ "Shift+Nothing", Key(uint32_t(SHIFT)) }, // modifiers survive an unknown key
		{ "Plus", Key::PLUS },
		{ "Ctrl+Plus", CTRL | Key::PLUS },
		{ "Command", Key::META }, // the last piece is always a key, never a modifier
		{ "Command+S", META | Key::S },
		{ "Option+Command+Kp 0", ALT | META | Key::KP_0 },
		{ "on-screen KEYBOARD", Key::KEYBOARD },
		{ "Shift+Shift+F35", SHIFT | Key::F35 },
		{ "", Key::NONE },
		{ "+", Key::NONE },
		{ "Shift+", Key(uint32_t(SHIFT)) },
		{ "Ctrl++", Key(uint32_t(CTRL)) }, // the "+" key is written by its name
		{ " Shift+A", Key::A }, // pieces are not trimmed
		{ "Shift+A ", Key(uint32_t(SHIFT)) },
		// Characters without a table name cannot be read back.
		{ "a", Key::A },
		{ "é", Key::NONE },
		{ "Shift+é", Key(uint32_t(SHIFT)) },
		{ "Ctrl+😀", Key(uint32_t(CTRL)) },
	};
	for (const ParseCase &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(uint32_t(find_keycode(S(c.text))), uint32_t(c.value));
	}
}

TEST(KeyboardTest, EveryTableNameRoundTripsWithAndWithoutModifiers) {
	const KeyModifierMask modifiers[] = {
		KeyModifierMask(0),
		SHIFT,
		CTRL | ALT,
		META | SHIFT | ALT | CTRL,
	};
	for (int i = 0; i < keycode_get_count(); i++) {
		const Key code = Key(keycode_get_value_by_index(i));
		const char *name = keycode_get_name_by_index(i);
		SCOPED_TRACE(name);
		EXPECT_STREQ(find_keycode_name(code), name);
		for (KeyModifierMask mods : modifiers) {
			const Key value = mods | code;
			EXPECT_EQ(uint32_t(find_keycode(keycode_get_string(value))), uint32_t(value));
		}
	}
}

TEST(KeyboardTest, CommandOrCtrlReadsBackAsMeta) {
	EXPECT_EQ(uint32_t(find_keycode(keycode_get_string(CMD_OR_CTRL | Key::S))), uint32_t(META | Key::S));
}

TEST(KeyboardTest, TableEnumeratesInOrderWithTheDuplicateCommand) {
	ASSERT_EQ(keycode_get_count(), 192);
	EXPECT_EQ(keycode_get_value_by_index(0), int(Key::ESCAPE));
	EXPECT_STREQ(keycode_get_name_by_index(0), "Escape");
	for (int i : { 22, 23 }) {
		EXPECT_EQ(keycode_get_value_by_index(i), int(Key::META));
		EXPECT_STREQ(keycode_get_name_by_index(i), "Command");
	}
	EXPECT_STREQ(keycode_get_name_by_index(24), "Option");
	EXPECT_STREQ(keycode_get_name_by_index(62), "F35");
	EXPECT_STREQ(keycode_get_name_by_index(63), "Kp Multiply");
	EXPECT_STREQ(keycode_get_name_by_index(191), "Section");
	EXPECT_EQ(keycode_get_value_by_index(191), 0xa7);

	// Codes rise by one along each run, and no code but Command is named twice.
	int duplicates = 0;
	for (int i = 0; i < keycode_get_count(); i++) {
		for (int j = i + 1; j < keycode_get_count(); j++) {
			if (keycode_get_value_by_index(i) == keycode_get_value_by_index(j)) {
				duplicates++;
				EXPECT_EQ(keycode_get_value_by_index(i), int(Key::META));
			}
		}
	}
	EXPECT_EQ(duplicates, 1);
}

TEST(KeyboardTest, IndexOutsideTheTableIsReportedNotRead) {
	ReportCapture capture;
	for (int index : { -1, 192, 1 << 30 }) {
		SCOPED_TRACE(index);
		EXPECT_EQ(keycode_get_value_by_index(index), 0);
		EXPECT_STREQ(keycode_get_name_by_index(index), "");
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_EQ(reports.size(), 2u);
		EXPECT_EQ(reports[0].function, "keycode_get_value_by_index");
		EXPECT_EQ(reports[1].function, "keycode_get_name_by_index");
	}
}

TEST(KeyboardTest, CodesThatAreNoCharacterPrintAsTheReplacementCharacter) {
	// Key events can come from scripts with any code; unnamed special codes and surrogates are no
	// valid character, so the text holds U+FFFD instead of an unprintable code point.
	for (uint32_t code : { 0x400000u, 0x400044u, 0x7ffffeu, 0xd800u }) {
		SCOPED_TRACE(code);
		EXPECT_EQ(U8(keycode_get_string(SHIFT | Key(code))), std::string("Shift+\uFFFD"));
	}
}

TEST(KeyboardTest, NameLookupComparesTheWholeValue) {
	EXPECT_STREQ(find_keycode_name(Key::A), "A");
	EXPECT_STREQ(find_keycode_name(SHIFT | Key::A), "");
	EXPECT_STREQ(find_keycode_name(Key(0x61)), "");
	EXPECT_STREQ(find_keycode_name(Key::NONE), "");
	EXPECT_STREQ(find_keycode_name(Key(0x400044)), "");
	EXPECT_STREQ(find_keycode_name(Key::UNKNOWN), "Unknown");
}

TEST(KeyboardTest, OnlyNamedNonCharacterKeysLackUnicode) {
	const struct {
		uint32_t code;
		bool has_unicode;
	} cases[] = {
		{ 0x400001, false }, // Escape
		{ 0x40003e, false }, // F35
		{ 0x40003f, true }, // unnamed, between the runs
		{ 0x400042, false }, // Menu
		{ 0x400043, false }, // Hyper
		{ 0x400044, true },
		{ 0x400045, false }, // Help
		{ 0x400047, true },
		{ 0x400048, false }, // Back
		{ 0x40004e, false }, // VolumeUp
		{ 0x40004f, true },
		{ 0x400054, false }, // MediaPlay
		{ 0x400073, false }, // JIS Kana
		{ 0x400074, true },
		{ 0x400081, true }, // Kp Multiply types "*"
		{ 0x400086, true }, // Kp 0
		{ 0x7fffff, true }, // Unknown
		{ 0x400000, true },
		{ 0x0, true },
		{ 0x41, true },
		{ 0xe9, true },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.code);
		EXPECT_EQ(keycode_has_unicode(Key(c.code)), c.has_unicode);
	}
}

TEST(KeyboardTest, PlatformCharactersAreNormalised) {
	const Key k = Key::F1;
	const struct {
		char32_t c;
		char32_t unicode;
		uint32_t keycode;
		uint32_t label;
	} cases[] = {
		{ 0x0, 0x0, uint32_t(k), uint32_t(k) },
		{ 0x1f, 0x0, uint32_t(k), uint32_t(k) },
		{ 0x7f, 0x0, uint32_t(k), uint32_t(k) },
		{ 0x20, 0x20, 0x20, 0x20 },
		{ 0x61, 0x61, 0x41, 0x41 },
		{ 0x41, 0x41, 0x41, 0x41 },
		{ 0x7e, 0x7e, 0x7e, 0x7e },
		{ 0xe9, 0xe9, uint32_t(k), 0xc9 }, // only ASCII names a key; any character labels it
		{ 0x3b1, 0x3b1, uint32_t(k), 0x391 },
		{ 0x80, 0x80, uint32_t(k), 0x80 },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(uint32_t(c.c));
		EXPECT_EQ(uint32_t(fix_unicode(c.c)), uint32_t(c.unicode));
		EXPECT_EQ(uint32_t(fix_keycode(c.c, k)), c.keycode);
		EXPECT_EQ(uint32_t(fix_key_label(c.c, k)), c.label);
	}
}

} // namespace
